// The direct table editor "Bezpośredni dostęp do danych", driven through its own controls.
#include "magazyn/schema/frmBazaBezp.h"
#include "support/SchemaTestSupport.h"

#include "platform/grid/GridView.h"
#include "platform/grid/RecordSetModel.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace magazyn;

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::ui::ScriptedUi;

namespace {

// Each test gets its own copy of the new company database, a second warehouse and a shown window.
// The helpers work the window through its widgets, while Magazyn reads the database past the grid,
// so a test can tell a value that is merely typed from one that is stored.
class FrmBazaBezpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString sciezka = magazyn_schema_test::CopyOfNewCompanyDb(katalog.path());
        baza = Database::open(sciezka);
        baza->insert(u"MAGAZYNY"_s, {{u"NAZWA"_s, u"Drugi"_s}, {u"ULICA"_s, u"Polna 2"_s}});
        platform::db::FieldDef pole;
        pole.name = u"ID"_s;
        pole.type = platform::db::FieldType::Long;
        // The two names begin with msys in different letter case, so the list has to leave out
        // both without regard to case.
        baza->createTable(u"MSysObiekty"_s, {pole});
        baza->createTable(u"msysDane"_s, {pole});
        // The fixture takes over the returned window. If it is null, the ASSERT below fails SetUp
        // and GoogleTest skips the test body.
        okno.reset(frmBazaBezp::Utworz(true, baza.get()));
        ASSERT_TRUE(okno);
        okno->show();
    }

    // The name has to match an entry in full, letter case included. A failed ASSERT ends this
    // helper but not the calling test.
    void Wybierz(const QString &tabela)
    {
        const int i = okno->lstCO->findText(tabela);
        ASSERT_GE(i, 0) << tabela.toStdString();
        okno->lstCO->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is raised by hand.
        emit okno->lstCO->activated(i);
    }

    // Toggles rather than sets: a second call with the same number clears the box. 0 is adding, 1
    // changing, 2 deleting.
    void Zaznacz(int pole)
    {
        QCheckBox *c = okno->chkMozna[pole];
        // Clicks near the left edge, where the box itself is drawn, because the middle of a wide
        // check box may lie beyond its clickable part.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    // Looks the column up by its header on every call, so tests need not know column positions or
    // keep an index while rows come and go. An unknown column records a failure and gives an
    // invalid index.
    QModelIndex Komorka(int wiersz, const QString &kolumna) const
    {
        auto *m = okno->lista->model();
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString().compare(kolumna, Qt::CaseInsensitive) == 0)
                return m->index(wiersz, k);
        ADD_FAILURE() << "no column " << kolumna.toStdString();
        return {};
    }

    // Types into a cell through its editor and leaves it with Tab, as the user does.
    void Wpisz(const QModelIndex &komorka, const QString &tekst)
    {
        okno->lista->setCurrentIndex(komorka);
        okno->lista->edit(komorka);
        // Qt returns the open editor as the cell's index widget; null means the cell did not go
        // into editing.
        auto *edytor = qobject_cast<QLineEdit *>(okno->lista->indexWidget(komorka));
        ASSERT_NE(edytor, nullptr);
        // With the old text selected, the first key replaces it. An empty text sends no key and
        // would leave the old value in place.
        edytor->selectAll();
        for (const QChar znak : tekst) // Polish letters too, key by key
            QTest::sendKeyEvent(QTest::Click, edytor, Qt::Key_unknown, QString(znak), Qt::NoModifier);
        QTest::keyClick(edytor, Qt::Key_Tab);
    }

    QVariant Magazyn(qint64 id, const QString &kolumna) const
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the id is
        // bound.
        return baza->scalar(u"SELECT %1 FROM MAGAZYNY WHERE ID = ?"_s.arg(kolumna), {id});
    }

    // Members are destroyed in reverse order: the window goes first, then the database it was
    // given, and last the directory holding the database file.
    QTemporaryDir katalog;
    std::unique_ptr<Database> baza;
    std::unique_ptr<frmBazaBezp> okno;
};

