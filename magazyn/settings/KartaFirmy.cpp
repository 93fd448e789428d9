/*
 * Moves the company card between its controls and the first row of table `firma`. Pola() is the
 * central table that ties each control to a column, a kind and a starting value; the starting
 * state, loading and saving all walk it, and the kind decides whether a value is kept as a tick or
 * as text. PierwszyBrak checks required fields from a short list of its own, as a step separate
 * from Zapisz, which does not call it.
 */
#include "magazyn/settings/KartaFirmy.h"

#include "common/checks/FieldChecks.h"
#include "common/company/RecordInput.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace magazyn::KartaFirmy {

namespace {

using R = Rodzaj;

// True for the kinds kept as ticks in `pola`; the other kinds are kept in `teksty`. Poczatkowy and
// Wczytaj both rely on it, and the switch in Zapisz has to split the kinds in the same way, or a
// value would be looked up in the wrong map.
bool polePola(Rodzaj r) { return r == R::B || r == R::I || r == R::In; }

} // namespace

// Built on first use and shared by reference afterwards. Positions matter as well as contents:
// Zapisz turns the index of a rejected field back into a control through this list. Control and
// column names can differ, as with txtnip, which is stored in nip2, so search by the right one.
const QList<Pole> &Pola()
{
    static const QList<Pole> pola = {
        // 0 "&Nazwa"
        {u"txtnazwa"_s, u"nazwa"_s, R::T, u"Nazwa firmy:"_s, 50, 0, {}},
        {u"txtnazwa1"_s, u"nazwa1"_s, R::T, u"Nazwa cd.:"_s, 50, 0, {}},
        {u"txtnazwa_skrocona"_s, u"nazwa_skrocona"_s, R::T, u"Nazwa skrócona:"_s, 50, 0, {}},
        {u"txtprzedstawiciel"_s, u"przedstawiciel"_s, R::T, u"Przedstawiciel:"_s, 40, 0, {}},
        // 1 "&Adres"
        {u"txtulica"_s, u"ulica"_s, R::T, u"Ulica:"_s, 40, 1, {}},
        {u"txtnr_domu"_s, u"nr_domu"_s, R::T, u"Nr domu:"_s, 10, 1, {}},
        {u"txtnr_lokalu"_s, u"nr_lokalu"_s, R::T, u"Nr lokalu:"_s, 10, 1, {}},
        {u"txtgmina"_s, u"gmina"_s, R::T, u"Gmina:"_s, 50, 1, {}},
        {u"txtskrytka_pocztowa"_s, u"skrytka_pocztowa"_s, R::T, u"Skr. pocztowa:"_s, 15, 1, {}},
        {u"txtPowiat"_s, u"powiat"_s, R::Tu, u"Powiat:"_s, 20, 1, {}},
        {u"txtkod"_s, u"kod"_s, R::T, u"Kod pocztowy:"_s, 6, 1, {}},
        {u"txtpoczta"_s, u"poczta"_s, R::T, u"Poczta:"_s, 20, 1, {}},
        {u"txtmiasto"_s, u"miasto"_s, R::T, u"Miasto:"_s, 30, 1, {}},
        {u"txtwojewodztwo"_s, u"wojewodztwo"_s, R::T, u"Województwo:"_s, 50, 1, {}},
        {u"txtkraj"_s, u"kraj"_s, R::T, u"Kraj:"_s, 50, 1, {}},
        {u"txttelefon"_s, u"telefon"_s, R::T, u"Telefon:"_s, 20, 1, {}},
        {u"txtfax"_s, u"fax"_s, R::T, u"Fax:"_s, 20, 1, {}},
        {u"txttelex"_s, u"telex"_s, R::T, u"Telex:"_s, 20, 1, {}},
        // 2 "&VAT"
        {u"chkplatnik_vat"_s, u"platnik_vat"_s, R::B, u"Płatnik VAT"_s, 0, 2, u"1"_s},
        {u"txtnip"_s, u"nip2"_s, R::T, u"NIP:"_s, 14, 2, {}},
        {u"chknip_tmp"_s, u"nip_tmp"_s, R::B, u"NIP tymczasowy-PESEL"_s, 0, 2, {}},
        {u"chkprawna_fizyczna"_s, u"prawna_fizyczna"_s, R::B, u"Osoba fizyczna"_s, 0, 2, {}},
        {u"txtforma_prawna"_s, u"forma_prawna"_s, R::T, u"Forma prawna:"_s, 20, 2, {}},
        {u"chkZaklad_chroniony"_s, u"zaklad_chroniony"_s, R::B, u"Zakład pracy chronionej"_s, 0, 2, {}},
        {u"txtregon"_s, u"regon"_s, R::T, u"Regon:"_s, 50, 2, {}},
        {u"chkMalyPodatnik"_s, u"maly_podatnik"_s, R::I, u"Mały Podatnik"_s, 0, 2, {}},
        {u"chkKasowa"_s, u"METODAKASOWA"_s, R::In, u"Metoda Kasowa"_s, 0, 2, {}},
        {u"txtKodUS"_s, u"kod_us"_s, R::Tu, u"Kod Urzędu Skarbowego:"_s, 4, 2, u"0000"_s},
        {u"txtKodKraju"_s, u"kodkraju"_s, R::Tu, u"Kod kraju:"_s, 2, 2, u"PL"_s},
        // 3 "&Rejestr"
        {u"txtorg_rej_data_rejestracji"_s, u"org_rej_data_rejestracji"_s, R::D, u"Data rejestracji:"_s, 10, 3, {}},
        {u"txtdata_rozpoczecia"_s, u"data_rozpoczecia"_s, R::D, u"Data rozpoczęcia działalności:"_s, 10, 3, {}},
        {u"txtorg_rej_nazwa"_s, u"org_rej_nazwa"_s, R::T, u"Nazwa organu rejestrującego:"_s, 50, 3, {}},
        {u"txtorg_rej_nazwa_rejestru"_s, u"org_rej_nazwa_rejestru"_s, R::T, u"Nazwa rejestru:"_s, 50, 3, {}},
        {u"txtorg_rej_numer"_s, u"org_rej_numer"_s, R::T, u"Numer wpisu:"_s, 11, 3, {}},
        {u"txtBDO"_s, u"BDO"_s, R::Tu, u"BDO:"_s, 30, 3, {}},
        // 4 "&Bank"
        {u"chkdrukkonta1"_s, u"druk_konto1"_s, R::In, u"Drukuj konto"_s, 0, 4, {}},
        {u"txtbank_nazwa"_s, u"bank_nazwa"_s, R::T, u"Nazwa banku:"_s, 40, 4, {}},
        {u"txtbank_konto"_s, u"bank_konto"_s, R::T, u"Konto:"_s, 40, 4, {}},
        {u"txtbank_kontakt"_s, u"bank_kontakt"_s, R::T, u"Kontakt:"_s, 40, 4, {}},
        {u"chkdrukkonta2"_s, u"druk_konto2"_s, R::In, u"Drukuj konto"_s, 0, 4, {}},
        {u"txtbank_nazwa2"_s, u"bank_nazwa2"_s, R::Tu, u"Bank 2:"_s, 40, 4, {}},
        {u"txtbank_konto2"_s, u"bank_konto2"_s, R::Tu, u"Konto 2:"_s, 50, 4, {}},
        // 5 "&US"
        {u"txtus_nazwa"_s, u"us_nazwa"_s, R::T, u"Nazwa:"_s, 50, 5, u"Urząd skarbowy w"_s},
        {u"txtus_ulica"_s, u"us_ulica"_s, R::T, u"Ulica:"_s, 40, 5, {}},
        {u"txtus_kod"_s, u"us_kod"_s, R::T, u"Kod pocztowy:"_s, 6, 5, {}},
        {u"txtus_miasto"_s, u"us_miasto"_s, R::T, u"Miasto:"_s, 30, 5, {}},
        {u"txtus_bank_nazwa"_s, u"us_bank_nazwa"_s, R::T, u"Nazwa banku:"_s, 40, 5, {}},
        {u"txtus_bank_konto"_s, u"us_bank_konto"_s, R::T, u"Konto:"_s, 40, 5, {}},
        // 6 "&ZUS"
        {u"txtzus_nazwa"_s, u"zus_nazwa"_s, R::T, u"Nazwa:"_s, 50, 6, {}},
        {u"txtzus_ulica"_s, u"zus_ulica"_s, R::T, u"Ulica:"_s, 40, 6, {}},
        {u"txtzus_kod"_s, u"zus_kod"_s, R::T, u"Kod pocztowy:"_s, 6, 6, {}},
        {u"txtzus_miasto"_s, u"zus_miasto"_s, R::T, u"Miasto:"_s, 30, 6, {}},
        {u"txtzus_nkp"_s, u"zus_nkp"_s, R::T, u"NKP:"_s, 20, 6, {}},
        {u"txtzus_ekd"_s, u"zus_ekd"_s, R::T, u"EKD:"_s, 20, 6, {}},
        {u"txtzus_bank_nazwa"_s, u"zus_bank_nazwa"_s, R::T, u"Nazwa banku:"_s, 40, 6, {}},
        {u"txtzus_bank_konto"_s, u"zus_bank_konto"_s, R::T, u"Konto:"_s, 40, 6, {}},
    };
    return pola;
}

