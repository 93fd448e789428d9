/*
 * Turns the texts of a goods card into a TOWARY row and keeps the figures that depend on it in
 * step. ZapiszTowar parses the fields, derives the PLU, the other purchase price and the VAT
 * amount, and then does its checks against stored data and its writes in one transaction. Several
 * rows may share one INDEKS in a warehouse as separate lots, so after a write the code's total is
 * recomputed in all of them. Changing an existing row leaves its quantities alone and records a
 * revaluation from the old and new purchase prices. The small helpers at the top need no database.
 */
#include "magazyn/masterdata/KartaTowaru.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMain.h"
#include "magazyn/masterdata/RecordInput.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn {

PricePair PartnerCeny(const QString &stawka, Currency cena, bool odBrutto)
{
    PricePair p;
    // The typed price is rounded before the VAT is worked out, so the pair agrees to the grosz.
    // With a VAT of 23.00, a net 100.00 has the partner 123.00, and a gross 123.00 has the partner
    // 100.00.
    p.typed = cena.roundHalfAwayFromZero(2);
    const Currency vat = basMain::ObliczVat(stawka, p.typed, odBrutto ? 1 : 0);
    p.partner = odBrutto ? p.typed - vat : p.typed + vat;
    return p;
}

// A name of 12 characters or fewer comes back whole; "Czekolada mleczna" becomes "Czekolada ml".
QString NazwaSkrocona(const QString &nazwa) { return nazwa.left(12); }

QString IndeksZNazwy(const QString &nazwa)
{
    // Spaces inside the name go as well as those at its ends: "Sok 1 l" gives "Sok1l".
    QString s = nazwa.trimmed();
    s.remove(u' ');
    return s;
}

// An empty code is a valid 0, while nullopt means the text is no usable number. Leading zeros are
// lost, so "0012" gives 12.
std::optional<Currency> PluZKodu(const QString &kod)
{
    const QString t = kod.trimmed();
    if (t.isEmpty())
        return Currency();
    // Any number of 18 digits fits a 64-bit integer, so toLongLong below cannot overflow.
    if (t.size() > 18)
        return std::nullopt;
    // isDigit also accepts the digits of other scripts; the second test keeps to ASCII.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return Currency::fromUnits(t.toLongLong());
}

// Equal limits are consistent: 5 and 5 pass, a maximum of 4 under a minimum of 5 does not.
bool StanyNiezgodne(Currency minimalny, Currency maksymalny) { return maksymalny < minimalny; }

// Goods are still good on the expiry day itself, and an invalid date means they do not expire.
bool Przeterminowany(QDate waznosc, QDate dzis) { return waznosc.isValid() && waznosc < dzis; }

// True means that the index is taken and the save must be refused.
bool SprawdzIndeks(Database &db, qint32 magazyn, qint32 trybMagazynu, const QString &indeks,
                   std::optional<qint32> zmienianyId)
{
    // In this mode an index may repeat, so there is nothing to check.
    if (trybMagazynu == 2)
        return false;
    const QString idx = indeks.trimmed();
    // A row that keeps its stored index passes even when other rows share it; otherwise such a lot
    // could no longer be edited.
    if (zmienianyId
        && db.scalar(u"SELECT 1 FROM TOWARY WHERE ID=? AND INDEKS=?"_s, {*zmienianyId, idx}).isValid())
        return false;
    // The unary + leaves the value of NR_MAGAZYNU unchanged. A new item binds 0 as its own ID,
    // because a comparison with NULL would match no row and hide a taken index.
    return db.scalar(u"SELECT 1 FROM TOWARY WHERE +NR_MAGAZYNU=? AND INDEKS=? AND ID<>? LIMIT 1"_s,
                     {magazyn, idx, zmienianyId.value_or(0)})
        .isValid();
}

QString KomunikatIndeksu()
{
    return u"Odnalazłem towar o takim samym polu: Indeks.\r\rTo pole jest niepowtarzalne w magazynie, i "
           u"dlatego nie mogę wprowadzić tego towaru.\rZmień zawartość pola na inną."_s;
}

