// The counter of a document kind after a save.

#include "magazyn/documents/RegisterSteps.h"
#include "magazyn/documents/basDokumenty.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn::basDokumenty {

namespace {

constexpr qint32 kJedyny = -1; // the group has one kind: its selector is not read

struct Rodzaj {
    qint16 grupa;
    qint32 rodzaj;
    const char16_t *kod; // kind code as the recount knows it
};

constexpr Rodzaj kRodzaje[] = {
    {0, 1, u"FVS"},       {0, 2, u"RUS"},         {0, 3, u"PAS"},        {0, 4, u"WZS"},
    {0, 5, u"FPS"},       {50, 1, u"FVSK"},       {50, 2, u"RUSK"},      {50, 3, u"PASK"},
    {50, 4, u"WZSK"},     {100, kJedyny, u"FVZ"}, {150, kJedyny, u"FVZK"}, {200, 0, u"PW"},
    {200, 1, u"RW"},      {250, kJedyny, u"Nota korygująca"},            {300, kJedyny, u"ZDO"},
    {350, kJedyny, u"ZDD"},
};
constexpr qint16 kGrupy[] = {0, 50, 100, 150, 200, 250, 300, 350};
const QString kMM = u"MM"_s;

const Rodzaj *rodzajDla(qint16 grupa, qint32 rodzaj)
{
    for (const Rodzaj &r : kRodzaje)
        if (r.grupa == grupa && (r.rodzaj == kJedyny || r.rodzaj == rodzaj))
            return &r;
    return nullptr;
}

// The number at the start of a number text (blanks skipped, as the old Val read it) plus one,
// rounded to a whole number; 1 when the text starts with no number; none out of range.
std::optional<qint32> poNumerze(const QString &tekst)
{
    qsizetype i = 0;
    const auto pomin = [&] {
        while (i < tekst.size() && (tekst[i] == u' ' || tekst[i] == u'\t'))
            ++i;
    };
    pomin();
    double znak = 1;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+'))
        znak = tekst[i++] == u'-' ? -1 : 1;
    double wartosc = 0;
    for (pomin(); i < tekst.size() && tekst[i].isDigit() && tekst[i].unicode() < 128; pomin())
        wartosc = wartosc * 10 + tekst[i++].digitValue();
    if (i < tekst.size() && tekst[i] == u'.') {
        double waga = 0.1;
        for (++i, pomin(); i < tekst.size() && tekst[i].isDigit() && tekst[i].unicode() < 128; pomin(), waga /= 10)
            wartosc += waga * tekst[i++].digitValue();
    }
    const double nastepny = std::nearbyint(znak * wartosc + 1); // half to even, as CLng
    if (nastepny < std::numeric_limits<qint32>::min() || nastepny > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(nastepny);
}

bool ustawPoZapisie(qint16 grupa, qint32 rodzaj, std::optional<qint32> poZapisanym)
{
    if (std::find(std::begin(kGrupy), std::end(kGrupy), grupa) == std::end(kGrupy)) {
        platform::ui::MsgBox(u"Błąd"_s);
        return true;
    }
    const Rodzaj *r = rodzajDla(grupa, rodzaj);
    if (!r) // a kind without a counter (a pro forma correction)
        return true;
    try {
        return Liczniki::PrzesunLicznik(QString::fromUtf16(r->kod), poZapisanym);
    } catch (const platform::db::DbError &) {
        return false;
    }
}

} // namespace

bool hasCounter(const QString &rodzaj)
{
    if (rodzaj == kMM)
        return true;
    return std::any_of(std::begin(kRodzaje), std::end(kRodzaje),
                       [&](const Rodzaj &r) { return rodzaj == QString::fromUtf16(r.kod); });
}

bool UstawNastepnyNumer(qint16 grupa, qint32 rodzaj, const QString &numer)
{
    return ustawPoZapisie(grupa, rodzaj, poNumerze(numer));
}

bool UstawNastepnyNumer(qint16 grupa, qint32 rodzaj, qint32 numer)
{
    return ustawPoZapisie(grupa, rodzaj,
                          numer < std::numeric_limits<qint32>::max() ? std::optional<qint32>(numer + 1) : std::nullopt);
}

bool UstawNastepnyNumerMM(qint16 grupa, qint32 numerMM)
{
    if (grupa != 200) {
        platform::ui::MsgBox(u"Błąd"_s);
        return true;
    }
    try {
        return Liczniki::PrzesunLicznik(
            kMM, numerMM < std::numeric_limits<qint32>::max() ? std::optional<qint32>(numerMM + 1) : std::nullopt);
    } catch (const platform::db::DbError &) {
        return false;
    }
}

} // namespace magazyn::basDokumenty
