// The counter of a document kind after a save.

#include "magazyn/documents/RegisterSteps.h"
#include "magazyn/documents/basDokumenty.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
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
const QString kNota = u"Nota korygująca"_s;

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

// The counter becomes the larger of `poZapisanym` and the highest number of the kind stored
// this year + 1 (notes: of any year); all counters are stored, in one transaction.
bool przesun(const QString &kod, const std::function<qint32()> &licznik, const std::function<void(qint32)> &ustaw,
             std::optional<qint32> poZapisanym)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return false;
    platform::db::Transaction t(*db);
    if (!Liczniki::PrzeliczNumer(kod)) // highest this year + 1, as after a deletion
        return false;
    qint32 nastepny = licznik();
    if (kod == kNota) {
        const QVariant max = db->scalar(u"SELECT max(NUMER) FROM NOTY_KORYGUJACE"_s);
        if (max.isValid() && !max.isNull())
            nastepny = std::max(nastepny, max.toInt() + 1);
    }
    if (poZapisanym)
        nastepny = std::max(nastepny, *poZapisanym);
    ustaw(nastepny);
    if (!Liczniki::ZapiszMagNr())
        return false;
    t.commit();
    return true;
}

bool ustawPoZapisie(qint16 grupa, qint32 rodzaj, std::optional<qint32> poZapisanym)
{
    if (std::find(std::begin(kGrupy), std::end(kGrupy), grupa) == std::end(kGrupy)) {
        platform::ui::MsgBox(u"Błąd"_s);
        return Liczniki::ZapiszMagNr();
    }
    const Rodzaj *r = rodzajDla(grupa, rodzaj);
    if (!r) // a kind without a counter (a pro forma correction)
        return Liczniki::ZapiszMagNr();
    return przesun(
        QString::fromUtf16(r->kod), [&] { return Liczniki::NumerDla(grupa, rodzaj).value_or(0); },
        [&](qint32 n) { Liczniki::UstawLicznik(grupa, rodzaj, n); }, poZapisanym);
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
        return Liczniki::ZapiszMagNr();
    }
    return przesun(
        kMM, [] { return g().Liczniki.NumerMM; }, [](qint32 n) { g().Liczniki.NumerMM = n; },
        numerMM < std::numeric_limits<qint32>::max() ? std::optional<qint32>(numerMM + 1) : std::nullopt);
}

} // namespace magazyn::basDokumenty
