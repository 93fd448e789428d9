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
#include <QtEndian>

#include <filesystem>
#include <cstring>
#include <string_view>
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

namespace {

using platform::db::Database;
using platform::db::RecordSet;
using platform::db::Transaction;

// Where a transfer stands with the file: one value a row (PLIK_BANKOWY.STAN), and the same for the
// new file waiting to take the file's place while the file is written whole (NOWY, else Null).
enum Pozycja : int {
    Czeka = 0,     // not in the file; its record waits to be written
    Poza = 1,      // not in the file, and nothing waits: the file cannot take its record
    WPliku = 2,    // the file holds it as stored
    Nieaktualny = 3, // the file holds it, no longer as stored (corrected or deleted): written anew
    Wyslany = 4,   // the file that held it was taken to the bank
    WyslanyZmieniony = 5, // so, and corrected or deleted since (under an earlier version) without the
                          // clerk told: the next write tells and makes it Wyslany
};
QString kod(Pozycja p) { return QString::number(int(p)); }

// What a change of a transfer makes of its place, in either column: a record the file holds is
// to be written anew, one the file could not take is tried again.
QString poZmianie(const QString &kolumna)
{
    return u"CASE %1 WHEN %2 THEN %3 WHEN %4 THEN %5 ELSE %1 END"_s.arg(kolumna, kod(WPliku), kod(Nieaktualny), kod(Poza),
                                                                        kod(Czeka));
}

bool jest(Database &db, const QString &warunek, const QVariantList &wartosci = {})
{
    return db.scalar(u"SELECT 1 FROM PLIK_BANKOWY WHERE "_s + warunek + u" LIMIT 1"_s, wartosci).isValid();
}
// A transfer whose record the file is to show anew, or one sent whose change the next write tells.
bool czekajace(Database &db)
{
    return jest(db, u"STAN IN (%1, %2, %3)"_s.arg(kod(Czeka), kod(Nieaktualny), kod(WyslanyZmieniony)));
}

// The name of a step, one of Kroki (checked as the program is built).
struct Krok {
    const char *nazwa;
    consteval Krok(const char *n) : nazwa(n)
    {
        bool znany = false;
        for (const char *k : Kroki)
            znany = znany || std::string_view(k) == std::string_view(n);
        if (!znany)
            throw "a step of the file's write not listed in Kroki";
    }
};

// A step of a write reached: the tests stop a desk there as if it were killed.
void krok(Krok k)
{
    if (const auto &h = g().KrokPlikuBankowego)
        h(k.nazwa);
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
    const bool zrobiony = QDir().mkpath(katalog);
#ifdef Q_OS_WIN
    if (zrobiony)
        ::SetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(katalog).utf16()),
                             FILE_ATTRIBUTE_HIDDEN);
#endif
    return zrobiony;
}
// The new file of a whole write, until it takes the file's place.
QString nowyPlik(const QString &plik) { return pomocniczy(plik, u".nowy"); }
// The file moved aside by a whole write before the new one takes its place.
QString staryPlik(const QString &plik) { return pomocniczy(plik, u".stary"); }
// Where an earlier version left its new file: beside the file.
QString nowyObok(const QString &plik) { return plik + u".nowy"_s; }

// A second name of the file, made before a record is added to its end: the clerk may take the
// file away at any moment, and what it held once the desk adding to it stopped is then still known.
QString dowiazanie(const QString &plik, qint64 generacja)
{
    return pomocniczy(plik, u".dopisywany-"_s + QString::number(generacja));
}
std::filesystem::path sciezkaSystemu(const QString &plik) { return std::filesystem::path(plik.toStdU16String()); }

// The second names left by earlier additions, but that of `oprocz` (the folder read as the system
// gives it, without patterns or sorting: this runs at every record added).
void usunDowiazania(const QString &plik, const QString &oprocz = {})
{
    const QFileInfo f(pomocniczy(plik, {}));
    const std::u16string poczatek = (f.fileName() + u".dopisywany-"_s).toStdU16String();
    const std::filesystem::path zostaje = sciezkaSystemu(oprocz).filename();
    std::error_code e;
    for (auto it = std::filesystem::directory_iterator(sciezkaSystemu(f.path()), e);
         !e && it != std::filesystem::directory_iterator(); it.increment(e)) {
        const std::filesystem::path nazwa = it->path().filename();
        std::error_code pominiety;
        if (nazwa.u16string().starts_with(poczatek) && (oprocz.isEmpty() || nazwa != zostaje)
            && !it->is_directory(pominiety))
            std::filesystem::remove(it->path(), pominiety);
    }
}

bool jestPlikiem(const QString &plik)
{
    const QFileInfo f(plik);
    return f.exists() && f.isFile();
}

