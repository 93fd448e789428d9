// The transfer editor: its layout by kind and mode, its save with the balance, its print
// requests, and the home-banking record.
#include "przelewy/transfers/frmprzelew.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"
#include "platform/print/RecorderDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/Rejestr.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_transfers_test::FirmaTest;

namespace {

Currency zl(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

// A print request as the printout received it.
struct Wydruk {
    QString nazwa;
    qint32 id = 0;
    int orientacja = 0;
    bool bezKwoty = false;
};

class frmprzelewTest : public FirmaTest {
protected:
    void SetUp() override
    {
        FirmaTest::SetUp();
        platform::settings::SetConfigDir(dir.filePath(u"ustawienia"_s));
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?, STAN_KONTA1 = ?, BANK_NAZWA2 = ?, "
                    u"BANK_KONTO2 = ?, STAN_KONTA2 = ?, BANK_NAZWA3 = ?, firma_NIP = ?"_s,
                    {u"Lipowy"_s, u"11 1111"_s, kwota("1000"), u"Dębowy"_s, u"22 2222"_s, kwota("500"), u"Lipowy"_s,
                     u"123-456-78-90"_s});
        basPrzelewy::LoadBanki(*db);
        common::SetProgramPrinter(&drukarka);
        for (const QString &nazwa : {u"dprzelew"_s, u"dprzelewZus"_s})
            common::registerPrintout(nazwa, [this](const common::PrintRequest &r, platform::print::PrintDevice &) {
                const auto *o = dynamic_cast<const OpcjeWydrukuPrzelewu *>(r.snapshot.get());
                wydruki << Wydruk{r.NazwaWydruku, r.ParametrWydruku.toInt(),
                                  common::printState().OrientacjaWydruku, o ? o->BezKwoty : false};
            });
        edytor = std::make_unique<frmprzelew>();
    }
    void TearDown() override
    {
        edytor.reset();
        delete common::frmDrukPreview::instance();
        common::SetProgramPrinter(nullptr);
        platform::settings::ResetForTests();
        FirmaTest::TearDown();
    }
    // A new transfer of the kind, as the menu prepares it.
    void nowy(int rodzaj)
    {
        g().TrybEdytora = 0;
        g().BiezacyRodzaj = qint16(rodzaj);
        edytor->Init();
    }
    void odbiorca(const QString &nazwa = u"Hurtownia O'Brien"_s)
    {
        edytor->txtnazwa->setText(nazwa);
        edytor->txtbank->setText(u"Bank Odbiorcy"_s);
        edytor->txtkonto->setText(u"27 1140 2004 0000 3002 0135 5387"_s);
        edytor->txtzadokument->setText(u"FV 1/2025"_s);
    }
    // "&Wystaw" with the answer to "Czy drukować kwotę?"; the copies dialog is passed with OK
    // when the job prints. `odmowa`, the fields' refusal, comes in place of the question (the
    // fields are checked before it is asked); `poZapisie`, a message after the save, after it.
    // Each is answered OK.
    // With `ponizejZera` set, the question about the account left below zero comes before the
    // print question and is answered yes.
    void wystaw(bool zKwota = true, bool drukuje = true, const QString &odmowa = {}, const QString &poZapisie = {})
    {
        if (odmowa.isEmpty() && ponizejZera)
            ScriptedUi::expectText(u"Po zapisaniu przelewu stan konta"_s, platform::ui::vbYes);
        if (odmowa.isEmpty())
            ScriptedUi::expectText(u"Czy drukować kwotę?"_s, zKwota ? platform::ui::vbYes : platform::ui::vbNo);
        else
            ScriptedUi::expectText(odmowa, platform::ui::vbOK);
        if (!poZapisie.isEmpty())
            ScriptedUi::expectText(poZapisie, platform::ui::vbOK);
        testing_support::ModalScript kopie;
        if (drukuje)
            kopie.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
        edytor->cmdwystaw->click();
    }
    // Transfer `id`, sent to the bank in the home-banking file, shown for a correction, corrected
    // to `kwota` and issued: the amount printed, the question about the correction answered
    // `odpowiedz`; a correction stored prints (its copies passed with OK), one not stored prints
    // nothing.
    void poprawWyslany(qint32 id, const char *kwota, int odpowiedz)
    {
        g().TrybEdytora = 1;
        ASSERT_TRUE(edytor->PokazDok(id));
        edytor->txtwartosc->setText(QString::fromLatin1(kwota));
        // the correction is asked about first; the amount's printing only when it is to be stored
        ScriptedUi::expectText(u"Przelew nr %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."
                               "\r\nZapisać poprawkę?"_s.arg(id),
                               odpowiedz);
        if (odpowiedz == platform::ui::vbYes)
            ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
        testing_support::ModalScript kopie;
        if (odpowiedz == platform::ui::vbYes)
            kopie.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
        edytor->cmdwystaw->click();
    }
    Currency stan(int n) { return db->scalar(u"SELECT STAN_KONTA%1 FROM FIRMA"_s.arg(n)).value<Currency>(); }
    bool ponizejZera = false; // the saves take the account below zero: the clerk says yes
    int ile(const QString &tabela) { return db->scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }
    // The user's choice of a company account.
    void bank(int indeks)
    {
        edytor->lstbank->setCurrentIndex(indeks);
        emit edytor->lstbank->activated(indeks);
    }
    bool widac(QWidget *w) const { return w->isVisibleTo(edytor.get()); }

    platform::print::RecorderDevice drukarka;
    QList<Wydruk> wydruki;
    std::unique_ptr<frmprzelew> edytor;
};

TEST_F(frmprzelewTest, EachKindShowsItsFramesAndEachModeItsCaptions)
{
    const struct {
        int rodzaj;
        bool platnik, odbiorca, bank, tytul, zus, podatki;
        const char16_t *nazwa;
    } rodzaje[] = {{1, true, true, true, true, false, false, u"Przelew bankowy"},
                   {2, false, true, true, true, false, false, u"Bankowy dowod wpłaty"},
                   {3, false, true, true, true, false, false, u"Przekaz pocztowy na konto"},
                   {4, false, true, false, true, false, false, u"Przekaz imienny"},
                   {5, true, false, false, false, true, false, u"Przelew na konto ZUS"},
                   {6, true, true, true, false, false, true, u"Przelew na podatki"}};
    for (const auto &r : rodzaje) {
        SCOPED_TRACE(r.rodzaj);
        nowy(r.rodzaj);
        EXPECT_EQ(edytor->lblrodzaj->text(), QString::fromUtf16(r.nazwa));
        EXPECT_EQ(widac(edytor->kartka[0]), r.platnik);
        EXPECT_EQ(widac(edytor->kartka[1]), r.odbiorca);
        EXPECT_EQ(widac(edytor->txtbank) && widac(edytor->lblkonto), r.bank);
        EXPECT_EQ(widac(edytor->kartka[2]), r.tytul);
        EXPECT_EQ(widac(edytor->frmZus), r.zus);
        EXPECT_EQ(widac(edytor->frmPodatki), r.podatki);
        // every field shown stands whole in the window, under no other frame
        for (QLineEdit *pole : edytor->findChildren<QLineEdit *>()) {
            if (!widac(pole))
                continue;
            const QRect miejsce(pole->mapTo(edytor.get(), QPoint()), pole->size());
            EXPECT_TRUE(edytor->rect().contains(miejsce)) << pole->objectName().toStdString();
            for (QGroupBox *ramka : edytor->findChildren<QGroupBox *>()) {
                if (widac(ramka) && !ramka->isAncestorOf(pole)) {
                    EXPECT_FALSE(ramka->geometry().intersects(miejsce))
                        << pole->objectName().toStdString() << " under " << ramka->title().toStdString();
                }
            }
        }
        EXPECT_EQ(edytor->lstbank->count(), 3) << "the three accounts named";
        EXPECT_EQ(edytor->lstbank->currentIndex(), 0);
        EXPECT_EQ(edytor->lblbankkonto->text(), u"11 1111"_s);
        EXPECT_EQ(edytor->txtdata->text(), QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    }
    const QString rok = QString::number(QDate::currentDate().year());
    EXPECT_EQ(edytor->lstOkresRok->currentText(), rok);
    EXPECT_EQ(edytor->lstOkresRok->itemText(0), u"1999"_s);
    EXPECT_EQ(edytor->lstOkresRok->itemText(edytor->lstOkresRok->count() - 1),
              QString::number(QDate::currentDate().year() + 1));
    nowy(5);
    EXPECT_EQ(edytor->lstRok->currentText(), rok);
    EXPECT_EQ(edytor->lstRok->count(), QDate::currentDate().year() + 1 - 1995 + 1) << "each year once";
    EXPECT_EQ(edytor->txtWartoscZus->text(), u"0,00"_s);

    const struct {
        qint16 tryb;
        const char16_t *tytul, *przycisk;
        bool pola;
    } tryby[] = {{0, u"Dokument - [Wprowadzanie]", u"&Wystaw", true},
                 {1, u"Dokument - [Wprowadzanie]", u"P&opraw", true},
                 {2, u"Dokument [Przeglądanie]", u"&Drukuj", false},
                 {0, u"Dokument - [Wprowadzanie]", u"&Wystaw", true}}; // built from the base, not the shown one
    for (const auto &t : tryby) {
        SCOPED_TRACE(t.tryb);
        g().TrybEdytora = t.tryb;
        edytor->Init();
        EXPECT_EQ(edytor->windowTitle(), QString::fromUtf16(t.tytul));
        EXPECT_EQ(edytor->cmdwystaw->text(), QString::fromUtf16(t.przycisk));
        EXPECT_EQ(edytor->kartka[1]->isEnabled(), t.pola);
        EXPECT_EQ(edytor->txtdata->isEnabled(), t.pola);
    }
}

TEST_F(frmprzelewTest, EachKindSavesItsColumnsMovesItsBalanceAndPrintsItsForm)
{
    const struct {
        int rodzaj;
        const char *kwota;
        const char *wartosc;
        const char16_t *konto; // KONTO_FIRMY
        const char *wydruk;
        int orientacja;
    } rodzaje[] = {{1, "-150", "150", u"22 2222", "dprzelew", 2},
                   {2, "10", "10", u"", "dprzelew", 1},
                   {3, "20", "20", u"", "dprzelew", 2},
                   {4, "30", "30", u"", "dprzelew", 1},
                   {5, "500", "500", u"22 2222", "dprzelewZus", 1},
                   {6, "60", "60", u"22 2222", "dprzelew", 2}};
    db->execute(u"UPDATE FIRMA SET STAN_KONTA2 = ?"_s, {kwota("1000")});
    Currency stan1 = zl("1000"), stan2 = zl("1000");
    for (const auto &r : rodzaje) {
        SCOPED_TRACE(r.rodzaj);
        wydruki.clear();
        nowy(r.rodzaj);
        odbiorca();
        bank(1); // Dębowy: shown only where the payer frame is
        if (r.rodzaj == 5) {
            edytor->lstRok->setCurrentText(u"2025"_s);
            edytor->lstMiesiac->setCurrentIndex(2);
            edytor->txtWartoscZus->setText(QString::fromLatin1(r.kwota));
        } else if (r.rodzaj == 6) {
            edytor->lstOkresRok->setCurrentText(u"2025"_s);
            edytor->txtsymbol->setText(u"VAT-7"_s);
            edytor->txtWartoscPod->setText(QString::fromLatin1(r.kwota));
        } else {
            edytor->txtwartosc->setText(QString::fromLatin1(r.kwota));
        }
        const bool platnik = r.rodzaj == 1 || r.rodzaj >= 5;
        if (!platnik)
            bank(0); // what Init selected
        wystaw(r.rodzaj % 2 == 1);

        const std::optional<Przelew> p = CzytajPrzelew(*db, g().IdPrzelewu);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->RODZAJ, r.rodzaj);
        EXPECT_EQ(p->WARTOSC, c(r.wartosc));
        EXPECT_EQ(p->BANKNR, platnik ? 2 : 0) << "paid in cash at a bank or post office: no account";
        EXPECT_EQ(p->KONTO_FIRMY, QString::fromUtf16(r.konto));
        EXPECT_EQ(p->zus->ZUS_CzyZus, r.rodzaj == 5 ? 1 : 0);
        EXPECT_EQ(p->zus->POD_CzyPodatki, r.rodzaj == 6 ? 1 : 0);
        if (r.rodzaj == 5) {
            EXPECT_EQ(p->zus->ZUS_Rok, 26) << "the year less 1999";
            EXPECT_EQ(p->zus->ZUS_Miesiac, 2);
        }
        if (r.rodzaj == 6) {
            EXPECT_EQ(p->zus->POD_Rok, 2025 - 1999);
            EXPECT_EQ(p->zus->POD_Symbol, u"VAT-7"_s);
        }
        if (platnik)
            stan2 -= c(r.wartosc);
        EXPECT_EQ(stan(1), stan1);
        EXPECT_EQ(stan(2), stan2);
        ASSERT_EQ(wydruki.size(), 1);
        EXPECT_EQ(wydruki[0].nazwa, QString::fromLatin1(r.wydruk));
        EXPECT_EQ(wydruki[0].id, p->ID);
        EXPECT_EQ(wydruki[0].orientacja, r.orientacja);
        EXPECT_EQ(wydruki[0].bezKwoty, r.rodzaj % 2 == 0) << "the answer travels with the job";
        EXPECT_EQ(edytor->txtnazwa->text(), QString()) << "emptied for the next entry";
    }
    EXPECT_EQ(ile(u"KONTRAHENCI"_s), 1) << "the payee once";
}

// A correction of a transfer another desk changed or deleted meanwhile is refused at once: the
// clerk is asked nothing first (neither the amount on the printout nor an account left below zero).
TEST_F(frmprzelewTest, ACorrectionAnotherDeskChangedIsRefusedBeforeAnyQuestion)
{
    for (const bool usuniety : {false, true}) {
        SCOPED_TRACE(usuniety ? "deleted" : "changed");
        nowy(1);
        odbiorca();
        edytor->txtwartosc->setText(u"100"_s);
        wystaw();
        const qint32 id = g().IdPrzelewu;
        g().TrybEdytora = 1;
        ASSERT_TRUE(edytor->PokazDok(id));
        // another desk, meanwhile
        if (usuniety) {
            basPrzelewy::UsunPrzelew(*db, id);
        } else {
            Przelew inny = *CzytajPrzelew(*db, id);
            inny.ZA_DOKUMENT_NAZWA = u"FV 2/2025"_s;
            ZapiszPrzelew(*db, inny, {id, {}, 0});
        }
        const Currency przed = stan(1);
        edytor->txtwartosc->setText(u"5000"_s); // far below zero: the balance question would come
        wystaw(true, false,
               usuniety ? u"Poprawianego przelewu nie ma już w rejestrze: został usunięty."_s
                        : u"Ten przelew został w międzyczasie zmieniony"_s);
        EXPECT_EQ(stan(1), przed);
        EXPECT_EQ(edytor->txtwartosc->text(), u"5 000,00"_s) << "the typing stays, shown as every amount";
        g().TrybEdytora = 0;
        edytor->Init();
    }
}

TEST_F(frmprzelewTest, ACorrectionMovesTheBalanceThenTheEditorIsANewEntry)
{
    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"100"_s);
    wystaw();
    const qint32 id = g().IdPrzelewu;

