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

// The new file waiting to be put in place of the old.
QString nowyPlik(const QString &plik) { return plik + u".nowy"_s; }

// The new file is in place: what it holds is what the file holds; a transfer it left out
// because it is gone needs no row any more.
void umiesc(Database &db)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = W_NOWYM, W_NOWYM = NULL, NOWY_ZMIENIONY = ? "
               "WHERE W_NOWYM IS NOT NULL"_s,
               {false});
    db.execute(u"DELETE FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND NOT DO_ZAPISU "
               "AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
               {NieWPliku});
}

// What a desk killed between its decision and the rename left: with the new file still there,
// the rename did not happen (the old file holds what it held, and the transfers wait for the
// next write); without it the new file is in place. The new file left over goes only once the
// company file has taken that in: a desk killed before its commit leaves it for the next one.
void dokonczPoprzedni(Database &db, const QString &plik)
{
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
            umiesc(db);
        }
        krok("dokonczenie");
        t.commit();
    }
    if (nowyZostal) {
        krok("dokonczone");
        QFile::remove(nowyPlik(plik));
    }
}

bool zapiszNowy(const QString &plik, const QByteArray &bajty, QString &blad)
{
    QFile f(nowyPlik(plik));
    bool dobrze = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bajty) == bajty.size() && f.flush();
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
    Blokada(const QString &sciezka, int ms)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(sciezka).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        QElapsedTimer czas;
        czas.start();
        while (m_fd >= 0 && !m_zalozona) {
            m_zalozona = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            if (!m_zalozona && czas.elapsed() >= ms)
                break;
            if (!m_zalozona)
                QThread::msleep(10);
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

QString niezapisany(const QString &plik, const QString &blad)
{
    return u"Nie można zapisać pliku „%1”: %2\r\nZmienione przelewy trafią do niego przy następnym zapisie."_s.arg(
        plik, blad);
}

QString opis(const Przelew &p)
{
    return u"nr %1 z dnia %2 dla %3 na kwotę %4"_s.arg(p.ID)
        .arg(common::basForm::DataTekst(p.DATA_DOKUMENTU), p.KLIENT_NAZWA,
             common::basForm::KwotaTekst(QVariant::fromValue(p.WARTOSC)));
}

} // namespace

QString Zapisz(Database &db)
{
    const QString plik = Plik(db.path());
    if (!db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE DO_ZAPISU OR W_NOWYM IS NOT NULL LIMIT 1"_s).isValid()
        && !QFileInfo::exists(nowyPlik(plik)))
        return {};
    const Blokada blokada(plik + u".lock"_s, 30000);
    if (!blokada.zalozona())
        return u"Plik „%1” zapisuje inne stanowisko. Zmienione przelewy trafią do niego przy następnym zapisie."_s
            .arg(plik);
    krok("blokada");
    dokonczPoprzedni(db, plik);

    QStringList uwagi;
    QString blad;
    bool wPliku = false; // the new file is to take the old one's place
    {
        Transaction t(db);
        // a file taken away was sent to the bank, and all it held with it
        if (!QFileInfo::exists(plik))
            db.execute(u"UPDATE PLIK_BANKOWY SET W_PLIKU = ? WHERE W_PLIKU = ?"_s, {Wyslany, WPliku});
        for (platform::db::RecordSet rs = db.query(
                 u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND DO_ZAPISU ORDER BY ID_PRZELEWU"_s,
                 {Wyslany});
             !rs.eof(); rs.next()) {
            const qint32 id = rs.getInt(0);
            const std::optional<Przelew> p = CzytajPrzelew(db, id);
            uwagi << (p ? u"Przelew %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(opis(*p))
                        : u"Usunięty przelew nr %1 był już w pliku wysłanym do banku."_s.arg(id));
        }
        db.execute(u"DELETE FROM PLIK_BANKOWY WHERE W_PLIKU = ? AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
                   {Wyslany});
        db.execute(u"UPDATE PLIK_BANKOWY SET DO_ZAPISU = ? WHERE W_PLIKU = ?"_s, {false, Wyslany});

        if (db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE DO_ZAPISU LIMIT 1"_s).isValid()) {
            const Zleceniodawca z = CzytajZleceniodawce(db);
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
                umiesc(db);
            krok("nowy");
        }
        t.commit();
    }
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
            umiesc(db);
            t.commit();
        }
    }
    return uwagi.join(u"\r\n"_s);
}

} // namespace przelewy::PlikElixir
