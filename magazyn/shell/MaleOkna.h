#pragma once
// The small child windows of the main window: about, support contact, notes, tips.

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace magazyn {

// "Dezevov ": the program's name and version.
class frmo : public QWidget {
    Q_OBJECT
public:
    explicit frmo(QWidget *parent = nullptr);
    QLabel *lblNazwa = nullptr;
    QLabel *lblwersja = nullptr;
    QPushButton *cmdok = nullptr;
};

// "Gorąca linia": how to reach the supplier of the program.
class frmhotline : public QWidget {
    Q_OBJECT
public:
    explicit frmhotline(QWidget *parent = nullptr);
    QPushButton *cmdok = nullptr;
};

// "Przypominacz / Notatki": one short note per company.
class frmnotatki : public QWidget {
    Q_OBJECT
public:
    explicit frmnotatki(QWidget *parent = nullptr);
    QPlainTextEdit *tekst = nullptr;
    QCheckBox *chkpokazywac = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdPomoc = nullptr;
    QPushButton *cmdZamknij = nullptr;

    // Stores the note (at most 200 characters); false when it could not be stored.
    bool Zapisz();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// "Porady dnia": a tip of the day from porady.txt, or the list of all tips.
class frmporady : public QWidget {
    Q_OBJECT
public:
    explicit frmporady(QWidget *parent = nullptr);
    QTextEdit *txtporada = nullptr;
    QWidget *picporada = nullptr;
    QListWidget *listaporad = nullptr;
    QPushButton *cmdnext = nullptr;
    QPushButton *cmdwiecej = nullptr;
    QPushButton *cmdkoniec = nullptr;
    QCheckBox *chkniepokazuj = nullptr;

    // Shows tip k, or a random one for 0.
    void PokazPorade(int k = 0);
    void cmdnext_Click();
    void cmdwiecej_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QStringList m_linie;
    bool m_listaWypelniona = false;
};

} // namespace magazyn
