// The saves of sales, purchase and order documents: one transaction each, then the steps
// after the commit.

#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PobraniaZmiany.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/FormaPlatnosci.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/core/ZachowaneDokumenty.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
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
// trybDokumentu of a save: a saved document saved again, a new correction; any other is new
constexpr qint32 Change = 2;
constexpr qint32 Correction = 3;

const QString SalesTable = u"dokumenty_sprzedazy"_s;
const QString PurchaseTable = u"dokumenty_zakupu"_s;

// What a save leaves for its steps after the commit: the document's ID, what the save moved of
// its payment and what it counts after it (ruchZaplaty), whether it is a correction.
struct SavedDocument {
    qint32 id = 0;
    Currency ruch, naleznosc;
    Currency zwrot; // what a change or correction gives back of the payment above its new total (zwrotNadplaty)
    bool korekta = false;
};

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

// The kind a purchase is stored as.
QString purchaseCode(const DokumentZakupu &dok, qint32 trybDokumentu)
{
    if (trybDokumentu == Correction)
        return u"FVZK"_s;
    if (trybDokumentu == Change && !dok.RODZAJ.isEmpty())
        return dok.RODZAJ;
    if (trybDokumentu == Change)
        return dok.korektaDokumentuWEdytorze == 0 ? u"FVZ"_s : u"FVZK"_s;
    return g().WywolanieRR ? u"FVRR"_s : u"FVZ"_s;
}

bool fiscalReceiptOffered(const QString &kod)
{
    const QString setting = fiscalSetting(kod);
    return !setting.isEmpty() && basMain::GetParametr(setting).toBool();
}

// What a change or a correction (`tryb`) offers back: all that stays paid (at most what was paid
// before) above its new total, once the save leaves it paid further above its total than it was
// (a refund declined before counts in: the clerk is told the whole overpayment, 17,28 of a
// 50,52 paid invoice corrected to 41,88 and then to 33,24). Nothing when it leaves it paid no more
// above its total than before; nothing for a change of, or into, a correction, whose payment moves
// as ruchZaplaty weighs it.
Currency zwrotNadplaty(qint32 tryb, const std::optional<StanZaplaty> &przed, const StanZaplaty &po)
{
    if (!przed || (tryb != Change && tryb != Correction) || (tryb == Change && (po.korekta || przed->korekta)))
        return {};
    const Currency nadplata = std::min(przed->zaplacono, po.zaplacono) - po.wartosc;
    return nadplata > std::max(Currency(), przed->zaplacono - przed->wartosc) ? nadplata : Currency();
}

// After the commit: what the save moved of the document's payment, from `przed` to `po` as
// ruchZaplaty weighs them. A sale receives it (KP); a purchase pays it (KW, a transfer). A change or
// correction that left the document paid above its new total offers that refund (`zwrot`,
// zwrotNadplaty: a sale's KW or transfer, a purchase's KP), naming all of it; a correction that
// took off what was counted as paid gives that back. Each goes over in złoty. A change that
// lowered the payment hands nothing over and says what stays issued; nothing moved asks nothing.
void przekazZaplate(platform::db::Database &db, const PoZapisie &steps, bool sprzedaz, qint32 id, Currency przed,
                    Currency po, Currency zaplacono, bool korekta, bool zmiana, Currency zwrot,
                    const QString &forma)
{
    if (!steps.platnosci)
        return;
    const QString tabela = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QDate dzis = QDate::currentDate();
    const auto wZlotych = [&](Currency z, Currency na) {
        try {
            return wplataWZlotych(db, tabela, id, z, na).value_or(na - z);
        } catch (const DbError &) {
            return na - z;
        }
    };
    const Currency ruch = po - przed;
    const Currency zl = wZlotych(przed, po);
    if (ruch > Currency()) {
        runAfterCommit([&] { steps.platnosci->WystawDokumentPlatnosci(sprzedaz, id, tabela, zl, zaplacono, dzis, forma); });
        if (!sprzedaz)
            runAfterCommit([&] { steps.platnosci->WystawDokumentPrzelewu(id, tabela, zl, zaplacono, dzis, forma); });
    } else if (ruch < Currency() && korekta && zwrot <= Currency()) {
        // what the correction took off the paid amount (stored as it stays paid) is given back
        runAfterCommit([&] {
            steps.platnosci->WystawDokumentPlatnosci(!sprzedaz, id, tabela, Currency() - zl, zaplacono, dzis, forma);
        });
    } else if (ruch < Currency() && zmiana) {
        runAfterCommit([&] { steps.platnosci->ZaplataZmniejszona(id, tabela, -ruch); });
    }
    if (zwrot > Currency())
        runAfterCommit([&] {
            steps.platnosci->WystawDokumentPlatnosci(!sprzedaz, id, tabela, wZlotych(zaplacono - zwrot, zaplacono),
                                                     zaplacono - zwrot, dzis, forma);
        });
}

// Inside the save's transaction, before przekazZaplate hands it over after the commit: the slip to
// kasa the save's payment makes (a sale's KP, a purchase's KW; what a correction takes off the paid
// amount given back), or of a document paid by transfer the transfer to przelewy (a purchase's
// payment; a correction's refund: a transfer to the buyer, a form for the supplier to pay), noted as
// due with the document as it names it now (zapiszNalezne).
void zanotujNalezne(platform::db::Database &db, const PoZapisie &steps, bool sprzedaz, const SavedDocument &saved,
                    Currency zaplacono, const QString &forma)
{
    const bool doKasy = przekazywanaDoKasy(forma);
    if (!steps.platnosci || (!doKasy && !przekazywanaDoPrzelewow(forma)))
        return;
    const QString tabela = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const Currency przed = saved.naleznosc - saved.ruch, po = saved.naleznosc;
    // a payment whose amount in złoty cannot be known (a currency document without its rate) is
    // refused by the hand-off: nothing is due
    const std::optional<Currency> wZlotych = wplataWZlotych(db, tabela, saved.id, przed, po);
    if (!wZlotych)
        return;
    const Currency zl = *wZlotych;
    const QDate dzis = QDate::currentDate();
    if (saved.ruch > Currency() && zl > Currency() && (doKasy || !sprzedaz))
        zapiszNalezne(db, tabela, saved.id, doKasy ? (sprzedaz ? u"KP"_s : u"KW"_s) : u"PRZELEW"_s, zl, zaplacono,
                      dzis);
    else if (saved.ruch < Currency() && saved.korekta && saved.zwrot <= Currency() && zl < Currency())
        zapiszNalezne(db, tabela, saved.id,
                      doKasy ? (sprzedaz ? u"KW"_s : u"KP"_s) : (sprzedaz ? u"PRZELEW"_s : u"WPLATA"_s),
                      Currency() - zl, zaplacono, dzis);
}

