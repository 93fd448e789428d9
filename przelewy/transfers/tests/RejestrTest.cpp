// The register browser and the batch list of a day: the browser's queries and row texts, its
// window (a day box that is no date, deletion, the editor opened by row, prints by kind with the
// amounts printed), and the batch list's amounts, total and summary print.
#include "przelewy/transfers/Rejestr.h"

#include "common/print/FormsEntry.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmZbiorowka.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmprzelew.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_transfers_test::FirmaTest;

namespace {

using O = Rejestr::Okres;

// The period in okres decides which of rok, miesiac, od and do_ matter, so the cases pass 0 for
// the year when they search by month or by days. Kind 0 and the empty optionals set no condition.
// The bank condition here is a name; konto keeps its default, and the search by account is tested
// through the window's own criteria.
Rejestr::Kryteria kryteria(O okres, int rok, int miesiac = 1, QDate od = {}, QDate do_ = {}, int rodzaj = 0,
                           std::optional<qint32> kontrahent = {}, std::optional<QString> bank = {})
{
    Rejestr::Kryteria k;
    k.okres = okres;
    k.rok = rok;
    k.miesiac = miesiac;
    k.od = od;
    k.do_ = do_;
    k.rodzaj = rodzaj;
    k.kontrahent = kontrahent;
    k.bank = bank;
    return k;
}

// One print as the registered handler saw it, kept so that a test can check name, parameter and
// paper after the print has ended.
struct WydrukRejestru {
    QString nazwa;
    QString parametr;
    platform::print::Orientation orientacja;
    // False also when the request carries no OpcjeWydrukuPrzelewu at all, so a false here means
    // the amount was not asked to be left out.
    bool bezKwoty;
};

// The tests put rows into the company database, open a window through its accessor, queue the
// dialog answers in ScriptedUi before the call that raises the dialog, and then read the widgets,
// the database or the recorded prints.
class RejestrTest : public FirmaTest {
protected:
    void SetUp() override
    {
        FirmaTest::SetUp();
        // Accounts 1 and 3 share the name Bank A on purpose: a search by name must find both, a
        // search by account just one. Account 2 starts at 0, so an amount given back to it is its
        // whole balance.
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111', STAN_KONTA1 = 1000, "
                    "BANK_NAZWA2 = 'Bank B', BANK_KONTO2 = '22 2222', STAN_KONTA2 = 0, "
                    "BANK_NAZWA3 = 'Bank A', BANK_KONTO3 = '33 3333'"_s);
        // The accounts are loaded again because the UPDATE went straight to the table; the bank
        // boxes and account labels of the windows depend on the list loaded here.
        basPrzelewy::LoadBanki(*db);
        common::SetProgramPrinter(&drukarka);
        // The three printouts get handlers that record and draw nothing. They hold this, so they
        // may run only while the fixture lives; SetUp registers them anew for the next test.
        for (const QString &nazwa : {u"dprzelew"_s, u"dprzelewZus"_s, u"zbiorowka"_s})
            common::registerPrintout(
                nazwa, [this, nazwa](const common::PrintRequest &r, platform::print::PrintDevice &dev) {
                    const auto *opcje = r.data<OpcjeWydrukuPrzelewu>();
                    // The data pointer is tested first because a request may carry another type,
                    // as the batch summary does.
                    wydruki.push_back({nazwa, r.ParametrWydruku, dev.orientation(), opcje && opcje->BezKwoty});
                    // Copied, because the request belongs to the call and the test reads the
                    // summary after the print has returned.
                    if (const auto *z = r.data<Zbiorowka>())
                        zbiorowka = *z;
                });
    }
    void TearDown() override
    {
        // The windows and the editor go before the base class takes down what they work on.
        // Deleting the editor is harmless in tests that never opened it, since delete on a null
        // pointer does nothing.
        przegladanie_.reset();
        zbiorowka_.reset();
        delete frmprzelew::Edytor();
        FirmaTest::TearDown();
    }
    // Writes the row directly, without ZapiszPrzelew, so no account balance is lowered. The
    // recipient is named after the kind, "Odbiorca 5" for kind 5, which lets the row texts show
    // which transfer they came from.
    qint32 przelew(int rodzaj, QDate data, const char *wartosc, int banknr = 1, const QString &bank = u"Bank A"_s,
                   qint32 klient = 0)
    {
        return qint32(db->insert(u"PRZELEWY"_s,
                                 {{u"RODZAJ"_s, rodzaj},
                                  {u"BANKNR"_s, banknr},
                                  {u"BANK_FIRMY"_s, bank},
                                  {u"DATA_DOKUMENTU"_s, data},
                                  {u"KLIENT_ID"_s, klient},
                                  {u"KLIENT_NAZWA"_s, u"Odbiorca %1"_s.arg(rodzaj)},
                                  {u"WARTOSC"_s, kwota(wartosc)}}));
    }
    // Keeps the order in which Szukaj returns the rows, so comparing with a list of IDs checks the
    // sorting as well as the set.
    QList<qint32> ids(const Rejestr::Kryteria &k)
    {
        QList<qint32> r;
        for (const Rejestr::Wiersz &w : Rejestr::Szukaj(*db, k))
            r << w.ID;
        return r;
    }
    // Created at the first call and the same window afterwards. What the window reads while
    // opening, such as the bank list, must be in place before that call.
    frmprzegladanie &przegladanie()
    {
        if (!przegladanie_) {
            przegladanie_ = std::make_unique<frmprzegladanie>();
            przegladanie_->show();
        }
        return *przegladanie_;
    }
    // The day shown at opening comes from g().DataRobocza, so a test sets that before its first
    // call here. The window is made active because the day box is checked when the focus leaves
    // it, and focus moves need an active window.
    frmZbiorowka &zbiorowkaOkno()
    {
        if (!zbiorowka_) {
            zbiorowka_ = std::make_unique<frmZbiorowka>();
            zbiorowka_->show();
            QApplication::setActiveWindow(zbiorowka_.get());
        }
        return *zbiorowka_;
    }
    // The list for a year, on the tab "Wynik".
    void wynik(int rok, int rodzaj = 0)
    {
        frmprzegladanie &w = przegladanie();
        // The search runs on entering the result tab, and setting a tab that is already current
        // signals nothing. Going back to the first tab makes each call a real change, so a second
        // call searches again.
        w.zakladki->setCurrentIndex(0);
        w.lstrodzaj->setCurrentIndex(rodzaj);
        w.lstrok->setCurrentText(QString::number(rok));
        w.zakladki->setCurrentIndex(1);
    }

