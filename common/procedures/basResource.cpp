/*
 * Serves shared texts by number and puts them on a window's buttons. UstawNapisyPrzyciskow pairs
 * the standard button names with their numbers, and UstawNapis finds each button and takes its
 * caption from LoadResString.
 */
#include "common/procedures/basResource.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace common::basResource {

QString LoadResString(int numer)
{
    // Built once, at the first call. Entries 101 to 109 begin with a closing quote because the
    // caller puts the opening quote and the refused text in front, and 56 ends in a dash for the
    // item's name to follow.
    static const QHash<int, QString> table = {
        {1, u"&OK"_s},
        {2, u"&Anuluj"_s},
        {3, u"&Pomoc"_s},
        {4, u"&Koniec"_s},
        {5, u"&Nowa"_s},
        {6, u"&Nowy"_s},
        {7, u"&Zmień"_s},
        {8, u"&Usuń"_s},
        {51, u"Błąd"_s},
        {53, u"Uwaga"_s},
        {55, u"Nie możesz"_s},
        {56, u"Jesteś pewien że chcesz usunąć - "_s},
        {80, u"Nie ma zainstalowanej drukarki, lub jest uszkodzona."_s},
        {101, u"' nie jest kwotą."_s},
        {102, u"' nie jest datą."_s},
        {103, u"' nie jest liczbą."_s},
        {106, u"' nie jest liczbą całkowitą."_s},
        {107, u"' nie jest kodem pocztowym."_s},
        {108, u"' nie jest numerem NIP-u."_s},
        {109, u"' nie jest numerem PESEL."_s},
        {112, u"Nieprawidłowa ilość znaków"_s},
        {113, u"Nieprawidłowy format"_s},
        {114, u"Nieznany format"_s},
        {115, u"Niedopuszczalny znak"_s},
    };
    return table.value(numer);
}

void UstawNapis(QWidget *okno, const QString &przycisk, int numer)
{
    // findChild compares names by exact case, so the buttons are gone through one by one; the
    // first match gets the caption and ends the search.
    for (QAbstractButton *b : okno->findChildren<QAbstractButton *>())
        if (b->objectName().compare(przycisk, Qt::CaseInsensitive) == 0) {
            b->setText(LoadResString(numer));
            return;
        }
}

void UstawNapisyPrzyciskow(QWidget *okno, bool nowyUsun)
{
    if (nowyUsun) {
        UstawNapis(okno, u"cmdnowy"_s, 6);
        UstawNapis(okno, u"cmdusun"_s, 8);
    }
    UstawNapis(okno, u"cmdzmien"_s, 7);
    UstawNapis(okno, u"cmdok"_s, 1);
    UstawNapis(okno, u"cmdanuluj"_s, 2);
    UstawNapis(okno, u"cmdpomoc"_s, 3);
    UstawNapis(okno, u"cmdkoniec"_s, 4);
}

} // namespace common::basResource