    // browsing prints the stored transfer; a tax transfer would go portrait
    g().TrybEdytora = 2;
    ASSERT_TRUE(edytor->PokazDok(id));
    EXPECT_EQ(edytor->txtwartosc->text(), u"100,00"_s);
    wydruki.clear();
    wystaw(false);
    ASSERT_EQ(wydruki.size(), 1);
    EXPECT_TRUE(wydruki[0].bezKwoty);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);

    g().TrybEdytora = 1;
    ASSERT_TRUE(edytor->PokazDok(id));
    EXPECT_EQ(edytor->cmdwystaw->text(), u"P&opraw"_s);
    edytor->txtwartosc->setText(u"80"_s);
    bank(1);
    wystaw();
    EXPECT_EQ(stan(1), zl("1000")) << "the old amount back to the old account";
    EXPECT_EQ(stan(2), zl("420"));
    EXPECT_EQ(CzytajPrzelew(*db, id)->WARTOSC, zl("80"));
    EXPECT_EQ(g().TrybEdytora, 0);
    EXPECT_EQ(edytor->cmdwystaw->text(), u"&Wystaw"_s);

    odbiorca(u"Drugi"_s);
    edytor->txtwartosc->setText(u"5"_s);
    wystaw();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 2) << "the next entry is a new transfer";
    EXPECT_EQ(CzytajPrzelew(*db, id)->KLIENT_NAZWA, u"Hurtownia O'Brien"_s);
}

