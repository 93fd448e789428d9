#pragma once
// The document browser's actions on a chosen document, without widgets: the checks that guard
// them, the editors they open, the deletions and the printouts.

#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <optional>

namespace magazyn {

class DocumentOpeners;

// What an action acts on: the chosen group and kind, the chosen item's document and the
// ticked items' documents.
struct BrowserSelection {
    int grupa = 0;
    int rodzaj = 0;
    std::optional<qint32> id; // nothing chosen
    QList<qint32> ticked;
    // The chosen document's row as the list read it (the columns it shows), for the deletion to
    // compare with the stored row; none when not known.
    std::optional<platform::db::FieldValues> wiersz;
};

// "Dokument był już korygowany." when the document has a correction; never stops the caller.
bool MoznaKorygowac(int grupa, qint32 nr);
// False (after the "Zabronione" box) when the document is booked or corrected; booked wins. The
// box names a change, or with `usuniecie` a deletion.
// False as well (after its box) for a sales document taken into a collective that stands.
bool MoznaZmienic(int grupa, int rodzaj, qint32 id, bool usuniecie = false);

class BrowserActions {
public:
    explicit BrowserActions(DocumentOpeners &openers) : m_openers(openers) {}

    void Pokaz(const BrowserSelection &s);
    void Zmien(const BrowserSelection &s);
    // True when a deletion ran (the list is then queried again). Given `pytanieO`, the chosen item
    // as the list shows it ("PW 3/2026"), the clerk is asked first, once the checks have passed;
    // No deletes nothing.
    bool Usun(const BrowserSelection &s, const std::optional<QString> &pytanieO = std::nullopt);
    void Drukuj(const BrowserSelection &s);
    void Duplikat(const BrowserSelection &s);
    // "&Faktura korygująca" and "Rozliczenie zaliczki".
    void Korekta(const BrowserSelection &s);
    // "    No&ta korygująca".
    void Nota(const BrowserSelection &s);
    // "Faktura" (0), "Faktura fisk." (1), "Dokument do zamówienia" (2).
    void DoDok(int indeks, const BrowserSelection &s);
    // "Pa&ragon fiskalny": the fiscal receipt of a sales document that is due and not printed
    // (one the printer refused, or the user did not print after the save), asked first, with
    // the retry question; one printed already is not printed again. True when it was tried
    // (the list is then queried again).
    bool ParagonFiskalny(const BrowserSelection &s);

    // The printout name of the group and kind; empty when it has none.
    static QString printoutName(int grupa, int rodzaj);
    // The document a new correction starts from: the newest correction in the chain of
    // corrections of `id`, or `id` itself when it was not corrected.
    static qint32 correctionBase(int grupa, qint32 id);

private:
    bool chosen(const BrowserSelection &s) const;
    // Opens the chosen document in the window of its group (1 browse, 2 change).
    void open(const BrowserSelection &s, int tryb);
    DocumentOpeners &m_openers;
};

} // namespace magazyn
