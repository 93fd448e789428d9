#pragma once
// Parts of the company-data windows of the programs: the frame (a tab control "zakladki" with
// one page "kartka(i)" a tab, and beside it the column of buttons), its browse and edit
// states, and the fields bound to the columns of the company's one row: shown from it, read
// back and checked against the columns, stored all or nothing.

#include "common/company/RecordInput.h"
#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <functional>

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace common {

// A field of the window and its column.
struct PoleDanych {
    QWidget *pole = nullptr; // a line edit, or a combo box holding a list position
    QString kolumna;
    QString etykieta; // its caption, named when its value is refused
    InputField::Kind rodzaj = InputField::Text;
};

class OknoDanych : public Forma {
    Q_OBJECT
public:
    // Buttons of the column, top to bottom: the object name and caption of each; the first is
    // the change button, the second and third the confirm and cancel buttons.
    OknoDanych(const QList<std::pair<QString, QString>> &przyciski, QWidget *parent = nullptr);

    QTabWidget *zakladki;
    QList<QWidget *> kartka;
    QList<QPushButton *> przyciski;

    // Browse state (true): pages locked, only the change button of the three open.
    // Edit state (false): the reverse. The tabs can be switched in both.
    void BlokujPola(bool zablokuj);
    bool trybEdycji() const;

protected:
    // A new tab with its page, one of the pages the states lock and open.
    QWidget *dodajKartke(const QString &tytul);
    // A new tab whose page holds pages of its own (added to `kartka` by the window).
    QWidget *dodajZakladke(const QString &tytul);

private:
    QVBoxLayout *m_kolumna;
};

// Shows the row's values in the fields: texts as stored (Null empty), a list position
// selected (Null none); a column the row does not hold leaves its field as it is.
void PokazPola(const QList<PoleDanych> &pola, const platform::db::RecordSet &wiersz);
// The fields as typed, for ReadFields.
QList<InputField> WczytajPola(const QList<PoleDanych> &pola);
// Checks every field against the columns of `tabela` and stores them into its first row in
// one transaction (the row is added when the table holds none); `dodatkowe` are further
// fields the window keeps without a control of their own. A refused field gets a message
// naming it and then the focus (for one of `dodatkowe`, `pokazDodatkowe` is told its index
// to show it); a failed store says so. Nothing is stored unless all is; true when stored.
bool ZapiszPierwszyWiersz(platform::db::Database &db, const QString &tabela, const QList<PoleDanych> &pola,
                          const QList<InputField> &dodatkowe, const QString &tytul,
                          const std::function<void(int)> &pokazDodatkowe = {});

} // namespace common
