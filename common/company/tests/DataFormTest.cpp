/*
 * Exercises the helpers that check, store and show the fields of a one-row table, the window frame
 * that locks and opens its pages, the rename in the company list and the filling of a printer
 * list. The Row fixture gives a test its own database with an empty FIRMA table, and Okno ties
 * three widgets to its columns. Values travel from the widgets through the field list into the
 * table and back again. Where a message box is due, its text is announced to ScriptedUi before the
 * call that shows it.
 */
#include "common/company/DataForm.h"
#include "common/company/RecordInput.h"
#include "platform/db/Database.h"
#include "platform/shell/ShellState.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ZastepczaListaFirm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common;
using platform::ui::ScriptedUi;

namespace {

// A table of one company row without a key, as the programs keep theirs.
class Row : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so the tests start with a table without rows
    // and cannot affect one another.
    void SetUp() override
    {
        db_ = platform::db::Database::open(dir_.filePath(u"f.db"_s), platform::db::OpenMode::CreateIfMissing);
        using platform::db::FieldType;
        // Size stays 0 for the column types that have no length; NAZWA alone passes one, and the
        // tests of too long texts rely on its 10.
        const auto field = [](const QString &name, FieldType type, int size = 0) {
            platform::db::FieldDef f;
            f.name = name;
            f.type = type;
            f.size = size;
            return f;
        };
        db_->createTable(u"FIRMA"_s, {field(u"NAZWA"_s, FieldType::Text, 10), field(u"STAN"_s, FieldType::Currency),
                                      field(u"TYP"_s, FieldType::Integer), field(u"ILE"_s, FieldType::Integer)});
    }
    // Reads without a WHERE or an order, which is enough while the table holds one row. The column
    // name goes into the SQL as it is, so pass plain column names.
    QVariant value(const QString &column)
    {
        return db_->scalar(u"SELECT %1 FROM FIRMA"_s.arg(column));
    }
    int rows() { return db_->scalar(u"SELECT COUNT(*) FROM FIRMA"_s).toInt(); }

    // Declared before the database because members are destroyed in reverse: the database goes
    // first, then the directory with its file.
    QTemporaryDir dir_;
    std::unique_ptr<platform::db::Database> db_;
};

TEST_F(Row, TheFirstRowIsAddedOnceThenRewritten)
{
    StoreFirstRow(*db_, u"FIRMA"_s, {{u"NAZWA"_s, u"Pierwsza"_s}});
    StoreFirstRow(*db_, u"FIRMA"_s, {{u"NAZWA"_s, u"Żółw"_s}});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(value(u"NAZWA"_s).toString(), u"Żółw"_s);
    // NAZWA comes twice on purpose: "O'Brien" would fit, the 14 characters after it do not fit in
    // 10. The throw must leave neither of them in the row.
    EXPECT_THROW(StoreFirstRow(*db_, u"FIRMA"_s, {{u"NAZWA"_s, u"O'Brien"_s}, {u"NAZWA"_s, u"za długa nazwa"_s}}),
                 platform::db::DbError);
    EXPECT_EQ(value(u"NAZWA"_s).toString(), u"Żółw"_s) << "all or nothing";
}

TEST_F(Row, FieldsAreCheckedAgainstTheirColumnsAndTheRefusedOneIsNamed)
{
    // The texts sit at the edges of the rules: 10 characters fill the column and 11 are refused,
    // an amount may have outer blanks and a grouping space, and an empty amount is accepted. The
    // messages quote the label "Nazwa:" without its colon.
    const struct {
        InputField::Kind kind;
        const char *column;
        const char *text;
        const char *error; // "" = read
    } cases[] = {
        {InputField::Text, "NAZWA", "0123456789", ""},
        {InputField::Text, "NAZWA", "01234567890", "Pole „Nazwa” – tekst za długi (najwyżej 10 znaków)."},
        {InputField::Amount, "STAN", " 1 234,56 ", ""},
        {InputField::Amount, "STAN", "", ""},
        {InputField::Amount, "STAN", "12,3x", "Pole „Nazwa” – '12,3x' nie jest kwotą."},
        {InputField::Whole, "ILE", "x", "Pole „Nazwa” – 'x' nie jest liczbą całkowitą."},
    };
    for (const auto &c : cases) {
        InputField f;
        f.column = QString::fromLatin1(c.column);
        f.label = u"Nazwa:"_s;
        f.kind = c.kind;
        f.text = QString::fromUtf8(c.text);
        const InputResult r = ReadFields(*db_, u"FIRMA"_s, {f});
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.text;
        // The position of the refused field in the list passed in, -1 when all were read; with a
        // single field it can only be 0.
        EXPECT_EQ(r.failed, *c.error ? 0 : -1);
    }
}

