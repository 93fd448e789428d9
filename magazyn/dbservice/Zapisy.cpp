// The saves of sales, purchase and order documents: one transaction each, then the steps
// after the commit.

#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::DbError;
using platform::db::FieldValues;
using platform::db::Transaction;
using platform::db::RecordSet;
using namespace platform::ui;

namespace magazyn {

namespace {

constexpr qint32 Saved = -1;
constexpr qint32 RolledBack = 0;

void writeVatSlots(FieldValues &v, const SumyDokumentu &s)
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
FieldValues partyColumns(const QString &party, const Kontrahent &k, bool secondName)
{
    FieldValues v = {{party + u"_NAZWA"_s, k.NAZWA.left(50)}};
    if (secondName)
        v.append({party + u"_NAZWA2"_s, k.NAZWA.mid(50, 100)});
    v += FieldValues{{party + u"_NIP2"_s, k.NIP2},
                     {party + u"_ULICA"_s, k.ULICA},
                     {party + u"_KOD"_s, k.KOD},
                     {party + u"_MIASTO"_s, k.MIASTO}};
    return v;
}

// The REGON on a customer's card; "" for none and for a party outside the customer list.
QString regonKarty(platform::db::Database &db, qint32 id)
{
    if (id == 0)
        return u""_s;
    return db.scalar(u"SELECT REGON FROM kontrahenci WHERE ID=?"_s, {id}).toString().trimmed();
}

// The setting that offers the fiscal receipt after the save of a document of kind `kod`.
QString fiscalSetting(const QString &kod)
{
    if (kod == u"PAS"_s)
        return u"pf_do1"_s;
    if (kod == u"RUS"_s)
        return u"pf_do2"_s;
    if (kod == u"FVS"_s)
        return u"pf_do3"_s;
    return {};
}

// The goods lines of the stored sales or purchase document `id`, code and quantity, and its
// date and warehouse.
struct StoredDocument {
    QList<PozycjaDokumentu> lines;
    QDate date;
    qint32 warehouse = 0;
};

StoredDocument storedDocument(platform::db::Database &db, qint32 id, bool sale)
{
    StoredDocument s;
    qint32 list = 0;
    {
        platform::db::RecordSet rs =
            db.query(u"SELECT LISTA_TOWAROWA,DATA_DOKUMENTU,NR_MAGAZYNU FROM %1 WHERE ID=?"_s.arg(
                         sale ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s),
                     {id});
        if (rs.eof())
            return s;
        list = rs.getInt(0);
        s.date = rs.isNull(1) ? QDate() : rs.getDate(1);
        s.warehouse = rs.isNull(2) || rs.getInt(2) == 0 ? g().BiezacyMagazyn : rs.getInt(2);
    }
    for (platform::db::RecordSet rs =
             db.query(sale ? u"SELECT INDEKS,ILOSC FROM listy_towarowe_sprzedazy WHERE NR_LISTY=? AND NOT USLUGA_JEST"_s
                           : u"SELECT INDEKS,ILOSC FROM listy_towarowe_zakupu WHERE NR_LISTY=?"_s,
                      {list});
         !rs.eof(); rs.next()) {
        PozycjaDokumentu p;
        p.INDEKS = rs.getString(0);
        p.NAZWA = p.INDEKS;
        p.ILOSC = rs.getCurrency(1);
        s.lines.append(p);
    }
    return s;
}

// What the goods lines of sales document `id` took from the lots, per code, in the order taken.
QHash<QString, std::vector<cDatabaseServer::Pobranie>> pobraniaSprzedazy(platform::db::Database &db, qint32 id)
{
    QHash<QString, std::vector<cDatabaseServer::Pobranie>> wynik;
    for (RecordSet rs = db.query(u"SELECT l.INDEKS, p.NR_TOWARU, p.ILOSC, p.CENA_N, p.CENA_B FROM dokumenty_sprzedazy d "
                                 u"JOIN listy_towarowe_sprzedazy l ON l.NR_LISTY=d.LISTA_TOWAROWA "
                                 u"JOIN POBRANIA_PARTII p ON p.LISTA='LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA=l.ID "
                                 u"AND p.PRZYJECIE=0 WHERE d.ID=? ORDER BY l.ID, p.ID"_s,
                                 {id});
         !rs.eof(); rs.next())
        wynik[rs.getString(0)].push_back({rs.getInt(1), rs.getCurrency(2), rs.getCurrency(3), rs.getCurrency(4)});
    return wynik;
}

// Whether two lists of lines take the same quantity of every code.
bool sameQuantities(const QList<PozycjaDokumentu> &a, const QList<PozycjaDokumentu> &b)
{
    const auto within = [](const QList<PozycjaDokumentu> &x, const QList<PozycjaDokumentu> &y) {
        const IlosciTowarow qx(x), qy(y);
        for (const IlosciTowarow::Towar &t : qx.towary())
            if (qy.ilosc(x[t.linia]) != t.ILOSC)
                return false;
        return true;
    };
    return within(a, b) && within(b, a);
}

bool fiscalReceiptOffered(const QString &kod)
{
    const QString setting = fiscalSetting(kod);
    return !setting.isEmpty() && basMain::GetParametr(setting).toBool();
}

// After the commit: what the save moved of the document's payment, from `przed` to `po` as
// ruchZaplaty weighs them. A sale receives it (KP) and a correction of a sale pays back what was
// paid above its total (KW); a purchase pays it (KW, a transfer) and a correction of a purchase
// gets back what was paid above its total (KP). Each goes over in złoty. A change that lowered
// the payment hands nothing over and says what stays issued; nothing moved asks nothing.
void przekazZaplate(platform::db::Database &db, const PoZapisie &steps, bool sprzedaz, qint32 id, Currency przed,
                    Currency po, Currency zaplacono, bool korekta, bool zmiana, const QString &forma)
{
    if (!steps.platnosci)
        return;
    const QString tabela = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QDate dzis = QDate::currentDate();
    const Currency ruch = po - przed;
    Currency zl = ruch;
    try {
        zl = wplataWZlotych(db, tabela, id, przed, po).value_or(ruch);
    } catch (const DbError &) {
    }
    if (ruch > Currency()) {
        runAfterCommit([&] { steps.platnosci->WystawDokumentPlatnosci(sprzedaz, id, tabela, zl, zaplacono, dzis, forma); });
        if (!sprzedaz)
            runAfterCommit([&] { steps.platnosci->WystawDokumentPrzelewu(id, tabela, zl, zaplacono, dzis, forma); });
    } else if (ruch < Currency() && korekta) {
        runAfterCommit([&] {
            steps.platnosci->WystawDokumentPlatnosci(!sprzedaz, id, tabela, Currency() - zl, zaplacono + ruch, dzis, forma);
        });
    } else if (ruch < Currency() && zmiana) {
        runAfterCommit([&] { steps.platnosci->ZaplataZmniejszona(id, tabela, -ruch); });
    }
}

// The records beside the document `id` a save has just stored (RekordyDokumentu.h), by the
// save's mode: a change (2) carries those of its stored version `poprzedni`, a correction (3)
// counts those of the document it corrects. Then what the save adds to the paid amount, or takes
// from it, is stored as one payment: on the issue date of a new document, on the day of a change
// or correction, which keeps the day of the last payment unless it adds one.
void rekordyZapisanego(platform::db::Database &db, const QString &tabela, qint32 tryb, qint32 poprzedni, qint32 id,
                       Currency zaplacono, QDate wystawienie, const std::optional<StanZaplaty> &przed)
{
    if (tryb == 2)
        przeniesRekordy(db, tabela, poprzedni, id);
    else if (tryb == 3)
        policzRekordyWKorekcie(db, tabela, poprzedni, id);
    const bool zmiana = tryb == 2 || tryb == 3;
    const QDate dzis = QDate::currentDate();
    const Currency dodane = zaplacono - sumaWplat(db, tabela, id);
    zapiszWplate(db, tabela, id, dodane, zmiana ? dzis : wystawienie);
    if (zmiana && przed) {
        const QDate dzien = dodane > Currency() ? dzis : przed->dzien;
        db.execute(u"UPDATE %1 SET DATA_ZAPLATY=? WHERE ID=?"_s.arg(tabela), {dzien.isValid() ? QVariant(dzien) : QVariant(), id});
    }
}

} // namespace

// One save in one write transaction. On any failure the transaction rolls back and the user
// is told why: the refused item list, a step that could not run, the engine's errors. A save
// inside another's transaction leaves a refusal to the outer guard, which shows it once the
// whole change is rolled back. After the outermost end the desk's counters are read again.
bool cDatabaseServer::inTransaction(const std::function<Outcome()> &save)
{
    const bool outermost = db().transactionLevel() == 0;
    Outcome outcome = Outcome::Failed;
    std::optional<OdmowaZapisu> refusal;
    try {
        Transaction t(db());
        outcome = save();
        if (outcome == Outcome::Saved) {
            t.commit();
            if (outermost) {
                Liczniki::WczytajLiczniki();
                PokazNadanyNumer();
            }
            return true;
        }
    } catch (const DbError &e) {
        if (!outermost)
            throw; // the outer guard reports it once the whole change is rolled back
        outcome = Outcome::Failed;
        platform::db::Workspace *ws = db().workspace();
        if (ws && (ws->errors().isEmpty() || ws->errors().constLast() != e.info()))
            ws->addError(e.info());
    } catch (const OdmowaZapisu &o) {
        if (!outermost)
            throw;
        outcome = Outcome::Failed;
        refusal = o;
    }
    if (!outermost) {
        // Rolled back to the outer level: the outer guard reports it after its own rollback.
        if (outcome == Outcome::ListRefused)
            throw OdmowaZapisu(u"Błąd podczas zapisu towarów"_s, QString(), vbCritical);
        platform::db::Workspace *ws = db().workspace();
        if (ws && !ws->errors().isEmpty()) {
            const platform::db::ErrorInfo e = ws->errors().constLast();
            ws->clearErrors();
            throw DbError(e.number, e.text);
        }
        throw DbError(2448, u"Błąd zgłoszony."_s); // a step that told the user itself
    }
    if (outermost)
        Liczniki::WczytajLiczniki();
    if (outcome == Outcome::ListRefused)
        MsgBox(u"Błąd podczas zapisu towarów"_s, vbCritical);
    if (refusal)
        refusal->pokaz();
    platform::db::Workspace *ws = db().workspace();
    if (ws && !ws->errors().isEmpty()) {
        QString text;
        for (const platform::db::ErrorInfo &e : ws->errors())
            text += u"Błąd numer %1: %2\r"_s.arg(e.number).arg(e.text);
        MsgBox(text, vbCritical);
        ws->clearErrors();
    }
    return false;
}

Liczniki::NadanyNumer cDatabaseServer::numberInSave(const QString &code, qint32 number, const QString &fullNumber,
                                                    const Liczniki::Numeracja &numbering, bool kept, QDate date,
                                                    qint32 warehouse)
{
    // A saved document saved again keeps its number and the counter. (Not by the browser's
    // change mark: a change abandoned for a new document would leave it set.)
    Liczniki::Numeracja n = numbering;
    if (kept)
        n.zrodlo = Liczniki::ZrodloNumeru::Zachowany;
    m_number = Liczniki::NumerWZapisie(code, number, fullNumber, n, date, warehouse);
    return m_number;
}

void cDatabaseServer::PokazNadanyNumer()
{
    Liczniki::PokazNadanyNumer(m_number);
    m_number.zmieniony = false;
}

// ---- sales --------------------------------------------------------------------------------

qint32 cDatabaseServer::DokumentSprzedazyZapisz(const DokumentSprzedazy &dok, qint32 trybDokumentu,
                                                bool &nieSciagajZMagazynu)
{
    if (dok.TypDokumentu == 5)
        nieSciagajZMagazynu = true;
    const RodzajSprzedazy kind = rodzajSprzedazy(dok, trybDokumentu);
    if (kind.kod.isEmpty()) {
        MsgBox(u"Nieznany rodzaj dokumentu sprzedaży (%1)."_s.arg(dok.TypDokumentu), vbCritical);
        return RolledBack;
    }
    bool noStock = nieSciagajZMagazynu;
    // The fiscal receipt: due (0) for a new document of a kind whose receipt the settings offer,
    // unless it is a collective, whose goods reached the printer through its sources; a changed
    // document keeps its own mark, so one that reached the printer is not printed again.
    const std::optional<qint32> fiscal = trybDokumentu == 2 ? dok.FiskalnyZmienianego
        : dok.Zrodla.isEmpty() && trybDokumentu != 3 && fiscalReceiptOffered(kind.kod)
        ? std::optional<qint32>(0)
        : std::nullopt;
    qint32 id = 0;
    Currency ruch, naleznosc; // what the save moved of the payment, and what it counts after it
    bool korekta = false;
    const bool saved = inTransaction([&] {
        // A correction is stored in the corrected document's warehouse, a change in its stored
        // version's, each with its stock and series.
        const qint32 warehouse = trybDokumentu == 3 ? storedDocument(db(), dok.dokumentWEdytorze, true).warehouse
            : trybDokumentu == 2 && dok.WydanieZmienianego && dok.WydanieZmienianego->magazyn > 0
            ? dok.WydanieZmienianego->magazyn
            : g().BiezacyMagazyn;
        const WMagazynie own(*this, warehouse);
        // The payment before this save: the stored version of a change, the corrected document,
        // the sources of a collective.
        const std::optional<StanZaplaty> przed = trybDokumentu == 2 ? dok.ZaplataZmienianego
            : trybDokumentu == 3 ? stanZaplaty(db(), u"dokumenty_sprzedazy"_s, dok.dokumentWEdytorze)
            : !dok.Zrodla.isEmpty() ? std::optional(zaplataDokumentow(db(), u"dokumenty_sprzedazy"_s, dok.Zrodla))
                                    : std::nullopt;
        // A correction of a document from before its warehouse's last opening balance, whose
        // stock counts its goods, changes prices only and moves no stock.
        bool returnCorrected = trybDokumentu == 3;
        if (trybDokumentu == 3) {
            const StoredDocument corrected = storedDocument(db(), dok.dokumentWEdytorze, true);
            if (PrzedBilansem(corrected.date, corrected.warehouse, u"dokumenty_sprzedazy"_s, dok.dokumentWEdytorze)) {
                if (!noStock && !sameQuantities(corrected.lines, dok.Pozycje))
                    OdmowPrzedBilansem(corrected.date, corrected.warehouse, u"dokumenty_sprzedazy"_s,
                                       dok.dokumentWEdytorze);
                noStock = true;
                returnCorrected = false;
            }
        }
        if (!noStock && trybDokumentu != 3)
            OdmowNowegoPrzedBilansem(dok.DATA_DOKUMENTU, g().BiezacyMagazyn);
        if (!noStock)
            SprawdzStanPonownie(dok.Pozycje, dok.StanyPrzySprawdzeniu);
        if (trybDokumentu == 3)
            DokumentyZbiorcze::odmowDlaUzytego(db(), dok.dokumentWEdytorze);
        DokumentyZbiorcze::sprawdzZrodla(db(), dok.Zrodla);
        // the sources' payment as the editor read it, else another desk paid on one meanwhile
        if (!dok.Zrodla.isEmpty() && dok.ZaplataZrodel && przed && przed->zaplacono != *dok.ZaplataZrodel)
            throw OdmowaZapisu(u"Zapłata dokumentów, z których powstaje dokument zbiorczy, zmieniła się od ich odczytania: "
                               "na innym stanowisku zapisano wpłatę. Zapłacono je teraz na %1 zł (było %2 zł).\r\nDokument "
                               "nie został zapisany: kwota zapłaty w oknie uwzględnia już tę wpłatę, sprawdź ją i wystaw "
                               "dokument ponownie."_s.arg(platform::text::formatMoney(przed->zaplacono),
                                                          platform::text::formatMoney(*dok.ZaplataZrodel)),
                               u"Dokument zbiorczy"_s);
        ZamowienieNiePrzyjete(dok.ID_ZAMOWIENIA, dok.ZamowieniePonownie, dok.ZamowienieWczytane);
        const Liczniki::NadanyNumer number = numberInSave(kind.kod, dok.NUMER, dok.NR_ROZSZERZENIE, dok.Numeracja,
                                                          trybDokumentu == 2, dok.DATA_DOKUMENTU, warehouse);
        // A correction gives the corrected document's goods back before its own lines take any,
        // as a change does: its lines may take the very goods the corrected document had. What
        // stays sold is taken again from where the corrected document took it, at its prices, and
        // the average mode weighs the lots by the difference only.
        std::optional<WazenieRoznicy> wazenie;
        QHash<QString, std::vector<Pobranie>> pierwsze;
        if (trybDokumentu == 3 && returnCorrected) {
            wazenie.emplace(*this);
            pierwsze = pobraniaSprzedazy(db(), dok.dokumentWEdytorze);
        }
        if (trybDokumentu == 3) {
            if (!ExecuteSQl(u"UPDATE dokumenty_sprzedazy SET korygowany=? WHERE id=?"_s,
                            {true, dok.dokumentWEdytorze}))
                return Outcome::Failed;
            if (!m_afterSave.rejestr)
                throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
            if (returnCorrected && !m_afterSave.rejestr->ZwrocDokumentSprzedazy(dok.dokumentWEdytorze))
                return Outcome::Failed;
        }
        const bool fromNet = !KwotyParagonu::odBrutto(kind.kod, dok.KierCenNetto);
        QList<PozycjaDokumentu> lines = pozycjeSprzedazy(dok.Pozycje, kind.kod, dok.EKSPORT != 0, fromNet);
        // Goods that left stock through other documents carry their purchase value here: the
        // sources of a collective, the stored version of a change, the corrected document.
        if (noStock)
            DokumentyZbiorcze::przypiszKoszty(
                lines, !dok.Zrodla.isEmpty() ? DokumentyZbiorcze::kosztyDokumentow(db(), dok.Zrodla)
                    : trybDokumentu == 3     ? DokumentyZbiorcze::kosztyDokumentow(db(), {dok.dokumentWEdytorze})
                    : trybDokumentu == 2     ? dok.KosztyZmienianego
                                             : QList<KosztTowaru>());
        const qint32 list = TowaryZapiszListe(u"listy_towarowe_sprzedazy"_s, lines, dok.DATA_TRANSAKCJI,
                                              TypListyTowarowej::Sprzedaz, noStock, dok.EKSPORT != 0,
                                              wazenie ? &pierwsze : nullptr);
        if (list == 0)
            return Outcome::ListRefused;
        const qint32 buyer = customerId(dok.Nabywca, dok.PRZEDSTAWICIEL);
        const qint32 payer = customerId(dok.Platnik, dok.PRZEDSTAWICIEL);
        // the document keeps what it is issued with, whatever its cards say later: each line's
        // GTU group as its goods or service card gives it now; a change keeps the group its
        // stored version gave the code
        const std::optional<DokumentSprzedazy::Wydanie> issued =
            trybDokumentu == 2 ? dok.WydanieZmienianego : std::nullopt;
        if (fieldSize(u"listy_towarowe_sprzedazy"_s, u"GTU"_s) >= 0) {
            db().execute(u"UPDATE listy_towarowe_sprzedazy SET GTU=COALESCE(CASE WHEN USLUGA_JEST<>0 THEN "
                         u"(SELECT u.GTU FROM uslugi u WHERE u.ID=listy_towarowe_sprzedazy.NR_TOWARU) ELSE "
                         u"(SELECT t.GTU FROM towary t WHERE t.ID=listy_towarowe_sprzedazy.NR_TOWARU) END, 0) "
                         u"WHERE NR_LISTY=?"_s,
                         {list});
            if (issued)
                for (auto it = issued->gtu.cbegin(); it != issued->gtu.cend(); ++it)
                    db().execute(u"UPDATE listy_towarowe_sprzedazy SET GTU=? WHERE NR_LISTY=? AND "
                                 u"(CASE WHEN COALESCE(USLUGA_JEST,0)<>0 THEN 'U' ELSE 'T' END || INDEKS)=?"_s,
                                 {it.value(), list, it.key()});
        }
        // A margin invoice is taxed on the margin of each line over the purchase value of the goods
        // it took from the lots; its stored lines carry that VAT.
        if (dok.VAT_MARZA != 0) {
            QList<qint64> ids;
            QList<Currency> costs;
            for (auto rs = db().query(u"SELECT ID, WARTOSC_CENA_ZAKUPU_B FROM listy_towarowe_sprzedazy "
                                      u"WHERE NR_LISTY=? ORDER BY ID"_s,
                                      {list});
                 !rs.eof(); rs.next()) {
                ids.append(rs.getInt(0));
                costs.append(rs.getCurrency(1));
            }
            naliczMarze(lines, costs);
            qsizetype k = 0;
            for (const PozycjaDokumentu &p : lines) {
                if (p.pusta() || k >= ids.size())
                    continue;
                db().execute(u"UPDATE listy_towarowe_sprzedazy SET W_VAT_WARTOSC=?, W_CENA_SPRZEDAZY_N=? WHERE ID=?"_s,
                             {QVariant::fromValue(p.W_VAT_WARTOSC), QVariant::fromValue(p.W_CENA_N), ids[k++]});
            }
        }
        SumyDokumentu sums = sumySprzedazy(lines, fromNet, fromNet, dok.VAT_MARZA != 0);
        // a collective states its sources' own sums while its lines are still theirs
        if (dok.EKSPORT == 0) {
            const QList<qint32> zrodla = !dok.Zrodla.isEmpty() ? dok.Zrodla
                : trybDokumentu == 2 ? DokumentyZbiorcze::zrodlaZbiorczego(db(), dok.dokumentWEdytorze)
                                     : QList<qint32>();
            if (const std::optional<SumyDokumentu> zeZrodel = DokumentyZbiorcze::sumyZrodel(db(), zrodla, lines, sums))
                sums = *zeZrodel;
        }
        const qint32 correctionOf = kind.korekta
            ? (dok.korektaDokumentuWEdytorze == 0 ? dok.dokumentWEdytorze : dok.korektaDokumentuWEdytorze)
            : 0;
        FieldValues v = {
            {u"RODZAJ"_s, kind.kod},
            {u"SCIAGA_Z_MAG"_s, !noStock},
            {u"NUMER"_s, number.numer},
            {u"NR_ROZSZERZENIE"_s, number.pelny},
            {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
            {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
            {u"NR_KLIENTA"_s, buyer},
            {u"NR_PLATNIKA"_s, payer},
            {u"LISTA_TOWAROWA"_s, list},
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
            {u"NA_MAGAZYN"_s, warehouse},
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
            {u"ID_ZAMOWIENIA"_s, dok.ID_ZAMOWIENIA},
        };
        v += partyColumns(u"KLIENT"_s, dok.Nabywca, true);
        v += partyColumns(u"PLATNIK"_s, dok.Platnik, true);
        // and the parties' REGON from their cards ("" stored for none); a change keeps the one
        // its stored version had for the same customer
        v += FieldValues{
            {u"KLIENT_REGON"_s, issued && issued->klient == buyer ? issued->klientRegon : regonKarty(db(), buyer)},
            {u"PLATNIK_REGON"_s, issued && issued->platnik == payer ? issued->platnikRegon : regonKarty(db(), payer)}};
        writeVatSlots(v, sums);
        korekta = correctionOf != 0;
        const StanZaplaty po{dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, korekta, {}};
        ruch = ruchZaplaty(przed, po);
        naleznosc = ruchZaplaty(std::nullopt, po);
        v += FieldValues{
            {u"ZAPLACONY"_s, zaplacony(dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, korekta)},
            {u"KOREKTA_DO_DOKUMENTU"_s, correctionOf},
            {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
            {u"KORYGOWANY"_s, false},
            {u"NR_MAGAZYNU"_s, warehouse},
            {u"DO_DOK_WYK"_s, false},
            {u"FISKALNY"_s, fiscal ? QVariant(*fiscal) : QVariant()},
        };
        if (!dok.DO_DOK.isEmpty())
            v.append({u"DO_DOK"_s, dok.DO_DOK});
        static const QStringList descriptions = {u"DODOPIS"_s, u"DODOPIS2"_s, u"DODOPIS3"_s, u"DODOPIS4"_s,
                                                 u"DODOPIS5"_s};
        for (int i = 0; i < 5; ++i)
            v.append({descriptions[i], dok.DODOPIS[size_t(i)]});
        id = qint32(db().insert(u"dokumenty_sprzedazy"_s, v));
        PrzyjeciaZamowien::zapiszDokument(db(), u"dokumenty_sprzedazy"_s, id);
        DokumentyZbiorcze::przejmijZrodla(db(), dok.Zrodla, id, dok.TypDokumentu == 1);
        rekordyZapisanego(db(), u"dokumenty_sprzedazy"_s, trybDokumentu, dok.dokumentWEdytorze, id, dok.ILE_ZAPLACONO,
                          dok.DATA_DOKUMENTU, przed);
        return Outcome::Saved;
    });
    if (!saved)
        return RolledBack;

    // After the commit (the counter moved inside it): printout, fiscal receipt, cash hand-off.
    g().ZmianaDokumentu = false;
    const PoZapisie steps = m_afterSave;
    if (steps.druk)
        runAfterCommit([&] { steps.druk->Drukuj(u"FVS"_s, id, 0); });
    if (steps.paragon && fiscal == 0)
        runAfterCommit([&] {
            if (fiscalReceiptOffered(kind.kod))
                steps.paragon->ZaproponujParagon(id);
        });
    przekazZaplate(db(), steps, true, id, naleznosc - ruch, naleznosc, dok.ILE_ZAPLACONO, korekta, trybDokumentu == 2,
                   dok.FORMA_PLATNOSCI);
    return Saved;
}

DokumentSprzedazy::Wydanie cDatabaseServer::WydanieDokumentu(qint32 id)
{
    DokumentSprzedazy::Wydanie w;
    {
        RecordSet rs = db().query(u"SELECT NR_KLIENTA, NR_PLATNIKA, KLIENT_REGON, PLATNIK_REGON, NR_MAGAZYNU "
                                  u"FROM dokumenty_sprzedazy WHERE ID=?"_s,
                                  {id});
        if (rs.eof())
            return w;
        w = {{},
             rs.isNull(0) ? 0 : rs.getInt(0),
             rs.isNull(1) ? 0 : rs.getInt(1),
             rs.getString(2),
             rs.getString(3),
             rs.isNull(4) ? 0 : rs.getInt(4)};
    }
    if (fieldSize(u"listy_towarowe_sprzedazy"_s, u"GTU"_s) >= 0)
        for (RecordSet rs = db().query(u"SELECT CASE WHEN COALESCE(l.USLUGA_JEST,0)<>0 THEN 'U' ELSE 'T' END || "
                                       u"l.INDEKS, l.GTU FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                                       u"ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=? AND l.GTU IS NOT NULL"_s,
                                       {id});
             !rs.eof(); rs.next())
            w.gtu.insert(rs.getString(0), rs.getInt(1));
    return w;
}

// ---- purchase -----------------------------------------------------------------------------

qint32 cDatabaseServer::DokumentZakupuZapisz(const DokumentZakupu &dok, qint32 trybDokumentu)
{
    qint32 id = 0;
    bool correction = false;
    bool rrInvoice = false;
    Currency ruch, naleznosc; // what the save moved of the payment, and what it counts after it
    const bool saved = inTransaction([&] {
        bool failed = false;
        // A correction is stored in the corrected document's warehouse, with its stock and series.
        const qint32 warehouse = trybDokumentu == 3 ? storedDocument(db(), dok.dokumentKorygowany, false).warehouse
                                                    : g().BiezacyMagazyn;
        const WMagazynie own(*this, warehouse);
        // A correction is weighed by what it changes: the corrected document's goods leave their
        // lots, the correction's come in, and only a lot left short of what it held is refused.
        QList<std::pair<qint32, Currency>> lotsBefore;
        QList<std::pair<qint32, QVariant>> lotDates;
        QDate receiptDate = dok.DATA_TRANSAKCJI;
        // The payment before this save: the stored version of a change, the corrected document.
        const std::optional<StanZaplaty> przed = trybDokumentu == 2 ? dok.ZaplataZmienianego
            : trybDokumentu == 3 ? stanZaplaty(db(), u"dokumenty_zakupu"_s, dok.dokumentKorygowany)
                                 : std::nullopt;
        // The average mode weighs a correction's lots by what it changes.
        std::optional<WazenieRoznicy> wazenie;
        if (trybDokumentu == 3)
            wazenie.emplace(*this);
        if (trybDokumentu == 3) {
            // A purchase from before its warehouse's last opening balance: prices only.
            const StoredDocument corrected = storedDocument(db(), dok.dokumentKorygowany, false);
            if (PrzedBilansem(corrected.date, corrected.warehouse, u"dokumenty_zakupu"_s, dok.dokumentKorygowany)
                && !sameQuantities(corrected.lines, dok.Pozycje))
                OdmowPrzedBilansem(corrected.date, corrected.warehouse, u"dokumenty_zakupu"_s, dok.dokumentKorygowany);
            // A failed step here is remembered; the save goes on and rolls back at the end.
            if (!ExecuteSQl(u"UPDATE dokumenty_zakupu SET korygowany=? WHERE id=?"_s,
                            {true, dok.dokumentKorygowany}))
                failed = true;
            if (!m_afterSave.rejestr)
                throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
            const QList<PrzyjetaLinia> receivedLines =
                PrzyjeteLinie(u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s, dok.dokumentKorygowany);
            lotsBefore = StanyPartii(receivedLines);
            // The corrected document's lots keep their purchase dates; a lot the correction makes
            // anew takes the corrected document's.
            for (const PrzyjetaLinia &l : receivedLines)
                lotDates.append({l.partia, db().scalar(u"SELECT DATA_ZAKUPU FROM towary WHERE ID=?"_s, {l.partia})});
            receiptDate = db().scalar(u"SELECT DATA_TRANSAKCJI FROM dokumenty_zakupu WHERE ID=?"_s,
                                      {dok.dokumentKorygowany})
                              .toDate();
            if (!m_afterSave.rejestr->ZwrocDokumentZakupu(dok.dokumentKorygowany, true))
                failed = true;
        }
        if (trybDokumentu != 3)
            OdmowNowegoPrzedBilansem(dok.DATA_DOKUMENTU, g().BiezacyMagazyn);
        ZamowienieNiePrzyjete(dok.ID_ZAMOWIENIA, dok.ZamowieniePonownie, dok.ZamowienieWczytane);
        const SumyDokumentu sums = sumyZakupu(dok.Pozycje, g().CenyOdNetto);
        // a VAT RR refund is reckoned once for each rate; its lines carry it between them
        const qint32 list = TowaryZapiszListe(u"listy_towarowe_zakupu"_s,
                                              dok.CZY_RR ? pozycjeWgSum(dok.Pozycje, sums, g().CenyOdNetto)
                                                         : dok.Pozycje,
                                              receiptDate.isValid() ? receiptDate : dok.DATA_TRANSAKCJI,
                                              TypListyTowarowej::Zakup, false);
        if (list == 0)
            return Outcome::ListRefused;
        for (const auto &[lot, date] : lotDates)
            db().execute(u"UPDATE towary SET DATA_ZAKUPU=? WHERE ID=?"_s, {date, lot});
        if (trybDokumentu == 3 && !failed)
            WazRoznice(lotsBefore, u"Korekta dokumentu "_s + OpisZakupu(dok.dokumentKorygowany),
                       u"Korekta nie została zapisana."_s);
        const qint32 supplier = customerId(dok.Dostawca, dok.PRZEDSTAWICIEL);
        QString code;
        if (trybDokumentu == 3)
            code = u"FVZK"_s;
        else if (trybDokumentu == 2 && !dok.RODZAJ.isEmpty())
            code = dok.RODZAJ;
        else if (trybDokumentu == 2)
            code = dok.korektaDokumentuWEdytorze == 0 ? u"FVZ"_s : u"FVZK"_s;
        else
            code = g().WywolanieRR ? u"FVRR"_s : u"FVZ"_s;
        correction = code == u"FVZK"_s;
        rrInvoice = code == u"FVRR"_s;
        // A VAT RR number was confirmed by the user: a taken one is refused, never replaced.
        Liczniki::Numeracja numbering = dok.Numeracja;
        if (dok.CZY_RR && numbering.zrodlo == Liczniki::ZrodloNumeru::Licznik)
            numbering.zrodlo = Liczniki::ZrodloNumeru::Wpisany;
        const Liczniki::NadanyNumer number =
            numberInSave(dok.CZY_RR ? u"FVRR"_s : code, dok.CZY_RR ? dok.NUMER_RR : dok.NUMER,
                         dok.CZY_RR ? dok.NR_ROZSZERZENIE_RR : dok.NR_ROZSZERZENIE, numbering, trybDokumentu == 2,
                         dok.DATA_DOKUMENTU, warehouse);
        FieldValues v = {
            {u"RODZAJ"_s, code},
            {u"NUMER"_s, number.numer},
            {u"NR_ROZSZERZENIE"_s, number.pelny},
            {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
            {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
            {u"NR_KLIENTA"_s, supplier},
            {u"LISTA_TOWAROWA"_s, list},
            {u"NR_DOKUMENTU_DOSTAWCY"_s, dok.NR_DOKUMENTU_DOSTAWCY},
            {u"FORMA_PLATNOSCI"_s, dok.FORMA_PLATNOSCI},
            {u"NA_MAGAZYN"_s, warehouse},
            {u"W_CIAGU_DNI"_s, dok.W_CIAGU_DNI},
            {u"DATA_PLATNOSCI"_s, dok.DATA_TRANSAKCJI.addDays(dok.W_CIAGU_DNI)},
            {u"ILE_ZAPLACONO"_s, QVariant::fromValue(dok.ILE_ZAPLACONO)},
            {u"ID_ZAMOWIENIA"_s, dok.ID_ZAMOWIENIA},
        };
        v += partyColumns(u"KLIENT"_s, dok.Dostawca, false);
        writeVatSlots(v, sums);
        const StanZaplaty po{dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, correction, {}};
        ruch = ruchZaplaty(przed, po);
        naleznosc = ruchZaplaty(std::nullopt, po);
        v += FieldValues{
            {u"ZAPLACONY"_s, zaplacony(dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, correction)},
            {u"KOREKTA_DO_DOKUMENTU"_s,
             correction
                 ? (dok.korektaDokumentuWEdytorze != 0 ? dok.korektaDokumentuWEdytorze : dok.dokumentKorygowany)
                 : 0},
            {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
            {u"KORYGOWANY"_s, false},
            {u"NR_MAGAZYNU"_s, warehouse},
            {u"WYSTAWIAJACY"_s, g().NazwaUzytkownika},
            {u"CZY_RR"_s, dok.CZY_RR ? -1 : 0},
        };
        if (dok.CZY_RR)
            v += FieldValues{{u"NR_RR"_s, dok.NUMER_RR},          {u"RODZ_DOW"_s, dok.RODZ_DOW},
                             {u"NR_DOW"_s, dok.NR_DOW},           {u"WYST_PRZEZ"_s, dok.WYST_PRZEZ},
                             {u"WYDANO_DNIA"_s, dok.WYDANO_DNIA}, {u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL}};
        id = qint32(db().insert(u"dokumenty_zakupu"_s, v));
        PrzyjeciaZamowien::zapiszDokument(db(), u"dokumenty_zakupu"_s, id);
        rekordyZapisanego(db(), u"dokumenty_zakupu"_s, trybDokumentu,
                          trybDokumentu == 2 ? dok.dokumentZmieniany : dok.dokumentKorygowany, id, dok.ILE_ZAPLACONO,
                          dok.DATA_DOKUMENTU, przed);
        return failed ? Outcome::Failed : Outcome::Saved;
    });
    if (!saved) // reported by inTransaction, where the old program said nothing
        return RolledBack;
    if (rrInvoice)
        g().WywolanieRR = false;

    g().ZmianaDokumentu = false;
    const PoZapisie steps = m_afterSave;
    const QString printout = g().DokumentRR ? u"FVRR"_s : correction ? u"FVZK"_s : u"FVZ"_s;
    g().DokumentRR = false;
    if (steps.druk)
        runAfterCommit([&] { steps.druk->Drukuj(printout, id, 0); });
    przekazZaplate(db(), steps, false, id, naleznosc - ruch, naleznosc, dok.ILE_ZAPLACONO, correction,
                   trybDokumentu == 2, dok.FORMA_PLATNOSCI);
    return Saved;
}

// ---- orders -------------------------------------------------------------------------------

std::optional<cDatabaseServer::PrzyjeteZamowienie> cDatabaseServer::PrzyjecieZamowienia(qint32 idZamowienia)
{
    if (idZamowienia == 0)
        return std::nullopt;
    platform::db::RecordSet z =
        db().query(u"SELECT NR_ROZSZERZENIE, NUMER FROM DOKUMENTY_ZAMOWIENIA WHERE ID=?"_s, {idZamowienia});
    if (z.eof()) // an order deleted is taken by none
        return std::nullopt;
    PrzyjeteZamowienie p;
    p.zamowienie = z.isNull(0) ? QString() : z.getString(0).trimmed();
    if (p.zamowienie.isEmpty() && !z.isNull(1))
        p.zamowienie = QString::number(z.getInt(1));
    for (const QString &tabela : {u"dokumenty_zakupu"_s, u"dokumenty_sprzedazy"_s}) {
        platform::db::RecordSet rs =
            db().query(u"SELECT RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU FROM %1 WHERE ID_ZAMOWIENIA=? "
                       "ORDER BY ID DESC LIMIT 1"_s.arg(tabela),
                       {idZamowienia});
        if (rs.eof())
            continue;
        p.dokument = u"%1 %2 z dnia %3"_s.arg(rs.getString(0).trimmed(), rs.getString(1).trimmed(),
                                              platform::text::formatDate(rs.getDate(2)));
        return p;
    }
    return std::nullopt;
}

bool cDatabaseServer::ZgodaNaZamowienie(qint32 idZamowienia, bool &ponownie, PrzyjeciaZamowien::Stan &stan,
                                        bool przedZapisem)
{
    ponownie = false;
    std::optional<PrzyjeteZamowienie> p;
    try {
        const PrzyjeciaZamowien::Stan teraz = PrzyjeciaZamowien::stan(db(), idZamowienia);
        const bool przyjete = przedZapisem
            ? PrzyjeciaZamowien::przyjeteOd(teraz, stan)
            : teraz.dokumentow > 0 && !PrzyjeciaZamowien::wCzesci(PrzyjeciaZamowien::linie(db(), idZamowienia));
        if (!przedZapisem)
            stan = teraz;
        if (przyjete)
            p = PrzyjecieZamowienia(idZamowienia);
    } catch (const DbError &) {
        return true; // the save reads it again and reports what fails there
    }
    if (!p)
        return true;
    ponownie = true;
    return MsgBox(u"%1 zostało już przyjęte do dokumentu %2.\r\nCzy przyjąć je ponownie?"_s.arg(
                      p->nazwa(), p->dokument),
                  vbYesNo | vbExclamation | vbDefaultButton2, u"Zamówienie przyjęte"_s) == vbYes;
}

void cDatabaseServer::ZamowienieNiePrzyjete(qint32 idZamowienia, bool ponownie,
                                            const PrzyjeciaZamowien::Stan &wczytany)
{
    if (ponownie || idZamowienia == 0
        || !PrzyjeciaZamowien::przyjeteOd(PrzyjeciaZamowien::stan(db(), idZamowienia), wczytany))
        return;
    if (const std::optional<PrzyjeteZamowienie> p = PrzyjecieZamowienia(idZamowienia))
        throw OdmowaZapisu(u"%1 zostało w międzyczasie przyjęte do dokumentu %2.\r\nDokument nie został "
                           "zapisany. Wystaw go ponownie, jeśli zamówienie ma być przyjęte jeszcze raz."_s.arg(
                               p->nazwa(), p->dokument),
                           u"Zamówienie przyjęte"_s, vbExclamation);
}

qint32 cDatabaseServer::DokumentZamowieniaZapisz(const DokumentZamowienia &dok)
{
    const bool fromCustomer = dok.TypDokumentu == 2;
    const qint32 warehouse = dok.NR_MAGAZYNU > 0 ? dok.NR_MAGAZYNU : g().BiezacyMagazyn;
    qint32 id = 0;
    const bool saved = inTransaction([&] {
        const Liczniki::NadanyNumer number =
            numberInSave(fromCustomer ? u"ZDO"_s : u"ZDD"_s, dok.NUMER, dok.NR_ROZSZERZENIE, dok.Numeracja, false,
                         dok.DATA_DOKUMENTU, warehouse);
        const qint32 customer = customerId(dok.Klient, dok.PRZEDSTAWICIEL);
        const qint32 list = TowaryZapiszListe(u"LISTY_TOWAROWE_ZAMOWIENIA"_s, dok.Pozycje, dok.DATA_DOKUMENTU,
                                              fromCustomer ? TypListyTowarowej::ZamowienieOdOdbiorcy
                                                           : TypListyTowarowej::ZamowienieDoDostawcy,
                                              true);
        if (list == 0)
            return Outcome::ListRefused;
        FieldValues v = {{u"RODZAJ"_s, fromCustomer ? u"ZDO"_s : u"ZDD"_s},
                         {u"NUMER"_s, number.numer},
                         {u"NR_ROZSZERZENIE"_s, number.pelny},
                         {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
                         {u"NR_KLIENTA"_s, customer},
                         {u"NR_MAGAZYNU"_s, warehouse}};
        v += partyColumns(u"KLIENT"_s, dok.Klient, false);
        v += FieldValues{{u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL},
                         {u"LISTA_TOWAROWA"_s, list},
                         {u"WYSTAWIAJACY"_s, g().NazwaUzytkownika}};
        id = qint32(db().insert(u"DOKUMENTY_ZAMOWIENIA"_s, v));
        // the documents taken from the changed order are taken from its new version
        if (dok.zmieniane != 0)
            PrzyjeciaZamowien::przeniesZamowienie(db(), dok.zmieniane, id);
        return Outcome::Saved;
    });
    if (!saved)
        return RolledBack;
    g().ZmianaDokumentu = false;
    const PoZapisie steps = m_afterSave;
    if (steps.druk)
        runAfterCommit([&] { steps.druk->Drukuj(u"zamowienie"_s, id, 0); });
    return Saved;
}

} // namespace magazyn