// A digest of a file's bytes, taken as they are read or added: what it has taken in is held in
// a short text (tekst), the same for the same bytes and another for other bytes, which the
// company file records, so that a record added to the end continues it without the file being
// read. The bytes go in 8 at a time into four running values by turns (so that reading a long
// file is not held up by one chain of steps), each by a step that gives another value whenever
// those 8 bytes are other, whatever came before or comes after; a block of 32 not yet complete,
// and how many bytes came in all, are held as they are.
class Skrot {
public:
    void dodaj(QByteArrayView bajty)
    {
        if (bajty.isEmpty())
            return;
        m_dlugosc += bajty.size();
        const char *p = bajty.data();
        qsizetype reszta = bajty.size();
        if (m_ile > 0) {
            const qsizetype ile = std::min<qsizetype>(reszta, Blok - m_ile);
            std::memcpy(m_blok + m_ile, p, size_t(ile));
            m_ile += int(ile);
            p += ile;
            reszta -= ile;
            if (m_ile < Blok)
                return;
            blok(m_blok);
            m_ile = 0;
        }
        for (; reszta >= Blok; reszta -= Blok, p += Blok)
            blok(p);
        if (reszta > 0)
            std::memcpy(m_blok, p, size_t(reszta));
        m_ile = int(reszta);
    }
    // The four values and the count of bytes, 16 hexadecimal digits each, then the bytes of the
    // block not yet complete.
    QString tekst() const
    {
        QString t;
        for (const quint64 h : {m_h[0], m_h[1], m_h[2], m_h[3], quint64(m_dlugosc)})
            t += u"%1"_s.arg(h, 16, 16, QChar(u'0'));
        return t + QString::fromLatin1(QByteArray(m_blok, m_ile).toHex());
    }
    // The digest a text of tekst() holds; none for a text it could not have given.
    static std::optional<Skrot> z(const QString &tekst)
    {
        if (tekst.size() < 80 || tekst.size() > 80 + 2 * (Blok - 1) || tekst.size() % 2)
            return std::nullopt;
        Skrot s;
        bool dobrze = true;
        quint64 liczby[5];
        for (int i = 0; i < 5 && dobrze; ++i)
            liczby[i] = tekst.mid(16 * i, 16).toULongLong(&dobrze, 16);
        const QByteArray reszta = QByteArray::fromHex(tekst.mid(80).toLatin1());
        if (!dobrze || reszta.size() * 2 != tekst.size() - 80)
            return std::nullopt;
        std::copy(liczby, liczby + 4, s.m_h);
        s.m_dlugosc = qint64(liczby[4]);
        std::memcpy(s.m_blok, reszta.constData(), size_t(reszta.size()));
        s.m_ile = int(reszta.size());
        return s;
    }

private:
    static constexpr int Blok = 32;
    void blok(const char *p)
    {
        for (int i = 0; i < 4; ++i) {
            m_h[i] = (m_h[i] ^ qFromLittleEndian<quint64>(p + 8 * i)) * 0x9e3779b97f4a7c15ULL;
            m_h[i] ^= m_h[i] >> 32;
        }
    }
    quint64 m_h[4] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9ce484222325cbf2ULL, 0x2325cbf29ce48422ULL};
    qint64 m_dlugosc = 0;
    char m_blok[Blok] = {};
    int m_ile = 0;
};

QString skrot(QByteArrayView bajty)
{
    Skrot s;
    s.dodaj(bajty);
    return s.tekst();
}

// A file read through: its length (-1 without a file) and digest, and the digest of its first
// `od` bytes when it has that many. With `tresc` false the length alone, the bytes taken to be
// as recorded (no digest is then known).
struct Odczyt {
    qint64 dlugosc = -1;
    bool czytelny = true;
    QString skrot;
    std::optional<QString> poczatek;
};
Odczyt przeczytaj(const QString &plik, std::optional<qint64> od = std::nullopt, bool tresc = true)
{
    Odczyt o;
    if (!jestPlikiem(plik))
        return o;
    QFile f(plik);
    if (!tresc || !f.open(QIODevice::ReadOnly)) {
        o.dlugosc = QFileInfo(plik).size();
        o.czytelny = !tresc;
        return o;
    }
    o.dlugosc = 0;
    Skrot s;
    if (od == 0)
        o.poczatek = s.tekst();
    QByteArray kawalek(1 << 16, Qt::Uninitialized);
    for (qint64 ile; (ile = f.read(kawalek.data(), kawalek.size())) > 0;) {
        QByteArrayView v(kawalek.constData(), ile);
        if (od && o.dlugosc < *od && o.dlugosc + ile >= *od) {
            const qsizetype doPoczatku = qsizetype(*od - o.dlugosc);
            s.dodaj(v.first(doPoczatku));
            o.poczatek = s.tekst();
            v = v.sliced(doPoczatku);
        }
        s.dodaj(v);
        o.dlugosc += ile;
    }
    o.skrot = s.tekst();
    return o;
}

