#include "magazyn/jpk/MonthSelection.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/ZachowaneDokumenty.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/jpk/JpkText.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

#include <QHash>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::jpk {

namespace {

using ZachowaneDokumenty::dodajStawke;

const QString KolumnySprzedazy =
    u"ID, NUMER, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, KLIENT_ULICA, "
    "KLIENT_KOD, KLIENT_MIASTO, LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU, KOREKTA_NAZWA, NR_MAGAZYNU, NR_KLIENTA, "
    "ILE_ZAPLACONO, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, NETTO2, VAT2_W, BRUTTO2, VAT3, NETTO3, VAT3_W, BRUTTO3, "
    "VAT4, NETTO4, VAT4_W, BRUTTO4, VAT5, NETTO5, VAT5_W, BRUTTO5, VAT6, NETTO6, VAT6_W, BRUTTO6, KIERCENNETTO, "
    "ODWROTNE, EKSPORT, RODZAJ_EKSPORTU, KURS, VAT_MARZA, TYPMARZY, TP, PROCEDURY, MECHANIZM, DO_DOK_WYK"_s;
const QString KolumnyZakupu =
    u"ID, NUMER, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, KLIENT_ULICA, "
    "KLIENT_KOD, KLIENT_MIASTO, LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU, KOREKTA_NAZWA, NR_MAGAZYNU, NR_KLIENTA, "
    "ILE_ZAPLACONO, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, NETTO2, VAT2_W, BRUTTO2, VAT3, NETTO3, VAT3_W, BRUTTO3, "
    "VAT4, NETTO4, VAT4_W, BRUTTO4, VAT5, NETTO5, VAT5_W, BRUTTO5, VAT6, NETTO6, VAT6_W, BRUTTO6, "
    "NR_DOKUMENTU_DOSTAWCY, CZY_RR, NR_RR"_s;

// Column positions of both lists.
namespace kol {
enum : int {
    Id,
    Numer,
    Rodzaj,
    NrRozszerzenie,
    DataDokumentu,
    DataTransakcji,
    KlientNip2,
    KlientNazwa,
    KlientUlica,
    KlientKod,
    KlientMiasto,
    ListaTowarowa,
    KorektaDo,
    KorektaNazwa,
    Magazyn,
    Klient,
    Zaplacono,
    WartoscNetto,
    WartoscVat,
    WartoscBrutto,
    Sloty,
    Ostatnia = Sloty + 24 // KIERCENNETTO, ODWROTNE, EKSPORT, RODZAJ_EKSPORTU, KURS, VAT_MARZA, TYPMARZY, TP,
                          // PROCEDURY, MECHANIZM, DO_DOK_WYK of sales, NR_DOKUMENTU_DOSTAWCY, CZY_RR and
                          // NR_RR of purchases
};
} // namespace kol

QString stawkaSlotu(const RecordSet &rs, int kolumna) { return rs.getString(kolumna).trimmed().toLower(); }

// The slots of the current row merged by rate; a slot with no amount is left out.
QList<KwotyStawki> stawkiWiersza(const RecordSet &rs)
{
    QList<KwotyStawki> stawki;
    for (int k = 0; k < 6; ++k) {
        const int c = kol::Sloty + 4 * k;
        const KwotyStawki s{stawkaSlotu(rs, c), rs.getCurrency(c + 1), rs.getCurrency(c + 2),
                            rs.getCurrency(c + 3)};
        if (!s.netto.isZero() || !s.vat.isZero() || !s.brutto.isZero())
            ZachowaneDokumenty::dodajStawke(stawki, s);
    }
    return stawki;
}

// An export document's amounts are in its currency; the tax files and registers count zloty,
// valued at the rate stored with the document, as the reports value it.
void wZlotych(DokumentMiesiaca &d, Currency kurs)
{
    d.kursEksportu = kurs;
    for (KwotyStawki &s : d.stawki) {
        s.netto = basMain::WZlotych(s.netto, kurs);
        s.vat = basMain::WZlotych(s.vat, kurs);
        s.brutto = basMain::WZlotych(s.brutto, kurs);
    }
    d.uslugiUE = basMain::WZlotych(d.uslugiUE, kurs);
    d.wartoscNetto = basMain::WZlotych(d.wartoscNetto, kurs);
    d.wartoscVat = basMain::WZlotych(d.wartoscVat, kurs);
    d.wartoscBrutto = basMain::WZlotych(d.wartoscBrutto, kurs);
    d.zaplacono = basMain::WZlotych(d.zaplacono, kurs);
}

// A margin sale's taxable amount by rate: the margin of each line less its VAT, as the save
// taxed it; the VAT and gross stay those of the header.
void podstawaMarzy(Database &db, DokumentMiesiaca &d)
{
    for (KwotyStawki &s : d.stawki)
        s.netto = Currency();
    RecordSet rs = db.query(u"SELECT VAT_STAWKA, W_CENA_SPRZEDAZY_B, WARTOSC_CENA_ZAKUPU_B FROM "
                            "listy_towarowe_sprzedazy WHERE NR_LISTY = ?"_s,
                            {d.listaTowarowa});
    for (; !rs.eof(); rs.next()) {
        const QString stawka = rs.getString(0).trimmed().toLower();
        auto it = std::find_if(d.stawki.begin(), d.stawki.end(),
                               [&](const KwotyStawki &x) { return x.stawka == stawka; });
        if (it != d.stawki.end())
            it->netto += basMain::ObliczMarze(stawka, rs.getCurrency(1), rs.getCurrency(2)).podstawa;
    }
    d.wartoscNetto = Currency();
    for (const KwotyStawki &s : d.stawki)
        d.wartoscNetto += s.netto;
}

// The services of the amounts taxed where the buyer is, for a buyer of another EU state.
Currency uslugiUE(Database &db, const DokumentMiesiaca &d)
{
    if (!nipUE(d.klientNip2)
        || std::none_of(d.stawki.begin(), d.stawki.end(), [](const KwotyStawki &s) { return pozaKrajem(s.stawka); }))
        return {};
    Currency suma;
    RecordSet rs = db.query(u"SELECT VAT_STAWKA, W_CENA_SPRZEDAZY_N FROM listy_towarowe_sprzedazy "
                            "WHERE NR_LISTY = ? AND USLUGA_JEST <> 0"_s,
                            {d.listaTowarowa});
    for (; !rs.eof(); rs.next())
        if (pozaKrajem(rs.getString(0).trimmed().toLower()))
            suma += rs.getCurrency(1);
    return suma.roundHalfAwayFromZero(2);
}

// The procedure marks of a sales row in the order the tax files write them, each once.
QStringList znacznikiProcedur(const DokumentMiesiaca &d)
{
    static const QStringList kolejnosc = {u"WSTO_EE"_s, u"TP"_s,   u"TT_WNT"_s, u"TT_D"_s,          u"MR_T"_s,
                                          u"MR_UZ"_s,   u"I_42"_s, u"I_63"_s,   u"B_SPV"_s,         u"B_SPV_DOSTAWA"_s,
                                          u"B_MPV_PROWIZJA"_s};
    QStringList znaki = {basMain::ZnacznikProcedury(d.procedura)};
    if (d.tp)
        znaki.append(u"TP"_s);
    if (d.marza)
        znaki.append(basMain::ZnacznikMarzy(*d.marza));
    QStringList wynik;
    for (const QString &z : kolejnosc)
        if (znaki.contains(z))
            wynik.append(z);
    return wynik;
}

// Without `opisy` the descriptive texts are left empty: the customer, the correction's name, the
// procedure marks and the services taxed abroad.
DokumentMiesiaca czytajWiersz(Database &db, const RecordSet &rs, bool sprzedaz, bool opisy = true)
{
    DokumentMiesiaca d;
    d.id = rs.getInt(kol::Id);
    d.numer = rs.getInt(kol::Numer);
    d.rodzaj = rs.getString(kol::Rodzaj);
    d.nrRozszerzenie = rs.getString(kol::NrRozszerzenie);
    d.dataDokumentu = rs.getDate(kol::DataDokumentu);
    d.dataTransakcji = rs.getDate(kol::DataTransakcji);
    if (opisy) {
        d.klientNip2 = rs.getString(kol::KlientNip2);
        d.klientNazwa = rs.getString(kol::KlientNazwa);
        d.klientUlica = rs.getString(kol::KlientUlica);
        d.klientKod = rs.getString(kol::KlientKod);
        d.klientMiasto = rs.getString(kol::KlientMiasto);
        d.korektaNazwa = rs.getString(kol::KorektaNazwa);
    }
    d.listaTowarowa = rs.getInt(kol::ListaTowarowa);
    d.stawki = stawkiWiersza(rs);
    d.wartoscNetto = rs.getCurrency(kol::WartoscNetto);
    d.wartoscVat = rs.getCurrency(kol::WartoscVat);
    d.wartoscBrutto = rs.getCurrency(kol::WartoscBrutto);
    d.magazyn = rs.isNull(kol::Magazyn) ? 0 : rs.getInt(kol::Magazyn);
    d.klient = rs.isNull(kol::Klient) ? 0 : rs.getInt(kol::Klient);
    d.zaplacono = rs.isNull(kol::Zaplacono) ? Currency() : rs.getCurrency(kol::Zaplacono);
    if (sprzedaz) {
        d.kierCenNetto = rs.getBool(kol::Ostatnia);
        d.odwrotne = rs.getInt(kol::Ostatnia + 1) == 1;
        if (opisy)
            d.uslugiUE = uslugiUE(db, d);
        d.tp = rs.getInt(kol::Ostatnia + 7) == 1;
        d.procedura = rs.getInt(kol::Ostatnia + 8);
        d.mechanizm = rs.getInt(kol::Ostatnia + 9) == 1;
        if (rs.getInt(kol::Ostatnia + 5) != 0) {
            d.marza = rs.getInt(kol::Ostatnia + 6);
            podstawaMarzy(db, d);
        }
        if (rs.getInt(kol::Ostatnia + 2) == 1) {
            d.eksport = rs.getInt(kol::Ostatnia + 3);
            wZlotych(d, rs.getCurrency(kol::Ostatnia + 4));
        }
        if (KwotyParagonu::jestParagonem(d.rodzaj))
            d.oznaczenie = u"RO"_s;
        if (opisy)
            d.znaczniki = znacznikiProcedur(d);
    } else {
        d.nrDokumentuDostawcy = rs.getString(kol::Ostatnia);
        if (!rs.isNull(kol::Ostatnia + 1) && rs.getBool(kol::Ostatnia + 1)) {
            d.oznaczenie = u"VAT_RR"_s;
            d.nrRR = rs.isNull(kol::Ostatnia + 2) ? 0 : rs.getInt(kol::Ostatnia + 2);
        }
    }
    d.stawkiStanu = d.stawki;
    return d;
}

// The correction's amounts less those of the state it corrected.
void odejmij(DokumentMiesiaca &d, const DokumentMiesiaca &przed)
{
    for (const KwotyStawki &s : przed.stawki)
        dodajStawke(d.stawki, s, -1);
    d.uslugiUE -= przed.uslugiUE;
    d.wartoscNetto -= przed.wartoscNetto;
    d.wartoscVat -= przed.wartoscVat;
    d.wartoscBrutto -= przed.wartoscBrutto;
    d.zaplacono -= przed.zaplacono;
}

// A sale's tax point: the delivery's date when it is earlier than the date of issue; a
// correction's, its own date.
const QString DataObowiazku =
    u"(CASE WHEN DATA_TRANSAKCJI IS NOT NULL AND DATA_TRANSAKCJI < DATA_DOKUMENTU AND RODZAJ NOT IN "
    "('FVSK', 'RUSK', 'PASK', 'WZSK', 'FPSK') THEN DATA_TRANSAKCJI ELSE DATA_DOKUMENTU END)"_s;

// The documents of the month as read and, beside each, KOREKTA_DO_DOKUMENTU of a correction. A
// document is large: the two lists keep each one in place from its reading to the result.
struct WierszeMiesiaca {
    QList<DokumentMiesiaca> dokumenty;
    QList<std::optional<QVariant>> korektaDo;