    platform::print::RecorderDevice drukarka;
    // In the order printed, which the group print test relies on.
    std::vector<WydrukRejestru> wydruki;
    // The last batch summary printed; it stays default-made until a summary goes through the
    // handler.
    Zbiorowka zbiorowka;
    std::unique_ptr<frmprzegladanie> przegladanie_;
    std::unique_ptr<frmZbiorowka> zbiorowka_;
};

TEST_F(RejestrTest, EachCriterionFindsItsTransfers)
{
    // The dates sit on edges: 29 February, the last day of March, 31 December 2024 and 1 January
    // 2025. A year search that slipped by one day would gain or lose one of them.
    const qint32 a = przelew(1, QDate(2024, 2, 29), "10", 1, u"Bank A"_s, 17);
    const qint32 b = przelew(2, QDate(2024, 3, 31), "20", 2, u"Bank B"_s, 17);
    const qint32 c = przelew(1, QDate(2023, 3, 5), "30", 3, u"Bank A"_s, 4);
    const qint32 d = przelew(6, QDate(2024, 12, 31), "40", 1, u"Bank O'Brien"_s, 4);
    const qint32 e = przelew(1, QDate(2025, 1, 1), "50");
    // The expected IDs are in date order, not in order of entry: March of every year gives c from
    // 2023 before b from 2024, though b was entered first. A range whose first day is after its
    // last finds nothing and is no error.
    const struct {
        const char *opis;
        Rejestr::Kryteria k;
        QList<qint32> ids;
    } przypadki[] = {
        {"year 2024", kryteria(O::Rok, 2024), {a, b, d}},
        {"year 2025", kryteria(O::Rok, 2025), {e}},
        {"March of every year", kryteria(O::Miesiac, 0, 3), {c, b}},
        {"both days included", kryteria(O::Dni, 0, 1, QDate(2024, 2, 29), QDate(2024, 3, 31)), {a, b}},
        {"one day", kryteria(O::Dni, 0, 1, QDate(2024, 3, 31), QDate(2024, 3, 31)), {b}},
        {"first day after the last", kryteria(O::Dni, 0, 1, QDate(2024, 4, 1), QDate(2024, 3, 1)), {}},
        {"kind", kryteria(O::Rok, 2024, 1, {}, {}, 1), {a}},
        {"counterparty", kryteria(O::Rok, 2024, 1, {}, {}, 0, 17), {a, b}},
        {"a bank name in March", kryteria(O::Miesiac, 0, 3, {}, {}, 0, {}, u"Bank A"_s), {c}},
        {"bank name typed with an apostrophe", kryteria(O::Rok, 2024, 1, {}, {}, 0, {}, u"Bank O'Brien"_s), {d}},
        {"all together", kryteria(O::Rok, 2024, 1, {}, {}, 2, 17, u"Bank B"_s), {b}},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(ids(p.k), p.ids) << p.opis;
    const Rejestr::Kryteria dwaBanki = kryteria(O::Rok, 2024, 1, {}, {}, 0, {}, u"Bank A"_s);
    // Added after the criteria were built, yet found by them, since the search runs when ids is
    // called. Bank A in 2024 is then a on account 1 and f on account 3; c is on account 3 too but
    // dates from 2023.
    const qint32 f = przelew(1, QDate(2024, 5, 5), "1", 3, u"Bank A"_s);
    EXPECT_EQ(ids(dwaBanki).size(), 2) << "accounts 1 and 3 share the bank name";

    // an account chosen from the list is that account alone
    frmprzegladanie &w = przegladanie();
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand. Entry 0 is -Wszystkie-, which makes entry 3 the third
    // account.
    w.lstbank->setCurrentIndex(3);
    emit w.lstbank->activated(3);
    EXPECT_EQ(w.lblbankkonto->text(), u"33 3333"_s);
    Rejestr::Kryteria trzecie = w.Kryteria();
    EXPECT_EQ(trzecie.konto, 3);
    // The choice from the list must leave the name empty: Bank A as a name would bring in account
    // 1 as well.
    EXPECT_EQ(trzecie.bank, std::nullopt);
    // The window opens on the current year, so the period is replaced with the one the test rows
    // belong to.
    trzecie.okres = O::Rok;
    trzecie.rok = 2024;
    EXPECT_EQ(ids(trzecie), QList<qint32>{f});
}

TEST_F(RejestrTest, RowsReadTheDateTheKindOnlyForAllKindsTheRecipientAndTheAmount)
{
    // The name ends in a space, which the row text must drop before the separator.
    Rejestr::Wiersz w{7, 1, QDate(2024, 3, 5), Currency::fromDecimalText(u"1234.56"_s), u"Hurtownia Alfa "_s};
    EXPECT_EQ(Rejestr::TekstWiersza(w, true), u"05-03-2024 Przelew bankowy - Hurtownia Alfa - 1 234,56 zł"_s);
    // The second argument says whether all kinds are listed. With one kind chosen its name would
    // repeat on each row, so it is left out.
    EXPECT_EQ(Rejestr::TekstWiersza(w, false), u"05-03-2024 - Hurtownia Alfa - 1 234,56 zł"_s);
    w.KLIENT_NAZWA.clear();
    EXPECT_EQ(Rejestr::TekstWiersza(w, true), u"05-03-2024 Przelew bankowy - 1 234,56 zł"_s) << "no name, no part";
    // A negative amount keeps its own minus after the separator, which gives "- -5,00 zł".
    przelew(5, QDate(2025, 1, 2), "-5");
    Rejestr::ModelRejestru model;
    model.Ustaw(Rejestr::Szukaj(*db, kryteria(O::Rok, 2025)), true);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0)).toString(), u"02-01-2025 Przelew na konto ZUS - Odbiorca 5 - -5,00 zł"_s);
}

