// One desk of the multi-desk tests: the program's saving side as a process of its own over a
// company file that other desks use at the same time. Driven from the command line:
//
//   magazyn_desk <company> documents <count> <pause ms>
//       saves sales invoices, purchases, orders, PW and moves in turn, each numbered from the
//       desk's own counters as its window would number it
//   magazyn_desk <company> loop [<first>]
//       the same without end from the kind <first> of the five (default 0: the invoice), "READY"
//       once it begins (the test kills it)
//   magazyn_desk <company> issue <code> <quantity> <folder> <name>
//       one sale through the sales editor; at the check's warning it writes <folder>/ready-<name>
//       and waits for <folder>/go (or <folder>/go-<name>), so every desk has checked before any saves
//   magazyn_desk <company> change <code> <quantity> <folder> <name>
//       the same for a change of the last stored sale, its first line's quantity edited
//   magazyn_desk <company> ask <pw|purchase> <folder> <name>
//       a PW or a purchase at another purchase price (the standard mode asks whether it replaces
//       the lot's); at the question ("Uaktualnić cenę zakupu") it writes <folder>/ready-<name> and waits for <folder>/go
//   magazyn_desk <company> delete <folder> <name>
//       saves two invoices and deletes the last; as it writes the recounted invoice counter it
//       writes <folder>/ready-<name> and waits for <folder>/go
//   magazyn_desk <company> order <order id> <folder> <name> [<quantity>]
//       a purchase taken from the order as the purchase editor takes it (what is left of it, each
//       line's quantity typed as <quantity> when given); as its save begins the write transaction
//       it writes <folder>/ready-<name> and waits for <folder>/go (or go-<name>), so every desk
//       has loaded the order before any saves
//   magazyn_desk <company> stale <grupa|dzial|prog|kurs|kontrahent|towar|magazyn|firma> <id> <field> <text>
//   <folder> <name>
//       shows row <id> in its dictionary window (the customer or goods card, the company's data)
//       for a change, types <text> into <field> (the index of the window's edit box; the customer
//       card's column; the box's name in the other windows, a warehouse counter's by its column), writes
//       <folder>/ready-<name>, waits for <folder>/go (or <folder>/go-<name>) and presses OK;
//       prints "DONE" after the boxes it showed
//   magazyn_desk <company> remove <sale|purchase|pw|mm|order|kontrahent|towar|grupa|dzial|prog|kurs|magazyn|usluga> <id>
//   <folder> <name>
//       reads the list that shows row <id> (the document browser of this year, the goods or customer
//       list, the dictionary's window, the services window), chooses the row, writes <folder>/ready-<name>, waits for
//       <folder>/go (or <folder>/go-<name>) and deletes it as that window does (the confirmation
//       answered Yes); prints "DONE" after the boxes it showed
//   magazyn_desk <company> edit <pw|purchase> <text> <folder> <name>
//       loads the last stored PW (or purchase) for a change as its window does, puts <text> in its
//       description (the supplier's document number), writes <folder>/ready-<name>, waits for
//       <folder>/go (or <folder>/go-<name>) and saves the change
//   magazyn_desk <company> notes <count> <folder> <name>
//       writes <folder>/ready-<name>, waits for <folder>/go, then saves <count> correction notes
//       to a foreign document, each under the number its window proposes from the desk's counter
//   magazyn_desk <company> open <folder> <name>
//       writes <folder>/ready-<name>, waits for <folder>/go, then brings the file to the current
//       structure as a company open does and prints "ID <the company's identifier>"
//
// Each save prints "SAVED <kind>" or "NOT SAVED <kind>"; each box the program would show is
// printed as "BOX <text>" and gets the harmless answer (OK, No, Cancel).

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/RejestrDokumentow.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/frmSlownik.h"
#include "magazyn/masterdata/frmkontrahenci.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/purchase/PurchaseSave.h"
#include "magazyn/register/BrowserActions.h"
#include "magazyn/register/BrowserResult.h"
#include "magazyn/register/CorrectionNote.h"
#include "magazyn/register/DocumentOpeners.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/uslugi/frmUslugi.h"
#include "magazyn/schema/IdentyfikatorFirmy.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/settings/frmfirma.h"
#include "magazyn/warehouse/Frmmagazyny.h"
#include "magazyn/warehouse/Przesuniecie.h"
#include "magazyn/warehouse/PwRw.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/DeskApplication.h"
#include "tests/support/Desks.h"
#include "tests/support/MagazynDesk.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QThread>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

