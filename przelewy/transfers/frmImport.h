#pragma once
// "Import danych z pliku": lists the payment records of a file (ImportPlatnosci.h) and takes a
// chosen one into the transfer editor as a bank transfer, removing it from the file as it is
// taken when "Usuwać przelewy z pliku w momencie wybrania" is ticked, or on "&Usuń".

#include "common/procedures/basForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace przelewy {

class frmImport : public common::Forma {
    Q_OBJECT
public:
    explicit frmImport(QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *lstdok;
    QPushButton *cmdImport, *cmdpokaz, *cmdusun, *cmdkoniec;
    QCheckBox *chkusun;

    // The file last read into the list.
    QString PlikImportu() const { return m_plik; }

    void cmdImport_Click();
    void cmdpokaz_Click();
    void cmdusun_Click();

protected:
    void Form_Load() override;

private:
    void WczytajListe(const QString &plik);
    bool WypelnijPrzelew(int k);
    void UsunRekord(int k);

    QString m_plik;
};

} // namespace przelewy
