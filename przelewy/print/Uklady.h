#pragma once
// The layouts of the transfer printouts as data: which drawer goes where on which paper, chosen
// by the company's print switches, the transfer's kind and the user's answer. The first row that
// applies wins.

#include "przelewy/core/Globals.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace przelewy::basWydruki {

enum class Rysownik { Odcinek, Maly, Wstawiany, Prosty, ProstyWstawiany, DowodWplaty };

struct CzescUkladu {
    Rysownik rysownik;
    double x, y;
    QString kod; // the set code, or the copy mark of the old pay-in slip
    int nr;
    bool nowaStrona = false; // a new sheet (and the set-up again) before this part
};

enum class Pytanie { Zadne, WPionie, WPoziomie };

struct WierszUkladu {
    // conditions; none: any
    std::optional<bool> nowe, wstawiany, czteryOdcinki, czteryNaStronie, podatkowy;
    Pytanie pytanie = Pytanie::Zadne;
    bool tak = true; // the answer the row takes
    // the set-up: 1 portrait, 2 landscape, the origin, then 8 pt
    int orientacja = 1;
    double ox = 0, oy = 0;
    QList<CzescUkladu> czesci;
};

QString TekstPytania(Pytanie p);

// "dprzelew" (kinds 1, 6 and any other not sent to its own printout) and the bank pay-in.
const QList<WierszUkladu> &UkladyPrzelewu();
const QList<WierszUkladu> &UkladyWplaty();

// The first row that applies. `pytaj` answers a question (true: Yes); each question is asked at
// most once, and only when a row that applies to the switches needs it.
const WierszUkladu &WybierzUklad(const QList<WierszUkladu> &uklady, const UstawieniaDruku &u, bool podatkowy,
                                 const std::function<bool(Pytanie)> &pytaj);

} // namespace przelewy::basWydruki
