#pragma once
// What the controls of a settings or company-data window hold, by control name, so that the
// work of the window is done and tested without it: texts of the text fields, states of the
// check and option boxes, positions of the lists.

#include <QHash>
#include <QString>

namespace magazyn {

struct StanKontrolek {
    QHash<QString, QString> teksty;
    QHash<QString, bool> pola;
    QHash<QString, int> listy; // -1: nothing chosen

    QString tekst(const QString &kontrolka) const { return teksty.value(kontrolka); }
    bool zaznaczone(const QString &kontrolka) const { return pola.value(kontrolka); }
    int pozycja(const QString &kontrolka) const { return listy.value(kontrolka, -1); }
};

} // namespace magazyn