// Whether what was read is the file recorded with that length and digest (the length alone when
// the digest was not read, or not recorded).
bool zgodny(qint64 dlugosc, const QString &skrot, qint64 zapisanaDlugosc, const QString &zapisanySkrot)
{
    return dlugosc == zapisanaDlugosc && (skrot.isEmpty() || zapisanySkrot.isEmpty() || skrot == zapisanySkrot);
}
bool zgodny(const Odczyt &o, qint64 dlugosc, const QString &skrot)
{
    return o.dlugosc >= 0 && o.czytelny && zgodny(o.dlugosc, o.skrot, dlugosc, skrot);
}

// What the company file records of the file as a whole (PLIK_BANKOWY_STAN).
struct Zapis {
    qint64 dlugosc = 0;    // the file's length once its last write is done
    QString skrot;         // and its digest; "" not recorded
    QString zleceniodawca; // the payer its records name; "" unknown
    struct Dopisek {
        qint64 od = 0;      // the file's length before it
        QString skrotPrzed; // and its digest
        qint64 pierwszy = 0; // its transfer
    };
    std::optional<Dopisek> dopisek; // a record added to the end, not yet known written
    qint64 generacja = 0;           // the number of the last addition, which names its second name
    qint64 nowyDlugosc = 0;         // the new file of a whole write, until it is in place and recorded
    QString nowySkrot;
};

