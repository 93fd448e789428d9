#include "kasa/cash/basKasa.h"
#include "common/procedures/SentenceAmount.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"

#include "common/procedures/basForm.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/core/Globals.h"
#include "kasa/core/basDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kasa::basKasa {

namespace {

qint32 nextNumber(const platform::db::RecordSet &rs, int column)
{
    const qint64 n = rs.isNull(column) ? 1 : rs.getLong(column);
    return n > 0 ? qint32(n) : 1;
}

QList<Pozycja> slownik(platform::db::Database &db, const QString &tabela)
{
    QList<Pozycja> lista;
    auto rs = db.query(u"SELECT ID, NAZWA FROM %1 ORDER BY NAZWA"_s.arg(tabela));
    for (; !rs.eof(); rs.next())
        lista.append({qint32(rs.getLong(0)), rs.getString(1)});
    return lista;
}

// The column of a kind's counter, from the code only; "" for another kind.
QString kolumnaNumeru(const QString &rodzaj)
{
    for (const QString &k : {u"KP"_s, u"KW"_s, u"RK"_s})
        if (rodzaj.compare(k, Qt::CaseInsensitive) == 0)
            return u"NR_"_s + k;
    return {};
}

} // namespace

namespace {

// The stored next numbers of this year's series of every desk that has a series row of the kind,
// by desk and kind ("KP", "KW", "RK"); a desk and kind absent from `zWierszami` has none.
struct LicznikiRoku {
    QHash<std::pair<qint64, QString>, qint32> tegoRoku;
    QSet<std::pair<qint64, QString>> zWierszami;

    // The cache's number of the desk's kind, `zKasy` its KASY counter.
    qint32 numer(qint64 kasa, const QString &rodzaj, qint32 zKasy) const
    {
        const std::pair<qint64, QString> klucz{kasa, rodzaj};
        if (const auto it = tegoRoku.constFind(klucz); it != tegoRoku.cend())
            return std::max(*it, 1);
        return zWierszami.contains(klucz) ? 1 : zKasy;
    }
};

LicznikiRoku licznikiRoku(platform::db::Database &db, std::optional<int> kasa)
{
    LicznikiRoku l;
    const int rok = QDate::currentDate().year();
    QString sql = u"SELECT NR_KASY, RODZAJ, ROK, NASTEPNY FROM %1"_s.arg(TabelaLicznikow);
    QVariantList p;
    if (kasa) {
        sql += u" WHERE NR_KASY = ?"_s;
        p << *kasa;
    }
    for (auto rs = db.query(sql, p); !rs.eof(); rs.next()) {
        const std::pair<qint64, QString> klucz{rs.value(0).toLongLong(), rs.getString(1).toUpper()};
        l.zWierszami.insert(klucz);
        if (rs.getInt(2) == rok)
            l.tegoRoku.insert(klucz, rs.isNull(3) ? 1 : rs.getInt(3));
    }
    return l;
}

} // namespace

void LoadKasy(platform::db::Database &db)
{
    std::array<Kasa, 401> &kasy = g().Kasy;
    kasy.fill(Kasa{});
    const LicznikiRoku l = licznikiRoku(db, std::nullopt);
    auto rs = db.query(u"SELECT NAZWA, STAN, NR_KP, NR_KW, NR_RK, ID FROM KASY ORDER BY rowid"_s);
    for (std::size_t n = 1; !rs.eof() && n < kasy.size(); rs.next(), ++n) {
        Kasa &k = kasy[n];
        const qint64 id = rs.value(5).toLongLong();
        k.Nazwa = rs.getString(0);
        k.Stan = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        k.Nr_KP = l.numer(id, u"KP"_s, nextNumber(rs, 2));
        k.Nr_KW = l.numer(id, u"KW"_s, nextNumber(rs, 3));
        k.Nr_RK = l.numer(id, u"RK"_s, nextNumber(rs, 4));
    }
}

void LoadTresci(platform::db::Database &db) { g().Tresci = slownik(db, u"TRESC"_s); }

void LoadOperacje(platform::db::Database &db) { g().Operacje = slownik(db, u"OPERACJA"_s); }

int IleKas(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT IleKas FROM tWersja ORDER BY rowid LIMIT 1"_s);
    return rs.eof() || rs.isNull(0) ? 399 : rs.getInt(0);
}

