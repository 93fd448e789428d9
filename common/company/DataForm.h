#pragma once
// Parts of the company-data windows of the programs: the frame (a tab control "zakladki" with
// one page "kartka(i)" a tab, and beside it the column of buttons), its browse and edit
// states, and the fields bound to the columns of the company's one row: shown from it, read
// back and checked against the columns, stored all or nothing.

#include "common/company/RecordInput.h"
#include "common/company/UstawieniaWydruku.h"
#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <tuple>

class ICompanyList;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace common {

// A field of the window and its column.
struct PoleDanych {
    QWidget *pole = nullptr; // a line edit, or a combo box holding a list position
    QString kolumna;
    QString etykieta; // its caption, named when its value is refused
    InputField::Kind rodzaj = InputField::Text;
};

class OknoDanych : public Forma {
    Q_OBJECT
public:
    // Buttons of the column, top to bottom: the object name and caption of each; the first is
    // the change button, the second and third the confirm and cancel buttons.
    OknoDanych(const QList<std::pair<QString, QString>> &przyciski, QWidget *parent = nullptr);

    QTabWidget *zakladki;
    QList<QWidget *> kartka;
    QList<QPushButton *> przyciski;

    // Browse state (true): pages locked, only the change button of the three open.
    // Edit state (false): the reverse. The tabs can be switched in both.
    void BlokujPola(bool zablokuj);
    bool trybEdycji() const;

protected:
    // At the first show the buttons come after the pages' fields in the Tab order, so that Tab
    // from a tab goes into its page, whatever the window built after its buttons.
    void showEvent(QShowEvent *event) override;
    // Escape cancels a change (the cancel button), and with no change open closes the window.
    void keyPressEvent(QKeyEvent *event) override;
    // A new tab with its page, one of the pages the states lock and open.
    QWidget *dodajKartke(const QString &tytul);
    // A new tab whose page holds pages of its own (added to `kartka` by the window).
    QWidget *dodajZakladke(const QString &tytul);

private:
    QVBoxLayout *m_kolumna;
    bool m_kolejnosc = false;
};

// Shows the row's values in the fields: texts as stored (Null empty), a list position
// selected (Null none); a column the row does not hold leaves its field as it is.
void PokazPola(const QList<PoleDanych> &pola, const platform::db::RecordSet &wiersz);
// The fields as typed, for ReadFields.
QList<InputField> WczytajPola(const QList<PoleDanych> &pola);
// Checks every field against the columns of `tabela` and stores them into its first row in
// one transaction (the row is added when the table holds none); `dodatkowe` are further
// fields the window keeps without a control of their own. A refused field gets a message
// naming it and then the focus (for one of `dodatkowe`, `pokazDodatkowe` is told its index
// to show it); a failed store says so. With `wczytany` (RowValues of the row the window showed)
// a row another desk changed meanwhile in a column to store is refused with the stored values
// (StoreFieldsInFirstRow); once stored, `wczytany` is the row as stored, for the next change.
// Nothing is stored unless all is; true when stored.
bool ZapiszPierwszyWiersz(platform::db::Database &db, const QString &tabela, const QList<PoleDanych> &pola,
                          const QList<InputField> &dodatkowe, const QString &tytul,
                          const std::function<void(int)> &pokazDodatkowe = {},
                          platform::db::FieldValues *wczytany = nullptr);

// ---- the company-data and settings windows of przelewy and kasa ------------------------------

// What the company-data window calls after a save: the company list (for the new name) and the
// main window's caption.
struct UslugiOknaFirmy {
    std::function<std::unique_ptr<ICompanyList>()> firmy;
    std::function<void()> LoadFirma;
};

// Their column of buttons: change, OK, cancel, help and close (the captions come with the
// window's resources).
QList<std::pair<QString, QString>> PiecPrzyciskow();

// What the five buttons do: change, OK and cancel are the window's; help opens `temat`; close
// closes the window. `enterNaPrzycisku`: Enter on a button presses it.
struct ObslugaPrzyciskow {
    std::function<void()> zmien, ok, anuluj;
    QString temat;
    bool enterNaPrzycisku = false;
};
using PrzyciskiOkna = std::tuple<QPushButton *, QPushButton *, QPushButton *, QPushButton *, QPushButton *>;
// Wires the five buttons of a window made with PiecPrzyciskow; they, in their order.
PrzyciskiOkna podlaczPrzyciski(OknoDanych &okno, ObslugaPrzyciskow obsluga);
// The same for a window `W` with the handlers of these windows: OK its cmdok_Click, cancel its
// cmdanuluj_Click, change `zmien` or else the data shown as stored now (the settings window's
// LoadUstawienia, the company-data window's PokazDane, each keeping what it read for its save to
// compare with) and the edit state (BlokujPola(false)).
template <class W>
PrzyciskiOkna podlaczPrzyciski(W &okno, const QString &temat, bool enterNaPrzycisku,
                               std::function<void()> zmien = {})
{
    if (!zmien)
        zmien = [&okno] {
            if constexpr (requires { okno.LoadUstawienia(); })
                okno.LoadUstawienia();
            else
                okno.PokazDane();
            okno.BlokujPola(false);
        };
    return podlaczPrzyciski(okno,
                            {.zmien = std::move(zmien),
                             .ok = [&okno] { okno.cmdok_Click(); },
                             .anuluj = [&okno] { okno.cmdanuluj_Click(); },
                             .temat = temat,
                             .enterNaPrzycisku = enterNaPrzycisku});
}

// Their load step: size and place (twips), the buttons' captions, then `pokaz` (the data shown
// and the browse state), and the normal pointer again.
void zaladujOkno(OknoDanych &okno, int szerokosc, int wysokosc, const std::function<void()> &pokaz);

// A field of `siatka`'s page in row `wiersz`, as long as its column takes, its caption in
// `kolumnaSiatki` and the field beside it, bound to `kolumna` in `pola`.
QLineEdit *poleDanych(QGridLayout *siatka, QList<PoleDanych> &pola, const char *nazwa, int dlugosc,
                      const QString &etykieta, int wiersz, int kolumnaSiatki, const QString &kolumna,
                      InputField::Kind rodzaj = InputField::Text);
// The seven address fields in the grid's first five rows, captions beside them and as long as
// their columns take: name, name continued, street, house and flat, postal code (checked when
// left in edit mode, refused by the save when wrong) and town. Their columns are appended to `pola`; the fields in that order.
using PolaAdresu =
    std::tuple<QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *, QLineEdit *>;
PolaAdresu polaAdresu(OknoDanych &okno, QGridLayout *siatka, QList<PoleDanych> &pola);

// What a rename the company list refuses or fails does to the save around it.
enum class NazwaNaLiscie {
    Wymagana,   // the save is not done: the window stays in edit mode
    Pomocnicza, // the save is done all the same
};
// Gives the company of `baza` the name in `nazwa` (trimmed) in the company list. The list says
// itself why it refuses; a failure is reported here (the data are stored by then). False when
// the rename was refused or failed and it is Wymagana (a refusal selects the name then).
bool zmienNazweNaLiscie(const std::function<std::unique_ptr<ICompanyList>()> &firmy, const QString &katalog,
                        const platform::db::Database &baza, QLineEdit *nazwa, NazwaNaLiscie rodzaj,
                        const QString &tytul);

// The installed printers, the one at `zapisana` selected (the system's printer when none).
void wypelnijDrukarki(QComboBox *lista, int zapisana);
// The font dialog over the name in the field; a chosen name replaces it.
void wybierzCzcionke(QLineEdit *pole);

// The fields that show the user's printing (UstawieniaWydruku).
struct PolaWydruku {
    QComboBox *drukujNa = nullptr;
    QComboBox *drukarki = nullptr;
    std::array<QLineEdit *, 3> czcionki{};
    std::array<QLineEdit *, 2> marginesy{};
};
// How a program lays out and names its print page's controls.
struct UkladWydruku {
    QString czcionkaList;          // the third font's caption
    const char *przyciskCzcionki;  // the font buttons' name
    bool tablice = false;          // controls of an array (one name, their "Index"), else numbered ("txtFont_0")
    int dlugoscMarginesu = 0;      // the margin fields' length; 0 none
    bool drukarkaNaKoncu = false;  // "Drukarka:" below the margins, else under "Drukować na:"
};
// A settings window's print page in `siatka`, rows 0 to 5 and a stretch below: "Drukować na:"
// (Drukarce, Ekranie), "Drukarka:", three font rows (caption, field "txtFont", "Zmień" opening the
// font dialog over the field) and, across a row, the frame "fraMarginesy" "Dodatkowe marginesy przy
// wydrukach:" with "Lewy:" and "Górny:" and their fields "txtMargin".
void stronaWydruku(QGridLayout *siatka, const UkladWydruku &uklad, QComboBox *&drukujNa, QComboBox *&drukarki,
                   std::array<QLineEdit *, 3> &czcionki, std::array<QPushButton *, 3> &przyciski,
                   std::array<QLineEdit *, 2> &marginesy);
// Those of a settings window `W`: its lstdrukna, lstDrukarki, txtFont and txtMargin.
template <class W>
PolaWydruku polaWydruku(const W &okno)
{
    return {okno.lstdrukna, okno.lstDrukarki, okno.txtFont, okno.txtMargin};
}
// Shows it, the printer list filled anew (wypelnijDrukarki).
void pokazWydruk(const PolaWydruku &pola, const UstawieniaWydruku &wydruk);
// A settings window's settings in force: read from the open company `baza` by `wczytaj`, kept in
// `wczytane` for the save to compare with, their printing shown and then `pokaz` given them for
// the rest of the window; nothing without a company.
template <class W, class Stan, class Pokaz>
void wczytajUstawienia(W &okno, platform::db::Database *baza, Stan (*wczytaj)(platform::db::Database &),
                       Stan &wczytane, Pokaz pokaz)
{
    if (!baza)
        return;
    wczytane = wczytaj(*baza);
    pokazWydruk(polaWydruku(okno), wczytane);
    pokaz(wczytane);
}
// What the fields hold.
UstawieniaWydruku wydrukZPol(const PolaWydruku &pola);

// A settings window's load step: zaladujOkno with `przygotuj` (its lists and defaults), then the
// settings in force shown (the window's LoadUstawienia) and the browse state.
template <class W>
void zaladujUstawienia(W &okno, int szerokosc, int wysokosc, const std::function<void()> &przygotuj)
{
    zaladujOkno(okno, szerokosc, wysokosc, [&okno, &przygotuj] {
        przygotuj();
        okno.LoadUstawienia();
        okno.BlokujPola(true);
    });
}
// Its cancel: the browse state, the settings in force shown again.
template <class W>
void anulujUstawienia(W &okno)
{
    okno.BlokujPola(true);
    okno.LoadUstawienia();
}
// A settings window's store: runs `zapisz`; the database's error it throws is shown under `tytul`
// ("Nie udało się zapisać ustawień.") and gives false.
bool zapiszUstawienia(const QString &tytul, const std::function<void()> &zapisz);
// The same where the save may refuse with the program's `Odmowa` (a row another desk changed,
// said by its tekst()): the refusal is shown under `tytul` and gives false.
bool odmowaUstawien(const QString &odmowa, const QString &tytul);
template <class Odmowa>
bool zapiszUstawienia(const QString &tytul, const std::function<void()> &zapisz)
{
    QString odmowa;
    if (!zapiszUstawienia(tytul, [&] {
            try {
                zapisz();
            } catch (const Odmowa &e) {
                odmowa = e.tekst();
            }
        }))
        return false;
    return odmowaUstawien(odmowa, tytul);
}

} // namespace common
