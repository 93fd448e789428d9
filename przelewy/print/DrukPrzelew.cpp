/*
 * Prints a transfer according to the kind stored in its row. The request's parameter gives the ID,
 * CzytajPrzelew() fetches the data, and the kind then leads to a separate printout, to the
 * social-security form or to a page layout. Layouts are rows of a table: WybierzUklad() takes the
 * first row that fits the company's switches and the user's answers, and DrukujUklad() draws its
 * parts in order.
 */
#include "przelewy/print/WykonajWydruk.h"

#include "przelewy/print/DaneFormularza.h"
#include "przelewy/print/Formularze.h"
#include "przelewy/print/Uklady.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/basPrzelewy.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "platform/db/Database.h"
#include "platform/print/PrintTypes.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace przelewy::basWydruki {

namespace {

// Parts 1 and 2 form the left column, 3 and 4 the right one; with dx 7598 and dy 5557 part 4 lies
// at 7598, 5557. Each column shares one kod.
QList<CzescUkladu> czteryPoziomo(Rysownik r, double dx, double dy, const QString &kod12, const QString &kod34)
{
    return {{r, 0, 0, kod12, 1}, {r, 0, dy, kod12, 2}, {r, dx, 0, kod34, 3}, {r, dx, dy, kod34, 4}};
}

// The third part carries the new-page mark, so its position starts again at 100; the fourth has
// none and stays on that second page.
QList<CzescUkladu> czteryNaDwochStronach(const QString &kod12, const QString &kod34)
{
    return {{Rysownik::Odcinek, 0, 100, kod12, 1},
            {Rysownik::Odcinek, 0, 7100, kod12, 2},
            {Rysownik::Odcinek, 0, 100, kod34, 3, true},
            {Rysownik::Odcinek, 0, 7100, kod34, 4}};
}

void rysuj(PrintDevice &dev, const DaneFormularza &d, const CzescUkladu &c, bool wplata)
{
    const Odcinek o{c.x, c.y, c.kod, wplata, c.nr};
    switch (c.rysownik) {
    case Rysownik::Odcinek: DrukOdcinek(dev, d, o); break;
    case Rysownik::Maly: DrukOdcinekMaly(dev, d, o); break;
    case Rysownik::Wstawiany: DrukOdcinekWstawiany(dev, d, o); break;
    case Rysownik::Prosty: DrukOdcinekProsty(dev, d, o); break;
    case Rysownik::ProstyWstawiany: DrukOdcinekProstyWstawiany(dev, d, o); break;
    case Rysownik::DowodWplaty: DrukDowodWplaty(dev, d, c.x, c.y, c.kod); break;
    }
}

// Called at the start and again after each page change, so that every page of a layout gets the
// row's orientation, margins and font size.
void przygotuj(PrintDevice &dev, const WierszUkladu &w)
{
    UstawOrientacje(dev, w.orientacja);
    UstawMarginesy(w.ox, w.oy);
    UstawCzcionke(dev, 8);
}

// An empty condition accepts either value, which lets one row serve several settings.
bool zgodny(const std::optional<bool> &warunek, bool wartosc) { return !warunek || *warunek == wartosc; }

} // namespace

QString TekstPytania(Pytanie p)
{
    switch (p) {
    case Pytanie::WPionie: return u"Czy drukować odcinki w pionie ?"_s;
    case Pytanie::WPoziomie: return u"Czy drukować odcinki w poziomie ?"_s;
    case Pytanie::Zadne: break;
    }
    return QString();
}

