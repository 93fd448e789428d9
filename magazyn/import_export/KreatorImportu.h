#pragma once
// The DOS import wizard without its window: the six steps and their checks, the DOS data
// folder and its warehouses, and what the window shows (caption, buttons, end page). The
// window hands in what its controls hold before each change and shows the state after it.

#include "platform/dbase/DbaseTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace magazyn {

// What a page change hands over to the wizard's window.
class StronyImportu {
public:
    virtual ~StronyImportu() = default;
    // Leaving step 4 forward with goods ticked; false keeps the wizard on step 4.
    virtual bool ImportujTowary() = 0;
    // Entering step 6.
    virtual void OtworzPlikKontrahentow() = 0;
};

// The file that the path of step 2 must name.
inline const QString PlikLokale = QStringLiteral("lokale.dbf");

// True when the path names lokale.dbf (its file name in any case).
bool NazwaPlikuLokale(const QString &sciezka);
// The refusal of a file that is not lokale.dbf.
void OdmowaPlikuLokale();
// The check of the path of step 2: the folder of its lokale.dbf, or nullopt after a message
// (no path, no such file, named in the message, not lokale.dbf). A folder stands for its lokale.dbf.
std::optional<QString> SprawdzSciezke(const QString &sciezka);

class KreatorImportu {
public:
    explicit KreatorImportu(StronyImportu &strony) : m_strony(strony) { }

    // ---- what the controls hold -----------------------------------------------------------
    QString Sciezka; // txtpath
    bool Towary = true, Dostawcy = true, Odbiorcy = true;
    int WybranyPunkt = -1; // entry of lstmagazynyorvat
    qint32 MagazynId = 0;  // ID of the entry of lstmagazyny
    qint32 GrupaId = 0;    // ID of the entry of lstgrupy_kontrahentow

    // ---- state ----------------------------------------------------------------------------
    qint16 BiezacaKartka = 1;
    QString KatalogDos;                             // folder of the path's lokale.dbf
    std::optional<platform::dbase::Folder> BazaDos; // the DOS data, open from step 4 on
    QStringList PunktyDos;                          // entries of lstmagazynyorvat
    QList<qint16> NumeryPunktow;                    // their DOS warehouse numbers
    // The code page the DOS files are read in: none until the user chooses one, each file then
    // read in its header's (a file without the byte as CP852).
    std::optional<platform::text::CodePage> StronaKodowa;
    platform::text::CodePage StronaPokazana = platform::text::CodePage::Cp852; // lststronakodowa
    QStringList Podglad; // lstpodglad: "file (page): the names of its first records"

    // ---- what the window shows ------------------------------------------------------------
    QString Tytul = QStringLiteral("Kreator importu - ");
    bool Wstecz = false, Dalej = true;
    bool AnulujKoniec = false; // cmdanuluj reads "Koniec"
    bool Koniec = false;       // the end page is in front

    // Step 1 with its caption and buttons, as the window loads.
    void Zaladuj();
    // From step z to step na, which the checks may move on or back; nothing changes when a
    // check stops the change.
    void ZmienKartke(qint16 z, qint16 na);
    // Dalej and Wstecz.
    void Dalej_Click() { ZmienKartke(BiezacaKartka, qint16(BiezacaKartka + 1)); }
    void Wstecz_Click() { ZmienKartke(BiezacaKartka, qint16(BiezacaKartka - 1)); }
    // Opens KatalogDos afresh and, with goods ticked, lists the DOS warehouses of lokale.dbf;
    // false after a message naming the folder or file that cannot be read or holds none.
    bool OtworzDaneDos();
    void ZamknijDaneDos();
    // Step 3 shows the names of the first records of each DOS file in the page it is read in
    // (the page of lokale.dbf in the list); a file that cannot be read shows nothing.
    void OdswiezPodglad();
    // The user's page: every DOS file is read in it from now on.
    void WybierzStroneKodowa(platform::text::CodePage strona);
    // The end page in front of the current step; only Koniec and Pomoc act.
    void PokazKoniec();

private:
    StronyImportu &m_strony;
};

} // namespace magazyn