void FillKasy(platform::db::Database &db, QWidget *lista)
{
    const int ile = std::clamp(IleKas(db), 0, int(g().Kasy.size()) - 1);
    namespace L = basDatabase::Listy;
    lista->setUpdatesEnabled(false);
    L::Wyczysc(lista);
    for (int n = 1; n <= ile; ++n)
        L::Dodaj(lista, g().Kasy[std::size_t(n)].Nazwa);
    lista->setUpdatesEnabled(true);
    if (ile > 0)
        L::Wybierz(lista, 0);
}

void NazwyKas(QWidget *lista)
{
    namespace L = basDatabase::Listy;
    for (int n = 0, ile = std::min(L::Ilosc(lista), int(g().Kasy.size()) - 1); n < ile; ++n)
        L::Zmien(lista, n, g().Kasy[std::size_t(n + 1)].Nazwa);
}

namespace {

// The series row of the desk's kind and year; none when it has none.
std::optional<qint32> wierszLicznika(platform::db::Database &db, const QString &rodzaj, int kasa, int rok)
{
    auto rs = db.query(u"SELECT NASTEPNY FROM %1 WHERE NR_KASY = ? AND RODZAJ = ? AND ROK = ?"_s.arg(TabelaLicznikow),
                       {kasa, rodzaj, rok});
    if (rs.eof())
        return std::nullopt;
    return rs.isNull(0) ? 1 : std::max(rs.getInt(0), 1);
}

// The series row of the desk's kind and year set to `nastepny` (`wyzej`: only raised), and KASY's
// counter of the kind with it for this year's series.
void zapiszLicznik(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 nastepny, bool wyzej)
{
    const std::optional<qint32> jest = wierszLicznika(db, rodzaj, kasa, rok);
    if (jest && (*jest == nastepny || (wyzej && *jest > nastepny)))
        return;
    if (jest)
        db.execute(u"UPDATE %1 SET NASTEPNY = ? WHERE NR_KASY = ? AND RODZAJ = ? AND ROK = ?"_s.arg(TabelaLicznikow),
                   {nastepny, kasa, rodzaj, rok});
    else
        db.insert(TabelaLicznikow, {{u"NR_KASY"_s, kasa}, {u"RODZAJ"_s, rodzaj}, {u"ROK"_s, rok}, {u"NASTEPNY"_s, nastepny}});
    if (rok == QDate::currentDate().year())
        db.execute(u"UPDATE KASY SET NR_%1 = ? WHERE ID = ?"_s.arg(rodzaj), {nastepny, kasa});
}

} // namespace

void ZapiszNumer(platform::db::Database &db, const QString &rodzaj, int kasa, qint32 numer)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return;
    const qint32 next = numer + 1;
    zapiszLicznik(db, kolumna.mid(3), kasa, QDate::currentDate().year(), next, false);
    if (kasa < 1 || kasa >= int(g().Kasy.size()))
        return;
    Kasa &k = g().Kasy[std::size_t(kasa)];
    (kolumna == u"NR_KP"_s ? k.Nr_KP : kolumna == u"NR_KW"_s ? k.Nr_KW : k.Nr_RK) = next;
}