// Gives every control an entry, even an empty one. A tick starts set only if its starting value is
// exactly "1", which holds for chkplatnik_vat alone; texts take theirs as written, for example
// "PL" for txtKodKraju.
StanKontrolek Poczatkowy()
{
    StanKontrolek s;
    for (const Pole &p : Pola()) {
        if (polePola(p.rodzaj))
            s.pola.insert(p.kontrolka, p.poczatkowy == u"1"_s);
        else
            s.teksty.insert(p.kontrolka, p.poczatkowy);
    }
    return s;
}

// Returns nullopt if the table has no row. Starting values from Pola() are not used here: a NULL
// column gives an empty text or a cleared tick, not its default.
std::optional<StanKontrolek> Wczytaj(platform::db::Database &db, platform::db::FieldValues *wiersz)
{
    // Ordering by rowid fixes which row counts as the first; without it the database could return
    // any.
    auto rs = db.query(u"SELECT * FROM firma ORDER BY rowid LIMIT 1"_s);
    // Filled before the test for an empty result, so the caller's values are replaced even when
    // nullopt is returned.
    if (wiersz)
        *wiersz = common::RowValues(rs);
    if (rs.eof())
        return std::nullopt;
    StanKontrolek s;
    for (const Pole &p : Pola()) {
        // a column the row does not have shows an empty field
        const int i = rs.findColumn(p.kolumna);
        // A missing column gives index -1 and an invalid QVariant, which counts as null. The null
        // tests below therefore also keep getDate from being called with -1.
        const QVariant v = i >= 0 ? rs.value(i) : QVariant();
        if (polePola(p.rodzaj))
            s.pola.insert(p.kontrolka, !v.isNull() && v.toBool());
        else if (p.rodzaj == R::D)
            s.teksty.insert(p.kontrolka, v.isNull() ? QString() : platform::text::formatDate(rs.getDate(i)));
        else
            s.teksty.insert(p.kontrolka, v.isNull() ? QString() : v.toString());
    }
    return s;
}

