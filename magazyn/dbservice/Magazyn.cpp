// Stock lots: the receipt and the issue of an item list, the single receipt and issue, the
// returns and the stock total, and the writer of item lists.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldValues;
using platform::db::RecordSet;
using namespace platform::ui;

namespace magazyn {

namespace {

// One lot as the stock members read it.
struct Partia {
    qint32 id = 0;
    qint32 magazyn = 0;
    QString nazwa, indeks, jm, vatZ, vatS;
    Currency ilosc, prog, calkowita, cenaN, cenaB;
};

const QString kolumnyPartii =
    u"ID,NR_MAGAZYNU,NAZWA,INDEKS,JM,VAT_Z,VAT_S,ILOSC,PROG_ZWROTU,ILOSC_CALKOWITA,CENA_ZAKUPU_N,CENA_ZAKUPU_B"_s;

std::vector<Partia> czytajPartie(Database &db, const QString &warunek, const QVariantList &parametry)
{
    std::vector<Partia> wynik;
    for (RecordSet rs = db.query(u"SELECT "_s + kolumnyPartii + u" FROM towary "_s + warunek, parametry);
         !rs.eof(); rs.next()) {
        Partia p;
        p.id = rs.getInt(0);
        p.magazyn = rs.getInt(1);
        p.nazwa = rs.getString(2);
        p.indeks = rs.getString(3);
        p.jm = rs.getString(4);
        p.vatZ = rs.getString(5);
        p.vatS = rs.getString(6);
        p.ilosc = rs.getCurrency(7);
        p.prog = rs.getCurrency(8);
        p.calkowita = rs.getCurrency(9);
        p.cenaN = rs.getCurrency(10);
        p.cenaB = rs.getCurrency(11);
        wynik.push_back(p);
    }
    return wynik;
}

Partia partia(Database &db, qint32 id)
{
    std::vector<Partia> p = czytajPartie(db, u"WHERE ID=?"_s, {id});
    if (p.empty())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Nie znaleziono towaru o numerze %1."_s.arg(id));
    return p.front();
}

// Lots are found by their code: "+nr_magazynu" keeps the engine on the index of INDEKS
// rather than that of the warehouse, which nearly every lot shares.

// The lots of a code in a warehouse, in the order an issue takes them.
QString porzadekRozchodu(int tryb)
{
    switch (tryb) {
    case 2:
    case 5: return u" ORDER BY DATA_ZAKUPU, ID"_s;
    case 3:
    case 6: return u" ORDER BY DATA_ZAKUPU DESC, ID"_s;
    default: return u" ORDER BY ID"_s;
    }
}

// The order in which the return of an issue fills the lots back: the reverse of the issue.
QString porzadekZwrotu(int tryb)
{
    switch (tryb) {
    case 2:
    case 5: return u" ORDER BY DATA_ZAKUPU DESC, ID DESC"_s;
    case 3:
    case 6: return u" ORDER BY DATA_ZAKUPU, ID"_s;
    default: return u" ORDER BY ID"_s;
    }
}

// Modes 1 and 4 keep the total on the row an issue or a return of an issue edits.
bool sumaWWierszu(int tryb) { return tryb == 1 || tryb == 4; }

// Every lot of the code in the warehouse takes the sum of the stored quantities.
void przeliczSume(Database &db, const QString &indeks, qint32 magazyn)
{
    db.execute(
        u"UPDATE towary SET ilosc_calkowita=(SELECT SUM(ilosc) FROM towary WHERE indeks=? AND +nr_magazynu=?) "
        u"WHERE indeks=? AND +nr_magazynu=?"_s,
        {indeks, magazyn, indeks, magazyn});
}

void zapiszPartie(Database &db, const Partia &p, bool zSuma)
{
    if (zSuma)
        db.execute(
            u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=?, ILOSC_CALKOWITA=? WHERE ID=?"_s,
            {QVariant::fromValue(p.ilosc), QVariant::fromValue(p.prog), QVariant::fromValue(p.calkowita), p.id});
    else
        db.execute(u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=? WHERE ID=?"_s,
                   {QVariant::fromValue(p.ilosc), QVariant::fromValue(p.prog), p.id});
}

[[noreturn]] void odmowa(const QString &tekst)
{
    MsgBox(tekst, vbCritical, u"Błąd"_s);
    throw StockError(tekst.toStdString());
}

QString nazwaIndeks(const PozycjaDokumentu &p) { return p.NAZWA + u'-' + p.INDEKS + u"\r\n"_s; }

__extension__ using Int128 = __int128;

// (d x a + q x b) / (d + q) exactly, rounded half to even at the fourth decimal.
std::optional<Currency> sredniaWazona(Currency d, Currency a, Currency q, Currency b)
{
    const Int128 licznik = Int128(d.raw()) * a.raw() + Int128(q.raw()) * b.raw();
    const Int128 mianownik = Int128(d.raw()) + q.raw();
    if (mianownik == 0)
        return std::nullopt;
    Int128 iloraz = licznik / mianownik;
    Int128 reszta = licznik % mianownik;
    if (reszta != 0) {
        const bool ujemny = (licznik < 0) != (mianownik < 0);
        const Int128 r2 = 2 * (reszta < 0 ? -reszta : reszta);
        const Int128 m = mianownik < 0 ? -mianownik : mianownik;
        if (r2 > m || (r2 == m && (iloraz % 2) != 0))
            iloraz += ujemny ? -1 : 1;
    }
    return Currency::fromRaw(std::int64_t(iloraz));
}

// Selling prices of levels 1..5 from the line's prices in the price direction.
void cenySprzedazy(FieldValues &v, const PozycjaDokumentu &p, const QString &vatS, bool cenyOdNetto)
{
    for (int k = 1; k <= 5; ++k) {
        const std::optional<Currency> &cena = p.CENA_S[k - 1];
        if (!cena)
            continue;
        Currency n, b;
        if (cenyOdNetto) {
            n = *cena;
            b = n + basMain::ObliczVat(vatS, n, 0);
        } else {
            b = *cena;
            n = b - basMain::ObliczVat(vatS, b, 1);
        }
        v.append({u"CENA_SN_%1"_s.arg(k), QVariant::fromValue(n)});
        v.append({u"CENA_SB_%1"_s.arg(k), QVariant::fromValue(b)});
    }
}

} // namespace

// ---- stock total --------------------------------------------------------------------------

Currency cDatabaseServer::UpdateIloscCalkowita(const QString &indeks, Currency wartosc)
{
    const qint32 w = g().BiezacyMagazyn;
    RecordSet rs =
        db().query(u"SELECT SUM(ilosc) AS iloscC FROM towary WHERE indeks=? AND +nr_magazynu=?"_s, {indeks, w});
    if (rs.eof() || rs.isNull(0))
        return wartosc;
    const Currency suma = rs.getCurrency(0) + wartosc;
    rs = RecordSet();
    db().execute(u"UPDATE towary SET ilosc_calkowita=? WHERE indeks=? AND +nr_magazynu=?"_s,
                 {QVariant::fromValue(suma), indeks, w});
    return suma;
}

// ---- issue --------------------------------------------------------------------------------

bool cDatabaseServer::TowaryRozchodLista(const QList<PozycjaDokumentu> &dane, int typ, bool nieSciagajZMagazynu,
                                         QList<WierszListy> &wiersze)
{
    wiersze.clear();
    const int tryb = g().TrybMagazynu;
    const qint32 w = g().BiezacyMagazyn;
    const QString porzadek = porzadekRozchodu(tryb);
    try {
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            if (typ == TypListyTowarowej::Sprzedaz && p.USLUGA_JEST) {
                RecordSet rs = db().query(u"SELECT ID,INDEKS FROM uslugi WHERE indeks=?"_s, {p.INDEKS});
                if (rs.eof())
                    return false;
                wiersze.append({rs.getInt(0), QString(), rs.getString(1), p.JM, {}, {}});
                continue;
            }
            std::vector<Partia> partie =
                czytajPartie(db(), u"WHERE indeks=? AND +nr_magazynu=?"_s + porzadek, {p.INDEKS, w});
            if (partie.empty())
                return false;
            WierszListy wiersz{
                partie.front().id, partie.front().nazwa, partie.front().indeks, partie.front().jm, {}, {}};
            if (!nieSciagajZMagazynu) {
                if (p.ILOSC < Currency())
                    odmowa(u"Towar: %1,%2\r\nIlość wydawana z magazynu nie może być ujemna."_s.arg(p.NAZWA,
                                                                                                   p.INDEKS));
                Currency reszta = p.ILOSC;
                const bool wWierszu = sumaWWierszu(tryb);
                for (std::size_t j = 0; j < partie.size(); ++j) {
                    Partia &lot = partie[j];
                    // A lot that holds the rest, or the last lot, gives the whole rest.
                    const bool calaReszta = lot.ilosc >= reszta || j + 1 == partie.size();
                    const Currency q = calaReszta ? reszta : lot.ilosc;
                    lot.prog += q;
                    lot.ilosc -= q;
                    if (wWierszu)
                        lot.calkowita -= q;
                    wiersz.kosztN += lot.cenaN * q;
                    wiersz.kosztB += lot.cenaB * q;
                    reszta -= q;
                    zapiszPartie(db(), lot, wWierszu);
                    if (calaReszta)
                        break;
                }
                if (!wWierszu)
                    przeliczSume(db(), p.INDEKS, w);
            }
            wiersze.append(wiersz);
        }
    } catch (const DbError &) {
        return false;
    } catch (const StockError &) {
        return false;
    }
    ZmianyTowarySet();
    return true;
}