using testing_support::desks::say;

qint32 idTowaru(const QString &indeks)
{
    return g().BazaDanych->scalar(u"SELECT MIN(ID) AS \"m [INTEGER]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s,
                                  {indeks})
        .toInt();
}

PozycjaDokumentu linia(const QString &indeks, const QString &nazwa)
{
    PozycjaDokumentu p;
    p.NAZWA = nazwa;
    p.INDEKS = indeks;
    p.ILOSC = Currency::fromUnits(1);
    p.JM = u"szt"_s;
    p.CENA_N = Currency::fromUnits(1);
    p.VAT_STAWKA = u"23"_s;
    p.CENA_B = Currency::fromDecimalText(u"1.23"_s);
    p.W_CENA_N = p.CENA_N;
    p.W_CENA_B = p.CENA_B;
    p.W_VAT_WARTOSC = p.CENA_B - p.CENA_N;
    return p;
}

// A sale as the sales editor issues it: the next number of the desk's counter, a buyer typed
// in, a goods line.
bool faktura(SalesEditor &e, MemorySalesLines &lines, const QString &indeks, const QString &ilosc)
{
    e.WyczyscDokument(lines);
    e.txtKontrahent[0] = u"Odbiorca"_s;
    lines.setLine(0);
    if (!e.WybranoTowar(idTowaru(indeks), lines))
        return false;
    lines.ColSet(SalesColumn::Ilosc, ilosc);
    e.AfterColUpdate(SalesColumn::Ilosc, lines);
    e.AfterUpdate(lines);
    return WystawDokument(e, lines) == WynikWystawienia::Zapisany;
}

Liczniki::Numeracja zLicznika()
{
    return {Liczniki::ZrodloNumeru::Licznik, [](qint32 n) { return DokProp::GetPelnyNumer(n, QDate::currentDate()); }};
}

// A purchase as its editor saves it (savePurchase): the counter's number, one line.
bool zakup(cDatabaseServer &serwer)
{
    g().BiezacaGrupaDokumentu = 100;
    DokumentZakupu d;
    d.NUMER = Liczniki::NumerDla(100).value_or(0);
    d.NR_ROZSZERZENIE = DokProp::GetPelnyNumer(d.NUMER, QDate::currentDate());
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate::currentDate();
    d.Dostawca.NAZWA = u"Dostawca"_s;
    d.Numeracja = zLicznika();
    d.Pozycje = {linia(u"P1"_s, u"Towar P"_s)};
    return saveAsOne(serwer, {}, [&] { return serwer.DokumentZakupuZapisz(d, 0) == -1; });
}

// An order to a supplier as its editor saves it (saveOrder).
bool zamowienie(cDatabaseServer &serwer)
{
    DokumentZamowienia d;
    d.NUMER = Liczniki::NumerDla(350).value_or(0);
    d.NR_ROZSZERZENIE = DokProp::GetPelnyNumer(d.NUMER, QDate::currentDate());
    d.DATA_DOKUMENTU = QDate::currentDate();
    d.Klient.NAZWA = u"Dostawca"_s;
    d.Numeracja = zLicznika();
    d.Pozycje = {linia(u"P1"_s, u"Towar P"_s)};
    return saveAsOne(serwer, {}, [&] { return serwer.DokumentZamowieniaZapisz(d) == -1; });
}

// A PW as its window saves it: the number box holds the counter's proposal.
bool pw(const QString &cena = u"1"_s)
{
    pwrw::DokumentWewnetrzny d;
    d.numer = QString::number(Liczniki::NumerDla(200, 0).value_or(0));
    d.etykieta = pwrw::EtykietaNumeru(g().RozszerzenieNumeru, QDate::currentDate());
    d.data = QDate::currentDate().toString(u"dd-MM-yyyy"_s);
    PozycjaDokumentu p = linia(u"W1"_s, u"Towar W"_s);
    p.CENA_N = p.W_CENA_N = Currency::fromDecimalText(cena);
    d.Pozycje = {p};
    return pwrw::Zapisz(d, 0) != 0;
}