// An amount the clerk typed shows in the one money format of the editor once Wystaw or Popraw has
// checked it, in a new transfer and in a correction alike, also when the save is refused for
// another field: as a stored transfer shows it.
TEST_F(frmprzelewTest, AnAmountCheckedOnIssueShowsAsEveryAmountOfTheEditor)
{
    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"250"_s);
    wystaw();
    const qint32 id = g().IdPrzelewu;
    const struct {
        const char *name;
        int tryb;
        const char *wpisana, *pokazana;
    } cases[] = {{"a new transfer", 0, "2000", "2 000,00"},
                 {"a correction", 1, "1250", "1 250,00"},
                 {"a correction to a figure with its grosze", 1, "12345,5", "12 345,50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tryb == 0) {
            nowy(1);
            odbiorca();
        } else {
            g().TrybEdytora = 1;
            ASSERT_TRUE(edytor->PokazDok(id));
            EXPECT_EQ(edytor->txtwartosc->text(), u"250,00"_s) << "as stored";
        }
        edytor->txtwartosc->setText(QString::fromLatin1(c.wpisana));
        edytor->txtkonto->clear();
        wystaw(true, false, u"To pole nie może być puste"_s);
        EXPECT_EQ(edytor->txtwartosc->text(), QString::fromUtf8(c.pokazana));
    }
    EXPECT_EQ(CzytajPrzelew(*db, id)->WARTOSC, zl("250")) << "nothing stored by the refusals";
}

TEST_F(frmprzelewTest, AnAccountNotAmongTheCompanysOnlyKeepsACorrectedTransfer)
{
    Przelew p;
    p.BANKNR = 2;
    p.BANK_FIRMY = u"Stary bank"_s;
    p.KONTO_FIRMY = u"99 9999"_s;
    p.KLIENT_NAZWA = u"Odbiorca"_s;
    p.KLIENT_BANK = u"B"_s;
    p.KLIENT_KONTO = u"K"_s;
    p.ZA_DOKUMENT_NAZWA = u"T"_s;
    p.WARTOSC = zl("50");
    p.DATA_DOKUMENTU = QDate(2025, 1, 2);
    const qint32 id = ZapiszPrzelew(*db, p).id;

    g().TrybEdytora = 1;
    ASSERT_TRUE(edytor->PokazDok(id));
    EXPECT_EQ(edytor->lstbank->count(), 4);
    EXPECT_EQ(edytor->lstbank->currentText(), u"Stary bank"_s);
    EXPECT_EQ(edytor->lblbankkonto->text(), u"99 9999"_s);
    edytor->txtwartosc->setText(u"70"_s);
    wystaw();
    const std::optional<Przelew> z = CzytajPrzelew(*db, id);
    EXPECT_EQ(z->BANKNR, 2) << "never 41";
    EXPECT_EQ(z->KONTO_FIRMY, u"99 9999"_s);
    EXPECT_EQ(z->KLIENT_KONTO, u"K"_s) << "the payee's account it was stored with is kept, unchecked";
    EXPECT_EQ(stan(2), zl("430"));

    // a postal order shows no account: one left in its hidden field is not refused
    nowy(4);
    odbiorca();
    edytor->txtkonto->setText(u"33 4444"_s);
    edytor->txtwartosc->setText(u"5"_s);
    wystaw();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 2);

    // a new entry under an extra entry (a recurring payment's old account) is refused
    nowy(1);
    edytor->SprBank(u"Stary bank"_s, u"99 9999"_s);
    odbiorca();
    edytor->txtwartosc->setText(u"1"_s);
    wystaw(true, false, u"nie jest rachunkiem firmy"_s);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 2);
    EXPECT_EQ(edytor->txtnazwa->text(), u"Hurtownia O'Brien"_s) << "the typing stays";

    // two accounts of one name: the one of the number; an account named otherwise since: its number
    g().Banki[3].NumerKonta = u"33 3333"_s;
    edytor->SprBank(u"Lipowy"_s, u"33 3333"_s);
    EXPECT_EQ(edytor->lstbank->currentIndex(), 2);
    EXPECT_EQ(edytor->lblbankkonto->text(), u"33 3333"_s);
    edytor->SprBank(u"Bank po zmianie nazwy"_s, u" 22 2222"_s);
    EXPECT_EQ(edytor->lstbank->currentIndex(), 1);
}

// With two accounts of one bank name, what is issued on the second is charged to the second, kept
// with its number and listed in its batch, however it was entered.
TEST_F(frmprzelewTest, TheSecondOfTwoAccountsOfOneBankNameKeepsWhatIsIssuedOnIt)
{
    db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_NAZWA2 = ?, STAN_KONTA2 = ?"_s,
                {u"Bank Lipowy"_s, u"Bank Lipowy"_s, kwota("1000")});
    basPrzelewy::LoadBanki(*db);
    const auto naDrugim = [this](const char *kwota) {
        Przelew p;
        p.BANKNR = 2;
        p.BANK_FIRMY = u"Bank Lipowy"_s;
        p.KONTO_FIRMY = u"22 2222"_s;
        p.KLIENT_NAZWA = u"Odbiorca"_s;
        p.KLIENT_BANK = u"B"_s;
        p.KLIENT_KONTO = u"K"_s;
        p.ZA_DOKUMENT_NAZWA = u"T"_s;
        p.WARTOSC = zl(kwota);
        p.DATA_DOKUMENTU = QDate::currentDate();
        return ZapiszPrzelew(*db, p).id;
    };
    const struct {
        const char *name;
        std::function<void()> wpis;
    } cases[] = {
        {"a new transfer",
         [&] {
             nowy(1);
             odbiorca();
             bank(1);
             edytor->txtwartosc->setText(u"120"_s);
         }},
        {"a correction of its amount",
         [&] {
             g().TrybEdytora = 1;
             ASSERT_TRUE(edytor->PokazDok(naDrugim("100")));
             edytor->txtwartosc->setText(u"120"_s);
         }},
        {"a recurring payment set for it",
         [&] {
             ZaplatyTerminowe::Zaplata z;
             z.NAZWA = u"Czynsz"_s;
             z.RODZAJ = 1;
             z.BANK_FIRMY = u"Bank Lipowy"_s;
             z.KONTO_FIRMY = u"22 2222"_s;
             z.KLIENT_NAZWA = u"Wynajmujący"_s;
             z.KLIENT_BANK = u"Bank"_s;
             z.KLIENT_KONTO = u"33 4444"_s;
             z.ZA_DOKUMENT_NAZWA = u"Czynsz"_s;
             z.WARTOSC = zl("120");
             edytor->WystawZaplate(z, 4, 2024);
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"DELETE FROM PRZELEWY"_s);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("1000"), kwota("1000")});
        k.wpis();
        EXPECT_EQ(edytor->lstbank->currentIndex(), 1);
        EXPECT_EQ(edytor->lblbankkonto->text(), u"22 2222"_s);
        wystaw();
        const std::optional<Przelew> p = CzytajPrzelew(*db, g().IdPrzelewu);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->BANKNR, 2);
        EXPECT_EQ(p->KONTO_FIRMY, u"22 2222"_s);
        EXPECT_EQ(p->BANK_FIRMY, u"Bank Lipowy"_s) << "the bank's name, without the number the list adds";
        EXPECT_EQ(stan(1), zl("1000"));
        EXPECT_EQ(stan(2), zl("880"));
        EXPECT_EQ(Rejestr::KwotyDnia(*db, 2, QDate::currentDate()), QList<Currency>{zl("120")});
        EXPECT_TRUE(Rejestr::KwotyDnia(*db, 1, QDate::currentDate()).isEmpty());
    }
    // the list tells the two apart by their numbers
    nowy(1);
    EXPECT_EQ(edytor->lstbank->itemText(0), u"Bank Lipowy – 11 1111"_s);
    EXPECT_EQ(edytor->lstbank->itemText(1), u"Bank Lipowy – 22 2222"_s);
}