void cDatabaseServer::TowarRozchod(qint32 id, Currency ilosc)
{
    const int tryb = g().TrybMagazynu;
    const Partia pierwsza = partia(db(), id);
    if (ilosc <= Currency())
        odmowa(u"Towar: %1,%2\r\nIlość wydawana z magazynu musi być większa od zera."_s.arg(pierwsza.nazwa,
                                                                                            pierwsza.indeks));
    std::vector<Partia> partie = czytajPartie(db(), u"WHERE indeks=? AND +nr_magazynu=?"_s + porzadekRozchodu(tryb),
                                              {pierwsza.indeks, pierwsza.magazyn});
    const bool wWierszu = sumaWWierszu(tryb);
    Currency reszta = ilosc;
    for (std::size_t j = 0; j < partie.size() && !reszta.isZero(); ++j) {
        Partia &lot = partie[j];
        // The last lot gives the whole rest, as in the issue of a list: what leaves one
        // warehouse is never more than what was taken from it.
        const Currency q = (lot.ilosc > reszta || j + 1 == partie.size()) ? reszta : lot.ilosc;
        lot.prog += q;
        lot.ilosc -= q;
        if (wWierszu)
            lot.calkowita -= q;
        reszta -= q;
        zapiszPartie(db(), lot, wWierszu);
    }
    if (!wWierszu)
        przeliczSume(db(), pierwsza.indeks, pierwsza.magazyn);
}

