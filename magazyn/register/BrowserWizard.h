#pragma once
// The document browser's steps without widgets: which step a move really reaches, what the
// buttons and the caption show on a step, which right a group needs.

#include <QString>

namespace magazyn {

inline constexpr int WizardResultStep = 6;

// The step a move from `skad` to `dokad` reaches: the warehouse and notes groups skip the
// customer and order steps, the warehouse kind "RW" skips the dates too.
int browserRedirect(int grupa, int rodzaj, int skad, int dokad);

// The right the group needs, held by the user or not (groups 2 and 3 need the purchase right).
bool browserGroupAllowed(int grupa);

// What a step shows.
struct WizardView {
    QString caption;
    bool poczatek = false, wstecz = false, dalej = false, koniec = false;
    bool fakturaZbiorcza = false;     // "Faktura", "Faktura fisk."
    bool dokumentDoZamowienia = false; // "Dokument do zamówienia"
};
WizardView browserWizardView(int krok, int grupa, int rodzaj, bool prawo);

// Controls that follow the group and kind.
bool browserExportVisible(int grupa);     // the three export boxes
bool browserCorrectionVisible(int grupa); // "&Faktura korygująca"
bool browserNoteVisible(int grupa, int rodzaj); // "    No&ta korygująca"

} // namespace magazyn
