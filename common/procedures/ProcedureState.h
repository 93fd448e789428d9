#pragma once
// Program-wide state of the common procedures of przelewy and kasa: what the program tells
// them at start-up (its settings application, help file, main window) and what they keep
// between calls (busy count, outcome of the last field check, status progress, hints).
// One instance, reached through common::procedures(); resetProcedures() starts a test clean.

#include <QPointer>
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace common {

class StatusStrip;

struct ProcedureState {
    // ---- set by the program's shell ----------------------------------------------------
    QString Aplikacja;        // settings application of the program ("Dadudude", "Duve")
    QString KatalogAplikacji; // program folder (the help file lies there)
    QString PlikPomocy;       // the help file's name ("przelewy.htm")
    QPointer<QMdiArea> ObszarOkien;    // the main window's client area, where child windows go
    QPointer<StatusStrip> PasekStatusu; // the main window's status strip
    bool JednoOkno = false;            // one child window at a time
    std::function<void()> ZamknijWszystkie; // the main window's close-all command

    // ---- kept by the procedures ----------------------------------------------------------
    qint16 LicznikKlepsydry = 0; // pending busy requests
    qint16 BladWalidacji = 0;    // -1 after a failed field check, 0 otherwise
    QString SprawdzanyTekst;     // trimmed text of the field checked last
    qint16 PostepStatusu = 0;    // progress given last to basMsg::Status

    // ---- hints -----------------------------------------------------------------------------
    bool PodpowiedziWlaczone = false;
    double PodpowiedzX = 0; // twips, in the owning window
    double PodpowiedzY = 0;
    QString FormaPodpowiedzi; // object name of the window owning the hint
};

ProcedureState &procedures();
void resetProcedures();

} // namespace common
