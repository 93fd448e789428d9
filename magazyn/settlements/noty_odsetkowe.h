#pragma once
// Interest notes: the sales documents paid in full, the issue of a note for the ticked one, the
// register of notes with the rows of the chosen note, its printout and its deletion. The work is
// in InterestNotes; this window only wires.

#include "magazyn/settlements/InterestNotes.h"

#include <QWidget>
#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace magazyn {

class noty_odsetkowe : public QWidget {
    Q_OBJECT
public:
    explicit noty_odsetkowe(QWidget *parent = nullptr);

    void lista_fill();
    void odczytaj_dokumenty();
    void odczytaj_liste_not();
    void odczytaj_szczeg_not();
    void ListView1_Click();
    void ListView2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

    // The chosen note, when one is.
    const std::optional<NoteKey> &wybranaNota() const { return m_nota; }

    QTreeWidget *ListView1, *ListView2, *ListView3;
    QTabWidget *Tab;
    QLabel *Label4, *nota_szcz, *numer_noty;
    QPushButton *Command1, *Command5, *Command2, *Command4;

protected:
    // Escape closes the window: nothing typed in it to lose.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Each document's note number (the last note naming it), "Brak" for none.
    void numeryNot();

    QList<NoteKey> m_rejestr; // the key of each register line
    QList<NoteLine> m_linie;  // the register's lines as read
    std::optional<NoteKey> m_nota;
};

} // namespace magazyn