// An amount up to the largest the column holds, in each kind's amount field: typed and left, saved,
// reopened for a correction of something else and saved again, it is shown and stored whole, and
// the account is charged the whole of it.
TEST_F(frmprzelewTest, EveryAmountTheColumnHoldsIsShownAndStoredWhole)
{
    const struct {
        const char *wpis;
        const char16_t *pokazana;
        const char *kwota;
    } kwoty[] = {{"1234567,89", u"1 234 567,89", "1234567.89"},
                 {"12345678,9", u"12 345 678,90", "12345678.9"},
                 {"999 999 999 999,99", u"999 999 999 999,99", "999999999999.99"},
                 {"922337203685477,58", u"922 337 203 685 477,58", "922337203685477.58"}};
    const struct {
        int rodzaj;
        QLineEdit *frmprzelew::*pole;
    } pola[] = {{1, &frmprzelew::txtwartosc},
                {3, &frmprzelew::txtwartosc},
                {5, &frmprzelew::txtWartoscZus},
                {6, &frmprzelew::txtWartoscPod}};
    edytor->show();
    for (const auto &p : pola)
        for (const auto &k : kwoty) {
            SCOPED_TRACE(testing::Message() << "kind " << p.rodzaj << ", " << k.wpis);
            QApplication::setActiveWindow(edytor.get()); // the copies dialog of the last print took it
            db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("1000")});
            const Currency oczekiwana = zl(k.kwota);
            // far above what the account holds, where the kind charges one (a postal order charges none)
            ponizejZera = p.rodzaj != 3;
            const Currency obciazenie = p.rodzaj == 3 ? Currency() : oczekiwana;
            nowy(p.rodzaj);
            odbiorca();
            QLineEdit *pole = edytor.get()->*p.pole;
            pole->setFocus();
            pole->selectAll();
            QTest::keyClicks(pole, QString::fromLatin1(k.wpis));
            QTest::keyClick(pole, Qt::Key_Tab);
            EXPECT_EQ(pole->text(), QString::fromUtf16(k.pokazana)) << "left";
            wystaw();
            const qint32 id = g().IdPrzelewu;
            EXPECT_EQ(CzytajPrzelew(*db, id)->WARTOSC, oczekiwana) << "typed";
            EXPECT_EQ(stan(1), zl("1000") - obciazenie);

            g().TrybEdytora = 1;
            ASSERT_TRUE(edytor->PokazDok(id));
            EXPECT_EQ(pole->text(), QString::fromUtf16(k.pokazana)) << "reopened";
            edytor->txtdata->setText(u"02-01-2025"_s);
            wystaw();
            EXPECT_EQ(CzytajPrzelew(*db, id)->WARTOSC, oczekiwana) << "corrected";
            EXPECT_EQ(stan(1), zl("1000") - obciazenie);
        }
}

TEST_F(frmprzelewTest, ARecurringPaymentsAmountIsFilledAndStoredWhole)
{
    ponizejZera = true; // amounts far above what the account holds
    for (const char *kwota : {"12345.67", "922337203685477.58"}) {
        SCOPED_TRACE(kwota);
        db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {FirmaTest::kwota("1000")});
        ZaplatyTerminowe::Zaplata z;
        z.NAZWA = u"Czynsz"_s;
        z.RODZAJ = 1;
        z.BANK_FIRMY = u"Lipowy"_s;
        z.KONTO_FIRMY = u"11 1111"_s;
        z.KLIENT_NAZWA = u"Wynajmujący"_s;
        z.KLIENT_BANK = u"Bank"_s;
        z.KLIENT_KONTO = u"33 4444"_s;
        z.ZA_DOKUMENT_NAZWA = u"Czynsz"_s;
        z.WARTOSC = zl(kwota);
        edytor->WystawZaplate(z, 4, 2024);
        wystaw();
        EXPECT_EQ(CzytajPrzelew(*db, g().IdPrzelewu)->WARTOSC, zl(kwota));
        EXPECT_EQ(stan(1), zl("1000") - zl(kwota));
    }
}

// After "&Wystaw" nothing of the saved transfer is left to be saved again, whichever way it was
// printed: a second press is refused as an empty entry and neither stores nor debits anything.
TEST_F(frmprzelewTest, AfterASaveEveryKindIsEmptiedWhateverThePrintWentTo)
{
    enum Wyjscie { Drukarka, Podglad, Pdf };
    const struct {
        int rodzaj;
        QLineEdit *frmprzelew::*pusteNajpierw; // the field the second press stops at
    } rodzaje[] = {{1, &frmprzelew::txtnazwa}, {2, &frmprzelew::txtnazwa},      {3, &frmprzelew::txtnazwa},
                   {4, &frmprzelew::txtnazwa}, {5, &frmprzelew::txtWartoscZus}, {6, &frmprzelew::txtbank}};
    QTemporaryDir pdfy;
    db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?"_s, {kwota("100000"), kwota("100000")});
    for (const Wyjscie wyjscie : {Drukarka, Podglad, Pdf})
        for (const auto &r : rodzaje) {
            SCOPED_TRACE(testing::Message() << "kind " << r.rodzaj << ", output " << wyjscie);
            common::SetProgramPrinter(wyjscie == Pdf ? nullptr : &drukarka);
            nowy(r.rodzaj);
            odbiorca();
            edytor->txtNIP->setText(u"123-456-32-18"_s);
            edytor->txtwartosc->setText(u"1500"_s);
            edytor->txtNrDekl->setText(u"02"_s);
            edytor->txtWartoscZus->setText(u"1 500,00"_s);
            edytor->txtNrOkresu->setText(u"11"_s);
            edytor->txtsymbol->setText(u"PIT-4"_s);
            edytor->txtidentyfikacja->setText(u"ID 7"_s);
            edytor->txtWartoscPod->setText(u"1500"_s);
            const int przelewy = ile(u"PRZELEWY"_s);

            ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
            if (wyjscie == Pdf)
                ScriptedUi::expectFile(pdfy.filePath(u"przelew %1.pdf"_s.arg(r.rodzaj)));
            testing_support::ModalScript kopie;
            kopie.on(u"frmPrintkopie"_s, [&](QWidget *w) {
                testing_support::child<QCheckBox>(w, "chkpodglad")->setChecked(wyjscie == Podglad);
                testing_support::click(w, "cmdok");
            });
            edytor->cmdwystaw->click();
            ASSERT_EQ(ile(u"PRZELEWY"_s), przelewy + 1);
            EXPECT_EQ(ScriptedUi::pending(), 0) << "the PDF file asked for";
            const Currency stan1 = stan(1);

            // as a new entry, the amounts emptied as well
            for (QLineEdit *pole : edytor->findChildren<QLineEdit *>()) {
                const QString nowy = pole == edytor->txtdata ? QDate::currentDate().toString(u"dd-MM-yyyy"_s)
                    : pole == edytor->txtNrDekl              ? u"01"_s
                                                             : QString();
                EXPECT_EQ(pole->text(), nowy) << pole->objectName().toStdString();
            }
            EXPECT_EQ(edytor->lblrodzaj->text(), basPrzelewy::NazwaRodzaju(qint16(r.rodzaj))) << "the kind stays";

            wystaw(true, false, u"To pole nie może być puste"_s);
            EXPECT_EQ(ile(u"PRZELEWY"_s), przelewy + 1) << "nothing stored twice";
            EXPECT_EQ(stan(1), stan1);
            EXPECT_EQ(edytor->focusWidget(), edytor.get()->*r.pusteNajpierw);
            delete common::frmDrukPreview::instance();
        }
}

