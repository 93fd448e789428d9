/*
 * Runs the saves of warehouse documents in one transaction and supplies the checks, reads and line
 * arithmetic they share. ZapiszWTransakcji is the frame: the helpers called from its callback stop
 * a save by throwing, the unwinding rolls the transaction back, and only then does a handler show
 * the message. ZapiszListe therefore belongs inside that frame, and so does WymagajStanu, whose
 * refusal is shown there. The remaining functions keep no state: some read a single value, others
 * check or recompute lines, or turn typed text into a date or number.
 */
#include "magazyn/warehouse/Wspolne.h"

#include <limits>
#include <tuple>

#include "magazyn/controls/CWin.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn::magazynowe {

void BladTransakcji(const QString &tekst)
{
    MsgBox(tekst, vbInformation, u"Błąd"_s);
    Okno().ShowError(g().ObszarRoboczy);
}

void BladBazy(const platform::db::DbError &e, const QString &tekst)
{
    if (e.number() == basDokumenty::BladZgloszony)
        return;
    platform::db::Workspace *ws = g().ObszarRoboczy;
    // Only the last entry is compared, so an error the engine has just listed is not listed twice.
    if (ws && (ws->errors().isEmpty() || ws->errors().constLast() != e.info()))
        ws->addError(e.info());
    if (tekst.isEmpty())
        Okno().ShowError(ws);
    else
        BladTransakcji(tekst);
}

namespace {
// Local to this source file, so no other one can catch it by type: ZapiszListe throws it and
// ZapiszWTransakcji turns it into a message.
struct ListaOdrzucona {};
} // namespace

qint32 ZapiszWTransakcji(platform::db::Database &db, const std::function<qint32()> &zapis)
{
    qint32 wynik = 0;
    try {
        // Declared inside the try, so it is destroyed before a handler runs and no dialog waits
        // with the transaction open.
        platform::db::Transaction t(db);
        const qint32 id = zapis();
        if (id > 0)
            t.commit();
        // Reached only when the commit did not throw; after a failed commit the result stays 0. A
        // negative ID also ends as 0, uncommitted.
        wynik = id > 0 ? id : 0;
    } catch (const platform::db::DbError &e) {
        BladBazy(e);
    } catch (const ListaOdrzucona &) {
        BladTransakcji(AnulujeZapis);
    } catch (const OdmowaZapisu &o) {
        o.pokaz(); // rolled back by now
    }
    // The next proposals follow the counters as this and every other desk left them.
    Liczniki::WczytajLiczniki();
    return wynik;
}

void ZapiszListe(const QString &tabela, const QList<PozycjaDokumentu> &linie, QDate data, int typ,
                 QHash<QString, std::vector<cDatabaseServer::Pobranie>> *pierwsze)
{
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!serwer || serwer->TowaryZapiszListe(tabela, linie, data, typ, false, false, pierwsze) == 0)
        throw ListaOdrzucona{};
}

void ZapiszWartoscWydania(platform::db::Database &db, const QString &dokumenty, const QString &kolumna,
                          const QString &linie, qint32 lista, qint32 id)
{
    // The lines must be stored before this runs, as the sum is read back from their table.
    // COALESCE makes a list without lines worth 0 instead of NULL.
    db.execute(u"UPDATE %1 SET %2=(SELECT COALESCE(SUM(W_CENA_ZAKUPU_N), 0) FROM %3 WHERE NR_LISTY=?) WHERE ID=?"_s.arg(
                   dokumenty, kolumna, linie),
               {lista, id});
}

PozycjaDokumentu PozycjaZakupu(const platform::db::RecordSet &rs, int od)
{
    // A NULL amount reads as zero.
    const auto kwota = [&rs](int i) { return rs.isNull(i) ? Currency() : rs.getCurrency(i); };
    PozycjaDokumentu p;
    p.NAZWA = rs.getString(od);
    p.INDEKS = rs.getString(od + 1);
    p.ILOSC = kwota(od + 2);
    p.JM = rs.getString(od + 3);
    p.CENA_N = kwota(od + 4);
    p.VAT_STAWKA = rs.getString(od + 5);
    p.CENA_B = kwota(od + 6);
    p.W_CENA_N = kwota(od + 7);
    p.W_VAT_WARTOSC = kwota(od + 8);
    p.W_CENA_B = kwota(od + 9);
    return p;
}

qint32 NastepnaLista(platform::db::Database &db, const QString &tabela)
{
    // Table names come from the code only.
    const QVariant m = db.scalar(u"SELECT MAX(nr_listy) FROM "_s + tabela);
    // MAX over an empty table is NULL, which gives 0 + 1 = 1. Nothing is reserved: two calls with
    // no line written between them return the same number.
    return (m.isValid() && !m.isNull() ? m.toInt() : 0) + 1;
}

