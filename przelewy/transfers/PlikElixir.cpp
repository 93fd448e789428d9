#include "przelewy/transfers/PlikElixir.h"

#include "common/checks/FieldChecks.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/CodePage.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"

#include "common/procedures/basForm.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>

#include <filesystem>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace przelewy::PlikElixir {

namespace {

constexpr qsizetype Szerokosc = 35; // characters of one part of a text field
constexpr qsizetype Czesci = 4;     // parts of a text field at most

// A text without what would end its field or its part, blanks folded.
QString czysty(const QString &t)
{
    QString s = t;
    s.replace(u'"', u' ').replace(u'|', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return s.simplified();
}

// The lines in parts of at most 35 characters, broken at blanks where one is; four parts at most.
QString pole(const QStringList &wiersze)
{
    QStringList czesci;
    for (const QString &w : wiersze) {
        QString reszta = czysty(w);
        while (!reszta.isEmpty()) {
            qsizetype dlugosc = reszta.size();
            if (dlugosc > Szerokosc) {
                const qsizetype spacja = reszta.lastIndexOf(u' ', Szerokosc);
                dlugosc = spacja > 0 ? spacja : Szerokosc;
            }
            czesci << reszta.left(dlugosc).trimmed();
            reszta = reszta.mid(dlugosc).trimmed();
        }
    }
    return u'"' + czesci.mid(0, Czesci).join(u'|') + u'"';
}

QString cytat(const QString &t) { return u'"' + t + u'"'; }

} // namespace

Zleceniodawca CzytajZleceniodawce(platform::db::Database &db)
{
    Zleceniodawca z;
    const platform::db::RecordSet rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return z;
    const auto kol = [&](QStringView kolumna) {
        const int i = rs.findColumn(kolumna);
        return i < 0 ? QString() : rs.getString(i).trimmed();
    };
    const auto razem = [](const QStringList &czesci) {
        QStringList pelne;
        for (const QString &c : czesci)
            if (!c.isEmpty())
                pelne << c;
        return pelne.join(u' ');
    };
    for (const QString &w : {razem({kol(u"NAZWA"), kol(u"NAZWA1")}),
                             razem({kol(u"ULICA"), kol(u"NR_DOMU"), kol(u"NR_LOKALU")}),
                             razem({kol(u"KOD"), kol(u"MIASTO")})})
        if (!w.isEmpty())
            z.wiersze << w;
    return z;
}

std::optional<QString> Wiersz(const Przelew &p, const Zleceniodawca &z, QString *blad)
{
    const QString kontoFirmy = common::accountDigits(p.KONTO_FIRMY);
    const QString kontoOdbiorcy = common::accountDigits(p.KLIENT_KONTO);
    const auto odmowa = [&](const QString &tekst) -> std::optional<QString> {
        if (blad)
            *blad = tekst;
        return std::nullopt;
    };
    if (kontoFirmy.isEmpty())
        return odmowa(u"Numer konta firmy „%1” nie ma 26 cyfr."_s.arg(p.KONTO_FIRMY));
    if (kontoOdbiorcy.isEmpty())
        return odmowa(u"Numer konta odbiorcy „%1” nie ma 26 cyfr."_s.arg(p.KLIENT_KONTO));
    const qint64 grosze = p.WARTOSC.roundHalfAwayFromZero(2).raw() / 100;
    const QString miasto = QStringList{p.KLIENT_KOD.trimmed(), p.KLIENT_MIASTO.trimmed()}.join(u' ').trimmed();
    const QStringList pola = {
        u"110"_s,
        p.DATA_DOKUMENTU.toString(u"yyyyMMdd"_s),
        QString::number(grosze),
        kontoFirmy.mid(2, 8),
        u"0"_s,
        cytat(kontoFirmy),
        cytat(kontoOdbiorcy),
        pole(z.wiersze),
        pole({p.KLIENT_NAZWA, p.KLIENT_NAZWA1, p.KLIENT_ULICA, miasto}),
        u"0"_s,
        kontoOdbiorcy.mid(2, 8),
        pole({p.ZA_DOKUMENT_NAZWA}),
        cytat({}),
        cytat({}),
        cytat(u"51"_s),
        cytat(QString::number(p.ID)),
    };
    return pola.join(u',');
}

QStringList Pola(const QString &wiersz)
{
    QStringList pola;
    QString biezace;
    bool wCytacie = false;
    for (const QChar c : wiersz) {
        if (c == u'"')
            wCytacie = !wCytacie;
        else if (c == u',' && !wCytacie) {
            pola << biezace;
            biezace.clear();
        } else
            biezace += c;
    }
    pola << biezace;
    return pola;
}

bool Przyjmuje(int rodzaj) { return rodzaj == 1; }

QString NazwaWspolna()
{
    return platform::settings::GetSetting(Aplikacja, u"frmprzelew"_s, u"PlikElixir"_s, u"Przelew.pli"_s);
}

QString Plik(const QString &sciezkaBazy)
{
    return QDir(basPrint::KatalogBazy(sciezkaBazy))
        .filePath(QFileInfo(sciezkaBazy).completeBaseName() + u'_' + NazwaWspolna());
}

void Dodaj(platform::db::Database &db, qint32 id)
{
    db.execute(u"INSERT INTO PLIK_BANKOWY (ID_PRZELEWU, W_PLIKU, DO_ZAPISU) VALUES (?, 0, ?)"_s, {id, true});
}

void Zmieniony(platform::db::Database &db, qint32 id)
{
    if (db.tableExists(u"PLIK_BANKOWY"_s)) // a file the automation server opens unchanged may lack it
        db.execute(u"UPDATE PLIK_BANKOWY SET DO_ZAPISU = ? WHERE ID_PRZELEWU = ?"_s, {true, id});
}

namespace {

using platform::db::Database;
using platform::db::Transaction;

constexpr int NieWPliku = 0, WPliku = 1, Wyslany = 2;

// A step of a write reached: the tests stop a desk there as if it were killed.
void krok(const char *nazwa)
{
    if (const auto &k = g().KrokPlikuBankowego)
        k(nazwa);
}

// The files beside a company's file that only the program reads: in a hidden folder of their
// own, so that the clerk picking the file to send sees the file alone.
QString pomocniczy(const QString &plik, QStringView koncowka)
{
    const QFileInfo f(plik);
    return f.dir().filePath(u".przelewy/"_s + f.fileName() + koncowka.toString());
}
bool przygotujKatalog(const QString &plik)
{
    const QString katalog = QFileInfo(pomocniczy(plik, {})).path();
    if (QFileInfo::exists(katalog))
        return true;
    const bool jest = QDir().mkpath(katalog);
#ifdef Q_OS_WIN
    if (jest)
        ::SetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(katalog).utf16()),
                             FILE_ATTRIBUTE_HIDDEN);
#endif
    return jest;
}
QString nowyPlik(const QString &plik) { return pomocniczy(plik, u".nowy"); }

