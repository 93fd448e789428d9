#include "magazyn/core/Liczniki.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/ZachowaneDokumenty.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace magazyn::Liczniki {

namespace {

using Pole = qint32 LicznikiDokumentow::*;

struct Licznik {
    const char16_t *rodzaj;  // kind code of the recount
    const char16_t *kolumna; // column of MAGAZYNY
    const char16_t *tabela;  // document table of the recount
    Pole pole;
};

// In the order the columns are read and written.
constexpr Licznik kLiczniki[] = {
    {u"PAS", u"Paragon", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerPAS},
    {u"RUS", u"Rachunek", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerRUS},
    {u"FVS", u"Faktura", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFVS},
    {u"PASK", u"Paragon_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerPASK},
    {u"RUSK", u"Rachunek_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerRUSK},
    {u"FVSK", u"Faktura_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFVSK},
    {u"FVZ", u"Zakup", u"dokumenty_zakupu", &LicznikiDokumentow::NumerFVZ},
    {u"FVZK", u"Zakup_kor", u"dokumenty_zakupu", &LicznikiDokumentow::NumerFVZK},
    {u"PW", u"PW", u"DOK_MAG_WEW", &LicznikiDokumentow::NumerPW},
    {u"RW", u"RW", u"DOK_MAG_WEW", &LicznikiDokumentow::NumerRW},
    {u"MM", u"MM", u"MM", &LicznikiDokumentow::NumerMM},
    {u"Nota korygująca", u"Nota_kor", u"NOTY_KORYGUJACE", &LicznikiDokumentow::NumerNoty},
    {u"FPS", u"FakturaProforma", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFPS},
    {u"WZS", u"WZ", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerWZS},
    {u"WZSK", u"WZ_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerWZSK},
    {u"ZDD", u"ZamowienieDoDostawcy", u"dokumenty_zamowienia", &LicznikiDokumentow::NumerZDD},
    {u"ZDO", u"ZamowienieDlaOdbiorcy", u"dokumenty_zamowienia", &LicznikiDokumentow::NumerZDO},
};

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// Counters per warehouse (true) or one set in row 1 (false).
bool perWarehouse() { return basMain::GetParametr(u"roz_z_mag"_s, true).toBool(); }

Pole poleDla(qint16 grupa, qint32 rodzaj)
{
    using L = LicznikiDokumentow;
    switch (grupa) {
    case 0: {
        constexpr Pole sales[] = {&L::NumerFVS, &L::NumerRUS, &L::NumerPAS, &L::NumerWZS, &L::NumerFPS};
        return rodzaj >= 1 && rodzaj <= 5 ? sales[rodzaj - 1] : nullptr;
    }
    case 50: {
        constexpr Pole corrections[] = {&L::NumerFVSK, &L::NumerRUSK, &L::NumerPASK, &L::NumerWZSK};
        return rodzaj >= 1 && rodzaj <= 4 ? corrections[rodzaj - 1] : nullptr;
    }
    case 100:
        return &L::NumerFVZ;
    case 150:
        return &L::NumerFVZK;
    case 200:
        return rodzaj == 0 ? &L::NumerPW : rodzaj == 1 ? &L::NumerRW : nullptr;
    case 250:
        return &L::NumerNoty;
    case 300:
        return &L::NumerZDO;
    case 350:
        return &L::NumerZDD;
    default:
        return nullptr;
    }
}

// The documents whose numbers a kind's numbers must differ from: its table, the RODZAJ code
// that picks them (empty: every row) or a condition of the program's own, whether numbering
// starts anew each year, its counter, the column naming the warehouse that numbered a document
// (empty: one series for every warehouse), whether the table stores the printed number, the
// warehouse whose series it is, and whether every warehouse numbers on its own (perWarehouse,
// read once for the look-ups of one number). The warehouses' number suffixes are read at the
// first look-up that needs them and kept for the others.
struct Sufiksy {
    QString wlasny;       // the owner's
    QStringList wszystkie; // every warehouse's, each once
};
struct Zakres {
    QString tabela;
    QString rodzaj;
    bool wRoku = true;
    const Licznik *licznik = nullptr;
    QString warunek;
    QString magazyn;
    bool pelny = true;
    qint32 wlasciciel = 0;
    bool osobno = false;
    mutable std::optional<Sufiksy> sufiksy = std::nullopt;
};

// The warehouse column of a document table.
QString kolumnaMagazynu(const QString &tabela)
{
    if (tabela == u"MM"_s)
        return u"Z_MAGAZYNU"_s;
    if (tabela == u"NOTY_KORYGUJACE"_s)
        return QString();
    return u"NR_MAGAZYNU"_s;
}

// The series of kind `kod` in warehouse `magazyn` (0: the current one); `osobno` is
// perWarehouse(), given by a caller that read it once for several kinds.
std::optional<Zakres> zakres(const QString &kod, qint32 magazyn = 0, std::optional<bool> osobno = std::nullopt)
{
    const qint32 wlasciciel = magazyn > 0 ? magazyn : g().BiezacyMagazyn;
    std::optional<Zakres> z;
    for (const Licznik &l : kLiczniki) {
        if (kod != text(l.rodzaj))
            continue;
        const bool noty = l.pole == &LicznikiDokumentow::NumerNoty; // unique over every year
        const bool bezRodzaju = noty || l.pole == &LicznikiDokumentow::NumerMM;
        const QString tabela = text(l.tabela);
        z = Zakres{tabela, bezRodzaju ? QString() : kod, !noty, &l, QString(), kolumnaMagazynu(tabela), !noty,
                   wlasciciel};
        break;
    }
    // Kinds without a counter: VAT RR invoices (whatever their code) are numbered on over the
    // years and warehouses, pro forma corrections from the highest of the year.
    if (!z && kod == u"FVRR"_s)
        z = Zakres{u"dokumenty_zakupu"_s, QString(), false, nullptr, u"CZY_RR <> 0"_s, QString(), true, wlasciciel};
    if (!z && kod == u"FPSK"_s)
        z = Zakres{u"dokumenty_sprzedazy"_s, kod, true, nullptr, QString(), u"NR_MAGAZYNU"_s, true, wlasciciel};
    if (z)
        z->osobno = osobno ? *osobno : perWarehouse();
    return z;
}

// The row of MAGAZYNY holding counter `l` of warehouse `magazyn`: the warehouse's own when every
// warehouse numbers on its own, except for a kind numbered in one series for every warehouse
// (correction notes, whose numbers are unique in the company), whose one counter is in row 1.
// `osobno` is perWarehouse(), given by a caller that read it once for several counters.
qint32 wierszLicznika(const Licznik &l, qint32 magazyn, bool osobno = perWarehouse())
{
    return osobno && !kolumnaMagazynu(text(l.tabela)).isEmpty() ? magazyn : 1;
}

int biezacyRok() { return QDate::currentDate().year(); }

// The number suffix of warehouse `magazyn` as its documents print it (empty: none).
QString rozszerzenieMagazynu(qint32 magazyn)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return QString();
    return db->scalar(u"SELECT trim(coalesce(DOKUMENT_ROZSZERZENIE, '')) FROM magazyny WHERE ID = ?"_s, {magazyn})
        .toString();
}

// The number suffixes the warehouses' documents print, each once (none empty).
QStringList rozszerzeniaMagazynow()
{
    QStringList sufiksy;
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return sufiksy;
    for (platform::db::RecordSet rs = db->query(u"SELECT DISTINCT trim(DOKUMENT_ROZSZERZENIE) FROM magazyny "
                                                "WHERE trim(coalesce(DOKUMENT_ROZSZERZENIE, '')) <> ''"_s);
         !rs.eof(); rs.next())
        sufiksy.append(rs.getString(0));
    return sufiksy;
}

// The SQL test that a document's printed number carries the suffix `sufiks` (an SQL expression)
// as one of its parts: above zero when it does.
QString niesie(const QString &sufiks)
{
    return u"instr('/' || coalesce(NR_ROZSZERZENIE, '') || '/', '/' || %1 || '/')"_s.arg(sufiks);
}

// " AND ..." conditions picking the documents of the kind: its code or condition, with
// `wSerii` those of the warehouse's series when every warehouse numbers on its own (seriaMagazynu),
// with `wlasne` only the warehouse's own.
QString warunkiRodzaju(const Zakres &z, bool wSerii, QVariantList &wartosci, bool wlasne = false)
{
    QString sql;
    if (!z.warunek.isEmpty())
        sql += u" AND "_s + z.warunek;
    if (!z.rodzaj.isEmpty()) {
        sql += u" AND RODZAJ = ? COLLATE BINARY"_s; // "fvs" is not "FVS"
        wartosci.append(z.rodzaj);
    }
    if (wSerii && !z.magazyn.isEmpty() && z.osobno) {
        // A document is in the series of the warehouse whose number suffix its printed number
        // carries: of another warehouse with the same suffix, or one printed in the common series
        // before numbering per warehouse was switched on, it is that suffix's. One that carries no
        // warehouse's suffix stays in its own warehouse's series (a document of no known warehouse
        // in every one's).
        if (!z.sufiksy)
            z.sufiksy = Sufiksy{rozszerzenieMagazynu(z.wlasciciel), rozszerzeniaMagazynow()};
        const QString &sufiks = z.sufiksy->wlasny;
        const QStringList &sufiksy = z.sufiksy->wszystkie;
        const QStringList obce(sufiksy.size(), niesie(u"?"_s) + u" > 0"_s);
        const QString zadnego = obce.isEmpty() ? u"1 = 1"_s : u"NOT (%1)"_s.arg(obce.join(u" OR "_s));
        sql += u" AND (%1((%2 = ? OR coalesce(%2, 0) = 0) AND %3))"_s.arg(
            sufiks.isEmpty() ? QString() : niesie(u"?"_s) + u" > 0 OR "_s, z.magazyn, zadnego);
        if (!sufiks.isEmpty())
            wartosci.append(sufiks);
        wartosci.append(z.wlasciciel);
        for (const QString &s : sufiksy)
            wartosci.append(s);
    }
    if (wlasne && !z.magazyn.isEmpty() && z.osobno) {
        sql += u" AND (%1 = ? OR coalesce(%1, 0) = 0)"_s.arg(z.magazyn);
        wartosci.append(z.wlasciciel);
    }
    return sql;
}

// `wybor` (a SELECT list) over the documents of the kind's table a series looks at that meet
// `warunek` (" AND ..." conditions on NUMER, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU or
// NR_MAGAZYNU, whose values are `wartosci`): of sales, over those a collective invoice took out of
// the register too, whose numbers were printed and stay taken. Each
// part is filtered and reckoned on its own, so that the table's indexes serve the look-up.
QString dokumentySerii(platform::db::Database &db, const Zakres &z, const QString &wybor, const QString &warunek,
                       QVariantList &wartosci)
{
    const QString wRejestrze = u"SELECT %1 FROM %2 WHERE 1 = 1%3"_s.arg(wybor, platform::db::quoteIdentifier(z.tabela),
                                                                       warunek);
    if (z.tabela.compare(u"dokumenty_sprzedazy"_s, Qt::CaseInsensitive) != 0)
        return wRejestrze;
    const QString zachowane = ZachowaneDokumenty::wybierz(
        db, {u"NUMER"_s, u"RODZAJ"_s, u"NR_ROZSZERZENIE"_s, u"DATA_DOKUMENTU"_s, u"NR_MAGAZYNU"_s},
        u"1 = 1"_s + warunek, false);
    if (zachowane.isEmpty())
        return wRejestrze;
    wartosci += QVariantList(wartosci);
    return u"%1 UNION ALL SELECT %2 FROM (%3)"_s.arg(wRejestrze, wybor, zachowane);
}

// " AND ..." conditions of the kind's series (its warehouse's) in year `rok` (0: every year):
// the one rule of a series, for the in-use check, the highest number and the recount alike.
// `wlasne`: of those only the warehouse's own documents.
QString warunki(const Zakres &z, int rok, QVariantList &wartosci, bool wlasne = false)
{
    QString sql = warunkiRodzaju(z, true, wartosci, wlasne);
    if (rok != 0) {
        sql += u" AND Year(DATA_DOKUMENTU) = ?"_s;
        wartosci.append(rok);
    }
    return sql;
}

// The highest number of the series in year `rok` (0: of every year); 0 when there is none.
qint64 najwyzszy(platform::db::Database &db, const Zakres &z, int rok)
{
    QVariantList wartosci;
    const QString warunek = warunki(z, rok, wartosci);
    const QString sql = u"SELECT max(m) AS \"m [INTEGER]\" FROM (%1)"_s.arg(
        dokumentySerii(db, z, u"max(NUMER) AS m"_s, warunek, wartosci));
    const QVariant m = db.scalar(sql, wartosci);
    return m.isValid() && !m.isNull() ? m.toLongLong() : 0;
}

// `numer` is held by another document of the series in year `rok` (`wlasne`: by one of the
// warehouse's own).
bool zajety(platform::db::Database &db, const Zakres &z, qint32 numer, int rok, bool wlasne = false)
{
    QVariantList wartosci{numer};
    const QString warunek = u" AND NUMER = ?"_s + warunki(z, rok, wartosci, wlasne);
    const QString sql = dokumentySerii(db, z, u"1"_s, warunek, wartosci) + u" LIMIT 1"_s;
    return db.scalar(sql, wartosci).isValid();
}

// Another document of the kind, of any year and warehouse, prints `pelny` as its number.
bool drukowanyZajety(platform::db::Database &db, const Zakres &z, const QString &pelny)
{
    if (!z.pelny || pelny.isEmpty())
        return false;
    QVariantList wartosci{pelny};
    const QString warunek = u" AND NR_ROZSZERZENIE = ? COLLATE BINARY"_s + warunkiRodzaju(z, false, wartosci);
    const QString sql = dokumentySerii(db, z, u"1"_s, warunek, wartosci) + u" LIMIT 1"_s;
    return db.scalar(sql, wartosci).isValid();
}

// The number after the highest of the series in the year of `data`, for a document dated in
// another year than the current (the counter serves the current year); notes go on over the
// years by their counter.
std::optional<qint32> nastepnyWRoku(const Licznik &l, QDate data)
{
    if (!data.isValid() || data.year() == biezacyRok() || !g().BazaDanych)
        return std::nullopt;
    const std::optional<Zakres> z = zakres(text(l.rodzaj));
    if (!z || !z->wRoku)
        return std::nullopt;
    try {
        return qint32(std::min<qint64>(najwyzszy(*g().BazaDanych, *z, data.year()) + 1,
                                       std::numeric_limits<qint32>::max()));
    } catch (const platform::db::DbError &) {
        return std::nullopt;
    }
}

const Licznik *licznikPola(Pole p)
{
    for (const Licznik &l : kLiczniki)
        if (l.pole == p)
            return &l;
    return nullptr;
}

qint64 licznikWBazie(platform::db::Database &db, const Zakres &z)
{
    if (!z.licznik) // a kind numbered without a counter (VAT RR): nothing stored to read
        return 0;
    const QVariant v =
        db.scalar(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(platform::db::quoteIdentifier(text(z.licznik->kolumna))),
                  {wierszLicznika(*z.licznik, z.wlasciciel, z.osobno)});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// The counter of the series becomes the larger of `conajmniej` and the highest number of the
// series stored this year (notes: ever) + 1; only its own column is written, so what other
// desks did to the other counters stays, and the counter in memory follows when it is the
// current warehouse's. False when the counters' row is missing.
bool przesun(platform::db::Database &db, const Zakres &z, std::optional<qint64> conajmniej)
{
    const int rok = z.wRoku ? biezacyRok() : 0;
    qint64 nastepny = najwyzszy(db, z, rok) + 1;
    if (conajmniej)
        nastepny = std::max(nastepny, *conajmniej);
    const qint32 n = qint32(std::min<qint64>(nastepny, std::numeric_limits<qint32>::max()));
    const qint32 wiersz = wierszLicznika(*z.licznik, z.wlasciciel, z.osobno);
    if (wiersz == wierszLicznika(*z.licznik, g().BiezacyMagazyn, z.osobno))
        g().Liczniki.*z.licznik->pole = n;
    return db.update(u"magazyny"_s, u"id"_s, wiersz, {{text(z.licznik->kolumna), n}}) == 1;
}

// A full number with another running number: the running number leading it ("7/2024") is
// replaced; any other layout gives the running number alone.
QString innyNumer(const QString &pelny, qint32 stary, qint32 nowy)
{
    const QString s = QString::number(stary);
    if (pelny == s || pelny.startsWith(s + u'/'))
        return QString::number(nowy) + pelny.mid(s.size());
    return QString::number(nowy);
}

// A full number with the warehouse suffix `z` (one of its '/' parts, the last such) as `na`
// prints it: replaced, or left out when `na` is empty. Any other text stays as it is.
QString naSufiks(const QString &pelny, const QString &z, const QString &na)
{
    if (z.isEmpty() || z == na)
        return pelny;
    QStringList czesci = pelny.split(u'/');
    const qsizetype i = czesci.lastIndexOf(z);
    if (i <= 0)
        return pelny;
    if (na.isEmpty())
        czesci.removeAt(i);
    else
        czesci[i] = na;
    return czesci.join(u'/');
}

// The counters of warehouse `magazyn` by the row of MAGAZYNY holding them (wierszLicznika).
std::vector<std::pair<qint32, std::vector<const Licznik *>>> wierszeLicznikow(qint32 magazyn)
{
    std::vector<std::pair<qint32, std::vector<const Licznik *>>> wiersze;
    const bool osobno = perWarehouse();
    for (const Licznik &l : kLiczniki) {
        const qint32 w = wierszLicznika(l, magazyn, osobno);
        auto it = std::find_if(wiersze.begin(), wiersze.end(), [&](const auto &p) { return p.first == w; });
        if (it == wiersze.end())
            it = wiersze.insert(wiersze.end(), {w, {}});
        it->second.push_back(&l);
    }
    return wiersze;
}

// Reads the counters of warehouse `magazyn` into memory, each from its row; the counters of a
// missing row stay as they were.
void wczytaj(platform::db::Database &db, qint32 magazyn)
{
    for (const auto &[wiersz, pola] : wierszeLicznikow(magazyn)) {
        QStringList columns;
        for (const Licznik *l : pola)
            columns.append(platform::db::quoteIdentifier(text(l->kolumna)));
        auto rs = db.query(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(columns.join(u',')), {wiersz});
        if (rs.eof())
            continue;
        for (int i = 0; i < int(pola.size()); ++i)
            g().Liczniki.*pola[size_t(i)]->pole = rs.getInt(i);
    }
}

} // namespace

qint32 WierszLicznikow() { return perWarehouse() ? g().BiezacyMagazyn : 1; }

QString RozszerzenieMagazynu(qint32 magazyn) { return rozszerzenieMagazynu(perWarehouse() ? magazyn : 1); }

void UstawMagazyn(qint32 numer)
{
    platform::ui::BusyPointer busy;
    Globals &s = g();
    s.BiezacyMagazyn = numer;
    s.NazwaMagazynu = Module1::GetNazwa(numer, u"magazyny"_s);
    auto &db = *s.BazaDanych;
    auto own = db.query(u"SELECT nr_kasy FROM magazyny WHERE id = ?"_s, {numer});
    if (own.eof())
        return; // no such warehouse: the counters stay as they were
    s.NrKasyMagazynu = own.getInt(0);
    const qint32 source = perWarehouse() ? numer : 1;
    auto rs = db.query(u"SELECT dokument_rozszerzenie FROM magazyny WHERE id = ?"_s, {source});
    if (rs.eof())
        return;
    s.RozszerzenieNumeru = rs.getString(0);
    wczytaj(db, numer);
}

void WczytajLiczniki()
{
    if (platform::db::Database *db = g().BazaDanych)
        wczytaj(*db, g().BiezacyMagazyn);
}

bool ZapiszMagNr()
{
    platform::ui::BusyPointer busy;
    Globals &s = g();
    if (!s.BazaDanych)
        return false;
    try {
        platform::db::Transaction t(*s.BazaDanych);
        for (const auto &[wiersz, pola] : wierszeLicznikow(s.BiezacyMagazyn)) {
            platform::db::FieldValues values;
            for (const Licznik *l : pola)
                values.append({text(l->kolumna), s.Liczniki.*l->pole});
            if (s.BazaDanych->update(u"magazyny"_s, u"id"_s, wiersz, values) != 1)
                return false;
        }
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

bool PrzeliczNumer(const QString &rodzaj)
{
    const std::optional<Zakres> z = zakres(rodzaj);
    if (!z || !z->licznik || !g().BazaDanych) {
        platform::ui::MsgBox(u"Błąd"_s);
        return false;
    }
    try {
        return przesun(*g().BazaDanych, *z, std::nullopt);
    } catch (const platform::db::DbError &) {
        return false;
    }
}

void PokazNadanyNumer(const NadanyNumer &numer)
{
    if (numer.zmieniony)
        platform::ui::MsgBox(((numer.drukowany ? u"Numer %1 jest już wydrukowany na innym dokumencie. "_s
                                               : u"Numer %1 nadano w międzyczasie innemu dokumentowi. "_s)
                              + u"Dokument zapisano pod numerem %2."_s)
                                 .arg(numer.pokazany, numer.pelny),
                             platform::ui::vbInformation, u"Numer dokumentu"_s);
}

QList<std::optional<qint32>> NajmniejszeWolne(const QStringList &kody)
{
    QList<std::optional<qint32>> wolne(kody.size());
    if (!g().BazaDanych)
        return wolne;
    // what every kind's series shares is read once: the setting, the year, the suffixes
    const bool osobno = perWarehouse();
    const int rok = biezacyRok();
    std::optional<Sufiksy> sufiksy;
    for (qsizetype i = 0; i < kody.size(); ++i) {
        const std::optional<Zakres> z = zakres(kody[i], 0, osobno);
        if (!z || !z->licznik)
            continue;
        z->sufiksy = sufiksy;
        const qint64 n = najwyzszy(*g().BazaDanych, *z, z->wRoku ? rok : 0) + 1;
        sufiksy = z->sufiksy;
        wolne[i] = qint32(std::min<qint64>(n, std::numeric_limits<qint32>::max()));
    }
    return wolne;
}

bool PrzesunLicznik(const QString &kod, std::optional<qint32> conajmniej, qint32 magazyn)
{
    const std::optional<Zakres> z = zakres(kod, magazyn);
    if (!z || !z->licznik || !g().BazaDanych)
        return false;
    return przesun(*g().BazaDanych, *z, conajmniej);
}

bool PrzeliczWszystkie()
{
    if (!g().BazaDanych)
        return false;
    platform::db::Database &db = *g().BazaDanych;
    QList<qint32> magazyny;
    for (platform::db::RecordSet rs = db.query(u"SELECT ID FROM magazyny ORDER BY ID"_s); !rs.eof(); rs.next())
        magazyny.append(rs.getInt(0));
    const bool osobno = perWarehouse();
    for (const qint32 m : magazyny)
        for (const Licznik &l : kLiczniki)
            if (const std::optional<Zakres> z = zakres(text(l.rodzaj), m, osobno); z && z->licznik)
                przesun(db, *z, std::nullopt);
    return true;
}

std::optional<PoprzedniNumer> PoprzedniPozniejszy(const QString &kod, qint32 numer, QDate data, qint32 magazyn)
{
    platform::db::Database *db = g().BazaDanych;
    const std::optional<Zakres> z = zakres(kod, magazyn);
    if (!db || !z || !data.isValid() || numer <= 1)
        return std::nullopt;
    QVariantList wartosci{numer};
    const QString warunek = u" AND NUMER < ?"_s + warunki(*z, z->wRoku ? data.year() : 0, wartosci);
    const QString wybor = u"NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU"_s;
    auto rs = db->query(u"SELECT %1 FROM (%2) ORDER BY NUMER DESC LIMIT 1"_s.arg(
                            wybor, dokumentySerii(*db, *z, wybor, warunek, wartosci)),
                        wartosci);
    if (rs.eof() || rs.isNull(2) || rs.getDate(2) <= data)
        return std::nullopt;
    return PoprzedniNumer{rs.getInt(0), rs.getString(1), rs.getDate(2)};
}

bool KolejnoscDat(const QString &kod, qint32 numer, const QString &pelny, QDate data, qint32 magazyn)
{
    std::optional<PoprzedniNumer> poprzedni;
    try {
        poprzedni = PoprzedniPozniejszy(kod, numer, data, magazyn);
    } catch (const platform::db::DbError &) {
        return true;
    }
    if (!poprzedni)
        return true;
    return platform::ui::MsgBox(
               u"Dokument z datą %1 dostanie numer %2, a poprzedni numer %3 ma późniejszą datę: %4.\r\n"
               "Numery dokumentów nie pójdą w kolejności dat.\r\n\r\nWystawić dokument z datą %1?"_s
                   .arg(platform::text::formatDate(data), pelny.isEmpty() ? QString::number(numer) : pelny,
                        poprzedni->pelny.isEmpty() ? QString::number(poprzedni->numer) : poprzedni->pelny,
                        platform::text::formatDate(poprzedni->data)),
               platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2, u"Data dokumentu"_s)
        == platform::ui::vbYes;
}

void WymagajMagazynu(qint32 magazyn)
{
    const qint32 m = magazyn > 0 ? magazyn : g().BiezacyMagazyn;
    if (g().BazaDanych && !g().BazaDanych->scalar(u"SELECT 1 FROM magazyny WHERE ID=?"_s, {m}).isValid())
        throw OdmowaZapisu(u"Magazynu, w którym zapisujesz dokument (nr %1), nie ma już w firmie: usunięto go na "
                           u"innym stanowisku. Dokument nie został zapisany; wybierz inny magazyn."_s.arg(m),
                           u"Magazyn"_s, platform::ui::vbExclamation);
}

NadanyNumer NumerWZapisie(const QString &kod, qint32 numer, const QString &pelny, const Numeracja &numeracja,
                          QDate data, qint32 magazyn)
{
    WymagajMagazynu(magazyn);
    NadanyNumer wynik{numer, pelny, pelny, false};
    const std::optional<Zakres> z = zakres(kod, magazyn);
    if (!z || !g().BazaDanych)
        return wynik;
    platform::db::Database &db = *g().BazaDanych;
    const int rok = z->wRoku ? data.year() : 0;
    // The counter holds the next number of the current year: a document dated in another year
    // is numbered on from that year's own documents and leaves the counter as it is.
    const bool biezacy = !z->wRoku || data.year() == biezacyRok();
    // A document of another warehouse than the current one (changed or corrected after a switch)
    // is of its own warehouse's series: it prints that warehouse's suffix where its window built
    // the number with the current one's, and a number from a counter is its own counter's.
    const bool obcy = z->osobno && !z->magazyn.isEmpty() && z->wlasciciel != g().BiezacyMagazyn;
    const QString sufiksWlasny = obcy ? rozszerzenieMagazynu(z->wlasciciel) : QString();
    const auto wSerii = [&](const QString &tekst) {
        return obcy ? naSufiks(tekst, g().RozszerzenieNumeru.trimmed(), sufiksWlasny) : tekst;
    };
    const auto pelnyDla = [&](qint32 n) {
        return wSerii(numeracja.pelny ? numeracja.pelny(n) : innyNumer(pelny, numer, n));
    };
    if (obcy) {
        if (numeracja.zrodlo == ZrodloNumeru::Licznik && z->licznik && biezacy)
            numer = qint32(std::max<qint64>(licznikWBazie(db, *z), 1));
        wynik = {numer, numer == wynik.numer ? wSerii(pelny) : pelnyDla(numer), QString(), false};
        wynik.pokazany = wynik.pelny;
    }
    const QString pelnyWSerii = wynik.pelny;
    if (numeracja.zrodlo != ZrodloNumeru::Licznik) {
        const bool wpisany = numeracja.zrodlo == ZrodloNumeru::Wpisany;
        if (wpisany && numer < 1)
            throw OdmowaZapisu(u"'%1' nie jest poprawnym numerem dokumentu."_s.arg(pelnyWSerii), u"Numer dokumentu"_s);
        const bool wRoku = zajety(db, *z, numer, rok);
        if (wRoku || drukowanyZajety(db, *z, pelnyWSerii))
            throw OdmowaZapisu(
                (wRoku && rok != 0 ? u"Numer %1 ma już inny dokument %2 z %3 roku."_s.arg(pelnyWSerii, kod).arg(rok)
                                   : u"Numer %1 ma już inny dokument %2."_s.arg(pelnyWSerii, kod))
                    + (wpisany ? u" Dokument nie został zapisany: wpisz inny numer."_s
                               : u" Zmiany nie zostały zapisane: dokument zachowuje swój numer, zmień jego datę."_s),
                u"Numer dokumentu"_s);
    } else if (numer < 1 || zajety(db, *z, numer, rok) || drukowanyZajety(db, *z, pelnyWSerii)) {
        qint64 wolny = najwyzszy(db, *z, rok) + 1;
        if (z->licznik && biezacy)
            wolny = std::max(wolny, licznikWBazie(db, *z));
        // a number another warehouse's document prints already is passed over too
        for (int proby = 0;; ++proby, ++wolny) {
            if (wolny > std::numeric_limits<qint32>::max() || proby > 1000)
                throw OdmowaZapisu(u"Brak wolnego numeru dokumentu %1."_s.arg(kod), u"Numer dokumentu"_s);
            if (!zajety(db, *z, qint32(wolny), rok) && !drukowanyZajety(db, *z, pelnyDla(qint32(wolny))))
                break;
        }
        wynik.numer = qint32(wolny);
        wynik.pelny = pelnyDla(wynik.numer);
        wynik.zmieniony = wynik.numer != numer;
        // no document of the warehouse's own holds it: it is printed on another warehouse's
        // document (the same suffix, the common series) or on one of another year
        wynik.drukowany = wynik.zmieniony && numer >= 1 && !zajety(db, *z, numer, rok, true);
    }
    // A kept number moves its series' counter only forward, past it.
    const bool przesunac = numeracja.zrodlo != ZrodloNumeru::Zachowany || licznikWBazie(db, *z) <= wynik.numer;
    if (z->licznik && biezacy && przesunac && !przesun(db, *z, qint64(wynik.numer) + 1))
        throw OdmowaZapisu(u"Nie można zapisać licznika dokumentów %1."_s.arg(kod), u"Numer dokumentu"_s,
                           platform::ui::vbCritical);
    return wynik;
}

std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj, QDate data)
{
    const Pole p = poleDla(grupa, rodzaj);
    if (!p)
        return std::nullopt;
    if (const Licznik *l = licznikPola(p))
        if (const std::optional<qint32> n = nastepnyWRoku(*l, data))
            return n;
    return g().Liczniki.*p;
}

qint32 NumerMM(QDate data)
{
    return nastepnyWRoku(*licznikPola(&LicznikiDokumentow::NumerMM), data).value_or(g().Liczniki.NumerMM);
}

std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj)
{
    const Pole p = poleDla(grupa, rodzaj);
    if (!p)
        return std::nullopt;
    return g().Liczniki.*p;
}

qint32 NumerMM() { return g().Liczniki.NumerMM; }

bool UstawLicznik(qint16 grupa, qint32 rodzaj, qint32 numer)
{
    const Pole p = poleDla(grupa, rodzaj);
    if (!p)
        return false;
    g().Liczniki.*p = numer;
    return true;
}

} // namespace magazyn::Liczniki
