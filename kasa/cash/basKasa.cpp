/*
 * Keeps each desk's name, balance and next numbers in step between the database and the array
 * g().Kasy, and applies the numbering and closing rules of cash documents. Numbers come from the
 * Serie counters: NastepnyNumer reads one, ZajmijNumer takes one inside the caller's transaction,
 * and the deletions push the counter past the number they free. A balance changes in KASY first,
 * and OdswiezKase copies the row into the array only after the commit, so a deletion that is
 * refused leaves the array as it was. SprawdzOkres guards closed days by throwing OdmowaZapisu
 * before anything is written.
 */
#include "kasa/cash/basKasa.h"
#include "common/procedures/SentenceAmount.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"

#include "common/procedures/basForm.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Serie.h"
#include "kasa/core/basDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kasa::basKasa {

namespace {

// A desk's record of the cache from its KASY row (NAZWA, STAN, ID) and this year's series.
void wpiszKase(Kasa &k, const platform::db::RecordSet &rs, const QHash<Serie::Klucz, qint32> &numery)
{
    // Both callers select the columns in this order. The row's ID is the key under which the
    // series of the desk are looked up.
    const qint64 id = rs.value(2).toLongLong();
    k.Nazwa = rs.getString(0);
    k.Stan = rs.isNull(1) ? Currency() : rs.getCurrency(1);
    // A kind missing from the hash gets 1, so the first document of a series carries number 1.
    k.Nr_KP = numery.value({id, u"KP"_s}, 1);
    k.Nr_KW = numery.value({id, u"KW"_s}, 1);
    k.Nr_RK = numery.value({id, u"RK"_s}, 1);
}

// The table name goes into the SQL text because a name cannot be bound as a parameter; the callers
// pass fixed literals only.
QList<Pozycja> slownik(platform::db::Database &db, const QString &tabela)
{
    QList<Pozycja> lista;
    auto rs = db.query(u"SELECT ID, NAZWA FROM %1 ORDER BY NAZWA"_s.arg(tabela));
    for (; !rs.eof(); rs.next())
        lista.append({qint32(rs.getLong(0)), rs.getString(1)});
    return lista;
}

// The column of a kind's counter, from the code only; "" for another kind.
QString kolumnaNumeru(const QString &rodzaj)
{
    // Returns the fixed spelling whatever the case given: "kp" yields "NR_KP". Callers cut the
    // first three characters off again to hand the kind to Serie in capitals.
    for (const QString &k : {u"KP"_s, u"KW"_s, u"RK"_s})
        if (rodzaj.compare(k, Qt::CaseInsensitive) == 0)
            return u"NR_"_s + k;
    return {};
}

} // namespace

void LoadKasy(platform::db::Database &db)
{
    // Position 0 stays empty so that desks count from 1; rows after the 400th are not read.
    std::array<Kasa, 401> &kasy = g().Kasy;
    kasy.fill(Kasa{});
    // One read of this year's series serves all the desks in the loop below.
    const QHash<Serie::Klucz, qint32> numery = Serie::Nastepne(db, QDate::currentDate().year());
    auto rs = db.query(u"SELECT NAZWA, STAN, ID FROM KASY ORDER BY rowid"_s);
    for (std::size_t n = 1; !rs.eof() && n < kasy.size(); rs.next(), ++n)
        wpiszKase(kasy[n], rs, numery);
}

void LoadTresci(platform::db::Database &db) { g().Tresci = slownik(db, u"TRESC"_s); }

void LoadOperacje(platform::db::Database &db) { g().Operacje = slownik(db, u"OPERACJA"_s); }

int IleKas(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT IleKas FROM tWersja ORDER BY rowid LIMIT 1"_s);
    return rs.eof() || rs.isNull(0) ? 399 : rs.getInt(0);
}

void FillKasy(platform::db::Database &db, QWidget *lista)
{
    // The stored count is limited to 0 to 400, so the loop cannot run past the array: -3 gives an
    // empty list, 500 gives 400 names.
    const int ile = std::clamp(IleKas(db), 0, int(g().Kasy.size()) - 1);
    namespace L = basDatabase::Listy;
    lista->setUpdatesEnabled(false);
    L::Wyczysc(lista);
    // List row n - 1 shows desk n, which is why windows add 1 to the chosen row to get the desk.
    for (int n = 1; n <= ile; ++n)
        L::Dodaj(lista, g().Kasy[std::size_t(n)].Nazwa);
    lista->setUpdatesEnabled(true);
    if (ile > 0)
        L::Wybierz(lista, 0);
}