// Enter and Tab walk the fields of each kind in the order they stand, over the lists and past the
// search button, skipping what the kind hides or covers, to "&Wystaw"; what is typed on the way
// stays in the field it was typed into.
// A new transfer from the menu starts at its date, not where the editor was left (a key
// meant for the first field would otherwise press whatever kept the focus).
TEST_F(frmprzelewTest, ANewTransferFromTheMenuStartsAtItsFirstField)
{
    frmprzelew *e = frmprzelew::NowyPrzelew(5);
    QApplication::setActiveWindow(e->window());
    e->cmdwystaw->setFocus();
    for (const int rodzaj : {5, 1, 6}) {
        SCOPED_TRACE(rodzaj);
        frmprzelew::NowyPrzelew(rodzaj)->lstbank->setFocus();
        frmprzelew::NowyPrzelew(rodzaj);
        EXPECT_EQ(e->focusWidget(), e->txtdata);
    }
    delete frmprzelew::Edytor();
}

// After "&Wystaw" stored a transfer, and after "&Anuluj" let the typing go, the keys are in the next
// transfer's first field: Enter then goes on to the next field, never presses a button.
TEST_F(frmprzelewTest, AfterWystawOrAnulujTheKeysAreInTheNextTransfersFirstField)
{
    edytor->show();
    QApplication::setActiveWindow(edytor.get());
    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"15"_s);
    edytor->cmdwystaw->setFocus();
    ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
    testing_support::ModalScript kopie;
    kopie.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_EQ(ile(u"PRZELEWY"_s), 1);
    EXPECT_EQ(edytor->focusWidget(), edytor->txtdata) << "after Wystaw";

    QApplication::setActiveWindow(edytor.get()); // back from the print's dialog
    edytor->txtnazwa->setFocus();
    testing_support::typeKeys(u"Nowy"_s);
    edytor->cmdanuluj->setFocus();
    ScriptedUi::expectText(u"Przelew nie został zapisany."_s, platform::ui::vbYes);
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_EQ(edytor->txtnazwa->text(), QString());
    EXPECT_EQ(edytor->focusWidget(), edytor->txtdata) << "after Anuluj";
    QApplication::setActiveWindow(edytor.get());
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_EQ(testing_support::focusName(), u"lstbank"_s);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(frmprzelewTest, EnterAndTabWalkEachKindsFieldsInOrderAndTheTypingStaysWhereItWasTyped)
{
    const QStringList platnik = {u"txtdata"_s, u"lstbank"_s};
    const QStringList nazwa = {u"txtnazwa"_s, u"txtnazwa1"_s};
    const QStringList adres = {u"txtulica"_s, u"txtkod"_s, u"txtmiasto"_s, u"txtNIP"_s};
    const QStringList bank = {u"txtbank"_s, u"txtkonto"_s};
    const QStringList zaCo = {u"txtzadokument"_s, u"txtwartosc"_s};
    const QStringList zus = {u"lstNrZus"_s,   u"lstTypWpl"_s, u"lstRok"_s,
                             u"lstMiesiac"_s, u"txtNrDekl"_s, u"txtWartoscZus"_s};
    const QStringList podatki = {u"lstOkresRok"_s, u"lstTypOkresu"_s,     u"txtNrOkresu"_s,
                                 u"txtsymbol"_s,   u"txtidentyfikacja"_s, u"txtWartoscPod"_s};
    const struct {
        int rodzaj;
        QStringList pola;
    } rodzaje[] = {{1, platnik + nazwa + adres + bank + zaCo},
                   {2, QStringList{u"txtdata"_s} + nazwa + adres + bank + zaCo},
                   {3, QStringList{u"txtdata"_s} + nazwa + adres + bank + zaCo},
                   {4, QStringList{u"txtdata"_s} + nazwa + adres + zaCo},
                   {5, platnik + zus},
                   {6, platnik + nazwa + adres + bank + podatki}};
    // what each text field takes: every key passes its filter and its length
    const QHash<QString, QString> wpisy = {{u"txtdata"_s, u"02-03-2025"_s}, {u"txtnazwa"_s, u"Nazwa"_s},
                                           {u"txtnazwa1"_s, u"Dalej"_s},    {u"txtulica"_s, u"Ulica"_s},
                                           {u"txtkod"_s, u"00-950"_s},      {u"txtmiasto"_s, u"Miasto"_s},
                                           {u"txtNIP"_s, u"123"_s},         {u"txtbank"_s, u"Bank"_s},
                                           {u"txtkonto"_s, u"11 22"_s},     {u"txtzadokument"_s, u"Tytul"_s},
                                           {u"txtwartosc"_s, u"12"_s},      {u"txtNrDekl"_s, u"02"_s},
                                           {u"txtWartoscZus"_s, u"34"_s},   {u"txtNrOkresu"_s, u"11"_s},
                                           {u"txtsymbol"_s, u"PIT"_s},      {u"txtidentyfikacja"_s, u"Ident"_s},
                                           {u"txtWartoscPod"_s, u"56"_s}};
    edytor->show();
    QApplication::setActiveWindow(edytor.get());
    for (const Qt::Key klawisz : {Qt::Key_Return, Qt::Key_Tab})
        for (const auto &r : rodzaje) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << r.rodzaj << (klawisz == Qt::Key_Tab ? ", Tab" : ", Enter"));
            nowy(r.rodzaj);
            edytor->txtdata->setFocus();
            for (const QString &nazwaPola : r.pola) {
                QWidget *pole = QApplication::focusWidget();
                ASSERT_NE(pole, nullptr);
                ASSERT_EQ(pole->objectName(), nazwaPola);
                if (auto *tekst = qobject_cast<QLineEdit *>(pole)) {
                    tekst->selectAll();
                    QTest::keyClicks(pole, wpisy.value(nazwaPola));
                }
                QTest::keyClick(pole, klawisz);
            }
            EXPECT_EQ(QApplication::focusWidget(), edytor->cmdwystaw) << "the last field leads to Wystaw";
            // each text walked over holds what was typed into it, amounts as amounts
            for (const QString &nazwaPola : r.pola)
                if (auto *tekst = edytor->findChild<QLineEdit *>(nazwaPola)) {
                    const QString wpis = wpisy.value(nazwaPola);
                    const bool kwota = tekst->property("Tag").toString() == u"cur"_s;
                    EXPECT_EQ(tekst->text(), kwota ? wpis + u",00"_s : wpis) << nazwaPola.toStdString();
                }
            EXPECT_EQ(ScriptedUi::log().size(), 0) << "no field refused what it was given";
        }
}

