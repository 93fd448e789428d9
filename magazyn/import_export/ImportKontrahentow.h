#pragma once
// Step 6 of the DOS import wizard without its window: the suppliers (zaopat.dbf) and then the
// buyers (kupcy.dbf), one record at a time, each address split into street, code and town by
// the order the user chose, stored in KONTRAHENCI with what the three boxes hold. The records of
// a file are stored together in one transaction when the file ends (or is left), leaving out a
// customer the company holds already (the same NIP digits, a country prefix aside, else the same
// name and town without letter case); how many were left out is said.

#include "platform/db/Database.h"
#include "platform/dbase/DbaseTable.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace magazyn {

class KreatorImportu;

class ImportKontrahentow {
public:
    // The wizard gives the DOS data, the ticked kinds, the group and the end page.
    explicit ImportKontrahentow(KreatorImportu &kreator) : m_kreator(kreator) { }

    // ---- what the page shows; the window writes the three boxes back before each action ----
    QString PlikKontrahentow; // "", "dostawcy", "odbiorcy"
    QString Kto;              // lblkto
    QString Firma, Firma2;    // lblfirma, lblfirma2
    QString Adres;            // txtadres
    QString Ulica, Kod, Miasto;
    QStringList ListaProp{QStringLiteral("Ulica"), QStringLiteral("Kod"), QStringLiteral("Miasto")};
    QStringList ListaWyb;
    bool AddItemWlaczony() const { return !ListaProp.isEmpty(); }
    bool ClearWlaczony() const { return !ListaWyb.isEmpty(); }
    bool SprawdzWlaczony() const { return ListaProp.isEmpty(); }

    // Starts the next file (its first record shown and split), or shows the end page.
    void OtworzPlikKontrahentow();
    // Stores the record on show and shows the next one: -1 when the file has ended, 1 otherwise.
    qint16 ImportujKontrahenta();
    // Splits the address on show. Refused by hand (Sprawdź), the boxes stay as they are; refused
    // for a record just shown, the street takes the whole line and code and town are emptied.
    void PodzielAdres(bool reczny);

    void cmdnastepny_Click();
    void cmdpomin_Click();
    void cmdwszyscy_Click();
    void cmdsprawdz_Click() { PodzielAdres(true); }
    // ">" moves entry `wybrany` of ListaProp to the end of ListaWyb; "<" the other way.
    void AddItem_Click(int wybrany);
    void Clear_Click(int wybrany);

    bool PlikOtwarty() const { return m_dos.has_value(); }

private:
    void pokazRekord();
    // Ends the file in progress: stores its records, saying what was not stored, left out or cut.
    void zamknijPlik();
    // Stores the records taken from the file in one transaction; how many were held already.
    int zapiszPlik();

    KreatorImportu &m_kreator;
    std::optional<platform::dbase::Table> m_dos; // KontrahenciDos
    qsizetype m_rekord = 0;
    bool m_wszyscy = false;        // "Wszyscy do końca" runs
    bool m_odmowaPokazana = false; // its refusal was shown in this run
    QList<platform::db::FieldValues> m_doZapisu; // the file's records taken, not stored yet
    int m_niezapisane = 0;         // rows of the file not stored
    int m_skrocone = 0;            // values of the file cut to their columns
    QStringList m_skroconeKolumny;
};

} // namespace magazyn
