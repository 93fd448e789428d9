#pragma once
// The customer list: the register of customers and, for a window that needs one, the
// pick list that hands the chosen customer back.

#include "common/lists/PickCallback.h"
#include "magazyn/masterdata/PickListWindow.h"

#include <QPointer>

namespace magazyn {

class frmkontrahenci;

class frmListaKontrahentow : public PickListWindow {
    Q_OBJECT
public:
    explicit frmListaKontrahentow(QWidget *parent = nullptr);

    common::KontrahentCaller WywolanieZ;
    QPushButton *cmddrukuj = nullptr;

    // Opens the list (loading it when it is not open) and brings it to the front.
    void Pokaz(QWidget *wlasciciel = nullptr);
    // Reads the list again; the customer `biezacy` (else the one selected) stays current.
    void odczytaj_kontrahentow(qint32 biezacy = 0);
    void open_kontrah() override;
    // The card of this list, opened when needed.
    frmkontrahenci *karta();

protected:
    QList<int> searchColumns(int kolumna) const override;
    void reload() override { odczytaj_kontrahentow(); }
    void closeEvent(QCloseEvent *e) override;

private:
    void Command7_Click();
    void Command5_Click();
    QPointer<frmkontrahenci> m_karta;
};

// Opens the customer list for `caller` (null: the register).
template <class W>
frmListaKontrahentow *PokazListeKontrahentow(QWidget *wlasciciel, W *caller);
// Opens the list as the register, without a caller.
frmListaKontrahentow *PokazKartotekeKontrahentow(QWidget *wlasciciel);

} // namespace magazyn

#include "magazyn/masterdata/Okna.h"

template <class W>
magazyn::frmListaKontrahentow *magazyn::PokazListeKontrahentow(QWidget *wlasciciel, W *caller)
{
    frmListaKontrahentow *lista = OknoKlasy<frmListaKontrahentow>();
    if (!lista)
        lista = new frmListaKontrahentow;
    lista->WywolanieZ.set(caller);
    lista->Pokaz(wlasciciel);
    return lista;
}
