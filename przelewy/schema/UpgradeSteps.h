#pragma once
// The upgrade steps and the operations they are made of. Shared by PoprawBaze.cpp (the
// procedure) and UpgradeSteps.cpp (the steps); not for use elsewhere.

#include "common/schema/UpgradeOps.h"

#include <span>

namespace przelewy::upgrade {

class Context : public common::schema::UpgradeOps {
public:
    using UpgradeOps::UpgradeOps;

    // The settings row of a table after a step: a table this run made, or one without a row,
    // holds `row` alone; any other keeps its first row alone, with the Nulls of `fills` filled.
    void settingsRow(const QString &table, const platform::db::FieldValues &row,
                     const platform::db::FieldValues &fills = {});
};

struct Step {
    int number;
    const char *table; // the marker
    const char *column;
    void (*run)(Context &);
};

// Steps 1..WersjaStruktury in the order they run.
std::span<const Step> steps();

} // namespace przelewy::upgrade
