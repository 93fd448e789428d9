/*
 * Walks through the DOS supplier table and then the buyer table, showing one record at a time and
 * turning the accepted ones into rows for KONTRAHENCI. Opening a file shows its first record;
 * accepting a record adds a row to m_doZapisu and shows the next. Nothing reaches the database
 * until the file is closed, when the queued rows are written in one transaction and the user is
 * told what was left out or cut. m_dos is set only while a file is in progress, and
 * PlikKontrahentow remembers which file was tried last, so each opening moves on from there.
 */
#include "magazyn/import_export/ImportKontrahentow.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/import_export/DaneDos.h"
#include "magazyn/import_export/KreatorImportu.h"
#include "magazyn/import_export/PodzialAdresu.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::dbase::DbaseError;
using platform::ui::MsgBox;
using platform::ui::vbInformation;

namespace magazyn {

namespace {

const QString PlikDostawcow = u"dostawcy"_s;
const QString PlikOdbiorcow = u"odbiorcy"_s;

// Text of a DOS column; nothing when the file lacks it.
std::optional<QString> poleKontrahenta(const platform::dbase::Table &t, qsizetype rekord, QStringView kolumna)
{
    const int i = t.fieldIndex(kolumna);
    if (i < 0)
        return std::nullopt;
    // A Null in an existing column gives "", so an empty optional means only that the column is
    // missing. Callers use the difference to try another column or to leave a column out of the
    // row.
    return DaneDos::Tekst(t.value(rekord, i));
}

// A value of the row to store; empty when it has none.
QString wartosc(const platform::db::FieldValues &v, QStringView kolumna)
{
    // Trimmed because the query in Kartoteka::jest trims the stored side as well.
    for (const auto &[k, w] : v)
        if (k == kolumna)
            return w.toString().trimmed();
    return {};
}

// The digits of a NIP: "PL 525-000-00-00" and "5250000000" are one.
QString cyfryNip(const QString &nip)
{
    QString cyfry = nip;
    // Text without a digit comes out empty, and such a customer is then compared by name and town.
    cyfry.removeIf([](QChar c) { return !c.isDigit(); });
    return cyfry;
}

// The customers the company holds, read inside the transaction that stores a file: the digits of
// their NIPs (either column), and the test by name and town for one without a NIP.
class Kartoteka {
public:
    explicit Kartoteka(platform::db::Database &db) : m_db(db)
    {
        // Both columns go into one set, read once, so checking a customer with a NIP needs no
        // query.
        for (auto rs = db.query(u"SELECT NIP, NIP2 FROM KONTRAHENCI"_s); !rs.eof(); rs.next())
            for (const QVariant &nip : rs.values())
                if (const QString c = cyfryNip(nip.toString()); !c.isEmpty())
                    m_nipy.insert(c);
    }