    void reserve(qsizetype n)
    {
        dokumenty.reserve(n);
        korektaDo.reserve(n);
    }
    void dodaj(DokumentMiesiaca &&d, std::optional<QVariant> korekta)
    {
        dokumenty.append(std::move(d));
        korektaDo.append(std::move(korekta));
    }
};

bool zeroweStawki(const QList<KwotyStawki> &stawki)
{
    return std::all_of(stawki.begin(), stawki.end(), [](const KwotyStawki &s) {
        return s.netto.isZero() && s.vat.isZero() && s.brutto.isZero();
    });
}

// A collective's row with the amounts `stawki` alone.
DokumentMiesiaca czescZbiorczego(const DokumentMiesiaca &d, QList<KwotyStawki> stawki, const QString &oznaczenie,
                                 Currency zaplacono)
{
    DokumentMiesiaca c = d;
    stawki.removeIf([](const KwotyStawki &s) { return s.netto.isZero() && s.vat.isZero() && s.brutto.isZero(); });
    c.stawki = std::move(stawki);
    c.oznaczenie = oznaczenie;
    c.wartoscNetto = c.wartoscVat = c.wartoscBrutto = Currency();
    for (const KwotyStawki &s : c.stawki) {
        c.wartoscNetto += s.netto;
        c.wartoscVat += s.vat;
        c.wartoscBrutto += s.brutto;
    }
    if (oznaczenie == u"FP"_s)
        c.uslugiUE = Currency();
    c.zaplacono = zaplacono;
    return c;
}

// The rows of the collectives among `wiersze`. Each source tax document is taxed once, in its
// own month: the part of a collective that repeats receipts is reported FP, the part that
// repeats invoices not at all, what is left (goods of delivery notes, lines added to it) is
// taxed with the collective. Taxed by the date of issue (a file of the invoices issued), a
// collective stays whole, marked FP when it repeats receipts.
void podzielZbiorcze(Database &db, WierszeMiesiaca &wiersze, DataMiesiaca wedlug)
{
    QList<qint32> ids;
    for (qsizetype i = 0; i < wiersze.dokumenty.size(); ++i)
        if (!wiersze.korektaDo.at(i))
            ids.append(wiersze.dokumenty.at(i).id);
    const QHash<qint32, ZachowaneDokumenty::KwotyZrodel> zrodla = ZachowaneDokumenty::kwotyZrodelZbiorczych(db, ids);
    if (zrodla.isEmpty())
        return;
    WierszeMiesiaca wynik;
    wynik.reserve(wiersze.dokumenty.size());
    for (qsizetype i = 0; i < wiersze.dokumenty.size(); ++i) {
        DokumentMiesiaca &d = wiersze.dokumenty[i];
        const auto it = wiersze.korektaDo.at(i) ? zrodla.cend() : zrodla.constFind(d.id);
        if (it == zrodla.cend()) {
            wynik.dodaj(std::move(d), std::move(wiersze.korektaDo[i]));
            continue;
        }
        const bool fp = !zeroweStawki(it->paragony);
        if (wedlug == DataMiesiaca::Wystawienia) {
            if (fp)
                d.oznaczenie = u"FP"_s;
            wynik.dodaj(std::move(d), std::nullopt);
            continue;
        }
        QList<KwotyStawki> reszta = d.stawki;
        for (const KwotyStawki &s : it->paragony)
            dodajStawke(reszta, s, -1);
        for (const KwotyStawki &s : it->faktury)
            dodajStawke(reszta, s, -1);
        // what was paid beyond the gross of its sources, which their own rows hold
        Currency zrodel;
        for (const QList<KwotyStawki> *czesc : {&it->paragony, &it->faktury})
            for (const KwotyStawki &s : *czesc)
                zrodel += s.brutto;
        const Currency ponad = std::max(Currency(), d.zaplacono - zrodel);
        if (fp)
            wynik.dodaj(czescZbiorczego(d, it->paragony, u"FP"_s, Currency()), std::nullopt);
        if (!zeroweStawki(reszta))
            wynik.dodaj(czescZbiorczego(d, reszta, QString(), ponad), std::nullopt);
    }
    wiersze = std::move(wynik);
}

// The documents of the days [od, doDnia); with `zBezPodatku`, sales also the delivery notes and pro
// forma invoices no document has taken in.
QList<DokumentMiesiaca> dokumentyOkresu(Database &db, bool sprzedaz, QDate od, QDate doDnia,
                                        DataMiesiaca wedlug = DataMiesiaca::ObowiazkuPodatkowego,
                                        bool zBezPodatku = false, bool bezKorygowanegoCala = false, bool opisy = true)
{
    const QString tabela = sprzedaz ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QString kolumny = sprzedaz ? KolumnySprzedazy : KolumnyZakupu;
    WierszeMiesiaca wiersze;
    // room for the documents issued in the days, so that a long period is not moved as it grows
    wiersze.reserve(db.scalar(u"SELECT COUNT(*) FROM %1 WHERE DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?"_s.arg(tabela),
                              {od, doDnia})
                        .toLongLong());
    const auto czytaj = [&](RecordSet rs) {
        for (; !rs.eof(); rs.next()) {
            const QString rodzaj = rs.getString(kol::Rodzaj);
            const bool dokumentBezPodatku = sprzedaz && bezPodatku(rodzaj);
            if (dokumentBezPodatku
                && (!zBezPodatku || (!rs.isNull(kol::Ostatnia + 10) && rs.getBool(kol::Ostatnia + 10))))
                continue;
            std::optional<QVariant> korektaDo;
            if (jestKorekta(rodzaj) || rodzaj == u"WZSK"_s || rodzaj == u"FPSK"_s)
                korektaDo = rs.value(kol::KorektaDo);
            wiersze.dodaj(czytajWiersz(db, rs, sprzedaz, opisy), std::move(korektaDo));
        }
    };
    const QString data =
        sprzedaz && wedlug == DataMiesiaca::ObowiazkuPodatkowego ? DataObowiazku : u"DATA_DOKUMENTU"_s;
    // a tax point is never after the date of issue: the issue date's index bounds the search
    czytaj(db.query(u"SELECT %1 FROM %2 WHERE DATA_DOKUMENTU >= ? AND %3 >= ? AND %3 < ? ORDER BY DATA_DOKUMENTU, ID"_s
                        .arg(kolumny, tabela, data),
                    {od, od, doDnia}));
    if (sprzedaz) {
        // documents a collective invoice took out of the register: taxed in their own month all the same
        const QString zachowane = ZachowaneDokumenty::wybierz(
            db, kolumny.split(u", "_s),
            u"RODZAJ NOT IN ('FPS', 'WZS', 'FPSK', 'WZSK') AND %1 >= ? AND %1 < ?"_s.arg(data));
        if (!zachowane.isEmpty())
            czytaj(db.query(zachowane, {od, doDnia}));
        // the register's rows come in this order; only kept rows read after them need the sort, by
        // positions, so that each large row moves once
        const QList<DokumentMiesiaca> &dok = wiersze.dokumenty;
        const auto wczesniej = [&dok](qsizetype a, qsizetype b) {
            return std::pair(dok[a].dataDokumentu, dok[a].id) < std::pair(dok[b].dataDokumentu, dok[b].id);
        };
        QList<qsizetype> kolejnosc(dok.size());
        std::iota(kolejnosc.begin(), kolejnosc.end(), qsizetype(0));
        if (!std::is_sorted(kolejnosc.cbegin(), kolejnosc.cend(), wczesniej)) {
            std::stable_sort(kolejnosc.begin(), kolejnosc.end(), wczesniej);
            WierszeMiesiaca posortowane;
            posortowane.reserve(kolejnosc.size());
            for (const qsizetype i : std::as_const(kolejnosc))
                posortowane.dodaj(std::move(wiersze.dokumenty[i]), std::move(wiersze.korektaDo[i]));
            wiersze = std::move(posortowane);
        }
        podzielZbiorcze(db, wiersze, wedlug);
    }
    QList<DokumentMiesiaca> wynik = std::move(wiersze.dokumenty);
    const QString jeden = u"SELECT %1 FROM %2 WHERE ID = ?"_s.arg(kolumny, tabela);
    for (qsizetype pozycja = 0; pozycja < wynik.size(); ++pozycja) {
        if (!wiersze.korektaDo.at(pozycja))
            continue;
        const QVariant &link = *wiersze.korektaDo.at(pozycja);
        DokumentMiesiaca &d = wynik[pozycja];
        RecordSet rs;
        if (!link.isNull() && link.toLongLong() != 0)
            rs = db.query(jeden, {link});
        if (rs.eof() && bezKorygowanegoCala)
            continue;
        if (rs.eof())
            throw BladJPK(u"Nie można odczytać dokumentu korygowanego przez %1 (%2).\r\n"
                          "Popraw powiązanie korekty z dokumentem, który koryguje."_s.arg(
                              opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu),
                              link.isNull() || link.toLongLong() == 0
                                  ? u"korekta nie wskazuje żadnego dokumentu"_s
                                  : u"nie ma dokumentu o identyfikatorze %1"_s.arg(link.toLongLong())));
        const DokumentMiesiaca przed = czytajWiersz(db, rs, sprzedaz, opisy);
        odejmij(d, przed);
        d.korygowany = DokumentKorygowany{przed.id,           przed.rodzaj,       przed.nrRozszerzenie,
                                          przed.dataDokumentu, przed.listaTowarowa, przed.kursEksportu,
                                          przed.stawki};
    }
    return wynik;
}

} // namespace

