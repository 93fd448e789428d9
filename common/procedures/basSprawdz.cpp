#include "common/procedures/basSprawdz.h"
#include "common/procedures/FieldCaption.h"

#include "common/procedures/FieldText.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QWidget>

using namespace Qt::StringLiterals;
using common::basResource::LoadResString;

namespace common::basSprawdz {

namespace {

// Common start of every check: the trimmed text, kept as the checked text. False for an
// empty field, which passes.
bool checkedText(QWidget *pole, QString &tekst)
{
    tekst = trimBlanks(fieldText(pole));
    procedures().SprawdzanyTekst = tekst;
    if (tekst.isEmpty()) {
        procedures().BladWalidacji = 0;
        return false;
    }
    return true;
}

qint16 passed()
{
    procedures().BladWalidacji = 0;
    return -1;
}

void warn(int message, const QString &title)
{
    platform::ui::MsgBox(u"'"_s + procedures().SprawdzanyTekst + LoadResString(message), platform::ui::vbExclamation,
                         title);
}

void warn(int message, int title) { warn(message, LoadResString(title)); }

// The refused field selected again. The field the focus had moved to is left by it and may run
// a check of its own: the refused text and the fault stay the outcome.
void zaznaczOdrzucone(QWidget *pole)
{
    const QString tekst = procedures().SprawdzanyTekst;
    basForm::Zaznacz(pole);
    procedures().SprawdzanyTekst = tekst;
    procedures().BladWalidacji = -1;
}

// The field selected, then the message.
qint16 failed(QWidget *pole, int message, const QString &title)
{
    procedures().BladWalidacji = -1;
    zaznaczOdrzucone(pole);
    warn(message, title);
    return 0;
}

qint16 failed(QWidget *pole, int message, int title = 51) { return failed(pole, message, LoadResString(title)); }

// The box's title of a fault: its string of the resources, else the check's own words.
QString titleOf(const FieldCheck &check)
{
    static const struct {
        const char16_t *text;
        int number;
    } titles[] = {{u"Nieprawidłowa ilość znaków", 112}, {u"Nieprawidłowy format", 113}, {u"Nieznany format", 114},
                  {u"Niedopuszczalny znak", 115}};
    for (const auto &t : titles)
        if (check.title == QStringView(t.text))
            return LoadResString(t.number);
    return check.title.isEmpty() ? LoadResString(51) : check.title;
}

qint16 byLayout(QWidget *pole, FieldCheck (*check)(const QString &), int message)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    const FieldCheck r = check(t);
    return r.valid() ? passed() : failed(pole, message, titleOf(r));
}

} // namespace

int NastepnePole(QWidget *forma, const std::function<bool(const QWidget *)> &zatrzymujeEnter)
{
    QWidget *aktywny = forma->focusWidget();
    if (!aktywny)
        aktywny = QApplication::focusWidget();
    if (!aktywny || !forma->isAncestorOf(aktywny))
        return 0;
    for (QWidget *w = aktywny; w && w != forma; w = w->parentWidget())
        // a command button acts on Enter itself; a check box or option moves on like a field
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w) || (zatrzymujeEnter && zatrzymujeEnter(w)))
            return 13;
    // The next field of the tab order that takes the focus; the walk ends where it began, so
    // controls that cannot take the focus (or a gap in the order) cannot keep it going round.
    // A part that hands its focus on (the text of an editable list) is passed over as Tab does.
    for (QWidget *w = aktywny->nextInFocusChain(); w && w != aktywny; w = w->nextInFocusChain()) {
        if (!forma->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()
            || !w->isVisibleTo(forma) || w->focusProxy())
            continue;
        w->setFocus(Qt::TabFocusReason);
        break;
    }
    return 0;
}

int FiltrKlawisza(int klawisz, int tryb)
{
    if (ZnakPrzechodzi(klawisz, tryb))
        return klawisz;
    platform::ui::Beep();
    return 0;
}

