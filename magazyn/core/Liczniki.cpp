#include "magazyn/core/Liczniki.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <limits>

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
// starts anew each year, and its counter.
struct Zakres {
    QString tabela;
    QString rodzaj;
    bool wRoku = true;
    const Licznik *licznik = nullptr;
    QString warunek;
};

std::optional<Zakres> zakres(const QString &kod)
{
    for (const Licznik &l : kLiczniki) {
        if (kod != text(l.rodzaj))
            continue;
        const bool noty = l.pole == &LicznikiDokumentow::NumerNoty; // unique over every year
        const bool bezRodzaju = noty || l.pole == &LicznikiDokumentow::NumerMM;
        return Zakres{text(l.tabela), bezRodzaju ? QString() : kod, !noty, &l, QString()};
    }
    // Kinds without a counter: VAT RR invoices (whatever their code) are numbered on over the
    // years, pro forma corrections from the highest of the year.
    if (kod == u"FVRR"_s)
        return Zakres{u"dokumenty_zakupu"_s, QString(), false, nullptr, u"CZY_RR <> 0"_s};
    if (kod == u"FPSK"_s)
        return Zakres{u"dokumenty_sprzedazy"_s, kod, true, nullptr, QString()};
    return std::nullopt;
}

// " AND ..." conditions of a scope in year `rok` (0: every year), with their values.
QString warunki(const Zakres &z, int rok, QVariantList &wartosci)
{
    QString sql;
    if (!z.warunek.isEmpty())
        sql += u" AND "_s + z.warunek;
    if (!z.rodzaj.isEmpty()) {
        sql += u" AND RODZAJ = ? COLLATE BINARY"_s; // "fvs" is not "FVS"
        wartosci.append(z.rodzaj);
    }
    if (rok != 0) {
        sql += u" AND Year(DATA_DOKUMENTU) = ?"_s;
        wartosci.append(rok);
    }
    return sql;
}

// The highest number of the scope in year `rok` (0: of every year); 0 when there is none.
qint64 najwyzszy(platform::db::Database &db, const Zakres &z, int rok)
{
    QVariantList wartosci;
    const QString sql = u"SELECT max(NUMER) AS \"m [INTEGER]\" FROM %1 WHERE 1 = 1"_s.arg(
                            platform::db::quoteIdentifier(z.tabela))
        + warunki(z, rok, wartosci);
    const QVariant m = db.scalar(sql, wartosci);
    return m.isValid() && !m.isNull() ? m.toLongLong() : 0;
}

bool zajety(platform::db::Database &db, const Zakres &z, qint32 numer, int rok)
{
    QVariantList wartosci{numer};
    const QString sql =
        u"SELECT 1 FROM %1 WHERE NUMER = ?"_s.arg(platform::db::quoteIdentifier(z.tabela)) + warunki(z, rok, wartosci);
    return db.scalar(sql + u" LIMIT 1"_s, wartosci).isValid();
}

qint32 wierszLicznikow() { return perWarehouse() ? g().BiezacyMagazyn : 1; }

qint64 licznikWBazie(platform::db::Database &db, const Licznik &l)
{
    const QVariant v = db.scalar(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(platform::db::quoteIdentifier(text(l.kolumna))),
                                 {wierszLicznikow()});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// The counter of the scope becomes the larger of `conajmniej` and the highest number of the
// kind stored this year (notes: ever) + 1; only its own column is written, so what other
// desks did to the other counters stays. False when the counters' row is missing.
bool przesun(platform::db::Database &db, const Zakres &z, std::optional<qint64> conajmniej)
{
    const int rok = z.wRoku ? QDate::currentDate().year() : 0;
    qint64 nastepny = najwyzszy(db, z, rok) + 1;
    if (conajmniej)
        nastepny = std::max(nastepny, *conajmniej);
    const qint32 n = qint32(std::min<qint64>(nastepny, std::numeric_limits<qint32>::max()));
    g().Liczniki.*z.licznik->pole = n;
    return db.update(u"magazyny"_s, u"id"_s, wierszLicznikow(), {{text(z.licznik->kolumna), n}}) == 1;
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

// Reads the counters of row `wiersz` into memory; false when there is no such row.
bool wczytaj(platform::db::Database &db, qint32 wiersz)
{
    QStringList columns;
    for (const Licznik &l : kLiczniki)
        columns.append(platform::db::quoteIdentifier(text(l.kolumna)));
    auto rs = db.query(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(columns.join(u',')), {wiersz});
    if (rs.eof())
        return false;
    for (int i = 0; i < int(std::size(kLiczniki)); ++i)
        g().Liczniki.*kLiczniki[i].pole = rs.getInt(i);
    return true;
}

} // namespace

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
    wczytaj(db, source);
}

