#include "magazyn/shell/Porady.h"

#include "magazyn/core/Module1.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cmath>

using namespace Qt::StringLiterals;

namespace magazyn::Porady {

QStringList Wczytaj(const QString &folderProgramu)
{
    QFile file(QDir(folderProgramu).filePath(u"porady.txt"_s));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

int Ilosc(const QStringList &linie)
{
    if (linie.isEmpty())
        return 0;
    const std::optional<qint32> n = Module1::CalkowitaZPoczatku(linie.first());
    return n ? qMax(0, *n) : 0;
}

QString Porada(const QStringList &linie, int k)
{
    if (k < 1)
        return {};
    int titles = 0;
    qsizetype i = 1;
    for (; i < linie.size() && titles < k; ++i)
        if (linie[i].startsWith(u'*'))
            ++titles;
    if (titles < k)
        return {};
    QString tip;
    for (; i < linie.size() && !linie[i].startsWith(u'*'); ++i)
        tip += linie[i] + u"\r\n"_s;
    return tip;
}

QStringList Tytuly(const QStringList &linie)
{
    QStringList titles;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QString &line = linie[i];
        if (!line.startsWith(u'*'))
            continue;
        if (line.endsWith(u'K'))
            break;
        titles.append(line.mid(1));
    }
    return titles;
}

int Losowa(int n, double r) { return n <= 0 ? 0 : int(std::floor(r * n)) + 1; }

} // namespace magazyn::Porady
