/*
 * Reads a text file of payment records, each opened by a line starting with "***", and takes
 * single records out of it. Czytaj lists the usable records together with their raw bytes; Wez
 * later finds a record again by those bytes, under a lock, hands out its values and, if asked,
 * removes it. Komunikat turns the resulting Stan into a message. Lines are kept as raw bytes with
 * their breaks, so a rewrite leaves the other records unchanged.
 */
#include "przelewy/transfers/ImportPlatnosci.h"

#include "common/procedures/basForm.h"
#include "platform/text/CodePage.h"
#include "platform/text/PolishFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace przelewy::ImportPlatnosci {

namespace {

// The file's lines, each with its line break as it stands (the last one may have none).
struct Wiersze {
    QList<QByteArray> linie;

    // The view points into `linie`, so it must not outlive a change to that list. Both "\n" and
    // "\r\n" endings are dropped.
    QByteArrayView tresc(qsizetype i) const
    {
        QByteArrayView l = linie[i];
        if (l.endsWith('\n'))
            l.chop(1);
        if (l.endsWith('\r'))
            l.chop(1);
        return l;
    }
    bool znacznik(qsizetype i) const { return tresc(i).startsWith("***"); }
    // The index of each marker line in file order.
    QList<qsizetype> znaczniki() const
    {
        QList<qsizetype> z;
        for (qsizetype i = 0; i < linie.size(); ++i)
            if (znacznik(i))
                z << i;
        return z;
    }
    // The record's lines as they stand, its marker line first.
    QByteArray rekord(qsizetype z) const
    {
        QByteArray t;
        for (qsizetype i = z; i <= z + dlugosc(z); ++i)
            t += linie[i];
        return t;
    }
    // Lines of the record whose marker is at `z`, up to the next marker or the end.
    qsizetype dlugosc(qsizetype z) const
    {
        qsizetype n = 0;
        while (z + 1 + n < linie.size() && !znacznik(z + 1 + n))
            ++n;
        return n;
    }
    // The value of a line: what follows its first "=", else the whole line.
    QString wartosc(qsizetype i) const
    {
        QByteArrayView l = tresc(i);
        const qsizetype r = l.indexOf('=');
        if (r >= 0)
            l = l.sliced(r + 1);
        return platform::text::decode(l, platform::text::CodePage::Windows1250).text;
    }
};

bool wczytaj(const QString &plik, Wiersze &w)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    qsizetype start = 0;
    // A final line break does not produce an extra empty line, and an empty file gives no lines at
    // all.
    while (start < dane.size()) {
        qsizetype koniec = dane.indexOf('\n', start);
        koniec = koniec < 0 ? dane.size() : koniec + 1;
        w.linie << dane.mid(start, koniec - start);
        start = koniec;
    }
    return true;
}

} // namespace

// Unusable records are skipped and the result is still Dobrze; `pominiete`, if given, receives one
// text for each. Both lists are cleared first, so they are empty when the file cannot be read.
Stan Czytaj(const QString &plik, QList<Rekord> &rekordy, QStringList *pominiete)
{
    rekordy.clear();
    if (pominiete)
        pominiete->clear();
    Wiersze w;
    if (!wczytaj(plik, w))
        return Stan::BrakPliku;
    const QList<qsizetype> z = w.znaczniki();
    for (qsizetype n = 0; n < z.size(); ++n) {
        const qsizetype dlugosc = w.dlugosc(z[n]);
        const auto pomin = [&](const QString &dlaczego) {
            if (!pominiete)
                return;
            QStringList opis;
            for (const qsizetype i : {qsizetype(6), qsizetype(13)})
                if (i <= dlugosc && !w.wartosc(z[n] + i).isEmpty())
                    opis << w.wartosc(z[n] + i);
            *pominiete << u"%1%2: %3"_s.arg(n + 1).arg(opis.isEmpty() ? QString() : u" ("_s + opis.join(u"; "_s) + u')',
                                                       dlaczego);
        };
        // This must precede the reads below; WierszeListy may not drop under 14, the furthest line
        // they use.
        if (dlugosc < WierszeListy) {
            pomin(u"brakuje jego wierszy danych"_s);
            continue;
        }
        const QString tekstKwoty = w.wartosc(z[n] + 14);
        const std::optional<Currency> kwota = platform::text::parseAmount(tekstKwoty);
        if (!kwota) {
            pomin(u"kwota „%1”"_s.arg(tekstKwoty));
            continue;
        }
        rekordy << Rekord{w.wartosc(z[n] + 6), w.wartosc(z[n] + 13), *kwota, w.rekord(z[n])};
    }
    return Stan::Dobrze;
}