void WczytajLiczniki()
{
    if (platform::db::Database *db = g().BazaDanych)
        wczytaj(*db, wierszLicznikow());
}

bool ZapiszMagNr()
{
    platform::ui::BusyPointer busy;
    Globals &s = g();
    if (!s.BazaDanych)
        return false;
    const qint32 row = perWarehouse() ? s.BiezacyMagazyn : 1;
    platform::db::FieldValues values;
    for (const Licznik &l : kLiczniki)
        values.append({text(l.kolumna), s.Liczniki.*l.pole});
    try {
        return s.BazaDanych->update(u"magazyny"_s, u"id"_s, row, values) == 1;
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
        platform::ui::MsgBox(u"Numer %1 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem %2."_s
                                 .arg(numer.pokazany, numer.pelny),
                             platform::ui::vbInformation, u"Numer dokumentu"_s);
}

std::optional<qint32> NajmniejszyWolny(const QString &kod)
{
    const std::optional<Zakres> z = zakres(kod);
    if (!z || !z->licznik || !g().BazaDanych)
        return std::nullopt;
    const qint64 n = najwyzszy(*g().BazaDanych, *z, z->wRoku ? QDate::currentDate().year() : 0) + 1;
    return qint32(std::min<qint64>(n, std::numeric_limits<qint32>::max()));
}

bool PrzesunLicznik(const QString &kod, std::optional<qint32> conajmniej)
{
    const std::optional<Zakres> z = zakres(kod);
    if (!z || !z->licznik || !g().BazaDanych)
        return false;
    return przesun(*g().BazaDanych, *z, conajmniej);
}

NadanyNumer NumerWZapisie(const QString &kod, qint32 numer, const QString &pelny, const Numeracja &numeracja,
                          QDate data)
{
    NadanyNumer wynik{numer, pelny, pelny, false};
    const std::optional<Zakres> z = zakres(kod);
    if (numeracja.zrodlo == ZrodloNumeru::Zachowany || !z || !g().BazaDanych)
        return wynik;
    platform::db::Database &db = *g().BazaDanych;
    const int rok = z->wRoku ? data.year() : 0;
    if (numeracja.zrodlo == ZrodloNumeru::Wpisany) {
        if (numer < 1)
            throw OdmowaZapisu(u"'%1' nie jest poprawnym numerem dokumentu."_s.arg(pelny), u"Numer dokumentu"_s);
        if (zajety(db, *z, numer, rok))
            throw OdmowaZapisu(
                (rok != 0 ? u"Numer %1 ma już inny dokument %2 z %3 roku."_s.arg(pelny, kod).arg(rok)
                     : u"Numer %1 ma już inny dokument %2."_s.arg(pelny, kod))
                    + u" Dokument nie został zapisany: wpisz inny numer."_s,
                u"Numer dokumentu"_s);
    } else if (numer < 1 || zajety(db, *z, numer, rok)) {
        qint64 wolny = najwyzszy(db, *z, rok) + 1;
        if (z->licznik)
            wolny = std::max(wolny, licznikWBazie(db, *z->licznik));
        if (wolny > std::numeric_limits<qint32>::max())
            throw OdmowaZapisu(u"Brak wolnego numeru dokumentu %1."_s.arg(kod), u"Numer dokumentu"_s);
        wynik.numer = qint32(wolny);
        wynik.pelny = numeracja.pelny ? numeracja.pelny(wynik.numer) : innyNumer(pelny, numer, wynik.numer);
        wynik.zmieniony = true;
    }
    if (z->licznik && !przesun(db, *z, qint64(wynik.numer) + 1))
        throw OdmowaZapisu(u"Nie można zapisać licznika dokumentów %1."_s.arg(kod), u"Numer dokumentu"_s,
                           platform::ui::vbCritical);
    return wynik;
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