// A purchase of one line as its editor saves it (savePurchase), at the net price typed.
// The purchase editor's form of a new purchase with `wierszy` lines of `linie`, numbered as the
// window numbers it.
PurchaseForm formularzZakupu(const UnbGridStore::Table &linie, int wierszy)
{
    PurchaseForm f;
    f.Numer = Liczniki::NumerDla(100).value_or(0);
    f.NumerPelny = DokProp::GetPelnyNumer(f.Numer, QDate::currentDate());
    f.DataDokumentu = f.DataTransakcji = QDate::currentDate();
    f.kontrahent[0] = u"Dostawca"_s;
    f.dokumentDostawcy = u"FZ "_s + f.NumerPelny;
    f.platnosc = u"Gotówka"_s;
    f.terminDni = u"0"_s;
    f.zaplacono = u"0"_s;
    f.linie = linie;
    f.wierszy = wierszy;
    return f;
}

bool zakupWOknie(cDatabaseServer &serwer, const QString &indeks, const QString &nazwa, const QString &netto)
{
    namespace K = KolumnaZakupu;
    PurchaseLines linie;
    GridLine l(K::LiczbaZakupu, QString());
    l[K::Nazwa] = nazwa;
    l[K::Indeks] = indeks;
    l[K::Ilosc] = u"1"_s;
    l[K::Netto] = netto;
    l[K::Vat] = u"23"_s;
    linie.afterColUpdate(l, K::Netto, false);
    UnbGridStore::Table t(K::LiczbaZakupu);
    for (int c = 0; c < K::LiczbaZakupu; ++c)
        t[c].append(l.value(c));
    return savePurchase(serwer, formularzZakupu(t, 1));
}

// A purchase taken from the order `id` as the purchase editor takes it: an order some document
// took already is asked about (and not taken), its lines reckoned as purchase lines (each line's
// quantity made `ilosc` when it is given, as the user types it), the issue.
bool zakupZZamowienia(cDatabaseServer &serwer, qint32 id, const QString &ilosc)
{
    bool ponownie = false;
    PrzyjeciaZamowien::Stan wczytany;
    if (!serwer.ZgodaNaZamowienie(id, ponownie, wczytany))
        return false;
    std::optional<LoadedOrder> o = loadOrderForPurchase(*g().BazaDanych, id, g().CenyOdNetto, ponownie);
    if (!o)
        return false;
    for (int r = 0; r < o->wierszy && !ilosc.isEmpty(); ++r) {
        GridLine l = gridLine(o->linie, r);
        l[KolumnaZakupu::Ilosc] = ilosc;
        PurchaseLines().afterColUpdate(l, KolumnaZakupu::Ilosc, false);
        for (int c = 0; c < KolumnaZakupu::LiczbaZakupu; ++c)
            o->linie[c][r] = l.value(c);
    }
    PurchaseForm f = formularzZakupu(o->linie, o->wierszy);
    f.zamowienie = id;
    f.zamowieniePonownie = ponownie;
    f.zamowienieWczytane = wczytany;
    return savePurchase(serwer, f);
}

// A move of one piece to the second warehouse, numbered as its window numbers it.
bool przesuniecie()
{
    mm::Przesuniecie p;
    p.numer = QString::number(Liczniki::NumerMM());
    p.rozszerzenie = mm::RozszerzenieNumeru(g().RozszerzenieNumeru, QDate::currentDate());
    p.data = QDate::currentDate().toString(u"dd-MM-yyyy"_s);
    p.doMagazynu = u"Sklep"_s;
    p.linie = {{idTowaru(u"M1"_s), u"Towar M"_s, u"M1"_s, u"szt"_s, Currency::fromUnits(1), Currency::fromUnits(1)}};
    return mm::Zapisz(p) != 0;
}