int ZnakRodzaju(const QString &rodzaj)
{
    if (rodzaj.compare(u"KP"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (rodzaj.compare(u"KW"_s, Qt::CaseInsensitive) == 0)
        return -1;
    return 0;
}

namespace {

struct TekstyUzytkownika {
    QString rnr1, rnr2;
    bool operator==(const TekstyUzytkownika &) const = default;
};

TekstyUzytkownika tekstyUzytkownika(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT RNr1, RNr2 FROM tWersja ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return {};
    return {rs.getString(0), rs.getString(1)};
}

Kasa *wCache(int kasa)
{
    return kasa >= 1 && kasa < int(g().Kasy.size()) ? &g().Kasy[std::size_t(kasa)] : nullptr;
}

// The stored next number of the desk's series of the kind (its column `kolumna`) and year: its
// row; without one 1, or the KASY counter of a desk that has no row of the kind at all.
qint32 licznik(platform::db::Database &db, const QString &kolumna, int kasa, int rok)
{
    const QString rodzaj = kolumna.mid(3);
    if (const std::optional<qint32> w = wierszLicznika(db, rodzaj, kasa, rok))
        return *w;
    auto rs = db.query(u"SELECT %1, (SELECT COUNT(*) FROM %2 WHERE NR_KASY = KASY.ID AND RODZAJ = ?) FROM KASY WHERE "
                       u"ID = ?"_s.arg(kolumna, TabelaLicznikow),
                       {rodzaj, kasa});
    if (rs.eof())
        throw std::runtime_error(QStringLiteral("Nie ma kasy numer %1.").arg(kasa).toStdString());
    return rs.getInt(1) > 0 ? 1 : nextNumber(rs, 0);
}

} // namespace

QString Sufiks(platform::db::Database &db, int kasa, int rok)
{
    // the desk's name as stored now: a desk renamed at another desk numbers under its new name
    const QVariant nazwa = db.scalar(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {kasa});
    const Kasa *k = wCache(kasa);
    return SufiksNazwy(db, nazwa.isValid() ? nazwa.toString() : k ? k->Nazwa : QString(), rok);
}

QString SufiksPoZmianieNazwy(const QString &sufiks, const QString &stara, const QString &nowa)
{
    // [user text/]name/year[/user text]: the name stands at the start or after the first "/"
    const auto nazwaOd = [&](qsizetype od) {
        if (!sufiks.mid(od).startsWith(stara + u'/'))
            return false;
        const QString reszta = sufiks.mid(od + stara.size() + 1);
        if (reszta.size() < 4 || !std::all_of(reszta.begin(), reszta.begin() + 4, [](QChar c) { return c.isDigit(); }))
            return false;
        return reszta.size() == 4 || reszta.at(4) == u'/';
    };
    if (nazwaOd(0))
        return nowa + sufiks.mid(stara.size());
    if (const qsizetype ukosnik = sufiks.indexOf(u'/'); ukosnik >= 0 && nazwaOd(ukosnik + 1))
        return sufiks.left(ukosnik + 1) + nowa + sufiks.mid(ukosnik + 1 + stara.size());
    return sufiks;
}

QString SufiksNazwy(platform::db::Database &db, const QString &nazwaKasy, int rok)
{
    const TekstyUzytkownika t = tekstyUzytkownika(db);
    QString s;
    if (!t.rnr1.isEmpty())
        s += t.rnr1 + u'/';
    s += nazwaKasy + u'/' + QString::number(rok).rightJustified(4, u'0');
    if (!t.rnr2.isEmpty())
        s += u'/' + t.rnr2;
    return s;
}

qint32 NastepnyNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return 0;
    const qint32 zapisany = licznik(db, kolumna, kasa, rok);
    if (kolumna == u"NR_RK"_s) {
        const QVariant ost = db.scalar(u"SELECT MAX(NUMER) FROM RK WHERE NR_KASY = ? AND YEAR(DO_DNIA) = ?"_s,
                                       {kasa, rok});
        if (!ost.isNull())
            return std::max(zapisany, ost.toInt() + 1);
    }
    return zapisany;
}

NumerKasowy LoadRozNumeru(platform::db::Database &db, qint16 &kasa, const QString &rodzaj, const QDate &data)
{
    if (kasa <= 0)
        kasa = 1;
    const int rok = (data.isValid() ? data : QDate::currentDate()).year();
    return {NastepnyNumer(db, rodzaj, kasa, rok), Sufiks(db, kasa, rok)};
}

qint32 ZajmijNumer(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 wpisany,
                   qint32 *odczytany)
{
    const qint32 przed = NastepnyNumer(db, rodzaj, kasa, rok);
    if (odczytany)
        *odczytany = przed;
    const qint32 numer = std::max(wpisany, przed);
    // at or above the counter as read: its row raised, or made where there was none
    if (const QString kolumna = kolumnaNumeru(rodzaj); !kolumna.isEmpty())
        zapiszLicznik(db, kolumna.mid(3), kasa, rok, numer + 1, true);
    return numer;
}

void PodniesLicznik(platform::db::Database &db, const QString &rodzaj, int kasa, int rok, qint32 numer)
{
    const QString kolumna = kolumnaNumeru(rodzaj);
    if (kolumna.isEmpty())
        return;
    zapiszLicznik(db, kolumna.mid(3), kasa, rok, std::max(numer + 1, licznik(db, kolumna, kasa, rok)), true);
}

void ZwiekszStanKasy(platform::db::Database &db, int kasa, Currency kwota)
{
    db.execute(u"UPDATE KASY SET STAN = COALESCE(STAN, 0) + ? WHERE ID = ?"_s, {QVariant::fromValue(kwota), kasa});
}

void OdswiezKase(platform::db::Database &db, int kasa)
{
    Kasa *k = wCache(kasa);
    if (!k)
        return;
    const LicznikiRoku l = licznikiRoku(db, kasa);
    auto rs = db.query(u"SELECT NAZWA, STAN, NR_KP, NR_KW, NR_RK FROM KASY WHERE ID = ?"_s, {kasa});
    if (rs.eof())
        return;
    k->Nazwa = rs.getString(0);
    k->Stan = rs.isNull(1) ? Currency() : rs.getCurrency(1);
    k->Nr_KP = l.numer(kasa, u"KP"_s, nextNumber(rs, 2));
    k->Nr_KW = l.numer(kasa, u"KW"_s, nextNumber(rs, 3));
    k->Nr_RK = l.numer(kasa, u"RK"_s, nextNumber(rs, 4));
}

namespace {

// The counter of the year's series steps back to `numer` when it stands at `numer` + 1.
void cofnijLicznik(platform::db::Database &db, const QString &kolumna, int kasa, int rok, qint32 numer)
{
    if (licznik(db, kolumna, kasa, rok) == numer + 1)
        zapiszLicznik(db, kolumna.mid(3), kasa, rok, std::max(numer, 1), false);
}

} // namespace

QString RaportOkresu(platform::db::Database &db, int kasa, const QDate &dzien)
{
    if (!dzien.isValid())
        return {};
    auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA FROM RK WHERE NR_KASY = ? AND OD_DNIA < ? AND "
                       u"DO_DNIA >= ? ORDER BY OD_DNIA, ID LIMIT 1"_s,
                       {kasa, dzien.addDays(1), dzien});
    if (rs.eof())
        return {};
    return u"RK %1/%2 (%3 - %4)"_s.arg(rs.getInt(0))
        .arg(rs.getString(1), common::basForm::DataTekst(rs.getDate(2)), common::basForm::DataTekst(rs.getDate(3)));
}

