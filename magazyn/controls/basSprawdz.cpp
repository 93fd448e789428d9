#include "magazyn/controls/basSprawdz.h"

#include "magazyn/controls/FieldText.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <cmath>

using namespace Qt::StringLiterals;

namespace magazyn::basSprawdz {

namespace {

const QString Blad = u"Błąd"_s;

// Common start of every validator: the trimmed text, kept as the checked text.
// False for an empty field (flag 0).
bool start(QWidget *pole, QString &tekst)
{
    tekst = trimBlanks(fieldText(pole));
    g().SprawdzanyTekst = tekst;
    if (tekst.isEmpty()) {
        g().BladWalidacji = 0;
        return false;
    }
    return true;
}

bool valid()
{
    g().BladWalidacji = 0;
    return true;
}

void box(const QString &literal, const QString &tytul)
{
    platform::ui::MsgBox(u"'"_s + g().SprawdzanyTekst + literal, platform::ui::vbExclamation, tytul);
}

// The fault: flag set, field selected, then the box.
bool fault(QWidget *pole, const QString &literal, const QString &tytul)
{
    g().BladWalidacji = -1;
    basForm::Zaznacz(pole);
    box(literal, tytul);
    return false;
}

bool layout(QWidget *pole, common::FieldCheck (*check)(const QString &), const QString &literal)
{
    QString t;
    if (!start(pole, t))
        return false;
    const common::FieldCheck r = check(t);
    return r.valid() ? valid() : fault(pole, literal, r.title);
}

} // namespace

bool SprawdzKwote(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    t = UsunSpacje(t);
    g().SprawdzanyTekst = t;
    setFieldText(pole, t);
    return common::readNumber(t) ? valid() : fault(pole, u"' nie jest kwotą."_s, Blad);
}

bool SprawdzCalkowita(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    if (!common::readNumber(t))
        return fault(pole, u"' nie jest liczbą."_s, Blad);
    const Currency v = basForm::NaKwote(g().SprawdzanyTekst);
    if (v == v.floorUnits())
        return valid();
    // this one shows the box before selecting the field
    g().BladWalidacji = -1;
    box(u"' nie jest liczbą całkowitą."_s, Blad);
    basForm::Zaznacz(pole);
    return false;
}

bool SprawdzLiczbe(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    return common::readNumber(t) ? valid() : fault(pole, u"' nie jest liczbą."_s, Blad);
}

bool SprawdzDodatnia(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    if (common::signedValue(t) >= 0) {
        g().BladWalidacji = 0;
        return false;
    }
    fault(pole, u"' nie jest dodatnia."_s, Blad);
    return true;
}

bool SprawdzDate(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    return platform::text::parseDate(fieldText(pole)) ? valid() : fault(pole, u"' nie jest datą."_s, Blad);
}

bool SprawdzProcent(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    const double v = common::signedValue(t);
    return v >= 0 && v <= 100 ? valid() : fault(pole, u"' nie jest procentem."_s, Blad);
}

bool SprawdzKodPocztowy(QWidget *pole)
{
    return layout(pole, common::checkPostalCode, u"' nie jest kodem pocztowym."_s);
}

bool SprawdzNIP(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    const common::FieldCheck r = common::checkNip(t);
    if (r.outcome == common::FieldCheck::UnknownLayout) {
        // a warning only: the field is not selected and the flag stays clear
        box(u"' nie jest numerem NIP-u."_s, r.title);
        g().BladWalidacji = 0;
        return false;
    }
    return r.valid() ? valid() : fault(pole, u"' nie jest numerem NIP-u."_s, r.title);
}

bool SprawdzPESEL(QWidget *pole) { return layout(pole, common::checkPesel, u"' nie jest numerem PESEL."_s); }

bool SprawdzREGON(QWidget *pole) { return layout(pole, common::checkRegon, u"' nie jest numerem REGON-u."_s); }

bool SprawdzPustePole(QWidget *pole)
{
    QString t;
    if (start(pole, t))
        return false;
    g().BladWalidacji = -1;
    basForm::Zaznacz(pole);
    platform::ui::MsgBox(u"To pole nie może być puste"_s, platform::ui::vbInformation, u"Brak danych"_s);
    return true;
}

bool SprawdzPola(QWidget *forma)
{
    static const struct {
        const char *tag;
        bool (*check)(QWidget *);
    } checks[] = {{"data", SprawdzDate},        {"cur", SprawdzKwote},       {"num", SprawdzLiczbe},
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
        if (!known)
            platform::ui::MsgBox(Blad);
        if (g().BladWalidacji == -1)
            return true;
    }
    return false;
}

bool SprawdzPuste(const QList<QWidget *> &pola)
{
    for (QWidget *pole : pola) {
        if (!trimBlanks(fieldText(pole)).isEmpty() || !pole->isVisibleTo(pole->window()))
            continue;
        pole->setFocus(Qt::OtherFocusReason);
        platform::ui::MsgBox(u"To pole nie może być puste"_s, platform::ui::vbInformation);
        return true;
    }
    return false;
}

int NastepnePole(QWidget *forma)
{
    QWidget *aktywny = forma->focusWidget();
    if (!aktywny)
        aktywny = QApplication::focusWidget();
    if (!aktywny || !forma->isAncestorOf(aktywny))
        return 0;
    // a button or the goods-line grid keeps its Enter
    for (QWidget *w = aktywny; w && w != forma; w = w->parentWidget())
        if (qobject_cast<QAbstractButton *>(w) || w->inherits("magazyn::UnbGrid"))
            return 13;
    // the next field in tab order that takes the focus; the walk ends where it began,
    // so a gap in the tab order cannot keep it going round
    for (QWidget *w = aktywny->nextInFocusChain(); w && w != aktywny; w = w->nextInFocusChain()) {
        if (!forma->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()
            || !w->isVisibleTo(forma))
            continue;
        w->setFocus(Qt::TabFocusReason);
        break;
    }
    return 0;
}

int FiltrKlawisza(int klawisz, int tryb)
{
    if (common::basSprawdz::ZnakPrzechodzi(klawisz, tryb))
        return klawisz;
    platform::ui::Beep();
    return 0;
}

Currency Zaokraglij(Currency kwota, Currency krok) { return kwota.roundToStep(krok); }

QString DataTekst(const QDate &data) { return platform::text::formatDate(data); }

} // namespace magazyn::basSprawdz