Zapis czytajZapis(Database &db)
{
    Zapis z;
    const RecordSet rs =
        db.query(u"SELECT DLUGOSC, SKROT, ZLECENIODAWCA, DOPISANE_OD, SKROT_PRZED, PIERWSZY_DOPISANY, GENERACJA, "
                 "NOWY_DLUGOSC, NOWY_SKROT FROM PLIK_BANKOWY_STAN ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return z;
    const auto liczba = [&](int i) { return rs.isNull(i) ? qint64(0) : rs.value(i).toLongLong(); };
    const auto tekst = [&](int i) { return rs.isNull(i) ? QString() : rs.getString(i); };
    z.dlugosc = liczba(0);
    z.skrot = tekst(1);
    z.zleceniodawca = tekst(2);
    if (!rs.isNull(3))
        z.dopisek = Zapis::Dopisek{liczba(3), tekst(4), liczba(5)};
    z.generacja = liczba(6);
    z.nowyDlugosc = liczba(7);
    z.nowySkrot = tekst(8);
    return z;
}

void zapiszZapis(Database &db, const Zapis &z)
{
    const auto tekst = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const platform::db::FieldValues v = {
        {u"DLUGOSC"_s, z.dlugosc},
        {u"SKROT"_s, tekst(z.skrot)},
        {u"ZLECENIODAWCA"_s, tekst(z.zleceniodawca)},
        {u"DOPISANE_OD"_s, z.dopisek ? QVariant(z.dopisek->od) : QVariant()},
        {u"SKROT_PRZED"_s, z.dopisek ? tekst(z.dopisek->skrotPrzed) : QVariant()},
        {u"PIERWSZY_DOPISANY"_s, z.dopisek ? z.dopisek->pierwszy : qint64(0)},
        {u"GENERACJA"_s, z.generacja},
        {u"NOWY_DLUGOSC"_s, z.nowyDlugosc},
        {u"NOWY_SKROT"_s, tekst(z.nowySkrot)}};
    static const QString zmiana = [&v] {
        QStringList kolumny;
        for (const auto &kolumna : v)
            kolumny << kolumna.first + u" = ?"_s;
        return u"UPDATE PLIK_BANKOWY_STAN SET "_s + kolumny.join(u", "_s);
    }();
    QVariantList wartosci;
    for (const auto &kolumna : v)
        wartosci << kolumna.second;
    if (db.execute(zmiana, wartosci) == 0)
        db.insert(u"PLIK_BANKOWY_STAN"_s, v);
}

// The file as the company file records it and the disk shows it, read in one place: whether it
// stands as it was written, was taken to the bank or edited, what became of a record added to
// its end and of a new file written whole. Every decision of a write, of an addition and of a
// question (was this transfer sent?) is taken from it.
struct Obraz {
    Zapis zapis;
    enum class Plik {
        Brak,        // no file, and none held a transfer
        JakZapisany, // the file as recorded (with an addition's record or without it, as `dopisek` says)
        Inny,        // a file not as recorded (edited by hand, or written before its digest was kept)
        Wziety,      // the file that held transfers is gone: the clerk took it to the bank
    } plik = Plik::Brak;
    enum class Dopisek {
        Brak,        // none waits to be known, or the file is written anew whatever it was
        Zrobiony,    // its record is in the file, or went with it
        Niezrobiony, // never begun: the file, here or taken, is as it was before it
        Przerwany,   // begun, not finished: the file is cut back to what it held before
        Niewiadomy,  // the file taken, and what of the record went with it is not known
    } dopisek = Dopisek::Brak;
    enum class Nowy {
        Brak,     // no whole write under way
        Czeka,    // its new file written, not yet in the file's place
        WMiejscu, // in the file's place, not yet recorded
    } nowy = Nowy::Brak;
    bool odsuniety = false; // the file stands aside, where a desk stopped while putting the new one in place
    bool naMiejscu = false; // a file was read in the file's place (gone since, it was taken)
};

// `tresc` false: the file's bytes are not read, its length alone tells whether it is as recorded
// (a record added to its end then; the write after the save reads it through).
Obraz obejrzyj(Database &db, const QString &plik, bool tresc = true)
{
    Obraz o;
    o.zapis = czytajZapis(db);
    const Zapis &z = o.zapis;
    if (jest(db, u"NOWY IS NOT NULL"_s))
        o.nowy = QFileInfo::exists(nowyPlik(plik)) ? Obraz::Nowy::Czeka : Obraz::Nowy::WMiejscu;
    QString gdzie = plik;
    if (!jestPlikiem(plik) && o.nowy == Obraz::Nowy::Czeka && jestPlikiem(staryPlik(plik))) {
        gdzie = staryPlik(plik);
        o.odsuniety = true;
    }
    const std::optional<Zapis::Dopisek> &d = z.dopisek;
    const Odczyt f = przeczytaj(gdzie, d ? std::optional(d->od) : std::nullopt, tresc);
    o.naMiejscu = f.dlugosc >= 0 && !o.odsuniety;
    if (f.dlugosc >= 0) {
        if (o.nowy == Obraz::Nowy::WMiejscu) {
            o.plik = zgodny(f, z.nowyDlugosc, z.nowySkrot) ? Obraz::Plik::JakZapisany : Obraz::Plik::Inny;
            return o;
        }
        if (d && zgodny(f, z.dlugosc, z.skrot))
            o.dopisek = Obraz::Dopisek::Zrobiony;
        else if (d && zgodny(f, d->od, d->skrotPrzed))
            o.dopisek = Obraz::Dopisek::Niezrobiony;
        else if (d && f.dlugosc > d->od && f.poczatek && zgodny(d->od, *f.poczatek, d->od, d->skrotPrzed))
            o.dopisek = Obraz::Dopisek::Przerwany;
        const bool jakZapisany = d ? o.dopisek != Obraz::Dopisek::Brak : zgodny(f, z.dlugosc, z.skrot);
        o.plik = jakZapisany && !z.skrot.isEmpty() && f.czytelny ? Obraz::Plik::JakZapisany : Obraz::Plik::Inny;
        return o;
    }
    // no file: the clerk took it, when it held a transfer
    const QString kolumna = o.nowy == Obraz::Nowy::WMiejscu ? u"NOWY"_s : u"STAN"_s;
    if (jest(db, u"%1 IN (%2, %3)"_s.arg(kolumna, kod(WPliku), kod(Nieaktualny))))
        o.plik = Obraz::Plik::Wziety;
    if (d && o.nowy != Obraz::Nowy::WMiejscu) {
        // what it held is read from its second name
        const Odczyt w = przeczytaj(dowiazanie(plik, z.generacja));
        o.dopisek = zgodny(w, z.dlugosc, z.skrot)             ? Obraz::Dopisek::Zrobiony
                    : zgodny(w, d->od, d->skrotPrzed) ? Obraz::Dopisek::Niezrobiony
                                                              : Obraz::Dopisek::Niewiadomy;
    }
    return o;
}

QString opis(const Przelew &p)
{
    return u"nr %1 z dnia %2 dla %3 na kwotę %4"_s.arg(p.ID)
        .arg(common::basForm::DataTekst(p.DATA_DOKUMENTU), p.KLIENT_NAZWA,
             common::basForm::KwotaTekst(QVariant::fromValue(p.WARTOSC)));
}

// The new file in the file's place: what it holds is what the file holds, recorded with its
// length, digest and payer ("" when not known: the next record added writes the file anew); a
// transfer it left out because it is gone needs no row any more.
void umiesc(Database &db, const QString &zleceniodawca, qint64 dlugosc, const QString &skrotPliku)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET STAN = NOWY, NOWY = NULL WHERE NOWY IS NOT NULL"_s);
    db.execute(u"DELETE FROM PLIK_BANKOWY WHERE STAN = ? AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
               {int(Poza)});
    Zapis z = czytajZapis(db);
    z.dlugosc = dlugosc;
    z.skrot = skrotPliku;
    z.zleceniodawca = zleceniodawca;
    z.dopisek.reset();
    z.nowyDlugosc = 0;
    z.nowySkrot.clear();
    zapiszZapis(db, z);
}

