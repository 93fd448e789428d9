#pragma once
// "Kasowanie danych": the window asks which data to delete and four confirmations, then
// runs deleteData (DataDeletion.h) and reports.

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
    struct Context {
        platform::db::Workspace *workspace = nullptr; // the program's workspace
        platform::db::Database *database = nullptr;   // the open company database
        // Makes the current warehouse current again, reloading its counters.
        std::function<void()> reselectWarehouse;
        // Asks every open window to reload its data.
        std::function<void()> refreshAll;
        // Folder of the program's side files (the help file magazyn.htm).
        QString programFolder;
    };

    // The window, or null (after the refusal message) without the "Admin" right.
    static frmdel *create(bool adminRight, const Context &context, QWidget *parent = nullptr);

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
    frmdel(const Context &context, QWidget *parent);

    Context m_context;
};

} // namespace magazyn