TEST_F(FrmBazaBezpTest, LayoutAndTheListOfTables)
{
    EXPECT_EQ(okno->windowTitle(), u"Bezpośredni dostęp do danych"_s);
    EXPECT_EQ(okno->size(), QSize(612, 353));
    EXPECT_EQ(okno->lblUwaga->text(), u"UWAGA: nieprawidłowa ingerencja w bazę może naruszyć integralność danych"_s);
    EXPECT_EQ(okno->lblTablica->text(), u"Tablica"_s);
    EXPECT_EQ(okno->findChild<QGroupBox *>()->title(), u"Pozwól na "_s);
    const QStringList napisy = {u"Wprowadzanie nowych"_s, u"Aktualizację"_s, u"Usuwanie"_s};
    ASSERT_EQ(okno->chkMozna.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(okno->chkMozna[i]->text(), napisy[i]);
        EXPECT_FALSE(okno->chkMozna[i]->isChecked());
    }
    EXPECT_EQ(okno->lista->geometry(), QRect(4, 72, 604, 277));

    QStringList lista;
    for (int i = 0; i < okno->lstCO->count(); ++i)
        lista << okno->lstCO->itemText(i);
    EXPECT_TRUE(lista.contains(u"MAGAZYNY"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(lista.contains(u"KONTRAHENCI"_s, Qt::CaseInsensitive));
    QStringList oczekiwane;
    // The expected list is built from the database itself, so the comparison also checks that the
    // order of the tables is kept.
    for (const QString &t : baza->tableNames())
        if (!t.startsWith(u"msys"_s, Qt::CaseInsensitive) && !t.startsWith(u"sqlite_"_s, Qt::CaseInsensitive))
            oczekiwane << t;
    EXPECT_EQ(lista, oczekiwane);
    // No table is chosen at the start; tests that need rows call Wybierz first.
    EXPECT_EQ(okno->lstCO->currentIndex(), -1);
}

// The grid is 8 narrower and 76 lower than the window, but not below zero: 800 x 500 gives 792 x
// 424, while 100 x 60 gives 92 x 0, since 60 - 76 is negative.
struct Rozmiar {
    QSize okno;
    QSize siatka;
};

class ResizeTest : public FrmBazaBezpTest, public ::testing::WithParamInterface<Rozmiar> {};

TEST_P(ResizeTest, GridFollowsTheWindow)
{
    okno->resize(GetParam().okno);
    EXPECT_EQ(okno->lista->size(), GetParam().siatka);
    EXPECT_EQ(okno->lista->y(), 72);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         ::testing::Values(Rozmiar{{800, 500}, {792, 424}}, Rozmiar{{612, 353}, {604, 277}},
                                           Rozmiar{{100, 60}, {92, 0}}, Rozmiar{{5, 5}, {0, 0}}));

TEST_F(FrmBazaBezpTest, ChangesACellAndStoresTheRowWhenLeavingIt)
{
    Wybierz(u"MAGAZYNY"_s);
    // One warehouse comes with the new company database and the other from SetUp.
    ASSERT_EQ(okno->lista->model()->rowCount(), 2);
    Zaznacz(1);
    Wpisz(Komorka(0, u"NAZWA"_s), u"Magazyn Łódź"_s);
    Wpisz(Komorka(0, u"Paragon"_s), u"15"_s);
    EXPECT_EQ(Magazyn(1, u"NAZWA"_s).toString(), u"Główny"_s); // not stored before the row is left

    // Moving to the next row is what stores the typed one; both cells go to the database at this
    // point.
    QTest::mouseClick(okno->cmdNastepny, Qt::LeftButton);

    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(Magazyn(1, u"NAZWA"_s).toString(), u"Magazyn Łódź"_s);
    EXPECT_EQ(Magazyn(1, u"Paragon"_s).toLongLong(), 15);
    EXPECT_EQ(Magazyn(2, u"NAZWA"_s).toString(), u"Drugi"_s);
    EXPECT_EQ(okno->lista->currentIndex().row(), 1);
    EXPECT_EQ(okno->Model()->editedRow(), -1);
    EXPECT_EQ(Komorka(0, u"NAZWA"_s).data().toString(), u"Magazyn Łódź"_s);
}

// nazwa becomes part of the test name, so it must be unique and made of ASCII letters, digits or
// underscores. The other texts are UTF-8 and are converted with fromUtf8.
struct ZlaWartosc {
    const char *nazwa;
    const char *kolumna;
    const char *wpis;
    const char *wKomunikacie;
};

class RefusedValueTest : public FrmBazaBezpTest, public ::testing::WithParamInterface<ZlaWartosc> {};

TEST_P(RefusedValueTest, IsRefusedWithAMessageAndTheTypingStays)
{
    const ZlaWartosc z = GetParam();
    const QString kolumna = QString::fromUtf8(z.kolumna);
    const QString wpis = QString::fromUtf8(z.wpis);
    const QVariant przed = Magazyn(1, kolumna);
    Wybierz(u"MAGAZYNY"_s);
    Zaznacz(1);
    // A good value in another cell of the same row shows that a refusal holds back the whole row,
    // not just the faulty column.
    Wpisz(Komorka(0, u"ULICA"_s), u"Nowa 1"_s);
    // The faulty text is accepted while typing; it is checked when the row is left.
    Wpisz(Komorka(0, kolumna), wpis);

    // The answer has to be prepared before the click, because the message appears while the click
    // is being handled.
    ScriptedUi::expectText(QString::fromUtf8(z.wKomunikacie), platform::ui::vbOK);
    QTest::mouseClick(okno->cmdNastepny, Qt::LeftButton);

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbCritical);
    EXPECT_TRUE(ScriptedUi::log().first().text.contains(kolumna, Qt::CaseInsensitive))
        << ScriptedUi::log().first().text.toStdString();
    EXPECT_EQ(Magazyn(1, kolumna), przed);
    EXPECT_EQ(Magazyn(1, u"ULICA"_s).toString(), QString());
    // still on the row, with everything typed into it
    EXPECT_EQ(okno->lista->currentIndex().row(), 0);
    EXPECT_EQ(okno->Model()->editedRow(), 0);
    EXPECT_EQ(Komorka(0, kolumna).data().toString(), wpis);
    EXPECT_EQ(Komorka(0, u"ULICA"_s).data().toString(), u"Nowa 1"_s);

    // mended, the row is stored with both cells
    Wpisz(Komorka(0, kolumna), u"7"_s);
    // The value 7 suits both cases, being a short name as well as a number, so one repair serves
    // both parameters.
    QTest::mouseClick(okno->cmdNastepny, Qt::LeftButton);
    EXPECT_EQ(Magazyn(1, kolumna).toString(), u"7"_s);
    EXPECT_EQ(Magazyn(1, u"ULICA"_s).toString(), u"Nowa 1"_s);
    EXPECT_EQ(okno->Model()->editedRow(), -1);
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest,
                         ::testing::Values(ZlaWartosc{"TooLongText", "NAZWA", "Magazyn bardzo daleki od miasta",
                                                      "za długi"},
                                           ZlaWartosc{"NotANumber", "Paragon", "dwa", "nie pasuje"}),
                         [](const auto &p) { return std::string(p.param.nazwa); });

// The three boxes set the three permissions of the grid, together.
struct Uprawnienia {
    const char *nazwa;
    bool dodawanie, zmiany, usuwanie;
};

class PermissionTest : public FrmBazaBezpTest, public ::testing::WithParamInterface<Uprawnienia> {};

TEST_P(PermissionTest, BoxesGovernAddingChangingAndDeleting)
{
    const Uprawnienia u = GetParam();
    Wybierz(u"MAGAZYNY"_s);
    // every box ticked and cleared once, then the wanted ones ticked
    for (int i = 0; i < 3; ++i) {
        // Ticking and clearing first shows that clearing takes a permission back; a box that could
        // only grant would fail the "None" case.
        Zaznacz(i);
        Zaznacz(i);
    }
    if (u.dodawanie)
        Zaznacz(0);
    if (u.zmiany)
        Zaznacz(1);
    if (u.usuwanie)
        Zaznacz(2);

    auto *m = okno->lista->model();
    // With adding allowed, the empty new row follows the two stored ones, at index 2.
    EXPECT_EQ(m->rowCount(), u.dodawanie ? 3 : 2);
    if (u.dodawanie) {
        EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), u"*"_s);
    }
    const QModelIndex nazwa = Komorka(1, u"NAZWA"_s);
    okno->lista->setCurrentIndex(nazwa);
    okno->lista->edit(nazwa);
    // Permission to add does not open stored rows: in "AddOnly" this cell of row 1 must get no
    // editor.
    EXPECT_EQ(okno->lista->indexWidget(nazwa) != nullptr, u.zmiany);
    okno->lista->setCurrentIndex(Komorka(0, u"NAZWA"_s)); // leaves the cell unchanged

    okno->lista->selectRow(1);
    QTest::keyClick(okno->lista, Qt::Key_Delete);
    // Without the permission the Delete key does nothing, and the log check below requires that it
    // does so without a message.
    EXPECT_EQ(baza->scalar(u"SELECT COUNT(*) FROM MAGAZYNY"_s).toInt(), u.usuwanie ? 1 : 2);
    // For "All" this is one remaining row plus the new row, 2; for "AddOnly" it is 2 + 1 = 3.
    EXPECT_EQ(m->rowCount(), (u.usuwanie ? 1 : 2) + (u.dodawanie ? 1 : 0));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, PermissionTest,
                         ::testing::Values(Uprawnienia{"None", false, false, false},
                                           Uprawnienia{"DeleteOnly", false, false, true},
                                           Uprawnienia{"ChangeOnly", false, true, false},
                                           Uprawnienia{"AddOnly", true, false, false},
                                           Uprawnienia{"All", true, true, true}),
                         [](const auto &p) { return std::string(p.param.nazwa); });

