/*
 * Turns a numeric code into a message box: boxOf picks the text, title and style, and Komunikat
 * beeps, shows the box and converts the answer. Whether the pressed button is returned depends on
 * the size of the code, not on the buttons shown, so a new question with a meaningful answer needs
 * a code of 1000 or more.
 */
#include "magazyn/core/basFInanse.h"

#include "platform/ui/Dialogs.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace magazyn::basFInanse {

namespace {

struct Box {
    QString text;
    QString title;
    int style = platform::ui::vbInformation;
};

Box boxOf(qint16 kod)
{
    using namespace platform::ui;
    switch (kod) {
    case 0:
        return {u"Błąd programu"_s, QString(), vbExclamation};
    case 1:
        // The question style gives only the icon here; with a code below 1000 the answer is
        // dropped.
        return {u"Nie wskazałeś czego dotyczyć ma ta operacja"_s, u"Brak danych"_s, vbQuestion};
    case 2:
        return {u"Nie mogę usunąć tego pola.\r\nTo pole jest powiązane z innymi danymi w bazie. Jego skasowanie "
                "spowodowałoby zachwianie integralności danych.\r\n"_s,
                u"Operacja niemożliwa"_s, vbExclamation};
    case 3:
        return {u"Nie mogę dodać takiego pola.\r\n\r\nPrawdopodobnie nie są wypełnione słowniki, lub dodajesz pole "
                "które już istnieje w bazie."_s,
                u"Błąd"_s, vbExclamation};
    case 4:
        return {u"Nie mogę zaktualizować tego pola"_s, u"Błąd"_s, vbExclamation};
    case 5:
        return {u"Taki element już istnieje"_s, u"Błąd"_s, vbExclamation};
    case 6:
        return {u"Pole nie może być puste"_s, u"Brak danych"_s, vbExclamation};
    case 7:
        return {u"Brak danych"_s, u"Brak danych"_s, vbExclamation};
    case 8:
        return {u"Nie wiem dla jakiej operacji chcesz wybrać ten element"_s, u"Nie wiem"_s, vbInformation};
    // the steps name the browser's buttons as they are captioned
    case 9:
        return {u"Aby dokonać korekty dokumentu należy:\r\n1. W wyświetlonym oknie wybrać dokument do korekty\r\n"
                "2. Kliknąć przycisk Faktura korygująca.\r\n"_s,
                u"Skierowanie"_s, vbInformation};
    case 10:
        return {u"Aby dokonać korekty dokumentu Notą należy:\r\n1.Uruchomić przeglądanie dokumentów.\r\n"
                "2. Wybrać dokumenty sprzedaży lub korekty sprzedaży.\r\n"
                "3. Korzystając z filtrów ograniczyć listę dokumentów.\r\n"
                "4. Kliknąć przycisk Nota korygująca.\r\nZostanie otworzony kreator Noty"_s,
                u"Skierowanie"_s, vbInformation};
    case 11:
        return {u"Aby wystawić Fakturę/Rachunek do Paragonów/WZ należy:\r\n"
                "1. W wyświetlonym oknie wybrać dokument poprzez zaznaczenie kwadratu przy numerze\r\n"
                "2. Kliknąć przycisk Faktura lub Faktura fisk.\r\n"_s,
                u"Skierowanie"_s, vbInformation};
    case 1001:
        // Adds Yes and No buttons to the icon. Callers must compare the result with Yes, since No
        // is 7 and also counts as true.
        return {u"Czy na pewno chcesz skasować ten element"_s, u"!!! Uwaga !!!"_s, vbQuestion | vbYesNo};
    default:
        // An unknown code is not refused: Komunikat still beeps and shows a box with no text or
        // title, in the information style.
        return {};
    }
}

} // namespace

qint16 Komunikat(qint16 kod)
{
    const Box box = boxOf(kod);
    platform::ui::Beep();
    const int answer = platform::ui::MsgBox(box.text, box.style, box.title);
    // The box is modal to this call, so the answer is known here; code 5 gives 0 and code 1001
    // gives 6 or 7.
    return kod >= 1000 ? qint16(answer) : qint16(0);
}

} // namespace magazyn::basFInanse