QString Wpis(const Rekord &r)
{
    return r.nazwa + u"; "_s + r.tytul + u"; "_s + common::basForm::KwotaTekst(QVariant::fromValue(r.kwota));
}

// The record is matched by content because its position may have shifted since the list was read;
// of identical records the first is taken. `wartosci` is filled before the removal, so after
// BladZapisu it may hold values of a record still in the file.
Stan Wez(const QString &plik, const Rekord &rekord, bool usun, std::array<QString, 10> *wartosci, QString *blad)
{
    // one desk at a time reads and rewrites the file
    QLockFile blokada(plik + u".lck"_s);
    blokada.setStaleLockTime(30000);
    // Checked before locking, so that a missing file is reported as such. The lock is released on
    // every return when `blokada` is destroyed.
    if (!QFileInfo::exists(plik))
        return Stan::BrakPliku;
    if (!blokada.tryLock(10000)) {
        if (blad)
            *blad = u"plik jest zajęty na innym stanowisku"_s;
        return Stan::BladZapisu;
    }
    // Read only once the lock is held, otherwise the rewrite could bring back a record another
    // desk has just removed.
    Wiersze w;
    if (!wczytaj(plik, w))
        return Stan::BrakPliku;
    const QList<qsizetype> z = w.znaczniki();
    qsizetype od = -1;
    for (const qsizetype m : z)
        if (od < 0 && w.rekord(m) == rekord.tresc)
            od = m;
    if (od < 0)
        return Stan::Zabrany;
    if (wartosci) {
        if (w.dlugosc(od) < WierszeRekordu)
            return Stan::KrotkiRekord;
        for (int i = 0; i < 10; ++i)
            (*wartosci)[std::size_t(i)] = w.wartosc(od + 6 + i);
    }
    if (!usun)
        return Stan::Dobrze;
    // Taking the sole record deletes the file instead of leaving one without records.
    if (z.size() == 1) {
        QFile f(plik);
        if (f.remove())
            return Stan::Dobrze;
        if (blad)
            *blad = f.errorString();
        return Stan::BladZapisu;
    }
    // One past the record's last line: a marker at 20 with 16 lines gives 37, so 20 to 36 are left
    // out.
    const qsizetype doKonca = od + 1 + w.dlugosc(od);
    // QSaveFile replaces the old file only on a successful commit; a failed write leaves it as it
    // was.
    QSaveFile nowy(plik);
    if (nowy.open(QIODevice::WriteOnly)) {
        for (qsizetype i = 0; i < w.linie.size(); ++i)
            if (i < od || i >= doKonca)
                nowy.write(w.linie[i]);
        if (nowy.commit())
            return Stan::Dobrze;
    }
    if (blad)
        *blad = nowy.errorString();
    return Stan::BladZapisu;
}

// Dobrze gives an empty text; `blad` is used for BladZapisu alone.
QString Komunikat(Stan stan, const QString &plik, const QString &blad)
{
    switch (stan) {
    case Stan::BrakPliku: return u"Nie ma takiego pliku"_s;
    case Stan::KrotkiRekord:
        return u"Przelew w pliku „%1” jest niepełny: brakuje jego wierszy danych."_s.arg(plik);
    case Stan::BladZapisu: return u"Nie można zapisać pliku „%1”: %2"_s.arg(plik, blad);
    case Stan::Zabrany:
        return u"Tego przelewu nie ma już w pliku „%1”: pobrano go na innym stanowisku. Lista została odczytana "
               "ponownie."_s.arg(plik);
    case Stan::Dobrze: break;
    }
    return {};
}

} // namespace przelewy::ImportPlatnosci