// A second name of the file while a record is added to its end: the clerk may take the file
// away at any moment, and what it held when the desk adding to it stopped is then still known.
QString dowiazanie(const QString &plik, qint64 generacja)
{
    return pomocniczy(plik, u".dopisywany-"_s + QString::number(generacja));
}
bool dowiaz(const QString &plik, const QString &drugaNazwa)
{
#ifdef Q_OS_UNIX
    return ::link(QFile::encodeName(plik).constData(), QFile::encodeName(drugaNazwa).constData()) == 0;
#elif defined(Q_OS_WIN)
    return ::CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(drugaNazwa).utf16()),
                             reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(plik).utf16()), nullptr);
#else
    return false;
#endif
}
// The second names left by earlier additions, but that of `oprocz`.
void usunDowiazania(const QString &plik, const QString &oprocz = {})
{
    const QFileInfo f(pomocniczy(plik, {}));
    for (const QString &nazwa :
         f.dir().entryList({f.fileName() + u".dopisywany-*"_s}, QDir::Files | QDir::Hidden | QDir::System))
        if (f.dir().filePath(nazwa) != oprocz)
            QFile::remove(f.dir().filePath(nazwa));
}

// The file's length; -1 when there is no file.
qint64 rozmiar(const QString &plik)
{
    const QFileInfo f(plik);
    return f.exists() && f.isFile() ? f.size() : -1;
}