void NazwyKas(QWidget *lista)
{
    namespace L = basDatabase::Listy;
    // Texts are changed in place, row n from position n + 1, so no row is added or removed and the
    // selection has no reason to move.
    for (int n = 0, ile = std::min(L::Ilosc(lista), int(g().Kasy.size()) - 1); n < ile; ++n)
        L::Zmien(lista, n, g().Kasy[std::size_t(n + 1)].Nazwa);
}

void ZapiszNumer(platform::db::Database &db, const QString &rodzaj, int kasa, qint32 numer)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return;
    const qint32 next = numer + 1;
    // Sets the counter rather than raising it, so it can also go down: storing number 4 makes 5
    // the next one even if the counter stood at 9.
    Serie::Ustaw(db, kasa, kolumna.mid(3), QDate::currentDate().year(), next);
    // The table has been written by now; the bound protects only the cached copy.
    if (kasa < 1 || kasa >= int(g().Kasy.size()))
        return;
    Kasa &k = g().Kasy[std::size_t(kasa)];
    (kolumna == u"NR_KP"_s ? k.Nr_KP : kolumna == u"NR_KW"_s ? k.Nr_KW : k.Nr_RK) = next;
}

// Serves StanPoUsunieciu as a factor: a KW of 50 counts as -50, and a kind that is neither KP nor
// KW adds nothing.
int ZnakRodzaju(const QString &rodzaj)
{
    if (rodzaj.compare(u"KP"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (rodzaj.compare(u"KW"_s, Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

namespace {

// The two user texts of the number suffix. They are compared as a pair, so ZmienRozNumeru notices
// a change to either one.
struct TekstyUzytkownika {
    QString rnr1, rnr2;
    bool operator==(const TekstyUzytkownika &) const = default;
};

// Without a tWersja row both texts are empty, and SufiksNazwy then leaves them out together with
// their slashes.
TekstyUzytkownika tekstyUzytkownika(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT RNr1, RNr2 FROM tWersja ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return {};
    return {rs.getString(0), rs.getString(1)};
}

// Null outside 1 to 400, so callers test the pointer instead of repeating the range; 0 counts as
// no desk.
Kasa *wCache(int kasa)
{
    return kasa >= 1 && kasa < int(g().Kasy.size()) ? &g().Kasy[std::size_t(kasa)] : nullptr;
}

} // namespace

QString Sufiks(platform::db::Database &db, int kasa, int rok)
{
    // the desk's name as stored now: a desk renamed at another desk numbers under its new name
    const QVariant nazwa = db.scalar(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {kasa});
    // The cached name is used only when the query yields no valid value; without a cache record
    // either, the name part is empty.
    const Kasa *k = wCache(kasa);
    return SufiksNazwy(db, nazwa.isValid() ? nazwa.toString() : k ? k->Nazwa : QString(), rok);
}

QString SufiksPoZmianieNazwy(const QString &sufiks, const QString &stara, const QString &nowa)
{
    // [user text/]name/year[/user text]: the name stands at the start or after the first "/"
    const auto nazwaOd = [&](qsizetype od) {
        // The slash belongs to the match, so desk "KAS1" is not found in "KAS10/2024".
        if (!sufiks.mid(od).startsWith(stara + u'/'))
            return false;
        const QString reszta = sufiks.mid(od + stara.size() + 1);
        // Four digits must follow the name, then the end or a slash. In "01/01/2024" with the desk
        // "01" the leading user text is therefore passed over, because "01/2" is not a year, and
        // the second "01" is the one replaced.
        if (reszta.size() < 4 || !std::all_of(reszta.begin(), reszta.begin() + 4, [](QChar c) { return c.isDigit(); }))
            return false;
        return reszta.size() == 4 || reszta.at(4) == u'/';
    };
    if (nazwaOd(0))
        return nowa + sufiks.mid(stara.size());
    // For "A/01/2024/X" and "01" renamed to "KAS1" the slash is at 1: "A/" is kept, the new name
    // follows, and the rest from position 4 is "/2024/X".
    if (const qsizetype ukosnik = sufiks.indexOf(u'/'); ukosnik >= 0 && nazwaOd(ukosnik + 1))
        return sufiks.left(ukosnik + 1) + nowa + sufiks.mid(ukosnik + 1 + stara.size());
    return sufiks;
}

QString SufiksNazwy(platform::db::Database &db, const QString &nazwaKasy, int rok)
{
    const TekstyUzytkownika t = tekstyUzytkownika(db);
    QString s;
    if (!t.rnr1.isEmpty())
        s += t.rnr1 + u'/';
    // The year is padded to four digits, the form SufiksPoZmianieNazwy looks for after the name.
    // Texts "A" and "X" with desk "01" give "A/01/2024/X", no texts give "01/2024".
    s += nazwaKasy + u'/' + QString::number(rok).rightJustified(4, u'0');
    if (!t.rnr2.isEmpty())
        s += u'/' + t.rnr2;
    return s;
}

qint32 NastepnyNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return 0;
    const qint32 zapisany = Serie::Nastepny(db, kasa, kolumna.mid(3), rok);
    if (kolumna == u"NR_RK"_s) {
        // A stored report can stand above the series: counter 5 and highest report 7 give 8. The
        // year is that of the report's last day, so a report from December into January counts in
        // the new year. MAX over no rows is null, and then the counter alone decides.
        const QVariant ost = db.scalar(u"SELECT MAX(NUMER) FROM RK WHERE NR_KASY = ? AND YEAR(DO_DNIA) = ?"_s,
                                       {kasa, rok});
        if (!ost.isNull())
            return std::max(zapisany, ost.toInt() + 1);
    }
    return zapisany;
}

NumerKasowy LoadRozNumeru(platform::db::Database &db, qint16 &kasa, const QString &rodzaj, const QDate &data)
{
    // The argument is a reference, so the caller goes on with the same desk the number was made
    // for.
    if (kasa <= 0)
        kasa = 1;
    // An invalid date falls back to the current year, for the number and the suffix alike.
    const int rok = (data.isValid() ? data : QDate::currentDate()).year();
    return {NastepnyNumer(db, rodzaj, kasa, rok), Sufiks(db, kasa, rok)};
}

qint32 ZajmijNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 wpisany,
                   qint32 *odczytany)
{
    const qint32 przed = NastepnyNumer(db, rodzaj, kasa, rok);
    if (odczytany)
        *odczytany = przed;
    // With the counter at 8, a typed 5 becomes 8 and the counter moves to 9; a typed 12 stays 12
    // and the counter moves to 13, skipping 8 to 11.
    const qint32 numer = std::max(wpisany, przed);
    // at or above the counter as read: the series moves on past it
    Serie::Podnies(db, kasa, rodzaj, rok, numer + 1);
    return numer;
}

void PodniesLicznik(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 numer)
{
    Serie::Podnies(db, kasa, rodzaj, rok, numer + 1);
}

void ZwiekszStanKasy(platform::db::Database &db, int kasa, Currency kwota)
{
    // The addition is done by the database on the stored value, not on one read earlier, so
    // amounts booked by other desks in between are kept. A null balance counts as 0.
    db.execute(u"UPDATE KASY SET STAN = COALESCE(STAN, 0) + ? WHERE ID = ?"_s, {QVariant::fromValue(kwota), kasa});
}

void OdswiezKase(platform::db::Database &db, int kasa)
{
    Kasa *k = wCache(kasa);
    if (!k)
        return;
    auto rs = db.query(u"SELECT NAZWA, STAN, ID FROM KASY WHERE ID = ?"_s, {kasa});
    // A desk no longer in KASY keeps its last cached record.
    if (rs.eof())
        return;
    wpiszKase(*k, rs, Serie::Nastepne(db, QDate::currentDate().year(), kasa));
}

QString RaportOkresu(platform::db::Database &db, int kasa, const QDate &dzien)
{
    if (!dzien.isValid())
        return {};
    // Both end days belong to the report. The start is compared with the following day, so a start
    // stored with a time on the day itself still matches. Among overlapping reports the earliest
    // start is named.
    auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA FROM RK WHERE NR_KASY = ? AND OD_DNIA < ? AND "
                       u"DO_DNIA >= ? ORDER BY OD_DNIA, ID LIMIT 1"_s,
                       {kasa, dzien.addDays(1), dzien});
    if (rs.eof())
        return {};
    // The three texts are filled in one pass, so a percent sign in the stored suffix is not taken
    // for a placeholder.
    return u"RK %1/%2 (%3 - %4)"_s.arg(rs.getInt(0))
        .arg(rs.getString(1), common::basForm::DataTekst(rs.getDate(2)), common::basForm::DataTekst(rs.getDate(3)));
}

std::optional<QDate> DataBilansu(platform::db::Database &db, int kasa)
{
    const QVariant d = db.scalar(u"SELECT DATA_BILANSU FROM KASY WHERE ID = ?"_s, {kasa});
    if (!d.isValid() || d.isNull())
        return std::nullopt;
    // A value that does not convert directly is read as text cut to yyyy-MM-dd, which drops a time
    // of day. Unreadable text counts as no balance close.
    const QDate data = d.toDate().isValid() ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    return data.isValid() ? std::optional(data) : std::nullopt;
}

QDate PierwszyDzien(platform::db::Database &db, int kasa, const QDate &dzien)
{
    if (!dzien.isValid())
        return dzien;
    QDate d = dzien;
    if (const std::optional<QDate> bilans = DataBilansu(db, kasa); bilans && d <= *bilans)
        d = bilans->addDays(1);
    // past the reports one after another, each ending where the next may begin
    for (;;) {
        // From 10 January, with reports for 1 to 15 and 16 to 31 January, the first pass moves to
        // 16 January, the second to 1 February, and the third finds nothing. MAX jumps past
        // overlapping reports at once.
        const QVariant koniec = db.scalar(u"SELECT MAX(DO_DNIA) FROM RK WHERE NR_KASY = ? AND OD_DNIA < ? AND "
                                          u"DO_DNIA >= ?"_s,
                                          {kasa, d.addDays(1), d});
        const QDate k = koniec.isValid() && !koniec.isNull()
            ? QDate::fromString(koniec.toString().left(10), Qt::ISODate)
            : QDate();
        // An end before d would move the day back; with this test each pass gains at least one
        // day, so the loop ends.
        if (!k.isValid() || k < d)
            return d;
        d = k.addDays(1);
    }
}

void SprawdzOkres(platform::db::Database &db, int kasa, const QDate &dzien, bool zapisany)
{
    // The balance close is tested before the reports and is named when both cover the day. The
    // flag chooses only the wording, not the outcome. An invalid day passes both tests.
    if (const std::optional<QDate> bilans = DataBilansu(db, kasa); bilans && dzien.isValid() && dzien <= *bilans) {
        if (zapisany)
            throw OdmowaZapisu(u"Dokument jest z dnia %1, a kasę zamknięto bilansem z dnia %2. Nie można go zmienić "
                               u"ani usunąć."_s.arg(common::basForm::DataTekst(dzien),
                                                    common::basForm::DataTekst(*bilans)));
        throw OdmowaZapisu(u"Kasę zamknięto bilansem z dnia %1. Nie można wystawić dokumentu z datą %2: dokument musi "
                           u"mieć datę późniejszą niż dzień bilansu."_s.arg(common::basForm::DataTekst(*bilans),
                                                                            common::basForm::DataTekst(dzien)));
    }
    const QString raport = RaportOkresu(db, kasa, dzien);
    if (raport.isEmpty())
        return;
    if (zapisany)
        throw OdmowaZapisu(u"Dokument należy do okresu raportu kasowego %1. Nie można go zmienić ani usunąć."_s
                               .arg(raport));
    throw OdmowaZapisu(u"Dzień %1 należy do okresu raportu kasowego %2. Nie można wystawić dokumentu z tą datą."_s
                           .arg(common::basForm::DataTekst(dzien), raport));
}

std::optional<Currency> StanPoUsunieciu(platform::db::Database &db, qint32 id)
{
    // The left join still finds a slip whose desk has no KASY row; its balance then counts as 0.
    auto rs = db.query(u"SELECT s.WARTOSC, s.RODZAJ, k.STAN FROM KPKW s LEFT JOIN KASY k ON k.ID = s.NR_KASY "
                       "WHERE s.ID = ?"_s,
                       {id});
    if (rs.eof())
        return std::nullopt;
    const Currency wartosc = rs.isNull(0) ? Currency() : rs.getCurrency(0);
    const Currency stan = rs.isNull(2) ? Currency() : rs.getCurrency(2);
    // From a balance of 100, deleting a KP of 30 leaves 70 and deleting a KW of 30 leaves 130.
    return stan - wartosc * ZnakRodzaju(rs.getString(1));
}

namespace {

// Inside a deletion's transaction: refused when the browser showed the document (`widziany`)
// otherwise than it reads now, or it is gone.
void odmowZmienionego(platform::db::Database &db, bool raport, qint32 id, const QString *widziany)
{
    if (!widziany)
        return;
    // The text is read again inside the transaction, so the comparison concerns the state the
    // deletion works on.
    if (const auto o = common::OdmowaUsuniecia(TekstPrzegladania(db, raport, id), widziany, u"Ten dokument"_s,
                                               common::Rodzaj::Meski))
        throw OdmowaZapisu(*o);
}

} // namespace

bool UsunKpKw(platform::db::Database &db, qint32 id, bool ponizejZera, const QString *widziany)
{
    int kasa = 0;
    {
        platform::db::Transaction t(db);
        odmowZmienionego(db, false, id, widziany);
        auto rs = db.query(u"SELECT WARTOSC, NR_KASY, RODZAJ, NUMER, DATA_DOKUMENTU FROM KPKW WHERE ID = ?"_s, {id});
        if (rs.eof())
            return false;
        const Currency wartosc = rs.isNull(0) ? Currency() : rs.getCurrency(0);
        kasa = rs.getInt(1);
        const QString rodzaj = rs.getString(2);
        const qint32 numer = rs.getInt(3);
        const QDate data = rs.isNull(4) ? QDate() : rs.getDate(4);
        // Lets go of the result set before the statements below write to the table it was read
        // from.
        rs = {};
        SprawdzOkres(db, kasa, data, true);
        // The lines go first, as they refer to the slip by KPKW_ID.
        db.execute(u"DELETE FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {id});
        db.execute(u"DELETE FROM KPKW WHERE ID = ?"_s, {id});
        ZwiekszStanKasy(db, kasa, ZnakRodzaju(rodzaj) < 0 ? wartosc : -wartosc);
        // Tested after the update, so the balance includes what other desks have booked: 20 in the
        // desk less a KP of 50 gives -30, and the throw leaves before the commit. Removing a KW
        // only adds cash and needs no test.
        if (ZnakRodzaju(rodzaj) > 0 && !ponizejZera) {
            const Currency stan = db.scalar(u"SELECT STAN FROM KASY WHERE ID = ?"_s, {kasa}).value<Currency>();
            if (stan < Currency())
                throw OdmowaZapisu(u"W kasie nie ma tyle gotówki: po usunięciu KP na %1 stan kasy wyniósłby %2 "
                                   "(w międzyczasie zmienił się na innym stanowisku). Nic nie usunięto."_s.arg(
                                       common::basForm::KwotaWZdaniu(wartosc), common::basForm::KwotaWZdaniu(stan)));
        }
        // the slip may have been printed: its number stays taken
        if (data.isValid())
            Serie::Podnies(db, kasa, rodzaj, data.year(), numer + 1);
        t.commit();
    }
    // Must follow the commit, so that the cache takes over only a balance that is really stored.
    OdswiezKase(db, kasa);
    return true;
}

bool UsunRK(platform::db::Database &db, qint32 id, const QString *widziany)
{
    int kasa = 0;
    {
        platform::db::Transaction t(db);
        odmowZmienionego(db, true, id, widziany);
        auto rs = db.query(u"SELECT NR_KASY, NUMER, DO_DNIA FROM RK WHERE ID = ?"_s, {id});
        if (rs.eof())
            return false;
        kasa = rs.getInt(0);
        const qint32 numer = rs.getInt(1);
        const QDate doDnia = rs.isNull(2) ? QDate() : rs.getDate(2);
        rs = {};
        // No balance changes here, as a report moves no cash. Its days open again, because
        // RaportOkresu no longer finds it.
        db.execute(u"DELETE FROM RK WHERE ID = ?"_s, {id});
        // the report may have been printed: its number stays taken
        if (doDnia.isValid())
            Serie::Podnies(db, kasa, u"RK"_s, doDnia.year(), numer + 1);
        t.commit();
    }
    OdswiezKase(db, kasa);
    return true;
}

bool ZmienRozNumeru(platform::db::Database &db)
{
    // Kept for the comparison below as well as for the proposed answers.
    const TekstyUzytkownika t = tekstyUzytkownika(db);
    const QString r1 = platform::ui::InputBox(u"Tekst użytkownika 1 (max. 5)"_s, u"Numer"_s, t.rnr1).left(5);
    if (r1.isEmpty())
        return false;
    const QString r2 = platform::ui::InputBox(u"Tekst użytkownika 2 (max. 10)"_s, u"Numer"_s, t.rnr2).left(10);
    if (r2.isEmpty())
        return false;
    // over the texts as they were asked about: another desk's texts stored meanwhile stay
    std::optional<QString> odmowa;
    {
        // The block ends the transaction before the message box opens, so it does not stay open
        // while the user reads.
        platform::db::Transaction tr(db);
        odmowa = common::OdmowaZmiany(tekstyUzytkownika(db), t, u"Teksty numeru"_s, common::Rodzaj::Mnogi,
                                      [](const TekstyUzytkownika &z) {
                                          return u"Zapisane teksty numeru: „%1” i „%2”."_s.arg(z.rnr1, z.rnr2);
                                      });
        if (!odmowa) {
            db.execute(u"UPDATE tWersja SET RNr1 = ?, RNr2 = ?"_s, {r1, r2});
            tr.commit();
        }
    }
    if (odmowa) {
        platform::ui::MsgBox(*odmowa, platform::ui::vbExclamation);
        return false;
    }
    return true;
}

} // namespace kasa::basKasa