// Order matters, as the first fitting row is taken. The first four rows need Wstawiany; the later
// ones leave it open and are reached only when it is off. Rows with a question come in pairs, one
// for each answer, so every combination of switches ends on some row. With Wstawiany and
// CzteryNaStronie off and CzteryOdcinki on, the two-page layout is chosen without a question.
const QList<WierszUkladu> &UkladyPrzelewu()
{
    using R = Rysownik;
    static const QList<WierszUkladu> uklady = {
        {{}, true, {}, {}, false, Pytanie::WPionie, true, 1, 0, 50,
         {{R::ProstyWstawiany, 0, 0, u"06"_s, 1}, {R::ProstyWstawiany, 0, 5954, u"06"_s, 2},
          {R::Wstawiany, 3118, 0, u"56"_s, 3}, {R::Wstawiany, 3118, 5954, u"56"_s, 4}}},
        {{}, true, {}, {}, false, Pytanie::WPionie, false, 2, 0, 50, czteryPoziomo(R::Wstawiany, 8448, 5954, {}, {})},
        {{}, true, {}, true, true, Pytanie::Zadne, true, 2, 0, 50, czteryPoziomo(R::Wstawiany, 8448, 5954, {}, {})},
        {{}, true, {}, false, true, Pytanie::Zadne, true, 1, 0, 50,
         {{R::Wstawiany, 3175, 4706, {}, 1}, {R::Wstawiany, 3175, 10773, {}, 2}}},
        {{}, {}, true, true, false, Pytanie::WPionie, true, 1, 0, 50,
         {{R::Prosty, 0, 0, u"06"_s, 1}, {R::Prosty, 0, 7100, u"06"_s, 2}, {R::Odcinek, 3118, 0, u"56"_s, 3},
          {R::Odcinek, 3118, 7100, u"56"_s, 4}}},
        {{}, {}, true, true, false, Pytanie::WPionie, false, 2, 0, 50,
         czteryPoziomo(R::Maly, 7598, 5557, u"06"_s, u"56"_s)},
        {{}, {}, true, true, true, Pytanie::Zadne, true, 2, 0, 50, czteryPoziomo(R::Maly, 7598, 5557, u"06"_s, u"56"_s)},
        {{}, {}, true, false, {}, Pytanie::Zadne, true, 1, 200, 200, czteryNaDwochStronach(u"06"_s, u"56"_s)},
        {{}, {}, false, {}, {}, Pytanie::WPoziomie, true, 2, 0, 50,
         czteryPoziomo(R::Maly, 7598, 5557, u"06"_s, u"56"_s)},
        {{}, {}, false, {}, {}, Pytanie::WPoziomie, false, 1, 50, 200,
         {{R::Odcinek, 0, 100, {}, 1}, {R::Odcinek, 0, 7100, {}, 2}}},
    };
    return uklady;
}

// No row asks a question and the last has no conditions, so a layout is always found. Nowe alone
// decides the first row, whatever the other switches say.
const QList<WierszUkladu> &UkladyWplaty()
{
    using R = Rysownik;
    static const QList<WierszUkladu> uklady = {
        {true, {}, {}, {}, {}, Pytanie::Zadne, true, 1, 400, 400,
         {{R::DowodWplaty, 0, 567, u" I"_s, 1}, {R::DowodWplaty, 0, 6804, u"II"_s, 2},
          {R::DowodWplaty, 0, 567, u"III"_s, 3, true}, {R::DowodWplaty, 0, 6804, u"IV"_s, 4}}},
        {{}, true, {}, {}, {}, Pytanie::Zadne, true, 2, 0, 50,
         czteryPoziomo(R::Wstawiany, 8448, 5954, u"06"_s, u"56"_s)},
        {{}, {}, true, true, {}, Pytanie::Zadne, true, 2, 0, 50, czteryPoziomo(R::Maly, 7598, 5557, u"06"_s, u"56"_s)},
        {{}, {}, true, {}, {}, Pytanie::Zadne, true, 1, 0, 50, czteryNaDwochStronach(u"06"_s, u"56"_s)},
        {{}, {}, {}, {}, {}, Pytanie::Zadne, true, 1, 400, 400,
         {{R::Odcinek, 0, 100, {}, 1}, {R::Odcinek, 0, 7100, {}, 2}}},
    };
    return uklady;
}

// Nowe counts as set for any non-zero value, the other switches only for exactly 1. The result
// refers into uklady, which has to outlive it and must not be empty, because last() is the
// fallback.
const WierszUkladu &WybierzUklad(const QList<WierszUkladu> &uklady, const UstawieniaDruku &u, bool podatkowy,
                                 const std::function<bool(Pytanie)> &pytaj)
{
    std::map<Pytanie, bool> odpowiedzi;
    for (const WierszUkladu &w : uklady) {
        if (!zgodny(w.nowe, u.Nowe != 0) || !zgodny(w.wstawiany, u.Wstawiany == 1)
            || !zgodny(w.czteryOdcinki, u.CzteryOdcinki == 1) || !zgodny(w.czteryNaStronie, u.CzteryNaStronie == 1)
            || !zgodny(w.podatkowy, podatkowy))
            continue;
        if (w.pytanie == Pytanie::Zadne)
            return w;
        // A question is put only when the switches already fit, and its answer is kept. With
        // Wstawiany 1 on an ordinary transfer the first row asks about WPionie; after a no, the
        // second row finds the stored answer and is taken without asking again.
        auto it = odpowiedzi.find(w.pytanie);
        if (it == odpowiedzi.end())
            it = odpowiedzi.emplace(w.pytanie, pytaj(w.pytanie)).first;
        if (it->second == w.tak)
            return w;
    }
    return uklady.last();
}

void DrukujUklad(PrintDevice &dev, const DaneFormularza &d, const WierszUkladu &w, bool wplata)
{
    przygotuj(dev, w);
    for (const CzescUkladu &c : w.czesci) {
        if (c.nowaStrona) {
            NowaStrona(dev);
            przygotuj(dev, w);
        }
        rysuj(dev, d, c, wplata);
    }
    KoniecWydruku(dev);
}

