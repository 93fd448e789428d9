// Deletions of saved documents, each reversing the document's stock effect in one transaction.

#include "magazyn/documents/RegisterSteps.h"
#include "magazyn/documents/basDokumenty.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/PrzyjeciaZamowien.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "common/company/RecordInput.h"
#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;
using platform::ui::BusyPointer;

namespace magazyn {

namespace {

struct Linia {
    qint32 partia = 0;
    Currency ilosc;
    QString nazwa, indeks;
    qint32 id = 0;
    std::optional<Currency> cenaN, cenaB;
};

// NR_TOWARU and ILOSC, the line's ID and its unit purchase prices (and with `nazwy` NAZWA,
// INDEKS) of the lines of list `lista`.
std::vector<Linia> liniePartii(Database &db, const QString &tabela, qint32 lista, bool nazwy = false)
{
    std::vector<Linia> wynik;
    for (RecordSet rs = db.query(u"SELECT NR_TOWARU,ILOSC,ID,CENA_ZAKUPU_N,CENA_ZAKUPU_B%1 FROM %2 WHERE NR_LISTY=? "
                                 u"ORDER BY ID"_s.arg(nazwy ? u",NAZWA,INDEKS"_s : QString(), tabela),
                                 {lista});
         !rs.eof(); rs.next()) {
        Linia l{rs.getInt(0), rs.getCurrency(1), nazwy ? rs.getString(5) : QString(),
                nazwy ? rs.getString(6) : QString(), rs.getInt(2), {}, {}};
        if (!rs.isNull(3) && !rs.isNull(4)) {
            l.cenaN = rs.getCurrency(3);
            l.cenaB = rs.getCurrency(4);
        }
        wynik.push_back(l);
    }
    return wynik;
}

// The goods of an issued line of `tabela` back into the lots it took them from; more than was
// issued from them cannot come back.
void zwrocLinie(cDatabaseServer &serwer, const QString &tabela, const Linia &l)
{
    cDatabaseServer::WydanaLinia w;
    w.lista = tabela;
    w.linia = l.id;
    w.partia = l.partia;
    w.ilosc = l.ilosc;
    w.cenaN = l.cenaN;
    w.cenaB = l.cenaB;
    if (!serwer.ZwrotWydania(w))
        throw StockError(u"Przekroczenie progu zwrotu. Nastąpi bład stanu magazynowego"_s);
}

// The lines of list `lista`, then the document row.
void usunWiersze(Database &db, const QString &dokumenty, const QString &linie, qint32 lista, qint32 id)
{
    db.execute(u"DELETE FROM POBRANIA_PARTII WHERE LISTA=? AND LINIA IN (SELECT ID FROM %1 WHERE NR_LISTY=?)"_s.arg(
                   linie),
               {linie.toUpper(), lista});
    db.execute(u"DELETE FROM %1 WHERE NR_LISTY=?"_s.arg(linie), {lista});
    db.execute(u"DELETE FROM %1 WHERE ID=?"_s.arg(dokumenty), {id});
}

// A correction's own deletion inside the correction's transaction; the corrected document's
// ID, the correction's kind and the warehouse that numbered it.
struct Korekta {
    qint32 korygowany = 0;
    QString rodzaj;
    qint32 magazyn = 0;
};

RecordSet usuwany(Database &db, const QString &tabela, const QString &kolumny, qint32 id,
                  const platform::db::FieldValues *wczytany = nullptr);

Korekta usunKorekte(Database &db, qint32 id, bool sprzedaz, bool naRoznice = false,
                    const platform::db::FieldValues *wczytany = nullptr)
{
    const QString tabela = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    Korekta k;
    {
        RecordSet rs = usuwany(db, tabela, u"KOREKTA_DO_DOKUMENTU,RODZAJ,NR_MAGAZYNU"_s, id, wczytany);
        k = {rs.getInt(0), rs.getString(1), rs.getInt(2)};
    }
    // What was paid on the correction, with its payments and hand-overs, goes back to the
    // document it corrected, which settles itself again.
    oddajRekordyKorekty(db, tabela, id, k.korygowany);
    if (const std::optional<StanZaplaty> s = stanZaplaty(db, tabela, k.korygowany)) {
        const Currency zaplacono = sumaWplat(db, tabela, k.korygowany);
        db.execute(u"UPDATE %1 SET ILE_ZAPLACONO=?, ZAPLACONY=?, DATA_ZAPLATY=COALESCE((SELECT k.DATA_ZAPLATY FROM %1 k "
                   "WHERE k.ID=?), DATA_ZAPLATY) WHERE ID=?"_s.arg(tabela),
                   {QVariant::fromValue(zaplacono), zaplacony(zaplacono, s->wartosc, s->korekta), id, k.korygowany});
    }
    if (!basDokumenty::UsunDokument(id, sprzedaz, true, false, naRoznice))
        basDokumenty::ZglosZgloszony();
    return k;
}

// The date and warehouse (column `magazyn`) of document `id` of `tabela`.
std::pair<QDate, qint32> dataIMagazyn(Database &db, const QString &tabela, const QString &magazyn, qint32 id)
{
    RecordSet rs = basDokumenty::documentRow(db, tabela, u"DATA_DOKUMENTU,"_s + magazyn, id);
    return {rs.isNull(0) ? QDate() : rs.getDate(0),
            rs.isNull(1) || rs.getInt(1) == 0 ? g().BiezacyMagazyn : rs.getInt(1)};
}

// A document of `tabela` from before its warehouse's last opening balance is refused.
void odmowPrzedBilansem(Database &db, cDatabaseServer &serwer, const QString &tabela, const QString &magazyn,
                        qint32 id)
{
    const auto [data, w] = dataIMagazyn(db, tabela, magazyn, id);
    serwer.OdmowPrzedBilansem(data, w, tabela, id);
}

// The corrected document is no longer corrected. Its own link to a document it corrects stays.
void odznaczKorygowany(Database &db, const QString &tabela, qint32 id)
{
    if (db.execute(u"UPDATE %1 SET KORYGOWANY=? WHERE ID=?"_s.arg(tabela), {false, id}) != 1)
        basDokumenty::documentRow(db, tabela, u"ID"_s, id); // reports the missing document
}

// The marks the browser shows that a deletion checks by its own rule, with a message naming the
// cause: a correction stored (KORYGOWANY), a collective that took the document (DO_DOK_WYK).
bool kolumnaRegulyUsuniecia(const QString &nazwa)
{
    return nazwa.compare(u"KORYGOWANY"_s, Qt::CaseInsensitive) == 0
        || nazwa.compare(u"DO_DOK_WYK"_s, Qt::CaseInsensitive) == 0;
}

// The row of the document a deletion removes: `documentRow`, but a document gone meanwhile (or
// stored anew by a change at another desk), or one whose columns the list showed (`wczytany`)
// hold other values now, is refused in plain words.
RecordSet usuwany(Database &db, const QString &tabela, const QString &kolumny, qint32 id,
                  const platform::db::FieldValues *wczytany)
{
    std::optional<platform::db::FieldValues> zapisany;
    QStringList pokazane;
    if (wczytany) {
        for (const QString &k : common::KolumnyWartosci(*wczytany))
            if (!kolumnaRegulyUsuniecia(k))
                pokazane << k;
        zapisany = common::ReadRow(db, tabela, pokazane, id);
    } else if (db.scalar(u"SELECT ID FROM %1 WHERE ID=?"_s.arg(tabela), {id}).isValid()) {
        zapisany.emplace();
    }
    if (!zapisany || (wczytany && !common::ZmienioneKolumny(*zapisany, *wczytany, pokazane).isEmpty()))
        throw OdmowaZapisu(common::TekstUsunieciaNaInnymStanowisku(u"Ten dokument"_s, common::Rodzaj::Meski),
                           u"Uwaga !"_s);
    return basDokumenty::documentRow(db, tabela, kolumny, id);
}

} // namespace

namespace {

QVariant kolumna(const platform::db::FieldValues &wiersz, QStringView nazwa)
{
    return common::WartoscKolumny(wiersz, nazwa);
}

// The columns of a document's header that paths other than its editor write, each checked by
// its own rule inside the save of a change: the fiscal receipt's mark (StanFiskalny), the
// collective's mark (DokumentyZbiorcze), the payment's completion and day.
bool kolumnaInnychSciezek(const QString &nazwa)
{
    for (const char16_t *k : {u"FISKALNY", u"DO_DOK_WYK", u"ZAPLACONY", u"DATA_ZAPLATY"})
        if (nazwa.compare(QStringView(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "Zapisany dokument: FVS 12/2026 z dnia 15-12-2026, Odbiorca, na kwotę 123,00 zł." (the
// customer and the amount as far as the header holds them), with the paid amount when it is
// among the `zmienione` columns ("…, zapłacono 40,00 zł.").
QString opisDokumentu(const platform::db::FieldValues &d, const QStringList &zmienione = {})
{
    QString opis = u"Zapisany dokument: %1 %2 z dnia %3"_s.arg(
        kolumna(d, u"RODZAJ").toString(), kolumna(d, u"NR_ROZSZERZENIE").toString(),
        common::basForm::DataTekst(kolumna(d, u"DATA_DOKUMENTU").toDate()));
    const QString klient = kolumna(d, u"KLIENT_NAZWA").toString();
    if (!klient.isEmpty())
        opis += u", "_s + klient;
    const QVariant kwota =
        kolumna(d, u"WARTOSC_BRUTTO").isValid() ? kolumna(d, u"WARTOSC_BRUTTO") : kolumna(d, u"WARTOSC_NETTO");
    if (!common::basForm::KwotaTekst(kwota).isEmpty())
        opis += u", na kwotę "_s + common::basForm::KwotaTekst(kwota);
    if (zmienione.contains(u"ILE_ZAPLACONO"_s, Qt::CaseInsensitive))
        opis += u", zapłacono "_s
            + (kolumna(d, u"ILE_ZAPLACONO").isNull() ? common::basForm::KwotaTekst(QVariant::fromValue(Currency()))
                                                     : common::basForm::KwotaTekst(kolumna(d, u"ILE_ZAPLACONO")));
    return opis + u"."_s;
}

} // namespace

namespace basDokumenty {

std::optional<platform::db::FieldValues> WczytajNaglowek(Database &db, const QString &tabela, qint32 id)
{
    return common::ReadRow(db, tabela, {u"*"_s}, id);
}

void SprawdzWczytany(Database &db, const QString &tabela, qint32 id, const platform::db::FieldValues &wczytany)
{
    std::optional<platform::db::FieldValues> zapisany = WczytajNaglowek(db, tabela, id);
    QStringList kolumny;
    for (const QString &k : common::KolumnyWartosci(wczytany))
        if (!kolumnaInnychSciezek(k))
            kolumny << k;
    const QStringList zmienione = zapisany ? common::ZmienioneKolumny(*zapisany, wczytany, kolumny) : QStringList();
    if (zapisany && zmienione.isEmpty())
        return;
    if (!zapisany && kolumna(wczytany, u"NR_ROZSZERZENIE").isValid()) {
        // a change stores its new version under a new ID, keeping the kind, the number and the
        // warehouse whose series it is in
        const bool magazyn = kolumna(wczytany, u"NR_MAGAZYNU").isValid();
        QVariantList klucz{kolumna(wczytany, u"RODZAJ"), kolumna(wczytany, u"NR_ROZSZERZENIE")};
        if (magazyn)
            klucz << kolumna(wczytany, u"NR_MAGAZYNU");
        const QVariant nastepca =
            db.scalar(u"SELECT ID FROM %1 WHERE RODZAJ=? AND NR_ROZSZERZENIE=?%2 ORDER BY ID DESC LIMIT 1"_s.arg(
                          tabela, magazyn ? u" AND NR_MAGAZYNU IS ?"_s : QString()),
                      klucz);
        if (nastepca.isValid())
            zapisany = WczytajNaglowek(db, tabela, nastepca.toInt());
    }
    if (!zapisany)
        throw OdmowaZapisu(u"Dokumentu nie ma już w bazie: został w międzyczasie usunięty albo zmieniony na innym "
                           "stanowisku. Zmiany nie zostały zapisane."_s);
    throw OdmowaZapisu(common::TekstZmianyNaInnymStanowisku(u"Ten dokument"_s, common::Rodzaj::Meski,
                                                            opisDokumentu(*zapisany, zmienione)));
}

bool UsunDokument(qint32 id, bool sprzedaz, bool zachowajNumer, bool zmiana, bool naRoznice,
                  const platform::db::FieldValues *wczytany)
{
    BusyPointer busy;
    const QString dokumenty = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QString linie = sprzedaz ? u"listy_towarowe_sprzedazy"_s : u"listy_towarowe_zakupu"_s;
    QString rodzaj;
    const bool ok = runInTransaction(FailureReport::Transaction, [&](Database &db, cDatabaseServer &serwer) {
        qint32 lista = 0, magazyn = 0;
        bool rozliczony = false, korygowany = false;
        {
            RecordSet rs =
                usuwany(db, dokumenty, u"LISTA_TOWAROWA,RODZAJ,ROZLICZONY,NR_MAGAZYNU,KORYGOWANY"_s, id, wczytany);
            lista = rs.getInt(0);
            rodzaj = rs.getString(1);
            rozliczony = rs.getBool(2);
            magazyn = rs.getInt(3);
            korygowany = !rs.isNull(4) && rs.getBool(4);
        }
        // Read again here: a correction another desk saved since the register was read has its
        // goods in the lots already, and its own record of them.
        if (korygowany && !zmiana)
            throw OdmowaZapisu(u"Nie możesz usunąć tego dokumentu ponieważ jest on dokumentem korygowanym."_s,
                               u"Zabronione"_s, platform::ui::vbInformation);
        if (sprzedaz)
            DokumentyZbiorcze::odmowDlaUzytego(db, id);
        odmowPrzedBilansem(db, serwer, dokumenty, u"NR_MAGAZYNU"_s, id);
        // The stock first: a return refused is reported by the return itself.
        if (!(sprzedaz ? ZwrocDokumentSprzedazy(id) : ZwrocDokumentZakupu(id, naRoznice)))
            ZglosZgloszony();
        if (rozliczony)
            throw OdmowaZapisu(u"Nie możesz dokonywać zmian w już zaksięgowanym dokumencie"_s, u"Niemożliwe"_s,
                               platform::ui::vbInformation);
        if (sprzedaz) {
            // A collective gives its sources back; a changed one keeps them for its new version.
            if (!zmiana && DokumentyZbiorcze::bezZachowanychZrodel(db, id))
                throw OdmowaZapisu(u"Dokument zbiorczy %1 zapisano bez kopii dokumentów, z których powstał: jego "
                                   "usunięcie nie przywróciłoby ani tych dokumentów, ani ich towaru. Dokument nie "
                                   "został usunięty; zmniejsz go korektą."_s
                                       .arg(DokumentyZbiorcze::opisDokumentu(db, id)),
                                   u"Dokument zbiorczy"_s);
            if (!zmiana)
                DokumentyZbiorcze::zwolnijZrodla(db, id);
        }
        // its records go with it (what was handed over stays in kasa and przelewy); a change
        // carries them to its new version
        if (!zmiana)
            usunRekordy(db, dokumenty, id);
        // what it took of an order is the order's to take again (a change records anew)
        PrzyjeciaZamowien::usunDokumentu(db, dokumenty, id);
        usunWiersze(db, dokumenty, linie, lista, id);
        recountInDeletion(rodzaj, zachowajNumer, magazyn);
    });
    return ok;
}

bool UsunKorekteZakupu(qint32 id, bool zachowajNumer, const platform::db::FieldValues *wczytany)
{
    BusyPointer busy;
    QString rodzaj;
    const bool ok = runInTransaction(FailureReport::Transaction, [&](Database &db, cDatabaseServer &serwer) {
        const QString zakupy = u"dokumenty_zakupu"_s, linie = u"listy_towarowe_zakupu"_s;
        const cDatabaseServer::WazenieRoznicy wazenie(serwer); // by the difference, as the correction
        const QList<cDatabaseServer::PrzyjetaLinia> korekty = serwer.PrzyjeteLinie(zakupy, linie, id);
        const QList<std::pair<qint32, Currency>> przed = serwer.StanyPartii(korekty);
        const QString opis = serwer.OpisZakupu(id);
        const Korekta k = usunKorekte(db, id, false, true, wczytany);
        rodzaj = k.rodzaj;
        documentRow(db, zakupy, u"ID"_s, k.korygowany); // a missing document is an error
        // Each line of the corrected purchase back into the very lot that received it, at the
        // price its receipt gave the lot; what was issued of a line the correction re-priced
        // passes back to it.
        const QList<cDatabaseServer::PrzyjetaLinia> korygowane = serwer.PrzyjeteLinie(zakupy, linie, k.korygowany);
        for (const cDatabaseServer::PrzyjetaLinia &l : korygowane)
            serwer.TowarPrzychod(l.partia, l.ilosc, &l);
        serwer.WazRoznice(przed, u"Usunięcie korekty "_s + opis, u"Korekta nie została usunięta."_s, 0, korekty,
                          &korygowane);
        odznaczKorygowany(db, u"dokumenty_zakupu"_s, k.korygowany);
        recountInDeletion(rodzaj, zachowajNumer, k.magazyn);
    });
    return ok;
}

bool UsunProtokolZniszczenia(qint32 id, const platform::db::FieldValues *wczytany)
{
    BusyPointer busy;
    return runInTransaction(FailureReport::Save, [&](Database &db, cDatabaseServer &serwer) {
        const qint32 lista = usuwany(db, u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_TOWAROWA"_s, id, wczytany).getInt(0);
        odmowPrzedBilansem(db, serwer, u"PROTOKOL_ZNISZCZENIA"_s, u"NR_MAGAZYNU"_s, id);
        for (const Linia &l : liniePartii(db, u"LISTA_PROTOKOL"_s, lista))
            zwrocLinie(serwer, u"LISTA_PROTOKOL"_s, l);
        usunWiersze(db, u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_PROTOKOL"_s, lista, id);
    });
}

bool UsunDokMagWew(qint32 id, bool zachowajNumer, const platform::db::FieldValues *wczytany, bool naRoznice)
{
    BusyPointer busy;
    QString rodzaj;
    const bool ok = runInTransaction(FailureReport::Save, [&](Database &db, cDatabaseServer &serwer) {
        qint32 lista = 0, magazyn = 0;
        {
            RecordSet rs = usuwany(db, u"DOK_MAG_WEW"_s, u"LISTA_TOWAROWA,RODZAJ,NR_MAGAZYNU"_s, id, wczytany);
            lista = rs.getInt(0);
            rodzaj = rs.getString(1);
            magazyn = rs.getInt(2);
        }
        odmowPrzedBilansem(db, serwer, u"DOK_MAG_WEW"_s, u"NR_MAGAZYNU"_s, id);
        if (rodzaj == u"RW"_s) { // the issued goods come back to the lots they left
            for (const Linia &l : liniePartii(db, u"LISTA_TOWAROWA_MAG_WEW"_s, lista))
                zwrocLinie(serwer, u"LISTA_TOWAROWA_MAG_WEW"_s, l);
        } else { // the received goods leave their lot, undoing the price they moved
            for (const cDatabaseServer::PrzyjetaLinia &l :
                 serwer.PrzyjeteLinie(u"DOK_MAG_WEW"_s, u"LISTA_TOWAROWA_MAG_WEW"_s, id))
                takeBackLine(serwer, db, l, naRoznice, true);
        }
        usunWiersze(db, u"DOK_MAG_WEW"_s, u"LISTA_TOWAROWA_MAG_WEW"_s, lista, id);
        recountInDeletion(rodzaj, zachowajNumer, magazyn);
    });
    return ok;
}

bool UsunZamowienie(qint32 id, bool zachowajNumer, const platform::db::FieldValues *wczytany)
{
    QString rodzaj;
    const bool ok = runInTransaction(FailureReport::Transaction, [&](Database &db, cDatabaseServer &) {
        qint32 lista = 0, magazyn = 0;
        {
            RecordSet rs = usuwany(db, u"DOKUMENTY_ZAMOWIENIA"_s, u"LISTA_TOWAROWA,RODZAJ,NR_MAGAZYNU"_s, id, wczytany);
            lista = rs.getInt(0);
            rodzaj = rs.getString(1);
            magazyn = rs.getInt(2);
        }
        PrzyjeciaZamowien::usunZamowienia(db, id);
        usunWiersze(db, u"DOKUMENTY_ZAMOWIENIA"_s, u"LISTY_TOWAROWE_ZAMOWIENIA"_s, lista, id);
        recountInDeletion(rodzaj, zachowajNumer, magazyn);
    });
    return ok;
}

bool UsunNote(qint32 id, const platform::db::FieldValues *wczytany)
{
    return runInTransaction(FailureReport::Transaction, [&](Database &db, cDatabaseServer &) {
        usuwany(db, u"NOTY_KORYGUJACE"_s, u"ID"_s, id, wczytany);
        db.execute(u"DELETE FROM NOTY_KORYGUJACE WHERE ID=?"_s, {id});
        recountInDeletion(u"Nota korygująca"_s, false, 0);
    });
}

} // namespace basDokumenty

namespace basFInanse {

bool UsunKorekteSprzedazy(qint32 id, bool zachowajNumer, const platform::db::FieldValues *wczytany)
{
    BusyPointer busy;
    QString rodzaj;
    const bool ok = basDokumenty::runInTransaction(
        basDokumenty::FailureReport::Transaction, [&](Database &db, cDatabaseServer &serwer) {
            const cDatabaseServer::WazenieRoznicy wazenie(serwer); // by the difference, as the correction
            // a correction that took stock gave back a corrected collective's goods its sources issued
            const QVariant pobierala = db.scalar(u"SELECT SCIAGA_Z_MAG FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
            const Korekta k = usunKorekte(db, id, true, false, wczytany);
            rodzaj = k.rodzaj;
            // The corrected document's goods taken out again, unless its date stands before
            // the opening balance, whose stock holds them: its correction gave nothing back.
            const auto [data, magazyn] = dataIMagazyn(db, u"dokumenty_sprzedazy"_s, u"NR_MAGAZYNU"_s, k.korygowany);
            if (!serwer.PrzedBilansem(data, magazyn, u"dokumenty_sprzedazy"_s, k.korygowany)) {
                basDokumenty::reissueSalesLines(serwer, db, k.korygowany);
                // a corrected correction, its lines written again, counts against what it corrects
                basDokumenty::settleReissuedCorrection(db, k.korygowany);
                if (pobierala.isNull() || pobierala.toLongLong() != 0)
                    for (const qint32 zrodlo : DokumentyZbiorcze::zrodlaKorygowanego(db, k.korygowany))
                        basDokumenty::reissueSalesLines(serwer, db, zrodlo);
                // a collective's lines are worth their sources' share as it now stands and their own take
                DokumentyZbiorcze::przeliczKosztyZbiorczego(db, k.korygowany);
                serwer.WazUsrednione();
            }
            odznaczKorygowany(db, u"dokumenty_sprzedazy"_s, k.korygowany);
            basDokumenty::recountInDeletion(rodzaj, zachowajNumer, k.magazyn);
        });
    return ok;
}

bool UsunMM(qint32 id, bool zachowajNumer, const platform::db::FieldValues *wczytany)
{
    BusyPointer busy;
    const bool ok = basDokumenty::runInTransaction(
        basDokumenty::FailureReport::Save, [&](Database &db, cDatabaseServer &serwer) {
            qint32 lista = 0, doMagazynu = 0, zMagazynu = 0;
            {
                RecordSet rs = usuwany(db, u"MM"_s, u"LISTA_TOWAROWA,DO_MAGAZYNU,Z_MAGAZYNU"_s, id, wczytany);
                lista = rs.getInt(0);
                doMagazynu = rs.getInt(1);
                zMagazynu = rs.getInt(2);
            }
            odmowPrzedBilansem(db, serwer, u"MM"_s, u"Z_MAGAZYNU"_s, id);
            odmowPrzedBilansem(db, serwer, u"MM"_s, u"DO_MAGAZYNU"_s, id);
            for (const Linia &l : liniePartii(db, u"LISTA_MM"_s, lista, true)) {
                zwrocLinie(serwer, u"LISTA_MM"_s, l);
                // The lot that received the line, else the first of its name and code there.
                const std::vector<cDatabaseServer::Pobranie> przyjete = serwer.PobraniaLinii(u"LISTA_MM"_s, l.id, true);
                const QVariant cel = !przyjete.empty()
                    ? QVariant(przyjete.front().lot)
                    : db.scalar(u"SELECT ID FROM towary WHERE INDEKS=? AND NAZWA=? AND +NR_MAGAZYNU=? "
                                u"ORDER BY ID LIMIT 1"_s,
                                {l.indeks, l.nazwa, doMagazynu});
                if (!cel.isValid() || cel.isNull())
                    throw platform::db::DbError(
                        platform::db::ErrorNo::NoCurrentRow,
                        u"W magazynie docelowym nie ma towaru %1 (%2)."_s.arg(l.nazwa, l.indeks));
                // Goods the record says arrived at their own prices leave the average at them.
                // In the average mode the lot goes back to the price it had while it holds the one
                // the move left.
                std::optional<cDatabaseServer::PrzyjetaLinia> przyjeta;
                if (!przyjete.empty()) {
                    const cDatabaseServer::Pobranie &p = przyjete.front();
                    const auto cena = [](const auto &c, bool n) {
                        return c ? std::optional<Currency>(n ? c->first : c->second) : std::nullopt;
                    };
                    cDatabaseServer::PrzyjetaLinia &r = przyjeta.emplace();
                    r.partia = cel.toInt();
                    r.ilosc = l.ilosc;
                    r.cenaN = p.netPrice;
                    r.cenaB = p.grossPrice;
                    r.przedN = cena(p.przed, true);
                    r.przedB = cena(p.przed, false);
                    r.poN = cena(p.po, true);
                    r.poB = cena(p.po, false);
                    r.lista = u"LISTA_MM"_s;
                    r.linia = l.id;
                }
                basDokumenty::takeBackReceipt(serwer, db, cel.toInt(), l.ilosc, true, przyjeta ? &*przyjeta : nullptr);
            }
            usunWiersze(db, u"MM"_s, u"LISTA_MM"_s, lista, id);
            basDokumenty::recountInDeletion(u"MM"_s, zachowajNumer, zMagazynu);
        });
    return ok;
}

} // namespace basFInanse

} // namespace magazyn
