#pragma once
// "Dokumenty płatności": the KP or KW slip of one desk, new, changed or viewed. The fields and
// lines are typed into the window; the save is ZapiszKpKw, the print the print entry's "kpkw".

#include "common/lists/PickCallback.h"
#include "common/procedures/basForm.h"
#include "kasa/cash/Dokumenty.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kasa {

class frmKpKw : public common::Forma, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmKpKw(QWidget *parent = nullptr);

    // A slip of the kind of g().BiezacyRodzaj: kind, empty fields, the desk's next number; the
    // lists filled when the window was hidden.
    void Init();
    // The stored slip into the window, for g().TrybEdytora 1 (change) or 2 (view).
    void PokazDok(qint32 id);
    // A desk renamed: the list and the number shown carry its new name.
    void KasyPrzemianowane();
    // The customer of that id into the six customer fields (the dictionary's choice).
    bool WybranoKontrahenta(qint32 id) override;

    void cmdok_Click();      // Wystaw
    void cmdanuluj_Click();  // Anuluj
    void cmdszukaj_Click();  // Szukaj
    // The line of the entry fields added to the list (leaving Konto); false when refused.
    bool DodajPozycje();
    // The line of that row back into the entry fields.
    void lstLista_DblClick(int wiersz);
    // The slip as the window holds it.
    KpKw Dokument() const;
    const QList<PozycjaKpKw> &Pozycje() const { return m_pozycje; }
    qint32 IdZapisany() const { return m_idZapisany; }
    // True while unloading for real (a company open).
    void Zwolnij();

    QLabel *lbldok, *lblnumer, *lblSuma;
    QLineEdit *txtnumer, *txtdata, *txtnazwa, *txtNazwa1, *txtulica, *txtkod, *txtmiasto, *txtnip, *txtwartosc,
        *txtKonto;
    QComboBox *lstKasy, *lstOperacja, *lstTresc;
    QGroupBox *fraKlient;
    QListWidget *lstLista;
    QPushButton *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec, *cmdszukaj;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Zapisz();
    void Czysc();
    // A slip only shown: its fields are read, not typed into (`tylko` false gives them back).
    void TylkoDoPrzegladania(bool tylko);
    void PrzygotujNumer();
    // A new slip's day its desk does not take (closed by its balance, or held by a cash report)
    // becomes the first day the desk takes; `powiedz`: the clerk is told why at once.
    void ProponujDzien(bool powiedz);
    void DodajWiersz(const PozycjaKpKw &p, const QString &kwota);
    void PokazSume();
    void NipZmieniony(const QString &nip);
    bool MaWpisane() const;

    QList<PozycjaKpKw> m_pozycje;
    qint32 m_numerMin = 0; // the lowest number the user may type
    qint32 m_idDok = 0;
    std::optional<KpKw> m_wczytany; // the stored slip as it was shown, for its change
    qint32 m_idZapisany = 0;
    bool m_odswiezNumer = true;
    QString m_nip; // the payer's NIP the lines' Konto may hold
    bool m_zwalniany = false;
};

// A line as the slip's list shows it: text in 50, amount in 16, account in 50.
QString WierszPozycji(const QString &tresc, const QString &kwota, const QString &konto);
// An amount as a line added in the window shows it: decimal comma, no grouping, no trailing
// zeros ("10", "5,56").
QString KwotaPozycjiTekst(Currency kwota);

} // namespace kasa
