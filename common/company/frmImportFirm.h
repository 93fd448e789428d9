#pragma once
// The company import window of przelewy and kasa: the source file typed or chosen, the check
// boxes of what to import (each program its own), and the OK that checks the source, asks, and
// copies the ticked tables through the common copy, reporting what failed or was left out.

#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class Database;
}

namespace common {

class frmImportFirm : public Forma {
    Q_OBJECT
public:
    // `katalogBaz`: where the file dialog starts; `ramka` and `pola`: the caption of the frame
    // and of its check boxes, all ticked.
    frmImportFirm(const QString &katalogBaz, const QString &ramka, const QStringList &pola,
                  QWidget *parent = nullptr);

    QLabel *Label1, *Label2;
    QLineEdit *txtPlik;
    QPushButton *cmdSzukaj, *cmdOK, *Command1;
    QGroupBox *fraElementy;
    QList<QCheckBox *> chkImport;

    void cmdSzukaj_Click();
    void cmdOK_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

    // One table of a check box: copied as one unit, the open table emptied first with `zastap`.
    struct Tabela {
        int pole;
        QString nazwa;
        bool zastap = false;
    };
    // The open company database, and the tables each check box stands for, in copying order.
    virtual platform::db::Database *Baza() const = 0;
    virtual QList<Tabela> Tabele() const = 0;
    // What the program refreshes after the copy (the window closes then).
    virtual void PoImporcie() { }

private:
    // Copies the ticked tables from the source kept by OK, then the closing message.
    void ImportujDane();
    bool klawisz(QKeyEvent *event);

    QString m_katalogBaz;
    QString m_plik; // the source, from OK to the end of the copy
};

} // namespace common