Currency StanTowaru(platform::db::Database &db, const QString &indeks, qint32 magazyn)
{
    auto rs = db.query(u"SELECT SUM(ilosc) FROM towary WHERE indeks=? AND nr_magazynu=?"_s, {indeks, magazyn});
    // SUM without grouping yields a row even when no lot matches, with NULL in it; that counts as
    // zero stock.
    return rs.eof() || rs.isNull(0) ? Currency() : rs.getCurrency(0);
}

QString OpisTowaru(const QString &nazwa, const QString &indeks)
{
    return u"Towar: "_s + nazwa + u',' + indeks + u"\r\n"_s;
}

void WymagajStanu(platform::db::Database &db, const QList<PozycjaDokumentu> &linie, qint32 magazyn)
{
    // Summing per code matters: with 10 in stock, two lines of 6 would each pass alone, but
    // together they need 12 and are refused.
    const IlosciTowarow ilosci(linie);
    for (const IlosciTowarow::Towar &t : ilosci.towary()) {
        const Currency stan = StanTowaru(db, t.INDEKS, magazyn);
        if (stan < t.ILOSC)
            throw OdmowaZapisu(OpisTowaru(linie[t.linia].NAZWA, t.INDEKS)
                                   + u"Brak wystarczającej ilości w magazynie (jest:"_s
                                   + platform::text::formatShortest(stan) + u')',
                               u"Błąd"_s);
    }
}

bool IlosciDodatnie(const QList<PozycjaDokumentu> &linie)
{
    // Blank lines are skipped, so an unused row does not block the save.
    for (const PozycjaDokumentu &p : linie)
        if (!p.pusta() && p.ILOSC <= Currency()) {
            MsgBox(OpisTowaru(p.NAZWA, p.INDEKS) + u"Ilość musi być większa od zera."_s, vbExclamation,
                   u"Błąd"_s);
            return false;
        }
    return true;
}

int KierunekPoEdycji(int kierunek, int kolumna, bool cenyOdNetto)
{
    // A price edit always sets the direction; a quantity or rate edit sets it only while none is
    // chosen. Starting from 0 with cenyOdNetto true, a quantity edit gives OdNetto, a later gross
    // edit OdBrutto, and a rate edit then keeps OdBrutto.
    switch (kolumna) {
    case 4:
        return OdNetto;
    case 6:
        return OdBrutto;
    case 2:
    case 5:
        return kierunek == Niewybrany ? (cenyOdNetto ? OdNetto : OdBrutto) : kierunek;
    default:
        return kierunek;
    }
}

void PrzeliczLinie(PozycjaDokumentu &p, int kierunek)
{
    if (kierunek != OdNetto && kierunek != OdBrutto)
        return;
    const bool odNetto = kierunek == OdNetto;
    std::tie(p.CENA_N, p.CENA_B) = purchasePrices(odNetto ? p.CENA_N : p.CENA_B, p.VAT_STAWKA, odNetto);
    // Unit prices 10.00 and 12.30 with quantity 3 give 30.00 net and 36.90 gross, so VAT is 6.90.
    // Taking VAT as the difference keeps net plus VAT equal to gross.
    p.W_CENA_N = p.CENA_N * p.ILOSC;
    p.W_CENA_B = p.CENA_B * p.ILOSC;
    p.W_VAT_WARTOSC = p.W_CENA_B - p.W_CENA_N;
}

Currency SumaNetto(const QList<PozycjaDokumentu> &linie)
{
    Currency s;
    for (const PozycjaDokumentu &p : linie)
        s += p.W_CENA_N;
    return s;
}

std::optional<QDate> DataZTekstu(const QString &tekst)
{
    const std::optional<QDate> d = platform::text::parseDate(tekst.trimmed());
    if (!d || !d->isValid()) {
        MsgBox(u"'"_s + tekst.trimmed() + u"' nie jest datą."_s, vbExclamation, u"Błąd"_s);
        return std::nullopt;
    }
    return d;
}

std::optional<qint32> NumerZTekstu(const QString &tekst)
{
    bool ok = false;
    // Read as 64 bits, so the range test sees the true value: 2147483647 passes and 2147483648 is
    // refused. Empty text fails through ok.
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max()) {
        // arg applies to the last literal alone, so a "%1" typed by the user is shown unchanged.
        MsgBox(u"'"_s + tekst.trimmed() + u"' nie jest poprawnym numerem dokumentu (liczba całkowita od 1 do %1)."_s.arg(
                   std::numeric_limits<qint32>::max()),
               vbExclamation, u"Błąd"_s);
        return std::nullopt;
    }
    return qint32(n);
}

} // namespace magazyn::magazynowe
