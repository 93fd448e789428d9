/*
 * Keeps transfer orders as rows of the table przelewy and prints a stored one on a page. Typed
 * texts go through brakujacePole, then zapiszPrzelew, which parses the amount and date and returns
 * the new id. That id leads back either to texts for the form (wczytajPrzelew) or to typed values
 * for the printout (loadPrzelew, then drawPrzelew); both read through zapisany, so form and paper
 * show the same row. Nothing is cached between calls: the table is the only link between saving
 * and printing.
 */
#include "magazyn/settlements/TransferForm.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print/PrintData.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::DbError;
using platform::db::RecordSet;

namespace magazyn {

namespace {

// The stored transfer `id`, or nothing.
std::optional<DrukPrzelewu> zapisany(Database &db, qint64 id)
{
    // The getters below read by position, so this column list, their indexes and the field order
    // of DrukPrzelewu must change together.
    RecordSet rs = db.query(u"SELECT rodzaj, data_dokumentu, klient_nazwa, klient_ulica, klient_kod, klient_miasto, "
                            "klient_bank, klient_konto, za_dokument_nazwa, wartosc FROM przelewy WHERE id=?"_s,
                            {id});
    if (rs.eof())
        return std::nullopt;
    return DrukPrzelewu{rs.getInt(0),    rs.getDate(1),    rs.getString(2), rs.getString(3),
                        rs.getString(4), rs.getString(5), rs.getString(6), rs.getString(7),
                        rs.getString(8), rs.getCurrency(9)};
}

} // namespace

const QStringList &rodzajePrzelewow()
{
    // The position in this list is what a row stores in rodzaj, so reordering would rename
    // transfers already saved; PrzekazPocztowy (2) must also keep pointing at the third entry.
    static const QStringList rodzaje = {u"Przelew Bankowy"_s, u"Bankowy Dowód Wpłaty"_s, u"Przekaz Pocztowy"_s,
                                        u"Przekaz Imienny"_s};
    return rodzaje;
}

QString brakujacePole(const Przelew &p)
{
    // The order of the entries decides which gap is named first. A postal order with blank bank
    // and account yields "Banku"; once the bank is filled, the blank account is passed over and
    // the amount is checked next. The texts are references into `p`, so the table must not outlive
    // the call.
    const struct {
        const QString &tekst;
        const char16_t *nazwa;
        bool wymagane;
    } pola[] = {{p.data, u"Daty", true},
                {p.nazwa, u"Nazwy klienta", true},
                {p.bank, u"Banku", true},
                {p.konto, u"Konta", p.rodzaj != PrzekazPocztowy},
                {p.wartosc, u"Wartości przelewu", true},
                {p.tytul, u"Tytułem", true}};
    for (const auto &pole : pola)
        if (pole.wymagane && pole.tekst.trimmed().isEmpty())
            return QString::fromUtf16(pole.nazwa);
    return {};
}

qint32 zapiszPrzelew(Database &db, const Przelew &p)
{
    // Both texts are parsed before the transaction opens, so an unreadable one throws with the
    // database untouched. The other fields are stored as given, blanks included; finding the empty
    // ones is left to brakujacePole.
    const std::optional<Currency> wartosc = platform::text::parseAmount(p.wartosc);
    const std::optional<QDate> data = platform::text::parseDate(p.data);
    if (!wartosc || !data)
        throw DbError(platform::db::ErrorNo::BadValue, u"Wartość lub data przelewu nie jest poprawna."_s);
    platform::db::Transaction t(db);
    const qint64 id = db.insert(u"przelewy"_s, {{u"rodzaj"_s, p.rodzaj},
                                                {u"klient_nazwa"_s, p.nazwa},
                                                {u"klient_ulica"_s, p.ulica},
                                                {u"klient_kod"_s, p.kod},
                                                {u"klient_miasto"_s, p.miasto},
                                                {u"klient_bank"_s, p.bank},
                                                {u"klient_konto"_s, p.konto},
                                                {u"za_dokument_nazwa"_s, p.tytul},
                                                {u"wartosc"_s, QVariant::fromValue(*wartosc)},
                                                {u"data_dokumentu"_s, *data}});
    t.commit();
    return qint32(id);
}

std::optional<Przelew> wczytajPrzelew(Database &db, qint32 id)
{
    const std::optional<DrukPrzelewu> z = zapisany(db, id);
    if (!z)
        return std::nullopt;
    // Filled by position, and nearly all the fields are QString: two swapped arguments would still
    // compile and put, say, the town in the postal code.
    return Przelew{z->rodzaj, platform::text::formatDate(z->data), z->nazwa, z->ulica, z->kod, z->miasto, z->bank,
                   z->konto, z->tytul, basForm::KwotaTekst(QVariant::fromValue(z->wartosc))};
}

std::optional<Przelew> odbiorcaZKontrahenta(Database &db, qint32 id)
{
    // Here the town comes before the postal code, unlike in zapisany, and the indexes below follow
    // that order.
    RecordSet rs = db.query(u"SELECT nazwa, ulica, miasto, kod, bank_nazwa, bank_konto FROM kontrahenci WHERE id=?"_s,
                            {id});
    if (rs.eof())
        return std::nullopt;
    // Kind, date, title and amount keep their defaults (0 and empty texts), so a caller filling a
    // form should take over only the payee's fields.
    Przelew p;
    p.nazwa = rs.getString(0);
    p.ulica = rs.getString(1);
    p.miasto = rs.getString(2);
    p.kod = rs.getString(3);
    p.bank = rs.getString(4);
    p.konto = rs.getString(5);
    return p;
}

DrukPrzelewu loadPrzelew(Database &db, qint64 id)
{
    std::optional<DrukPrzelewu> z = zapisany(db, id);
    // The dereference below relies on nothingToPrint not returning, since `z` is empty in this
    // branch.
    if (!z)
        nothingToPrint(u"nie ma przelewu o numerze %1; mógł zostać usunięty w międzyczasie"_s.arg(id));
    return *z;
}

void drawPrzelew(const DrukPrzelewu &p, platform::print::PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(0, 0);
    constexpr double Etykieta = 1000;
    constexpr double Wartosc = 3200;
    constexpr double Odstep = 340;
    UstawCzcionke(dev, 14, true, false, false);
    // value() gives an empty text for an index outside the list, so a row with an unknown kind
    // prints without a heading.
    DrukTekst(dev, rodzajePrzelewow().value(p.rodzaj), Etykieta, 800);
    double y = 1600;
    // Prints a label and its value at the same height, then moves `y` down a row. The first row
    // stands at 1600, the next position is 1940, and the half-row gap puts the payee heading at
    // 2110.
    const auto wiersz = [&](const QString &etykieta, const QString &wartosc) {
        UstawCzcionke(dev, 10, false, false, false);
        DrukTekst(dev, etykieta, Etykieta, y);
        DrukTekst(dev, wartosc, Wartosc, y);
        y += Odstep;
    };
    wiersz(u"Data dokumentu:"_s, platform::text::formatDate(p.data));
    y += Odstep / 2;
    UstawCzcionke(dev, 10, true, false, false);
    DrukTekst(dev, u"Dla kogo:"_s, Etykieta, y);
    y += Odstep;
    wiersz(u"Nazwa:"_s, p.nazwa);
    wiersz(u"Ulica:"_s, p.ulica);
    wiersz(u"Kod:"_s, p.kod);
    wiersz(u"Miasto:"_s, p.miasto);
    wiersz(u"Bank:"_s, p.bank);
    wiersz(u"Konto:"_s, p.konto);
    y += Odstep / 2;
    wiersz(u"Tytułem:"_s, p.tytul);
    wiersz(u"Wartość:"_s, FormatKwoty(p.wartosc) + u" zł"_s);
    // Sets the plain font for the label and the amount in words, which are drawn outside `wiersz`.
    UstawCzcionke(dev, 10, false, false, false);
    DrukTekst(dev, u"Słownie:"_s, Etykieta, y);
    double slownie = y;
    common::basSlownie::DrukSlownie(dev, p.wartosc, Wartosc, slownie, 7000);
    KoniecWydruku(dev);
}

void DrukujPrzelew(const common::PrintRequest &request, platform::print::PrintDevice &dev)
{
    drawPrzelew(loadPrzelew(companyDb(), idOf(request.ParametrWydruku)), dev);
}

} // namespace magazyn