TEST_F(frmprzelewTest, RefusedSavesWriteNothingAndKeepTheTyping)
{
    const struct {
        const char *name;
        std::function<void(frmprzelew &)> zmiana;
        const char16_t *komunikat;
    } cases[] = {
        {"an empty date", [](frmprzelew &e) { e.txtdata->clear(); }, u"To pole nie może być puste"},
        {"no date", [](frmprzelew &e) { e.txtdata->setText(u"31-02-2025"_s); }, u"' nie jest datą."},
        {"no amount", [](frmprzelew &e) { e.txtwartosc->setText(u"12a"_s); }, u"' nie jest kwotą."},
        {"an empty amount", [](frmprzelew &e) { e.txtwartosc->clear(); }, u"To pole nie może być puste"},
        {"no payee account", [](frmprzelew &e) { e.txtkonto->clear(); }, u"To pole nie może być puste"},
        {"a name too long for its column",
         [](frmprzelew &e) {
             e.txtulica->setMaxLength(100);
             e.txtulica->setText(QString(41, u'x'));
         },
         u"Pole „Ulica” – tekst za długi (najwyżej 40 znaków)."},
        {"a payee account with wrong check digits",
         [](frmprzelew &e) { e.txtkonto->setText(u"72 1140 2004 0000 3002 0135 5387"_s); },
         u"Pole „Konto” – nieprawidłowy numer rachunku: błędne cyfry kontrolne."},
        {"a payee account short of its digits", [](frmprzelew &e) { e.txtkonto->setText(u"33 4444"_s); },
         u"Pole „Konto” – numer rachunku ma 26 cyfr, wpisano 6."},
        {"a payee NIP with a wrong check digit", [](frmprzelew &e) { e.txtNIP->setText(u"123-456-78-90"_s); },
         u"Pole „NIP” – '123-456-78-90' nie jest numerem NIP-u: błędna cyfra kontrolna."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        nowy(1);
        odbiorca();
        edytor->txtwartosc->setText(u"10"_s);
        k.zmiana(*edytor);
        wystaw(true, false, QString::fromUtf16(k.komunikat));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ile(u"PRZELEWY"_s), 0);
        EXPECT_EQ(ile(u"KONTRAHENCI"_s), 0);
        EXPECT_EQ(stan(1), zl("1000"));
        EXPECT_TRUE(wydruki.isEmpty());
        EXPECT_EQ(edytor->txtnazwa->text(), u"Hurtownia O'Brien"_s);
        if (QString(k.name).startsWith(u"a payee account")) {
            EXPECT_EQ(edytor->focusWidget(), edytor->txtkonto) << "the cursor in the field refused";
            EXPECT_FALSE(edytor->txtkonto->text().isEmpty()) << "its typing kept";
        }
    }
}

TEST_F(frmprzelewTest, WithTheOptionANewBankTransferGoesToTheHomeBankingFile)
{
    g().UstawieniaDruku.Eliksir = 1;
    db->execute(u"UPDATE FIRMA SET NAZWA = ?, NAZWA1 = ?, BANK_KONTO1 = ?"_s,
                {u"Firma"_s, u"Żółw"_s, u"61 1090 1014 0000 0712 1981 2874"_s});
    basPrzelewy::LoadBanki(*db);
    const QString plik = PlikElixir::Plik(db->path());
    const auto wpisz = [&](int rodzaj, const char *kwota) {
        nowy(rodzaj);
        odbiorca();
        edytor->txtkonto->setText(u"57 1140 2004 0000 3002 0123 4567"_s);
        edytor->txtwartosc->setText(QString::fromLatin1(kwota));
        wystaw();
    };
    const auto rekordy = [&] {
        QFile f(plik);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    };
    wpisz(1, "12,34");
    const qint32 pierwszy = g().IdPrzelewu;
    wpisz(2, "1"); // other kinds write no record
    ASSERT_EQ(rekordy().size(), 1);
    EXPECT_TRUE(rekordy()[0].startsWith(u"110,"_s + QDate::currentDate().toString(u"yyyyMMdd"_s)
                                        + u",1234,10901014,0,\"61109010140000071219812874\",\"57114020040000300201234567\","_s))
        << rekordy()[0].toStdString();

    // a correction rewrites the record: the file pays what the register holds
    g().TrybEdytora = 1;
    ASSERT_TRUE(edytor->PokazDok(pierwszy));
    edytor->txtwartosc->setText(u"55,55"_s);
    wystaw();
    ASSERT_EQ(rekordy().size(), 1);
    EXPECT_EQ(PlikElixir::Pola(rekordy()[0]).value(2), u"5555"_s);

    // a file that cannot be written is reported; the transfer stays saved
    QFile::remove(plik); // taken to the bank
    QDir().mkpath(plik); // and a folder in its place
    nowy(1);
    odbiorca();
    edytor->txtkonto->setText(u"57 1140 2004 0000 3002 0123 4567"_s);
    edytor->txtwartosc->setText(u"5"_s);
    wystaw(true, true, {}, u"Przelew pozostaje zapisany."_s);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 3);
    ASSERT_EQ(wydruki.size(), 4) << "and it prints";

    // a payee's account without its 26 digits is refused before anything is stored or written
    QDir(plik).removeRecursively();
    nowy(1);
    odbiorca();
    edytor->txtkonto->setText(u"33 4444"_s);
    edytor->txtwartosc->setText(u"6"_s);
    wystaw(true, false, u"Pole „Konto” – numer rachunku ma 26 cyfr, wpisano 6."_s);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 3);
    EXPECT_FALSE(QFile::exists(plik));
}

// A tax transfer names the payer by the identifier of the company's data: a company with neither
// the identifier nor, for the type "N - NIP", its NIP is refused at "Wystaw", nothing stored and
// the typing kept; the company's NIP alone is enough.
TEST_F(frmprzelewTest, ATaxTransferOfACompanyWithoutItsIdentifierIsRefusedAtIssue)
{
    const struct {
        const char *name;
        int typ;
        const char16_t *nip;
        bool zapisany;
    } cases[] = {
        {"no NIP and no identifier", 0, u"", false},
        {"the NIP alone", 0, u"123-456-78-90", true},
        {"a REGON not typed", 1, u"123-456-78-90", false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"UPDATE FIRMA SET TYPIDENTPOD = ?, IDENTPOD = NULL, firma_NIP = ?"_s,
                    {k.typ, QString::fromUtf16(k.nip)});
        const int przed = ile(u"PRZELEWY"_s);
        nowy(6);
        odbiorca();
        edytor->txtWartoscPod->setText(u"321"_s);
        if (k.zapisany)
            wystaw();
        else
            wystaw(true, false,
                   u"Przelew na podatki podaje identyfikator płatnika, a firma go nie ma. Wpisz w danych firmy "
                   "identyfikator w ramce „Podatki” (dla typu „N - NIP” wystarczy NIP firmy)."_s);
        EXPECT_EQ(ile(u"PRZELEWY"_s), przed + (k.zapisany ? 1 : 0));
        if (!k.zapisany) {
            EXPECT_EQ(edytor->txtWartoscPod->text(), u"321,00"_s);
        }
    }
}