bool dokument(int i, cDatabaseServer &serwer, SalesEditor &e, MemorySalesLines &lines)
{
    static const char *const rodzaje[] = {"FVS", "FVZ", "ZDD", "PW", "MM"};
    const char *rodzaj = rodzaje[i % 5];
    bool ok = false;
    switch (i % 5) {
    case 0: ok = faktura(e, lines, u"D1"_s, u"1"_s); break;
    case 1: ok = zakup(serwer); break;
    case 2: ok = zamowienie(serwer); break;
    case 3: ok = pw(); break;
    default: ok = przesuniecie(); break;
    }
    say((ok ? u"SAVED "_s : u"NOT SAVED "_s) + QString::fromLatin1(rodzaj));
    return ok;
}

// A correction note to a foreign document as its window issues it: the number box keeps the
// counter's proposal.
bool nota()
{
    const QString dokument = u"01-02-2025"_s;
    const CorrectionNote n{.numer = QString::number(Liczniki::NumerDla(250).value_or(1)),
                           .numerWpisany = false,
                           .data = QDate::currentDate().toString(u"dd-MM-yyyy"_s),
                           .rodzaj = 0,
                           .dokKorNazwa = u"FV 7/2025"_s,
                           .dokKorData = dokument,
                           .dokKorDataTransakcji = dokument,
                           .klientNazwa = u"Odbiorca"_s,
                           .klientUlica = u"Polna 2"_s,
                           .klientKod = u"00-001"_s,
                           .klientMiasto = u"Radom"_s,
                           .klientNip = u"123"_s,
                           .regon = QString(),
                           .trescDoSkorygowania = u"Kowalsky"_s,
                           .trescPrawidlowa = u"Kowalski"_s};
    return saveCorrectionNote(*g().BazaDanych, n) != 0;
}

// Waits at the check's warning until every desk has checked (<folder>/go), or until this desk
// alone is let go on (<folder>/go-<name>).
using testing_support::desks::waitForTheOthers;

// Where are the desks' files: what `waitForTheOthers` waits in.
QString g_folder, g_nazwa;

// The statement (in lower case) at which the desk waits, once, until every desk is ready.
bool (*g_przy)(const QString &sql) = nullptr;

int przyInstrukcji(unsigned, void *, void *, void *x)
{
    static bool raz = false;
    if (!raz && g_przy && g_przy(QString::fromUtf8(static_cast<const char *>(x)).toLower())) {
        raz = true;
        waitForTheOthers(g_folder, g_nazwa);
    }
    return 0;
}

// The invoice counter written; the save's write transaction begun.
bool zapisLicznika(const QString &sql)
{
    return sql.startsWith(u"update"_s) && sql.contains(u"magazyny"_s) && sql.contains(u"faktura"_s);
}
bool poczatekZapisu(const QString &sql) { return sql == u"begin immediate"_s; }

// A change of the last stored PW or purchase as its window saves it, <tekst> in its description.
bool zmianaDokumentu(cDatabaseServer &serwer, const QString &rodzaj, const QString &tekst, const QString &folder,
                     const QString &nazwa)
{
    platform::db::Database &db = *g().BazaDanych;
    if (rodzaj == u"pw"_s) {
        const qint32 id = db.scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM DOK_MAG_WEW"_s).toInt();
        std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
        if (!d)
            return false;
        d->OPIS_DOK = tekst;
        waitForTheOthers(folder, nazwa);
        return pwrw::Zapisz(*d, 2, id) != 0;
    }
    const qint32 id = db.scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_zakupu"_s).toInt();
    const std::optional<LoadedPurchase> z = loadPurchase(db, id);
    if (!z)
        return false;
    PurchaseForm f = formularzZakupu(z->linie, z->wierszy);
    f.Numer = z->Numer;
    f.NumerPelny = z->NumerPelny;
    f.DataDokumentu = z->DataDokumentu;
    f.DataTransakcji = z->DataTransakcji;
    f.dostawcaTag = z->dostawcaTag;
    for (size_t i = 0; i < z->kontrahent.size(); ++i)
        f.kontrahent[i] = z->kontrahent[i];
    f.dokumentDostawcy = tekst;
    f.TrybEdycji = 2;
    f.IdDokumentu = id;
    f.rodzaj = z->rodzaj;
    f.naglowek = z->naglowek;
    waitForTheOthers(folder, nazwa);
    return savePurchase(serwer, f);
}