TEST_F(RejestrTest, PrintoutsByKindAndButton)
{
    // Orientation 1 is portrait and 2 is landscape. Kind 6 is the one whose paper depends on the
    // button: landscape alone, portrait in a group. Kind 5 has its own printout and stays portrait
    // both ways.
    const struct {
        qint16 rodzaj;
        bool grupa;
        const char *nazwa;
        int orientacja;
    } przypadki[] = {{1, false, "dprzelew", 2}, {3, true, "dprzelew", 2},     {6, false, "dprzelew", 2},
                     {6, true, "dprzelew", 1},  {5, false, "dprzelewZus", 1}, {5, true, "dprzelewZus", 1},
                     {2, false, "dprzelew", 1}, {4, true, "dprzelew", 1}};
    for (const auto &p : przypadki) {
        const WydrukPrzelewu w = Rejestr::WydrukWiersza(p.rodzaj, p.grupa);
        EXPECT_EQ(w.nazwa, QString::fromLatin1(p.nazwa)) << p.rodzaj << p.grupa;
        EXPECT_EQ(w.orientacja, p.orientacja) << p.rodzaj << p.grupa;
    }
}

TEST_F(RejestrTest, TheWindowListsOnTheResultTabWithItsButtons)
{
    przelew(1, QDate(2024, 3, 5), "1234.56");
    przelew(2, QDate(2024, 3, 6), "10");
    frmprzegladanie &w = przegladanie();
    EXPECT_EQ(w.windowTitle(), u"Przeglądanie"_s);
    EXPECT_EQ(w.lstrodzaj->currentIndex(), 0);
    // The year is the period at opening, and the boxes of the other two periods are disabled until
    // their option is chosen.
    EXPECT_TRUE(w.optdata[0]->isChecked());
    EXPECT_TRUE(w.lstrok->isEnabled());
    EXPECT_FALSE(w.lstmies->isEnabled());
    EXPECT_FALSE(w.txtdata[0]->isEnabled());
    EXPECT_EQ(w.lstrok->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w.txtdata[1]->text(), QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    EXPECT_EQ(w.lstbank->count(), 4) << "-Wszystkie- and the three accounts named";
    EXPECT_EQ(w.lblbankkonto->text(), QString());
    // The buttons that act on a row are disabled while the criteria tab is in front.
    EXPECT_FALSE(w.cmdpokaz->isEnabled());

    wynik(2024);
    EXPECT_TRUE(w.cmdusun->isEnabled());
    EXPECT_EQ(w.Wynik()->rowCount(), 2);
    EXPECT_EQ(w.Wynik()->Tekst(0), u"05-03-2024 Przelew bankowy - Odbiorca 1 - 1 234,56 zł"_s);
    wynik(2024, 2);
    ASSERT_EQ(w.Wynik()->rowCount(), 1);
    EXPECT_EQ(w.Wynik()->Tekst(0), u"06-03-2024 - Odbiorca 2 - 10,00 zł"_s);
    // an empty result: the buttons stay enabled and do nothing
    wynik(2020);
    EXPECT_EQ(w.Wynik()->rowCount(), 0);
    EXPECT_TRUE(w.cmddrukuj->isEnabled());
    // The handlers are called directly with no row to work on. The empty print list and the empty
    // dialog log together show that they returned before asking or printing.
    w.cmdusun_Click();
    w.cmddrukuj_Click();
    w.cmdpokaz_Click();
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    w.zakladki->setCurrentIndex(0);
    EXPECT_FALSE(w.cmddrukgrupe->isEnabled());
}

TEST_F(RejestrTest, ADayBoxThatIsNoDateGivesTheDateMessageAndAnEmptyList)
{
    // Both day boxes open with the current day, so a transfer dated today is found without typing
    // anything.
    przelew(1, QDate::currentDate(), "5");
    frmprzegladanie &w = przegladanie();
    w.optdata[2]->click();
    EXPECT_TRUE(w.txtdata[0]->isEnabled());
    EXPECT_FALSE(w.lstrok->isEnabled());
    w.zakladki->setCurrentIndex(1);
    EXPECT_EQ(w.Wynik()->rowCount(), 1) << "today in both boxes";
    // A day missing from the calendar and a blank box are treated alike, and the message quotes
    // the text as typed.
    for (const QString &tekst : {u"31-02-2024"_s, QString()}) {
        w.zakladki->setCurrentIndex(0);
        w.txtdata[1]->setText(tekst);
        // Queued before the tab changes, because the message comes up during the change and must
        // find its answer waiting.
        ScriptedUi::expectText(u"'%1' nie jest datą."_s.arg(tekst), platform::ui::vbOK);
        w.zakladki->setCurrentIndex(1);
        // The earlier search had found a row; it must not stay on show beside criteria that could
        // not be read.
        EXPECT_EQ(w.Wynik()->rowCount(), 0) << tekst.toStdString();
        EXPECT_TRUE(w.Wynik()->Wiersze().isEmpty());
        EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
    }
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(RejestrTest, DeletionGivesTheAmountBackAndNoStillRebuildsTheList)
{
    // przelew() lowered no balance, so account 2 is still at 0 and the deletion brings it to
    // exactly 250.
    const qint32 id = przelew(1, QDate(2024, 3, 5), "250", 2, u"Bank B"_s);
    przelew(1, QDate(2024, 3, 6), "1", 1);
    frmprzegladanie &w = przegladanie();
    wynik(2024);
    w.lstwynik->setCurrentIndex(w.Wynik()->index(0));
    // The question ends with the text of the row as listed, so the wrong row would fail here
    // before anything is deleted.
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - 05-03-2024 Przelew bankowy - Odbiorca 1 - 250,00 zł"_s,
                           platform::ui::vbNo);
    w.cmdusun_Click();
    EXPECT_EQ(w.Wynik()->rowCount(), 2);
    EXPECT_EQ(w.lstwynik->currentIndex().row(), 0) << "the list rebuilt stays on the transfer chosen";
    ScriptedUi::expect(platform::ui::vbYes);
    w.cmdusun_Click();
    EXPECT_EQ(w.Wynik()->rowCount(), 1);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY WHERE ID = ?"_s, {id}).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT STAN_KONTA2 FROM FIRMA"_s).value<Currency>(), Currency::fromUnits(250));
}

