#pragma once
// The company import window of przelewy and kasa: the source file typed or chosen, the check
// boxes of what to import (each program its own), and the OK that checks the source, refuses what
// the program cannot take from it, warns when this company holds data already, asks (saying what
// the company data ticked would replace), and copies the ticked tables, ending with one message
// that names what failed, what was left out and what else the clerk must know.

#include "common/company/ImportFirmy.h"
#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
    // What a copy did besides copying.
    struct WynikKopii {
        bool bledy = false;     // a failure, shown as it happened
        QStringList pominiete;  // rows left out by rule, one sentence each kind, naming them
        QStringList uwagi;      // what else the clerk must know (rows stored otherwise than they came)
    };
    // Copies the ticked tables from the source, showing each failure as it happens. By default
    // each table is one unit of its own, a row whose key this company holds left out and named.
    virtual WynikKopii Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                              const QList<Tabela> &wybrane);
    // Why the ticked tables cannot come from this source at all; none when they can. Asked at OK,
    // before anything is written or asked.
    virtual std::optional<QString> Odmowa(platform::db::Database &cel, platform::db::Database &zrodlo,
                                          const QList<Tabela> &wybrane);
    // Whether the open company holds rows the ticked tables would be added to: the warning that
    // the import targets an empty company is shown before the question. By default any ticked
    // table whose rows are added holds one.
    virtual bool ZawieraDane(platform::db::Database &cel, const QList<Tabela> &wybrane);
    // What the copy would change of this company's rows besides adding to them, one phrase each,
    // named in the question (by default nothing). Asked with the source open, before the question.
    virtual QStringList Zmiany(platform::db::Database &cel, platform::db::Database &zrodlo,
                               const QList<Tabela> &wybrane);
    // The company row of a file as the question names it ("Firma Alfa, NIP ..., konta ...").
    virtual QString OpisFirmy(platform::db::Database &db) = 0;

private:
    // Copies the ticked tables from the source kept by OK, then the closing message.
    void ImportujDane();
    QList<Tabela> Wybrane() const;
    bool klawisz(QKeyEvent *event);

    QString m_katalogBaz;
    std::function<platform::db::Database *()> m_baza;
    std::function<void()> m_poImporcie;
    QString m_plik; // the source, from OK to the end of the copy
    int m_wzrost = 0; // twips the frame of boxes, and the window with it, grew for boxes beyond four
};

} // namespace common