namespace {

// Lists the columns of the card in a fixed order. The position in this list is what ZapiszTowar
// reports as failedField, and GoodsCardColumns gives the names by the same positions, so the order
// and the number of entries must not depend on the input.
QList<InputField> cardFields(qint32 magazyn, const GoodsCardInput &in)
{
    using K = InputField;
    const QString level[5] = {u"Cena podstawowa"_s, u"Cena sprzedaży 2"_s, u"Cena sprzedaży 3"_s,
                              u"Cena sprzedaży 4"_s, u"Cena sprzedaży 5"_s};
    QList<InputField> f{
        {u"INDEKS"_s, u"Indeks:"_s, K::Text, in.INDEKS, {}},
        {u"NAZWA"_s, u"Nazwa towaru:"_s, K::Text, in.NAZWA, {}},
        {u"SWW"_s, u"CN:"_s, K::Text, in.SWW, {}},
        {u"SWW2"_s, u"CN (2):"_s, K::Text, in.SWW2, {}},
        {u"OPIS"_s, u"Dodatkowy opis:"_s, K::Text, in.OPIS, {}},
        {u"RODZAJ_TOWARU"_s, QString(), K::Value, {}, u"H"_s},
        {u"GTU"_s, u"GTU:"_s, K::Value, {}, in.GTU},
    };
    // The number in the column is one above the index: i = 1 gives CENA_SN_2 with the label "Cena
    // sprzedaży 2 netto".
    for (int i = 0; i < 5; ++i)
        f.append({u"CENA_SN_%1"_s.arg(i + 1), level[i] + u" netto"_s, K::Amount, in.CENA_SN[i], {}});
    for (int i = 0; i < 5; ++i)
        f.append({u"CENA_SB_%1"_s.arg(i + 1), level[i] + u" brutto"_s, K::Amount, in.CENA_SB[i], {}});
    // PLU is entered without a value to reserve its place; ZapiszTowar sets it from the bar code.
    // The two date adjustments further down replace entries in place rather than append, which
    // keeps the positions stable.
    f.append({
        {u"KOD_KRESKOWY"_s, u"Kod kreskowy:"_s, K::Text, in.KOD_KRESKOWY, {}},
        {u"ILOSC_CALKOWITA"_s, u"Ilość całkowita:"_s, K::Amount, in.ILOSC_CALKOWITA, {}},
        {u"ILOSC_OPAKOWANIE"_s, u"Ilość w opakowaniu:"_s, K::Amount, in.ILOSC_OPAKOWANIE, {}},
        {u"STAN_MINIMALNY"_s, u"Stan minimalny:"_s, K::Amount, in.STAN_MINIMALNY, {}},
        {u"STAN_MAKSYMALNY"_s, u"Stan maksymalny:"_s, K::Amount, in.STAN_MAKSYMALNY, {}},
        {u"DZIAL_TOWAROWY"_s, QString(), K::Value, {}, in.DZIAL_TOWAROWY},
        {u"JM"_s, u"Jednostka miary:"_s, K::Text, in.JM, {}},
        {u"NR_MAGAZYNU"_s, QString(), K::Value, {}, magazyn},
        {u"UMIEJSCOWIENIE_MAGAZYN"_s, u"Umiejscowienie w magazynie:"_s, K::Text, in.UMIEJSCOWIENIE_MAGAZYN, {}},
        {u"PLU"_s, u"Kod kreskowy:"_s, K::Value, {}, {}},
        {u"NAZWA_S"_s, u"Nazwa skrócona:"_s, K::Text, in.NAZWA_S, {}},
        {u"VAT_S"_s, u"Stawka VAT sprzedaży"_s, K::Text, in.VAT_S.trimmed(), {}},
        {u"VAT_Z"_s, u"Stawka VAT zakupu"_s, K::Text, in.VAT_Z.trimmed(), {}},
        {u"CENA_ZAKUPU_N"_s, u"Cena zakupu netto:"_s, K::Amount, in.CENA_ZAKUPU_N, {}},
        {u"CENA_ZAKUPU_B"_s, u"Cena zakupu brutto:"_s, K::Amount, in.CENA_ZAKUPU_B, {}},
        {u"DATA_ZAKUPU"_s, u"Data dostawy:"_s, K::Date, in.DATA_DOSTAWY, {}},
        {u"DATA_WAZNOSCI"_s, u"Data ważności:"_s, K::Date, in.DATA_WAZNOSCI, {}},
        {u"ILOSC"_s, u"Ilość:"_s, K::Amount, in.ILOSC, {}},
        {u"WALUTA"_s, u"Waluta:"_s, K::Text, in.WALUTA, {}},
        {u"CENAZAKUPU_WALUTA"_s, u"Cena zakupu w walucie:"_s, K::Amount, in.CENAZAKUPU_WALUTA, {}},
        {u"KURS_WALUTA"_s, u"Kurs waluty:"_s, K::Amount, in.KURS_WALUTA, {}},
        {u"CENANETTO_SAD"_s, u"Cena netto SAD:"_s, K::Amount, in.CENANETTO_SAD, {}},
        {u"WARTOSC_TOWARU"_s, u"Wartość towaru:"_s, K::Amount, in.WARTOSC_TOWARU, {}},
    });
    // the purchase date of a shown row stays; a new row takes the delivery date
    if (in.dataZakupuWiersza.isValid())
        for (InputField &x : f)
            if (x.column == u"DATA_ZAKUPU")
                x = {x.column, x.label, K::Value, {}, in.dataZakupuWiersza};
    // no expiry date typed is none: the goods never expire today by it
    if (in.DATA_WAZNOSCI.trimmed().isEmpty())
        for (InputField &x : f)
            if (x.column == u"DATA_WAZNOSCI")
                x = {x.column, x.label, K::Value, {}, QVariant()};
    return f;
}

QVariant valueOf(const platform::db::FieldValues &values, QStringView column)
{
    return common::WartoscKolumny(values, column);
}

// Changes only a column already in the list; for an absent one it does nothing. That is why
// cardFields has to hold an entry for PLU.
void setValue(platform::db::FieldValues &values, QStringView column, const QVariant &value)
{
    for (auto &v : values)
        if (v.first == column)
            v.second = value;
}

// What the card tells after saving a changed row whose stored quantities are no longer those it
// showed; "" when they are.
QString zmianyIlosci(const GoodsCardInput &in, Currency ilosc, Currency calkowita)
{
    QStringList zmiany;
    // Adds a line only for a quantity that differs: shown 10 and stored 7 are reported as "było"
    // 10 and "jest" 7.
    const auto porownaj = [&](const QString &nazwa, Currency pokazana, Currency zapisana) {
        if (pokazana != zapisana)
            zmiany << u"%1 było: %2, jest: %3"_s.arg(nazwa, platform::text::formatShortest(pokazana),
                                                       platform::text::formatShortest(zapisana));
    };
    porownaj(u"Ilość"_s, in.pokazanaIlosc, ilosc);
    porownaj(u"Ilość całkowita"_s, in.pokazanaIloscCalkowita, calkowita);
    if (zmiany.isEmpty())
        return {};
    return u"Od otwarcia karty zmienił się stan towaru:\r\n"_s + zmiany.join(u"\r\n"_s)
        + u"\r\n\r\nKartę zapisano bez zmiany ilości – ilości zmieniają tylko dokumenty."_s;
}

// Inside a change's transaction: the refusal when row `id` stored holds in a column of `zapis`
// another value than `wczytany` (the row as the card read it); "" when it holds the same.
QString zmienionyWMiedzyczasie(Database &db, qint32 id, const platform::db::FieldValues &zapis,
                               const platform::db::FieldValues &wczytany)
{
    // The whole row is read because the refusal also describes the goods. A row that no longer
    // exists gives no refusal here; the write that follows decides the outcome.
    const std::optional<platform::db::FieldValues> zapisany = common::ReadRow(db, u"TOWARY"_s, {u"*"_s}, id);
    if (!zapisany)
        return {};
    // Only columns about to be written count. ZapiszTowar has taken both quantities out of them by
    // now, so a document that moved stock meanwhile does not block the card; zmianyIlosci reports
    // it instead.
    if (common::ZmienioneKolumny(*zapisany, wczytany, common::KolumnyWartosci(zapis)).isEmpty())
        return {};
    // A missing price becomes an empty text instead of a zero amount.
    const auto kwota = [&](QStringView kolumna) {
        const QVariant v = valueOf(*zapisany, kolumna);
        return v.isNull() ? QString() : platform::text::formatMoney(v.value<Currency>());
    };
    return common::TekstZmianyNaInnymStanowisku(
        u"Ten towar"_s, common::Rodzaj::Meski,
        common::OpisZapisanego(u"Zapisany towar"_s,
                               {valueOf(*zapisany, u"INDEKS").toString(), valueOf(*zapisany, u"NAZWA").toString(),
                                common::CzescOpisu(u"cena zakupu netto"_s, kwota(u"CENA_ZAKUPU_N")),
                                common::CzescOpisu(u"cena sprzedaży netto"_s, kwota(u"CENA_SN_1"))}));
}

} // namespace