bool pozaKrajem(const QString &stawka)
{
    const QString s = stawka.trimmed().toLower();
    return s == u"--"_s || s == u"np"_s || s == u"nd"_s;
}

bool nipUE(const QString &nip2)
{
    static const QStringList panstwa = {u"AT"_s, u"BE"_s, u"BG"_s, u"CY"_s, u"CZ"_s, u"DE"_s, u"DK"_s,
                                        u"EE"_s, u"EL"_s, u"ES"_s, u"FI"_s, u"FR"_s, u"HR"_s, u"HU"_s,
                                        u"IE"_s, u"IT"_s, u"LT"_s, u"LU"_s, u"LV"_s, u"MT"_s, u"NL"_s,
                                        u"PT"_s, u"RO"_s, u"SE"_s, u"SI"_s, u"SK"_s, u"XI"_s};
    return panstwa.contains(nip2.trimmed().left(2).toUpper());
}

bool bezPodatku(const QString &rodzaj) { return !ZachowaneDokumenty::dokumentPodatkowy(rodzaj); }

bool jestKorekta(const QString &rodzaj)
{
    return rodzaj == u"FVSK"_s || rodzaj == u"RUSK"_s || rodzaj == u"PASK"_s || rodzaj == u"FVZK"_s;
}

QList<DokumentMiesiaca> SprzedazMiesiaca(Database &db, int rok, int mies, DataMiesiaca wedlug)
{
    return dokumentyOkresu(db, true, QDate(rok, mies, 1), QDate(rok, mies, 1).addMonths(1), wedlug);
}