// What the company file knows of the file as a whole (PLIK_BANKOWY_STAN).
struct Stan {
    qint64 dlugosc = 0;                // the file's length once the last write is done
    QString zleceniodawca;             // the payer its records name; "" unknown
    std::optional<qint64> dopisaneOd;  // an addition not yet known done: the length before it
    qint64 pierwszyDopisany = 0;       // and its first transfer
    qint64 generacja = 0;              // and its number
};

Stan czytajStan(Database &db)
{
    Stan s;
    const platform::db::RecordSet rs = db.query(u"SELECT DLUGOSC, ZLECENIODAWCA, DOPISANE_OD, PIERWSZY_DOPISANY, "
                                                "GENERACJA FROM PLIK_BANKOWY_STAN ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return s;
    s.dlugosc = rs.isNull(0) ? 0 : rs.value(0).toLongLong();
    s.zleceniodawca = rs.isNull(1) ? QString() : rs.getString(1);
    if (!rs.isNull(2))
        s.dopisaneOd = rs.value(2).toLongLong();
    s.pierwszyDopisany = rs.isNull(3) ? 0 : rs.value(3).toLongLong();
    s.generacja = rs.isNull(4) ? 0 : rs.value(4).toLongLong();
    return s;
}

void zapiszStan(Database &db, const Stan &s)
{
    const platform::db::FieldValues v = {
        {u"DLUGOSC"_s, s.dlugosc},
        {u"ZLECENIODAWCA"_s, s.zleceniodawca.isEmpty() ? QVariant() : QVariant(s.zleceniodawca)},
        {u"DOPISANE_OD"_s, s.dopisaneOd ? QVariant(*s.dopisaneOd) : QVariant()},
        {u"PIERWSZY_DOPISANY"_s, s.pierwszyDopisany},
        {u"GENERACJA"_s, s.generacja}};
    if (db.execute(u"UPDATE PLIK_BANKOWY_STAN SET DLUGOSC = ?, ZLECENIODAWCA = ?, DOPISANE_OD = ?, "
                   "PIERWSZY_DOPISANY = ?, GENERACJA = ?"_s,
                   {v[0].second, v[1].second, v[2].second, v[3].second, v[4].second})
        == 0)
        db.insert(u"PLIK_BANKOWY_STAN"_s, v);
}

// The new file is in place: what it holds is what the file holds; a transfer it left out
// because it is gone needs no row any more. The file's length is what it now has; its payer is
// the one it was written with ("" when not known: the next record added writes the file anew).
void umiesc(Database &db, const QString &plik, const QString &zleceniodawca)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = W_NOWYM, W_NOWYM = NULL, NOWY_ZMIENIONY = ? "
               "WHERE W_NOWYM IS NOT NULL"_s,
               {false});
    db.execute(u"DELETE FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND NOT DO_ZAPISU "
               "AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
               {NieWPliku});
    Stan s = czytajStan(db);
    s.dlugosc = std::max<qint64>(rozmiar(plik), 0);
    s.zleceniodawca = zleceniodawca;
    s.dopisaneOd.reset();
    zapiszStan(db, s);
}