// ---- receipt ------------------------------------------------------------------------------

void cDatabaseServer::TowarPrzychod(qint32 id, Currency ilosc)
{
    Partia lot = partia(db(), id);
    lot.ilosc += ilosc;
    if (sumaWWierszu(g().TrybMagazynu)) {
        lot.calkowita += ilosc;
        zapiszPartie(db(), lot, true);
    } else {
        zapiszPartie(db(), lot, false);
        przeliczSume(db(), lot.indeks, lot.magazyn);
    }
}

bool cDatabaseServer::TowaryPrzychodLista(const QList<PozycjaDokumentu> &dane, QDate dataZakupu, bool pomin,
                                          QList<WierszListy> &wiersze)
{
    wiersze.clear();
    const int tryb = g().TrybMagazynu;
    const qint32 w = g().BiezacyMagazyn;
    const bool cenyOdNetto = g().CenyOdNetto;
    const auto pytajOCene = [](const PozycjaDokumentu &p) {
        MsgBox(nazwaIndeks(p) + u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
               vbCritical, u"Błąd"_s);
        return MsgBox(u"Uaktualnić cenę zakupu"_s, vbYesNo) == vbYes;
    };
    try {
        const QVariant dzial = basMain::GetParametr(u"def_dzialy_towarowe_ID"_s, 1);
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            std::vector<Partia> partie =
                czytajPartie(db(), u"WHERE indeks=? AND +nr_magazynu=? ORDER BY ID"_s, {p.INDEKS, w});
            const Currency cenaLinii = cenyOdNetto ? p.CENA_N : p.CENA_B;
            const auto cenaPartii = [&](const Partia &l) { return cenyOdNetto ? l.cenaN : l.cenaB; };
            Partia *cel = nullptr;
            if (!partie.empty()) {
                Partia &pierwsza = partie.front();
                if (!pierwsza.nazwa.isEmpty() && pierwsza.nazwa != p.NAZWA) {
                    MsgBox(nazwaIndeks(p) + u"Nie można wprowadzić takiego samego indeksu dla różnych nazw"_s,
                           vbCritical, u"Błąd"_s);
                    return false;
                }
                Partia *tejNazwy = nullptr;
                for (Partia &l : partie)
                    if (l.nazwa.compare(p.NAZWA, Qt::CaseInsensitive) == 0) {
                        tejNazwy = &l;
                        break;
                    }
                // An order changes no lot, so it asks nothing about the lot's price.
                if (tejNazwy) {
                    const bool rowna = cenaPartii(*tejNazwy) == cenaLinii;
                    if (tryb == 1) {
                        if (!rowna && !pomin && !pytajOCene(p))
                            return false;
                        cel = tejNazwy;
                    } else if (tryb != 2 || rowna) {
                        cel = tejNazwy;
                    }
                } else if (tryb == 1) { // only a first lot without a name
                    if (!pomin && !pytajOCene(p))
                        return false;
                    if (!pomin && cenaPartii(pierwsza) != cenaLinii && !pytajOCene(p))
                        return false;
                    cel = &pierwsza;
                } else if (tryb == 4) {
                    cel = &pierwsza;
                }
            }

            Partia *ponownie = nullptr;
            if (!cel)
                for (Partia &l : partie)
                    if (l.cenaN == p.CENA_N) {
                        ponownie = &l;
                        break;
                    }
            // An order moves no goods: its line points at the existing lot, which keeps its
            // prices, date, description and quantity.
            if (pomin && (cel || ponownie)) {
                const Partia &l = cel ? *cel : *ponownie;
                wiersze.append({l.id, l.nazwa, l.indeks, l.jm, {}, {}});
                continue;
            }

            if (!cel) { // a new lot, or the lot of the same net price written afresh
                Currency ilosc = p.ILOSC;
                if (ponownie) {
                    ilosc += ponownie->ilosc;
                    db().execute(u"UPDATE towary SET ILOSC=? WHERE ID=?"_s,
                                 {QVariant::fromValue(Currency()), ponownie->id});
                }
                FieldValues v = {
                    {u"NAZWA"_s, p.NAZWA},
                    {u"INDEKS"_s, p.INDEKS},
                    {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(p.CENA_N)},
                    {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(p.CENA_B)},
                    {u"VAT_Z"_s, p.VAT_STAWKA},
                    {u"VAT_S"_s, p.VAT_STAWKA},
                    {u"DATA_ZAKUPU"_s, dataZakupu},
                };
                if (!p.KOD_KRESKOWY.isEmpty())
                    v.append({u"KOD_KRESKOWY"_s, p.KOD_KRESKOWY});
                if (!pomin) {
                    v.append({u"ILOSC"_s, QVariant::fromValue(ilosc)});
                    v.append({u"ILOSC_CALKOWITA"_s,
                              QVariant::fromValue(tryb == 1 ? ilosc : UpdateIloscCalkowita(p.INDEKS, ilosc))});
                }
                v += FieldValues{
                    {u"STAN_MINIMALNY"_s, QVariant::fromValue(Currency())},
                    {u"STAN_MAKSYMALNY"_s, QVariant::fromValue(Currency::fromUnits(9999999))},
                    {u"JM"_s, p.JM},
                    {u"WYBRANY"_s, false},
                    {u"DZIAL_TOWAROWY"_s, dzial},
                    {u"NR_MAGAZYNU"_s, w},
                    {u"SWW"_s, p.SWW},
                    {u"OPIS"_s, QString()},
                    {u"RODZAJ_TOWARU"_s, u"H"_s},
                    {u"PLU"_s, QVariant::fromValue(Currency())},
                };
                if (pomin) {
                    for (int k = 1; k <= 5; ++k) {
                        v.append({u"CENA_SN_%1"_s.arg(k), QVariant::fromValue(Currency())});
                        v.append({u"CENA_SB_%1"_s.arg(k), QVariant::fromValue(Currency())});
                    }
                } else {
                    cenySprzedazy(v, p, p.VAT_STAWKA, cenyOdNetto);
                }
                qint32 id = 0;
                if (ponownie) {
                    db().update(u"towary"_s, u"ID"_s, ponownie->id, v);
                    id = ponownie->id;
                } else {
                    id = qint32(db().insert(u"towary"_s, v));
                }
                wiersze.append({id, p.NAZWA, p.INDEKS, p.JM, {}, {}});
                continue;
            }

            // Into an existing lot.
            FieldValues v = {{u"DATA_ZAKUPU"_s, dataZakupu}};
            if (tryb == 4) {
                v.append({u"ILOSC_CALKOWITA"_s, QVariant::fromValue(cel->calkowita + p.ILOSC)});
                const std::optional<Currency> cena = cenyOdNetto
                    ? sredniaWazona(p.ILOSC, p.CENA_N, cel->ilosc, cel->cenaN)
                    : sredniaWazona(p.ILOSC, p.CENA_B, cel->ilosc, cel->cenaB);
                if (!cena) {
                    MsgBox(nazwaIndeks(p) + u"Nie można obliczyć średniej ceny zakupu: stan po przyjęciu wynosi 0."_s,
                           vbCritical, u"Błąd"_s);
                    return false;
                }
                const Currency n = cenyOdNetto ? *cena : *cena - basMain::ObliczVat(cel->vatZ, *cena, 1);
                const Currency b = cenyOdNetto ? *cena + basMain::ObliczVat(cel->vatZ, *cena, 0) : *cena;
                v.append({u"CENA_ZAKUPU_N"_s, QVariant::fromValue(n)});
                v.append({u"CENA_ZAKUPU_B"_s, QVariant::fromValue(b)});
            } else if (tryb == 1) {
                v.append({u"ILOSC_CALKOWITA"_s, QVariant::fromValue(UpdateIloscCalkowita(p.INDEKS, p.ILOSC))});
                v.append({u"CENA_ZAKUPU_N"_s, QVariant::fromValue(p.CENA_N)});
                v.append({u"CENA_ZAKUPU_B"_s, QVariant::fromValue(p.CENA_B)});
                cenySprzedazy(v, p, cel->vatS, cenyOdNetto);
            } else {
                v.append({u"ILOSC_CALKOWITA"_s, QVariant::fromValue(UpdateIloscCalkowita(p.INDEKS, p.ILOSC))});
            }
            v.append({u"ILOSC"_s, QVariant::fromValue(cel->ilosc + p.ILOSC)});
            db().update(u"towary"_s, u"ID"_s, cel->id, v);
            wiersze.append({cel->id, cel->nazwa, cel->indeks, cel->jm, {}, {}});
        }
    } catch (const DbError &) {
        return false;
    }
    ZmianyTowarySet();
    return true;
}

