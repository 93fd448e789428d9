/*
 * Gives each printout test a program state of its own and the means to look at what was drawn.
 * SetUp opens a copied company database, puts it in the program's globals, makes the recorder the
 * program's printer and registers the printouts. A test then writes rows through the fixture,
 * draws, and searches the recorder's pages. TearDown takes the shared state apart before the
 * database closes. The globals and the print state are shared by the whole process, so the tests
 * rely on both steps being run around each of them.
 */
#include "PrintTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/Globals.h"
#include "magazyn/print/BasWydruki.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/FieldDefaults.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace magazyn_print_test {

QStringList textsOf(const QList<platform::print::Page> &document)
{
    QStringList texts;
    for (const platform::print::Page &page : document) {
        for (const platform::print::Primitive &p : page.items) {
            if (p.kind == platform::print::Kind::Text)
                texts.append(p.text);
        }
    }
    return texts;
}

QStringList belowPrintableHeight(const QList<platform::print::Page> &pages)
{
    QStringList found;
    for (const platform::print::Page &page : pages) {
        const double height = page.geometry.printable().height();
        for (const platform::print::Primitive &p : page.items) {
            // The comparison is strict, so an item that ends exactly at the printable height is
            // accepted.
            if (p.rect().bottom() > height)
                found.append(u"%1 (strona %2: %3 > %4)"_s
                                 .arg(p.kind == platform::print::Kind::Text ? p.text : u"linia"_s)
                                 .arg(page.number)
                                 .arg(p.rect().bottom())
                                 .arg(height));
        }
    }
    return found;
}

platform::db::FieldValues merged(platform::db::FieldValues defaults, const platform::db::FieldValues &fields)
{
    return withFields(std::move(defaults), fields);
}

qint64 listOf(platform::db::Database &db, const QString &table, qint64 id)
{
    // A placeholder cannot stand for a table name, so the name is put into the text and only the
    // id is bound. A Null list number comes back as 0.
    return db.scalar(u"SELECT lista_towarowa FROM %1 WHERE id = ?"_s.arg(table), {id}).toLongLong();
}

QStringList PrintoutTest::startingWith(const QString &prefix, int page) const
{
    QStringList found;
    for (const platform::print::Page &p : printer.pages()) {
        if (page != 0 && p.number != page)
            continue;
        for (const platform::print::Primitive &item : p.items) {
            if (item.kind == platform::print::Kind::Text && item.text.startsWith(prefix))
                found.append(item.text);
        }
    }
    return found;
}

void PrintoutTest::SetUp()
{
    // Both resets come first, because the lines below fill the same state with this test's
    // database, printer and mode.
    magazyn::resetGlobals();
    common::resetPrintState();
    m_db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(m_dir.path()));
    magazyn::g().BazaDanych = m_db.get();
    common::SetProgramPrinter(&printer);
    common::printState().TrybDruku = 0;
    magazyn::BasWydruki::ZarejestrujWydruki();
    // The table is left with exactly one row, which setFirma relies on: its UPDATE has no WHERE.
    db().execute(u"DELETE FROM firma"_s);
    db().insert(u"firma"_s,
                {{u"nazwa"_s, u"Hurtownia Żółw"_s},
                 {u"miasto"_s, u"Łódź"_s},
                 {u"ulica"_s, u"Polna"_s},
                 {u"nr_domu"_s, u"5"_s},
                 {u"kod"_s, u"61-001"_s},
                 {u"poczta"_s, u"Poznań"_s},
                 {u"nip2"_s, u"123-456-32-18"_s}});
}

void PrintoutTest::TearDown()
{
    // The preview window goes first, while the state and the database it was opened with still
    // exist. Without a window this deletes a null pointer, which does nothing.
    delete common::frmDrukPreview::instance();
    common::resetPrintState();
    // The globals hold a bare pointer to the database, so they are reset before m_db destroys it.
    magazyn::resetGlobals();
    m_db.reset();
}

qint64 PrintoutTest::addWarehouse(const QString &name, const QString &street, const QString &code,
                                  const QString &town)
{
    return db().insert(u"magazyny"_s,
                       {{u"NAZWA"_s, name}, {u"ULICA"_s, street}, {u"KOD"_s, code}, {u"MIASTO"_s, town}});
}

void PrintoutTest::setFirma(const platform::db::FieldValues &values)
{
    // Each field is an UPDATE of its own, with the column name joined into the text and the value
    // bound.
    for (const auto &[column, value] : values)
        db().execute(u"UPDATE firma SET "_s + column + u" = ?"_s, {value});
}

void PrintoutTest::setSetting(const QString &column, const QVariant &value)
{
    db().execute(u"UPDATE tParametry SET "_s + column + u" = ?"_s, {value});
}

// Runs the whole print entry with no printer set and reads the proposed name from the log of shown
// dialogs. The recorder is not put back afterwards, so a later Drukuj in the same test would not
// draw on it.
QString PrintoutTest::proposedPdf(const QString &name, qint64 id)
{
    using platform::ui::ScriptedUi;
    // The typed null picks the form of SetProgramPrinter that takes a plain pointer, the one SetUp
    // uses.
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    // The log is emptied so that only this call's dialogs are searched; a test can then ask for
    // several names in turn.
    ScriptedUi::clear();
    // The empty file name stands for a cancelled question, which is why Drukuj must return false
    // below.
    ScriptedUi::expectFile(QString());
    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        testing_support::click(dialog, "cmdok");
    });
    EXPECT_FALSE(common::basPrint::Drukuj(name, id));
    for (const auto &shown : ScriptedUi::log()) {
        if (shown.kind == platform::ui::DialogKind::SaveFile)
            return QFileInfo(shown.defaultText).fileName();
    }
    return {};
}

} // namespace magazyn_print_test
