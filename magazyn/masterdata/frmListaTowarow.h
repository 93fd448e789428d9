#pragma once
// The goods list: the goods register of the current warehouse and, for a document window,
// the pick list that hands the chosen goods row back.

#include "common/lists/PickCallback.h"
#include "magazyn/masterdata/PickListWindow.h"

#include <QPointer>

class QCheckBox;

namespace magazyn {

class frmtowary;

class frmListaTowarow : public PickListWindow {
    Q_OBJECT
public:
    explicit frmListaTowarow(QWidget *parent = nullptr);

    common::TowarCaller WywolanieZ;
    QCheckBox *Check1 = nullptr; // "Pokaż stany zerowe"
    QCheckBox *Check2 = nullptr; // "Szukaj wewnątrz"
    bool dla_zakupu = false;
    QString wybrany_dzial;

    // Opens the list (loading it when it is not open) and brings it to the front.
    void Pokaz(QWidget *wlasciciel = nullptr);
    void formatuj_view();
    void odczytaj_dzialy();
    // Reads the list again; the goods `biezacy` (else the one selected) stays current.
    void odczytaj_towary(qint32 biezacy = 0);
    void open_kontrah() override;
    // Empties the copy; the next opening loads for its caller.
    void zeruj_pamiec();
    frmtowary *karta();

protected:
    QList<int> searchColumns(int) const override;
    void reload() override { odczytaj_towary(); }
    void closeEvent(QCloseEvent *e) override;

private:
    void Command7_Click();
    void Command5_Click();
    bool m_zaladowany = false;
    QPointer<frmtowary> m_karta;
};

// Opens the goods list for `caller` (null: the register).
template <class W>
frmListaTowarow *PokazListeTowarow(QWidget *wlasciciel, W *caller);
// Opens the list as the register, without a caller.
frmListaTowarow *PokazKartotekeTowarow(QWidget *wlasciciel);

} // namespace magazyn

#include "magazyn/masterdata/Okna.h"

template <class W>
magazyn::frmListaTowarow *magazyn::PokazListeTowarow(QWidget *wlasciciel, W *caller)
{
    frmListaTowarow *lista = OknoKlasy<frmListaTowarow>();
    if (!lista)
        lista = new frmListaTowarow;
    lista->WywolanieZ.set(caller);
    lista->Pokaz(wlasciciel);
    return lista;
}
