/*
 * Asks how many copies to print and whether to preview first, and reads and writes the settings
 * behind both questions. AskCopies fills the dialog, runs it modally and turns Drukowac into a
 * result: the count and the box after OK, nullopt after a cancel. The settings are kept under the
 * application name held in the print state, so that name must be set before these functions are
 * called.
 */
#include "common/print/frmPrintkopie.h"

#include "common/print/CopiesBox.h"
#include "common/print/PrintState.h"

#include "platform/settings/SettingsStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace common {

using detail::Twip;
using detail::tw;

std::optional<CopiesChoice> AskCopies(int copies, QWidget *owner)
{
    frmPrintkopie dialog(owner);
    dialog.chkpodglad->setChecked(StoredPreview());
    dialog.txtkopie->setText(QString::number(copies));
    dialog.exec();
    // Tested before anything is stored, so that a cancel leaves the settings as they were.
    if (dialog.Drukowac != -1)
        return std::nullopt;
    StorePreview(dialog.chkpodglad->isChecked());
    if (dialog.chkzapamietaj->isChecked())
        StoreCopies(detail::copiesOf(dialog.txtkopie->text()));
    // The count is read from the box and not from the settings, where it may not have been stored.
    return CopiesChoice{detail::copiesOf(dialog.txtkopie->text()), dialog.chkpodglad->isChecked()};
}

bool StoredPreview()
{
    // Serves only as the default for a missing setting. A stored value other than "1", outer
    // spaces aside, means no preview.
    const QString inForce = printState().TrybDruku == 1 ? u"1"_s : u"0"_s;
    return platform::settings::GetSetting(printState().AplikacjaKopii, u"PRINT"_s, u"PODGLAD"_s, inForce).trimmed()
        == u"1"_s;
}

void StorePreview(bool preview)
{
    platform::settings::SaveSetting(printState().AplikacjaKopii, u"PRINT"_s, u"PODGLAD"_s, preview ? u"1"_s : u"0"_s);
}

int StoredCopies(int missing)
{
    // The fallback goes through copiesOf as well, so it obeys the same lower bound: a missing of 0
    // gives 1.
    return detail::copiesOf(platform::settings::GetSetting(printState().AplikacjaKopii, u"PRINT"_s, u"KOPIE"_s,
                                                           QString::number(missing)));
}

void StoreCopies(int copies)
{
    platform::settings::SaveSetting(printState().AplikacjaKopii, u"PRINT"_s, u"KOPIE"_s,
                                    QString::number(copies < 1 ? 1 : copies));
}

frmPrintkopie::frmPrintkopie(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmPrintkopie"_s);
    setWindowTitle(u"Wydruk"_s);
    setFixedSize(3720 / Twip, 1410 / Twip); // with room for "Zapamiętaj liczbę kopii"
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);

    auto *label = new QLabel(u"Kopie:"_s, this);
    label->setGeometry(tw(180, 150, 600, 285));
    txtkopie = new QLineEdit(this);
    txtkopie->setObjectName(u"txtkopie"_s);
    txtkopie->setGeometry(tw(840, 150, 1335, 285));
    // Two characters keep the count at 99 or below.
    txtkopie->setMaxLength(2);
    chkpodglad = new QCheckBox(u"Podgląd przed wydrukiem"_s, this);
    chkpodglad->setObjectName(u"chkpodglad"_s);
    chkpodglad->setGeometry(tw(180, 630, 2175, 285));
    chkzapamietaj = new QCheckBox(u"&Zapamiętaj liczbę kopii"_s, this);
    chkzapamietaj->setObjectName(u"chkzapamietaj"_s);
    chkzapamietaj->setGeometry(tw(180, 960, 2175, 285));
    cmdok = new QPushButton(u"&OK"_s, this);
    cmdok->setObjectName(u"cmdok"_s);
    cmdok->setGeometry(tw(2580, 90, 1035, 465));
    cmdok->setDefault(true);
    cmdanuluj = new QPushButton(u"&Anuluj"_s, this);
    cmdanuluj->setObjectName(u"cmdanuluj"_s);
    cmdanuluj->setGeometry(tw(2580, 660, 1035, 405));

    // the caption whole in the program's font: the buttons and the dialog move over by what it lacks
    const int potrzeba = std::max(chkpodglad->sizeHint().width(), chkzapamietaj->sizeHint().width());
    // A caption needing 160 pixels against the box's 145 gives brak 15: OK moves from x 172 to 187
    // and the dialog widens from 248 to 263, so the gaps stay as they were.
    if (const int brak = potrzeba - chkpodglad->width(); brak > 0) {
        chkpodglad->resize(potrzeba, chkpodglad->height());
        chkzapamietaj->resize(potrzeba, chkzapamietaj->height());
        cmdok->move(cmdok->x() + brak, cmdok->y());
        cmdanuluj->move(cmdanuluj->x() + brak, cmdanuluj->y());
        setFixedSize(width() + brak, height());
    }

    detail::makeCopiesBox(txtkopie);
    connect(cmdok, &QPushButton::clicked, this, &frmPrintkopie::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &frmPrintkopie::cmdanuluj_Click);
}

void frmPrintkopie::cmdok_Click()
{
    // AskCopies looks at Drukowac and not at the result of exec, so it is set before accept ends
    // the dialog.
    Drukowac = -1;
    accept();
}

void frmPrintkopie::cmdanuluj_Click()
{
    reject();
}

void frmPrintkopie::reject()
{
    // Escape reaches reject without passing cmdanuluj_Click, so the value is set here for both
    // ways out.
    Drukowac = 0;
    QDialog::reject();
}

} // namespace common
