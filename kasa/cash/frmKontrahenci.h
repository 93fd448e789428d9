#pragma once
// "Kontrahenci": the customers of the company, new, changed and deleted by the id of their list
// row, and the choice handed to the window that asked (the slip editor, the browser). Closing
// hides it; it stays loaded with its list.

#include "common/lists/OknoKontrahentow.h"
#include "common/lists/PickCallback.h"
#include "kasa/cash/Dokumenty.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kasa {

class frmKontrahenci : public common::OknoKontrahentow {
    Q_OBJECT
public:
    explicit frmKontrahenci(QWidget *parent = nullptr);

    // The list and its ids again from the database, no row chosen, the boxes empty.
    void FillLista();
    // Browse (true) or edit state.
    void BlokujPola(bool zablokuj);
    // Who asks for a customer: that window takes the choice. Without the right "Slowniki" the
    // window only chooses (new, change and delete stay off).
    template <class W>
    void Wybor(W *okno)
    {
        m_wybiera.set(okno);
        WyborBezPrawa();
    }
    // Opened from the menu: no asking window changes, the dictionary's own buttons as the right
    // allows.
    void ZMenu();
    void lstkontrahent_Fokus();

    void cmdwybierz_Click();
    void cmdnowy_Click();
    void cmdzmien_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    void cmdusun_Click();
    // The customer of the current row into the boxes.
    void PokazKontrahenta();
    // The id of the current row; 0 without one.
    qint32 IdBiezacego() const;
    void Zwolnij() { m_zwalniany = true; }

    QListWidget *lstkontrahent;
    QGroupBox *Frame1;
    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtkod, *txtmiasto, *txtNip;
    QPushButton *cmdwybierz, *cmdnowy, *cmdzmien, *cmdusun, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

protected:
    bool Zamykanie() const override { return m_zwalniany; }
    void paintEvent(QPaintEvent *event) override;

private:
    void WyborBezPrawa();
    void CzyscPola();
    // Makes the row current (the last when beyond), when the list has any.
    void UstawBiezacy(int wiersz);
    void UstawPrawa();

    QList<qint32> m_id;
    int m_trybEdycji = 0;
    std::optional<Kontrahent> m_wczytany; // the customer as the boxes show it, for its change
    bool m_tylkoWybor = false;
    bool m_zwalniany = false;
    common::KontrahentCaller m_wybiera;
};

} // namespace kasa