// Deleting a transfer of the home-banking file says first what becomes of it: one in the file
// leaves it and its amount goes back to its account; one the clerk already took to the bank was
// paid, so the question says the money has left the bank, No keeps it, and Yes deletes it with
// the balance kept as the bank has it and nothing said after. The file taken while the question
// is up is found by the deletion, which then deletes nothing. The files read back field by field.
TEST_F(RejestrTest, DeletingATransferOfTheHomeBankingFileSaysFirstWhatBecomesOfItsMoney)
{
    // The transfers going into the file need a full account number in place of the short one from
    // SetUp, and the accounts are loaded again so that the questions name it.
    const QString kontoFirmy = u"61 1090 1014 0000 0712 1981 2874"_s;
    db->execute(u"UPDATE FIRMA SET BANK_KONTO1 = ?, STAN_KONTA1 = ?"_s, {kontoFirmy, kwota("1000")});
    basPrzelewy::LoadBanki(*db);
    // The path follows from the path of the database, so the test looks where the program writes.
    const QString plik = PlikElixir::Plik(db->path());
    // Goes through ZapiszPrzelew, unlike przelew(), so the amount is taken from account 1, the
    // transfer is marked for the file and p receives its ID. An empty result from Zapisz means the
    // file was written.
    const auto doPliku = [&](const char *wartosc, int dzien) {
        Przelew p;
        p.RODZAJ = 1;
        p.BANKNR = 1;
        p.BANK_FIRMY = u"Bank A"_s;
        p.KONTO_FIRMY = kontoFirmy;
        p.KLIENT_NAZWA = u"Odbiorca"_s;
        p.KLIENT_KONTO = u"57 1140 2004 0000 3002 0123 4567"_s;
        p.ZA_DOKUMENT_NAZWA = u"FV 1/2024"_s;
        p.WARTOSC = Currency::fromDecimalText(QString::fromLatin1(wartosc));
        p.DATA_DOKUMENTU = QDate(2024, 3, dzien);
        ZapisPrzelewu z;
        z.doPliku = true;
        ZapiszPrzelew(*db, p, z);
        EXPECT_EQ(PlikElixir::Zapisz(*db), QString());
        return p.ID;
    };
    // A file that cannot be opened gives an empty list, so a missing file fails the comparison
    // instead of stopping the test. Skipping empty parts drops the piece after the last line end.
    const auto pola = [](const QString &sciezka) {
        QFile f(sciezka);
        QList<QStringList> r;
        if (f.open(QIODevice::ReadOnly))
            for (const QString &w : QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts))
                r << PlikElixir::Pola(w);
        return r;
    };
    // Builds the expected rows from the transfers still in the register. An ID must exist there,
    // since the result of CzytajPrzelew is dereferenced unchecked; a deleted transfer cannot be
    // passed.
    const auto zRejestru = [&](const QList<qint32> &ids) {
        QList<QStringList> r;
        for (const qint32 id : ids)
            r << PlikElixir::Pola(*PlikElixir::Wiersz(*CzytajPrzelew(*db, id), PlikElixir::CzytajZleceniodawce(*db)));
        return r;
    };
    const auto stan = [&] { return db->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(); };
    const QString konto = u"Bank A nr "_s + kontoFirmy;
    doPliku("250", 5);
    const qint32 b = doPliku("40", 6), c = doPliku("7", 7);
    // 1000 less 250, 40 and 7.
    ASSERT_EQ(stan(), Currency::fromUnits(703));
    frmprzegladanie &w = przegladanie();
    wynik(2024);

    // in the file: it leaves the file, its amount goes back
    w.lstwynik->setCurrentIndex(w.Wynik()->index(0));
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - 05-03-2024 Przelew bankowy - Odbiorca - 250,00 zł\r\n"
                           "Przelew zostanie usunięty z pliku „%1”, a jego kwota 250,00 zł wróci na konto %2."_s.arg(
                               plik, konto),
                           platform::ui::vbYes);
    w.cmdusun_Click();
    // 703 and the 250 given back.
    EXPECT_EQ(stan(), Currency::fromUnits(953));
    // The two transfers left keep their order in the file.
    EXPECT_EQ(pola(plik), zRejestru({b, c}));

    // the file taken to the bank: the money of its transfers has left the bank
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    // Moving the file away stands for the clerk taking it to the bank. A transfer once written to
    // the file and no longer found there counts as sent.
    ASSERT_TRUE(QFile::rename(plik, doBanku));
    const QString pytanie =
        u"Jesteś pewien że chcesz usunąć - 06-03-2024 Przelew bankowy - Odbiorca - 40,00 zł\r\nPrzelew nr %1 był już "
        "w pliku wysłanym do banku: pieniądze wyszły już z banku. Usunięcie go z rejestru nie cofnie przelewu, a jego "
        "kwota 40,00 zł nie wróci na konto %2."_s.arg(b)
            .arg(konto);
    w.lstwynik->setCurrentIndex(w.Wynik()->index(0));
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    w.cmdusun_Click();
    EXPECT_EQ(w.Wynik()->rowCount(), 2);
    w.lstwynik->setCurrentIndex(w.Wynik()->index(0));
    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    w.cmdusun_Click();
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 3) << "nothing said after the deletion";
    // No is the default button, so pressing Enter without reading keeps the transfer.
    EXPECT_EQ(ScriptedUi::log().last().flags & platform::ui::vbDefaultButton2, platform::ui::vbDefaultButton2);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY WHERE ID = ?"_s, {b}).toInt(), 0);
    EXPECT_EQ(stan(), Currency::fromUnits(953)) << "the bank paid it: the balance keeps it out";
    EXPECT_FALSE(QFile::exists(plik)) << "nothing sent comes back into a file";
    const QList<QStringList> wyslane = pola(doBanku);
    // The file taken away still has both rows, including the transfer just deleted from the
    // register. Field 2 is the amount in grosze: 40,00 zł is written as 4000.
    ASSERT_EQ(wyslane.size(), 2);
    EXPECT_EQ(wyslane.value(0).value(2), u"4000"_s);
    EXPECT_EQ(wyslane.value(1), zRejestru({c}).value(0));

    // a new file, taken while the question about its transfer is up: the deletion finds it
    const qint32 d = doPliku("12", 8);
    // The new file holds d alone. Transfer c is still in the register but was in the file already
    // taken, and must not be sent twice.
    EXPECT_EQ(pola(plik), zRejestru({d}));
    // The transfer was added behind the window's back, so the list is rebuilt before row 1 can be
    // d; row 0 is c.
    w.OdswiezWynik();
    w.lstwynik->setCurrentIndex(w.Wynik()->index(1));
    // The callback runs while the question is open, so the question still promises removal from
    // the file although the file is gone by the time Yes takes effect. The deletion has to check
    // again for itself.
    ScriptedUi::expectText(u"Przelew zostanie usunięty z pliku"_s, platform::ui::vbYes,
                           [&] { ASSERT_TRUE(QFile::rename(plik, dir.filePath(u"do_banku2.pli"_s))); });
    ScriptedUi::expectText(u"Przelew nr %1 był już w pliku wysłanym do banku: pieniądze wyszły już z banku.\r\n"
                           "Przelew nie został usunięty."_s.arg(d),
                           platform::ui::vbOK);
    w.cmdusun_Click();
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY WHERE ID = ?"_s, {d}).toInt(), 1);
    // 953 less the 12 of d; the refused deletion gives nothing back.
    EXPECT_EQ(stan(), Currency::fromUnits(941));
}