// A correction of a transfer whose file the clerk took to the bank (50,00 -> 55,00) is asked
// about before anything is stored: No stores nothing; Yes stores it and says nothing more. A file
// taken away after the question is found inside the save, which stores nothing without the word.
TEST_F(frmprzelewTest, ACorrectionOfATransferSentToTheBankIsAskedBeforeItIsStored)
{
    g().UstawieniaDruku.Eliksir = 1;
    db->execute(u"UPDATE FIRMA SET BANK_KONTO1 = ?"_s, {u"61 1090 1014 0000 0712 1981 2874"_s});
    basPrzelewy::LoadBanki(*db);
    const QString plik = PlikElixir::Plik(db->path());
    nowy(1);
    odbiorca();
    edytor->txtkonto->setText(u"57 1140 2004 0000 3002 0123 4567"_s);
    edytor->txtwartosc->setText(u"50"_s);
    wystaw();
    const qint32 id = g().IdPrzelewu;
    ASSERT_TRUE(QFile::rename(plik, dir.filePath(u"do_banku.pli"_s))); // taken to the bank

    poprawWyslany(id, "55", platform::ui::vbNo);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {id}).value<Currency>(), zl("50"));
    EXPECT_EQ(stan(1), zl("950"));
    EXPECT_EQ(edytor->txtwartosc->text(), u"55,00"_s) << "the typing stays, shown as every amount";

    poprawWyslany(id, "55", platform::ui::vbYes);
    EXPECT_EQ(ScriptedUi::pending(), 0) << "nothing more is said after the save";
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {id}).value<Currency>(), zl("55"));
    EXPECT_EQ(stan(1), zl("945"));
    EXPECT_FALSE(QFile::exists(plik)) << "nothing sent comes back into a file";

    // the file taken away after the clerk was asked nothing: the save stores nothing
    nowy(1);
    odbiorca();
    edytor->txtkonto->setText(u"57 1140 2004 0000 3002 0123 4567"_s);
    edytor->txtwartosc->setText(u"7"_s);
    wystaw();
    const qint32 drugi = g().IdPrzelewu;
    Przelew p = *CzytajPrzelew(*db, drugi);
    ASSERT_TRUE(QFile::remove(plik));
    p.WARTOSC = zl("8");
    ZapisPrzelewu z;
    z.poprawiany = drugi;
    try {
        ZapiszPrzelew(*db, p, z);
        ADD_FAILURE() << "stored without the clerk's word";
    } catch (const OdmowaZapisu &e) {
        EXPECT_EQ(e.tekst(), u"Przelew nr %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."
                             "\r\nPoprawka nie została zapisana."_s.arg(drugi));
    }
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {drugi}).value<Currency>(), zl("7"));
}

// Transfer 1 (100,00) written whole into the file, 2 (200,00) added to its end by its own save,
// and the clerk takes the file: 2 went to the bank with it like 1, so its correction (200,00 ->
// 250,00) is asked about before anything is stored, as for any transfer sent. No stores nothing;
// Yes stores it, nothing is said after, and no file brings it to the bank again.
TEST_F(frmprzelewTest, TheLastTransferAddedToATakenFileIsSentAndItsCorrectionIsAskedFirst)
{
    g().UstawieniaDruku.Eliksir = 1;
    db->execute(u"UPDATE FIRMA SET BANK_KONTO1 = ?"_s, {u"61 1090 1014 0000 0712 1981 2874"_s});
    basPrzelewy::LoadBanki(*db);
    const QString plik = PlikElixir::Plik(db->path());
    const QString doBanku = dir.filePath(u"do_banku.pli"_s);
    const auto wpisz = [&](const char *kwota) {
        nowy(1);
        odbiorca();
        edytor->txtkonto->setText(u"57 1140 2004 0000 3002 0123 4567"_s);
        edytor->txtwartosc->setText(QString::fromLatin1(kwota));
        wystaw();
        return g().IdPrzelewu;
    };
    const qint32 pierwszy = wpisz("100");
    QStringList kroki;
    g().KrokPlikuBankowego = [&](const char *k) { kroki << QString::fromLatin1(k); };
    const qint32 drugi = wpisz("200");
    g().KrokPlikuBankowego = {};
    ASSERT_TRUE(kroki.contains(u"dopisane"_s)) << "the second record is added to the end: " << kroki.join(u' ').toStdString();
    ASSERT_TRUE(QFile::rename(plik, doBanku)); // taken to the bank
    {
        QFile f(doBanku);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList wiersze = QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        const PlikElixir::Zleceniodawca z = PlikElixir::CzytajZleceniodawce(*db);
        ASSERT_EQ(wiersze.size(), 2);
        EXPECT_EQ(PlikElixir::Pola(wiersze[0]), PlikElixir::Pola(*PlikElixir::Wiersz(*CzytajPrzelew(*db, pierwszy), z)));
        EXPECT_EQ(PlikElixir::Pola(wiersze[1]), PlikElixir::Pola(*PlikElixir::Wiersz(*CzytajPrzelew(*db, drugi), z)));
        EXPECT_EQ(PlikElixir::Pola(wiersze[1]).value(2), u"20000"_s);
    }

    poprawWyslany(drugi, "250", platform::ui::vbNo);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {drugi}).value<Currency>(), zl("200"));
    EXPECT_EQ(stan(1), zl("700"));

    poprawWyslany(drugi, "250", platform::ui::vbYes);
    EXPECT_EQ(ScriptedUi::pending(), 0) << "nothing more is said after the save";
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {drugi}).value<Currency>(), zl("250"));
    EXPECT_EQ(stan(1), zl("650"));
    EXPECT_FALSE(QFile::exists(plik)) << "nothing sent comes back into a file";
    EXPECT_TRUE(PlikElixir::WyslanyDoBanku(*db, drugi));
}

// With the option on, a tax (VAT-7) or social-security transfer is stored and printed, and the
// clerk is told at "Wystaw" that it is not in the home-banking file, which takes bank transfers
// alone; without the option nothing is said.
TEST_F(frmprzelewTest, ATaxOrSocialSecurityTransferIsNotInTheFileAndTheClerkIsTold)
{
    db->execute(u"UPDATE FIRMA SET BANK_KONTO1 = ?, STAN_KONTA1 = ?"_s,
                {u"61 1090 1014 0000 0712 1981 2874"_s, kwota("100000")});
    basPrzelewy::LoadBanki(*db);
    const QString plik = PlikElixir::Plik(db->path());
    for (const int opcja : {1, 0})
        for (const int rodzaj : {6, 5}) {
            SCOPED_TRACE(u"kind %1, option %2"_s.arg(rodzaj).arg(opcja).toStdString());
            g().UstawieniaDruku.Eliksir = opcja;
            wydruki.clear();
            nowy(rodzaj);
            odbiorca();
            if (rodzaj == 5) {
                edytor->lstRok->setCurrentText(u"2026"_s);
                edytor->txtWartoscZus->setText(u"987,65"_s);
            } else {
                edytor->lstOkresRok->setCurrentText(u"2025"_s);
                edytor->txtsymbol->setText(u"VAT-7"_s);
                edytor->txtWartoscPod->setText(u"1 543,21"_s);
            }
            wystaw(true, true, {},
                   opcja ? u"Ten przelew nie trafia do pliku „%1”: plik przyjmuje tylko zwykłe przelewy bankowe."_s.arg(plik)
                         : QString());
            const std::optional<Przelew> p = CzytajPrzelew(*db, g().IdPrzelewu);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->WARTOSC, c(rodzaj == 5 ? "987.65" : "1543.21"));
            EXPECT_EQ(wydruki.size(), 1) << "it prints";
            EXPECT_FALSE(QFile::exists(plik));
        }
}