QList<DokumentMiesiaca> SprzedazOkresu(Database &db, QDate od, QDate doDnia, bool zBezPodatku, bool zOpisami)
{
    return dokumentyOkresu(db, true, od, doDnia, DataMiesiaca::ObowiazkuPodatkowego, zBezPodatku, true, zOpisami);
}

QList<DokumentMiesiaca> ZakupyMiesiaca(Database &db, int rok, int mies)
{
    return dokumentyOkresu(db, false, QDate(rok, mies, 1), QDate(rok, mies, 1).addMonths(1));
}

QList<ZakupMarzy> ZakupyMarzy(Database &db, const QList<DokumentMiesiaca> &sprzedaz)
{
    QHash<qint32, Currency> partie; // the purchase value taken from each lot, signed
    QList<qint32> kolejnosc;        // the lots in the order first taken
    const auto pobrane = [&](qint32 lista, int znak) {
        for (RecordSet rs = db.query(u"SELECT p.NR_TOWARU, p.ILOSC, p.CENA_B FROM listy_towarowe_sprzedazy l "
                                     "JOIN POBRANIA_PARTII p ON p.LISTA = 'LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA = l.ID "
                                     "AND p.PRZYJECIE = 0 WHERE l.NR_LISTY = ? ORDER BY p.ID"_s,
                                     {lista});
             !rs.eof(); rs.next()) {
            const qint32 partia = rs.getInt(0);
            if (!partie.contains(partia))
                kolejnosc.append(partia);
            const Currency wartosc = rs.getCurrency(1) * rs.getCurrency(2);
            partie[partia] += znak > 0 ? wartosc : -wartosc;
        }
    };
    for (const DokumentMiesiaca &d : sprzedaz) {
        if (!d.marza || *d.marza < 2 || *d.marza > 4)
            continue;
        pobrane(d.listaTowarowa, 1);
        if (d.korygowany)
            pobrane(d.korygowany->listaTowarowa, -1);
    }
    QList<ZakupMarzy> wynik;
    QHash<qint32, qsizetype> pozycje; // a purchase's row in the result
    const QString zakup = u"SELECT %1 FROM dokumenty_zakupu WHERE LISTA_TOWAROWA IN (SELECT NR_LISTY FROM "
                          "listy_towarowe_zakupu WHERE NR_TOWARU = ?) AND RODZAJ <> 'FVZK' "
                          "ORDER BY DATA_DOKUMENTU DESC, ID DESC LIMIT 1"_s.arg(KolumnyZakupu);
    for (const qint32 partia : kolejnosc) {
        const Currency wartosc = partie.value(partia);
        if (wartosc.isZero())
            continue;
        RecordSet rs = db.query(zakup, {partia});
        if (rs.eof())
            continue;
        const qint32 id = rs.getInt(kol::Id);
        auto it = pozycje.constFind(id);
        if (it == pozycje.cend()) {
            it = pozycje.insert(id, wynik.size());
            wynik.append({czytajWiersz(db, rs, false), {}});
        }
        wynik[*it].kwota += wartosc;
    }
    for (ZakupMarzy &z : wynik)
        z.kwota = z.kwota.roundHalfAwayFromZero(2);
    wynik.removeIf([](const ZakupMarzy &z) { return z.kwota.isZero(); });
    return wynik;
}