// ---- returns ------------------------------------------------------------------------------

void cDatabaseServer::TowarZwrotRozchodu(qint32 id, Currency ilosc)
{
    const int tryb = g().TrybMagazynu;
    const Partia wskazana = partia(db(), id);
    std::vector<Partia> partie = czytajPartie(db(), u"WHERE indeks=? AND +nr_magazynu=?"_s + porzadekZwrotu(tryb),
                                              {wskazana.indeks, wskazana.magazyn});
    const bool wWierszu = sumaWWierszu(tryb);
    Currency reszta = ilosc;
    bool zwrocono = false;
    for (Partia &lot : partie) {
        zwrocono = lot.prog >= reszta; // the lot takes the whole rest
        const Currency q = zwrocono ? reszta : lot.prog;
        lot.ilosc += q;
        if (wWierszu)
            lot.calkowita += q;
        lot.prog -= q;
        reszta -= q;
        zapiszPartie(db(), lot, wWierszu);
        if (zwrocono)
            break;
    }
    if (!wWierszu)
        przeliczSume(db(), wskazana.indeks, wskazana.magazyn);
    if (!zwrocono)
        // More than was issued from these lots cannot come back: the caller rolls back.
        odmowa(u"Przekroczenie progu zwrotu. Nastąpi bład stanu magazynowego"_s);
}

