#pragma once
// "Przeglądanie": the saved slips or reports of a desk and period (and customer), shown,
// changed, deleted or printed from the list (Szukaj over KryteriaPrzegladania).

#include "common/lists/PickCallback.h"
#include "common/procedures/basForm.h"
#include "kasa/cash/Dokumenty.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kasa {

class frmprzegladanie : public common::Forma, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    explicit frmprzegladanie(QWidget *parent = nullptr);

    // The criteria as the window holds them; nothing when a date box holds no date (said).
    std::optional<KryteriaPrzegladania> Kryteria();
    // The list again from the database.
    void WypelnijWynik();
    void WlaczPrzyciski(bool jest);
    bool WybranoKontrahenta(qint32 id) override;

    void cmdpokaz_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();
    void cmddrukgrupe_Click();
    void cmdszukaj_Click();
    void cmdwszyscy_Click();
    const QList<WierszPrzegladania> &Wynik() const { return m_wynik; }

    QTabWidget *zakladki;
    QComboBox *lstrodzaj, *lstrok, *lstmies, *lstKasy;
    QRadioButton *optdata[3];
    QLineEdit *txtdata[2], *txtkontrahent;
    QLabel *lblkontrahentid;
    QListWidget *lstwynik;
    QPushButton *cmdszukaj, *cmdwszyscy, *cmdpokaz, *cmddrukuj, *cmddrukgrupe, *cmdzmien, *cmdusun, *cmdpomoc,
        *cmdkoniec;

protected:
    bool event(QEvent *e) override;

private:
    void DomyslneKryteria();
    void optdata_Click();
    // The current row's index; -1 when there is none.
    int Biezacy() const;
    void Drukuj(int wiersz);
    // The document of the row in its editor: 2 shown, 1 for a change.
    void Otworz(int wiersz, int tryb);

    QList<WierszPrzegladania> m_wynik;
};

} // namespace kasa