// The new file of a whole write will not take the file's place: every transfer is where it was,
// and what the new file was to show anew still waits.
void odwolajNowy(Database &db)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET NOWY = NULL WHERE NOWY IS NOT NULL"_s);
    Zapis z = czytajZapis(db);
    z.nowyDlugosc = 0;
    z.nowySkrot.clear();
    zapiszZapis(db, z);
}

// Under the lock: what a desk stopped in a whole write left. With the new file still there it
// never took the file's place (the file, moved aside already, goes back); without it, it did.
// What is left over goes only once the company file has taken that in: a desk stopped before
// its commit leaves it for the next one.
void dokonczPoprzedni(Database &db, const QString &plik)
{
    if (QFileInfo::exists(nowyObok(plik)) && !QFileInfo::exists(nowyPlik(plik)))
        QFile::rename(nowyObok(plik), nowyPlik(plik));
    const bool nowyZostal = QFileInfo::exists(nowyPlik(plik));
    if (nowyZostal && jestPlikiem(staryPlik(plik)) && !jestPlikiem(plik)) {
        std::error_code e;
        std::filesystem::rename(sciezkaSystemu(staryPlik(plik)), sciezkaSystemu(plik), e);
        if (e)
            throw std::runtime_error(u"Nie można przywrócić pliku „%1”: %2"_s
                                         .arg(plik, QString::fromLocal8Bit(e.message()))
                                         .toStdString());
    }
    {
        Transaction t(db);
        if (nowyZostal) {
            odwolajNowy(db);
        } else if (jest(db, u"NOWY IS NOT NULL"_s)) {
            const Zapis z = czytajZapis(db);
            umiesc(db, {}, z.nowyDlugosc, z.nowySkrot);
        }
        krok("dokonczenie");
        t.commit();
    }
    if (nowyZostal) {
        krok("dokonczone");
        QFile::remove(nowyPlik(plik));
    }
    QFile::remove(staryPlik(plik));
}

// The file a whole write read is gone when it comes to change it: the clerk took it since.
struct ZabranyPoOdczycie {};

// Inside a transaction: what the record added last to the end of the file left, as the picture
// shows it. Written, nothing changes; not begun or cut back (a record half written goes), its
// transfer waits to be written again. The file taken away while what of it went is not known:
// the transfer counts as sent with it, and the user is told to look at the bank.
void dokonczDopisanie(Database &db, const QString &plik, const Obraz &o, QStringList &uwagi)
{
    if (!o.zapis.dopisek)
        return;
    Zapis z = o.zapis;
    const Zapis::Dopisek d = *z.dopisek;
    const QString dopisane = u"ID_PRZELEWU >= ? AND STAN IN (%1, %2)"_s.arg(kod(WPliku), kod(Nieaktualny));
    switch (o.dopisek) {
    case Obraz::Dopisek::Przerwany: {
        // cut back through the file's name: the cut finds it gone once the clerk took it after it was read
        std::error_code e;
        std::filesystem::resize_file(sciezkaSystemu(plik), std::uintmax_t(d.od), e);
        if (e == std::errc::no_such_file_or_directory)
            throw ZabranyPoOdczycie{};
        if (e)
            throw std::runtime_error(
                u"Nie można skrócić pliku „%1”: %2"_s.arg(plik, QString::fromLocal8Bit(e.message())).toStdString());
        krok("obciecie");
    }
        [[fallthrough]];
    case Obraz::Dopisek::Niezrobiony:
        db.execute(u"UPDATE PLIK_BANKOWY SET STAN = %1 WHERE %2"_s.arg(kod(Czeka), dopisane), {d.pierwszy});
        z.dlugosc = d.od;
        z.skrot = d.skrotPrzed;
        break;
    case Obraz::Dopisek::Niewiadomy:
        for (RecordSet rs = db.query(u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE %1 ORDER BY ID_PRZELEWU"_s.arg(dopisane),
                                     {d.pierwszy});
             !rs.eof(); rs.next()) {
            const std::optional<Przelew> p = CzytajPrzelew(db, rs.getInt(0));
            uwagi << u"Przelew %1 mógł nie trafić do pliku wysłanego do banku (stanowisko zapisujące go zostało "
                     "przerwane w połowie zapisu). Sprawdź w banku, czy go zlecono; jeśli nie, zleć go osobno."_s.arg(
                         p ? opis(*p) : u"nr %1"_s.arg(rs.getInt(0)));
        }
        break;
    case Obraz::Dopisek::Zrobiony:
    case Obraz::Dopisek::Brak:
        break;
    }
    z.dopisek.reset();
    zapiszZapis(db, z);
    krok("dopisanie sprawdzone");
}

