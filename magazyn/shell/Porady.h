#pragma once
// The tips of porady.txt: a count on the first line, then per tip a "*" title line and its
// text lines, ended by a "*" line whose last character is "K".

#include <QString>
#include <QStringList>

namespace magazyn::Porady {

// The lines of porady.txt in the program folder; none when the file is missing.
QStringList Wczytaj(const QString &folderProgramu);
// The number of tips the first line announces (its leading number; 0 when none).
int Ilosc(const QStringList &linie);
// The text of tip k (1-based): its lines, each followed by CR LF; "" when there is no such tip.
QString Porada(const QStringList &linie, int k);
// The titles, without their "*", up to the end line.
QStringList Tytuly(const QStringList &linie);
// A tip number 1..n for a random r in [0, 1): Int(r x n) + 1; 0 when there are no tips.
int Losowa(int n, double r);

} // namespace magazyn::Porady
