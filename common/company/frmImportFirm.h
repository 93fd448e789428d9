#pragma once
// The company import window of przelewy and kasa: the source file typed or chosen, the check
// boxes of what to import (each program its own), and the OK that checks the source, asks, and
// copies the ticked tables through the common copy, reporting what failed or was left out.

#include "common/company/ImportFirmy.h"
#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

class frmImportFirm : public Forma {
    Q_OBJECT
public:
    // `katalogBaz`: where the file dialog starts; `baza`: the open company database (null: none);
    // `ramka` and `pola`: the caption of the frame and of its check boxes, all ticked;
    // `poImporcie`: what the program reloads after the copy, whatever its outcome (the window
    // closes then).
    frmImportFirm(const QString &katalogBaz, std::function<platform::db::Database *()> baza, const QString &ramka,
                  const QStringList &pola, std::function<void()> poImporcie, QWidget *parent = nullptr);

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

    // One table of a check box and what becomes of the open table's rows.
    struct Tabela {
        int pole;
        QString nazwa;
        Wiersze wiersze = Wiersze::Dodaj;
    };
    // The tables each check box stands for, in copying order.
    virtual QList<Tabela> Tabele() const = 0;
    // Copies the ticked tables from the source and shows what failed or was left out; true
    // when something did. By default each table is one unit of its own.
    virtual bool Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &wybrane);
    // The message of rows left out because their key is taken.
    static void PokazPominiete();

private:
    // Copies the ticked tables from the source kept by OK, then the closing message.
    void ImportujDane();
    bool klawisz(QKeyEvent *event);

    QString m_katalogBaz;
    std::function<platform::db::Database *()> m_baza;
    std::function<void()> m_poImporcie;
    QString m_plik; // the source, from OK to the end of the copy
};

} // namespace common