// The frame of a data window with two pages.
class Okno : public OknoDanych {
public:
    // The order given here is the order of przyciski, which the tests index: 0 Zmień, 1 OK, 2
    // Anuluj, 3 Koniec.
    Okno()
        : OknoDanych({{u"cmdzmien"_s, u"&Zmień"_s},
                      {u"cmdok"_s, u"&OK"_s},
                      {u"cmdanuluj"_s, u"&Anuluj"_s},
                      {u"cmdkoniec"_s, u"&Koniec"_s}})
    {
        QWidget *p0 = dodajKartke(u"&Dane"_s);
        nazwa = new QLineEdit(p0);
        stan = new QLineEdit(p0);
        typ = new QComboBox(dodajKartke(u"&Inne"_s));
        typ->addItems({u"R - REGON"_s, u"P - PESEL"_s});
        // Binds each widget to its column, the label used in messages and the way its text is
        // read. The combo box is stored as the position chosen, not as its text.
        pola = {{nazwa, u"NAZWA"_s, u"Nazwa:"_s, InputField::Text},
                {stan, u"STAN"_s, u"Stan konta:"_s, InputField::Amount},
                {typ, u"TYP"_s, u"Typ"_s, InputField::Value}};
    }
    QLineEdit *nazwa;
    QLineEdit *stan;
    QComboBox *typ;
    QList<PoleDanych> pola;
};

TEST_F(Row, BrowseLocksThePagesEditOpensThem)
{
    Okno w;
    // Browsing leaves Zmień and Koniec usable; editing swaps Zmień for OK. The second call on the
    // same window shows that the lock can be undone.
    w.BlokujPola(true);
    EXPECT_FALSE(w.kartka[0]->isEnabled());
    EXPECT_FALSE(w.kartka[1]->isEnabled());
    EXPECT_TRUE(w.przyciski[0]->isEnabled());
    EXPECT_FALSE(w.przyciski[1]->isEnabled());
    EXPECT_FALSE(w.przyciski[2]->isEnabled());
    EXPECT_TRUE(w.przyciski[3]->isEnabled());
    EXPECT_FALSE(w.trybEdycji());
    w.BlokujPola(false);
    EXPECT_TRUE(w.kartka[1]->isEnabled());
    EXPECT_FALSE(w.przyciski[0]->isEnabled());
    EXPECT_TRUE(w.przyciski[1]->isEnabled());
    EXPECT_TRUE(w.trybEdycji());
    EXPECT_EQ(w.zakladki->count(), 2);
    EXPECT_EQ(w.kartka[1]->objectName(), u"kartka_1"_s);
}

TEST_F(Row, TheRowShownStoredAndRefusedAsAWhole)
{
    Okno w;
    w.show();
    // A widget reports hasFocus() only in the active window, so without this the focus check
    // further down would fail.
    QApplication::setActiveWindow(&w);
    w.nazwa->setText(u"Stara"_s);
    // Nothing has been stored yet, so this result has no row to show.
    auto none = db_->query(u"SELECT * FROM FIRMA"_s);
    PokazPola(w.pola, none);
    EXPECT_EQ(w.nazwa->text(), u"Stara"_s) << "no row: the fields stay";

    w.nazwa->setText(u"O'Brien"_s);
    w.stan->setText(u"1 234,5"_s);
    w.typ->setCurrentIndex(-1);
    // A value the window has no widget for; it is handed over beside the window's fields and
    // stored in the same row.
    InputField ile;
    ile.column = u"ILE"_s;
    ile.label = u"Ile"_s;
    ile.kind = InputField::Whole;
    ile.text = u"3"_s;
    // The table is still empty, so this save adds the row that the later saves try to rewrite.
    EXPECT_TRUE(ZapiszPierwszyWiersz(*db_, u"FIRMA"_s, w.pola, {ile}, u"Dane firmy"_s));
    EXPECT_EQ(value(u"STAN"_s).value<Currency>(), *platform::text::parseAmount(u"1234,5"_s));
    EXPECT_EQ(value(u"TYP"_s).toInt(), -1) << "nothing chosen";
    EXPECT_EQ(value(u"ILE"_s).toInt(), 3);

    w.nazwa->setText(u"Nowa"_s);
    // The name before it is valid. Refusing the second field must therefore also hold back the
    // first, and put the focus on the box at fault.
    w.stan->setText(u"zły"_s);
    ScriptedUi::expectText(u"Pole „Stan konta” – 'zły' nie jest kwotą."_s, platform::ui::vbOK);
    EXPECT_FALSE(ZapiszPierwszyWiersz(*db_, u"FIRMA"_s, w.pola, {}, u"Dane firmy"_s));
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Dane firmy"_s);
    EXPECT_TRUE(w.stan->hasFocus());
    EXPECT_EQ(value(u"NAZWA"_s).toString(), u"O'Brien"_s) << "nothing of the refused save is stored";
    EXPECT_EQ(w.nazwa->text(), u"Nowa"_s) << "the typing stays";

    w.stan->setText(u"5"_s);
    ile.text = u"trzy"_s;
    // Starts at -1 so that the 0 expected below proves the callback ran. That 0 counts within the
    // extra fields alone, not after the three fields of the window.
    int shown = -1;
    ScriptedUi::expectText(u"Pole „Ile” – 'trzy' nie jest liczbą całkowitą."_s, platform::ui::vbOK);
    EXPECT_FALSE(ZapiszPierwszyWiersz(*db_, u"FIRMA"_s, w.pola, {ile}, u"Dane firmy"_s, [&](int i) { shown = i; }));
    EXPECT_EQ(shown, 0) << "the window is told which of its own fields to show";

    // The boxes still hold "Nowa" and "5", so the values checked next can only come from the row.
    // The amount typed as "1 234,5" returns without its space, and TYP 1 selects the second entry
    // of the combo box.
    db_->execute(u"UPDATE FIRMA SET ILE = NULL, TYP = 1"_s);
    auto row = db_->query(u"SELECT * FROM FIRMA"_s);
    PokazPola(w.pola, row);
    EXPECT_EQ(w.nazwa->text(), u"O'Brien"_s);
    EXPECT_EQ(w.stan->text(), u"1234,5"_s);
    EXPECT_EQ(w.typ->currentIndex(), 1);
}