// The records beside the document `id` a save has just stored (RekordyDokumentu.h), by the
// save's mode: a change carries those of its stored version `poprzedni`, a correction
// counts those of the document it corrects. Then what the save adds to the paid amount, or takes
// from it, is stored as one payment: on the issue date of a new document, on the day of a change
// or correction, which keeps the day of the last payment unless it adds one.
void rekordyZapisanego(platform::db::Database &db, const QString &tabela, qint32 tryb, qint32 poprzedni, qint32 id,
                       Currency zaplacono, QDate wystawienie, const std::optional<StanZaplaty> &przed)
{
    if (tryb == Change)
        przeniesRekordy(db, tabela, poprzedni, id);
    else if (tryb == Correction)
        policzRekordyWKorekcie(db, tabela, poprzedni, id);
    const bool zmiana = tryb == Change || tryb == Correction;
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

// One sales save inside its transaction: what its steps share, and the path of each mode (a new
// document, a change of a stored one, a correction) as the steps it takes, in the order they run.
class cDatabaseServer::SalesSave {
public:
    SalesSave(cDatabaseServer &s, const DokumentSprzedazy &dok, qint32 trybDokumentu, const RodzajSprzedazy &kind,
              bool noStock, std::optional<qint32> fiscal);

    Outcome newDocument();
    Outcome change();
    Outcome correction();

    SavedDocument saved;

private:
    platform::db::Database &db() const { return m_s.db(); }
    qint32 warehouse() const;
    void refuseBeforeBalance();
    bool takesBeyondSources() const;
    void correctedBeforeBalance();
    void recheckStock();
    void recheckOtherDesks();
    void number(bool kept);
    bool returnCorrectedGoods();
    Outcome store(const std::optional<DokumentSprzedazy::Wydanie> &issued);
    bool writeLines();
    void settleCorrectionCosts();
    void writeGtu(const std::optional<DokumentSprzedazy::Wydanie> &issued);
    void writeMargin();
    void writeHeader(const std::optional<DokumentSprzedazy::Wydanie> &issued);
    void writeRecordsBeside();

    cDatabaseServer &m_s;
    const DokumentSprzedazy &m_dok;
    const qint32 m_tryb;
    const RodzajSprzedazy &m_kind;
    const std::optional<qint32> m_fiscal;
    // the sources whose lines issued the goods of the collective this save stores (a new one or
    // a change), and of the collective a correction corrects (zrodlaKorygowanego)
    const QList<qint32> m_zrodla;
    const QList<qint32> m_zrodlaKorygowanego;
    bool m_noStock;
    bool m_returnCorrected; // a correction gives the corrected document's goods back first
    const StoredDocument m_corrected; // of a correction
    const qint32 m_warehouse;
    const WMagazynie m_own;
    // the payment before this save: the stored version of a change, the corrected document, the
    // sources of a collective
    const std::optional<StanZaplaty> m_przed;
    Liczniki::NadanyNumer m_number;
    std::optional<WazenieRoznicy> m_wazenie;
    QHash<QString, std::vector<Pobranie>> m_pierwsze;
    const bool m_fromNet;
    QList<PozycjaDokumentu> m_lines;
    qint32 m_list = 0;
};

cDatabaseServer::SalesSave::SalesSave(cDatabaseServer &s, const DokumentSprzedazy &dok, qint32 trybDokumentu,
                                      const RodzajSprzedazy &kind, bool noStock, std::optional<qint32> fiscal)
    : m_s(s)
    , m_dok(dok)
    , m_tryb(trybDokumentu)
    , m_kind(kind)
    , m_fiscal(fiscal)
    , m_zrodla(!dok.Zrodla.isEmpty()    ? dok.Zrodla
               : trybDokumentu == Change ? DokumentyZbiorcze::zrodlaZbiorczego(s.db(), dok.dokumentWEdytorze)
                                         : QList<qint32>())
    , m_zrodlaKorygowanego(trybDokumentu == Correction
                               ? DokumentyZbiorcze::zrodlaKorygowanego(s.db(), dok.dokumentWEdytorze)
                               : QList<qint32>())
    // a correction of a collective moves its goods as any correction does
    , m_noStock(noStock && m_zrodlaKorygowanego.isEmpty())
    , m_returnCorrected(trybDokumentu == Correction)
    , m_corrected(trybDokumentu == Correction ? storedDocument(s.db(), dok.dokumentWEdytorze, true) : StoredDocument())
    , m_warehouse(warehouse())
    , m_own(s, m_warehouse)
    , m_przed(trybDokumentu == Change ? dok.ZaplataZmienianego
              : trybDokumentu == Correction
                  ? stanZaplaty(s.db(), SalesTable, dok.dokumentWEdytorze)
                  : !dok.Zrodla.isEmpty() ? std::optional(zaplataDokumentow(s.db(), SalesTable, dok.Zrodla))
                                          : std::nullopt)
    , m_pierwsze(trybDokumentu == Change ? PobraniaZmiany::wez(s.db()) : QHash<QString, std::vector<Pobranie>>())
    , m_fromNet(!KwotyParagonu::odBrutto(kind.kod, dok.KierCenNetto))
{
}

// A new document: weighed against its warehouse's last opening balance, its stock and what
// other desks changed since the editor read them, then numbered and stored.
cDatabaseServer::Outcome cDatabaseServer::SalesSave::newDocument()
{
    refuseBeforeBalance();
    recheckStock();
    recheckOtherDesks();
    number(false);
    return store(std::nullopt);
}

// A change stores the document anew in its stored version's warehouse, under the number it
// keeps, with the GTU groups and the parties' REGON that version was issued with; its records
// follow it. Its lines take first what the stored version took, from those lots at those prices
// (the caller weighs the whole change, removal and save, by its difference): goods it does not
// move keep their lots and cost, and a quantity changed moves only its difference.
cDatabaseServer::Outcome cDatabaseServer::SalesSave::change()
{
    refuseBeforeBalance();
    recheckStock();
    recheckOtherDesks();
    number(true);
    return store(m_dok.WydanieZmienianego);
}

// A correction, in the corrected document's warehouse, refused when a collective took that
// document meanwhile: the corrected document gives its goods back before the correction's lines
// take theirs, and its records are counted in the correction.
cDatabaseServer::Outcome cDatabaseServer::SalesSave::correction()
{
    correctedBeforeBalance();
    recheckStock();
    DokumentyZbiorcze::odmowDlaUzytego(db(), m_dok.dokumentWEdytorze);
    recheckOtherDesks();
    number(false);
    if (!returnCorrectedGoods())
        return Outcome::Failed;
    return store(std::nullopt);
}

// The lines with their stock moves, the header and the records kept beside the document;
// `issued`: what the stored version of a change was issued with.
cDatabaseServer::Outcome cDatabaseServer::SalesSave::store(const std::optional<DokumentSprzedazy::Wydanie> &issued)
{
    if (!writeLines())
        return Outcome::ListRefused;
    settleCorrectionCosts();
    writeGtu(issued);
    writeMargin();
    writeHeader(issued);
    writeRecordsBeside();
    return Outcome::Saved;
}

// A correction is stored in the corrected document's warehouse, a change in its stored
// version's, each with its stock and series.
qint32 cDatabaseServer::SalesSave::warehouse() const
{
    if (m_tryb == Correction)
        return m_corrected.warehouse;
    if (m_tryb == Change && m_dok.WydanieZmienianego && m_dok.WydanieZmienianego->magazyn > 0)
        return m_dok.WydanieZmienianego->magazyn;
    return g().BiezacyMagazyn;
}

void cDatabaseServer::SalesSave::refuseBeforeBalance()
{
    if (!m_noStock || takesBeyondSources())
        m_s.OdmowNowegoPrzedBilansem(m_dok.DATA_DOKUMENTU, m_warehouse);
}

// Whether the lines of a collective take goods its sources did not issue.
bool cDatabaseServer::SalesSave::takesBeyondSources() const
{
    if (m_zrodla.isEmpty())
        return false;
    const IlosciTowarow wydane(DokumentyZbiorcze::towaryDokumentow(db(), m_zrodla));
    const IlosciTowarow linie(m_dok.Pozycje);
    return std::any_of(linie.towary().cbegin(), linie.towary().cend(), [&](const IlosciTowarow::Towar &t) {
        return !m_dok.Pozycje[t.linia].USLUGA_JEST && t.ILOSC > wydane.ilosc(m_dok.Pozycje[t.linia]);
    });
}

// A correction of a document from before its warehouse's last opening balance, whose stock
// counts its goods, changes prices only and moves no stock.
void cDatabaseServer::SalesSave::correctedBeforeBalance()
{
    if (!m_s.PrzedBilansem(m_corrected.date, m_corrected.warehouse, SalesTable, m_dok.dokumentWEdytorze))
        return;
    if (!m_noStock && !sameQuantities(m_corrected.lines, m_dok.Pozycje))
        m_s.OdmowPrzedBilansem(m_corrected.date, m_corrected.warehouse, SalesTable, m_dok.dokumentWEdytorze);
    m_noStock = true;
    m_returnCorrected = false;
}

void cDatabaseServer::SalesSave::recheckStock()
{
    if (!m_noStock || !m_zrodla.isEmpty())
        m_s.SprawdzStanPonownie(m_dok.Pozycje, m_dok.StanyPrzySprawdzeniu);
}

// What other desks may have changed since the editor read it: a collective's sources and what
// was paid on them, the order the document takes.
void cDatabaseServer::SalesSave::recheckOtherDesks()
{
    DokumentyZbiorcze::sprawdzZrodla(db(), m_dok.Zrodla);
    if (!m_dok.Zrodla.isEmpty() && m_dok.ZaplataZrodel && m_przed && m_przed->zaplacono != *m_dok.ZaplataZrodel)
        throw OdmowaZapisu(u"Zapłata dokumentów, z których powstaje dokument zbiorczy, zmieniła się od ich odczytania: "
                           "na innym stanowisku zapisano wpłatę. Zapłacono je teraz na %1 zł (było %2 zł).\r\nDokument "
                           "nie został zapisany: kwota zapłaty w oknie uwzględnia już tę wpłatę, sprawdź ją i wystaw "
                           "dokument ponownie."_s.arg(platform::text::formatMoney(m_przed->zaplacono),
                                                      platform::text::formatMoney(*m_dok.ZaplataZrodel)),
                           u"Dokument zbiorczy"_s);
    // what the sources were paid passes to the collective: it is never counted paid less, nor
    // is its change or correction, as far as the document it replaces still counts that payment
    std::optional<Currency> najmniej;
    if (!m_dok.Zrodla.isEmpty() && m_przed)
        najmniej = m_przed->zaplacono;
    else if ((m_tryb == Change || m_tryb == Correction) && m_przed)
        if (const std::optional<Currency> zrodel = DokumentyZbiorcze::zaplataZrodelZapisanego(
                db(), m_tryb == Change && m_dok.korektaDokumentuWEdytorze != 0 ? m_dok.korektaDokumentuWEdytorze
                                                                                : m_dok.dokumentWEdytorze))
            najmniej = std::min(*zrodel, m_przed->zaplacono);
    if (najmniej)
        if (const QString mniej = DokumentyZbiorcze::zaplataPonizejZrodel(m_dok.ILE_ZAPLACONO, *najmniej);
            !mniej.isEmpty())
            throw OdmowaZapisu(mniej + u"\r\nDokument nie został zapisany."_s, u"Dokument zbiorczy"_s);
    m_s.ZamowienieNiePrzyjete(m_dok.ID_ZAMOWIENIA, m_dok.ZamowieniePonownie, m_dok.ZamowienieWczytane);
}

// `kept`: the number of a document saved again.
void cDatabaseServer::SalesSave::number(bool kept)
{
    m_number = m_s.numberInSave(m_kind.kod, m_dok.NUMER, m_dok.NR_ROZSZERZENIE, m_dok.Numeracja, kept,
                                m_dok.DATA_DOKUMENTU, m_warehouse);
}

// A correction gives the corrected document's goods back before its own lines take any, as a
// change does: its lines may take the very goods the corrected document had. What stays sold
// is taken again from where the corrected document took it, at its prices, and the average mode
// weighs the lots by the difference only. The corrected document is marked corrected.
bool cDatabaseServer::SalesSave::returnCorrectedGoods()
{
    // A collective's goods are those its own lines took and those its sources' lines issued.
    const QString linie = u"listy_towarowe_sprzedazy"_s;
    if (m_returnCorrected) {
        m_wazenie.emplace(m_s);
        m_pierwsze = m_s.PobraniaDokumentu(SalesTable, linie, m_dok.dokumentWEdytorze);
        const QString zrodla = ZachowaneDokumenty::wszystkie(db(), {u"ID"_s, u"LISTA_TOWAROWA"_s});
        for (const qint32 zrodlo : m_zrodlaKorygowanego) {
            const QHash<QString, std::vector<Pobranie>> wydane = m_s.PobraniaDokumentu(zrodla, linie, zrodlo);
            for (auto it = wydane.cbegin(); it != wydane.cend(); ++it)
                m_pierwsze[it.key()].insert(m_pierwsze[it.key()].end(), it->begin(), it->end());
        }
    }
    if (!m_s.ExecuteSQl(u"UPDATE dokumenty_sprzedazy SET korygowany=? WHERE id=?"_s, {true, m_dok.dokumentWEdytorze}))
        return false;
    if (!m_s.m_afterSave.rejestr)
        throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
    if (!m_returnCorrected)
        return true;
    if (!m_s.m_afterSave.rejestr->ZwrocDokumentSprzedazy(m_dok.dokumentWEdytorze))
        return false;
    return std::all_of(m_zrodlaKorygowanego.cbegin(), m_zrodlaKorygowanego.cend(),
                       [&](qint32 zrodlo) { return m_s.m_afterSave.rejestr->ZwrocDokumentSprzedazy(zrodlo); });
}

// The lines with their stock moves; false when the list was refused.
bool cDatabaseServer::SalesSave::writeLines()
{
    m_lines = pozycjeSprzedazy(m_dok.Pozycje, m_kind.kod, m_dok.EKSPORT != 0, m_fromNet);
    // Goods that left stock through other documents carry their purchase value here: the
    // sources of a collective (whose lines take the rest themselves), the stored version of a
    // change, the corrected document.
    if (!m_zrodla.isEmpty())
        DokumentyZbiorcze::przypiszKoszty(m_lines, DokumentyZbiorcze::kosztyDokumentow(db(), m_zrodla), true);
    else if (m_noStock)
        DokumentyZbiorcze::przypiszKoszty(
            m_lines, m_tryb == Correction ? DokumentyZbiorcze::kosztyDokumentow(db(), {m_dok.dokumentWEdytorze})
                     : m_tryb == Change   ? m_dok.KosztyZmienianego
                                          : QList<KosztTowaru>());
    m_list = m_s.TowaryZapiszListe(u"listy_towarowe_sprzedazy"_s, m_lines, m_dok.DATA_TRANSAKCJI,
                                   TypListyTowarowej::Sprzedaz, m_noStock, m_dok.EKSPORT != 0,
                                   m_wazenie || m_tryb == Change ? &m_pierwsze : nullptr);
    return m_list != 0;
}

// A correction's goods (and those of a correction changed) cost what the document it corrects
// counted for them, with what its records took beyond that or gave back, rounded as the reports
// round a sold line's cost.
void cDatabaseServer::SalesSave::settleCorrectionCosts()
{
    const qint32 corrected = m_tryb == Correction ? m_dok.dokumentWEdytorze
        : m_tryb == Change                        ? m_dok.korektaDokumentuWEdytorze
                                                  : 0;
    if (corrected != 0)
        LotRecords::settleCorrectionCosts(db(), m_list, corrected);
}

// The document keeps what it is issued with, whatever its cards say later: each line's GTU
// group as its goods or service card gives it now; a change keeps the group its stored version
// gave the code (`issued`).
void cDatabaseServer::SalesSave::writeGtu(const std::optional<DokumentSprzedazy::Wydanie> &issued)
{
    if (m_s.fieldSize(u"listy_towarowe_sprzedazy"_s, u"GTU"_s) < 0)
        return;
    db().execute(u"UPDATE listy_towarowe_sprzedazy SET GTU=COALESCE(CASE WHEN USLUGA_JEST<>0 THEN "
                 u"(SELECT u.GTU FROM uslugi u WHERE u.ID=listy_towarowe_sprzedazy.NR_TOWARU) ELSE "
                 u"(SELECT t.GTU FROM towary t WHERE t.ID=listy_towarowe_sprzedazy.NR_TOWARU) END, 0) "
                 u"WHERE NR_LISTY=?"_s,
                 {m_list});
    if (issued)
        for (auto it = issued->gtu.cbegin(); it != issued->gtu.cend(); ++it)
            db().execute(u"UPDATE listy_towarowe_sprzedazy SET GTU=? WHERE NR_LISTY=? AND "
                         u"(CASE WHEN COALESCE(USLUGA_JEST,0)<>0 THEN 'U' ELSE 'T' END || INDEKS)=?"_s,
                         {it.value(), m_list, it.key()});
}

// A margin invoice is taxed on the margin of each line over the purchase value of the goods it
// took from the lots; its stored lines carry that VAT.
void cDatabaseServer::SalesSave::writeMargin()
{
    if (m_dok.VAT_MARZA == 0)
        return;
    QList<qint64> ids;
    QList<Currency> costs;
    for (auto rs = db().query(u"SELECT ID, WARTOSC_CENA_ZAKUPU_B FROM listy_towarowe_sprzedazy "
                              u"WHERE NR_LISTY=? ORDER BY ID"_s,
                              {m_list});
         !rs.eof(); rs.next()) {
        ids.append(rs.getInt(0));
        costs.append(rs.getCurrency(1));
    }
    naliczMarze(m_lines, costs);
    qsizetype k = 0;
    for (const PozycjaDokumentu &p : m_lines) {
        if (p.pusta() || k >= ids.size())
            continue;
        db().execute(u"UPDATE listy_towarowe_sprzedazy SET W_VAT_WARTOSC=?, W_CENA_SPRZEDAZY_N=? WHERE ID=?"_s,
                     {QVariant::fromValue(p.W_VAT_WARTOSC), QVariant::fromValue(p.W_CENA_N), ids[k++]});
    }
}

// The parties, the sums and the header row; a change keeps the parties' REGON its stored
// version had for the same customer (`issued`).
void cDatabaseServer::SalesSave::writeHeader(const std::optional<DokumentSprzedazy::Wydanie> &issued)
{
    const qint32 buyer = m_s.customerId(m_dok.Nabywca, m_dok.PRZEDSTAWICIEL);
    const qint32 payer = m_s.customerId(m_dok.Platnik, m_dok.PRZEDSTAWICIEL);
    SumyDokumentu sums = sumySprzedazy(m_lines, m_fromNet, m_fromNet, m_dok.VAT_MARZA != 0);
    // a collective states its sources' own sums while its lines are still theirs, and is taxed once
    const QList<qint32> zrodla = !m_dok.Zrodla.isEmpty() ? m_dok.Zrodla
        : m_tryb == Change ? DokumentyZbiorcze::zrodlaZbiorczego(db(), m_dok.dokumentWEdytorze)
                           : QList<qint32>();
    const DokumentSprzedazy &dok = m_dok;
    const qint32 correctionOf = m_kind.korekta
        ? (dok.korektaDokumentuWEdytorze == 0 ? dok.dokumentWEdytorze : dok.korektaDokumentuWEdytorze)
        : 0;
    if (m_dok.EKSPORT == 0) {
        if (const std::optional<SumyDokumentu> zeZrodel = DokumentyZbiorcze::sumyZrodel(db(), zrodla, m_lines, sums)) {
            sums = *zeZrodel;
            DokumentyZbiorcze::wyrownajLinie(db(), m_list, sums);
        } else if (m_dok.VAT_MARZA == 0
                   && (!zrodla.isEmpty()
                       || (correctionOf != 0 && !DokumentyZbiorcze::zrodlaZbiorczego(db(), correctionOf).isEmpty()))) {
            // a line of a collective (or of its correction) that folds several source lines of one
            // code carries each source's rounding: the rate's last line takes what the rate's total
            // differs by, so the lines add up to what the document states
            DokumentyZbiorcze::wyrownajLinie(db(), m_list, sums);
        }
    }
    DokumentyZbiorcze::sprawdzOpodatkowanie(db(), zrodla, sums, m_dok.EKSPORT != 0 || m_dok.VAT_MARZA != 0);
    FieldValues v = {
        {u"RODZAJ"_s, m_kind.kod},
        {u"SCIAGA_Z_MAG"_s, !m_noStock},
        {u"NUMER"_s, m_number.numer},
        {u"NR_ROZSZERZENIE"_s, m_number.pelny},
        {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
        {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
        {u"NR_KLIENTA"_s, buyer},
        {u"NR_PLATNIKA"_s, payer},
        {u"LISTA_TOWAROWA"_s, m_list},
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
        {u"NA_MAGAZYN"_s, m_warehouse},
        {u"W_CIAGU_DNI"_s, dok.W_CIAGU_DNI},
        {u"DATA_PLATNOSCI"_s, dok.keptDueDate.value_or(dok.DATA_TRANSAKCJI.addDays(dok.W_CIAGU_DNI))},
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
    // and the parties' REGON from their cards ("" stored for none)
    v += FieldValues{
        {u"KLIENT_REGON"_s, issued && issued->klient == buyer ? issued->klientRegon : regonKarty(db(), buyer)},
        {u"PLATNIK_REGON"_s, issued && issued->platnik == payer ? issued->platnikRegon : regonKarty(db(), payer)}};
    writeVatSlots(v, sums);
    saved.korekta = correctionOf != 0;
    const StanZaplaty po{dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, saved.korekta, {}};
    saved.ruch = ruchZaplaty(m_przed, po);
    saved.naleznosc = ruchZaplaty(std::nullopt, po);
    saved.zwrot = zwrotNadplaty(m_tryb, m_przed, po);
    v += FieldValues{
        {u"ZAPLACONY"_s, zaplacony(dok.ILE_ZAPLACONO, sums.WARTOSC_BRUTTO, saved.korekta)},
        {u"KOREKTA_DO_DOKUMENTU"_s, correctionOf},
        {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
        {u"KORYGOWANY"_s, false},
        {u"NR_MAGAZYNU"_s, m_warehouse},
        {u"DO_DOK_WYK"_s, false},
        {u"FISKALNY"_s, m_fiscal ? QVariant(*m_fiscal) : QVariant()},
    };
    if (!dok.DO_DOK.isEmpty())
        v.append({u"DO_DOK"_s, dok.DO_DOK});
    static const QStringList descriptions = {u"DODOPIS"_s, u"DODOPIS2"_s, u"DODOPIS3"_s, u"DODOPIS4"_s,
                                             u"DODOPIS5"_s};
    for (int i = 0; i < 5; ++i)
        v.append({descriptions[i], dok.DODOPIS[size_t(i)]});
    saved.id = qint32(db().insert(SalesTable, v));
}

// The records kept beside the document (RekordyDokumentu.h), the order it takes and the sources
// a collective takes in.
void cDatabaseServer::SalesSave::writeRecordsBeside()
{
    PrzyjeciaZamowien::zapiszDokument(db(), SalesTable, saved.id);
    DokumentyZbiorcze::przejmijZrodla(db(), m_dok.Zrodla, saved.id, m_dok.TypDokumentu == 1);
    rekordyZapisanego(db(), SalesTable, m_tryb, m_dok.dokumentWEdytorze, saved.id, m_dok.ILE_ZAPLACONO,
                      m_dok.DATA_DOKUMENTU, m_przed);
}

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
    // A delivery note (WZ) and its correction are no payment: they store none and hand none over.
    if (bezNaleznosci(kind.kod) && !dok.ILE_ZAPLACONO.isZero()) {
        DokumentSprzedazy bezZaplaty = dok;
        bezZaplaty.ILE_ZAPLACONO = Currency();
        return DokumentSprzedazyZapisz(bezZaplaty, trybDokumentu, nieSciagajZMagazynu);
    }
    // The fiscal receipt: due (0) for a new document of a kind whose receipt the settings offer,
    // unless it is a collective, whose goods reached the printer through its sources; a changed
    // document keeps its own mark, so one that reached the printer is not printed again.
    const std::optional<qint32> fiscal = trybDokumentu == Change ? dok.FiskalnyZmienianego
        : dok.Zrodla.isEmpty() && trybDokumentu != Correction && fiscalReceiptOffered(kind.kod)
        ? std::optional<qint32>(0)
        : std::nullopt;
    SavedDocument result;
    const bool saved = inTransaction([&] {
        SalesSave save(*this, dok, trybDokumentu, kind, nieSciagajZMagazynu, fiscal);
        const Outcome outcome = trybDokumentu == Correction ? save.correction()
            : trybDokumentu == Change                       ? save.change()
                                                            : save.newDocument();
        result = save.saved;
        if (outcome == Outcome::Saved)
            zanotujNalezne(db(), m_afterSave, true, result, dok.ILE_ZAPLACONO, dok.FORMA_PLATNOSCI);
        return outcome;
    });
    if (!saved)
        return RolledBack;

    // After the commit (the counter moved inside it): printout, fiscal receipt, cash hand-off.
    const qint32 id = result.id;
    g().ZmianaDokumentu = false;
    const PoZapisie steps = m_afterSave;
    if (steps.druk)
        runAfterCommit([&] { steps.druk->Drukuj(u"FVS"_s, id, 0); });
    if (steps.paragon && fiscal == 0)
        runAfterCommit([&] {
            if (fiscalReceiptOffered(kind.kod))
                steps.paragon->ZaproponujParagon(id);
        });
    przekazZaplate(db(), steps, true, id, result.naleznosc - result.ruch, result.naleznosc, dok.ILE_ZAPLACONO,
                   result.korekta, trybDokumentu == Change, result.zwrot, dok.FORMA_PLATNOSCI);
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

// One purchase save inside its transaction: what its steps share, and the path of each mode (a
// new document, a change of a stored one, a correction) as the steps it takes, in the order they
// run.
class cDatabaseServer::PurchaseSave {
public:
    PurchaseSave(cDatabaseServer &s, const DokumentZakupu &dok, qint32 trybDokumentu);

    Outcome newDocument();
    Outcome change();
    Outcome correction();

    SavedDocument saved;
    const QString code; // the kind the document is stored as

private:
    platform::db::Database &db() const { return m_s.db(); }
    void takeBackCorrected();
    void refuseBeforeBalance();
    void recheckOtherDesks();
    Outcome store(bool kept);
    bool writeLines();
    void keepLotDates();
    void weighCorrection();
    void number(bool kept);
    void writeHeader();
    void writeRecordsBeside();

    cDatabaseServer &m_s;
    const DokumentZakupu &m_dok;
    const qint32 m_tryb;
    bool m_failed = false; // a step that failed: the save goes on and rolls back at the end
    const StoredDocument m_corrected; // of a correction
    const qint32 m_warehouse;
    const WMagazynie m_own;
    // the payment before this save: the stored version of a change, the corrected document
    const std::optional<StanZaplaty> m_przed;
    // the average mode weighs a correction's lots by what it changes
    std::optional<WazenieRoznicy> m_wazenie;
    // A correction is weighed by what it changes: the corrected document's goods leave their
    // lots, the correction's come in, and only a lot left short of what it held is refused.
    QList<std::pair<qint32, Currency>> m_lotsBefore;
    QList<PrzyjetaLinia> m_receivedLines;
    qint64 m_recordsFrom = 0;
    QList<std::pair<qint32, QVariant>> m_lotDates;
    QDate m_receiptDate;
    SumyDokumentu m_sums;
    qint32 m_list = 0;
    Liczniki::NadanyNumer m_number;
    // A correction of a VAT RR invoice is a VAT RR correction: the corrected invoice's RR number
    // and the farmer's identity document, as it stored them.
    std::optional<FieldValues> m_correctedRR;
};

namespace {

// The RR columns of purchase `id` when it is a VAT RR invoice (or an RR correction); none otherwise.
std::optional<FieldValues> rrColumns(platform::db::Database &db, qint32 id)
{
    static const QStringList columns = {u"NR_RR"_s,  u"RODZ_DOW"_s,    u"NR_DOW"_s,
                                        u"WYST_PRZEZ"_s, u"WYDANO_DNIA"_s, u"PRZEDSTAWICIEL"_s};
    RecordSet rs = db.query(u"SELECT CZY_RR, %1 FROM dokumenty_zakupu WHERE ID=?"_s.arg(columns.join(u", "_s)), {id});
    if (rs.eof() || rs.isNull(0) || rs.getInt(0) == 0)
        return std::nullopt;
    FieldValues v;
    for (int i = 0; i < columns.size(); ++i)
        v.append({columns[i], rs.value(i + 1)});
    return v;
}

} // namespace

cDatabaseServer::PurchaseSave::PurchaseSave(cDatabaseServer &s, const DokumentZakupu &dok, qint32 trybDokumentu)
    : code(purchaseCode(dok, trybDokumentu))
    , m_s(s)
    , m_dok(dok)
    , m_tryb(trybDokumentu)
    , m_corrected(trybDokumentu == Correction ? storedDocument(s.db(), dok.dokumentKorygowany, false)
                                              : StoredDocument())
    , m_warehouse(trybDokumentu == Correction ? m_corrected.warehouse : s.MagazynZapisu())
    , m_own(s, m_warehouse)
    , m_przed(trybDokumentu == Change       ? dok.ZaplataZmienianego
              : trybDokumentu == Correction ? stanZaplaty(s.db(), PurchaseTable, dok.dokumentKorygowany)
                                            : std::nullopt)
    , m_receiptDate(dok.DATA_TRANSAKCJI)
    , m_correctedRR(trybDokumentu == Correction ? rrColumns(s.db(), dok.dokumentKorygowany) : std::nullopt)
{
}

// A new document: refused before its warehouse's last opening balance and when another desk took
// its order meanwhile, then stored.
cDatabaseServer::Outcome cDatabaseServer::PurchaseSave::newDocument()
{
    refuseBeforeBalance();
    recheckOtherDesks();
    return store(false);
}

// A change stores the document anew in its stored version's warehouse, under the number it keeps; its
// records follow it.
cDatabaseServer::Outcome cDatabaseServer::PurchaseSave::change()
{
    refuseBeforeBalance();
    recheckOtherDesks();
    return store(true);
}

// A correction, in the corrected document's warehouse: that document's goods leave their lots
// before the correction's come in, the lots keep their dates and are weighed by the difference,
// and the corrected document's records are counted in the correction.
cDatabaseServer::Outcome cDatabaseServer::PurchaseSave::correction()
{
    takeBackCorrected();
    recheckOtherDesks();
    if (!writeLines())
        return Outcome::ListRefused;
    keepLotDates();
    if (!m_failed)
        weighCorrection();
    number(false);
    writeHeader();
    writeRecordsBeside();
    return m_failed ? Outcome::Failed : Outcome::Saved;
}

// The lines with their stock moves, the number (`kept` by a change), the header and the records
// kept beside the document.
cDatabaseServer::Outcome cDatabaseServer::PurchaseSave::store(bool kept)
{
    if (!writeLines())
        return Outcome::ListRefused;
    number(kept);
    writeHeader();
    writeRecordsBeside();
    return Outcome::Saved;
}

// The corrected document, unless it is from before its warehouse's last opening balance and the
// correction changes its quantities, is marked corrected and its goods taken back from their
// lots; what the lots held and their dates are kept for the correction's own lines.
void cDatabaseServer::PurchaseSave::takeBackCorrected()
{
    m_wazenie.emplace(m_s);
    // a purchase from before its warehouse's last opening balance: prices only
    if (m_s.PrzedBilansem(m_corrected.date, m_corrected.warehouse, PurchaseTable, m_dok.dokumentKorygowany)
        && !sameQuantities(m_corrected.lines, m_dok.Pozycje))
        m_s.OdmowPrzedBilansem(m_corrected.date, m_corrected.warehouse, PurchaseTable, m_dok.dokumentKorygowany);
    if (!m_s.ExecuteSQl(u"UPDATE dokumenty_zakupu SET korygowany=? WHERE id=?"_s, {true, m_dok.dokumentKorygowany}))
        m_failed = true;
    if (!m_s.m_afterSave.rejestr)
        throw OdmowaZapisu(u"Zwrot towarów dokumentu korygowanego nie jest dostępny."_s, QString(), vbCritical);
    const QList<PrzyjetaLinia> receivedLines =
        m_s.PrzyjeteLinie(PurchaseTable, u"listy_towarowe_zakupu"_s, m_dok.dokumentKorygowany);
    m_receivedLines = receivedLines;
    m_lotsBefore = m_s.StanyPartii(receivedLines);
    m_recordsFrom = m_s.OstatniRekordPartii() + 1;
    // The corrected document's lots keep their purchase dates; a lot the correction makes anew
    // takes the corrected document's.
    for (const PrzyjetaLinia &l : receivedLines)
        m_lotDates.append({l.partia, db().scalar(u"SELECT DATA_ZAKUPU FROM towary WHERE ID=?"_s, {l.partia})});
    m_receiptDate =
        db().scalar(u"SELECT DATA_TRANSAKCJI FROM dokumenty_zakupu WHERE ID=?"_s, {m_dok.dokumentKorygowany}).toDate();
    if (!m_s.m_afterSave.rejestr->ZwrocDokumentZakupu(m_dok.dokumentKorygowany, true))
        m_failed = true;
}

void cDatabaseServer::PurchaseSave::refuseBeforeBalance()
{
    m_s.OdmowNowegoPrzedBilansem(m_dok.DATA_DOKUMENTU, m_warehouse);
}

// The order the document takes, which another desk may have taken meanwhile.
void cDatabaseServer::PurchaseSave::recheckOtherDesks()
{
    m_s.ZamowienieNiePrzyjete(m_dok.ID_ZAMOWIENIA, m_dok.ZamowieniePonownie, m_dok.ZamowienieWczytane);
}

// The lines with their stock moves; false when the list was refused.
bool cDatabaseServer::PurchaseSave::writeLines()
{
    m_sums = sumyZakupu(m_dok.Pozycje, g().CenyOdNetto);
    // a VAT RR refund is reckoned once for each rate; its lines carry it between them
    m_list = m_s.TowaryZapiszListe(u"listy_towarowe_zakupu"_s,
                                   m_dok.CZY_RR ? pozycjeWgSum(m_dok.Pozycje, m_sums, g().CenyOdNetto) : m_dok.Pozycje,
                                   m_receiptDate.isValid() ? m_receiptDate : m_dok.DATA_TRANSAKCJI,
                                   TypListyTowarowej::Zakup, false);
    return m_list != 0;
}

void cDatabaseServer::PurchaseSave::keepLotDates()
{
    for (const auto &[lot, date] : m_lotDates)
        db().execute(u"UPDATE towary SET DATA_ZAKUPU=? WHERE ID=?"_s, {date, lot});
}

void cDatabaseServer::PurchaseSave::weighCorrection()
{
    m_s.WazRoznice(m_lotsBefore, u"Korekta dokumentu "_s + m_s.OpisZakupu(m_dok.dokumentKorygowany),
                   u"Korekta nie została zapisana."_s, m_recordsFrom, m_receivedLines);
}

// `kept`: the number of a document saved again. A VAT RR number was confirmed by the user: a
// taken one is refused, never replaced.
void cDatabaseServer::PurchaseSave::number(bool kept)
{
    // an RR correction is numbered as every correction is
    const bool rr = m_dok.CZY_RR && code != u"FVZK"_s;
    Liczniki::Numeracja numbering = m_dok.Numeracja;
    if (rr && numbering.zrodlo == Liczniki::ZrodloNumeru::Licznik)
        numbering.zrodlo = Liczniki::ZrodloNumeru::Wpisany;
    m_number = m_s.numberInSave(rr ? u"FVRR"_s : code, rr ? m_dok.NUMER_RR : m_dok.NUMER,
                                rr ? m_dok.NR_ROZSZERZENIE_RR : m_dok.NR_ROZSZERZENIE, numbering, kept,
                                m_dok.DATA_DOKUMENTU, m_warehouse);
}

// The supplier and the header row.
void cDatabaseServer::PurchaseSave::writeHeader()
{
    const DokumentZakupu &dok = m_dok;
    const qint32 supplier = m_s.customerId(dok.Dostawca, dok.PRZEDSTAWICIEL);
    FieldValues v = {
        {u"RODZAJ"_s, code},
        {u"NUMER"_s, m_number.numer},
        {u"NR_ROZSZERZENIE"_s, m_number.pelny},
        {u"DATA_DOKUMENTU"_s, dok.DATA_DOKUMENTU},
        {u"DATA_TRANSAKCJI"_s, dok.DATA_TRANSAKCJI},
        {u"NR_KLIENTA"_s, supplier},
        {u"LISTA_TOWAROWA"_s, m_list},
        {u"NR_DOKUMENTU_DOSTAWCY"_s, dok.NR_DOKUMENTU_DOSTAWCY},
        {u"FORMA_PLATNOSCI"_s, dok.FORMA_PLATNOSCI},
        {u"NA_MAGAZYN"_s, m_warehouse},
        {u"W_CIAGU_DNI"_s, dok.W_CIAGU_DNI},
        {u"DATA_PLATNOSCI"_s, dok.keptDueDate.value_or(dok.DATA_TRANSAKCJI.addDays(dok.W_CIAGU_DNI))},
        {u"ILE_ZAPLACONO"_s, QVariant::fromValue(dok.ILE_ZAPLACONO)},
        {u"ID_ZAMOWIENIA"_s, dok.ID_ZAMOWIENIA},
    };
    v += partyColumns(u"KLIENT"_s, dok.Dostawca, false);
    writeVatSlots(v, m_sums);
    saved.korekta = code == u"FVZK"_s;
    const StanZaplaty po{dok.ILE_ZAPLACONO, m_sums.WARTOSC_BRUTTO, saved.korekta, {}};
    saved.ruch = ruchZaplaty(m_przed, po);
    saved.naleznosc = ruchZaplaty(std::nullopt, po);
    saved.zwrot = zwrotNadplaty(m_tryb, m_przed, po);
    v += FieldValues{
        {u"ZAPLACONY"_s, zaplacony(dok.ILE_ZAPLACONO, m_sums.WARTOSC_BRUTTO, saved.korekta)},
        {u"KOREKTA_DO_DOKUMENTU"_s,
         saved.korekta
             ? (dok.korektaDokumentuWEdytorze != 0 ? dok.korektaDokumentuWEdytorze : dok.dokumentKorygowany)
             : 0},
        {u"KOREKTA_NAZWA"_s, dok.KOREKTA_NAZWA},
        {u"KORYGOWANY"_s, false},
        {u"NR_MAGAZYNU"_s, m_warehouse},
        {u"WYSTAWIAJACY"_s, g().NazwaUzytkownika},
        {u"CZY_RR"_s, dok.CZY_RR || m_correctedRR ? -1 : 0},
    };
    if (m_correctedRR)
        v += *m_correctedRR;
    else if (dok.CZY_RR)
        v += FieldValues{{u"NR_RR"_s, dok.NUMER_RR},          {u"RODZ_DOW"_s, dok.RODZ_DOW},
                         {u"NR_DOW"_s, dok.NR_DOW},           {u"WYST_PRZEZ"_s, dok.WYST_PRZEZ},
                         {u"WYDANO_DNIA"_s, dok.WYDANO_DNIA}, {u"PRZEDSTAWICIEL"_s, dok.PRZEDSTAWICIEL}};
    saved.id = qint32(db().insert(PurchaseTable, v));
}

// The records kept beside the document (RekordyDokumentu.h) and the order it takes.
void cDatabaseServer::PurchaseSave::writeRecordsBeside()
{
    PrzyjeciaZamowien::zapiszDokument(db(), PurchaseTable, saved.id);
    rekordyZapisanego(db(), PurchaseTable, m_tryb, m_tryb == Change ? m_dok.dokumentZmieniany : m_dok.dokumentKorygowany,
                      saved.id, m_dok.ILE_ZAPLACONO, m_dok.DATA_DOKUMENTU, m_przed);
}

qint32 cDatabaseServer::DokumentZakupuZapisz(const DokumentZakupu &dok, qint32 trybDokumentu)
{
    SavedDocument result;
    bool rrInvoice = false;
    const bool saved = inTransaction([&] {
        PurchaseSave save(*this, dok, trybDokumentu);
        const Outcome outcome = trybDokumentu == Correction ? save.correction()
            : trybDokumentu == Change                       ? save.change()
                                                            : save.newDocument();
        result = save.saved;
        rrInvoice = save.code == u"FVRR"_s;
        if (outcome == Outcome::Saved)
            zanotujNalezne(db(), m_afterSave, false, result, dok.ILE_ZAPLACONO, dok.FORMA_PLATNOSCI);
        return outcome;
    });
    if (!saved) // reported by inTransaction, where the old program said nothing
        return RolledBack;
    if (rrInvoice)
        g().WywolanieRR = false;

    g().ZmianaDokumentu = false;
    const qint32 id = result.id;
    const PoZapisie steps = m_afterSave;
    const QString printout = result.korekta ? u"FVZK"_s : g().DokumentRR ? u"FVRR"_s : u"FVZ"_s;
    g().DokumentRR = false;
    if (steps.druk)
        runAfterCommit([&] { steps.druk->Drukuj(printout, id, 0); });
    przekazZaplate(db(), steps, false, id, result.naleznosc - result.ruch, result.naleznosc, dok.ILE_ZAPLACONO,
                   result.korekta, trybDokumentu == Change, result.zwrot, dok.FORMA_PLATNOSCI);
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

// ---- a sale's change ----------------------------------------------------------------------

namespace PobraniaZmiany {

// Kept in a table of the connection's own: it lives inside the change's transaction only.
void zachowaj(platform::db::Database &db, qint32 id)
{
    db.execute(u"CREATE TEMP TABLE IF NOT EXISTS POBRANIA_ZMIENIANEGO (INDEKS TEXT, NR_TOWARU INTEGER, "
               u"ILOSC CURRENCY, CENA_N CURRENCY, CENA_B CURRENCY)"_s);
    db.execute(u"DELETE FROM temp.POBRANIA_ZMIENIANEGO"_s);
    db.execute(u"INSERT INTO temp.POBRANIA_ZMIENIANEGO (INDEKS, NR_TOWARU, ILOSC, CENA_N, CENA_B) "
               u"SELECT l.INDEKS, p.NR_TOWARU, p.ILOSC, p.CENA_N, p.CENA_B FROM dokumenty_sprzedazy d "
               u"JOIN listy_towarowe_sprzedazy l ON l.NR_LISTY=d.LISTA_TOWAROWA "
               u"JOIN POBRANIA_PARTII p ON p.LISTA='LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA=l.ID "
               u"AND p.PRZYJECIE=0 WHERE d.ID=? ORDER BY l.ID, p.ID"_s,
               {id});
}

QHash<QString, std::vector<cDatabaseServer::Pobranie>> wez(platform::db::Database &db)
{
    QHash<QString, std::vector<cDatabaseServer::Pobranie>> wynik;
    if (!db.scalar(u"SELECT 1 FROM temp.sqlite_master WHERE name='POBRANIA_ZMIENIANEGO'"_s).isValid())
        return wynik;
    for (RecordSet rs = db.query(u"SELECT INDEKS, NR_TOWARU, ILOSC, CENA_N, CENA_B FROM temp.POBRANIA_ZMIENIANEGO "
                                 u"ORDER BY rowid"_s);
         !rs.eof(); rs.next())
        wynik[rs.getString(0)].push_back({rs.getInt(1), rs.getCurrency(2), rs.getCurrency(3), rs.getCurrency(4)});
    db.execute(u"DELETE FROM temp.POBRANIA_ZMIENIANEGO"_s);
    return wynik;
}

} // namespace PobraniaZmiany

} // namespace magazyn
