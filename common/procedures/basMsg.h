#pragma once
// Messages of przelewy and kasa: the box of a trapped error, the help page at a topic, the
// status text with its progress boxes on the main window's status strip, and the delayed
// hint beside a control.

#include <QList>
#include <QString>
#include <exception>
#include <optional>

class QWidget;

namespace common::basMsg {

// "Przechwycony błąd:", an empty line, the error's text, then "Numer: " and its number;
// the bell, the exclamation icon, titled "Błąd".
void PokazBlad(qint32 numer, const QString &opis);
// The same for a caught exception (a database error with its number and text).
void PokazBlad(const std::exception &blad);

// "Jesteś pewien że chcesz usunąć - " and what, Yes and No, titled "Uwaga": true for Yes.
bool PotwierdzUsuniecie(const QString &co);

// The address of the program's help page at a topic: the help file in the program folder,
// "#" and the topic ("#" also for an empty topic).
QString AdresPomocy(const QString &temat);
// Opens the help page at the topic in the system's browser.
void Pomoc(QWidget *okno, const QString &temat);

// Status text (followed by "...") and progress (0..100) on the main window's status strip;
// nothing while the strip is hidden. Progress adds boxes to the progress box: a smaller value
// after a larger one does not shrink it.
void Status(const QString &tekst, std::optional<int> postep = std::nullopt);
// Hides the text and clears and hides the progress box.
void UkryjStatus();
// The right edges (twips) of the boxes drawn when the progress moves from `od` to `postep`:
// `od`, `od` + 8 and so on, none beyond `postep` x 31.95 (100 fills the 3195-twip box).
QList<int> PaskiPostepu(int od, int postep);

// Arms the hint of a control of `okno`: it shows beside the control at the next tick of the
// main window's hint timer and stays till the tick after. Nothing while hints are off.
// `lewa` places it at that left edge (twips) instead of beside the control.
void PokazPodpowiedz(QWidget *okno, QWidget *kontrolka, const QString &tekst,
                     std::optional<double> lewa = std::nullopt);
// Hides a shown or pending hint and stops the hint timer.
void UkryjPodpowiedz();
// The hint timer's tick (the main window's timer runs it).
void ZegarPodpowiedzi();

} // namespace common::basMsg