// Reports just the first gap, in the order of the list and not of the tabs: NIP on tab 2 comes
// after the bank fields on tab 4. With both the street and the NIP empty, the result names
// "Ulica", txtulica and tab 1.
std::optional<Brak> PierwszyBrak(const StanKontrolek &stan)
{
    // The tab numbers repeat those in Pola(), so a control moved to another tab has to be changed
    // in both places.
    static const struct {
        const char16_t *kontrolka;
        const char16_t *slowo;
        int zakladka;
    } wymagane[] = {{u"txtnazwa", u"Nazwa firmy", 0},   {u"txtulica", u"Ulica", 1},
                    {u"txtnr_domu", u"Nr domu", 1},     {u"txtkod", u"Kod pocztowy", 1},
                    {u"txtbank_nazwa", u"Nazwa banku", 4}, {u"txtbank_konto", u"Bank - konto", 4},
                    {u"txtnip", u"NIP", 2}};
    for (const auto &w : wymagane) {
        const QString kontrolka = QString::fromUtf16(w.kontrolka);
        // Trimmed first, so a field holding nothing but blanks counts as missing.
        if (common::trimBlanks(stan.tekst(kontrolka)).isEmpty())
            return Brak{QString::fromUtf16(w.slowo), kontrolka, w.zakladka};
    }
    return std::nullopt;
}

