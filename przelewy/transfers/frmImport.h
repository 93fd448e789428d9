#pragma once
// "Import danych z pliku": lists the payment records of a file (ImportPlatnosci.h) and takes a
// chosen one into the transfer editor as a bank transfer, removing it from the file as it is
// taken when "Usuwać przelewy z pliku w momencie wybrania" is ticked, or on "&Usuń".

#include "common/procedures/basForm.h"
#include "przelewy/transfers/ImportPlatnosci.h"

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
    // Takes the record of entry k into the editor (asking first when the editor holds a transfer
    // not saved) and, with `usun`, out of the file and the list.
    void WypelnijPrzelew(int k, bool usun);
    void UsunRekord(int k);
    // What taking a record found: a record another desk took reads the file again.
    bool Pobrany(ImportPlatnosci::Stan stan, const QString &blad);

    QString m_plik;
    QList<ImportPlatnosci::Rekord> m_rekordy; // the entries' records

};

} // namespace przelewy
