/*
 * Resets the program's globals around each test and, for company tests, opens a copy of a new
 * company database in a temporary directory and publishes it through g().
 */
#include "CoreTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Workspace.h"

namespace magazyn_core_test {

void ProgramTest::SetUp() { magazyn::resetGlobals(); }

void ProgramTest::TearDown() { magazyn::resetGlobals(); }

void CompanyTest::SetUp()
{
    ProgramTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    const QString path = magazyn_schema_test::CopyOfNewCompanyDb(dir_.path());
    ws_ = std::make_unique<platform::db::Workspace>();
    db_ = ws_->OpenDatabase(path);
    magazyn::g().ObszarRoboczy = ws_.get();
    magazyn::g().BazaDanych = db_.get();
}

void CompanyTest::TearDown()
{
    // The globals hold plain pointers to the objects owned here, so they are cleared first; then
    // the database goes before the workspace that opened it.
    magazyn::resetGlobals();
    db_.reset();
    ws_.reset();
}

} // namespace magazyn_core_test
