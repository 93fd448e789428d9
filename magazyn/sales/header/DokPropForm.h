#pragma once
// The header dialog without its window: the texts of its boxes, its kind list and captions,
// and the steps of opening, kind selection and confirmation over the calling editor.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace magazyn {

class DokPropCaller;

// The five number parts joined by "/", empty parts left out (a part of blanks counts).
QString ZlozPelnyNumer(const std::array<QString, 5> &czesci);

class DokPropForm {
public:
    // A field that stopped the confirmation.
    enum class Pole { Brak, Data0, Data1, Data2, Numer };

    // What the dialog shows.
    std::array<QString, 3> txtData;  // issue, transaction, transaction end (dd-mm-yyyy)
    std::array<QString, 5> txtNumer; // prefix, running number, year, warehouse suffix, suffix
    QString txtZamowienie;
    QStringList lstTypDokumentu;
    int ListIndex = -1;
    QString Label3;                // caption over txtData(1)
    bool dataDoWidoczna = true;    // Label5 and txtData(2)
    bool lblNrRRWidoczny = false;  // "Numer Faktury VAT RR zostanie nadany automatycznie"
    bool numerDostepny = true;     // txtNumer(1)
    bool rodzajDostepny = true;    // lstTypDokumentu: a new document's only, a stored one keeps its kind

    DokPropForm();

    // Opening: keeps the editor, fills every field afresh from it and selects its kind, which
    // runs the kind step of a sales or order kind; the purchase editor's kind (a purchase or a
    // VAT RR invoice) is shown as the editor has it, and nothing of the editor changes.
    void Pokaz(DokPropCaller &wywolujacy, bool wywolanieRR);
    // Selection of a kind list entry, by the user or by code: runs the kind step.
    void wybierz(int indeks);
    // The kind step (see DokProp::ustawienia_RR_inne).
    void ustawienia_RR_inne(bool rr_bal, DokPropCaller *zakup = nullptr);
    // Confirmation: stores the prefix and suffix settings, checks the dates and the running
    // number (the first faulty field is returned and nothing is written back), writes the
    // header into the editor, rebuilds its title and releases it. The year box still showing
    // the year it was filled with takes the document date's year; the counter's proposal
    // becomes the one for that date (Liczniki::NumerDla), a typed number stays.
    Pole click_comok();
    // Anuluj: the purchase editor's kind the dialog opened with comes back, unasked, with the RR
    // number it had; then the confirmation as by OK.
    Pole anuluj();
    // Number boxes from their sources, box 1 from `numer`, box 2 the year `rok`.
    void wypelnijNumer(qint32 numer, int rok);

    DokPropCaller *wywolujacy() const { return m_wywolujacy; }
    void zwolnij() { m_wywolujacy = nullptr; }

private:
    DokPropCaller *m_wywolujacy = nullptr;
    // The number box 1 was filled with, and whether that one was typed before.
    qint32 m_proponowany = 0;
    bool m_proponowanyWpisany = false;
    int m_rok = 0; // the year box 2 was filled with
    int m_rodzajOtwarcia = -1; // the kind list's entry at the opening
    qint32 m_numerRROtwarcia = 0;
    // The purchase editor's kind as a purchase (`rr` false) or a VAT RR invoice: the captions, the
    // frame and the program-wide kind, without the RR number.
    void rodzajZakupu(DokPropCaller &w, bool rr);
};

namespace DokProp {

// The one dialog: the loaded one or null; loaded (hidden) on first use; unloaded.
std::shared_ptr<DokPropForm> zaladowany();
std::shared_ptr<DokPropForm> zaladuj();
void wyladuj();
// Opening without the window; with `wywolanieRR` it confirms at once. True when the
// dialog is to be shown: always without `wywolanieRR`, else when the confirmation stopped.
bool otworz(DokPropCaller &wywolujacy, bool wywolanieRR);
// Confirmation of the loaded dialog (by Anuluj: `anuluj`); unloads it when it went through.
DokPropForm::Pole potwierdz(bool anuluj = false);

} // namespace DokProp
} // namespace magazyn