TEST_F(RejestrTest, ShowAndChangeOpenTheRowInTheEditorInTheirModes)
{
    przelew(3, QDate(2024, 3, 5), "12");
    const qint32 id = przelew(1, QDate(2024, 3, 6), "34");
    frmprzegladanie &w = przegladanie();
    wynik(2024);
    // The second row is chosen, since opening the first by mistake would otherwise go unnoticed.
    w.lstwynik->setCurrentIndex(w.Wynik()->index(1));
    w.cmdpokaz_Click();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    // Mode 2 shows and mode 1 changes; the editor's main button prints in the first and corrects
    // in the second.
    EXPECT_EQ(g().TrybEdytora, 2);
    EXPECT_EQ(g().IdPrzelewu, id);
    EXPECT_EQ(e->txtnazwa->text(), u"Odbiorca 1"_s);
    EXPECT_EQ(e->cmdwystaw->text(), u"&Drukuj"_s);
    // The open editor is switched over, not replaced, so e still points to it.
    w.cmdzmien_Click();
    EXPECT_EQ(g().TrybEdytora, 1);
    EXPECT_EQ(e->cmdwystaw->text(), u"P&opraw"_s);
}

TEST_F(RejestrTest, PrintsCarryTheAmountsAndTheirKindsPaper)
{
    const qint32 a = przelew(6, QDate(2024, 3, 5), "1");
    const qint32 b = przelew(5, QDate(2024, 3, 6), "2");
    const qint32 c = przelew(2, QDate(2024, 3, 7), "3");
    const qint32 d = przelew(1, QDate(2024, 3, 8), "4");
    frmprzegladanie &w = przegladanie();
    wynik(2024);
    // Select adds to the selection without clearing it. Row 2, the transfer c, is left out to show
    // that the group print takes the selected rows and not the whole list.
    for (int i : {0, 1, 3})
        w.lstwynik->selectionModel()->select(w.Wynik()->index(i), QItemSelectionModel::Select);
    w.cmddrukgrupe_Click();
    using platform::print::Orientation;
    ASSERT_EQ(wydruki.size(), 3u);
    // In list order, with the ID as the print parameter. The kind 6 transfer comes out in portrait
    // here and in landscape when printed alone below.
    const WydrukRejestru grupa[] = {{u"dprzelew"_s, QString::number(a), Orientation::Portrait, false},
                            {u"dprzelewZus"_s, QString::number(b), Orientation::Portrait, false},
                            {u"dprzelew"_s, QString::number(d), Orientation::Landscape, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wydruki[std::size_t(i)].nazwa, grupa[i].nazwa);
        EXPECT_EQ(wydruki[std::size_t(i)].parametr, grupa[i].parametr);
        EXPECT_EQ(wydruki[std::size_t(i)].orientacja, grupa[i].orientacja);
        EXPECT_FALSE(wydruki[std::size_t(i)].bezKwoty);
    }
    wydruki.clear();
    w.lstwynik->setCurrentIndex(w.Wynik()->index(0));
    {
        // The single print asks for the number of copies in a modal dialog, which would block the
        // test unless the script pressed its button. The block ends the script with the print.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdok"); });
        w.cmddrukuj_Click();
    }
    ASSERT_EQ(wydruki.size(), 1u);
    EXPECT_EQ(wydruki[0].parametr, QString::number(a));
    EXPECT_EQ(wydruki[0].orientacja, Orientation::Landscape) << "a tax transfer alone prints in landscape";
    EXPECT_FALSE(wydruki[0].bezKwoty);
    Q_UNUSED(c);
}