TEST_F(FrmBazaBezpTest, AddsARowThroughTheNewRow)
{
    Wybierz(u"MAGAZYNY"_s);
    Zaznacz(0);
    // Two rows are stored, so index 2 is the new row; the second value goes into the same row
    // before it is left.
    Wpisz(Komorka(2, u"NAZWA"_s), u"Trzeci"_s);
    Wpisz(Komorka(2, u"DOKUMENT_ROZSZERZENIE"_s), u"/T"_s);
    QTest::mouseClick(okno->cmdPierwszy, Qt::LeftButton);

    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // The counter is assigned on storing, so the row is found by its name.
    const QVariant id = baza->scalar(u"SELECT ID FROM MAGAZYNY WHERE NAZWA = 'Trzeci'"_s);
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(Magazyn(id.toLongLong(), u"DOKUMENT_ROZSZERZENIE"_s).toString(), u"/T"_s);
    EXPECT_EQ(Magazyn(id.toLongLong(), u"Faktura"_s).toLongLong(), 1); // the column's default
    // the stored row shows its counter, and a fresh new row follows it
    EXPECT_EQ(okno->lista->model()->rowCount(), 4);
    EXPECT_EQ(Komorka(2, u"ID"_s).data().toLongLong(), id.toLongLong());
    EXPECT_EQ(okno->lista->model()->headerData(3, Qt::Vertical).toString(), u"*"_s);
}