// What a desk killed between its decision and the rename left: with the new file still there,
// the rename did not happen (the old file holds what it held, and the transfers wait for the
// next write); without it the new file is in place. The new file left over goes only once the
// company file has taken that in: a desk killed before its commit leaves it for the next one.
void dokonczPoprzedni(Database &db, const QString &plik)
{
    // a new file an earlier version left beside the file is one waiting all the same
    if (QFileInfo::exists(plik + u".nowy"_s) && !QFileInfo::exists(nowyPlik(plik)))
        QFile::rename(plik + u".nowy"_s, nowyPlik(plik));
    const bool nowyZostal = QFileInfo::exists(nowyPlik(plik));
    {
        Transaction t(db);
        if (nowyZostal) {
            // what the new file was to change waits for the next write
            db.execute(u"UPDATE PLIK_BANKOWY SET DO_ZAPISU = ? WHERE W_NOWYM IS NOT NULL AND NOWY_ZMIENIONY"_s,
                       {true});
            db.execute(u"UPDATE PLIK_BANKOWY SET W_NOWYM = NULL, NOWY_ZMIENIONY = ? WHERE W_NOWYM IS NOT NULL"_s,
                       {false});
        } else if (db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE W_NOWYM IS NOT NULL LIMIT 1"_s).isValid()) {
            umiesc(db, plik, {});
        }
        krok("dokonczenie");
        t.commit();
    }
    if (nowyZostal) {
        krok("dokonczone");
        QFile::remove(nowyPlik(plik));
    }
}

QString opis(const Przelew &p)
{
    return u"nr %1 z dnia %2 dla %3 na kwotę %4"_s.arg(p.ID)
        .arg(common::basForm::DataTekst(p.DATA_DOKUMENTU), p.KLIENT_NAZWA,
             common::basForm::KwotaTekst(QVariant::fromValue(p.WARTOSC)));
}

// Inside a transaction: what a record added to the end of the file last left. Done when the file
// has the length it was to have, or, the file taken away, when its desk marked it written. Not
// done, the file is cut back to what it held before (a record half written goes) and the
// transfers wait to be written again. The file taken away before its desk was known to have
// added them: they are taken as sent with it, and the user is told to look at the bank.
void dokonczDopisanie(Database &db, const QString &plik, QStringList &uwagi)
{
    Stan s = czytajStan(db);
    if (!s.dopisaneOd)
        return;
    const qint64 teraz = rozmiar(plik);
    // the file taken away: its second name tells what it held; none, the desk stopped before
    // it began to add
    const qint64 wzietego = teraz >= 0 ? teraz : rozmiar(dowiazanie(plik, s.generacja));
    const bool zrobione = wzietego >= 0 && wzietego == s.dlugosc;
    const bool wiadomo = teraz >= 0 || zrobione || wzietego < 0 || wzietego == *s.dopisaneOd;
    if (!zrobione && teraz < 0 && wiadomo) {
        // nothing of the addition went with the file: its transfers wait for the next file
        db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = ?, DO_ZAPISU = ? WHERE W_PLIKU = ? AND ID_PRZELEWU >= ?"_s,
                   {NieWPliku, true, WPliku, s.pierwszyDopisany});
    } else if (!zrobione && teraz >= 0) {
        if (teraz > *s.dopisaneOd) {
            QFile f(plik);
            if (!f.resize(*s.dopisaneOd))
                throw std::runtime_error(
                    u"Nie można skrócić pliku „%1”: %2"_s.arg(plik, f.errorString()).toStdString());
            krok("obciecie");
        }
        // the file shorter than it was: whatever it holds, it is written anew
        const QString ktore = teraz < *s.dopisaneOd ? u"W_PLIKU = ?"_s : u"W_PLIKU = ? AND ID_PRZELEWU >= ?"_s;
        db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = %1, DO_ZAPISU = ? WHERE %2"_s.arg(
                       QString::number(NieWPliku), ktore),
                   teraz < *s.dopisaneOd ? QVariantList{true, WPliku}
                                         : QVariantList{true, WPliku, s.pierwszyDopisany});
        s.dlugosc = std::min(teraz, *s.dopisaneOd);
    } else if (!wiadomo) {
        for (platform::db::RecordSet rs = db.query(u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE ID_PRZELEWU >= ? "
                                                   "AND W_PLIKU = ? ORDER BY ID_PRZELEWU"_s,
                                                   {s.pierwszyDopisany, WPliku});
             !rs.eof(); rs.next()) {
            const std::optional<Przelew> p = CzytajPrzelew(db, rs.getInt(0));
            uwagi << u"Przelew %1 mógł nie trafić do pliku wysłanego do banku (stanowisko zapisujące go zostało "
                     "przerwane w połowie zapisu). Sprawdź w banku, czy go zlecono; jeśli nie, zleć go osobno."_s.arg(
                         p ? opis(*p) : u"nr %1"_s.arg(rs.getInt(0)));
        }
    }
    s.dopisaneOd.reset();
    zapiszStan(db, s);
    krok("dopisanie sprawdzone");
}

