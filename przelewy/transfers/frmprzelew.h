#pragma once
// "Dokument - ": the transfer editor, one window for the whole run (loaded by the first company
// open, closing only hides it). It enters a new transfer of any of the six kinds, corrects a
// saved one or shows it for printing, as TrybEdytora and BiezacyRodzaj say; "&Wystaw" saves
// (Przelew.h) and prints the transfer on its form. Its payee boxes are filled by the
// counterparties dictionary (pick target 1), a due recurring payment and an imported payment
// record.

#include "common/lists/PickCallback.h"
#include "common/procedures/basForm.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"

#include <QStringList>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace przelewy {

class frmprzelew : public common::Forma, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmprzelew(QWidget *parent = nullptr);

    // The editor once loaded, or null.
    static frmprzelew *Edytor();
    // The editor, loaded hidden among the child windows when it is not.
    static frmprzelew *ZaladujEdytor();
    // The editor shown as a new transfer of the kind (the menu's six items).
    static frmprzelew *NowyPrzelew(int rodzaj);

    QLabel *lblrodzaj;
    QLineEdit *txtdata;
    std::array<QGroupBox *, 3> kartka{};
    QComboBox *lstbank;
    QLabel *lblbankkonto;
    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtkod, *txtmiasto, *txtNIP, *txtbank, *txtkonto;
    QLabel *lblbank, *lblkonto;
    QPushButton *cmdszukaj;
    QLineEdit *txtzadokument, *txtwartosc;
    QGroupBox *frmZus;
    QComboBox *lstNrZus, *lstTypWpl, *lstRok, *lstMiesiac;
    QLineEdit *txtNrDekl, *txtWartoscZus;
    QGroupBox *frmPodatki;
    QComboBox *lstOkresRok, *lstTypOkresu;
    QLineEdit *txtNrOkresu, *txtsymbol, *txtidentyfikacja, *txtWartoscPod;
    QPushButton *cmdwystaw, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    // Lays the window out for BiezacyRodzaj in TrybEdytora; a new entry starts empty.
    void Init();
    // Shows the saved transfer in the mode TrybEdytora holds (1 correction, 2 browsing); false
    // (after a message) when it is gone.
    bool PokazDok(qint32 id);
    // Selects the company account of that name and number, or with `pozycja` that account while it
    // still is the one (basPrzelewy::ZnajdzKonto; an extra entry when there is none) and shows the
    // account number given.
    void SprBank(const QString &nazwa, const QString &konto, int pozycja = 0);
    // A new transfer of the recurring payment's kind filled from it; its save marks the payment
    // issued for `miesiac`.
    void WystawZaplate(const ZaplatyTerminowe::Zaplata &zaplata, int miesiac, int rok);
    // The recurring payment the transfer being entered issues, or "".
    QString ZaplataTerminowa() const { return m_zaplataTerminowa; }

    void cmdwystaw_Click();
    void cmdanuluj_Click();

signals:
    // A recurring payment's transfer was stored: the lists of due payments are filled anew.
    void zaplataWystawiona();
    // A transfer was stored, new or corrected: the register's list shows it as stored.
    void przelewZapisany();

public:
    void cmdSzukaj_Click();
    // The chosen counterparty into the payee boxes.
    bool WybranoKontrahenta(qint32 id) override;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CzyscPola();
    void DomyslneZus();
    void DomyslnePodatki();
    // After a save: a new entry of the same kind with every amount empty, so nothing of the saved
    // transfer can be issued again by a second press.
    void PoZapisie();
    // The tax year list at the current year (its last entry when the year is not in it).
    void RokPodatkowyBiezacy();
    // The window as tall as its lowest frame shown (the tax frame lies below the payee's).
    void dopasujWysokosc();
    // Checks the fields (a refusal is told and nothing is written), runs `poSprawdzeniu` once
    // they are right (false: the user cancelled, nothing is written), then saves the transfer.
    bool ZapiszDok(const std::function<bool()> &poSprawdzeniu = {});
    void lstbank_Click();
    // The payee's boxes: name, continued, street, postal code, town, NIP, bank, account.
    void PokazOdbiorce(const Kontrahenci::Kontrahent &k);
    void kwotaOpuszczona(QLineEdit *pole);
    bool klawisz(QKeyEvent *event);
    // The texts and choices of every field, to tell typing from what the editor was filled with.
    QStringList StanPol() const;
    // Whether the fields hold typing not stored: they differ from how the editor was filled (a
    // new entry, a transfer loaded, the one just saved); a transfer only shown holds none.
    bool MaWpisane() const;
    QStringList m_stanWczytany;

    QString m_kontoDodatkowe;      // the account number of an extra entry of lstbank
    qint16 m_bankPoprawianego = 0; // the account the corrected transfer is stored with
    std::optional<Przelew> m_wczytany; // the corrected transfer as it was shown
    // The payee's NIP and account as the stored transfer, payee or recurring payment shown filled
    // them in (columns of PRZELEWY): what the save keeps without checking them again.
    platform::db::FieldValues m_numeryOdbiorcy;
    QString m_zaplataTerminowa;    // the recurring payment issued into this entry
    int m_miesiacZaplaty = 0, m_rokZaplaty = 0;
};

} // namespace przelewy