// Inside a transaction: the user told of each transfer in place `gdzie` that was sent to the bank
// and changed since, a change that never reaches the bank.
void powiedzZmienionePoWyslaniu(Database &db, Pozycja gdzie, QStringList &uwagi)
{
    for (RecordSet rs = db.query(u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE STAN = ? ORDER BY ID_PRZELEWU"_s,
                                 {int(gdzie)});
         !rs.eof(); rs.next()) {
        const qint32 id = rs.getInt(0);
        const std::optional<Przelew> p = CzytajPrzelew(db, id);
        uwagi << (p ? u"Przelew %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(opis(*p))
                    : u"Usunięty przelew nr %1 był już w pliku wysłanym do banku."_s.arg(id));
    }
}

// Inside a transaction, the file gone: it went to the bank with every transfer it held. A change
// that had not reached it yet never will, and the user is told so.
void wyslij(Database &db, QStringList &uwagi)
{
    powiedzZmienionePoWyslaniu(db, Nieaktualny, uwagi);
    db.execute(u"UPDATE PLIK_BANKOWY SET STAN = %1 WHERE STAN IN (%2, %3)"_s.arg(kod(Wyslany), kod(WPliku), kod(Nieaktualny)));
    Zapis z = czytajZapis(db);
    z.dlugosc = 0;
    z.skrot.clear();
    zapiszZapis(db, z);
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

// Whether a write has anything to do: what a stopped desk left, a file taken or not as recorded,
// a record added whose fate is not known from the file, a transfer waiting.
bool maCoPisac(Database &db, const QString &plik)
{
    if (QFileInfo::exists(nowyPlik(plik)) || QFileInfo::exists(nowyObok(plik)) || QFileInfo::exists(staryPlik(plik)))
        return true;
    const Obraz o = obejrzyj(db, plik);
    return o.plik == Obraz::Plik::Inny || o.plik == Obraz::Plik::Wziety || o.nowy != Obraz::Nowy::Brak
        || (o.zapis.dopisek && o.dopisek != Obraz::Dopisek::Zrobiony) || czekajace(db);
}

// One write of the file whole, under the lock: inside a transaction, what the picture shows is
// taken in (an addition's fate, a file taken), and what the file is to hold is decided and
// written to a new file; after the commit the file read is moved aside and the new one put in
// its place, then recorded. A file read that is found gone when it is cut back or moved aside
// was taken after it was read: nothing of the decision stands, and PlikWziety says the write is
// to be made again, which sends all it held.
enum class Zamiana { Zrobiona, PlikWziety };
Zamiana zapiszCaly(Database &db, const QString &plik, QStringList &uwagi)
{
    QString zleceniodawca;
    bool nowy = false;  // a new file is to take the file's place
    bool stal = false;  // and a file stood there at the decision
    Zapis zapis;
    try {
        Transaction t(db);
        const Obraz o = obejrzyj(db, plik);
        krok("obejrzany");
        dokonczDopisanie(db, plik, o, uwagi);
        if (o.plik == Obraz::Plik::Wziety)
            wyslij(db, uwagi);
        powiedzZmienionePoWyslaniu(db, WyslanyZmieniony, uwagi);
        db.execute(u"UPDATE PLIK_BANKOWY SET STAN = ? WHERE STAN = ?"_s, {int(Wyslany), int(WyslanyZmieniony)});
        db.execute(u"DELETE FROM PLIK_BANKOWY WHERE STAN = ? AND ID_PRZELEWU NOT IN (SELECT ID FROM PRZELEWY)"_s,
                   {int(Wyslany)});
        if (o.plik == Obraz::Plik::Inny || czekajace(db)) {
            const Zleceniodawca z = CzytajZleceniodawce(db);
            zleceniodawca = pole(z.wiersze);
            QByteArray bajty;
            QList<std::pair<qint32, Pozycja>> nowe;
            for (RecordSet rs = db.query(u"SELECT ID_PRZELEWU, STAN FROM PLIK_BANKOWY WHERE STAN <> ? "
                                         "ORDER BY ID_PRZELEWU"_s,
                                         {int(Wyslany)});
                 !rs.eof(); rs.next()) {
                const qint32 id = rs.getInt(0);
                const std::optional<Przelew> p = CzytajPrzelew(db, id);
                std::optional<QString> wiersz;
                if (p && Przyjmuje(p->RODZAJ)) {
                    QString powod;
                    wiersz = Wiersz(*p, z, &powod);
                    if (!wiersz && rs.getInt(1) != Poza)
                        uwagi << u"Przelew %1 nie trafi do pliku: %2"_s.arg(opis(*p), powod);
                }
                if (wiersz)
                    bajty += platform::text::encode(*wiersz, platform::text::CodePage::Windows1250).bytes + "\r\n";
                nowe.append({id, wiersz ? WPliku : Poza});
            }
            for (const auto &[id, gdzie] : nowe)
                db.execute(u"UPDATE PLIK_BANKOWY SET NOWY = ? WHERE ID_PRZELEWU = ?"_s, {int(gdzie), id});
            // what this write read is what it moves aside: a file it read that is gone by then was taken
            stal = o.naMiejscu;
            nowy = !bajty.isEmpty() || stal;
            zapis = czytajZapis(db);
            if (nowy) {
                QString blad;
                if (!zapiszNowy(plik, bajty, blad)) {
                    uwagi << niezapisany(plik, blad);
                    return Zamiana::Zrobiona;
                }
                zapis.nowyDlugosc = bajty.size();
                zapis.nowySkrot = skrot(bajty);
                zapiszZapis(db, zapis);
            } else {
                umiesc(db, zleceniodawca, 0, {});
            }
            krok("nowy");
        }
        t.commit();
    } catch (const ZabranyPoOdczycie &) {
        return Zamiana::PlikWziety; // nothing of this write stands: it is made again, the file taken
    }
    usunDowiazania(plik); // what an addition the company file now knows done or undone left
    if (!nowy)
        return Zamiana::Zrobiona;
    krok("decyzja");
    std::error_code e;
    if (stal) {
        // the move aside is what finds the file gone: it fails, and moves nothing, once the
        // clerk took the file at any moment after this write read it
        std::filesystem::rename(sciezkaSystemu(plik), sciezkaSystemu(staryPlik(plik)), e);
        if (e == std::errc::no_such_file_or_directory) {
            // taken since it was read: the new file never takes its place
            {
                Transaction t(db);
                odwolajNowy(db);
                t.commit();
            }
            QFile::remove(nowyPlik(plik));
            return Zamiana::PlikWziety;
        }
        if (e) {
            dokonczPoprzedni(db, plik);
            uwagi << niezapisany(plik, QString::fromLocal8Bit(e.message()));
            return Zamiana::Zrobiona;
        }
        krok("odsuniety");
    }
    std::filesystem::rename(sciezkaSystemu(nowyPlik(plik)), sciezkaSystemu(plik), e);
    if (e) {
        dokonczPoprzedni(db, plik); // the file moved aside goes back
        uwagi << niezapisany(plik, QString::fromLocal8Bit(e.message()));
        return Zamiana::Zrobiona;
    }
    krok("zamiana");
    {
        Transaction t(db);
        umiesc(db, zleceniodawca, zapis.nowyDlugosc, zapis.nowySkrot);
        t.commit();
    }
    QFile::remove(staryPlik(plik));
    return Zamiana::Zrobiona;
}

} // namespace

