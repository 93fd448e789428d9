#pragma once
// What the working windows need of the main window, which fills it when it opens them: every
// member may be left empty, and a window then does without it.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace magazyn {

struct OknoGlowne {
    std::function<void()> InitMagazyny; // the warehouse items of the main menu are built again
    // Makes a warehouse current; true closes every child window.
    std::function<void(qint32 numer, bool zamknijWszystkie)> UstawMagazyn;
    std::function<void()> RefreshAll; // every open window reads its data again

    // The company record read again: MalyPodatnik, and the company's name on the status bar.
    std::function<void()> InitFirma;
    // The first panel of the status bar.
    std::function<void(const QString &tekst)> UstawStatus;
    // The caption of the first item of the sales menu.
    std::function<void(const QString &tytul)> UstawTytulFaktury;
    // The side panel shown or hidden.
    std::function<void(bool widoczny)> PokazPanel;
    // The company list gives the company of database `baza` its new name.
    std::function<void(const QString &baza, const QString &nazwa)> ZmienNazweFirmy;
};

} // namespace magazyn