// A transfer that leaves its account below zero is the clerk's decision: No stores nothing and
// keeps the typing, Yes stores it; the save alone refuses it unless the clerk said yes.
// Escape on the real "Czy drukować kwotę?" cancels the issue: nothing is stored, the account keeps
// its balance and the typing stays for another try.
TEST_F(frmprzelewTest, EscapeOnTheAmountQuestionStoresNothing)
{
    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"12,50"_s);
    ScriptedUi::setActive(false);
    {
        testing_support::ModalScript pytanie;
        pytanie.on(QString(), [](QWidget *box) {
            EXPECT_TRUE(box->findChildren<QLabel *>().size() > 0);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        edytor->cmdwystaw->click();
    }
    ScriptedUi::setActive(true);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 0);
    EXPECT_EQ(stan(1), zl("1000"));
    EXPECT_EQ(edytor->txtwartosc->text(), u"12,50"_s);
    EXPECT_EQ(edytor->txtnazwa->text(), u"Hurtownia O'Brien"_s);
}

TEST_F(frmprzelewTest, AnAccountLeftBelowZeroIsAskedAbout)
{
    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"1200"_s);
    ScriptedUi::expectText(u"Po zapisaniu przelewu stan konta Lipowy nr 11 1111 wyniesie -200,00"_s, platform::ui::vbNo);
    edytor->cmdwystaw->click();
    EXPECT_EQ(ile(u"PRZELEWY"_s), 0);
    EXPECT_EQ(stan(1), zl("1000"));
    EXPECT_EQ(edytor->txtwartosc->text(), u"1 200,00"_s);

    ScriptedUi::expectText(u"Po zapisaniu przelewu stan konta Lipowy nr 11 1111 wyniesie -200,00"_s, platform::ui::vbYes);
    ScriptedUi::expectText(u"Czy drukować kwotę?"_s, platform::ui::vbYes);
    {
        testing_support::ModalScript kopie;
        kopie.on(u"frmPrintkopie"_s, [](QWidget *w) { testing_support::click(w, "cmdok"); });
        edytor->cmdwystaw->click();
    }
    EXPECT_EQ(ile(u"PRZELEWY"_s), 1);
    EXPECT_EQ(stan(1), zl("-200"));

    Przelew p;
    p.BANKNR = 1;
    p.KLIENT_NAZWA = u"Ktoś"_s;
    p.WARTOSC = zl("1");
    ZapisPrzelewu bezZgody;
    bezZgody.ponizejZera = false;
    EXPECT_THROW(ZapiszPrzelew(*db, p, bezZgody), OdmowaZapisu);
    EXPECT_EQ(stan(1), zl("-200"));
}

// An amount is money to the grosz: more decimals are refused with the field named, nothing stored.
// Typed and left, the amount is refused as typed, never rounded into another one that would be issued.
TEST_F(frmprzelewTest, AnAmountBeyondTheGroszIsRefused)
{
    const struct {
        int rodzaj;
        QLineEdit *frmprzelew::*pole;
    } pola[] = {{1, &frmprzelew::txtwartosc}, {5, &frmprzelew::txtWartoscZus}, {6, &frmprzelew::txtWartoscPod}};
    edytor->show();
    QApplication::setActiveWindow(edytor.get());
    for (const auto &k : pola) {
        SCOPED_TRACE(k.rodzaj);
        nowy(k.rodzaj);
        QLineEdit *pole = edytor.get()->*k.pole;
        pole->setFocus();
        pole->selectAll();
        QTest::keyClicks(pole, u"10,005"_s);
        ScriptedUi::expectText(u"Kwota „10,005” ma więcej niż dwa miejsca po przecinku."_s, platform::ui::vbOK);
        QTest::keyClick(pole, Qt::Key_Tab);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(pole->text(), u"10,005"_s) << "not rounded to 10,01";
        EXPECT_TRUE(pole->hasFocus()) << "the field is selected again";
        pole->clear();
    }

    nowy(1);
    odbiorca();
    edytor->txtwartosc->setText(u"10,005"_s);
    wystaw(true, false, u"Kwota „10,005” ma więcej niż dwa miejsca po przecinku. Wpisz ją z dokładnością do grosza."_s);
    EXPECT_EQ(ile(u"PRZELEWY"_s), 0);
    EXPECT_EQ(stan(1), zl("1000"));
    EXPECT_EQ(edytor->txtwartosc->text(), u"10,005"_s) << "the typing stays";

    Przelew p;
    p.BANKNR = 1;
    p.KLIENT_NAZWA = u"Ktoś"_s;
    p.WARTOSC = zl("10.005");
    EXPECT_THROW(ZapiszPrzelew(*db, p), OdmowaZapisu) << "nor through the save alone";
    EXPECT_EQ(stan(1), zl("1000"));
}

// Typing not stored is dropped only with the clerk's word: Koniec, a close by the frame and Anuluj
// (Escape too) ask
// while the fields differ from how the editor was filled, No keeps every character; an editor
// holding nothing typed closes on Escape at once.
TEST_F(frmprzelewTest, TypingGoesOnlyWithTheClerksWordAndAnEmptyEditorClosesOnEscape)
{
    frmprzelew *e = frmprzelew::NowyPrzelew(1);
    QApplication::setActiveWindow(e->window());
    e->txtnazwa->setFocus();
    testing_support::typeKeys(u"Hurtownia"_s);
    const struct {
        QPushButton *przycisk; // null: Escape
        const char *pytanie;
    } przypadki[] = {{e->cmdkoniec, "Przelew nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych danych?"},
                     {e->cmdanuluj, "Przelew nie został zapisany.\r\nWyczyścić okno bez zapisania wpisanych danych?"},
                     {nullptr, "Przelew nie został zapisany.\r\nWyczyścić okno bez zapisania wpisanych danych?"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pytanie);
        ScriptedUi::expectText(QString::fromUtf8(p.pytanie), platform::ui::vbNo);
        if (p.przycisk)
            p.przycisk->click();
        else
            QTest::keyClick(e->txtnazwa, Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->txtnazwa->text(), u"Hurtownia"_s);
    }
    // closed by its frame or Ctrl+F4 alike
    ScriptedUi::expectText(u"Przelew nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych danych?"_s,
                           platform::ui::vbNo);
    platform::ui::closeWindow(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->txtnazwa->text(), u"Hurtownia"_s);
    ScriptedUi::expect(platform::ui::vbYes);
    QTest::keyClick(e->txtnazwa, Qt::Key_Escape);
    EXPECT_EQ(e->txtnazwa->text(), QString()) << "Yes clears the window";
    EXPECT_TRUE(e->isVisible());
    testing_support::pressKey(Qt::Key_Escape); // where the keyboard sends it: Anuluj left the keys in the date
    EXPECT_FALSE(e->isVisible()) << "nothing typed: Escape closes";
    EXPECT_TRUE(ScriptedUi::log().size() == 5);
    delete frmprzelew::Edytor();
}

// A transfer only shown takes no typing: a ZUS or a tax transfer neither, nor asks on Koniec.
TEST_F(frmprzelewTest, ATransferOnlyShownTakesNoTyping)
{
    for (const int rodzaj : {5, 6}) {
        SCOPED_TRACE(rodzaj);
        nowy(rodzaj);
        odbiorca();
        if (rodzaj == 5)
            edytor->txtWartoscZus->setText(u"100,00"_s);
        else {
            edytor->txtWartoscPod->setText(u"100,00"_s);
            edytor->txtsymbol->setText(u"PIT4"_s);
        }
        wystaw();
        const qint32 id = db->scalar(u"SELECT MAX(ID) FROM PRZELEWY"_s).toInt();
        g().TrybEdytora = 2;
        ASSERT_TRUE(edytor->PokazDok(id));
        for (QWidget *pole : {static_cast<QWidget *>(edytor->txtWartoscZus), static_cast<QWidget *>(edytor->lstNrZus),
                              static_cast<QWidget *>(edytor->txtWartoscPod), static_cast<QWidget *>(edytor->txtsymbol)})
            EXPECT_FALSE(pole->isEnabled()) << pole->objectName().toStdString();
    }
}

} // namespace
