#pragma once
// "Dane firmy" of kasa and przelewy: the company's one FIRMA row, its tab "&Dane firmy" with the
// address fields first, the five buttons with their browse and edit states, the save all or
// nothing and the company list's new name. A program's window adds its own fields (to `m_pola`,
// on that tab or on tabs of its own) and says through the hooks below what else it shows, keeps
// and does.

#include "common/company/DataForm.h"
#include "common/procedures/basSprawdz.h"

namespace common::shell {
struct StanProgramu;
}

namespace common {

class OknoFirmy : public OknoDanych {
    Q_OBJECT
public:
    struct Opis {
        UslugiOknaFirmy uslugi;
        const shell::StanProgramu *stan = nullptr;     // the program's open company and its folder
        NazwaNaLiscie nazwa = NazwaNaLiscie::Wymagana; // what the list's refusal of the name does to the save
        basSprawdz::NieznanyZnacznik nieznany = basSprawdz::NieznanyZnacznik::Blad; // of the fields' check
        int wysokosc = 0;                              // the window's height in twips
    };
    using Uslugi = UslugiOknaFirmy;
    explicit OknoFirmy(Opis opis, QWidget *parent = nullptr);

    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtnrdomu, *txtnrlokalu, *txtkod, *txtmiasto;
    QPushButton *cmdzmien, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    // The stored row in the fields, and what the program shows beside it.
    void PokazDane();
    // Checks and stores the fields, then names the company anew in the company list; false (the
    // window stays in edit mode with the input) when something was refused or failed.
    bool ZapiszDane();
    // The states; the edit state selects the company name on the first tab, the first field of
    // the tab shown on another.
    void BlokujPola(bool zablokuj);
    // Stores; the program's caption is read again also when only the list refused the name.
    Q_INVOKABLE void cmdok_Click();
    void cmdzmien_Click();
    void cmdanuluj_Click();

protected:
    void Form_Load() override;
    // The first tab's grid: rows 0 to 4 hold the address.
    QGridLayout *siatkaDanych() const { return m_siatka; }
    // A field of the first tab's grid as long as its column takes, its caption beside it, bound
    // to `kolumna` in `m_pola`.
    QLineEdit *dodajPole(const char *nazwa, int dlugosc, const QString &etykieta, int wiersz, int kolumnaSiatki,
                         const QString &kolumna, InputField::Kind rodzaj = InputField::Text);

    // What the program shows beside the row, after it.
    virtual void pokazReszte(platform::db::Database &) {}
    // Fields the program stores without a control of their own (read from what is typed), and
    // one of them refused shown by its index.
    virtual QList<InputField> dodatkowe() { return {}; }
    virtual void pokazDodatkowe(int) {}
    // After a save.
    virtual void poZapisie() {}

    QList<PoleDanych> m_pola;

private:
    void zaznaczPoleZakladki();

    Opis m_opis;
    QGridLayout *m_siatka;
    platform::db::FieldValues m_wczytany; // the row as the window showed it, for its change
};

} // namespace common
