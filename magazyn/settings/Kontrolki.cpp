/*
 * Carries the state of a window's controls both ways between a StanKontrolek and the widgets,
 * matched by object name. Showing walks the entries of the state and looks up a widget for each;
 * reading walks the widgets and makes an entry for each named one.
 */
#include "magazyn/settings/Kontrolki.h"

#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace magazyn::Kontrolki {

void Pokaz(QWidget *okno, const StanKontrolek &stan)
{
    for (auto it = stan.teksty.cbegin(); it != stan.teksty.cend(); ++it)
        if (auto *pole = okno->findChild<QLineEdit *>(it.key()))
            platform::ui::setWholeText(pole, it.value());
    for (auto it = stan.pola.cbegin(); it != stan.pola.cend(); ++it) {
        auto *pole = okno->findChild<QAbstractButton *>(it.key());
        // an option box is cleared by choosing another of its group
        if (pole && (it.value() || !qobject_cast<QRadioButton *>(pole)))
            pole->setChecked(it.value());
    }
    // A position past the last item, such as 5 in a list of 5, becomes -1, so that nothing is
    // chosen.
    for (auto it = stan.listy.cbegin(); it != stan.listy.cend(); ++it)
        if (auto *lista = okno->findChild<QComboBox *>(it.key()))
            lista->setCurrentIndex(it.value() < lista->count() ? it.value() : -1);
}

StanKontrolek Odczytaj(const QWidget *okno)
{
    StanKontrolek s;
    // The line edit inside an editable list is left out, because the list itself is read by
    // position below.
    for (const QLineEdit *pole : okno->findChildren<QLineEdit *>())
        if (!pole->objectName().isEmpty() && !qobject_cast<const QComboBox *>(pole->parentWidget()))
            s.teksty.insert(pole->objectName(), pole->text());
    for (const QAbstractButton *pole : okno->findChildren<QAbstractButton *>())
        if (pole->isCheckable() && !pole->objectName().isEmpty())
            s.pola.insert(pole->objectName(), pole->isChecked());
    for (const QComboBox *lista : okno->findChildren<QComboBox *>())
        if (!lista->objectName().isEmpty())
            s.listy.insert(lista->objectName(), lista->currentIndex());
    return s;
}

} // namespace magazyn::Kontrolki
