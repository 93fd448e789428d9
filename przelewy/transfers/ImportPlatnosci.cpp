#include "przelewy/transfers/ImportPlatnosci.h"

#include "common/procedures/basForm.h"
#include "platform/text/CodePage.h"
#include "platform/text/PolishFormat.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace przelewy::ImportPlatnosci {

namespace {

// The file's lines, each with its line break as it stands (the last one may have none).
struct Wiersze {
    QList<QByteArray> linie;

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
    while (start < dane.size()) {
        qsizetype koniec = dane.indexOf('\n', start);
        koniec = koniec < 0 ? dane.size() : koniec + 1;
        w.linie << dane.mid(start, koniec - start);
        start = koniec;
    }
    return true;
}

// The file read and the marker line of record k found.
Stan rekordPliku(const QString &plik, int k, Wiersze &w, QList<qsizetype> &z)
{
    if (!wczytaj(plik, w))
        return Stan::BrakPliku;
    z = w.znaczniki();
    return k < 0 || k >= z.size() ? Stan::BrakRekordu : Stan::Dobrze;
}

} // namespace

Stan Czytaj(const QString &plik, QList<Rekord> &rekordy)
{
    rekordy.clear();
    Wiersze w;
    if (!wczytaj(plik, w))
        return Stan::BrakPliku;
    for (const qsizetype z : w.znaczniki()) {
        if (w.dlugosc(z) < WierszeListy)
            break;
        const std::optional<Currency> kwota = platform::text::parseAmount(w.wartosc(z + 14));
        if (!kwota)
            break;
        rekordy << Rekord{w.wartosc(z + 6), w.wartosc(z + 13), *kwota};
    }
    return Stan::Dobrze;
}

QString Wpis(const Rekord &r)
{
    return r.nazwa + u"; "_s + r.tytul + u"; "_s + common::basForm::KwotaTekst(QVariant::fromValue(r.kwota));
}

Stan Wartosci(const QString &plik, int k, std::array<QString, 10> &wartosci)
{
    Wiersze w;
    QList<qsizetype> z;
    if (const Stan s = rekordPliku(plik, k, w, z); s != Stan::Dobrze)
        return s;
    if (w.dlugosc(z[k]) < WierszeRekordu)
        return Stan::KrotkiRekord;
    for (int i = 0; i < 10; ++i)
        wartosci[std::size_t(i)] = w.wartosc(z[k] + 6 + i);
    return Stan::Dobrze;
}

Stan Usun(const QString &plik, int k, QString *blad)
{
    Wiersze w;
    QList<qsizetype> z;
    if (const Stan s = rekordPliku(plik, k, w, z); s != Stan::Dobrze)
        return s;
    if (z.size() == 1) {
        QFile f(plik);
        if (f.remove())
            return Stan::Dobrze;
        if (blad)
            *blad = f.errorString();
        return Stan::BladZapisu;
    }
    const qsizetype od = z[k], doKonca = od + 1 + w.dlugosc(od);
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

QString Komunikat(Stan stan, const QString &plik, const QString &blad)
{
    switch (stan) {
    case Stan::BrakPliku: return u"Nie ma takiego pliku"_s;
    case Stan::KrotkiRekord:
        return u"Przelew w pliku „%1” jest niepełny: brakuje jego wierszy danych."_s.arg(plik);
    case Stan::BladZapisu: return u"Nie można zapisać pliku „%1”: %2"_s.arg(plik, blad);
    case Stan::Dobrze:
    case Stan::BrakRekordu: break;
    }
    return {};
}

} // namespace przelewy::ImportPlatnosci