void Dodaj(Database &db, qint32 id)
{
    db.execute(u"INSERT INTO PLIK_BANKOWY (ID_PRZELEWU, STAN) VALUES (?, ?)"_s, {id, int(Czeka)});
}

void Zmieniony(Database &db, qint32 id)
{
    if (db.tableExists(u"PLIK_BANKOWY"_s)) // a file the automation server opens unchanged may lack it
        db.execute(u"UPDATE PLIK_BANKOWY SET STAN = %1, NOWY = %2 WHERE ID_PRZELEWU = ?"_s.arg(poZmianie(u"STAN"_s),
                                                                                             poZmianie(u"NOWY"_s)),
                   {id});
}

QString NowyPlik(const QString &plik) { return nowyPlik(plik); }

Miejsce MiejscePrzelewu(Database &db, qint32 id)
{
    if (!db.tableExists(u"PLIK_BANKOWY"_s))
        return Miejsce::Poza;
    const RecordSet rs = db.query(u"SELECT STAN, NOWY FROM PLIK_BANKOWY WHERE ID_PRZELEWU = ?"_s, {id});
    if (rs.eof())
        return Miejsce::Poza;
    const Obraz o = obejrzyj(db, Plik(db.path()));
    const int stan = o.nowy == Obraz::Nowy::WMiejscu && !rs.isNull(1) ? rs.getInt(1) : rs.getInt(0);
    switch (stan) {
    case Wyslany:
    case WyslanyZmieniony:
        return Miejsce::Wyslany;
    case WPliku:
    case Nieaktualny:
        if (o.plik != Obraz::Plik::Wziety)
            return Miejsce::WPliku;
        // the file taken: the transfer went with it, unless it is a record added to its end after that
        if (o.zapis.dopisek && id >= o.zapis.dopisek->pierwszy && o.dopisek == Obraz::Dopisek::Niezrobiony)
            return Miejsce::Czeka;
        return Miejsce::Wyslany;
    case Czeka:
        return Miejsce::Czeka;
    default:
        return Miejsce::Poza;
    }
}