int KlawiszeFormy(QWidget *forma, int &klawisz, int &tryb)
{
    if (tryb >= 3) {
        tryb -= 3;
        if (klawisz == Qt::Key_F10) {
            auto *ok = forma->findChild<QAbstractButton *>(u"cmdok"_s);
            if (ok && ok->isEnabled()) {
                // errors of the save are its own; a window whose OK is no invokable method of
                // its own takes F10 as a press of the button
                if (forma->metaObject()->indexOfMethod("cmdok_Click()") >= 0)
                    QMetaObject::invokeMethod(forma, "cmdok_Click");
                else
                    ok->click();
                return 0;
            }
        }
    }
    if (tryb == 1) {
        if (auto *zakladki = forma->findChild<QTabWidget *>(u"zakladki"_s)) {
            const int current = zakladki->currentIndex();
            switch (klawisz) {
            case Qt::Key_F5:
                zakladki->setCurrentIndex(0);
                break;
            case Qt::Key_F6:
                if (current > 0)
                    zakladki->setCurrentIndex(current - 1);
                break;
            case Qt::Key_F7:
                if (current < zakladki->count() - 1)
                    zakladki->setCurrentIndex(current + 1);
                break;
            case Qt::Key_F8:
                zakladki->setCurrentIndex(zakladki->count() - 1);
                break;
            default:
                break;
            }
        }
    }
    return klawisz;
}

qint16 SprawdzDate(QWidget *pole)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    return platform::text::parseDate(fieldText(pole)) ? passed() : failed(pole, 102);
}

qint16 SprawdzKwote(QWidget *pole)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    t = UsunSpacje(t);
    procedures().SprawdzanyTekst = t;
    setFieldText(pole, t);
    return readNumber(t) ? passed() : failed(pole, 101);
}

qint16 SprawdzLiczbe(QWidget *pole)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    return readNumber(t) ? passed() : failed(pole, 103);
}

qint16 SprawdzCalkowita(QWidget *pole)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    if (!readNumber(t))
        return failed(pole, 103);
    const Currency v = basForm::NaKwote(procedures().SprawdzanyTekst);
    if (v == v.floorUnits())
        return passed();
    // this one shows the message before it selects the field
    procedures().BladWalidacji = -1;
    warn(106, 51);
    zaznaczOdrzucone(pole);
    return 0;
}

qint16 SprawdzKodPocztowy(QWidget *pole) { return byLayout(pole, checkPostalCode, 107); }

qint16 SprawdzNIP(QWidget *pole)
{
    QString t;
    if (!checkedText(pole, t))
        return 0;
    const FieldCheck r = checkNip(t);
    if (r.outcome == FieldCheck::UnknownLayout) {
        // a warning only: the field is not selected and the outcome stays clear
        warn(108, 114);
        procedures().BladWalidacji = 0;
        return 0;
    }
    return r.valid() ? passed() : failed(pole, 108, titleOf(r));
}

qint16 SprawdzPESEL(QWidget *pole) { return byLayout(pole, checkPesel, 109); }

qint16 SprawdzPuste(const QList<QWidget *> &pola)
{
    for (QWidget *pole : pola) {
        if (!trimBlanks(fieldText(pole)).isEmpty())
            continue;
        pole->setFocus(Qt::OtherFocusReason);
        platform::ui::MsgBox(emptyFieldMessage(pole), platform::ui::vbInformation);
        return -1;
    }
    return 0;
}

qint16 SprawdzPola(QWidget *forma, NieznanyZnacznik nieznany)
{
    static const struct {
        const char *tag;
        qint16 (*check)(QWidget *);
    } checks[] = {{"data", SprawdzDate},        {"cur", SprawdzKwote},            {"num", SprawdzLiczbe},
                  {"int", SprawdzCalkowita},     {"kodpoczt", SprawdzKodPocztowy}, {"nip", SprawdzNIP},
                  {"pesel", SprawdzPESEL}};
    for (QWidget *pole : forma->findChildren<QWidget *>()) {
        const QString tag = pole->property("Tag").toString();
        if (tag.isEmpty())
            continue;
        bool known = false;
        for (const auto &c : checks) {
            if (tag == QLatin1StringView(c.tag)) {
                c.check(pole);
                known = true;
                break;
            }
        }
        if (!known) {
            if (nieznany == NieznanyZnacznik::Blad)
                platform::ui::MsgBox(LoadResString(51));
            continue; // no check ran: the outcome of an earlier one says nothing of this field
        }
        if (procedures().BladWalidacji == -1)
            return -1;
    }
    return 0;
}

} // namespace common::basSprawdz