void cDatabaseServer::TowarZwrotPrzychodu(qint32 id, Currency ilosc)
{
    Partia lot = partia(db(), id);
    lot.ilosc -= ilosc;
    if (g().TrybMagazynu == 1) {
        lot.calkowita -= ilosc;
        zapiszPartie(db(), lot, true);
    } else {
        zapiszPartie(db(), lot, false);
        przeliczSume(db(), lot.indeks, lot.magazyn);
    }
}

// ---- item lists ---------------------------------------------------------------------------

qint32 cDatabaseServer::TowaryZapiszListe(const QString &tablica, const QList<PozycjaDokumentu> &dane,
                                          QDate dataZakupu, int typ, bool nieSciagajZMagazynu, bool eksport)
{
    namespace T = TypListyTowarowej;
    QList<WierszListy> wiersze;
    bool ok = false;
    switch (typ) {
    case T::Zakup:
    case T::PrzyjecieWewnetrzne: ok = TowaryPrzychodLista(dane, dataZakupu, false, wiersze); break;
    case T::ZamowienieDoDostawcy: ok = TowaryPrzychodLista(dane, dataZakupu, true, wiersze); break;
    case T::Sprzedaz:
    case T::RozchodWewnetrzny:
    case T::Protokol: ok = TowaryRozchodLista(dane, typ, nieSciagajZMagazynu, wiersze); break;
    case T::ZamowienieOdOdbiorcy: ok = TowaryRozchodLista(dane, typ, true, wiersze); break;
    default: break;
    }
    if (!ok)
        return 0;

    try {
        const qint32 nr = MaksimumPola(tablica, u"NR_LISTY"_s).toInt() + 1;
        const bool naMagazyn = rozmiarPola(tablica, u"NA_MAGAZYN"_s) >= 0;
        const int rozmiarJm = rozmiarPola(tablica, u"JM"_s);
        const qint32 w = g().BiezacyMagazyn;
        qsizetype k = 0;
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            const WierszListy &wiersz = wiersze.at(k++);
            const bool usluga = typ == T::Sprzedaz && p.USLUGA_JEST;
            const QString jm = usluga ? p.JM : wiersz.jm;
            if (rozmiarJm > 0 && jm.size() > rozmiarJm) {
                MsgBox(u"Towar: %1,%2\r\nJednostka miary \"%3\" jest dłuższa niż %4 znaków."_s
                           .arg(p.NAZWA, p.INDEKS, jm)
                           .arg(rozmiarJm),
                       vbCritical, u"Błąd"_s);
                return 0;
            }
            FieldValues v = {
                {u"NR_LISTY"_s, nr},
                {u"NR_TOWARU"_s, wiersz.id},
                {u"INDEKS"_s, wiersz.indeks},
                {u"ILOSC"_s, QVariant::fromValue(p.ILOSC)},
                {u"JM"_s, jm},
                {u"VAT_STAWKA"_s, p.VAT_STAWKA},
                {u"W_VAT_WARTOSC"_s, QVariant::fromValue(p.W_VAT_WARTOSC)},
                {u"VAT_WARTOSC"_s, QVariant::fromValue(p.CENA_B - p.CENA_N)},
            };
            if (!usluga)
                v.append({u"NAZWA"_s, wiersz.nazwa});
            if (naMagazyn)
                v.append({u"NA_MAGAZYN"_s, w});
            const auto ceny = [&](const QString &n, const QString &b, const QString &wn, const QString &wb,
                                  Currency wartoscB) {
                v += FieldValues{{n, QVariant::fromValue(p.CENA_N)},
                                 {b, QVariant::fromValue(p.CENA_B)},
                                 {wn, QVariant::fromValue(p.W_CENA_N)},
                                 {wb, QVariant::fromValue(wartoscB)}};
            };
            switch (typ) {
            case T::Sprzedaz:
                ceny(u"CENA_SPRZEDAZY_N"_s, u"CENA_SPRZEDAZY_B"_s, u"W_CENA_SPRZEDAZY_N"_s,
                     u"W_CENA_SPRZEDAZY_B"_s, eksport ? p.W_CENA_N : p.W_CENA_B);
                v += FieldValues{{u"RABAT"_s, QVariant::fromValue(p.RABAT)}, {u"SWW"_s, p.SWW}};
                if (usluga)
                    v += FieldValues{{u"USLUGA_JEST"_s, true}, {u"USLUGA_nazwa"_s, p.NAZWA}};
                else
                    v += FieldValues{{u"WARTOSC_CENA_ZAKUPU_N"_s, QVariant::fromValue(wiersz.kosztN)},
                                     {u"WARTOSC_CENA_ZAKUPU_B"_s, QVariant::fromValue(wiersz.kosztB)}};
                break;
            case T::Protokol:
                ceny(u"CENA_ZAKUPU_N"_s, u"CENA_ZAKUPU_B"_s, u"W_CENA_ZAKUPU_N"_s, u"W_CENA_ZAKUPU_B"_s,
                     p.W_CENA_B);
                v += FieldValues{{u"DATA_OTRZYMANIA"_s, p.DATA_OTRZYMANIA},
                                 {u"NR_DOWODU"_s, p.NR_DOWODU},
                                 {u"PROCENT_UBYTKU"_s, QVariant::fromValue(p.PROCENT_UBYTKU)}};
                break;
            case T::ZamowienieDoDostawcy:
            case T::ZamowienieOdOdbiorcy:
                ceny(u"CENA_N"_s, u"CENA_B"_s, u"W_CENA_N"_s, u"W_CENA_B"_s, p.W_CENA_B);
                v.append({u"SWW"_s, p.SWW});
                break;
            default:
                ceny(u"CENA_ZAKUPU_N"_s, u"CENA_ZAKUPU_B"_s, u"W_CENA_ZAKUPU_N"_s, u"W_CENA_ZAKUPU_B"_s,
                     p.W_CENA_B);
                v.append({u"SWW"_s, p.SWW});
                break;
            }
            db().insert(tablica, v);
        }
        return nr;
    } catch (const DbError &) {
        return 0;
    }
}

} // namespace magazyn