bool zapiszNowy(const QString &plik, const QByteArray &bajty, QString &blad)
{
    QFile f(nowyPlik(plik));
    bool dobrze = przygotujKatalog(plik) && f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && f.write(bajty) == bajty.size() && f.flush();
#ifdef Q_OS_UNIX
    dobrze = dobrze && ::fsync(f.handle()) == 0;
#endif
    if (!dobrze) {
        blad = f.errorString();
        f.close();
        QFile::remove(nowyPlik(plik));
    }
    return dobrze;
}

// The lock every desk takes before it writes the file: held by the system for as long as its
// desk lives, so a desk killed at any moment (even while taking it) leaves no lock behind.
class Blokada {
public:
    Blokada(const QString &plik, int ms)
    {
        const QString sciezka = pomocniczy(plik, u".lock");
        if (!przygotujKatalog(plik))
            return;
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(sciezka).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        QElapsedTimer czas;
        czas.start();
        while (m_fd >= 0 && !m_zalozona) {
            m_zalozona = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            if (!m_zalozona && czas.elapsed() >= ms)
                break;
            if (!m_zalozona)
                QThread::msleep(2);
        }
#else
        m_plik = std::make_unique<QLockFile>(sciezka);
        m_plik->setStaleLockTime(0);
        m_zalozona = m_plik->tryLock(ms);
#endif
    }
    ~Blokada()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd); // the lock goes with the descriptor
#endif
    }
    Blokada(const Blokada &) = delete;
    Blokada &operator=(const Blokada &) = delete;
    bool zalozona() const { return m_zalozona; }

private:
    bool m_zalozona = false;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_plik;
#endif
};

constexpr int CzekanieNaBlokade = 30000; // ms

QString niezapisany(const QString &plik, const QString &blad)
{
    return u"Nie można zapisać pliku „%1”: %2\r\nZmienione przelewy trafią do niego przy następnym zapisie."_s.arg(
        plik, blad);
}

// Whether a write has anything to do: a transfer waiting, a new file decided or left, or a record
// added to the end whose desk is not known to have written it.
bool maCoPisac(Database &db, const QString &plik)
{
    if (db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE DO_ZAPISU = ? LIMIT 1"_s, {true}).isValid()
        || db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE W_NOWYM IS NOT NULL LIMIT 1"_s).isValid()
        || QFileInfo::exists(nowyPlik(plik)) || QFileInfo::exists(plik + u".nowy"_s))
        return true;
    const Stan s = czytajStan(db);
    return s.dopisaneOd && rozmiar(plik) != s.dlugosc;
}

} // namespace

QString NowyPlik(const QString &plik) { return nowyPlik(plik); }

bool WyslanyDoBanku(Database &db, qint32 id)
{
    if (!db.tableExists(u"PLIK_BANKOWY"_s))
        return false;
    const QVariant w = db.scalar(u"SELECT W_PLIKU FROM PLIK_BANKOWY WHERE ID_PRZELEWU = ?"_s, {id});
    if (!w.isValid() || w.isNull())
        return false;
    if (w.toInt() == Wyslany)
        return true;
    if (w.toInt() != WPliku || QFileInfo::exists(Plik(db.path())))
        return false;
    // a record added to the end whose desk stopped: the next write finds whether it went
    const Stan s = czytajStan(db);
    return !(s.dopisaneOd && id >= s.pierwszyDopisany);
}

QString PoprawkaPoWyslaniu(qint32 id)
{
    return u"Przelew nr %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(id);
}

