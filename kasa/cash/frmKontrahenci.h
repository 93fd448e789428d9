#pragma once
// "Kontrahenci": the customers of the company, new, changed and deleted by the id of their list
// row, and the choice handed to the window that asked (the slip editor, the browser). Closing
// hides it; it stays loaded with its list.

#include "common/lists/OknoKontrahentow.h"
#include "kasa/cash/Dokumenty.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QListWidget;

namespace kasa {

class frmKontrahenci : public common::OknoKontrahentow {
    Q_OBJECT
public:
    explicit frmKontrahenci(QWidget *parent = nullptr);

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
    void ZMenu() { TylkoWybor(false); }
    void lstkontrahent_Fokus();
    void Zwolnij() { m_zwalniany = true; }

    QListWidget *lstkontrahent;
    QGroupBox *Frame1;
    QLineEdit *txtNip;

protected:
    void wczytajListe(common::ListaNazw &lista) override;
    std::optional<QStringList> wczytaj(qint32 id) override;
    bool zapisz(std::optional<qint32> id) override;
    Usuniecie usun(qint32 id) override;
    common::KontrahentCaller *celWyboru() override { return &m_wybiera; }
    bool Zamykanie() const override { return m_zwalniany; }
    void paintEvent(QPaintEvent *event) override;

private:
    void WyborBezPrawa();
    // The customer as the boxes show it when it is `id`'s, for its change.
    const Kontrahent *wczytany(qint32 id) const;

    std::optional<Kontrahent> m_wczytany;
    bool m_zwalniany = false;
    common::KontrahentCaller m_wybiera;
};

} // namespace kasa
