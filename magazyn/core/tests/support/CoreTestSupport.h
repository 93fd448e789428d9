#pragma once
// A fresh company database opened as the program's BazaDanych, for the helper tests.

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn_core_test {

// Clean program state around each test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// ProgramTest with a new company database open as BazaDanych.
class CompanyTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::db::Database &db() { return *db_; }

    QTemporaryDir dir_;
    std::unique_ptr<platform::db::Workspace> ws_;
    std::unique_ptr<platform::db::Database> db_;
};

} // namespace magazyn_core_test
