/*
 * Reads a company's settings and accounts from its database and decides which recurring payments
 * are due. Print settings go into the state behind g() and common::printState(), while the other
 * queries return their results directly. SekcjaFirmy has to run before Ustawienie, which looks
 * settings up in the section it stored. Account matching uses one normal form built twice, in C++
 * and in SQL, and both recurring payment functions share one SQL condition, so each pair must
 * change together.
 */
#include "przelewy/core/Firma.h"

#include "common/print/PrintState.h"
#include "components/companies/CompanyStore.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"
#include "przelewy/core/Globals.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace przelewy {

namespace Firma {

// Compares as a number, so " -1 " and "-1.0" both give 1, while "0" or "2" give 0.
int TrybDruku(const QString &drukowac)
{
    bool number = false;
    const double value = drukowac.trimmed().toDouble(&number);
    if (!number)
        return 1;
    return value == -1 ? 1 : 0;
}

void WczytajUstawieniaDruku(platform::db::Database &db)
{
    // A reference into the global state: with no row in the table the values already there stay as
    // they are.
    UstawieniaDruku &u = g().UstawieniaDruku;
    auto s = db.query(u"SELECT Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie, Szary, Eliksir "
                      "FROM Ustawienia ORDER BY rowid LIMIT 1"_s);
    if (!s.eof()) {
        // Same order as the first six columns of the SELECT, since the loop pairs them by index; a
        // new column means changing both.
        qint16 *flags[] = {&u.DrukDaty, &u.Wstawiany, &u.Nowe, &u.CzteryOdcinki, &u.CzteryNaStronie, &u.Szary};
        for (int i = 0; i < 6; ++i)
            *flags[i] = s.getBool(i) ? 1 : 0;
        u.Eliksir = s.getLong(6) != 0 ? 1 : 0;
    }
    auto m = db.query(u"SELECT MargLewy, MargPrawy FROM Ustawienia2 ORDER BY rowid LIMIT 1"_s);
    if (!m.eof()) {
        common::printState().MarginesLewy = m.getInt(0);
        common::printState().MarginesGorny = m.getInt(1);
    }
}

void ZalozWiersz(platform::db::Database &db, const QString &nazwa)
{
    // Check and insert share one transaction, and the commit is reached whether or not a row was
    // added.
    platform::db::Transaction t(db);
    if (db.query(u"SELECT 1 FROM FIRMA LIMIT 1"_s).eof())
        db.insert(u"FIRMA"_s, {{u"NAZWA"_s, nazwa}});
    t.commit();
}

std::array<KontoWiersza, 41> Konta(platform::db::Database &db)
{
    std::array<KontoWiersza, 41> konta;
    // Selects * because an older file may lack some numbered columns, and naming an absent one
    // would make the query fail.
    auto rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return konta;
    // Gives -1 both for an absent column and for a Null, so callers need one test. For n = 3 and
    // "BANK_KONTO" it looks up BANK_KONTO3.
    const auto kolumna = [&](const char *nazwa, int n) {
        const int i = rs.findColumn(QString::fromLatin1(nazwa) + QString::number(n));
        return i < 0 || rs.isNull(i) ? -1 : i;
    };
    for (int n = 1; n <= 40; ++n) {
        KontoWiersza &k = konta[std::size_t(n)];
        if (const int i = kolumna("BANK_NAZWA", n); i >= 0)
            k.nazwa = rs.getString(i);
        if (const int i = kolumna("BANK_KONTO", n); i >= 0)
            k.konto = rs.getString(i);
        // An unset balance stays without a value, which keeps "unknown" apart from a balance of
        // zero.
        if (const int i = kolumna("STAN_KONTA", n); i >= 0)
            k.stan = rs.getCurrency(i);
    }
    return konta;
}

// "12-34 ab" becomes "1234AB". KluczKontaSql has to give the same key for a stored account, or
// KartaOdbiorcy will not find its card.
QString KluczKonta(const QString &konto)
{
    QString k;
    for (const QChar c : konto)
        if (!c.isSpace() && c != u'-')
            k += c.toUpper();
    return k;
}

// `kolumna` is pasted into the SQL text, so it must be a column name from the code, not a user's
// value.
QString KluczKontaSql(const QString &kolumna)
{
    // the blanks an account is typed with: space, tab, line ends, the hard space
    QString k = u"UPPER(COALESCE(%1, ''))"_s.arg(kolumna);
    // Each pass wraps the expression so far in one more REPLACE, giving six nested calls around
    // the UPPER.
    for (const char *znak : {"' '", "'-'", "char(9)", "char(10)", "char(13)", "char(160)"})
        k = u"REPLACE(%1, %2, '')"_s.arg(k, QString::fromLatin1(znak));
    return k;
}

qint32 KartaOdbiorcy(platform::db::Database &db, const QString &nazwa, const QString &konto)
{
    // MIN without a match still returns one row holding Null, hence the isNull test below. The
    // placeholders take the name first, then the normalised account.
    const QVariant id = db.scalar(
        u"SELECT MIN(ID) FROM KONTRAHENCI WHERE NAZWA = ? AND %1 = ?"_s.arg(KluczKontaSql(u"BANK_KONTO"_s)),
        {nazwa, KluczKonta(konto)});
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

// A typed identifier wins for any type. With none typed, type 0 or no type turns a NIP of
// "123-456-78-90" into "1234567890", while another type gives an empty string and does not fall
// back to the NIP.
QString IdentyfikatorPodatkowy(std::optional<int> typ, const QString &identyfikator, const QString &nip)
{
    if (!identyfikator.trimmed().isEmpty() || typ.value_or(0) != 0)
        return identyfikator.trimmed();
    return QString(nip).remove(u'-').remove(u' ').trimmed();
}

QString IdentyfikatorPodatkowy(platform::db::Database &db)
{
    const platform::db::RecordSet rs =
        db.query(u"SELECT TYPIDENTPOD, IDENTPOD, firma_NIP FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return {};
    return IdentyfikatorPodatkowy(rs.isNull(0) ? std::nullopt : std::optional<int>(rs.getInt(0)),
                                  rs.isNull(1) ? QString() : rs.getString(1), rs.isNull(2) ? QString() : rs.getString(2));
}

} // namespace Firma

namespace basWELKARION {

void SekcjaFirmy(const QString &sciezkaBazy)
{
    g().SekcjaFirmy = components::companies::CompanyStore(components::companies::Program::Przelewy).sectionOf(sciezkaBazy);
}

QString Ustawienie(const QString &klucz)
{
    // Reads the section stored by SekcjaFirmy, so it follows the company set last.
    return platform::settings::GetSetting(u"WelkarM"_s, g().SekcjaFirmy, klucz, u"0"_s);
}

} // namespace basWELKARION

namespace basPrint {

namespace {

// The one rule of a payment issued for a month of a year, over CYKLICZNE as C; its values are
// the month, the year, the transfer left out and the month again (WystawionaZa).
const QString Wystawiona =
    u"(EXISTS (SELECT 1 FROM PRZELEWY P WHERE P.ID_CYKLICZNEJ = C.ID AND P.MIESIAC_CYKLICZNEJ = ? "
    "AND P.ROK_CYKLICZNEJ = ? AND P.ID <> ?) "
    "OR (C.LASTWYSTAWM = ? AND NOT EXISTS (SELECT 1 FROM PRZELEWY P WHERE P.ID_CYKLICZNEJ = C.ID)))"_s;

} // namespace

QStringList SprawdzTerminowe(platform::db::Database &db, const QDate &dzis)
{
    // the month's column comes from the code, the day and month are bound
    const QString month = u"m%1"_s.arg(dzis.month());
    // The alias C is required by the shared condition. Values bind in order: the month flag and
    // today's day, then the condition's month, year, left-out transfer (0, none) and month again.
    // A payment with alarm day 10 is listed on the 12th too.
    auto rs = db.query(u"SELECT nazwa, dzien_platnosci FROM cykliczne C WHERE %1 = ? AND dzien_alarmu <= ? "
                       "AND NOT %2 ORDER BY dzien_platnosci"_s.arg(month, Wystawiona),
                       {true, dzis.day(), dzis.month(), dzis.year(), 0, dzis.month()});
    QStringList due;
    for (; !rs.eof(); rs.next())
        due << rs.getString(1) + u" - "_s + rs.getString(0);
    return due;
}

// Works in two steps: the shared condition decides whether it was issued, then a second query
// finds the transfer. If the only transfer recording the payment is `pominPrzelew`, both halves of
// the condition fail, because the old-mark half requires that no transfer at all records it; the
// payment then counts as due.
std::optional<qint32> WystawionaZa(platform::db::Database &db, qint32 idZaplaty, int miesiac, int rok,
                                   qint32 pominPrzelew)
{
    const QVariant jest = db.scalar(u"SELECT 1 FROM CYKLICZNE C WHERE C.ID = ? AND %1"_s.arg(Wystawiona),
                                    {idZaplaty, miesiac, rok, pominPrzelew, miesiac});
    if (!jest.isValid() || jest.isNull())
        return std::nullopt;
    const QVariant przelew =
        db.scalar(u"SELECT MIN(ID) FROM PRZELEWY WHERE ID_CYKLICZNEJ = ? AND MIESIAC_CYKLICZNEJ = ? "
                  "AND ROK_CYKLICZNEJ = ? AND ID <> ?"_s,
                  {idZaplaty, miesiac, rok, pominPrzelew});
    // Null here means the condition held through LASTWYSTAWM alone, which carries a month but no
    // year.
    return przelew.isValid() && !przelew.isNull() ? przelew.toInt() : 0;
}

QString KatalogBazy(const QString &sciezka)
{
    // Backslashes are turned first because QFileInfo takes them for separators only on Windows:
    // "C:\dane\a.db" gives "C:/dane/". A root folder already ends with a slash, so none is added.
    QString folder = QFileInfo(QString(sciezka).replace(u'\\', u'/')).path();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Gives an empty string while no database is open, so callers must not prepend it blindly to a
// file name.
QString KatalogBazy() { return g().BazaDanych ? KatalogBazy(g().BazaDanych->path()) : QString(); }

} // namespace basPrint

} // namespace przelewy