TEST_F(FrmBazaBezpTest, ClosingStoresTheTypedRowOrStaysOpenWhenRefused)
{
    Wybierz(u"MAGAZYNY"_s);
    Zaznacz(1);
    Wpisz(Komorka(1, u"NAZWA"_s), u"Za długa nazwa magazynu"_s);
    ScriptedUi::expectText(u"za długi"_s, platform::ui::vbOK);
    // close() returns false when the window declines to close, here because the 23-character name
    // was refused.
    EXPECT_FALSE(okno->close());
    EXPECT_TRUE(okno->isVisible());

    Wpisz(Komorka(1, u"NAZWA"_s), u"Zapasowy"_s);
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(Magazyn(2, u"NAZWA"_s).toString(), u"Zapasowy"_s);
}

// A row the database refuses must not hold the window: Esc drops its typing.
class EscapeTest : public FrmBazaBezpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EscapeTest, DropsARefusedRowSoTheWindowCanClose)
{
    const bool nowy = GetParam();
    Wybierz(u"MAGAZYNY"_s);
    // A new row needs the adding box and lies at index 2; the stored row needs the changing box
    // and is row 1.
    Zaznacz(nowy ? 0 : 1);
    const int wiersz = nowy ? 2 : 1;
    Wpisz(Komorka(wiersz, u"NAZWA"_s), u"Za długa nazwa magazynu"_s);
    // The expected fragment also checks that the message tells the user about the Esc key.
    ScriptedUi::expectText(u"Esc"_s, platform::ui::vbOK);
    EXPECT_FALSE(okno->close());