std::optional<QDate> DataBilansu(platform::db::Database &db, int kasa)
{
    const QVariant d = db.scalar(u"SELECT DATA_BILANSU FROM KASY WHERE ID = ?"_s, {kasa});
    if (!d.isValid() || d.isNull())
        return std::nullopt;
    const QDate data = d.toDate().isValid() ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    return data.isValid() ? std::optional(data) : std::nullopt;
}

void SprawdzOkres(platform::db::Database &db, int kasa, const QDate &dzien, bool zapisany)
{
    if (const std::optional<QDate> bilans = DataBilansu(db, kasa); bilans && dzien.isValid() && dzien <= *bilans) {
        if (zapisany)
            throw OdmowaZapisu(u"Dokument jest z dnia %1, a kasę zamknięto bilansem z dnia %2. Nie można go zmienić "
                               u"ani usunąć."_s.arg(common::basForm::DataTekst(dzien),
                                                    common::basForm::DataTekst(*bilans)));
        throw OdmowaZapisu(u"Kasę zamknięto bilansem z dnia %1. Nie można wystawić dokumentu z datą %2: dokument musi "
                           u"mieć datę późniejszą niż dzień bilansu."_s.arg(common::basForm::DataTekst(*bilans),
                                                                            common::basForm::DataTekst(dzien)));
    }
    const QString raport = RaportOkresu(db, kasa, dzien);
    if (raport.isEmpty())
        return;
    if (zapisany)
        throw OdmowaZapisu(u"Dokument należy do okresu raportu kasowego %1. Nie można go zmienić ani usunąć."_s
                               .arg(raport));
    throw OdmowaZapisu(u"Dzień %1 należy do okresu raportu kasowego %2. Nie można wystawić dokumentu z tą datą."_s
                           .arg(common::basForm::DataTekst(dzien), raport));
}

std::optional<Currency> StanPoUsunieciu(platform::db::Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT s.WARTOSC, s.RODZAJ, k.STAN FROM KPKW s LEFT JOIN KASY k ON k.ID = s.NR_KASY "
                       "WHERE s.ID = ?"_s,
                       {id});
    if (rs.eof())
        return std::nullopt;
    const Currency wartosc = rs.isNull(0) ? Currency() : rs.getCurrency(0);
    const Currency stan = rs.isNull(2) ? Currency() : rs.getCurrency(2);
    return stan - wartosc * ZnakRodzaju(rs.getString(1));
}

namespace {

// Inside a deletion's transaction: refused when the browser showed the document (`widziany`)
// otherwise than it reads now, or it is gone.
void odmowZmienionego(platform::db::Database &db, bool raport, qint32 id, const QString *widziany)
{
    if (!widziany)
        return;
    if (const auto o = common::OdmowaUsuniecia(TekstPrzegladania(db, raport, id), widziany, u"Ten dokument"_s,
                                               common::Rodzaj::Meski))
        throw OdmowaZapisu(*o);
}

} // namespace

