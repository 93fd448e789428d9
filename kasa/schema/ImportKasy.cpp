#include "kasa/schema/ImportKasy.h"

#include "kasa/core/Globals.h"
#include "kasa/core/Serie.h"
#include "kasa/schema/PoprawBaze.h"
#include "common/procedures/SentenceAmount.h"
#include "platform/db/Transaction.h"

#include <QDate>

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldValues;
using platform::db::quoteIdentifier;

namespace kasa::Import {

QStringList Kategorie()
{
    return {u"Dane firmy"_s, u"Dokumenty KP i KW"_s, u"Raporty kasowe"_s, u"Słowniki kas, operacji i treści"_s,
            u"Słowniki kontrahentów"_s};
}

QList<Tabela> Tabele()
{
    using common::Wiersze;
    return {{DaneFirmy, u"FIRMA"_s, Wiersze::ZastapTabele},  {Dokumenty, u"KPKW"_s, Wiersze::Dodaj},
            {Dokumenty, u"KPKW_LISTA"_s, Wiersze::Dodaj},    {Raporty, u"RK"_s, Wiersze::Dodaj},
            {SlownikiKas, u"KASY"_s, Wiersze::Dodaj}, {SlownikiKas, u"OPERACJA"_s, Wiersze::Dodaj},
            {SlownikiKas, u"TRESC"_s, Wiersze::Dodaj},       {Kontrahenci, u"KONTRAHENCI"_s, Wiersze::Dodaj}};
}

namespace {

constexpr int Nazwanych = 5; // rows the summary names of each kind

// A value of a row by its column's name; invalid when the row has none.
QVariant pole(const FieldValues &wiersz, QStringView kolumna)
{
    for (const auto &[k, v] : wiersz)
        if (k.compare(kolumna, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

void ustaw(FieldValues &wiersz, QStringView kolumna, const QVariant &wartosc)
{
    for (auto &[k, v] : wiersz)
        if (k.compare(kolumna, Qt::CaseInsensitive) == 0)
            v = wartosc;
}

using common::TakiSam;

// How the rows of a table come in.
struct Kopia {
    // may change a row or refuse it (false)
    std::function<bool(FieldValues &)> przyjmij;
    // a row equal in every column to one here is that row, not added again
    bool bezPowtorzen = false;
    QString kolejnosc = QStringLiteral("rowid"); // the order the rows come in
};

// Rows equal to one here not added again.
Kopia bezPowtorzen()
{
    Kopia k;
    k.bezPowtorzen = true;
    return k;
}

// Rows as `przyjmij` takes them, in that order.
Kopia przyjmujac(std::function<bool(FieldValues &)> przyjmij, const QString &kolejnosc = u"rowid"_s)
{
    Kopia k;
    k.przyjmij = std::move(przyjmij);
    k.kolejnosc = kolejnosc;
    return k;
}

// Copies the source's rows of `tabela` (by the columns both files have) each under a new ID, as
// `jak` says. Returns the ID here of each source ID copied or found here.
QHash<qint64, qint64> kopiujZNowymId(Database &cel, Database &zrodlo, const QString &tabela, const Kopia &jak = {})
{
    const auto &przyjmij = jak.przyjmij;
    const common::KolumnyKopii kolumny = common::KolumnyTabeli(cel, zrodlo, tabela, common::Kolumny::Wspolne);
    QStringList doOdczytu;
    for (const QString &k : kolumny.zrodlo)
        doOdczytu << quoteIdentifier(k);
    QHash<qint64, qint64> noweId;
    platform::db::RecordSet rs = zrodlo.query(
        u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(doOdczytu.join(u", "_s), quoteIdentifier(tabela), jak.kolejnosc));
    for (; !rs.eof(); rs.next()) {
        FieldValues wiersz;
        QVariant id;
        for (int i = 0; i < kolumny.cel.size(); ++i) {
            if (kolumny.cel[i].compare(u"ID"_s, Qt::CaseInsensitive) == 0)
                id = rs.value(i);
            else
                wiersz.append({kolumny.cel[i], rs.value(i)});
        }
        if (przyjmij && !przyjmij(wiersz))
            continue;
        const std::optional<qint64> tutaj = jak.bezPowtorzen ? TakiSam(cel, tabela, wiersz) : std::nullopt;
        const qint64 nowe = tutaj ? *tutaj : cel.insert(tabela, wiersz);
        if (id.isValid() && !id.isNull())
            noweId.insert(id.toLongLong(), nowe);
    }
    return noweId;
}

// "A, B, C" of the first rows named and, beyond them, how many more.
QString wyliczenie(const QStringList &nazwane, int wszystkich)
{
    QString t = nazwane.join(u", "_s);
    if (wszystkich > nazwane.size())
        t += u" i %1 innych"_s.arg(wszystkich - nazwane.size());
    return t;
}

// Rows left out of one kind, the first of them named.
struct Pominiete {
    int ile = 0;
    QStringList nazwane;
    void dodaj(const QString &nazwa)
    {
        if (ile++ < Nazwanych)
            nazwane << nazwa;
    }
};

// A slip's or report's number as printed ("KP 3/Sklep/2024"), written for the closing message:
// the box never breaks a line inside it.
QString numer(const QString &rodzaj, const FieldValues &w)
{
    QString sufiks = pole(w, u"NUMER_R").toString();
    if (!sufiks.isEmpty() && !sufiks.startsWith(u'/'))
        sufiks.prepend(u'/');
    return common::basForm::NumerWZdaniu(u"%1 %2%3"_s.arg(rodzaj, pole(w, u"NUMER").toString(), sufiks));
}

// The KP and KW totals of a desk's slips of a period (either date missing: none), `ile` their counts.
std::pair<Currency, Currency> obroty(Database &db, qint64 kasa, const QDate &od, const QDate &do_,
                                     std::pair<int, int> *ile)
{
    Currency kp, kw;
    *ile = {0, 0};
    if (!od.isValid() || !do_.isValid())
        return {kp, kw};
    for (auto rs = db.query(u"SELECT RODZAJ, SUM(WARTOSC) AS \"s [CURRENCY]\", COUNT(*) FROM KPKW WHERE NR_KASY = ? AND "
                            u"DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ? GROUP BY RODZAJ"_s,
                            {kasa, od, do_.addDays(1)});
         !rs.eof(); rs.next()) {
        const Currency suma = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        if (rs.getString(0).compare(u"KP"_s, Qt::CaseInsensitive) == 0) {
            kp += suma;
            ile->first += rs.getInt(2);
        } else if (rs.getString(0).compare(u"KW"_s, Qt::CaseInsensitive) == 0) {
            kw += suma;
            ile->second += rs.getInt(2);
        }
    }
    return {kp, kw};
}

// The name a desk has until someone names it: its number, two digits below 100.
QString nazwaDomyslna(qint64 kasa) { return kasa < 100 ? u"%1"_s.arg(kasa, 2, 10, QChar(u'0')) : QString::number(kasa); }

// Each desk's balance from its slips (KP in, KW out) and each year's series of each desk past the
// highest number of its documents, so that the next slip or report takes a free number.
void przeliczKasy(Database &db)
{
    QHash<qint64, Currency> stany;
    for (auto rs = db.query(u"SELECT NR_KASY, SUM(CASE WHEN RODZAJ = 'KP' THEN WARTOSC WHEN RODZAJ = 'KW' THEN "
                            u"-WARTOSC ELSE 0 END) AS \"s [CURRENCY]\" FROM KPKW GROUP BY NR_KASY"_s);
         !rs.eof(); rs.next())
        stany.insert(rs.value(0).toLongLong(), rs.isNull(1) ? Currency() : rs.getCurrency(1));
    QList<std::pair<qint64, Currency>> zmiany;
    for (auto rs = db.query(u"SELECT ID, STAN FROM KASY"_s); !rs.eof(); rs.next()) {
        const qint64 kasa = rs.value(0).toLongLong();
        const Currency stan = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        if (stan != stany.value(kasa) || rs.isNull(1))
            zmiany.append({kasa, stany.value(kasa)});
    }
    for (const auto &[kasa, stan] : std::as_const(zmiany))
        db.execute(u"UPDATE KASY SET STAN = ? WHERE ID = ?"_s, {QVariant::fromValue(stan), kasa});
    // each year's series past the highest number its documents hold
    for (const Seria &s : SerieDokumentow(db))
        Serie::Podnies(db, s.kasa, s.rodzaj, s.rok, s.nastepny);
}

// A desk of this company not used yet that takes a desk of the source: its number, the source's
// name and close.
struct Nadanie {
    qint64 kasa;
    QString nazwa;
    QDate bilans;
};
// Where the source's desks come: the desk here of each, those finding none, and what the import
// changes of this company's desks (a desk not used yet taking a source's desk's name and close),
// one phrase each.
struct PlanKas {
    QHash<qint64, qint64> kasy;
    Pominiete bezKasy;
    QList<Nadanie> nadania;
    QStringList zmiany;
};

// The plan of the desks: the source's desks that come (those its slips and reports were issued
// at and, with the desk dictionary, those it named otherwise than by their number), each into the
// desk of its name here (which keeps its own close), else into a desk of this company not used
// yet (its number's, when that one is), which takes its name and close; one finding neither stays
// out with its documents.
PlanKas planKas(Database &cel, Database &zrodlo, const std::function<bool(const QString &)> &wybrana)
{
    QSet<qint64> kasyDokumentow;
    for (const QString &tabela : {u"KPKW"_s, u"RK"_s})
        if (wybrana(tabela))
            for (auto rs = zrodlo.query(u"SELECT DISTINCT NR_KASY FROM "_s + tabela); !rs.eof(); rs.next())
                kasyDokumentow.insert(rs.value(0).toLongLong());
    struct KasaZrodla {
        qint64 id;
        QString nazwa;
        QDate bilans;
    };
    QList<KasaZrodla> kasyZrodla;
    for (auto rs = zrodlo.query(u"SELECT ID, NAZWA, DATA_BILANSU FROM KASY ORDER BY ID"_s); !rs.eof(); rs.next()) {
        const KasaZrodla k{rs.value(0).toLongLong(), rs.getString(1), rs.isNull(2) ? QDate() : rs.getDate(2)};
        if (kasyDokumentow.contains(k.id) || (wybrana(u"KASY"_s) && k.nazwa != nazwaDomyslna(k.id)))
            kasyZrodla << k;
    }
    QSet<QString> nazwyZrodla;
    for (const KasaZrodla &k : std::as_const(kasyZrodla))
        nazwyZrodla.insert(k.nazwa.toLower());
    QList<qint64> wolne;
    for (auto rs = cel.query(u"SELECT k.ID, k.NAZWA FROM KASY k WHERE COALESCE(k.STAN, 0) = 0 AND k.DATA_BILANSU IS "
                             u"NULL AND NOT EXISTS (SELECT 1 FROM KPKW s WHERE s.NR_KASY = k.ID) AND NOT EXISTS "
                             u"(SELECT 1 FROM RK r WHERE r.NR_KASY = k.ID) ORDER BY k.ID"_s);
         !rs.eof(); rs.next())
        if (rs.getString(1) == nazwaDomyslna(rs.value(0).toLongLong()) && !nazwyZrodla.contains(rs.getString(1).toLower()))
            wolne << rs.value(0).toLongLong();
    PlanKas plan;
    for (const KasaZrodla &k : std::as_const(kasyZrodla)) {
        if (const QVariant tutaj = cel.scalar(u"SELECT ID FROM KASY WHERE NAZWA = ? ORDER BY ID LIMIT 1"_s, {k.nazwa});
            tutaj.isValid() && !tutaj.isNull()) {
            plan.kasy.insert(k.id, tutaj.toLongLong());
        } else if (!wolne.isEmpty()) {
            const qint64 wolna = wolne.contains(k.id) ? k.id : wolne.first();
            wolne.removeOne(wolna);
            plan.kasy.insert(k.id, wolna);
            plan.nadania << Nadanie{wolna, k.nazwa, k.bilans};
            QString zmiana = u"kasa %1 „%2” jako „%3”"_s.arg(wolna).arg(nazwaDomyslna(wolna), k.nazwa);
            if (k.bilans.isValid())
                zmiana += u" zamknięta do %1"_s.arg(k.bilans.toString(u"dd-MM-yyyy"_s));
            plan.zmiany << zmiana;
        } else {
            plan.bezKasy.dodaj(u"„%1”"_s.arg(k.nazwa));
        }
    }
    return plan;
}

} // namespace

QStringList ZmianyKas(Database &cel, Database &zrodlo, const QList<Tabela> &tabele)
{
    QSet<QString> wybrane;
    for (const Tabela &t : tabele)
        wybrane.insert(t.nazwa);
    return planKas(cel, zrodlo, [&](const QString &tabela) { return wybrane.contains(tabela); }).zmiany;
}

Wynik Importuj(Database &cel, Database &zrodlo, const QList<Tabela> &tabele,
               const std::optional<QStringList> &zgoda)
{
    QSet<QString> wybrane;
    for (const Tabela &t : tabele)
        wybrane.insert(t.nazwa);
    const auto wybrana = [&](const QString &tabela) { return wybrane.contains(tabela); };
    Wynik w;
    Pominiete dokumenty, wOkresach, raporty, niezgodne, pozniej;
    int liniiBezDokumentu = 0;

    platform::db::Transaction t(cel);
    if (wybrana(u"FIRMA"_s))
        common::KopiujTabele(cel, zrodlo, u"FIRMA"_s, common::Wiersze::ZastapTabele, common::Kolumny::Wspolne);
    // this company's closed days, as they stand before the import: no slip comes into them
    QHash<qint64, QDate> bilanse;
    for (auto rs = cel.query(u"SELECT ID, DATA_BILANSU FROM KASY WHERE DATA_BILANSU IS NOT NULL"_s); !rs.eof();
         rs.next())
        bilanse.insert(rs.value(0).toLongLong(), rs.getDate(1));
    // this company's desks keep their names and closes; a desk not used yet takes a source's desk
    // as the clerk was asked (`zgoda`), else nothing is imported
    PlanKas plan = planKas(cel, zrodlo, wybrana);
    if (zgoda && *zgoda != plan.zmiany)
        throw std::runtime_error(
            (u"Kasy tej firmy zmieniły się od pytania. Import zmieniłby teraz: %1. Nic nie zostało zaimportowane: "
             u"zacznij import jeszcze raz."_s)
                .arg(plan.zmiany.isEmpty() ? u"nic"_s : plan.zmiany.join(u", "_s))
                .toStdString());
    for (const Nadanie &n : std::as_const(plan.nadania))
        cel.execute(u"UPDATE KASY SET NAZWA = ?, DATA_BILANSU = ? WHERE ID = ?"_s,
                    {n.nazwa, n.bilans.isValid() ? QVariant(n.bilans) : QVariant(), n.kasa});
    const QHash<qint64, qint64> &kasy = plan.kasy; // the source's desk: this company's
    Pominiete &bezKasy = plan.bezKasy;
    // every number the source's desks gave stays given: no counter here goes below it
    UzupelnijSerie(cel);
    // this company's series as they stand before: a number below one of them this company may
    // have printed (on a slip or report a close removed since), so what comes in on it is
    // numbered anew
    QHash<QString, qint32> serieTutaj;
    // a desk named as kasa shows it: by its name here, else by its number
    const auto kasaTutaj = [&cel](qint64 kasa) {
        const QString nazwa = cel.scalar(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {kasa}).toString().trimmed();
        return u"(kasa %1)"_s.arg(nazwa.isEmpty() ? QString::number(kasa) : nazwa);
    };
    const auto kluczSerii = [](qint64 kasa, const QString &rodzaj, int rok) {
        return u"%1 %2 %3"_s.arg(kasa).arg(rodzaj.toUpper()).arg(rok);
    };
    for (const Seria &s : Serie::Zapisane(cel))
        serieTutaj.insert(kluczSerii(s.kasa, s.rodzaj, s.rok), s.nastepny);
    for (const Seria &z : SerieZPliku(zrodlo))
        if (kasy.contains(z.kasa))
            Serie::Podnies(cel, kasy.value(z.kasa), z.rodzaj, z.rok, z.nastepny);
    // a document numbered below this company's series of its desk, kind and year takes the next
    // number of that series as it stands with the source's numbers in it
    QStringList przenumerowane;
    const auto ponizejSerii = [&](const FieldValues &wiersz, const QString &rodzaj, qint64 kasa, const QDate &dzien) {
        return dzien.isValid()
            && pole(wiersz, u"NUMER").toInt() < serieTutaj.value(kluczSerii(kasa, rodzaj, dzien.year()), 1);
    };
    const auto numerujPonownie = [&](FieldValues &wiersz, const QString &rodzaj, qint64 kasa, const QDate &dzien,
                                     bool zajety) {
        if (!zajety && !ponizejSerii(wiersz, rodzaj, kasa, dzien))
            return;
        const qint32 nowy = Serie::Nastepny(cel, kasa, rodzaj, dzien.year());
        Serie::Podnies(cel, kasa, rodzaj, dzien.year(), nowy + 1);
        const QString byl = numer(rodzaj, wiersz);
        ustaw(wiersz, u"NUMER", nowy);
        przenumerowane << u"%1 jako %2 %3"_s.arg(byl, numer(rodzaj, wiersz), kasaTutaj(kasa));
    };
    // a dictionary entry or customer this company holds already is not added again
    for (const QString &slownik : {u"OPERACJA"_s, u"TRESC"_s})
        if (wybrana(slownik))
            kopiujZNowymId(cel, zrodlo, slownik, bezPowtorzen());
    QHash<qint64, qint64> kontrahenci;
    if (wybrana(u"KONTRAHENCI"_s))
        kontrahenci = kopiujZNowymId(cel, zrodlo, u"KONTRAHENCI"_s, bezPowtorzen());

    if (wybrana(u"KPKW"_s)) {
        // the slips here before: one of them that is an incoming slip under another number came
        // with an earlier import of the same file
        const qint64 ostatniPrzed = cel.scalar(u"SELECT COALESCE(MAX(ID), 0) FROM KPKW"_s).toLongLong();
        const QHash<qint64, qint64> slipy = kopiujZNowymId(cel, zrodlo, u"KPKW"_s, przyjmujac([&](FieldValues &s) {
            // a slip of a desk that found no place here stays out with it; the others take their desk here
            if (!kasy.contains(pole(s, u"NR_KASY").toLongLong()))
                return false;
            ustaw(s, u"NR_KASY", kasy.value(pole(s, u"NR_KASY").toLongLong()));
            // no slip comes into a period this company reported or closed already
            const qint64 kasa = pole(s, u"NR_KASY").toLongLong();
            const QVariant data = pole(s, u"DATA_DOKUMENTU");
            const QDate dzien = data.toDate();
            const bool wRaporcie = dzien.isValid()
                && cel.scalar(u"SELECT 1 FROM RK WHERE NR_KASY = ? AND OD_DNIA <= ? AND DO_DNIA >= ? LIMIT 1"_s,
                              {kasa, dzien, dzien})
                       .isValid();
            if (wRaporcie || (dzien.isValid() && bilanse.contains(kasa) && dzien <= bilanse.value(kasa))) {
                wOkresach.dodaj(numer(pole(s, u"RODZAJ").toString(), s) +
                                u" z dnia %1 %2"_s.arg(dzien.toString(u"dd-MM-yyyy"_s), kasaTutaj(kasa)));
                return false;
            }
            // a number printed already in this company is not printed twice: the slip that holds
            // it here is this one (imported before) or another, which takes the next number
            const bool zajety =
                cel.scalar(u"SELECT 1 FROM KPKW WHERE RODZAJ = ? AND NR_KASY = ? AND NUMER = ? AND "
                           u"COALESCE(NUMER_R, '') = COALESCE(?, '') AND YEAR(DATA_DOKUMENTU) IS YEAR(?) LIMIT 1"_s,
                           {pole(s, u"RODZAJ"), pole(s, u"NR_KASY"), pole(s, u"NUMER"), pole(s, u"NUMER_R"),
                            pole(s, u"DATA_DOKUMENTU")})
                    .isValid();
            if (zajety && TakiSam(cel, u"KPKW"_s, s, {u"KLIENT_ID"_s})) {
                dokumenty.dodaj(numer(pole(s, u"RODZAJ").toString(), s) +
                                u" "_s + kasaTutaj(kasa));
                return false;
            }
            const QString rodzaj = pole(s, u"RODZAJ").toString().toUpper();
            if ((zajety || ponizejSerii(s, rodzaj, kasa, dzien))
                && TakiSam(cel, u"KPKW"_s, s, {u"NUMER"_s, u"KLIENT_ID"_s}, ostatniPrzed)) {
                pozniej.dodaj(numer(rodzaj, s) + u" "_s + kasaTutaj(kasa));
                return false;
            }
            numerujPonownie(s, rodzaj, kasa, dzien, zajety);
            // the customer as copied now; one not copied is no customer of this company
            const qint64 klient = pole(s, u"KLIENT_ID").toLongLong();
            ustaw(s, u"KLIENT_ID", kontrahenci.value(klient, 0));
            return true;
        }));
        QSet<qint64> slipyZrodla;
        for (auto rs = zrodlo.query(u"SELECT ID FROM KPKW"_s); !rs.eof(); rs.next())
            slipyZrodla.insert(rs.value(0).toLongLong());
        kopiujZNowymId(cel, zrodlo, u"KPKW_LISTA"_s, przyjmujac([&](FieldValues &l) {
            const qint64 slip = pole(l, u"KPKW_ID").toLongLong();
            if (!slipy.contains(slip)) {
                // the lines of a slip left out stay out with it; a line without a slip is told
                if (!slipyZrodla.contains(slip))
                    ++liniiBezDokumentu;
                return false;
            }
            ustaw(l, u"KPKW_ID", slipy.value(slip));
            return true;
        }));
    }
    if (wybrana(u"RK"_s)) {
        // a desk's reports follow one another: those of a desk that has reports here stay out
        QSet<qint64> kasyZRaportami;
        for (auto rs = cel.query(u"SELECT DISTINCT NR_KASY FROM RK"_s); !rs.eof(); rs.next())
            kasyZRaportami.insert(rs.value(0).toLongLong());
        // a report comes only as it adds up here: its figures those of the desk's slips of its
        // period, its closing its opening and them, its opening the closing of the desk's report
        // before it; after one that does not, the desk's later ones do not either
        QHash<qint64, Currency> zamkniecie; // the closing of each desk's last report brought in
        QSet<qint64> przerwane;
        kopiujZNowymId(cel, zrodlo, u"RK"_s, przyjmujac([&](FieldValues &r) {
            if (!kasy.contains(pole(r, u"NR_KASY").toLongLong()))
                return false;
            ustaw(r, u"NR_KASY", kasy.value(pole(r, u"NR_KASY").toLongLong()));
            const qint64 kasa = pole(r, u"NR_KASY").toLongLong();
            const QString nazwa = numer(u"RK"_s, r) + u" "_s + kasaTutaj(kasa);
            if (kasyZRaportami.contains(kasa)) {
                raporty.dodaj(nazwa);
                return false;
            }
            const auto zl = [&](QStringView kolumna) {
                const QVariant v = pole(r, kolumna);
                return v.isNull() ? Currency() : v.value<Currency>();
            };
            std::pair<int, int> ile;
            const auto [kp, kw] = obroty(cel, kasa, pole(r, u"OD_DNIA").toDate(), pole(r, u"DO_DNIA").toDate(), &ile);
            const bool zgodny = !przerwane.contains(kasa) && zl(u"OBROTY_P") == kp.roundHalfUp(2)
                && pole(r, u"ILOSC_KP").toInt() == ile.first && pole(r, u"ILOSC_KW").toInt() == ile.second
                && zl(u"OBROTY_R") == kw.roundHalfUp(2)
                && zl(u"STAN_KASY_O") == zl(u"STAN_KASY_P") + zl(u"OBROTY_P") - zl(u"OBROTY_R")
                && (!zamkniecie.contains(kasa) || zamkniecie.value(kasa) == zl(u"STAN_KASY_P"));
            if (!zgodny) {
                przerwane.insert(kasa);
                niezgodne.dodaj(nazwa);
                return false;
            }
            zamkniecie.insert(kasa, zl(u"STAN_KASY_O"));
            numerujPonownie(r, u"RK"_s, kasa, pole(r, u"DO_DNIA").toDate(), false);
            return true;
        }, u"NR_KASY, DO_DNIA, OD_DNIA, rowid"_s));
    }
    przeliczKasy(cel);
    t.commit();

    if (!plan.zmiany.isEmpty())
        w.zmienioneKasy = u"Kasy tej firmy, które nie były używane, przejęły kasy z pliku: "_s
            + plan.zmiany.join(u", "_s) + u'.';
    if (!przenumerowane.isEmpty())
        w.przenumerowane = u"Dokumenty, których numery ta firma już wydała, zapisano pod nowymi numerami: "_s +
                           przenumerowane.join(u", "_s) + u'.';
    if (bezKasy.ile > 0)
        w.niezaimportowane << u"Kasy, dla których w tej firmie nie ma wolnej kasy, z ich dokumentami i raportami: "_s +
                                  wyliczenie(bezKasy.nazwane, bezKasy.ile) + u'.';
    if (dokumenty.ile > 0)
        w.niezaimportowane << u"Dokumenty KP i KW, które już są w tej firmie: "_s +
                                  wyliczenie(dokumenty.nazwane, dokumenty.ile) + u'.';
    if (pozniej.ile > 0)
        w.niezaimportowane << u"Dokumenty KP i KW, które ta firma już ma pod innymi numerami: "_s +
                                  wyliczenie(pozniej.nazwane, pozniej.ile) + u'.';
    if (wOkresach.ile > 0)
        w.niezaimportowane << u"Dokumenty KP i KW z dni, które ta firma ujęła już w raporcie kasowym lub bilansie "
                              u"kasy: "_s + wyliczenie(wOkresach.nazwane, wOkresach.ile) + u'.';
    if (liniiBezDokumentu > 0)
        w.niezaimportowane << u"Pozycje dokumentów, których dokumentu nie ma w importowanym pliku: %1."_s.arg(
            liniiBezDokumentu);
    if (raporty.ile > 0)
        w.niezaimportowane << u"Raporty kasowe kas, które mają już raporty w tej firmie: "_s +
                                  wyliczenie(raporty.nazwane, raporty.ile) + u'.';
    if (niezgodne.ile > 0)
        w.niezaimportowane << u"Raporty kasowe, których kwoty nie zgadzałyby się z dokumentami kasy w tej firmie: "_s +
                                  wyliczenie(niezgodne.nazwane, niezgodne.ile) + u'.';
    return w;
}

} // namespace kasa::Import