// The rename in the company list after a stored save: a refusal the list explains, a failure
// reported; only a required rename keeps the window from going on.
TEST_F(Row, TheCompanyListRenameRefusedOrFailedAsTheProgramNeedsIt)
{
    // A case is the kind of rename, the list's answer, the text of its failure ("" for none) and
    // the result expected. Only the required kind turns a refusal or a failure into false.
    const struct {
        NazwaNaLiscie rodzaj;
        bool przyjeta;
        const char *blad;
        bool wynik;
    } cases[] = {{NazwaNaLiscie::Wymagana, true, "", true},
                 {NazwaNaLiscie::Wymagana, false, "", false},
                 {NazwaNaLiscie::Wymagana, true, "zablokowana", false},
                 {NazwaNaLiscie::Pomocnicza, false, "", true},
                 {NazwaNaLiscie::Pomocnicza, true, "zablokowana", true}};
    Okno w;
    w.show();
    QApplication::setActiveWindow(&w);
    for (const auto &c : cases) {
        // Shared, because the factory below makes a new list object per call while the settings
        // and the recorded calls must outlive it.
        auto stan = std::make_shared<tests::StanListyFirm>();
        stan->zmianaNazwy = c.przyjeta;
        stan->bladZmianyNazwy = QString::fromUtf8(c.blad);
        const auto firmy = [stan] { return std::make_unique<tests::ZastepczaListaFirm>(stan); };
        // The outer blanks must be gone from the name that reaches the list, as the recorded call
        // shows.
        w.nazwa->setText(u"  O'Brien "_s);
        // Puts the focus elsewhere first; otherwise the check below could not tell whether the
        // refusal moved it to the name.
        w.stan->setFocus();
        if (*c.blad)
            ScriptedUi::expectText(u"Dane zapisano, ale nie udało się zmienić nazwy firmy na liście firm.\r\n"
                                   "zablokowana"_s,
                                   platform::ui::vbOK);
        // The position in the table, named when a check fails; it works because c is a reference
        // into the array, not a copy.
        const int row = int(&c - cases);
        EXPECT_EQ(zmienNazweNaLiscie(firmy, u"/programy/Duve"_s, *db_, w.nazwa, c.rodzaj, u"Dane firmy"_s),
                  c.wynik)
            << row;
        // The order counts too: the list is given its directory before it is asked for the rename.
        EXPECT_EQ(
            stan->wywolania,
            (QStringList{u"UstawKatalog /programy/Duve"_s, u"ZmienNazweFirmy %1|O'Brien"_s.arg(db_->path())}))
            << row;
        // True for the second case alone: a plain refusal of a required name sends the clerk back
        // to it, a failure does not.
        EXPECT_EQ(w.nazwa->hasFocus(), !c.przyjeta && c.rodzaj == NazwaNaLiscie::Wymagana) << row;
        if (*c.blad) {
            EXPECT_EQ(ScriptedUi::log().last().title, u"Dane firmy"_s) << row;
        }
    }
    EXPECT_TRUE(zmienNazweNaLiscie({}, QString(), *db_, w.nazwa, NazwaNaLiscie::Wymagana, QString()))
        << "no list: nothing to rename";
}

TEST(Drukarki, TheStoredPositionSelectsItsPrinterElseTheSystemsOne)
{
    // Replaces the system's printers by three known ones, with the second as the default, so the
    // result does not depend on the machine.
    platform::shell::SetPrintersForTests({u"Laser"_s, u"Igłowa"_s, u"PDF"_s}, u"Igłowa"_s);
    QComboBox lista;
    // An entry left from before: the count of 3 below, not 4, shows that filling replaces the old
    // entries.
    lista.addItem(u"stara"_s);
    wypelnijDrukarki(&lista, -1); // none chosen yet
    EXPECT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.currentText(), u"Igłowa"_s);
    // Positions count from 0, so 2 is the third printer, although the default is another.
    wypelnijDrukarki(&lista, 2);
    EXPECT_EQ(lista.currentText(), u"PDF"_s);
    // The checks above are EXPECTs, which do not end the test, so this line is reached even after
    // one fails and the made-up printers do not stay for later tests.
    platform::shell::ResetForTests();
}

} // namespace