    QTest::keyClick(okno->lista, Qt::Key_Escape);
    EXPECT_EQ(okno->Model()->editedRow(), -1);
    // The stored row shows its database value again, while the new row becomes empty.
    EXPECT_EQ(Komorka(wiersz, u"NAZWA"_s).data().toString(), nowy ? QString() : u"Drugi"_s);
    EXPECT_TRUE(okno->close());
    // Still the one message from the first attempt: after Esc, closing has nothing left to store.
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(baza->scalar(u"SELECT COUNT(*) FROM MAGAZYNY"_s).toInt(), 2);
    EXPECT_EQ(Magazyn(2, u"NAZWA"_s).toString(), u"Drugi"_s);
}

INSTANTIATE_TEST_SUITE_P(Rows, EscapeTest, ::testing::Values(false, true),
                         [](const auto &p) { return p.param ? std::string("NewRow") : std::string("StoredRow"); });

TEST_F(FrmBazaBezpTest, ClearingAPermissionStoresTheRowTypedUnderIt)
{
    Wybierz(u"MAGAZYNY"_s);
    Zaznacz(1);
    Wpisz(Komorka(0, u"NAZWA"_s), u"Centrala"_s);
    // Clearing the box stores the pending row at once, without moving to another row.
    Zaznacz(1); // cleared: no later leaving of the row may change it
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(Magazyn(1, u"NAZWA"_s).toString(), u"Centrala"_s);
    EXPECT_EQ(okno->Model()->editedRow(), -1);
    EXPECT_FALSE(Komorka(0, u"NAZWA"_s).flags() & Qt::ItemIsEditable);

    // refused: the box, the permission and the typing stay
    Zaznacz(1);
    Wpisz(Komorka(0, u"NAZWA"_s), u"Za długa nazwa magazynu"_s);
    ScriptedUi::expectText(u"za długi"_s, platform::ui::vbOK);
    Zaznacz(1);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    // The click alone would have cleared the box, so after a refusal it has to be ticked again to
    // agree with canEdit().
    EXPECT_TRUE(okno->chkMozna[1]->isChecked());
    EXPECT_TRUE(okno->Model()->canEdit());
    EXPECT_EQ(okno->Model()->editedRow(), 0);
    EXPECT_EQ(Komorka(0, u"NAZWA"_s).data().toString(), u"Za długa nazwa magazynu"_s);
    EXPECT_EQ(Magazyn(1, u"NAZWA"_s).toString(), u"Centrala"_s);
}

} // namespace
