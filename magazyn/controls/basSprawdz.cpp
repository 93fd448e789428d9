#include "magazyn/controls/basSprawdz.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/FieldCaption.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basSprawdz.h"

#include "magazyn/controls/FieldText.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <limits>

using namespace Qt::StringLiterals;

namespace magazyn::basSprawdz {

namespace {

const QString Blad = u"Błąd"_s;

// Common start of magazyn's own validators: the trimmed text, kept as the checked text.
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

// The fault: flag set, field selected, then the box quoting the text. The field the focus had
// moved to is left by the selection and may run a check of its own: the refused text and the
// fault stay the outcome.
bool fault(QWidget *pole, const QString &literal, const QString &tytul)
{
    const QString tekst = g().SprawdzanyTekst;
    basForm::Zaznacz(pole);
    g().SprawdzanyTekst = tekst;
    g().BladWalidacji = -1;
    platform::ui::MsgBox(u"'"_s + tekst + literal, platform::ui::vbExclamation, tytul);
    return false;
}

// A check the programs share, on magazyn's outcome of the last check; its outcome becomes magazyn's.
bool shared(qint16 (*check)(QWidget *), QWidget *pole)
{
    common::procedures().BladWalidacji = g().BladWalidacji;
    common::procedures().SprawdzanyTekst = g().SprawdzanyTekst;
    const qint16 result = check(pole);
    g().BladWalidacji = common::procedures().BladWalidacji;
    g().SprawdzanyTekst = common::procedures().SprawdzanyTekst;
    return result == -1;
}

} // namespace

bool SprawdzKwote(QWidget *pole) { return shared(common::basSprawdz::SprawdzKwote, pole); }

bool SprawdzCalkowita(QWidget *pole) { return shared(common::basSprawdz::SprawdzCalkowita, pole); }

bool SprawdzLiczbe(QWidget *pole) { return shared(common::basSprawdz::SprawdzLiczbe, pole); }

bool SprawdzDate(QWidget *pole) { return shared(common::basSprawdz::SprawdzDate, pole); }

bool SprawdzKodPocztowy(QWidget *pole) { return shared(common::basSprawdz::SprawdzKodPocztowy, pole); }

bool SprawdzNIP(QWidget *pole) { return shared(common::basSprawdz::SprawdzNIP, pole); }

bool SprawdzPESEL(QWidget *pole) { return shared(common::basSprawdz::SprawdzPESEL, pole); }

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

bool SprawdzProcent(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    const double v = common::signedValue(t);
    return v >= 0 && v <= 100 ? valid() : fault(pole, u"' nie jest procentem."_s, Blad);
}

bool SprawdzREGON(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return false;
    const common::FieldCheck r = common::checkRegon(t);
    return r.valid() ? valid() : fault(pole, u"' nie jest numerem REGON-u."_s, r.title);
}

bool KwotaDokumentu(QWidget *pole)
{
    QString t;
    if (!start(pole, t))
        return true;
    const std::optional<Currency> kwota = basForm::KwotaZTekstu(t);
    if (!kwota)
        return fault(pole, u"' nie jest kwotą."_s, Blad);
    if (common::wholeGrosze(*kwota))
        return valid();
    // a text typed after the amount the field held ("246,00246") is no amount in grosze: refused
    // as typed, never rounded into another one
    basForm::Zaznacz(pole);
    g().BladWalidacji = -1;
    platform::ui::MsgBox(common::beyondGrosze(fieldText(pole)), platform::ui::vbExclamation, Blad);
    return false;
}

std::optional<qint32> DniTerminu(const QString &tekst)
{
    QString t = tekst;
    const std::optional<Currency> dni = basForm::KwotaZTekstu(t);
    if (!dni || *dni != dni->floorUnits())
        return std::nullopt;
    const std::int64_t n = dni->raw() / Currency::Scale;
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

namespace {

// The boxes of a payment term refused: the whole-number check's own for a text that is no whole
// number, then the one asking for days; the field keeps its text, selected.
bool odrzucTermin(QWidget *pole)
{
    if (!trimBlanks(fieldText(pole)).isEmpty())
        SprawdzCalkowita(pole);
    platform::ui::MsgBox(u"Proszę wprowadzić ilość dni"_s, platform::ui::vbInformation, u"Termin płatności"_s);
    basForm::Zaznacz(pole);
    g().BladWalidacji = -1;
    return false;
}

} // namespace

bool TerminDokumentu(QWidget *pole)
{
    if (DniTerminu(fieldText(pole)))
        return true;
    return odrzucTermin(pole);
}

void PilnujTerminu(QLineEdit *pole)
{
    common::przyWyjsciu(pole, [pole] {
        if (!trimBlanks(pole->text()).isEmpty() && DniTerminu(pole->text()))
            return;
        odrzucTermin(pole);
        // the field's own handling of its leaving, which drops a selection, comes after this
        QTimer::singleShot(0, pole, [pole] {
            if (pole->hasFocus())
                pole->selectAll();
        });
    });
}

bool SprawdzPustePole(QWidget *pole)
{
    QString t;
    if (start(pole, t))
        return false;
    g().BladWalidacji = -1;
    basForm::Zaznacz(pole);
    platform::ui::MsgBox(common::emptyFieldMessage(pole), platform::ui::vbInformation, u"Brak danych"_s);
    return true;
}

bool SprawdzPola(QWidget *forma)
{
    return shared([](QWidget *f) { return common::basSprawdz::SprawdzPola(f); }, forma);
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
    // the goods-line grid keeps its Enter too
    return common::basSprawdz::NastepnePole(forma, [](const QWidget *w) { return w->inherits("magazyn::UnbGrid"); });
}

Currency Zaokraglij(Currency kwota, Currency krok) { return kwota.roundToStep(krok); }

} // namespace magazyn::basSprawdz