    // Whether the company holds the customer already: by its NIP's digits when it has one, else
    // by its name and town compared as the database compares text (without letter case). A
    // customer stored earlier in the same import counts.
    bool jest(const platform::db::FieldValues &v) const
    {
        // NIP2 is compared because it keeps up to 20 characters, while NIP is cut to 14. "PL
        // 525-000-00-00" has 16 characters, so its last two digits would be lost in NIP.
        if (const QString nip = cyfryNip(wartosc(v, u"NIP2")); !nip.isEmpty())
            return m_nipy.contains(nip);
        // Asked through the connection that does the inserts, so it also finds rows added earlier
        // in the open transaction. COALESCE makes a Null equal to the empty text that wartosc
        // gives for a column the row lacks.
        return m_db
            .scalar(u"SELECT 1 FROM KONTRAHENCI WHERE TRIM(COALESCE(NAZWA, '')) = ? COLLATE PL AND "
                    "TRIM(COALESCE(MIASTO, '')) = ? COLLATE PL LIMIT 1"_s,
                    {wartosc(v, u"NAZWA"), wartosc(v, u"MIASTO")})
            .isValid();
    }
    void dodany(const platform::db::FieldValues &v)
    {
        // The set was filled before the first insert, so a NIP just stored must be added by hand.
        // A customer without one needs nothing here, as the query finds its row.
        if (const QString nip = cyfryNip(wartosc(v, u"NIP2")); !nip.isEmpty())
            m_nipy.insert(nip);
    }

private:
    platform::db::Database &m_db;
    QSet<QString> m_nipy;
};

// The busy pointer for the length of a scope.
struct Zajety {
    Zajety() { basForm::Klepsydra(0); }
    ~Zajety() { basForm::Klepsydra(-1); }
    // A copy would run the destructor a second time and so call Klepsydra(-1) twice for one
    // Klepsydra(0).
    Zajety(const Zajety &) = delete;
    Zajety &operator=(const Zajety &) = delete;
};

} // namespace

// Loops until it finds a file with records or runs out of files. When a table cannot be opened it
// reports this and returns with m_dos empty; PlikKontrahentow already names that file, so the next
// call goes on to the one after it.
void ImportKontrahentow::OtworzPlikKontrahentow()
{
    if (m_dos)
        zamknijPlik(); // the rest of a file left by going back is abandoned
    for (;;) {
        // With both kinds ticked the name goes from "" to "dostawcy", then "odbiorcy", then the
        // end page. With only buyers ticked the first test fails and the second picks them at
        // once.
        if (PlikKontrahentow.isEmpty() && m_kreator.Dostawcy) {
            PlikKontrahentow = PlikDostawcow;
        } else if (PlikKontrahentow != PlikOdbiorcow && m_kreator.Odbiorcy) {
            PlikKontrahentow = PlikOdbiorcow;
        } else {
            m_kreator.PokazKoniec();
            return;
        }
        const bool dostawcy = PlikKontrahentow == PlikDostawcow;
        try {
            // Thrown so that missing DOS data takes the same reporting path as a table that cannot
            // be opened.
            if (!m_kreator.BazaDos)
                throw DbaseError(platform::dbase::ErrorNo::NoFolder, u"Dane programu dla DOS nie są otwarte."_s);
            m_dos = m_kreator.BazaDos->table(dostawcy ? u"zaopat.dbf"_s : u"kupcy.dbf"_s);
        } catch (const DbaseError &e) {
            MsgBox(u"Brak dostępu do pliku z kontrahentami"_s, vbInformation, u"Błąd"_s);
            if (platform::db::Workspace *ws = g().ObszarRoboczy) {
                ws->addError({e.number(), e.text()});
                Okno().ShowError(ws);
            } else {
                DaneDos::PokazBlad(e);
            }
            Zmiany::Kontrahenci();
            return;
        }
        Kto = dostawcy ? u"Dostawcy"_s : u"Odbiorcy"_s;
        if (m_dos->recordCount() > 0)
            break;
        // A file without records must not stay open: pokazRekord would read record 0 of it, and
        // PlikOtwarty would report it as in progress.
        m_dos.reset();
        MsgBox(u"W bazie nie ma żadnych kontrahentow"_s, platform::ui::vbOKOnly);
    }
    m_rekord = 0;
    pokazRekord();
    Zmiany::Kontrahenci();
}

// Fills the page from record m_rekord and splits its address. Needs m_dos set and m_rekord below
// its record count.
void ImportKontrahentow::pokazRekord()
{
    const platform::dbase::Table &t = *m_dos;
    QString nazwa, nazwa2;
    std::optional<QString> adres;
    if (PlikKontrahentow == PlikDostawcow) {
        nazwa = poleKontrahenta(t, m_rekord, u"dostawca").value_or(QString());
        adres = poleKontrahenta(t, m_rekord, u"adres");
    } else {
        if (t.hasField(u"odbiorca")) {
            nazwa = poleKontrahenta(t, m_rekord, u"odbiorca").value_or(QString());
        } else {
            nazwa = poleKontrahenta(t, m_rekord, u"nazwa1").value_or(QString());
            nazwa2 = poleKontrahenta(t, m_rekord, u"nazwa2").value_or(QString());
        }
        adres = poleKontrahenta(t, m_rekord, u"adres1");
        // Only a missing "adres1" column leads to "adres"; an empty address in an existing column
        // is kept as empty.
        if (!adres)
            adres = poleKontrahenta(t, m_rekord, u"adres");
    }
    // This placeholder is for the page only. ImportujKontrahenta reads the name from the table
    // again and does not use Firma.
    Firma = nazwa.trimmed().isEmpty() ? u"Nie nazwana"_s : nazwa;
    Firma2 = nazwa2;
    Adres = adres.value_or(QString());
    PodzielAdres(false);
}

void ImportKontrahentow::PodzielAdres(bool reczny)
{
    const PodzialAdresu::Wynik w = PodzialAdresu::PodzielAdres(Adres, ListaWyb);
    if (w.odmowa) {
        // While all records are being taken, only the first refusal opens a box, as otherwise each
        // bad address would stop the run. A split asked for by hand, or a record shown outside
        // such a run, reports every refusal.
        if (reczny || !m_wszyscy || !m_odmowaPokazana)
            MsgBox(u"Źle podałeś umiejscowienie kodu"_s, vbInformation, u"Błąd"_s);
        m_odmowaPokazana = true;
        if (!reczny) {
            // never the boxes of the customer before
            Ulica = Adres.trimmed().left(40);
            Kod.clear();
            Miasto.clear();
        }
        return;
    }
    Ulica = w.ulica;
    Kod = w.kod;
    Miasto = w.miasto;
}

// Builds the row from the DOS record and from the three address boxes as they stand, so the user's
// corrections are what gets queued. Needs an open file. After -1 the file is closed and its rows
// have been handed to the database, and the caller has to open the next one.
qint16 ImportKontrahentow::ImportujKontrahenta()
{
    const platform::dbase::Table &t = *m_dos;
    const bool dostawcy = PlikKontrahentow == PlikDostawcow;
    platform::db::FieldValues v;
    const auto ustaw = [&](const QString &kolumna, const QString &tekst, int dlugosc) {
        if (tekst.size() > dlugosc) {
            // Each cut value is counted, but its column is named once: two streets of 45
            // characters are both cut to 40, giving a count of 2 and a single ULICA in the list.
            ++m_skrocone;
            if (!m_skroconeKolumny.contains(kolumna))
                m_skroconeKolumny.append(kolumna);
        }
        v.append({kolumna, tekst.left(dlugosc)});
    };
    const auto zPola = [&](QStringView pole, const QString &kolumna, int dlugosc) {
        // A column the file lacks is left out of the row altogether instead of being stored as
        // empty.
        if (const auto tekst = poleKontrahenta(t, m_rekord, pole))
            ustaw(kolumna, *tekst, dlugosc);
    };

    if (dostawcy) {
        if (auto nazwa = poleKontrahenta(t, m_rekord, u"dostawca"))
            ustaw(u"NAZWA"_s, nazwa->isEmpty() ? u"Nie znana"_s : *nazwa, 50);
    } else if (t.hasField(u"odbiorca")) {
        zPola(u"odbiorca", u"NAZWA"_s, 50);
    } else {
        zPola(u"nazwa1", u"NAZWA"_s, 50);
        zPola(u"nazwa2", u"NAZWA2"_s, 100);
    }
    ustaw(u"ULICA"_s, Ulica, 40);
    ustaw(u"KOD"_s, Kod, 6);
    ustaw(u"MIASTO"_s, Miasto, 30);
    zPola(u"telefon", u"TELEFON"_s, 40);
    // The same text goes to both columns with different limits, so one long value can count as two
    // cuts. A non-empty value also marks the customer as a VAT payer, -1 standing for true.
    if (const auto nip = poleKontrahenta(t, m_rekord, u"nip_pesel")) {
        ustaw(u"NIP"_s, *nip, 14);
        ustaw(u"NIP2"_s, *nip, 20);
        v.append({u"PLATNIK_VAT"_s, nip->isEmpty() ? 0 : -1});
    }
    if (!dostawcy)
        zPola(u"nr_zezwol", u"NR_ZEZWOLENIA"_s, 15);
    v.append({u"GRUPA"_s, m_kreator.GrupaId});
    // Tells the two files apart in the shared table: 0 for a supplier, -1 for a buyer.
    v.append({u"ODBIORCA"_s, dostawcy ? 0 : -1});
    v.append({u"BANK_NAZWA"_s, QString(u""_s)});
    v.append({u"BANK_KONTO"_s, QString(u""_s)});
    v.append({u"PRZEDSTAWICIEL"_s, QString(u""_s)});
    m_doZapisu.append(std::move(v)); // stored with the rest of the file when it ends

    if (++m_rekord >= t.recordCount()) {
        // `t` refers to the table inside m_dos, which this call destroys, so `t` must not be used
        // after it.
        zamknijPlik();
        return -1;
    }
    pokazRekord();
    return 1;
}

// Catches its own failures, so closing a file always gets as far as its messages. The commit comes
// after the last row, so one failing row means that none of the file is stored.
int ImportKontrahentow::zapiszPlik()
{
    int juzSa = 0;
    try {
        platform::db::Database &db = companyDb();
        platform::db::Transaction t(db);
        Kartoteka kartoteka(db);
        for (const platform::db::FieldValues &v : std::as_const(m_doZapisu)) {
            if (kartoteka.jest(v)) {
                ++juzSa;
                continue;
            }
            db.insert(u"KONTRAHENCI"_s, v);
            kartoteka.dodany(v);
        }
        t.commit();
    } catch (const std::exception &) {
        // The whole queue counts as not stored, including customers already found to be held;
        // juzSa is zeroed so that they are not reported twice.
        m_niezapisane = int(m_doZapisu.size()); // none of the file: told when it ends
        juzSa = 0;
        if (platform::db::Workspace *ws = g().ObszarRoboczy)
            ws->clearErrors();
    }
    // Emptied after a failure too, or the next file would try to store these rows again.
    m_doZapisu.clear();
    return juzSa;
}

void ImportKontrahentow::zamknijPlik()
{
    // The name is taken before the table is released, because the messages below need it.
    const QString plik = m_dos ? QFileInfo(m_dos->path()).fileName() : QString();
    m_dos.reset();
    const int juzSa = zapiszPlik();
    QStringList zdania;
    if (m_niezapisane > 0)
        zdania.append(u"Z pliku %1 nie zapisano kontrahentów: %2."_s.arg(plik).arg(m_niezapisane));
    if (juzSa > 0)
        zdania.append(u"Pominięci kontrahenci z pliku %1, którzy już są w kartotece (ten sam NIP, a bez NIP-u ta "
                      "sama nazwa i miejscowość): %2."_s.arg(plik).arg(juzSa));
    if (m_skrocone > 0)
        zdania.append(u"Skrócone wartości za długie dla kartoteki: %1 (%2)."_s.arg(m_skrocone)
                          .arg(m_skroconeKolumny.join(u", "_s)));
    // The counters belong to one file and must start from zero for the next.
    m_niezapisane = 0;
    m_skrocone = 0;
    Zmiany::Kontrahenci();
    m_skroconeKolumny.clear();
    if (!zdania.isEmpty())
        MsgBox(zdania.join(u"\r\n"_s), vbInformation);
}

void ImportKontrahentow::cmdnastepny_Click()
{
    // Without an open file, for instance after one that could not be opened, the button only moves
    // on to the next file.
    if (!m_dos || ImportujKontrahenta() == -1)
        OtworzPlikKontrahentow();
}

void ImportKontrahentow::cmdpomin_Click()
{
    // The record is passed over simply by not being queued. Skipping the last one closes the file,
    // which stores the records accepted before it.
    if (m_dos && ++m_rekord < m_dos->recordCount()) {
        pokazRekord();
        return;
    }
    if (m_dos)
        zamknijPlik();
    OtworzPlikKontrahentow();
}

// Takes the record on show and the rest of its file, then opens the next file and stops there.
// m_wszyscy stays set during that opening, so a refused address in the new file's first record
// still falls under the rule of one box per run.
void ImportKontrahentow::cmdwszyscy_Click()
{
    Zajety zajety;
    m_wszyscy = true;
    m_odmowaPokazana = false;
    if (m_dos) {
        while (ImportujKontrahenta() == 1) {
        }
    }
    OtworzPlikKontrahentow();
    m_wszyscy = false;
}

void ImportKontrahentow::AddItem_Click(int wybrany)
{
    // A position outside the list, such as -1 when nothing is selected, is ignored.
    if (wybrany < 0 || wybrany >= ListaProp.size())
        return;
    ListaWyb.append(ListaProp.takeAt(wybrany));
}

void ImportKontrahentow::Clear_Click(int wybrany)
{
    if (wybrany < 0 || wybrany >= ListaWyb.size())
        return;
    // The entry goes to the end of ListaProp, not back to its old place. Taking it from one list
    // as it enters the other keeps it from being chosen twice.
    ListaProp.append(ListaWyb.takeAt(wybrany));
}

} // namespace magazyn
