/*
 * Handles the choice of a period in browsing windows, along with small helpers for their tabs,
 * result list and customer field. The option index ties it together: 0 is the year list, 1 the
 * month list, 2 the pair of date fields. The widget pointers must be set before Podlacz connects
 * them and before Domyslne fills them.
 */
#include "common/procedures/Przegladanie.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace common::przegladanie {

void WlaczPrzyciski(const QList<QWidget *> &przyciski, int zakladka)
{
    for (QWidget *p : przyciski)
        p->setEnabled(zakladka != 0);
}

// Moves the focus from the tab bar into the list; with the focus anywhere else nothing happens. A
// list without a current row gets its first one, so that the arrow keys have a starting point.
void KlawiszeWWyniku(QTabWidget *zakladki, QAbstractItemView *lista)
{
    if (!zakladki->tabBar()->hasFocus())
        return;
    if (!lista->currentIndex().isValid() && lista->model() && lista->model()->rowCount() > 0)
        lista->setCurrentIndex(lista->model()->index(0, 0));
    lista->setFocus(Qt::TabFocusReason);
}

void Wszyscy(QLineEdit *txtkontrahent, QLabel *lblkontrahentid)
{
    txtkontrahent->setText(u"-Wszyscy-"_s);
    lblkontrahentid->clear();
}

void OkresPrzegladania::Podlacz()
{
    // The handlers capture `this`, so the object must stay at its address for as long as the
    // buttons can be clicked.
    for (int i = 0; i < 3; ++i)
        QObject::connect(optdata[std::size_t(i)], &QRadioButton::clicked, optdata[std::size_t(i)],
                         [this, i] { optdata_Click(i); });
    for (QLineEdit *t : txtdata) {
        t->setMaxLength(10);
        filtrKlawiszy(t, 2);
        przyWyjsciu(t, [t] { basSprawdz::SprawdzDate(t); });
    }
}

void OkresPrzegladania::optdata_Click(int indeks)
{
    lstrok->setEnabled(indeks == 0);
    lstmies->setEnabled(indeks == 1);
    for (QLineEdit *t : txtdata)
        t->setEnabled(indeks == 2);
}

void OkresPrzegladania::Domyslne()
{
    lstrok->clear();
    basForm::WypelnijLata(lstrok);
    lstmies->clear();
    basForm::WypelnijMiesiace(lstmies, false);
    for (QLineEdit *t : txtdata)
        t->setText(basForm::DataTekst(QDate::currentDate()));
    optdata[0]->setChecked(true);
    // setChecked does not emit clicked, so the enabling of the fields has to be called by hand.
    optdata_Click(0);
}

int OkresPrzegladania::Wybrany() const
{
    for (int i = 0; i < 3; ++i)
        if (optdata[std::size_t(i)]->isChecked())
            return i;
    return 0;
}

// Reads both date fields whichever option is chosen and stops at the first that is no date, with a
// message and an empty result. The days come back in field order and are not sorted.
std::optional<std::pair<QDate, QDate>> OkresPrzegladania::Dni() const
{
    QDate dni[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit *t = txtdata[std::size_t(i)];
        const std::optional<QDate> d = platform::text::parseDate(t->text().trimmed());
        if (!d) {
            platform::ui::MsgBox(u"'"_s + t->text().trimmed() + basResource::LoadResString(102),
                                 platform::ui::vbExclamation, basResource::LoadResString(51));
            // Only a field that is enabled and visible can take the focus for correction.
            if (t->isEnabled() && t->isVisible())
                basForm::Zaznacz(t);
            return std::nullopt;
        }
        dni[i] = *d;
    }
    return std::make_pair(dni[0], dni[1]);
}

} // namespace common::przegladanie