bool WyslanyDoBanku(Database &db, qint32 id) { return MiejscePrzelewu(db, id) == Miejsce::Wyslany; }

QString PoprawkaPoWyslaniu(qint32 id)
{
    return u"Przelew nr %1 był już w pliku wysłanym do banku: jego poprawka nie trafi do pliku."_s.arg(id);
}

QString UsuniecieWyslanego(qint32 id)
{
    return u"Przelew nr %1 był już w pliku wysłanym do banku: pieniądze wyszły już z banku."_s.arg(id);
}

void ZmienionyPoWyslaniu(Database &db, qint32 id)
{
    db.execute(u"UPDATE PLIK_BANKOWY SET STAN = ?, NOWY = CASE WHEN NOWY IS NULL THEN NULL ELSE ? END "
               "WHERE ID_PRZELEWU = ?"_s,
               {int(Wyslany), int(Wyslany), id});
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
    // the file as recorded, nothing else under way: what an earlier record added left is known
    // from the file alone
    const Obraz o = obejrzyj(db, m->plik, false);
    if (o.plik != Obraz::Plik::JakZapisany || o.nowy != Obraz::Nowy::Brak || o.odsuniety
        || (o.zapis.dopisek && o.dopisek != Obraz::Dopisek::Zrobiony) || QFileInfo::exists(nowyPlik(m->plik))
        || QFileInfo::exists(nowyObok(m->plik)) || QFileInfo::exists(staryPlik(m->plik)) || czekajace(db)
        || jest(db, u"ID_PRZELEWU >= ?"_s, {p.ID}))
        return czeka(); // the next write sees to it
    const Zleceniodawca z = CzytajZleceniodawce(db);
    const std::optional<QString> wiersz = Wiersz(p, z);
    if (!wiersz || o.zapis.zleceniodawca != pole(z.wiersze) || !Skrot::z(o.zapis.skrot))
        return czeka();
    // the second name first: where none can be made (a disk without them), the file is written whole
    const qint64 generacja = o.zapis.generacja + 1;
    const QString drugaNazwa = dowiazanie(m->plik, generacja);
    QFile::remove(drugaNazwa); // left by a save that did not commit
    std::error_code e;
    std::filesystem::create_hard_link(sciezkaSystemu(m->plik), sciezkaSystemu(drugaNazwa), e);
    if (e)
        return czeka();
    m->bajty = platform::text::encode(*wiersz, platform::text::CodePage::Windows1250).bytes + "\r\n";
    m->generacja = generacja;
    db.execute(u"INSERT INTO PLIK_BANKOWY (ID_PRZELEWU, STAN) VALUES (?, ?)"_s, {p.ID, int(WPliku)});
    Zapis zapis = o.zapis;
    zapis.dopisek = Zapis::Dopisek{zapis.dlugosc, zapis.skrot, p.ID};
    Skrot s = *Skrot::z(zapis.skrot);
    s.dodaj(m->bajty);
    zapis.dlugosc += m->bajty.size();
    zapis.skrot = s.tekst();
    zapis.generacja = generacja;
    zapiszZapis(db, zapis);
    krok("dopisanie");
}

void Dopisanie::dopisz()
{
    if (m->bajty.isEmpty())
        return;
    krok("zatwierdzone");
    // through the second name, and only while the file is still in its place: a file taken
    // before gets nothing more (its transfer goes into the next file), and whatever the clerk
    // does meanwhile, what the file taken holds is read from its second name
    const QString drugaNazwa = dowiazanie(m->plik, m->generacja);
    QFile f(drugaNazwa);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return;
    std::error_code e;
    if (!std::filesystem::equivalent(sciezkaSystemu(m->plik), sciezkaSystemu(drugaNazwa), e) || e)
        return;
    krok("dowiazanie");
    f.write(m->bajty);
    f.flush();
    krok("dopisane");
    f.close();
    usunDowiazania(m->plik, drugaNazwa);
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
    // a file taken while its new one was being put in its place is taken in by a second write
    if (zapiszCaly(db, plik, uwagi) == Zamiana::PlikWziety)
        zapiszCaly(db, plik, uwagi);
    return uwagi.join(u"\r\n"_s);
}

} // namespace przelewy::PlikElixir