TEST_F(RejestrTest, APickedCounterpartyIsTheConditionUntilEveryoneAgain)
{
    const qint32 k = qint32(kontrahent(u"Żółw O'Hara"_s));
    przelew(1, QDate(2024, 3, 5), "1", 1, u"Bank A"_s, k);
    przelew(1, QDate(2024, 3, 6), "2");
    frmprzegladanie &w = przegladanie();
    g().CelWyboruKontrahenta = 2;
    ASSERT_TRUE(w.WybranoKontrahenta(k));
    EXPECT_EQ(w.txtkontrahent->text(), u"Żółw O'Hara"_s);
    w.txtkontrahent->setText(u"wpisane"_s); // typing sets no condition
    wynik(2024);
    EXPECT_EQ(w.Wynik()->rowCount(), 1);
    w.zakladki->setCurrentIndex(0);
    // The button must clear the stored ID as well as the visible name, since the ID is what the
    // search uses; both transfers are then found.
    QTest::mouseClick(w.cmdwszyscy, Qt::LeftButton);
    EXPECT_EQ(w.txtkontrahent->text(), u"-Wszyscy-"_s);
    EXPECT_EQ(w.lblkontrahentid->text(), QString());
    w.zakladki->setCurrentIndex(1);
    EXPECT_EQ(w.Wynik()->rowCount(), 2);
}

// ---- batch list --------------------------------------------------------------------------

