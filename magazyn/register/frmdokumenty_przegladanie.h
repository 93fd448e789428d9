#pragma once
// The document browser: a wizard of six pages that finds saved documents and acts on them.
// The work is in BrowserWizard, BrowserResult and BrowserActions; this window only wires.

#include "magazyn/register/BrowserActions.h"
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/register/BrowserResult.h"
#include "magazyn/register/DocumentOpeners.h"

#include "common/lists/PickCallback.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace platform::db {
class Database;
}

namespace magazyn {


class frmdokumenty_przegladanie : public QWidget, public common::WybieraKontrahenta {
    Q_OBJECT
public:
    // Null `openers`: the register's own, every other editor says it is not built yet.
    explicit frmdokumenty_przegladanie(std::unique_ptr<DocumentOpeners> openers = nullptr,
                                       QWidget *parent = nullptr);
    ~frmdokumenty_przegladanie() override;

    // The one browser, opened beside `wlasciciel`; made with `openers` when there is none.
    static frmdokumenty_przegladanie *Otworz(QWidget *wlasciciel, std::unique_ptr<DocumentOpeners> openers);

    void WejdzDalej(int typ, std::optional<int> typ1 = std::nullopt);
    bool WybranoKontrahenta(qint32 id) override;
    void PokazKrok(int skad, int dokad);
    void PokazWyniki();
    bool SprawdzWybor();

    int Krok = 1;

    // wizard
    std::array<QWidget *, 6> kartka{};
    QComboBox *lstgrupa_dokumentow, *lsttyp_dokumentu;
    QCheckBox *chkzaplacone;
    std::array<QCheckBox *, 3> chkTylkoEksport{};
    std::array<QRadioButton *, 3> optdaty{};
    QComboBox *lstrok, *lstmiesiac;
    QLineEdit *txtdzien_od, *txtdzien_do;
    std::array<QRadioButton *, 3> optkontrahenci{};
    QComboBox *lstkontrahenci_grupa;
    QLineEdit *txtkontrahent;
    QPushButton *cmdszukaj;
    std::array<QRadioButton *, 2> optsort{};
    QTreeWidget *ListView1;
    QLabel *lblbrak;
    // actions
    QPushButton *cmdpokaz, *cmddrukuj, *cmdkorekta, *cmdRozliczenieZal, *cmdnota, *cmdzmien, *cmdusun,
        *cmdduplikat;
    std::array<QPushButton *, 3> cmdDoDok{};
    // the fiscal receipt of a sales document that is due and not printed
    QPushButton *cmdParagon;
    // bottom row
    QPushButton *cmdpomoc, *cmdanuluj, *cmdpoczatek, *cmdwstecz, *cmddalej, *cmdkoniec;

    BrowserCriteria kryteria() const;
    BrowserSelection wybor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape that came up to the window is "&Zamknij", on every step.
    void keyPressEvent(QKeyEvent *event) override;
    // The letter of a button of the wizard hidden or greyed on this step is still the wizard's:
    // it opens no menu of the main window's bar.
    bool event(QEvent *event) override;

private:
    void WypelnijListy();
    void grupaZmieniona();
    void rodzajZmieniony();
    void opcjeDat();
    void opcjeKontrahentow();
    void szukajKontrahenta();
    void usun();
    QWidget *buildPage(int index, const QString &heading);

    // The ticks of sales documents a saved collective took, or gone, let go.
    void odznaczPrzejete(platform::db::Database &db);

    std::unique_ptr<DocumentOpeners> m_openers;
    // The documents ticked in the group's lists, in the order ticked, and that group.
    QList<qint32> m_zaznaczone;
    int m_grupaZaznaczonych = -1;
    bool m_wypelnianie = false; // the list is being filled: its ticks are not the user's
    BrowserActions m_actions;
    BrowserResult m_result;
};

// Fills the result list: one checkable item per document, its key "K" and the id; a column to be
// seen is widened to its widest cell.
void fillBrowserList(QTreeWidget *list, const QList<BrowserColumn> &columns, const QList<BrowserItem> &items);

} // namespace magazyn
