#pragma once
// "Kontrahenci": the counterparties dictionary. One window, loaded hidden at every company open
// and kept loaded (closing only hides it) until the next company; it keeps its list and
// selection. "&Wybierz" hands the shown counterparty to the window that asked for it (by
// CelWyboruKontrahenta, each target a common::WybieraKontrahenta) and hides the dictionary.

#include "common/lists/OknoKontrahentow.h"
#include "przelewy/transfers/Kontrahenci.h"

#include <QPointer>
#include <optional>

class QGroupBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace przelewy {

class frmSzukaj;

class frmKontrahenci : public common::OknoKontrahentow {
    Q_OBJECT
public:
    // Loads the window: its list filled from the open company.
    explicit frmKontrahenci(QWidget *parent = nullptr);
    ~frmKontrahenci() override;

    // The loaded dictionary, or null.
    static frmKontrahenci *Slownik();
    // The dictionary, loaded hidden among the child windows when it is not.
    static frmKontrahenci *ZaladujSlownik();
    // Unloads the dictionary and loads it again, hidden: it reads the open company anew.
    static void PrzeladujSlownik();
    // The counterparty an asking window names: its name and account as that window shows them.
    struct Wskazany {
        QString nazwa, konto;
    };
    // Shows the dictionary (loading it first) with the focus in its list; with `wskazany` on the
    // row of that counterparty (of that name, the one of that account when several share it),
    // else on the first row.
    static frmKontrahenci *PokazSlownik(const std::optional<Wskazany> &wskazany = std::nullopt);

    QListView *lstkontrahent;
    QGroupBox *fraDane;
    QLineEdit *txtNIP, *txtbank, *txtkonto;
    QPushButton *cmdSzukaj;

    // Shows the dictionary when hidden and selects the row of that ID; nothing when the list
    // has none.
    void PokazZnalezionego(qint32 id);
    void cmdSzukaj_Click();

protected:
    void Form_Load() override;
    void wczytajListe(common::ListaNazw &lista) override;
    std::optional<QStringList> wczytaj(qint32 id) override;
    bool zapisz(std::optional<qint32> id) override;
    Usuniecie usun(qint32 id) override;
    common::KontrahentCaller *celWyboru() override;
    bool Zamykanie() const override;
    void showEvent(QShowEvent *event) override;

private:
    // The row of the counterparty `wskazany` names, else 0.
    int wierszWskazanego(const Wskazany &wskazany) const;
    // The counterparty as the boxes show it when it is `id`'s, for its change.
    const Kontrahenci::Kontrahent *wczytany(qint32 id) const;

    std::optional<Kontrahenci::Kontrahent> m_wczytany;
    QPointer<frmSzukaj> m_szukaj;
};

} // namespace przelewy
