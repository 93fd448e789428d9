/*
 * Reads the company's data for the JPK files and decides whether a file of the given kind can be
 * made from them. czytajFirme fills a FirmaJPK from the table without judging it, and sprawdzFirme
 * then refuses what that kind does not allow, so the two belong together in this order.
 * sprawdzOkres does the same for the period. Refusals are thrown as BladJPK with a text meant for
 * the user, and PlikJPK passes the request on to the builder of the chosen kind.
 */
#include "magazyn/jpk/JpkFiles.h"

#include "magazyn/jpk/JpkText.h"

#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn::jpk {

namespace {

// A column that the table lacks reads as empty text, so czytajFirme does not fail on it;
// sprawdzFirme reports it later if the file requires it.
QString kolumna(const RecordSet &rs, QStringView nazwa)
{
    const int i = rs.findColumn(nazwa);
    return i < 0 ? QString() : rs.getString(i);
}

bool tak(const RecordSet &rs, QStringView nazwa)
{
    const int i = rs.findColumn(nazwa);
    return i >= 0 && rs.getBool(i);
}

qint32 liczba(const RecordSet &rs, QStringView nazwa)
{
    const int i = rs.findColumn(nazwa);
    return i < 0 ? 0 : rs.getInt(i);
}

// A value the file needs: `braki` names it when it is empty, `zaDlugie` when the schema's
// length refuses it.
struct Wymagania {
    // Problems are collected rather than thrown one by one, so the user sees all missing and
    // overlong fields in one message.
    QStringList braki, zaDlugie;

    // The value is measured after token, and an empty one is reported as missing without a length
    // check.
    void wymagane(const QString &opis, const QString &wartosc, int najwyzej)
    {
        const QString t = token(wartosc);
        if (t.isEmpty())
            braki.append(opis);
        else
            mozliwe(opis, t, najwyzej);
    }
    // Also called directly for optional fields: an empty value has length 0 and passes, while a
    // flat number of 11 characters exceeds its limit of 10.
    void mozliwe(const QString &opis, const QString &wartosc, int najwyzej)
    {
        if (token(wartosc).size() > najwyzej)
            zaDlugie.append(u"%1 (najwyżej %2 znaków)"_s.arg(opis).arg(najwyzej));
    }
};

} // namespace

QString prefiksPliku(RodzajPliku rodzaj)
{
    switch (rodzaj) {
    case RodzajPliku::Vat: return u"JPK_"_s;
    case RodzajPliku::V7M: return u"JPK_V7M_v2_"_s;
    case RodzajPliku::Fa: return u"JPK_FA_"_s;
    }
    // Reached only by a value outside the three kinds, since each case returns.
    return {};
}

QString nazwaRodzaju(RodzajPliku rodzaj)
{
    switch (rodzaj) {
    case RodzajPliku::Vat: return u"JPK_VAT (3)"_s;
    case RodzajPliku::V7M: return u"JPK_V7M"_s;
    case RodzajPliku::Fa: return u"JPK_FA"_s;
    }
    return {};
}

FirmaJPK czytajFirme(platform::db::Database &db)
{
    RecordSet rs = db.query(u"SELECT * FROM firma LIMIT 1"_s);
    if (rs.eof())
        throw BladJPK(u"Brak danych firmy. Uzupełnij dane firmy."_s);
    FirmaJPK f;
    f.nip2 = kolumna(rs, u"NIP2");
    // The NIP used in the files is derived from NIP2; the text as entered is kept beside it, so
    // that a refusal can quote what the user typed.
    f.nip = nipFirmy(f.nip2);
    f.nazwa = kolumna(rs, u"NAZWA");
    f.kodUs = kolumna(rs, u"KOD_US").trimmed();
    f.telefon = kolumna(rs, u"TELEFON");
    f.osobaFizyczna = tak(rs, u"PRAWNA_FIZYCZNA");
    f.zakladChroniony = tak(rs, u"ZAKLAD_CHRONIONY");
    // Both columns must be exactly 1; a missing column reads as 0 and therefore means no cash
    // method.
    f.metodaKasowa = liczba(rs, u"MALY_PODATNIK") == 1 && liczba(rs, u"METODAKASOWA") == 1;
    f.wojewodztwo = kolumna(rs, u"WOJEWODZTWO");
    f.powiat = kolumna(rs, u"POWIAT");
    f.gmina = kolumna(rs, u"GMINA");
    f.ulica = kolumna(rs, u"ULICA");
    f.nrDomu = kolumna(rs, u"NR_DOMU");
    f.nrLokalu = kolumna(rs, u"NR_LOKALU");
    f.miasto = kolumna(rs, u"MIASTO");
    f.kod = kolumna(rs, u"KOD");
    f.poczta = kolumna(rs, u"POCZTA");
    return f;
}

