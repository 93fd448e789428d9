#pragma once
// What the register browsers of przelewy and kasa share on their criteria tab: the period
// options "Rok:", "Miesiąc:" and "Dzień od - do:" with their year and month lists and day boxes,
// the counterparty set back to any, and the result buttons enabled while the result tab shows.

#include <QDate>
#include <QList>
#include <array>
#include <optional>
#include <utility>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace common::przegladanie {

// The buttons enabled for a tab other than 0 and disabled for tab 0.
void WlaczPrzyciski(const QList<QWidget *> &przyciski, int zakladka);

// The result tab `zakladki` shows, reached from its tab bar (a letter, Ctrl+Tab, a click): the keys
// go on into `lista`, on its current row (the first when none is), so that Down moves the row and
// the result buttons act on the one shown.
void KlawiszeWWyniku(QTabWidget *zakladki, QAbstractItemView *lista);

// "W&szyscy": any counterparty.
void Wszyscy(QLineEdit *txtkontrahent, QLabel *lblkontrahentid);

struct OkresPrzegladania {
    std::array<QRadioButton *, 3> optdata{};
    QComboBox *lstrok = nullptr;
    QComboBox *lstmies = nullptr;
    std::array<QLineEdit *, 2> txtdata{};

    // The options switch their controls; the day boxes take digits, "-" and "/" and are checked
    // when left.
    void Podlacz();
    // Only the chosen option's controls are enabled.
    void optdata_Click(int indeks);
    // "Rok:" with the current year, the current month, today in both day boxes.
    void Domyslne();
    // The chosen option, 0..2.
    int Wybrany() const;
    // The first and last day of "Dzień od - do:". A box that holds no date (an empty one too)
    // gets the date message and the focus, and there are no days.
    std::optional<std::pair<QDate, QDate>> Dni() const;
};

} // namespace common::przegladanie