void PrzeliczIloscCalkowita(Database &db, const QVariant &indeks, const QVariant &magazyn)
{
    // Writes the same total into every lot of the code in the warehouse: lots of 4 and 6 both get
    // 10. It must run after the lot itself is stored, since it sums the stored ILOSC values.
    db.execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=(SELECT COALESCE(SUM(t.ILOSC),0) FROM TOWARY t "
               u"WHERE t.INDEKS=TOWARY.INDEKS AND +t.NR_MAGAZYNU=TOWARY.NR_MAGAZYNU) "
               u"WHERE INDEKS=? AND +NR_MAGAZYNU=?"_s,
               {indeks, magazyn});
}

QList<QString> GoodsCardColumns()
{
    QList<QString> out;
    // The warehouse number and the empty card are placeholders, as only the column names are used.
    for (const InputField &f : cardFields(1, {}))
        out.append(f.column);
    return out;
}

// Everything that can be refused from the typed texts alone is refused before the transaction
// opens. A refusal comes back as a message with the ID not set; uwaga is a notice that goes with a
// successful save.
GoodsSaveResult ZapiszTowar(Database &db, qint32 magazyn, qint32 trybMagazynu, const GoodsCardInput &in,
                            std::optional<qint32> zmienianyId, QDate)
{
    GoodsSaveResult r;
    const QList<InputField> fields = cardFields(magazyn, in);
    // INDEKS is tested before NAZWA, so with both empty the index is the field reported. Blanks
    // alone count as empty.
    for (const QString &column : {u"INDEKS"_s, u"NAZWA"_s}) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].column == column && fields[i].text.trimmed().isEmpty()) {
                r.message = u"To pole nie może być puste"_s;
                r.failedField = i;
                return r;
            }
    }
    InputResult read = ReadFields(db, u"TOWARY"_s, fields);
    // ReadFields takes the bar code as plain text, so its use as a number is tested here. An error
    // already found in another field takes precedence.
    const auto plu = PluZKodu(in.KOD_KRESKOWY);
    if (read.error.isEmpty() && !plu) {
        read.error = u"Pole „Kod kreskowy” – '%1' nie jest liczbą całkowitą."_s.arg(in.KOD_KRESKOWY);
        read.failed = int(GoodsCardColumns().indexOf(u"KOD_KRESKOWY"_s));
    }
    if (!read.error.isEmpty()) {
        r.message = read.error;
        r.messageTitle = u"Błąd"_s;
        r.failedField = read.failed;
        return r;
    }
    // The failed conversion has returned above, so plu holds a value.
    setValue(read.values, u"PLU", QVariant::fromValue(*plu));
    // The price the user typed is kept and the other is recalculated from it, whatever the card
    // held there. When zakupWpisanyBrutto is empty, both prices stay as they were read.
    if (in.zakupWpisanyBrutto) {
        const bool odBrutto = *in.zakupWpisanyBrutto;
        const QVariant wpisana = valueOf(read.values, odBrutto ? u"CENA_ZAKUPU_B" : u"CENA_ZAKUPU_N");
        // With no typed price there is nothing to derive from, and the other one is left alone.
        if (wpisana.canConvert<Currency>() && !wpisana.isNull())
            setValue(read.values, odBrutto ? u"CENA_ZAKUPU_N" : u"CENA_ZAKUPU_B",
                     QVariant::fromValue(otherPurchasePrice(wpisana.value<Currency>(), in.VAT_Z, !odBrutto)));
    }
    const Currency net = valueOf(read.values, u"CENA_ZAKUPU_N").value<Currency>();
    const Currency gross = valueOf(read.values, u"CENA_ZAKUPU_B").value<Currency>();
    // The VAT is the difference of the final pair, so it must follow the recalculation above:
    // 123.00 gross and 100.00 net store 23.00.
    read.values.append({u"WARTOSC_VAT"_s, QVariant::fromValue(gross - net)});

    if (zmienianyId) {
        // quantities move only through documents: a changed card leaves the stored ones
        read.values.removeIf([](const auto &v) { return v.first == u"ILOSC" || v.first == u"ILOSC_CALKOWITA"; });
    }

    // The index check, the comparison with the snapshot and the writes share this transaction.
    // Each return before t.commit() leaves it uncommitted.
    platform::db::Transaction t(db);
    if (SprawdzIndeks(db, magazyn, trybMagazynu, in.INDEKS, zmienianyId)) {
        r.message = KomunikatIndeksu();
        r.messageTitle = u"Uwaga !"_s;
        return r;
    }
    // An empty snapshot skips the comparison.
    if (zmienianyId && !in.wczytany.isEmpty()) {
        r.message = zmienionyWMiedzyczasie(db, *zmienianyId, read.values, in.wczytany);
        if (!r.message.isEmpty()) {
            r.messageTitle = u"Uwaga !"_s;
            return r;
        }
    }
    // Kept because a changed index affects the totals of two codes, the old and the new.
    QVariant staryIndeks;
    // the lot's quantity and purchase prices before the card is saved
    std::optional<std::tuple<Currency, Currency, Currency>> partia;
    // Counts a NULL quantity or price as zero.
    const auto kwota = [](const platform::db::RecordSet &rs, int i) {
        return rs.isNull(i) ? Currency() : rs.getCurrency(i);
    };
    // This has to be read before StoreRow overwrites the prices. If the row is gone, partia stays
    // empty and no revaluation is recorded.
    if (zmienianyId) {
        auto rs = db.query(
            u"SELECT INDEKS, ILOSC, ILOSC_CALKOWITA, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE ID=?"_s,
            {*zmienianyId});
        if (!rs.eof()) {
            staryIndeks = rs.value(0);
            // A changed stock does not stop the save; it only leaves this notice in the result.
            r.uwaga = zmianyIlosci(in, kwota(rs, 1), kwota(rs, 2));
            partia = std::tuple{kwota(rs, 1), kwota(rs, 3), kwota(rs, 4)};
        }
    }
    const auto written = StoreRow(db, u"TOWARY"_s, read.values, zmienianyId);
    if (!written) {
        r.message = u"Nie mogę zaktualizować tego pola"_s;
        r.messageTitle = u"Błąd"_s;
        // The notice says that the card was saved, so it must not accompany a failed write.
        r.uwaga.clear();
        return r;
    }
    if (!zmienianyId) // the quantity a new card starts with is the lot's own receipt
        if (const QVariant ilosc = valueOf(read.values, u"ILOSC"); ilosc.canConvert<Currency>() && !ilosc.isNull())
            LotRecords::recordOwnMove(db, qint32(*written), true, ilosc.value<Currency>());
    if (partia) { // new purchase prices typed on the card give what the lot holds its new value
        const auto &[ilosc, netto, brutto] = *partia;
        // The new prices are read back from the row, so the revaluation compares stored values
        // with stored values. The quantity is the one read before the write, which a change does
        // not touch.
        auto rs = db.query(u"SELECT CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM TOWARY WHERE ID=?"_s, {*zmienianyId});
        if (!rs.eof())
            LotRecords::recordRevaluation(db, *zmienianyId, ilosc, netto, brutto, kwota(rs, 0), kwota(rs, 1));
    }
    // The index is taken as stored and not as typed, because the totals are matched on the stored
    // value.
    const QVariant indeks = db.scalar(u"SELECT INDEKS FROM TOWARY WHERE ID=?"_s, {*written});
    PrzeliczIloscCalkowita(db, indeks, magazyn);
    // Moving a lot from code A to code B takes its quantity out of A, so the lots left under A
    // need a new total as well. For a new item staryIndeks is invalid and this step is skipped.
    if (staryIndeks.isValid() && staryIndeks != indeks)
        PrzeliczIloscCalkowita(db, staryIndeks, magazyn);
    // The commit comes after the totals, so the row, the recorded moves and both totals are stored
    // together.
    t.commit();
    r.id = *written;
    return r;
}

} // namespace magazyn