// A wrong NIP, a wrong tax office or a natural person for V7M ends the check at once, each with
// its own message. Only after these are the names and address fields gathered into a joint one.
void sprawdzFirme(RodzajPliku rodzaj, const FirmaJPK &f)
{
    const QString plik = nazwaRodzaju(rodzaj);
    if (!jestNip(f.nip))
        throw BladJPK(u"NIP firmy \"%1\" nie jest poprawnym numerem NIP (10 cyfr), którego wymaga plik %2.\r\n"
                      "Popraw NIP w danych firmy."_s.arg(f.nip2, plik));
    // JPK_VAT is exempt from the office code, so a company without one can still make that file.
    if (rodzaj != RodzajPliku::Vat && !jestKodUrzedu(f.kodUs))
        throw BladJPK(u"Kod urzędu skarbowego firmy \"%1\" nie jest kodem żadnego urzędu z listy, której wymaga "
                      "plik %2.\r\nWpisz kod urzędu w danych firmy."_s.arg(f.kodUs, plik));
    if (rodzaj == RodzajPliku::V7M && f.osobaFizyczna)
        throw BladJPK(u"Plik JPK_V7M osoby fizycznej wymaga jej imienia, nazwiska i daty urodzenia, których "
                      "nie ma w danych firmy. Tego pliku program nie utworzy."_s);
    Wymagania w;
    w.wymagane(u"nazwa"_s, f.nazwa, 240);
    // The full address is demanded for JPK_FA alone; the other two kinds need just the name.
    // Street and flat number may be empty there too.
    if (rodzaj == RodzajPliku::Fa) {
        w.wymagane(u"województwo"_s, f.wojewodztwo, 36);
        w.wymagane(u"powiat"_s, f.powiat, 36);
        w.wymagane(u"gmina"_s, f.gmina, 36);
        w.mozliwe(u"ulica"_s, f.ulica, 65);
        w.wymagane(u"numer domu"_s, f.nrDomu, 9);
        w.mozliwe(u"numer lokalu"_s, f.nrLokalu, 10);
        w.wymagane(u"miejscowość"_s, f.miasto, 56);
        w.wymagane(u"kod pocztowy"_s, f.kod, 8);
        w.wymagane(u"poczta"_s, f.poczta, 56);
    }
    QStringList opis;
    if (!w.braki.isEmpty())
        opis.append(u"Brak danych firmy, których wymaga plik %1: %2."_s.arg(plik, w.braki.join(u", "_s)));
    if (!w.zaDlugie.isEmpty())
        opis.append(u"Za długie dane firmy dla pliku %1: %2."_s.arg(plik, w.zaDlugie.join(u", "_s)));
    if (!opis.isEmpty())
        throw BladJPK(opis.join(u"\r\n"_s) + u"\r\nUzupełnij dane firmy."_s);
}

void sprawdzOkres(RodzajPliku rodzaj, int rok, int miesiac)
{
    switch (rodzaj) {
    case RodzajPliku::Vat:
        // Year and month become one running count, so the lower limit needs a single comparison:
        // July 2016 is 2016 * 12 + 7 = 24199 and passes, June gives 24198 and is refused. The
        // upper limit falls at a year's end, so the year is enough.
        if (rok * 12 + miesiac < 2016 * 12 + 7 || rok > 2029)
            throw BladJPK(
                u"Plik JPK_VAT (3) obejmuje miesiące od lipca 2016 do grudnia 2029; wybrano %1/%2."_s.arg(miesiac)
                    .arg(rok));
        break;
    case RodzajPliku::V7M:
        if (rok < 2022 || rok > 2050)
            throw BladJPK(u"Plik JPK_V7M (2) obejmuje lata od 2022 do 2050; wybrano rok %1."_s.arg(rok));
        break;
    case RodzajPliku::Fa:
        if (rok < 1900 || rok > 2030)
            throw BladJPK(u"Plik JPK_FA (1) obejmuje lata od 1900 do 2030; wybrano rok %1."_s.arg(rok));
        break;
    }
}

QString emailJPK(const QString &tekst)
{
    // One character is enough on each side of the @, so the shortest accepted address is like
    // "a@b", which matches the lower length of 3. Anything refused comes back as an empty string,
    // which email tests for.
    static const QRegularExpression wzor(u"^.+@.+$"_s);
    const QString t = token(tekst);
    return t.size() >= 3 && t.size() <= 255 && wzor.match(t).hasMatch() ? t : QString();
}

// Nothing is checked here; ZapiszPlikJPK has called sprawdzOkres and sprawdzFirme by this point,
// and another caller would have to do the same.
QByteArray PlikJPK(RodzajPliku rodzaj, platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p)
{
    switch (rodzaj) {
    case RodzajPliku::Vat: return PlikJpkVat(db, firma, p);
    case RodzajPliku::V7M: return PlikJpkV7M(db, firma, p);
    case RodzajPliku::Fa: return PlikJpkFa(db, firma, p);
    }
    return {};
}

} // namespace magazyn::jpk