void ZmienionyPoWyslaniu(Database &db, qint32 id)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = ?, DO_ZAPISU = ? WHERE ID_PRZELEWU = ?"_s, {Wyslany, false, id});
}

// ---- a record added to the end of the file --------------------------------------------------

struct Dopisanie::Dane {
    Database &db;
    QString plik;
    std::unique_ptr<Blokada> blokada;
    QByteArray bajty; // the record decided, written after the commit
    qint64 generacja = 0;
};

Dopisanie::Dopisanie(Database &db) : m(std::make_unique<Dane>(Dane{db, Plik(db.path()), {}, {}, 0}))
{
    // never while the caller holds the company file for writing: another desk holding the lock
    // would wait for it in turn
    if (db.transactionLevel() == 0)
        m->blokada = std::make_unique<Blokada>(m->plik, CzekanieNaBlokade);
}

Dopisanie::~Dopisanie() = default;

void Dopisanie::dodaj(const Przelew &p)
{
    Database &db = m->db;
    const auto czeka = [&] { Dodaj(db, p.ID); };
    if (!m->blokada || !m->blokada->zalozona() || !Przyjmuje(p.RODZAJ))
        return czeka();
    // what the last record added left, known from the file alone
    Stan s = czytajStan(db);
    if (s.dopisaneOd) {
        if (rozmiar(m->plik) != s.dlugosc)
            return czeka(); // the next write sees to it
        s.dopisaneOd.reset();
    }
    const Zleceniodawca z = CzytajZleceniodawce(db);
    std::optional<QString> wiersz = Wiersz(p, z);
    if (!wiersz || rozmiar(m->plik) != s.dlugosc || s.zleceniodawca != pole(z.wiersze)
        || QFileInfo::exists(nowyPlik(m->plik)) || QFileInfo::exists(m->plik + u".nowy"_s)
        || db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE DO_ZAPISU = ? LIMIT 1"_s, {true}).isValid()
        || db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE W_NOWYM IS NOT NULL LIMIT 1"_s).isValid()
        || db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE ID_PRZELEWU >= ? LIMIT 1"_s, {p.ID}).isValid())
        return czeka();
    m->bajty = platform::text::encode(*wiersz, platform::text::CodePage::Windows1250).bytes + "\r\n";
    db.execute(u"INSERT INTO PLIK_BANKOWY (ID_PRZELEWU, W_PLIKU, DO_ZAPISU) VALUES (?, ?, ?)"_s,
               {p.ID, WPliku, false});
    s.pierwszyDopisany = p.ID;
    s.dopisaneOd = s.dlugosc;
    s.dlugosc += m->bajty.size();
    s.generacja = m->generacja = s.generacja + 1;
    zapiszStan(db, s);
    krok("dopisanie");
}

void Dopisanie::dopisz()
{
    if (m->bajty.isEmpty())
        return;
    krok("zatwierdzone");
    // one write at the end, through a second name made first: a desk killed before it, or a
    // write that fails, leaves the company file's record of it for the next write to take back,
    // which reads what was written from the file's length, or from the second name's when the
    // file was taken away; the file and its second name are one, whatever the disk kept
    QFile f(m->plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    usunDowiazania(m->plik);
    dowiaz(m->plik, dowiazanie(m->plik, m->generacja));
    krok("dowiazanie");
    f.write(m->bajty);
    f.flush();
    krok("dopisane");
}

// ---- the file written whole -----------------------------------------------------------------

QString Zapisz(Database &db)
{
    const QString plik = Plik(db.path());
    if (!maCoPisac(db, plik))
        return {};
    const Blokada blokada(plik, CzekanieNaBlokade);
    if (!blokada.zalozona())
        return u"Plik „%1” zapisuje inne stanowisko. Zmienione przelewy trafią do niego przy następnym zapisie."_s
            .arg(plik);
    QFile::remove(plik + u".lock"_s); // where an earlier version kept its lock
    krok("blokada");
    dokonczPoprzedni(db, plik);

    QStringList uwagi;
    QString blad, zleceniodawca;
    bool wPliku = false; // the new file is to take the old one's place
    {
        Transaction t(db);
        dokonczDopisanie(db, plik, uwagi);
        // a file taken away was sent to the bank, and all it held with it
        if (!QFileInfo::exists(plik))
            db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = ? WHERE W_PLIKU = ?"_s, {Wyslany, WPliku});
        for (platform::db::RecordSet rs = db.query(u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND "
                                                   "DO_ZAPISU = ? ORDER BY ID_PRZELEWU"_s,
                                                   {Wyslany, true});
             !rs.eof(); rs.next()) {
            const qint32 id = rs.getInt(0);
            const std::optional<Przelew> p = CzytajPrzelew(db, id);
            uwagi << (p ? u"Przelew %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(opis(*p))
                        : u"Usunięty przelew nr %1 był już w pliku wysłanym do banku."_s.arg(id));
        }
        db.execute(u"DELETE FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
                   {Wyslany});
        db.execute(u"UPDATE PLIK_BANKOWY SET DO_ZAPISU = ? WHERE W_PLIKU = ? AND DO_ZAPISU = ?"_s,
                   {false, Wyslany, true});

        if (db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE DO_ZAPISU = ? LIMIT 1"_s, {true}).isValid()) {
            const Zleceniodawca z = CzytajZleceniodawce(db);
            zleceniodawca = pole(z.wiersze);
            QByteArray bajty;
            QList<std::pair<qint32, bool>> stan;
            for (platform::db::RecordSet rs = db.query(u"SELECT ID_PRZELEWU, W_PLIKU, DO_ZAPISU FROM PLIK_BANKOWY "
                                                       "WHERE W_PLIKU <> ? ORDER BY ID_PRZELEWU"_s,
                                                       {Wyslany});
                 !rs.eof(); rs.next()) {
                const qint32 id = rs.getInt(0);
                const bool byl = rs.getInt(1) == WPliku;
                const bool zmieniony = rs.getBool(2);
                const std::optional<Przelew> p = CzytajPrzelew(db, id);
                std::optional<QString> wiersz;
                if (p && Przyjmuje(p->RODZAJ)) {
                    QString powod;
                    wiersz = Wiersz(*p, z, &powod);
                    if (!wiersz && (byl || zmieniony))
                        uwagi << u"Przelew %1 nie trafi do pliku: %2"_s.arg(opis(*p), powod);
                }
                if (wiersz)
                    bajty += platform::text::encode(*wiersz, platform::text::CodePage::Windows1250).bytes + "\r\n";
                stan.append({id, wiersz.has_value()});
            }
            for (const auto &[id, jest] : stan)
                db.execute(u"UPDATE PLIK_BANKOWY SET W_NOWYM = ?, NOWY_ZMIENIONY = DO_ZAPISU, DO_ZAPISU = ? "
                           "WHERE ID_PRZELEWU = ?"_s,
                           {jest ? WPliku : NieWPliku, false, id});
            wPliku = !bajty.isEmpty() || QFileInfo::exists(plik);
            if (wPliku && !zapiszNowy(plik, bajty, blad))
                return (uwagi << niezapisany(plik, blad)).join(u"\r\n"_s);
            if (!wPliku)
                umiesc(db, plik, zleceniodawca);
            krok("nowy");
        }
        t.commit();
    }
    usunDowiazania(plik); // what an addition the company file now knows done or undone left
    if (wPliku) {
        krok("decyzja");
        std::error_code e;
        std::filesystem::rename(nowyPlik(plik).toStdU16String(), plik.toStdU16String(), e);
        if (e) {
            dokonczPoprzedni(db, plik);
            uwagi << niezapisany(plik, QString::fromLocal8Bit(e.message()));
        } else {
            krok("zamiana");
            Transaction t(db);
            umiesc(db, plik, zleceniodawca);
            t.commit();
        }
    }
    return uwagi.join(u"\r\n"_s);
}

} // namespace przelewy::PlikElixir
