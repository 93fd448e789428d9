/*
 * Checks what was typed on a customer card, looks for another customer with the same NIP and
 * stores the record. The typed texts become a list of column descriptions, and that one list
 * drives the parsing, the write and the snapshot WczytajKontrahenta reads. A save parses first,
 * then opens a transaction, compares the stored row with the snapshot and writes only if they
 * agree. The field checks and the duplicate search are not called by the save, so a caller that
 * wants them has to run them itself.
 */
#include "magazyn/masterdata/KartaKontrahenta.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "magazyn/masterdata/RecordInput.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn {

QString KolumnaPolaKontrahenta(CustomerField field)
{
    switch (field) {
    case CustomerField::MaxKredyt: return u"MAX_KREDYT"_s;
    case CustomerField::Rabat: return u"RABAT"_s;
    case CustomerField::Saldo: return u"SALDO_ROZLICZEN"_s;
    case CustomerField::Termin: return u"TERMIN"_s;
    case CustomerField::Regon: return u"REGON"_s;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// The check works on the trimmed text, while most messages quote it as typed. An empty message
// means the field passed.
FieldCheck SprawdzPoleKontrahenta(CustomerField field, const QString &text)
{
    FieldCheck c{field, {}};
    const QString t = text.trimmed();
    if (t.isEmpty())
        return c;
    auto number = ReadAmount(t);
    switch (field) {
    case CustomerField::MaxKredyt:
    // Zero passes both checks and only the discount has an upper limit: 100 is accepted, 101 is
    // refused as no percentage.
    case CustomerField::Rabat:
        if (!number)
            c.message = u"'%1' nie jest liczbą."_s.arg(text);
        else if (*number < Currency())
            c.message = u"'%1' nie jest dodatnia."_s.arg(text);
        else if (field == CustomerField::Rabat && *number > Currency::fromUnits(100))
            c.message = u"'%1' nie jest procentem."_s.arg(text);
        break;
    case CustomerField::Saldo:
        // Spaces between digits are allowed in a balance, so "1 250" is checked as "1250".
        // polaKarty strips them in the same way before the save.
        if (!ReadAmount(QString(t).remove(u' ')))
            c.message = u"'%1' nie jest kwotą."_s.arg(QString(t).remove(u' '));
        break;
    case CustomerField::Termin: {
        // toInt also fails for a whole number outside the range of int. The amount read above only
        // chooses the message: a number that is not whole, or no number.
        bool whole = false;
        t.toInt(&whole);
        if (!whole)
            c.message = number ? u"'%1' nie jest liczbą całkowitą."_s.arg(text) : u"'%1' nie jest liczbą."_s.arg(text);
        break;
    }
    case CustomerField::Regon: {
        // Two conditions must hold: digits and dashes throughout, and nine plain digits at the
        // start. "123456789-00" passes; "123-456-789" does not, because its first nine characters
        // contain dashes. Neither the total length nor a check digit is tested.
        bool ok = true;
        for (QChar ch : t)
            ok = ok && ((ch >= u'0' && ch <= u'9') || ch == u'-');
        const QString first = t.left(9);
        bool digits = first.size() == 9;
        for (QChar ch : first)
            digits = digits && ch >= u'0' && ch <= u'9';
        if (!ok || !digits)
            c.message = u"'%1' nie jest numerem REGON-u."_s.arg(text);
        break;
    }
    }
    return c;
}

std::optional<FieldCheck> SprawdzPolaKontrahenta(const CustomerCardInput &in)
{
    // This order decides which failure is reported when several fields are wrong. The pointers
    // refer to the caller's card and are used only during this call.
    const std::pair<CustomerField, const QString *> order[] = {
        {CustomerField::Regon, &in.REGON},      {CustomerField::MaxKredyt, &in.MAX_KREDYT},
        {CustomerField::Rabat, &in.RABAT},      {CustomerField::Saldo, &in.SALDO_ROZLICZEN},
        {CustomerField::Termin, &in.TERMIN},
    };
    for (const auto &[field, text] : order) {
        FieldCheck c = SprawdzPoleKontrahenta(field, *text);
        if (!c.message.isEmpty())
            return c;
    }
    return std::nullopt;
}

std::optional<QString> DuplikatNIP(Database &db, const QString &nip, std::optional<qint32> wlasnyId)
{
    const QString n = nip.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // A new customer has no ID, so 0 is bound in its place. With NULL the comparison ID<>NULL
    // would be true for no row and no duplicate would be found.
    auto rs = db.query(u"SELECT NAZWA FROM KONTRAHENCI WHERE NIP2=? AND ID<>? ORDER BY NAZWA LIMIT 1"_s,
                       {n, wlasnyId.value_or(0)});
    if (rs.eof())
        return std::nullopt;
    return rs.getString(0);
}

QString PytanieDuplikatNIP(const QString &nazwa)
{
    return u"Odnalazłem kontrahenta o takim samym polu: NIP.\r\r%1\r\rZapisać kontrahenta?"_s.arg(nazwa);
}

std::optional<qint32> IdGrupy(Database &db, const QString &nazwa)
{
    const QString n = nazwa.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // Of groups sharing a name the one with the lowest ID is taken. The difference between nullopt
    // and 0 matters in CustomerCardInput::GRUPA: the first leaves the stored group alone on a
    // change, the second overwrites it with 0.
    const QVariant id = db.scalar(u"SELECT ID FROM GRUPY_KONTRAHENTOW WHERE NAZWA=? ORDER BY ID LIMIT 1"_s, {n});
    return id.isValid() ? id.toInt() : 0;
}

namespace {

// The card's fields as its save writes them; the group when `grupa`.
QList<InputField> polaKarty(const CustomerCardInput &in, bool grupa)
{
    using K = InputField;
    // a customer of another country (its NIP with that country's prefix) keeps its postal code
    // as typed ("10115"); the Polish form NN-NNN holds for the rest
    const QString nip = in.NIP2.trimmed().toUpper();
    // The NIP is upper-cased first, so "de..." counts as foreign just like "DE...". One starting
    // with "PL" in either case, with a digit, or with fewer than two characters keeps the Polish
    // postal code rule. The choice covers the delivery address too.
    const bool zagraniczny = nip.size() >= 2 && nip.at(0).isLetter() && nip.at(1).isLetter() && !nip.startsWith(u"PL"_s);
    const auto kod = zagraniczny ? K::Text : K::PostalCode;
    QList<InputField> f{
        {u"NAZWA"_s, u"Nazwa firmy:"_s, K::Text, in.NAZWA, {}},
        {u"NAZWA2"_s, u"Nazwa cd.:"_s, K::Text, in.NAZWA2, {}},
        {u"ULICA"_s, u"Ulica:"_s, K::Text, in.ULICA, {}},
        {u"KOD"_s, u"Kod pocztowy:"_s, kod, in.KOD, {}},
        {u"MIASTO"_s, u"Miasto:"_s, K::Text, in.MIASTO, {}},
        {u"TELEFON"_s, u"Telefon:"_s, K::Text, in.TELEFON, {}},
        {u"FAX"_s, u"Fax:"_s, K::Text, in.FAX, {}},
        {u"TELEX"_s, u"Telex:"_s, K::Text, in.TELEX, {}},
        {u"PRZEDSTAWICIEL"_s, u"Przedstawiciel:"_s, K::Text, in.PRZEDSTAWICIEL, {}},
        {u"KONTAKT"_s, u"Kontakt:"_s, K::Text, in.KONTAKT, {}},
        {u"RODZ_DOW"_s, u"Rodz. dow.:"_s, K::Text, in.RODZ_DOW, {}},
        {u"WYST_PRZEZ"_s, u"Wyst. przez:"_s, K::Text, in.WYST_PRZEZ, {}},
        {u"NR_DOW"_s, u"Numer dow.:"_s, K::Text, in.NR_DOW, {}},
        {u"WYDANO_DNIA"_s, u"Data wyd."_s, K::Text, in.WYDANO_DNIA, {}},
        {u"PLATNIK_VAT"_s, {}, K::Value, {}, in.PLATNIK_VAT ? 1 : 0},
        // a temporary number or a PESEL in its place is no NIP to check
        {u"NIP2"_s, u"NIP:"_s, in.NIP_TMP ? K::Text : K::Nip, in.NIP2, {}},
        {u"NIP_TMP"_s, {}, K::Value, {}, in.NIP_TMP ? 1 : 0},
        {u"PRAWNA_FIZYCZNA"_s, {}, K::Value, {}, in.PRAWNA_FIZYCZNA ? 1 : 0},
        {u"FORMA_PRAWNA"_s, u"Forma prawna:"_s, K::Text, in.FORMA_PRAWNA, {}},
        {u"REGON"_s, u"Regon:"_s, K::Text, in.REGON, {}},
        {u"NR_ZEZWOLENIA"_s, u"Numer wpisu do rejestru/ewidencji:"_s, K::Text, in.NR_ZEZWOLENIA, {}},
        {u"OPIS"_s, u"Opis:"_s, K::Text, in.OPIS, {}},
        {u"BANK_NAZWA"_s, u"Bank:"_s, K::Text, in.BANK_NAZWA, {}},
        {u"bank_konto"_s, u"Konto:"_s, K::Account, in.bank_konto, {}},
        {u"DOSTAWA_NAZWA"_s, u"Nazwa firmy (adres wysyłki):"_s, K::Text, in.DOSTAWA_NAZWA, {}},
        {u"DOSTAWA_ULICA"_s, u"Ulica (adres wysyłki):"_s, K::Text, in.DOSTAWA_ULICA, {}},
        {u"DOSTAWA_KOD"_s, u"Kod pocztowy (adres wysyłki):"_s, kod, in.DOSTAWA_KOD, {}},
        {u"DOSTAWA_MIASTO"_s, u"Miasto (adres wysyłki):"_s, K::Text, in.DOSTAWA_MIASTO, {}},
        {u"EMAIL"_s, u"E-mail:"_s, K::Text, in.EMAIL, {}},
        {u"MAX_KREDYT"_s, u"Maksymalny kredyt:"_s, K::Amount, in.MAX_KREDYT, {}},
        {u"RABAT"_s, u"Rabat:"_s, K::Amount, in.RABAT, {}},
        {u"SALDO_ROZLICZEN"_s, u"Saldo rozliczeń:"_s, K::Amount, QString(in.SALDO_ROZLICZEN).remove(u' '), {}},
        {u"TERMIN"_s, u"Termin płatności:"_s, K::Whole, in.TERMIN, {}},
        {u"FORMA_PLATNOSCI"_s, u"Forma płatności:"_s, K::Text, in.FORMA_PLATNOSCI, {}},
    };
    // Leaving the column out of the list is what preserves the stored group, since the save writes
    // only the listed columns.
    if (grupa)
        f.append({u"GRUPA"_s, {}, K::Value, {}, in.GRUPA.value_or(0)});
    return f;
}

// What the refusal of a change tells of the customer stored.
QString opisKontrahenta(const platform::db::FieldValues &k)
{
    // Finds a column whatever its letter case; a missing one gives an empty text.
    const auto v = [&](QStringView kolumna) {
        for (const auto &[c, w] : k)
            if (c.compare(kolumna, Qt::CaseInsensitive) == 0)
                return w.toString();
        return QString();
    };
    return common::OpisZapisanego(
        u"Zapisany kontrahent"_s,
        {v(u"NAZWA"), v(u"ULICA"), v(u"KOD") + u' ' + v(u"MIASTO"), common::CzescOpisu(u"NIP:"_s, v(u"NIP2"))});
}

} // namespace

std::optional<platform::db::FieldValues> WczytajKontrahenta(Database &db, qint32 id)
{
    // An empty card serves here just for its column names. The group is included so that the
    // snapshot covers every column a save may write, whether or not that save changes the group.
    QStringList kolumny;
    for (const InputField &f : polaKarty({}, true))
        kolumny << f.column;
    return common::ReadRow(db, u"KONTRAHENCI"_s, kolumny, id);
}

CustomerSaveResult ZapiszKontrahenta(Database &db, const CustomerCardInput &in, std::optional<qint32> id,
                                     const platform::db::FieldValues *wczytany)
{
    CustomerSaveResult r;
    // A new customer gets the group column even when none was chosen, and then 0 is written; a
    // change includes it only when the card gives a group.
    const QList<InputField> pola = polaKarty(in, in.GRUPA || !id);
    // the numbers the customer was stored with are kept as they are
    InputResult read = ReadFields(db, u"KONTRAHENCI"_s, pola, id ? wczytany : nullptr);
    // Parsing errors end the save before a transaction is opened. The failed position is an index
    // into pola, and value() gives an empty column name if it lies outside the list.
    if (!read.error.isEmpty()) {
        r.message = read.error;
        r.title = u"Błąd"_s;
        r.column = pola.value(read.failed).column;
        return r;
    }
    platform::db::Transaction t(db);
    // The row is read again inside the transaction and compared only in the columns about to be
    // written. Without a snapshot the comparison is skipped; if the row has disappeared there is
    // nothing to compare, and the outcome is left to StoreRow.
    if (id && wczytany) {
        const std::optional<platform::db::FieldValues> zapisany = WczytajKontrahenta(db, *id);
        if (zapisany && !common::ZmienioneKolumny(*zapisany, *wczytany, common::KolumnyWartosci(read.values)).isEmpty()) {
            r.message = common::TekstZmianyNaInnymStanowisku(u"Ten kontrahent"_s, common::Rodzaj::Meski,
                                                             opisKontrahenta(*zapisany));
            r.title = u"Uwaga !"_s;
            return r;
        }
    }
    const auto written = StoreRow(db, u"KONTRAHENCI"_s, read.values, id);
    if (!written) {
        r.message = u"Nie mogę zaktualizować tego pola"_s;
        r.title = u"Błąd"_s;
        return r;
    }
    // The ID is handed out only after the commit, so the returns above leave it 0 and the
    // transaction uncommitted.
    t.commit();
    r.id = *written;
    return r;
}

} // namespace magazyn
