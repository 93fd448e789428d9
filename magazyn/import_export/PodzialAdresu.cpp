/*
 * Finds the postal code in an address line, then gives the text around it to street and town by
 * the chosen order. PodzielAdres cuts the trimmed line first and cleans each part with
 * ObetnijSeparatory only at the end, so the parts may carry separators in between.
 */
#include "magazyn/import_export/PodzialAdresu.h"

using namespace Qt::StringLiterals;

namespace magazyn::PodzialAdresu {

namespace {

// Index of the part among the first three entries; 0 when it is not there.
int miejsceCzesci(const QStringList &kolejnosc, const QString &czesc)
{
    const int i = int(kolejnosc.mid(0, 3).indexOf(czesc));
    return i < 0 ? 0 : i;
}

} // namespace

bool JestSeparatorem(QChar znak) { return znak == u',' || znak == u' ' || znak == u';'; }

QString ObetnijSeparatory(const QString &tekst)
{
    QString t = tekst.trimmed();
    while (!t.isEmpty() && JestSeparatorem(t.front()))
        t = t.mid(1).trimmed();
    while (!t.isEmpty() && JestSeparatorem(t.back()))
        t.chop(1), t = t.trimmed();
    return t;
}

Wynik PodzielAdres(const QString &adres, const QStringList &kolejnosc)
{
    const QString a = adres.trimmed();
    const qsizetype n = a.size();
    const int k = miejsceCzesci(kolejnosc, u"Kod"_s);
    const int m = miejsceCzesci(kolejnosc, u"Miasto"_s);
    const int u = miejsceCzesci(kolejnosc, u"Ulica"_s);
    // 1-based positions as the user counts them
    const auto at = [&a](qsizetype pos) { return a[pos - 1]; };

    // a code is NN-NNN standing apart: house numbers such as "123-125" are none
    const auto kodOd = [&](qsizetype p) {
        if (p > 1 && !JestSeparatorem(at(p - 1)))
            return false;
        for (qsizetype j = 0; j < 6; ++j)
            if (j == 2 ? at(p + j) != u'-' : !at(p + j).isDigit())
                return false;
        return true;
    };
    qsizetype p = 0; // start of the code, 0 when there is none
    // i is the place just after a candidate, n + 1 being the end of the text, so kodOd never reads
    // past n. An address of fewer than six characters does not enter the loop.
    for (qsizetype i = 7; i <= n + 1; ++i) {
        if ((i == n + 1 || JestSeparatorem(at(i))) && kodOd(i - 6)) {
            p = i - 6;
            break;
        }
    }

    Wynik w;
    QString kod, reszta, ulica, miasto;
    bool podzielone = false;
    if (p > 0) {
        if (p > n - 6 && k != 2) {
            w.odmowa = true;
            return w;
        }
        kod = a.mid(p - 1, 6);
        if (k == 0) {
            reszta = a.mid(p + 5);
        } else if (k == 1) {
            const QString przed = a.left(p - 1);
            // In "ul. Polna 5, 00-950 Warszawa" the code starts at 14: the 13 characters before it
            // are one part, and the other starts after the separator that follows the code.
            const QString po = a.mid(p + 6);
            (m == 0 ? miasto : ulica) = przed;
            (m == 0 ? ulica : miasto) = po;
            podzielone = true;
        } else {
            reszta = a.left(p - 1);
        }
    } else {
        reszta = a;
    }

    if (!podzielone) {
        reszta = reszta.trimmed();
        if (u < m) {
            // Street before town: the town is the last word, so "Polna 5 Warszawa" gives "Polna 5"
            // and "Warszawa".
            qsizetype j = reszta.size();
            while (j > 0 && !JestSeparatorem(reszta[j - 1]))
                --j;
            miasto = reszta.mid(j);
            ulica = reszta.left(j);
        } else {
            qsizetype j = 0;
            while (j < reszta.size() && !JestSeparatorem(reszta[j]))
                ++j;
            // j + 1 takes the separator into the town, where the final trimming drops it.
            miasto = reszta.left(j + 1);
            ulica = reszta.mid(j + 1);
        }
    }

    w.kod = ObetnijSeparatory(kod).left(6);
    w.miasto = ObetnijSeparatory(miasto).left(30);
    w.ulica = ObetnijSeparatory(ulica).left(40);
    return w;
}

} // namespace magazyn::PodzialAdresu
