#pragma once
// "Kasowanie danych": empties the company database for a fresh start (documents, on
// request goods and customers) and resets the document counters of every warehouse.

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform::db {
class Database;
class Workspace;
}

namespace magazyn {

class frmdel : public QWidget {
    Q_OBJECT
public:
    // What the window needs of the program.
    struct Kontekst {
        platform::db::Workspace *obszarRoboczy = nullptr; // the program's workspace
        platform::db::Database *bazaDanych = nullptr;     // the open company database
        // Makes the current warehouse current again, reloading its counters.
        std::function<void()> ustawMagazyn;
        // Asks every open window to reload its data.
        std::function<void()> odswiezWszystko;
        // Folder of the program's side files (the help file magazyn.htm).
        QString folderProgramu;
    };

    // The window, or null (after the refusal message) without the "Admin" right.
    static frmdel *Utworz(bool prawoAdmin, const Kontekst &kontekst, QWidget *parent = nullptr);

    QCheckBox *chkdokumenty = nullptr;
    QCheckBox *chktowary = nullptr;
    QCheckBox *chkkontrahenci = nullptr;
    QCheckBox *chknumer = nullptr;
    QLabel *lblUwaga = nullptr;
    QPushButton *cmdok = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdpomoc = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void chkdokumenty_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    void cmdpomoc_Click();

private:
    frmdel(const Kontekst &kontekst, QWidget *parent);
    // The deletion in one transaction; the engine's errors when it rolled back.
    QString Kasuj();
    void Zamknij();

    Kontekst m_kontekst;
};

} // namespace magazyn