// A change of a stored dictionary row or customer as its window makes it: shown, <text> typed
// into <field>, the other desks waited for, OK pressed.
void zmianaWOknie(const QString &rodzaj, qint32 id, const QString &pole, const QString &tekst,
                  const QString &folder, const QString &nazwa)
{
    if (rodzaj == u"kontrahent"_s) {
        frmkontrahenci karta(nullptr);
        karta.PokazKontrahenta(id, false);
        karta.zmien_z_listy();
        karta.pole(pole)->setText(tekst);
        waitForTheOthers(folder, nazwa);
        karta.cmdOk->click();
        return;
    }
    if (rodzaj == u"firma"_s) { // the company's one row: no <id>
        frmfirma okno({});
        okno.show();
        okno.cmdzmien_Click();
        okno.findChild<QLineEdit *>(pole)->setText(tekst);
        waitForTheOthers(folder, nazwa);
        okno.cmdOk_Click();
        return;
    }
    if (rodzaj == u"towar"_s) {
        frmtowary karta(nullptr);
        karta.Filltowary();
        karta.PokazTowar(id, false);
        karta.tow_zniem();
        karta.findChild<QLineEdit *>(pole)->setText(tekst);
        waitForTheOthers(folder, nazwa);
        karta.cmdOk_Click();
        return;
    }
    if (rodzaj == u"magazyn"_s) {
        Frmmagazyny okno({});
        for (int w = 0; w < okno.lstmagazyny->rowCount(); ++w)
            if (okno.lstmagazyny->item(w, 1)->text().toInt() == id)
                okno.lstmagazyny->selectRow(w);
        okno.cmdco_Click(1);
        QLineEdit *e = okno.licznik(pole);
        (e ? e : okno.findChild<QLineEdit *>(pole))->setText(tekst);
        waitForTheOthers(folder, nazwa);
        okno.cmdok_Click();
        return;
    }
    const RodzajSlownika r = rodzaj == u"grupa"_s ? RodzajSlownika::GrupyKontrahentow
        : rodzaj == u"dzial"_s                    ? RodzajSlownika::DzialyTowarowe
        : rodzaj == u"prog"_s                     ? RodzajSlownika::ProgiRabat
                                                  : RodzajSlownika::KursyWalut;
    frmSlownik okno(r);
    for (int w = 0; w < okno.lista->rowCount(); ++w)
        if (okno.lista->item(w, 0)->text().toInt() == id)
            okno.zaznacz(w);
    okno.cmdco_Click(1);
    okno.pola[pole.toInt()]->setText(tekst);
    waitForTheOthers(folder, nazwa);
    okno.cmdok_Click();
}

