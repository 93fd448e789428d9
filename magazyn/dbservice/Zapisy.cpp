// The saves of sales, purchase and order documents: one transaction each, then the steps
// after the commit.

#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/dbservice/DeferredSteps.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::DbError;
using platform::db::FieldValues;
using platform::db::Transaction;
using namespace platform::ui;

namespace magazyn {

namespace {

constexpr qint32 Zapisany = -1;
constexpr qint32 Wycofany = 0;

void slotyVat(FieldValues &v, const SumyDokumentu &s)
{
    for (int k = 1; k <= 6; ++k) {
        const SlotVat &slot = s.Sloty[k];
        if (!slot.zapisany)
            continue;
        v += FieldValues{{u"NETTO%1"_s.arg(k), QVariant::fromValue(slot.NETTO)},
                         {u"VAT%1"_s.arg(k), slot.VAT},
                         {u"VAT%1_W"_s.arg(k), QVariant::fromValue(slot.VAT_W)},
                         {u"BRUTTO%1"_s.arg(k), QVariant::fromValue(slot.BRUTTO)}};
    }
    v += FieldValues{{u"WARTOSC_NETTO"_s, QVariant::fromValue(s.WARTOSC_NETTO)},
                     {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(s.WARTOSC_BRUTTO)},
                     {u"WARTOSC_VAT"_s, QVariant::fromValue(s.WARTOSC_VAT)}};
}

// Columns of a party on a document header: the name (its first 50 characters, the next 100 in
// the second name column when the table has one) and the address.
FieldValues kolumnyStrony(const QString &strona, const Kontrahent &k, bool drugaNazwa)
{
    FieldValues v = {{strona + u"_NAZWA"_s, k.NAZWA.left(50)}};
    if (drugaNazwa)
        v.append({strona + u"_NAZWA2"_s, k.NAZWA.mid(50, 100)});
    v += FieldValues{{strona + u"_NIP2"_s, k.NIP2},
                     {strona + u"_ULICA"_s, k.ULICA},
                     {strona + u"_KOD"_s, k.KOD},
                     {strona + u"_MIASTO"_s, k.MIASTO}};
    return v;
}

} // namespace

// One save in one write transaction. On any failure the transaction rolls back and the user
// is told why: the refused item list, a step that could not run, the engine's errors. A save
// inside another's transaction leaves a refusal to the outer guard, which shows it once the
// whole change is rolled back. After the outermost end the desk's counters are read again.
bool cDatabaseServer::wTransakcji(const std::function<Wynik()> &zapis)
{
    const bool zewnetrzna = db().transactionLevel() == 0;
    Wynik wynik = Wynik::Blad;
    std::optional<OdmowaZapisu> odmowa;
    try {
        Transaction t(db());
        wynik = zapis();
        if (wynik == Wynik::Zapisany) {
            t.commit();
            if (zewnetrzna) {
                Liczniki::WczytajLiczniki();
                PokazNadanyNumer();
            }
            return true;
        }
    } catch (const DbError &e) {
        wynik = Wynik::Blad;
        platform::db::Workspace *ws = db().workspace();
        if (ws && (ws->errors().isEmpty() || ws->errors().constLast() != e.info()))
            ws->addError(e.info());
    } catch (const OdmowaZapisu &o) {
        if (!zewnetrzna)
            throw;
        wynik = Wynik::Blad;
        odmowa = o;
    } catch (const StockError &) {
        wynik = Wynik::Blad; // its message has been shown
    }
    if (zewnetrzna)
        Liczniki::WczytajLiczniki();
    if (wynik == Wynik::ListaNieZapisana)
        MsgBox(u"Błąd podczas zapisu towarów"_s, vbCritical);
    if (odmowa)
        odmowa->pokaz();
    platform::db::Workspace *ws = db().workspace();
    if (ws && !ws->errors().isEmpty()) {
        QString tekst;
        for (const platform::db::ErrorInfo &e : ws->errors())
            tekst += u"Błąd numer %1: %2\r"_s.arg(e.number).arg(e.text);
        MsgBox(tekst, vbCritical);
        ws->clearErrors();
    }
    return false;
}

Liczniki::NadanyNumer cDatabaseServer::numeruj(const QString &kod, qint32 numer, const QString &pelny,
                                               const Liczniki::Numeracja &numeracja, bool zachowany, QDate data)
{
    // A saved document saved again keeps its number and the counter. (Not by the browser's
    // change mark: a change abandoned for a new document would leave it set.)
    Liczniki::Numeracja n = numeracja;
    if (zachowany)
        n.zrodlo = Liczniki::ZrodloNumeru::Zachowany;
    m_numer = Liczniki::NumerWZapisie(kod, numer, pelny, n, data);
    return m_numer;
}

void cDatabaseServer::PokazNadanyNumer()
{
    Liczniki::PokazNadanyNumer(m_numer);
    m_numer.zmieniony = false;
}

// ---- sales --------------------------------------------------------------------------------

qint32 cDatabaseServer::DokumentSprzedazyZapisz(const DokumentSprzedazy &dok, qint32 trybDokumentu,
                                                bool &nieSciagajZMagazynu)
{
    if (dok.TypDokumentu == 5)
        nieSciagajZMagazynu = true;
    const RodzajSprzedazy rodzaj = rodzajSprzedazy(dok, trybDokumentu);
    if (rodzaj.kod.isEmpty()) {
        MsgBox(u"Nieznany rodzaj dokumentu sprzedaży (%1)."_s.arg(dok.TypDokumentu), vbCritical);
        return Wycofany;
    }
    const bool bezStanu = nieSciagajZMagazynu;
    qint32 id = 0;
    const bool zapisany = wTransakcji([&] {
        if (!bezStanu)
            SprawdzStanPonownie(dok.Pozycje, dok.StanyPrzySprawdzeniu);
        const Liczniki::NadanyNumer nr = numeruj(rodzaj.kod, dok.NUMER, dok.NR_ROZSZERZENIE, dok.Numeracja,
                                                 trybDokumentu == 2, dok.DATA_DOKUMENTU);
        const qint32 lista = TowaryZapiszListe(u"listy_towarowe_sprzedazy"_s, dok.Pozycje, dok.DATA_TRANSAKCJI,
                                               TypListyTowarowej::Sprzedaz, bezStanu, dok.EKSPORT != 0);
        if (lista == 0)
            return Wynik::ListaNieZapisana;
        const qint32 nabywca = idKontrahenta(dok.Nabywca, dok.PRZEDSTAWICIEL);
        const qint32 platnik = idKontrahenta(dok.Platnik, dok.PRZEDSTAWICIEL);
        if (trybDokumentu == 3) {
            if (!ExecuteSQl(u"UPDATE dokumenty_sprzedazy SET korygowany=? WHERE id=?"_s,
                            {true, dok.dokumentWEdytorze}))
                return Wynik::Blad;
            if (!m_poZapisie.rejestr)
                throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
            if (!m_poZapisie.rejestr->ZwrocDokumentSprzedazy(dok.dokumentWEdytorze))
                return Wynik::Blad;
        }
        const SumyDokumentu sumy = sumySprzedazy(dok.Pozycje, dok.KierCenNetto, dok.KierCenNetto);
        const qint32 korektaDo = rodzaj.korekta
            ? (dok.korektaDokumentuWEdytorze == 0 ? dok.dokumentWEdytorze : dok.korektaDokumentuWEdytorze)
            : 0;
        FieldValues v = {
            {u"RODZAJ"_s, rodzaj.kod},
            {u"SCIAGA_Z_MAG"_s, !bezStanu},
            {u"NUMER"_s, nr.numer},
            {u"NR_ROZSZERZENIE"_s, nr.pelny},
            {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
            {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
            {u"NR_KLIENTA"_s, nabywca},
            {u"NR_PLATNIKA"_s, platnik},
            {u"LISTA_TOWAROWA"_s, lista},
            {u"WYSTAWIAJACY"_s, dok.WYSTAWIAJACY},
            {u"AKWIZYTOR"_s, dok.AKWIZYTOR},
            {u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL},
            {u"FORMA_PLATNOSCI"_s, dok.FORMA_PLATNOSCI},
            {u"RODZAJ_EKSPORTU"_s, dok.RODZAJ_EKSPORTU},
            {u"VAT_MARZA"_s, dok.VAT_MARZA},
            {u"TYPMARZY"_s, dok.TYPMARZY},
            {u"ODWROTNE"_s, dok.ODWROTNE},
            {u"MECHANIZM"_s, dok.MECHANIZM},
            {u"NR_REJ"_s, dok.NR_REJ},
            {u"TP"_s, dok.TP},
            {u"PROCEDURY"_s, dok.PROCEDURY},
            {u"NA_MAGAZYN"_s, g().BiezacyMagazyn},
            {u"W_CIAGU_DNI"_s, dok.W_CIAGU_DNI},
            {u"DATA_PLATNOSCI"_s, dok.DATA_TRANSAKCJI.addDays(dok.W_CIAGU_DNI)},
            {u"ILE_ZAPLACONO"_s, QVariant::fromValue(dok.ILE_ZAPLACONO)},
            {u"SRODEK_TRANSPORTU"_s, dok.SRODEK_TRANSPORTU},
            {u"KIERCENNETTO"_s, dok.KierCenNetto},
            {u"EKSPORT"_s, dok.EKSPORT},
            {u"SYMBOL"_s, dok.SYMBOL},
            {u"DATA_KURSU"_s, dok.DATA_KURSU},
            {u"KURS"_s, QVariant::fromValue(dok.KURS)},
            {u"MIASTO"_s, g().MiastoFirmy},
            {u"DATA_TRANSAKCJI_DO"_s, dok.DATA_TRANSAKCJI_DO},
        };
        v += kolumnyStrony(u"KLIENT"_s, dok.Nabywca, true);
        v += kolumnyStrony(u"PLATNIK"_s, dok.Platnik, true);
        slotyVat(v, sumy);
        v += FieldValues{
            {u"ZAPLACONY"_s, dok.ILE_ZAPLACONO == sumy.WARTOSC_BRUTTO},
            {u"KOREKTA_DO_DOKUMENTU"_s, korektaDo},
            {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
            {u"KORYGOWANY"_s, false},
            {u"NR_MAGAZYNU"_s, g().BiezacyMagazyn},
            {u"DO_DOK_WYK"_s, false},
        };
        if (!dok.DO_DOK.isEmpty())
            v.append({u"DO_DOK"_s, dok.DO_DOK});
        static const QStringList opisy = {u"DODOPIS"_s, u"DODOPIS2"_s, u"DODOPIS3"_s, u"DODOPIS4"_s,
                                          u"DODOPIS5"_s};
        for (int i = 0; i < 5; ++i)
            v.append({opisy[i], dok.DODOPIS[size_t(i)]});
        id = qint32(db().insert(u"dokumenty_sprzedazy"_s, v));
        return Wynik::Zapisany;
    });
    if (!zapisany)
        return Wycofany;

    // After the commit (the counter moved inside it): printout, fiscal receipt, cash hand-off.
    g().ZmianaDokumentu = false;
    const PoZapisie kroki = m_poZapisie;
    if (kroki.druk)
        runAfterCommit([&] { kroki.druk->Drukuj(u"FVS"_s, id, 0); });
    if (kroki.paragon) {
        runAfterCommit([&] {
            QString ustawienie;
            if (rodzaj.kod == u"PAS"_s)
                ustawienie = u"pf_do1"_s;
            else if (rodzaj.kod == u"RUS"_s)
                ustawienie = u"pf_do2"_s;
            else if (rodzaj.kod == u"FVS"_s)
                ustawienie = u"pf_do3"_s;
            if (ustawienie.isEmpty() || !basMain::GetParametr(ustawienie).toBool())
                return;
            if (MsgBox(u"Drukować paragon fiskalny"_s, vbYesNo) != vbYes)
                return;
            printReceiptWithRetries(*kroki.paragon, id);
        });
    }
    if (kroki.platnosci)
        runAfterCommit([&] {
            kroki.platnosci->WystawDokumentPlatnosci(true, id, u"dokumenty_sprzedazy"_s, dok.ILE_ZAPLACONO,
                                                     QDate::currentDate(), dok.FORMA_PLATNOSCI);
        });
    return Zapisany;
}

// ---- purchase -----------------------------------------------------------------------------

qint32 cDatabaseServer::DokumentZakupuZapisz(const DokumentZakupu &dok, qint32 trybDokumentu)
{
    qint32 id = 0;
    bool korekta = false;
    bool rr = false;
    const bool zapisany = wTransakcji([&] {
        bool blad = false;
        if (trybDokumentu == 3) {
            // A failed step here is remembered; the save goes on and rolls back at the end.
            if (!ExecuteSQl(u"UPDATE dokumenty_zakupu SET korygowany=? WHERE id=?"_s,
                            {true, dok.dokumentKorygowany}))
                blad = true;
            if (!m_poZapisie.rejestr)
                throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
            if (!m_poZapisie.rejestr->ZwrocDokumentZakupu(dok.dokumentKorygowany))
                blad = true;
        }
        const qint32 lista = TowaryZapiszListe(u"listy_towarowe_zakupu"_s, dok.Pozycje, dok.DATA_TRANSAKCJI,
                                               TypListyTowarowej::Zakup, false);
        if (lista == 0)
            return Wynik::ListaNieZapisana;
        const qint32 dostawca = idKontrahenta(dok.Dostawca, dok.PRZEDSTAWICIEL);
        QString kod;
        if (trybDokumentu == 3)
            kod = u"FVZK"_s;
        else if (trybDokumentu == 2 && !dok.RODZAJ.isEmpty())
            kod = dok.RODZAJ;
        else if (trybDokumentu == 2)
            kod = dok.korektaDokumentuWEdytorze == 0 ? u"FVZ"_s : u"FVZK"_s;
        else
            kod = g().WywolanieRR ? u"FVRR"_s : u"FVZ"_s;
        korekta = kod == u"FVZK"_s;
        rr = kod == u"FVRR"_s;
        // A VAT RR number was confirmed by the user: a taken one is refused, never replaced.
        Liczniki::Numeracja numeracja = dok.Numeracja;
        if (dok.CZY_RR && numeracja.zrodlo == Liczniki::ZrodloNumeru::Licznik)
            numeracja.zrodlo = Liczniki::ZrodloNumeru::Wpisany;
        const Liczniki::NadanyNumer nr =
            numeruj(dok.CZY_RR ? u"FVRR"_s : kod, dok.CZY_RR ? dok.NUMER_RR : dok.NUMER,
                    dok.CZY_RR ? dok.NR_ROZSZERZENIE_RR : dok.NR_ROZSZERZENIE, numeracja, trybDokumentu == 2,
                    dok.DATA_DOKUMENTU);
        const SumyDokumentu sumy = sumyZakupu(dok.Pozycje, g().CenyOdNetto);
        FieldValues v = {
            {u"RODZAJ"_s, kod},
            {u"NUMER"_s, nr.numer},
            {u"NR_ROZSZERZENIE"_s, nr.pelny},
            {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
            {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
            {u"NR_KLIENTA"_s, dostawca},
            {u"LISTA_TOWAROWA"_s, lista},
            {u"NR_DOKUMENTU_DOSTAWCY"_s, dok.NR_DOKUMENTU_DOSTAWCY},
            {u"FORMA_PLATNOSCI"_s, dok.FORMA_PLATNOSCI},
            {u"NA_MAGAZYN"_s, g().BiezacyMagazyn},
            {u"W_CIAGU_DNI"_s, dok.W_CIAGU_DNI},
            {u"DATA_PLATNOSCI"_s, dok.DATA_TRANSAKCJI.addDays(dok.W_CIAGU_DNI)},
            {u"ILE_ZAPLACONO"_s, QVariant::fromValue(dok.ILE_ZAPLACONO)},
        };
        v += kolumnyStrony(u"KLIENT"_s, dok.Dostawca, false);
        slotyVat(v, sumy);
        v += FieldValues{
            {u"ZAPLACONY"_s, sumy.WARTOSC_BRUTTO == dok.ILE_ZAPLACONO},
            {u"KOREKTA_DO_DOKUMENTU"_s,
             korekta
                 ? (dok.korektaDokumentuWEdytorze != 0 ? dok.korektaDokumentuWEdytorze : dok.dokumentKorygowany)
                 : 0},
            {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
            {u"KORYGOWANY"_s, false},
            {u"NR_MAGAZYNU"_s, g().BiezacyMagazyn},
            {u"WYSTAWIAJACY"_s, g().NazwaUzytkownika},
            {u"CZY_RR"_s, dok.CZY_RR ? -1 : 0},
        };
        if (dok.CZY_RR)
            v += FieldValues{{u"NR_RR"_s, dok.NUMER_RR},          {u"RODZ_DOW"_s, dok.RODZ_DOW},
                             {u"NR_DOW"_s, dok.NR_DOW},           {u"WYST_PRZEZ"_s, dok.WYST_PRZEZ},
                             {u"WYDANO_DNIA"_s, dok.WYDANO_DNIA}, {u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL}};
        id = qint32(db().insert(u"dokumenty_zakupu"_s, v));
        return blad ? Wynik::Blad : Wynik::Zapisany;
    });
    if (!zapisany) // reported by wTransakcji, where the old program said nothing
        return Wycofany;
    if (rr)
        g().WywolanieRR = false;

    g().ZmianaDokumentu = false;
    const PoZapisie kroki = m_poZapisie;
    const QString wydruk = g().DokumentRR ? u"FVRR"_s : korekta ? u"FVZK"_s : u"FVZ"_s;
    g().DokumentRR = false;
    if (kroki.druk)
        runAfterCommit([&] { kroki.druk->Drukuj(wydruk, id, 0); });
    if (kroki.platnosci) {
        runAfterCommit([&] {
            kroki.platnosci->WystawDokumentPlatnosci(false, id, u"dokumenty_zakupu"_s, dok.ILE_ZAPLACONO,
                                                     QDate::currentDate(), dok.FORMA_PLATNOSCI);
        });
        runAfterCommit([&] {
            kroki.platnosci->WystawDokumentPrzelewu(id, u"dokumenty_zakupu"_s, dok.ILE_ZAPLACONO,
                                                    QDate::currentDate(), dok.FORMA_PLATNOSCI);
        });
    }
    return Zapisany;
}

// ---- orders -------------------------------------------------------------------------------

qint32 cDatabaseServer::DokumentZamowieniaZapisz(const DokumentZamowienia &dok)
{
    const bool odOdbiorcy = dok.TypDokumentu == 2;
    qint32 id = 0;
    const bool zapisany = wTransakcji([&] {
        const Liczniki::NadanyNumer nr = numeruj(odOdbiorcy ? u"ZDO"_s : u"ZDD"_s, dok.NUMER, dok.NR_ROZSZERZENIE,
                                                 dok.Numeracja, false, dok.DATA_DOKUMENTU);
        const qint32 klient = idKontrahenta(dok.Klient, dok.PRZEDSTAWICIEL);
        const qint32 lista = TowaryZapiszListe(
            u"LISTY_TOWAROWE_ZAMOWIENIA"_s, dok.Pozycje, dok.DATA_DOKUMENTU,
            odOdbiorcy ? TypListyTowarowej::ZamowienieOdOdbiorcy : TypListyTowarowej::ZamowienieDoDostawcy, true);
        if (lista == 0)
            return Wynik::ListaNieZapisana;
        FieldValues v = {{u"RODZAJ"_s, odOdbiorcy ? u"ZDO"_s : u"ZDD"_s},
                         {u"NUMER"_s, nr.numer},
                         {u"NR_ROZSZERZENIE"_s, nr.pelny},
                         {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
                         {u"NR_KLIENTA"_s, klient}};
        v += kolumnyStrony(u"KLIENT"_s, dok.Klient, false);
        v += FieldValues{{u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL}, {u"LISTA_TOWAROWA"_s, lista}};
        id = qint32(db().insert(u"DOKUMENTY_ZAMOWIENIA"_s, v));
        return Wynik::Zapisany;
    });
    if (!zapisany)
        return Wycofany;
    g().ZmianaDokumentu = false;
    const PoZapisie kroki = m_poZapisie;
    if (kroki.druk)
        runAfterCommit([&] { kroki.druk->Drukuj(u"zamowienie"_s, id, 0); });
    return Zapisany;
}

} // namespace magazyn