bool UsunKpKw(platform::db::Database &db, qint32 id, bool ponizejZera, const QString *widziany)
{
    int kasa = 0;
    {
        platform::db::Transaction t(db);
        odmowZmienionego(db, false, id, widziany);
        auto rs = db.query(u"SELECT WARTOSC, NR_KASY, RODZAJ, NUMER, DATA_DOKUMENTU FROM KPKW WHERE ID = ?"_s, {id});
        if (rs.eof())
            return false;
        const Currency wartosc = rs.isNull(0) ? Currency() : rs.getCurrency(0);
        kasa = rs.getInt(1);
        const QString rodzaj = rs.getString(2);
        const qint32 numer = rs.getInt(3);
        const QDate data = rs.isNull(4) ? QDate() : rs.getDate(4);
        rs = {};
        SprawdzOkres(db, kasa, data, true);
        db.execute(u"DELETE FROM KPKW_LISTA WHERE KPKW_ID = ?"_s, {id});
        db.execute(u"DELETE FROM KPKW WHERE ID = ?"_s, {id});
        ZwiekszStanKasy(db, kasa, ZnakRodzaju(rodzaj) < 0 ? wartosc : -wartosc);
        if (ZnakRodzaju(rodzaj) > 0 && !ponizejZera) {
            const Currency stan = db.scalar(u"SELECT STAN FROM KASY WHERE ID = ?"_s, {kasa}).value<Currency>();
            if (stan < Currency())
                throw OdmowaZapisu(u"W kasie nie ma tyle gotówki: po usunięciu KP na %1 stan kasy wyniósłby %2 "
                                   "(w międzyczasie zmienił się na innym stanowisku). Nic nie usunięto."_s.arg(
                                       common::basForm::KwotaWZdaniu(wartosc), common::basForm::KwotaWZdaniu(stan)));
        }
        if (const QString kolumna = kolumnaNumeru(rodzaj); !kolumna.isEmpty() && kolumna != u"NR_RK"_s && data.isValid())
            cofnijLicznik(db, kolumna, kasa, data.year(), numer);
        t.commit();
    }
    OdswiezKase(db, kasa);
    return true;
}

bool UsunRK(platform::db::Database &db, qint32 id, const QString *widziany)
{
    int kasa = 0;
    {
        platform::db::Transaction t(db);
        odmowZmienionego(db, true, id, widziany);
        auto rs = db.query(u"SELECT NR_KASY, NUMER, DO_DNIA FROM RK WHERE ID = ?"_s, {id});
        if (rs.eof())
            return false;
        kasa = rs.getInt(0);
        const qint32 numer = rs.getInt(1);
        const QDate doDnia = rs.isNull(2) ? QDate() : rs.getDate(2);
        rs = {};
        db.execute(u"DELETE FROM RK WHERE ID = ?"_s, {id});
        if (doDnia.isValid())
            cofnijLicznik(db, u"NR_RK"_s, kasa, doDnia.year(), numer);
        t.commit();
    }
    OdswiezKase(db, kasa);
    return true;
}

bool ZmienRozNumeru(platform::db::Database &db)
{
    const TekstyUzytkownika t = tekstyUzytkownika(db);
    const QString r1 = platform::ui::InputBox(u"Tekst użytkownika 1 (max. 5)"_s, u"Numer"_s, t.rnr1).left(5);
    if (r1.isEmpty())
        return false;
    const QString r2 = platform::ui::InputBox(u"Tekst użytkownika 2 (max. 10)"_s, u"Numer"_s, t.rnr2).left(10);
    if (r2.isEmpty())
        return false;
    // over the texts as they were asked about: another desk's texts stored meanwhile stay
    std::optional<QString> odmowa;
    {
        platform::db::Transaction tr(db);
        odmowa = common::OdmowaZmiany(tekstyUzytkownika(db), t, u"Teksty numeru"_s, common::Rodzaj::Mnogi,
                                      [](const TekstyUzytkownika &z) {
                                          return u"Zapisane teksty numeru: „%1” i „%2”."_s.arg(z.rnr1, z.rnr2);
                                      });
        if (!odmowa) {
            db.execute(u"UPDATE tWersja SET RNr1 = ?, RNr2 = ?"_s, {r1, r2});
            tr.commit();
        }
    }
    if (odmowa) {
        platform::ui::MsgBox(*odmowa, platform::ui::vbExclamation);
        return false;
    }
    return true;
}

} // namespace kasa::basKasa