QString nazwaDokumentu(const DokumentMiesiaca &d, qint16 numerTekstowy, bool zakladChroniony)
{
    return d.rodzaj.trimmed() + u' '
        + basMagazyn::printedNumber(d.nrRozszerzenie, numerTekstowy, zakladChroniony).trimmed();
}

bool bezVatuDoOdliczenia(const DokumentMiesiaca &d)
{
    return std::all_of(d.stawkiStanu.begin(), d.stawkiStanu.end(),
                       [](const KwotyStawki &s) { return s.vat.isZero(); });
}

QString dowodZakupu(const DokumentMiesiaca &d)
{
    if (d.oznaczenie == u"VAT_RR"_s) // we issue it: its own number, as it is printed
        return d.korekta() || d.nrRR == 0 ? d.nrRozszerzenie.trimmed()
                                          : u"%1/%2"_s.arg(d.nrRR).arg(d.dataDokumentu.year());
    if (!d.nrDokumentuDostawcy.trimmed().isEmpty())
        return d.nrDokumentuDostawcy;
    if (bezVatuDoOdliczenia(d) && !d.nrRozszerzenie.trimmed().isEmpty())
        return nazwaDokumentu(d, 0, false);
    return {};
}

QString opisDokumentu(const QString &rodzaj, const QString &numer, QDate data)
{
    return u"%1 %2 z dnia %3"_s.arg(rodzaj, numer.trimmed().isEmpty() ? u"bez numeru"_s : numer.trimmed(),
                                    platform::text::formatDate(data));
}

} // namespace magazyn::jpk