TEST_F(RejestrTest, TheBatchListTakesTheBankTransfersOfOneAccountAndDay)
{
    const QDate dzien(2024, 3, 5);
    przelew(1, dzien, "100", 2);
    przelew(1, dzien, "0.5", 2);
    // The other kinds share the account and the day, so the kind alone keeps them out. The next
    // two rows differ in account and in day.
    for (int rodzaj = 2; rodzaj <= 6; ++rodzaj)
        przelew(rodzaj, dzien, "7", 2);
    przelew(1, dzien, "8", 1);
    przelew(1, dzien.addDays(1), "9", 2);
    EXPECT_EQ(Rejestr::KwotyDnia(*db, 2, dzien),
              (QList<Currency>{Currency::fromUnits(100), Currency::fromDecimalText(u"0.5"_s)}));
    EXPECT_TRUE(Rejestr::KwotyDnia(*db, 3, dzien).isEmpty());
    // A null day finds nothing, which the window relies on when its day box holds no date.
    EXPECT_TRUE(Rejestr::KwotyDnia(*db, 2, QDate()).isEmpty());
}

TEST_F(RejestrTest, TheBatchTotalSumsTheAmountsTheRowsShow)
{
    // three amounts of half a grosz each show as 0,01 zł: the total is what the rows show
    g().DataRobocza = QDate(2024, 3, 5);
    for (int i = 0; i < 3; ++i)
        suite_test::StoredByHand(u"PRZELEWY"_s, przelew(1, g().DataRobocza, "0.005"),
                                 u"half a grosz, as an older file may hold"_s);
    frmZbiorowka &w = zbiorowkaOkno();
    EXPECT_EQ(w.txtData->text(), u"05-03-2024"_s);
    EXPECT_EQ(w.lblbankkonto->text(), u"11 1111"_s);
    ASSERT_EQ(w.lstkwoty->count(), 3);
    // Each 0.005 is rounded to 0,01 before adding, so the total is 0,03. Adding first would give
    // 0.015, which cannot come out as 0,03.
    EXPECT_EQ(w.lstkwoty->item(0)->text(), u"0,01 zł"_s);
    EXPECT_EQ(w.lblrazem->text(), u"0,03 zł"_s);
    ScriptedUi::expectInputText(u"Podaj nową kwotę"_s, u"1,005"_s);
    w.cmdnowa_Click();
    EXPECT_EQ(w.lstkwoty->item(3)->text(), u"1,01 zł"_s);
    // The typed 1,005 is kept as 1.01, not just shown so; 0.03 and 1.01 make the 1,04 below.
    EXPECT_EQ(w.Kwoty().last(), Currency::fromDecimalText(u"1.01"_s));
    EXPECT_EQ(w.lblrazem->text(), u"1,04 zł"_s);
}

