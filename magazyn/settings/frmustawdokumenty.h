#pragma once
// "Ustawienia": the settings row of the company in six tabs, the numbering of warehouse 1,
// the fonts, the printer and the interest-rate periods. Browse mode after opening, "&Zmień"
// to edit, "&OK" to store (Ustawienia.h does the work), "&Anuluj" to reload, "&Koniec" to close.

#include "common/procedures/basForm.h"
#include "magazyn/core/OknoGlowne.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace magazyn {

class frmustawdokumenty : public common::Forma {
    Q_OBJECT
public:
    explicit frmustawdokumenty(OknoGlowne glowne, QWidget *parent = nullptr);

    QTabWidget *zakladki = nullptr;
    QGroupBox *frmNumeracja = nullptr;
    std::array<QLineEdit *, 5> txtmarza{};
    std::array<QLineEdit *, 6> txtVat{};
    std::array<QRadioButton *, 2> optStawkiVAT{};
    QLineEdit *lblpodglad_font = nullptr, *lbldruk_font = nullptr, *txtMarginesG = nullptr;
    QPushButton *cmdfontekran = nullptr, *cmdfontdruk = nullptr;
    QComboBox *lstDrukarki = nullptr, *lstnr_portu = nullptr, *lstvat = nullptr;
    QCheckBox *chkLogo = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLineEdit *nt_dataod = nullptr, *nt_datado = nullptr, *nt_stawka = nullptr;
    QPushButton *cmdzmienokres = nullptr, *cmdnowyokres = nullptr, *cmdzapiszokresy = nullptr;
    QPushButton *Command1 = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                *Command5 = nullptr;

    // "&Zmień": edit mode.
    void Command1_Click();
    // "&OK": checks, stores and closes; false (the window left in edit mode) when refused or
    // when the store failed.
    bool cmdok_Click();
    // "&Anuluj": the settings row and the numbering again, as stored; browse mode.
    void cmdanuluj_Click();
    // Browse mode (true): the frames of the settings and the numbering locked; edit mode (false)
    // the reverse.
    void BlokujRamki(bool zablokuj);
    void WczytajUstawienia();
    // The numbering of warehouse 1 and its cash desk as stored, into their fields.
    void WczytajNumeracje();
    // A click in the period list: the ticked period into the fields, every tick cleared.
    void ListView1_Click();
    // "Zmień okres": the ticked period (else the one a click put into the fields) into the
    // fields, to be changed by "Zapisz zmiany".
    void cmdzmienokres_Click();
    // "Nowy okres": a period typed into the fields is added as a new one (as "Zapisz zmiany"
    // adds it; false when refused, the fields kept); otherwise empty fields for a period that
    // "Zapisz zmiany" adds, starting on the day after the last one.
    bool cmdnowyokres_Click();
    // "Zapisz zmiany": the fields stored as the new or the changed period (OkresyStawek.h), the
    // list read again; false when refused.
    bool cmdzapiszokresy_Click();
    // "&Wybierz" (1, the preview font) and "Wy&bierz" (2, the printer font).
    void WybierzCzcionke(int rodzaj);

protected:
    void Form_Load() override;
    // Escape that came up to the window is "&Koniec".
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *ramka(QWidget *rodzic, const char *nazwa, const QString &tytul);
    void budujTowary(QWidget *strona);
    void budujVat(QWidget *strona);
    void budujDrukowanie(QWidget *strona);
    void budujFiskalne(QWidget *strona);
    void budujInne(QWidget *strona);
    void budujNoty(QWidget *strona);
    void odczytaj_stawki_okresow();

    OknoGlowne m_glowne;
    qint64 m_wskazanyOkres = 0;         // the period a click put into the fields last
    std::optional<qint64> m_zmienianyOkres; // the period "Zapisz zmiany" changes; none: a new one
    QStringList m_polaOkresu{QString(), QString(), QString()}; // the fields as the window filled them
    // The period's fields filled by the window (not typed).
    void ustawPolaOkresu(const QString &od, const QString &doDnia, const QString &stawka);
    // Whether the user typed into the period's fields since the window filled them.
    bool wpisanoOkres() const;
    bool m_numeracja = false; // warehouse 1 has its row
};

} // namespace magazyn