// The deletion of row `id` as the window that lists it deletes it: the list read, the row chosen,
// the other desks waited for, the deletion confirmed.
void usuniecieWOknie(const QString &rodzaj, qint32 id, const QString &folder, const QString &nazwa)
{
    static const std::pair<const char16_t *, std::pair<int, int>> dokumenty[] = {
        {u"sale", {GroupSales, 0}},           {u"purchase", {GroupPurchase, 0}}, {u"pw", {GroupWarehouse, KindPW}},
        {u"mm", {GroupWarehouse, KindMM}},    {u"order", {GroupOrders, 1}}};
    for (const auto &[kod, grupa] : dokumenty) {
        if (rodzaj != QStringView(kod))
            continue;
        BrowserCriteria k;
        k.grupa = grupa.first;
        k.rodzaj = grupa.second;
        k.rodzajNazwa = browserKinds(k.grupa).value(k.rodzaj);
        k.rok = QDate::currentDate().year();
        BrowserResult wynik;
        wynik.run(k, *g().BazaDanych);
        BrowserSelection wybor{k.grupa, k.rodzaj, id, {}, wynik.wiersz(id)};
        g().PrawoKonfiguracja = true; // the user may delete documents
        RegisterOpeners okna(nullptr);
        BrowserActions akcje(okna);
        waitForTheOthers(folder, nazwa);
        akcje.Usun(wybor);
        return;
    }
    if (rodzaj == u"kontrahent"_s || rodzaj == u"towar"_s) {
        std::unique_ptr<PickListWindow> lista;
        if (rodzaj == u"towar"_s) {
            auto *t = new frmListaTowarow;
            t->Check1->setChecked(true); // goods without stock are the ones that may go
            t->formatuj_view();
            t->odczytaj_dzialy();
            t->odczytaj_towary();
            lista.reset(t);
        } else {
            auto *kl = new frmListaKontrahentow;
            kl->odczytaj_kontrahentow();
            lista.reset(kl);
        }
        const QAbstractItemModel *m = lista->findChild<QTableView *>(u"ListView1"_s)->model();
        for (int w = 0; w < m->rowCount() && lista->wybranyId() != id; ++w)
            lista->zaznacz(w);
        waitForTheOthers(folder, nazwa);
        ScriptedUi::expectText(u"Czy usunąć"_s, platform::ui::vbYes);
        lista->findChild<QPushButton *>(u"Command5"_s)->click();
        return;
    }
    if (rodzaj == u"usluga"_s) {
        frmUslugi okno;
        okno.SprawdzBaze();
        okno.PokazUsluge(id);
        waitForTheOthers(folder, nazwa);
        ScriptedUi::expectText(u"Usunąć"_s, platform::ui::vbYes);
        ScriptedUi::expectText(u"Czy na pewno chcesz ją skasować"_s, platform::ui::vbYes);
        okno.CmdUsun_Click();
        return;
    }
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować"_s, platform::ui::vbYes);
    if (rodzaj == u"magazyn"_s) {
        Frmmagazyny okno({});
        for (int w = 0; w < okno.lstmagazyny->rowCount(); ++w)
            if (okno.lstmagazyny->item(w, 1)->text().toInt() == id)
                okno.lstmagazyny->selectRow(w);
        waitForTheOthers(folder, nazwa);
        okno.cmdco_Click(2);
        return;
    }
    const RodzajSlownika r = rodzaj == u"grupa"_s ? RodzajSlownika::GrupyKontrahentow
        : rodzaj == u"dzial"_s                    ? RodzajSlownika::DzialyTowarowe
        : rodzaj == u"prog"_s                     ? RodzajSlownika::ProgiRabat
                                                  : RodzajSlownika::KursyWalut;
    frmSlownik okno(r);
    for (int w = 0; w < okno.lista->rowCount(); ++w)
        if (okno.lista->item(w, 0)->text().toInt() == id)
            okno.zaznacz(w);
    waitForTheOthers(folder, nazwa);
    okno.cmdco_Click(2);
}

} // namespace

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;

    testing_support::desks::MagazynDesk firma(a[1], 2);
    std::unique_ptr<platform::db::Database> &db = firma.db;
    Globals &s = g();
    s.PlatnikVat = 1;
    s.CenyOdNetto = s.KierunekCenDokumentu = true;
    s.NazwaUzytkownika = u"Stanowisko"_s;
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    s.SerwerBazy = &serwer;
    RejestrDokumentow rejestr;
    PodlaczRejestr(serwer, rejestr);
    Liczniki::UstawMagazyn(1);

    SalesEditor e;
    MemorySalesLines lines;
    e.lstPlatnosc = u"Gotówka"_s;

    int wynik = 0;
    if (a[2] == u"documents"_s && a.size() >= 5) {
        const int ile = a[3].toInt();
        const int pauza = a[4].toInt();
        for (int i = 0; i < ile; ++i) {
            if (!dokument(i, serwer, e, lines))
                wynik = 1;
            QThread::msleep(pauza);
        }
    } else if (a[2] == u"loop"_s) {
        say(u"READY"_s);
        for (int i = a.value(3).toInt();; ++i)
            dokument(i, serwer, e, lines);
    } else if (a[2] == u"issue"_s && a.size() >= 7) {
        ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, platform::ui::vbOK,
                               [&] { waitForTheOthers(a[5], a[6]); });
        ScriptedUi::expectText(u"Kontynuować"_s, platform::ui::vbYes);
        const bool ok = faktura(e, lines, a[3], a[4]);
        say((ok ? u"SAVED "_s : u"NOT SAVED "_s) + a[3]);
    } else if (a[2] == u"change"_s && a.size() >= 7) {
        ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, platform::ui::vbOK,
                               [&] { waitForTheOthers(a[5], a[6]); });
        ScriptedUi::expectText(u"Kontynuować"_s, platform::ui::vbYes);
        const qint32 id = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_sprzedazy"_s).toInt();
        g().ZmianaDokumentu = true; // the browser's change command
        bool ok = loadSalesDocument(e, lines, id, 2);
        if (ok) {
            lines.setLine(0);
            lines.ColSet(SalesColumn::Ilosc, a[4]);
            e.AfterColUpdate(SalesColumn::Ilosc, lines);
            e.AfterUpdate(lines);
            ok = WystawDokument(e, lines) == WynikWystawienia::Zapisany;
        }
        say((ok ? u"SAVED "_s : u"NOT SAVED "_s) + a[3]);
    } else if (a[2] == u"ask"_s && a.size() >= 6) {
        const bool przyjecie = a[3] == u"pw"_s;
        ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                               platform::ui::vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes, [&] { waitForTheOthers(a[4], a[5]); });
        const bool ok = przyjecie ? pw(u"0.50"_s) : zakupWOknie(serwer, u"P1"_s, u"Towar P"_s, u"1,50"_s);
        say((ok ? u"SAVED "_s : u"NOT SAVED "_s) + a[3]);
    } else if (a[2] == u"delete"_s && a.size() >= 5) {
        const bool zapisane = faktura(e, lines, u"D1"_s, u"1"_s) && faktura(e, lines, u"D1"_s, u"1"_s);
        const qint32 id = db->scalar(u"SELECT ID AS \"i [INTEGER]\" FROM dokumenty_sprzedazy WHERE RODZAJ='FVS' "
                                     u"ORDER BY NUMER DESC LIMIT 1"_s)
                              .toInt();
        g_folder = a[3];
        g_nazwa = a[4];
        g_przy = zapisLicznika;
        sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, przyInstrukcji, nullptr);
        const bool ok = zapisane && basDokumenty::UsunDokument(id, true, false);
        sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        say(ok ? u"DELETED"_s : u"NOT DELETED"_s);
    } else if (a[2] == u"order"_s && a.size() >= 6) {
        g_folder = a[4];
        g_nazwa = a[5];
        g_przy = poczatekZapisu;
        sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, przyInstrukcji, nullptr);
        const bool ok = zakupZZamowienia(serwer, a[3].toInt(), a.value(6));
        sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        say(ok ? u"SAVED order"_s : u"NOT SAVED order"_s);
    } else if (a[2] == u"edit"_s && a.size() >= 7) {
        const bool ok = zmianaDokumentu(serwer, a[3], a[4], a[5], a[6]);
        say((ok ? u"SAVED "_s : u"NOT SAVED "_s) + a[3]);
    } else if (a[2] == u"stale"_s && a.size() >= 9) {
        zmianaWOknie(a[3], a[4].toInt(), a[5], a[6], a[7], a[8]);
        say(u"DONE"_s);
    } else if (a[2] == u"remove"_s && a.size() >= 7) {
        usuniecieWOknie(a[3], a[4].toInt(), a[5], a[6]);
        say(u"DONE"_s);
    } else if (a[2] == u"notes"_s && a.size() >= 6) {
        waitForTheOthers(a[4], a[5]);
        for (int i = 0; i < a[3].toInt(); ++i)
            say(nota() ? u"SAVED note"_s : u"NOT SAVED note"_s);
    } else if (a[2] == u"open"_s && a.size() >= 5) {
        waitForTheOthers(a[3], a[4]);
        const UpgradeResult r = PoprawBaze(*db);
        say(r.ok ? u"ID "_s + IdentyfikatorFirmy(*db) : u"NOT UPGRADED "_s + r.errors.join(u" | "_s));
    } else {
        wynik = 2;
    }
    serwer.BazaClose();
    s.SerwerBazy = nullptr;
    s.BazaDanych = nullptr;
    s.ObszarRoboczy = nullptr;
    return wynik;
}