TEST_F(RejestrTest, BatchAmountsAreAddedChangedRemovedAndCleared)
{
    g().DataRobocza = QDate(2024, 3, 5);
    przelew(1, g().DataRobocza, "50");
    frmZbiorowka &w = zbiorowkaOkno();
    ASSERT_EQ(w.lstkwoty->count(), 1);
    // letters are refused and asked again; a number is added in the currency form
    ScriptedUi::expectInputText(u"Podaj nową kwotę"_s, u"sto"_s);
    // One click uses up all three answers in this order: the refused text, the message, and the
    // number given when asked again.
    ScriptedUi::expectText(u"To nie jest kwota"_s, platform::ui::vbOK);
    ScriptedUi::expectInputText(u"Podaj nową kwotę"_s, u"100"_s);
    w.cmdnowa_Click();
    EXPECT_EQ(w.lstkwoty->item(1)->text(), u"100,00 zł"_s);
    EXPECT_EQ(w.lblrazem->text(), u"150,00 zł"_s);
    // Entry 1 of the log is the refusal, between the two questions.
    EXPECT_EQ(ScriptedUi::log()[1].title, u"Zbiorówka"_s);
    // an empty answer changes nothing
    ScriptedUi::expectInput(QString());
    w.cmdnowa_Click();
    EXPECT_EQ(w.lstkwoty->count(), 2);
    // the change offers the row's own text; a negative amount lowers the total
    w.lstkwoty->setCurrentRow(0);
    ScriptedUi::expectInput(u"-20"_s);
    w.cmdzmien_Click();
    EXPECT_EQ(ScriptedUi::log().last().defaultText, u"50,00 zł"_s);
    // 50 became -20, and with the 100 below it the total is 80.
    EXPECT_EQ(w.lblrazem->text(), u"80,00 zł"_s);
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - -20,00 zł"_s, platform::ui::vbNo);
    w.cmdusun_Click();
    EXPECT_EQ(w.lstkwoty->count(), 2);
    ScriptedUi::expect(platform::ui::vbYes);
    w.cmdusun_Click();
    EXPECT_EQ(w.Kwoty(), QList<Currency>{Currency::fromUnits(100)});
    EXPECT_EQ(w.lblrazem->text(), u"100,00 zł"_s);
    QTest::mouseClick(w.cmdZeruj, Qt::LeftButton);
    EXPECT_EQ(w.lstkwoty->count(), 0);
    EXPECT_EQ(w.lblrazem->text(), u"0,00 zł"_s);
    // without a row or amounts: beeps only
    const int beeps = platform::ui::BeepCount();
    w.cmdzmien_Click();
    w.cmdusun_Click();
    w.cmdwystaw_Click();
    EXPECT_EQ(platform::ui::BeepCount(), beeps + 3);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(RejestrTest, AnotherAccountOrDayReloadsAndDropsTheHandMadeRows)
{
    g().DataRobocza = QDate(2024, 3, 5);
    przelew(1, g().DataRobocza, "10", 1);
    przelew(1, g().DataRobocza, "20", 2);
    przelew(1, QDate(2024, 3, 6), "30", 1);
    frmZbiorowka &w = zbiorowkaOkno();
    ScriptedUi::expectInput(u"5"_s);
    w.cmdnowa_Click();
    ASSERT_EQ(w.lstkwoty->count(), 2);
    // This box has no entry for all accounts, so index 1 is account 2, unlike in the register
    // browser.
    w.lstbank->setCurrentIndex(1);
    emit w.lstbank->activated(1);
    EXPECT_EQ(w.lblbankkonto->text(), u"22 2222"_s);
    EXPECT_EQ(w.Kwoty(), QList<Currency>{Currency::fromUnits(20)});
    w.lstbank->setCurrentIndex(0);
    emit w.lstbank->activated(0);
    // The 5 added by hand does not return with its account, because the list is read from the
    // database again.
    EXPECT_EQ(w.Kwoty(), QList<Currency>{Currency::fromUnits(10)});
    // a day that is no date: its message, the list as it was; an account change then lists nothing
    w.txtData->setFocus();
    // The text is checked when the focus moves to the list, not while it is typed, hence the focus
    // set on both sides of the change.
    w.txtData->setText(u"32-03-2024"_s);
    ScriptedUi::expectText(u"'32-03-2024' nie jest datą."_s, platform::ui::vbOK);
    w.lstkwoty->setFocus();
    EXPECT_EQ(w.lstkwoty->count(), 1);
    // The box still holds the wrong day, so reloading for an account has no day to search by and
    // the list becomes empty.
    emit w.lstbank->activated(0);
    EXPECT_EQ(w.lstkwoty->count(), 0);
    w.txtData->setText(u"06-03-2024"_s);
    // A click in the day box applies the day typed there, without the focus having to leave it.
    QTest::mouseClick(w.txtData, Qt::LeftButton);
    EXPECT_EQ(w.Kwoty(), QList<Currency>{Currency::fromUnits(30)});
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(RejestrTest, TheSummaryPrintsTheListAsItStands)
{
    g().DataRobocza = QDate(2024, 3, 5);
    przelew(1, g().DataRobocza, "1234.5");
    frmZbiorowka &w = zbiorowkaOkno();
    ScriptedUi::expectInput(u"-34,5"_s);
    w.cmdnowa_Click();
    {
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdok"); });
        w.cmdwystaw_Click();
    }
    ASSERT_EQ(wydruki.size(), 1u);
    EXPECT_EQ(wydruki[0].nazwa, u"zbiorowka"_s);
    EXPECT_EQ(wydruki[0].orientacja, platform::print::Orientation::Portrait);
    EXPECT_EQ(zbiorowka.bank, u"Bank A"_s);
    EXPECT_EQ(zbiorowka.konto, u"11 1111"_s);
    EXPECT_EQ(zbiorowka.dzien, QDate(2024, 3, 5));
    // 1234.50 less 34.50: the amount added by hand counts in the print although it is not in the
    // register.
    EXPECT_EQ(zbiorowka.razem, Currency::fromUnits(1200));
    // Bank, account, the amounts in list order and the total last, all already as text for the
    // form.
    EXPECT_EQ(zbiorowka.PozycjeZbiorowki(),
              (QStringList{u"Bank A"_s, u"11 1111"_s, u"1 234,50 zł"_s, u"-34,50 zł"_s, u"1 200,00 zł"_s}));
    EXPECT_EQ(w.lstkwoty->count(), 2) << "the list stays for another print";
}

// The list has a current row from the start, so the keys and the buttons work on it at once; a
// deletion leaves the transfer that took its place current.
TEST_F(RejestrTest, TheListOpensAndComesBackFromADeletionOnACurrentRow)
{
    przelew(1, QDate(2024, 3, 5), "10");
    przelew(1, QDate(2024, 3, 6), "20");
    przelew(1, QDate(2024, 3, 7), "30");
    frmprzegladanie &w = przegladanie();
    wynik(2024);
    ASSERT_EQ(w.Wynik()->rowCount(), 3);
    EXPECT_EQ(w.lstwynik->currentIndex().row(), 0);
    EXPECT_TRUE(w.lstwynik->selectionModel()->isRowSelected(0));
    // The middle row is deleted because another follows it: the transfer of 30 moves up to index 1
    // and has to be the current one.
    w.lstwynik->setCurrentIndex(w.Wynik()->index(1));
    ScriptedUi::expect(platform::ui::vbYes);
    w.cmdusun_Click();
    ASSERT_EQ(w.Wynik()->rowCount(), 2);
    EXPECT_EQ(w.lstwynik->currentIndex().row(), 1);
    EXPECT_TRUE(w.Wynik()->Tekst(1).contains(u"30,00"_s)) << w.Wynik()->Tekst(1).toStdString();
}

} // namespace
