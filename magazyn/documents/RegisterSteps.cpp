#include "magazyn/documents/RegisterSteps.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/ZachowaneDokumenty.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorInfo;
using platform::db::RecordSet;
using platform::db::Workspace;
using namespace platform::ui;

namespace magazyn::basDokumenty {

namespace {

Workspace *workspace()
{
    if (g().BazaDanych && g().BazaDanych->workspace())
        return g().BazaDanych->workspace();
    return g().ObszarRoboczy;
}

// An error the workspace has not listed yet (one not raised by a statement) joins its list.
void listError(const ErrorInfo &e)
{
    Workspace *ws = workspace();
    if (ws && (ws->errors().isEmpty() || ws->errors().constLast() != e))
        ws->addError(e);
}

// The engine's errors in one box, one "Błąd numer <n>: <text>" line each; the list is then cleared.
void showErrors()
{
    Workspace *ws = workspace();
    if (!ws || ws->errors().isEmpty())
        return;
    QString tekst;
    for (const ErrorInfo &e : ws->errors())
        tekst += u"Błąd numer %1: %2\r"_s.arg(e.number).arg(e.text);
    ws->clearErrors();
    MsgBox(tekst, vbCritical);
}

void clearErrors()
{
    if (Workspace *ws = workspace())
        ws->clearErrors();
}

const QString kBladZwrotu = u"Błąd podczas próby zwrotu dokumentu."_s;

} // namespace

void ZglosZgloszony() { throw DbError(BladZgloszony, u"Błąd zgłoszony."_s); }

bool runInTransaction(FailureReport report, const Work &work)
{
    bool reported = false;
    std::optional<OdmowaZapisu> refusal;
    Database *db = g().BazaDanych;
    // Inside a caller's transaction a failure is the caller's to report, once it has rolled back.
    const bool nested = db && db->transactionLevel() > 0;
    try {
        cDatabaseServer *serwer = g().SerwerBazy;
        if (!db || !serwer)
            throw DbError(platform::db::ErrorNo::NotOpen, u"Nie otwarto bazy danych firmy."_s);
        platform::db::Transaction t(*db);
        work(*db, *serwer);
        t.commit();
        if (!nested)
            Liczniki::WczytajLiczniki();
        return true;
    } catch (const DbError &e) {
        if (nested)
            throw;
        if (e.number() == BladZgloszony)
            reported = true;
        else
            listError(e.info());
    } catch (OdmowaZapisu &o) {
        if (report == FailureReport::Return)
            o.potem(kBladZwrotu, u"Błąd"_s, vbInformation);
        if (nested)
            throw;
        refusal = o;
    } catch (const std::exception &e) {
        if (nested)
            throw;
        listError({0, QString::fromStdString(e.what())});
    }
    // Rolled back: the company is free again before anything is shown.
    if (refusal) {
        clearErrors();
        refusal->pokaz();
        return false;
    }
    switch (report) {
    case FailureReport::Return:
        MsgBox(kBladZwrotu, vbInformation, u"Błąd"_s);
        clearErrors();
        break;
    case FailureReport::Transaction:
    case FailureReport::Save:
        if (reported) {
            clearErrors();
            break;
        }
        MsgBox(report == FailureReport::Transaction ? u"Błąd. Anuluję transakcję."_s
                                                    : u"Błąd podczas transakcji. Anuluję zapis"_s,
               vbInformation, u"Błąd"_s);
        showErrors();
        break;
    }
    return false;
}

void refuseShortage(bool returnMessage)
{
    OdmowaZapisu o(u"Nie ma na magazynie wystarczającej ilości towaru do skasowania. Za dużo go sprzedano."_s,
                   u"Błąd"_s, vbInformation);
    if (returnMessage)
        o.potem(kBladZwrotu, u"Błąd"_s, vbInformation);
    throw o;
}

void takeBackReceipt(cDatabaseServer &serwer, Database &db, qint32 lot, Currency quantity, bool returnMessage,
                     const cDatabaseServer::PrzyjetaLinia *line)
{
    {
        // A missing lot is left to the service, which reports it as an error.
        RecordSet rs = db.query(u"SELECT ILOSC FROM towary WHERE ID=?"_s, {lot});
        if (!rs.eof() && rs.getCurrency(0) < quantity)
            refuseShortage(returnMessage);
    }
    serwer.TowarZwrotPrzychodu(lot, quantity, line);
}

void takeBackLine(cDatabaseServer &serwer, Database &db, const cDatabaseServer::PrzyjetaLinia &line, bool naRoznice,
                  bool returnMessage)
{
    if (naRoznice)
        serwer.TowarZwrotPrzychodu(line.partia, line.ilosc, &line);
    else
        takeBackReceipt(serwer, db, line.partia, line.ilosc, returnMessage, &line);
}

RecordSet documentRow(Database &db, const QString &table, const QString &columns, qint32 id)
{
    RecordSet rs = db.query(u"SELECT %1 FROM %2 WHERE ID=?"_s.arg(columns, table), {id});
    if (rs.eof())
        throw DbError(platform::db::ErrorNo::NoCurrentRow,
                      u"Nie znaleziono dokumentu o numerze %1 w tabeli %2."_s.arg(id).arg(table));
    return rs;
}

std::vector<GoodsLine> salesGoodsLines(Database &db, qint32 id)
{
    qint32 list = 0, warehouse = 0;
    bool takesStock = true;
    {
        const QString columns = u"LISTA_TOWAROWA,SCIAGA_Z_MAG,NR_MAGAZYNU"_s;
        RecordSet doc = db.query(u"SELECT %1 FROM dokumenty_sprzedazy WHERE ID=?"_s.arg(columns), {id});
        // a source a collective invoice keeps out of the register still holds its goods
        if (doc.eof())
            if (const QString kept = ZachowaneDokumenty::wybierz(db, {u"ID"_s, u"LISTA_TOWAROWA"_s, u"SCIAGA_Z_MAG"_s,
                                                                      u"NR_MAGAZYNU"_s},
                                                                 u"ID=?"_s, false);
                !kept.isEmpty())
                doc = db.query(u"SELECT %1 FROM (%2)"_s.arg(columns, kept), {id});
        if (doc.eof())
            doc = documentRow(db, u"dokumenty_sprzedazy"_s, columns, id); // a missing document is an error
        takesStock = doc.isNull(1) || doc.getBool(1);
        list = doc.getInt(0);
        warehouse = doc.isNull(2) || doc.getInt(2) == 0 ? g().BiezacyMagazyn : doc.getInt(2);
    }
    // A document saved without taking stock took only what its lines' records say (a collective's
    // lines beyond what its sources issued).
    std::vector<GoodsLine> lines;
    for (RecordSet rs = db.query(
             u"SELECT l.INDEKS, l.ILOSC, l.ID, l.WARTOSC_CENA_ZAKUPU_N, l.WARTOSC_CENA_ZAKUPU_B, (SELECT SUM(p.ILOSC) "
             u"FROM POBRANIA_PARTII p WHERE p.LISTA='LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA=l.ID AND "
             u"COALESCE(p.PRZYJECIE, 0) = 0) AS \"p [CURRENCY]\" FROM listy_towarowe_sprzedazy l "
             u"WHERE l.NR_LISTY=? AND NOT l.USLUGA_JEST ORDER BY l.ID"_s,
             {list});
         !rs.eof(); rs.next()) {
        GoodsLine l{rs.getString(0), rs.getCurrency(1), rs.getInt(2), warehouse, {}, {}};
        if (!takesStock) {
            if (rs.isNull(5))
                continue;
            l.quantity = rs.getCurrency(5);
            l.ownTakeOnly = true;
        } else if (!l.quantity.isZero() && !rs.isNull(3) && !rs.isNull(4)) {
            l.netPrice = rs.getCurrency(3) / l.quantity;
            l.grossPrice = rs.getCurrency(4) / l.quantity;
        }
        lines.push_back(l);
    }
    return lines;
}

namespace {

cDatabaseServer::WydanaLinia issued(const GoodsLine &l)
{
    cDatabaseServer::WydanaLinia w;
    w.lista = u"listy_towarowe_sprzedazy"_s;
    w.linia = l.line;
    w.indeks = l.indeks;
    w.magazyn = l.warehouse;
    w.ilosc = l.quantity;
    w.cenaN = l.netPrice;
    w.cenaB = l.grossPrice;
    return w;
}

} // namespace

void returnSalesLines(cDatabaseServer &serwer, Database &db, qint32 id, bool returnMessage)
{
    for (const GoodsLine &l : salesGoodsLines(db, id))
        if (!serwer.ZwrotWydania(issued(l)))
            refuseShortage(returnMessage);
}

void reissueSalesLines(cDatabaseServer &serwer, Database &db, qint32 id)
{
    for (const GoodsLine &l : salesGoodsLines(db, id)) {
        // A line of a document saved without taking stock (a collective's) is worth at gross,
        // besides what its own records took, what its sources issued, which stays.
        Currency sources;
        if (l.ownTakeOnly)
            if (const std::optional<Currency> records = LotRecords::saleRecordsGrossCost(db, l.line))
                sources = db.scalar(u"SELECT ZAKUP_BRUTTO FROM listy_towarowe_sprzedazy WHERE ID = ?"_s, {l.line})
                              .value<Currency>()
                    - *records;
        const std::optional<std::pair<Currency, Currency>> value = serwer.WydajPonownie(issued(l));
        if (!value)
            refuseShortage(true);
        // the line is worth what left the lots again, at their rates too
        db.execute(u"UPDATE listy_towarowe_sprzedazy SET WARTOSC_CENA_ZAKUPU_N=?, WARTOSC_CENA_ZAKUPU_B=? WHERE ID=?"_s,
                   {QVariant::fromValue(value->first), QVariant::fromValue(value->second), l.line});
        LotRecords::writeSaleGrossCost(db, l.line);
        if (!sources.isZero())
            db.execute(u"UPDATE listy_towarowe_sprzedazy SET ZAKUP_BRUTTO = ZAKUP_BRUTTO + ? WHERE ID = ?"_s,
                       {QVariant::fromValue(sources), l.line});
    }
}

void settleReissuedCorrection(Database &db, qint32 id)
{
    RecordSet rs = db.query(u"SELECT LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    if (rs.eof() || rs.isNull(1) || rs.getInt(1) == 0)
        return;
    LotRecords::settleCorrectionCosts(db, rs.getInt(0), rs.getInt(1));
}

void recountInDeletion(const QString &rodzaj, bool keep, qint32 magazyn)
{
    if (keep || !hasCounter(rodzaj))
        return;
    // Inside the deletion's write transaction: no other desk saves between the reading of the
    // highest number and the writing of the counter. A company without its counters' row has
    // nothing to recount. The counters in memory follow the file once the outermost frame has
    // ended (a caller's rollback undoes the recount too).
    const LicznikiDokumentow wPamieci = g().Liczniki;
    Liczniki::PrzesunLicznik(rodzaj, std::nullopt, magazyn);
    g().Liczniki = wPamieci;
}

} // namespace magazyn::basDokumenty