// Returns nullopt on success and the error text otherwise. `odrzucone` is optional and is set only
// when the error belongs to a particular field.
std::optional<QString> Zapisz(platform::db::Database &db, const StanKontrolek &stan,
                              platform::db::FieldValues *wczytany, QString *odrzucone)
{
    // the numbers their rules check; a NIP marked temporary (a PESEL in its place) is none
    const auto rodzajTekstu = [&stan](const QString &kolumna) {
        using K = common::InputField;
        // These lists hold column names, not control names. A column in none of them, such as
        // nazwa, gets plain Text.
        static const QStringList kody{u"kod"_s, u"us_kod"_s, u"zus_kod"_s};
        static const QStringList konta{u"bank_konto"_s, u"bank_konto2"_s, u"us_bank_konto"_s, u"zus_bank_konto"_s};
        if (kody.contains(kolumna))
            return K::PostalCode;
        if (konta.contains(kolumna))
            return K::Account;
        // With chknip_tmp cleared, nip2 is treated as Nip; with it ticked, the same column falls
        // through to Text.
        if (kolumna == u"nip2"_s && !stan.zaznaczone(u"chknip_tmp"_s))
            return K::Nip;
        return K::Text;
    };
    // Gets exactly one entry for each entry of Pola(), in the same order. Skipping or reordering
    // one here would make zapis.failed point to the wrong control.
    QList<common::InputField> pola;
    for (const Pole &p : Pola()) {
        common::InputField f;
        f.column = p.kolumna;
        f.label = p.etykieta;
        switch (p.rodzaj) {
        // T is trimmed before saving, while Tu below goes in as typed. Blanks around bank_konto
        // are thus dropped, but those around bank_konto2 are passed on.
        case R::T:
            f.kind = rodzajTekstu(p.kolumna);
            f.text = common::trimBlanks(stan.tekst(p.kontrolka));
            break;
        case R::Tu:
            f.kind = rodzajTekstu(p.kolumna);
            f.text = stan.tekst(p.kontrolka);
            break;
        // Dates are handed over as the typed text, marked with the Date kind, and are not
        // converted here.
        case R::D:
            f.kind = common::InputField::Date;
            f.text = stan.tekst(p.kontrolka);
            break;
        case R::B:
            f.kind = common::InputField::Value;
            f.value = stan.zaznaczone(p.kontrolka);
            break;
        // These two kinds pass the tick as the number 1 or 0, where B above passes a bool.
        case R::I:
        case R::In:
            f.kind = common::InputField::Value;
            f.value = stan.zaznaczone(p.kontrolka) ? 1 : 0;
            break;
        }
        pola.append(f);
    }
    const common::InputResult zapis = common::StoreFieldsInFirstRow(db, u"firma"_s, pola, wczytany);
    if (!zapis.error.isEmpty()) {
        // A negative index means the error is not tied to a field; `odrzucone` then keeps whatever
        // the caller put in it. An index of 1 would give txtnazwa1.
        if (odrzucone && zapis.failed >= 0)
            *odrzucone = Pola().at(zapis.failed).kontrolka;
        return zapis.error;
    }
    return std::nullopt;
}

} // namespace magazyn::KartaFirmy