namespace {

platform::db::Database &baza()
{
    if (!g().BazaDanych)
        throw platform::print::PrintError(u"Nie ma otwartej firmy."_s);
    return *g().BazaDanych;
}

// Any reply other than yes counts as no, which then picks the paired row.
bool pytanieTakNie(Pytanie p)
{
    return platform::ui::MsgBox(TekstPytania(p), platform::ui::vbYesNo) == platform::ui::vbYes;
}

void formularzZus(PrintDevice &dev, DaneFormularza &d)
{
    // Can end the job, so it runs before the page is touched.
    JakoZus(d);
    if (d.ustawienia.Wstawiany == 1) {
        UstawOrientacje(dev, 1);
        UstawMarginesy(0, 0);
        DrukDaneZus(dev, d, {3175, 4706, {}, false, 1});
        DrukDaneZus(dev, d, {3175, 10773, {}, false, 2});
    } else {
        UstawMarginesy(0, 0);
        DrukFormularzZus(dev, d, {100, 100, u"00"_s, false, 1});
        DrukFormularzZus(dev, d, {100, 5954, u"00"_s, false, 2});
    }
    KoniecWydruku(dev);
}

// Both transfer printouts: kinds 2, 3 and 4 go to their own printouts, kind 5 to the
// social-security form whichever name asked for it.
void drukujPrzelew(const common::PrintRequest &request, PrintDevice &dev, bool zus)
{
    // The parameter is text; its leading number is rounded to a whole ID, so "17" finds transfer
    // 17.
    const qint32 id = qint32(std::lround(leadingNumber(request.ParametrWydruku)));
    DaneFormularza d = CzytajPrzelew(baza(), id);
    if (const auto *opcje = request.data<OpcjeWydrukuPrzelewu>())
        d.BezKwoty = opcje->BezKwoty;
    // The kind is tested before zus, so kinds 2, 3 and 4 keep their own printouts even when the
    // social-security form was asked for. Kinds 1 and 6, and 0 for a missing value, reach the
    // layout table unless zus is set.
    switch (d.rodzaj) {
    case 4: DrukPrzekazImienny(dev, d); return;
    case 3: DrukPrzekazNaKonto(dev, d); return;
    case 2: DrukWplataBankowa(dev, d); return;
    default: break;
    }
    if (zus || d.rodzaj == 5) {
        formularzZus(dev, d);
        return;
    }
    const WierszUkladu &w = WybierzUklad(UkladyPrzelewu(), d.ustawienia, d.PrzelewPodatkowy, pytanieTakNie);
    DrukujUklad(dev, d, w, false);
}

} // namespace

void DrukPrzelew(const common::PrintRequest &request, PrintDevice &dev) { drukujPrzelew(request, dev, false); }

QString TytulPrzelewu(const common::PrintRequest &request)
{
    // read quietly: a transfer that cannot be printed is told by its printout
    auto rs = baza().query(u"SELECT RODZAJ, KLIENT_NAZWA, DATA_DOKUMENTU FROM PRZELEWY WHERE ID = ?"_s,
                           {qint32(std::lround(leadingNumber(request.ParametrWydruku)))});
    if (rs.eof())
        return QString();
    const QDate data = rs.getDate(2);
    // Blank parts are filtered out before joining, so a transfer without a date gives the kind and
    // the payee with no space left at the end.
    return QStringList{basPrzelewy::NazwaRodzaju(qint16(rs.value(0).toInt())), rs.value(1).toString().trimmed(),
                       data.isValid() ? platform::text::formatDate(data) : QString()}
        .filter(QRegularExpression(u"\\S"_s))
        .join(u' ');
}

void DrukPrzelewZus(const common::PrintRequest &request, PrintDevice &dev) { drukujPrzelew(request, dev, true); }

// Works on its own copy of d, so the changes to the account and the tax mark stay inside this
// printout.
void DrukWplataBankowa(PrintDevice &dev, DaneFormularza d)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(400, 400);
    UstawCzcionke(dev, 8, false, false, false);
    d.PrzelewPodatkowy = false;
    // Drops a dash only when it follows the first eight characters: 12345678-1234 becomes
    // 123456781234. Later dashes stay, and at most 30 characters after the dropped one are kept.
    if (d.KontoKlienta.mid(8, 1) == u"-"_s)
        d.KontoKlienta = d.KontoKlienta.left(8) + d.KontoKlienta.mid(9, 30);
    const WierszUkladu &w = WybierzUklad(UkladyWplaty(), d.ustawienia, false, pytanieTakNie);
    DrukujUklad(dev, d, w, true);
}

} // namespace przelewy::basWydruki
