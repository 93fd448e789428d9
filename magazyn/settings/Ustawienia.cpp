/*
 * Moves the program's settings between the database and a StanKontrolek, and checks them on the
 * way back. A table of entries ties a control to its column of tparametry and to a kind, which
 * decides how Wczytaj shows the value, what Sprawdz tests and what Zapisz stores; fonts, top
 * margin and printer are handled apart. The numbering fields come from magazyny and take part when
 * `numeracja` is set. Sprawdz has to accept a state before Zapisz gets it, because Zapisz uses the
 * parsed counters without testing them again. Program-wide values change after the commit, so a
 * failed save leaves them as they were.
 */
#include "magazyn/settings/Ustawienia.h"

#include "common/checks/FieldChecks.h"
#include "common/print/PrintState.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/NumerKasy.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/print/FontFaces.h"
#include "platform/print/PrinterDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/Folders.h"
#include "platform/shell/SystemPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFontDatabase>

#include <limits>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn::Ustawienia {

namespace {

// How a control shows its column of the settings row and what the save stores.
enum class Rodzaj {
    Tekst,      // the text, Null empty; stored as typed
    Marza,      // as stored; stored as an amount
    Stawka,     // as stored (rate 2: "0" for Null or 17); stored as typed
    Pozycja,    // list position = value - 1; stored position + 1
    TakNie,     // Yes/No column: ticked when true; stored true or false
    JedenZero,  // whole-number column: ticked when not 0; stored 1 or 0
    MinusJeden, // whole-number column: ticked when not 0; stored -1 or 0
    Sciezka,    // a text, the default path when empty
};

// One entry serves loading, checking and saving alike, so a plain new column needs just a line in
// kKolumny with the right kind.
struct Kolumna {
    const char16_t *kontrolka;
    const char16_t *kolumna;
    Rodzaj rodzaj;
    // Empty for the list and box kinds, which Sprawdz does not refuse.
    const char16_t *etykieta; // named when its value is refused
    // Sprawdz goes through the texts tab by tab with this number and returns it in Blad beside the
    // control.
    int zakladka;
};

// The columns of the settings row the window edits, by tab. The fonts, the top margin with
// the logo, and the printer have rules of their own below.
constexpr Kolumna kKolumny[] = {
    {u"txtcena1", u"cena1n", Rodzaj::Tekst, u"Cena 1", 0},
    {u"txtcena2", u"cena2n", Rodzaj::Tekst, u"Cena 2", 0},
    {u"txtcena3", u"cena3n", Rodzaj::Tekst, u"Cena 3", 0},
    {u"txtcena4", u"cena4n", Rodzaj::Tekst, u"Cena 4", 0},
    {u"txtcena5", u"cena5n", Rodzaj::Tekst, u"Cena 5", 0},
    {u"txtmarza(0)", u"Sprzedaz_marza_1", Rodzaj::Marza, u"Marża 1", 0},
    {u"txtmarza(1)", u"Sprzedaz_marza_2", Rodzaj::Marza, u"Marża 2", 0},
    {u"txtmarza(2)", u"Sprzedaz_marza_3", Rodzaj::Marza, u"Marża 3", 0},
    {u"txtmarza(3)", u"Sprzedaz_marza_4", Rodzaj::Marza, u"Marża 4", 0},
    {u"txtmarza(4)", u"Sprzedaz_marza_5", Rodzaj::Marza, u"Marża 5", 0},
    {u"lblileprzecinek", u"ilosc_przecinek", Rodzaj::Pozycja, u"", 0},
    {u"txtVat(0)", u"VAT_stawka1", Rodzaj::Stawka, u"Stawka 1", 1},
    {u"txtVat(1)", u"VAT_stawka2", Rodzaj::Stawka, u"Stawka 2", 1},
    {u"txtVat(2)", u"VAT_stawka3", Rodzaj::Stawka, u"Stawka 3", 1},
    {u"txtVat(3)", u"VAT_stawka4", Rodzaj::Stawka, u"Stawka 4", 1},
    {u"txtVat(4)", u"VAT_stawka5", Rodzaj::Stawka, u"Stawka 5", 1},
    {u"txtVat(5)", u"VAT_stawka6", Rodzaj::Stawka, u"Stawka 6", 1},
    {u"lstvat", u"VAT_standard", Rodzaj::Pozycja, u"", 1},
    {u"optnetto", u"kierunek_cen_od_netto", Rodzaj::TakNie, u"", 1},
    {u"chkrozszerzenia", u"roz_z_mag", Rodzaj::TakNie, u"", 1},
    {u"txtpodpis(0)", u"print_tekst0", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 1", 2},
    {u"txtpodpis(1)", u"print_tekst1", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 2", 2},
    {u"txtpodpis(2)", u"print_tekst2", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 3", 2},
    {u"txtpodpis(3)", u"print_tekst3", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 4", 2},
    {u"txtpodpis(4)", u"print_tekst4", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 5", 2},
    {u"txtpodpis(5)", u"print_tekst5", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 6", 2},
    {u"txtpodpis(6)", u"print_tekst6", Rodzaj::Tekst, u"Dodatkowy tekst pod fakturą, wiersz 7", 2},
    {u"chkDruk_Linii", u"print_druk_linii", Rodzaj::TakNie, u"", 2},
    {u"chkDruk_Platnika", u"print_druk_platnika", Rodzaj::TakNie, u"", 2},
    {u"chkdruk_indeks", u"print_druk_indeks", Rodzaj::TakNie, u"", 2},
    {u"chkparagon_prosty", u"print_paragon_prosty", Rodzaj::TakNie, u"", 2},
    {u"chkDataSprzedazy", u"formatdatasprz", Rodzaj::TakNie, u"", 2},
    {u"chkSrodekTransportu", u"druksrodektransportu", Rodzaj::TakNie, u"", 2},
    {u"chkdruk_org_kop", u"print_druk_org_kop", Rodzaj::TakNie, u"", 2},
    {u"chkdruk_dodatkowe", u"print_druk_dodatkowe", Rodzaj::TakNie, u"", 2},
    {u"chk_druknettobrutto", u"druk_nettobrutto", Rodzaj::JedenZero, u"", 2},
    {u"chk_drukwartoscbrutto", u"druk_wartoscbrutto", Rodzaj::JedenZero, u"", 2},
    {u"chkdrukIloscRazem", u"druk_iloscrazem", Rodzaj::MinusJeden, u"", 2},
    {u"chkDrukNrTekst", u"numer_tekst", Rodzaj::JedenZero, u"", 2},
    {u"txtnaglowek(0)", u"df_naglowek1", Rodzaj::Tekst, u"Nagłówek paragonu fiskalnego, wiersz 1", 3},
    {u"txtnaglowek(1)", u"df_naglowek2", Rodzaj::Tekst, u"Nagłówek paragonu fiskalnego, wiersz 2", 3},
    {u"txtnaglowek(2)", u"df_naglowek3", Rodzaj::Tekst, u"Nagłówek paragonu fiskalnego, wiersz 3", 3},
    {u"txtstopka(0)", u"df_stopka1", Rodzaj::Tekst, u"Stopka paragonu fiskalnego, wiersz 1", 3},
    {u"txtstopka(1)", u"df_stopka2", Rodzaj::Tekst, u"Stopka paragonu fiskalnego, wiersz 2", 3},
    {u"txtstopka(2)", u"df_stopka3", Rodzaj::Tekst, u"Stopka paragonu fiskalnego, wiersz 3", 3},
    {u"chkFiskDo(0)", u"pf_do1", Rodzaj::TakNie, u"", 3},
    {u"chkFiskDo(1)", u"pf_do2", Rodzaj::TakNie, u"", 3},
    {u"chkFiskDo(2)", u"pf_do3", Rodzaj::TakNie, u"", 3},
    {u"lstnr_portu", u"df_port", Rodzaj::Pozycja, u"", 3},
    {u"chkDruk_POSNET", u"DRUK_POSNET", Rodzaj::TakNie, u"", 3},
    {u"chkkom_roz", u"kom_roz", Rodzaj::TakNie, u"", 4},
    {u"chkServery(0)", u"wystaw_kasa", Rodzaj::TakNie, u"", 4},
    {u"chkServery(1)", u"wystaw_przelewy", Rodzaj::TakNie, u"", 4},
    {u"txtServerPath(0)", u"baza_kasa", Rodzaj::Sciezka, u"Ścieżka dostępu do bazy danych w programie Duve", 4},
    {u"txtServerPath(1)", u"baza_przelewy", Rodzaj::Sciezka,
     u"Ścieżka dostępu do bazy danych w programie Dadudude", 4},
    {u"txtOpis2", u"opis2", Rodzaj::Tekst, u"Nagłowek 1", 4},
    {u"txtOpis3", u"opis3", Rodzaj::Tekst, u"Nagłowek 2", 4},
    {u"txtOpis4", u"opis4", Rodzaj::Tekst, u"Nagłowek 3", 4},
    {u"chkLogo", u"druk_logo", Rodzaj::JedenZero, u"", 4},
    {u"chkLewe_Menu", u"lewe_menu", Rodzaj::JedenZero, u"", 4},
};

// The two fonts: field, column, label and the words of the "Brak fontu" message.
struct Czcionka {
    const char16_t *kontrolka;
    const char16_t *kolumna;
    const char16_t *etykieta;
    // Carries its own blanks and dash, because the message joins it directly between two pieces of
    // text.
    const char16_t *rodzaj;
};
// The order matters: sprobujCzcionki takes entry 0 as the preview font, and Zapisz picks entry 1
// for printing and entry 0 for the preview by index.
constexpr Czcionka kCzcionki[] = {
    {u"lblpodglad_font", u"print_podglad_font", u"Font podglądu", u" ekranowego - "},
    {u"lbldruk_font", u"print_druk_font", u"Font drukarki", u" drukarki - "},
};

// The numbering fields of the counters' row (Liczniki::WierszLicznikow): field, column, kind of
// its documents and label.
struct Licznik {
    const char16_t *kontrolka;
    const char16_t *kolumna;
    // Handed to Liczniki::NajmniejszeWolne to ask for the lowest number still free for this kind
    // of document.
    const char16_t *kod;
    const char16_t *etykieta;
};
// Zapisz builds its list of codes from this table and then walks both by the same index, so answer
// i belongs to entry i.
constexpr Licznik kLiczniki[] = {
    {u"txtparagon", u"Paragon", u"PAS", u"Paragon"},
    {u"txtrachunek", u"Rachunek", u"RUS", u"Faktura VAT fisk"},
    {u"txtfaktura", u"Faktura", u"FVS", u"Faktura VAT"},
    {u"txtparagon_kor", u"Paragon_kor", u"PASK", u"Paragon korekta"},
    {u"txtrachunek_kor", u"Rachunek_kor", u"RUSK", u"Faktura VAT fisk. kor"},
    {u"txtfaktura_kor", u"Faktura_kor", u"FVSK", u"Faktura korekta"},
    {u"txtFakturaProforma", u"FakturaProforma", u"FPS", u"Faktura Proforma"},
};

// These controls are handled outside kKolumny or need a rule beyond their entry there. The names
// serve as keys of the state, so they must match the object names in the window exactly.
const QString Margines = u"txtMarginesG"_s;
const QString Logo = u"chkLogo"_s;
const QString Drukarki = u"lstDrukarki"_s;
const QString Kasa = u"txtKasa"_s;
const QString NumerNoty = u"numer_noty"_s;
const QString RozszerzenieNoty = u"nota_roz"_s;
constexpr int ZakladkaNumeracji = 0, ZakladkaInne = 4, ZakladkaNoty = 5;

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// Null counts as not ticked. For whole numbers 1 and -1 both read as true, which lets one function
// serve all three kinds of check box.
bool prawda(const QVariant &v) { return !v.isNull() && v.toBool(); }

// The printer the program prints on now: the one the shell chose, else the system's default.
QString biezacaDrukarka()
{
    // The cast gives null both when no program printer is set and when it is of another class;
    // either way the system default is used.
    if (const auto *p = dynamic_cast<const platform::print::PrinterDevice *>(common::ProgramPrinter()))
        return p->printerName();
    return platform::shell::defaultPrinterName();
}

// "Drukarka" of section "Load": nothing in the system writes it; -1 when it is not a number.
int zapisanaDrukarka()
{
    // The flag separates a stored 0, a valid position, from a text that is no number, which toInt
    // would also turn into 0.
    bool ok = false;
    const int n = platform::settings::GetSetting(Aplikacja, u"Load"_s, u"Drukarka"_s, u"-1"_s).toInt(&ok);
    return ok ? n : -1;
}

void wypelnijDrukarki(Wczytane &w)
{
    w.drukarki = platform::shell::printerNames();
    const QString biezaca = biezacaDrukarka();
    const int zapisana = zapisanaDrukarka();
    const int pozycja = platform::shell::printerPosition(w.drukarki, biezaca, zapisana);
    // Only selected here: the program's printer changes when the settings are stored, so a
    // window left without storing leaves the printer as it was.
    w.stan.listy.insert(Drukarki, pozycja);
}

// Fills the two font fields. A font that is missing on this computer gets a message in
// brakiFontow, with the stored name in it, and the field gets a substitute.
void sprobujCzcionki(const platform::db::RecordSet &rs, Wczytane &w)
{
    for (const Czcionka &c : kCzcionki) {
        const int i = rs.findColumn(text(c.kolumna));
        const QString nazwa = i >= 0 ? Module1::BezNull(rs.value(i)) : QString();
        const bool podglad = &c == &kCzcionki[0];
        if (CzcionkaZainstalowana(nazwa)) {
            // The shown name may differ from the stored one: a stored "Arial" appears as "Arial
            // CE" and is saved that way next time.
            w.stan.teksty.insert(text(c.kontrolka), CzcionkaCE(nazwa));
            continue;
        }
        // The preview falls back to the first family on the system. The printing font stays empty
        // instead, which Zapisz takes as an order to keep the stored name.
        w.stan.teksty.insert(text(c.kontrolka), podglad ? QFontDatabase::families().value(0) : QString());
        w.brakiFontow << u"Nie znalazłem na twoim komputerze fontu"_s + text(c.rodzaj) + nazwa + u".\r"_s
                             + u"Podstawiam zamiast niego inny font.\r"_s + u"Wybierz sam jakiś font."_s;
    }
}

// The lengths of the text columns of a table (of one column, when named) by lower-case name,
// from their declared types ("TEXT(20)"); a column without one has no limit.
QHash<QString, int> dlugosci(Database &db, const QString &tabela, const QString &kolumna = QString())
{
    QHash<QString, int> d;
    // An unknown table gives an empty map, and with it no length limits.
    if (!db.tableExists(tabela))
        return d;
    // the columns as the connection keeps them, read again only after a change of the table
    for (const platform::db::FieldInfo &f : db.fields(tabela)) {
        if (!kolumna.isEmpty() && f.name.compare(kolumna, Qt::CaseInsensitive) != 0)
            continue;
        const QString &typ = f.declaredType;
        const qsizetype od = typ.indexOf(u'('), doo = typ.indexOf(u')');
        // For "TEXT(20)" the brackets are at 4 and 7, so two characters from position 5 give 20. A
        // size that is not a number gives 0, which zaDlugi treats as no limit.
        if (typ.startsWith(u"TEXT"_s, Qt::CaseInsensitive) && od > 0 && doo > od)
            d.insert(f.name.toLower(), typ.mid(od + 1, doo - od - 1).toInt());
    }
    return d;
}

// The keys are lower-case, so the name is lowered too. A column without an entry gives 0, meaning
// no limit.
int dlugosc(const QHash<QString, int> &dlugosci, const QString &kolumna) { return dlugosci.value(kolumna.toLower()); }

std::optional<Blad> zaDlugi(const QString &tekst, int limit, const QString &etykieta, const QString &kontrolka,
                            int zakladka)
{
    // A text exactly as long as the limit passes: with a limit of 20, 20 characters are accepted
    // and 21 refused.
    if (limit <= 0 || tekst.size() <= limit)
        return std::nullopt;
    return Blad{u"Pole „%1” – tekst za długi (najwyżej %2 znaków)."_s.arg(etykieta).arg(limit), kontrolka, zakladka};
}

// The message quotes the text without its outer blanks, so an empty field shows as two quotes with
// nothing between.
Blad nieLiczba(const StanKontrolek &s, const QString &kontrolka, int zakladka)
{
    return Blad{u"'"_s + common::trimBlanks(s.tekst(kontrolka)) + u"' nie jest liczbą."_s, kontrolka, zakladka};
}

std::optional<qint64> calkowita(const QString &tekst, qint64 od, qint64 doo)
{
    return common::wholeNumber(tekst, od, doo);
}

// The counters are stored as 32-bit numbers. Checking against this range is what lets Zapisz
// narrow the parsed value to qint32 without changing it.
constexpr qint64 MinLong = std::numeric_limits<qint32>::min(), MaxLong = std::numeric_limits<qint32>::max();

// The top margin as it is written: 30 with the logo, else the field's whole number.
qint16 marginesGorny(const StanKontrolek &s)
{
    // With the logo ticked the field is not read at all, which is why Sprawdz does not test it
    // then.
    if (s.zaznaczone(Logo))
        return 30;
    // The range is that of qint16, so the cast keeps the value. Sprawdz has refused unreadable
    // text before; the 0 is a fallback for a state that was not checked.
    return qint16(calkowita(s.tekst(Margines), -32768, 32767).value_or(0));
}

QString czcionkaDoZapisu(const StanKontrolek &s, const Czcionka &c, const QString &zapisana)
{
    // The ending is added before the test for empty, as CzcionkaCE returns an empty name
    // unchanged.
    const QString nazwa = CzcionkaCE(s.tekst(text(c.kontrolka)));
    return nazwa.isEmpty() ? zapisana : nazwa;
}

} // namespace

// ---- loading ------------------------------------------------------------------------------

Wczytane Wczytaj(Database &db)
{
    Wczytane w;
    StanKontrolek &s = w.stan;
    // The working mode comes from the program's globals, not from the settings row. Modes count
    // from 1 and list positions from 0, so mode 1 selects position 0.
    s.listy.insert(u"lstTrybPracyMagazynu"_s, g().TrybMagazynu - 1);
    auto rs = db.query(u"SELECT * FROM tparametry LIMIT 1"_s);
    // Without a settings row the state holds just the working mode and the printer.
    if (!rs.eof()) {
        for (const Kolumna &k : kKolumny) {
            const int i = rs.findColumn(text(k.kolumna));
            // A column the table lacks makes no entry, so showing the state does not touch that
            // control.
            if (i < 0)
                continue;
            const QVariant v = rs.value(i);
            const QString kontrolka = text(k.kontrolka);
            switch (k.rodzaj) {
            case Rodzaj::Tekst:
            case Rodzaj::Marza:
                s.teksty.insert(kontrolka, Module1::BezNull(v));
                break;
            case Rodzaj::Stawka: {
                const QString stawka = Module1::BezNull(v);
                const bool druga = kontrolka == u"txtVat(1)"_s;
                // Just the second rate is rewritten: a stored 17 or Null appears as "0", and the
                // next save stores that "0". Other rates are shown as they are.
                s.teksty.insert(kontrolka, druga && (v.isNull() || stawka.trimmed() == u"17"_s) ? u"0"_s : stawka);
                break;
            }
            case Rodzaj::Pozycja:
                // A stored 3 selects position 2 and is saved as 3 again. Null becomes -1, nothing
                // chosen, which is saved as 0; that 0 loads as -1 once more.
                s.listy.insert(kontrolka, v.isNull() ? -1 : v.toInt() - 1);
                break;
            case Rodzaj::TakNie:
            case Rodzaj::JedenZero:
            case Rodzaj::MinusJeden:
                s.pola.insert(kontrolka, prawda(v));
                break;
            case Rodzaj::Sciezka: {
                const QString sciezka = Module1::BezNull(v);
                // The proposed path lands in the field like a typed one, so saving the window
                // stores it.
                s.teksty.insert(kontrolka, sciezka.isEmpty() ? DomyslnaSciezka() : sciezka);
                break;
            }
            }
        }
        // The pair of options has one column between them; the second is set as the opposite of
        // the first so that exactly one is chosen.
        s.pola.insert(u"optbrutto"_s, !s.zaznaczone(u"optnetto"_s));
        if (const int i = rs.findColumn(u"druk_MarginesG"); i >= 0)
            s.teksty.insert(Margines, Module1::BezNull(rs.value(i)));
        sprobujCzcionki(rs, w);
    }
    // The settings query is released here, before the printers are looked up, as nothing more is
    // read from it.
    rs = {};
    wypelnijDrukarki(w);
    return w;
}

// True when both rows were found and read. On false the texts already inserted stay in `stan`, so
// the result has to be looked at before the fields are relied on.
bool WczytajNumeracje(Database &db, StanKontrolek &stan)
{
    try {
        auto rs = db.query(u"SELECT * FROM magazyny WHERE id = 1"_s);
        if (rs.eof())
            return false;
        const auto pole = [](platform::db::RecordSet &r, StanKontrolek &s, const QString &kontrolka,
                             const QString &kolumna) {
            // A missing column is skipped without failing the whole read.
            if (const int i = r.findColumn(kolumna); i >= 0)
                s.teksty.insert(kontrolka, Module1::BezNull(r.value(i)));
        };
        // These three are taken from warehouse 1, whichever warehouse does the numbering; the
        // document counters below may come from another row.
        pole(rs, stan, Kasa, u"nr_kasy"_s);
        pole(rs, stan, NumerNoty, u"Nota"_s);
        pole(rs, stan, RozszerzenieNoty, u"Nota_roz"_s);
        // the document counters of the warehouse that numbers now
        auto liczniki = db.query(u"SELECT * FROM magazyny WHERE id = ?"_s, {Liczniki::WierszLicznikow()});
        if (liczniki.eof())
            return false;
        for (const Licznik &l : kLiczniki)
            pole(liczniki, stan, text(l.kontrolka), text(l.kolumna));
        return true;
    } catch (const platform::db::DbError &) {
        // A database failure gets the same answer as a missing row and is not passed on to the
        // caller.
        return false;
    }
}

// ---- rules of the fields ----------------------------------------------------------------------

QString DomyslnaSciezka()
{
    // Only a file that is there is proposed; none leaves the other program its own company.
    const QString plik = platform::shell::databasesFolder(g().KatalogProgramu) + u"firma1.mdb"_s;
    // The path goes into a text field, hence the platform's own separators.
    return QFileInfo(plik).isFile() ? QDir::toNativeSeparators(plik) : QString();
}

QString CzcionkaCE(const QString &nazwa)
{
    // The match is exact, so "Arial" becomes "Arial CE", while "arial" and "Arial CE" come back
    // unchanged. A second pass therefore adds nothing, which matters because loading, checking and
    // saving all apply it; Sprawdz measures the length with the ending included.
    for (const QString &twarz : {u"Arial"_s, u"Times New Roman"_s, u"Courier New"_s})
        if (nazwa == twarz)
            return nazwa + u" CE"_s;
    return nazwa;
}

bool CzcionkaZainstalowana(const QString &nazwa)
{
    // The test is made on the face that resolveFace answers, not on the stored name; an empty
    // answer counts as not installed.
    const QString twarz = platform::print::resolveFace(nazwa);
    return !twarz.isEmpty() && QFontDatabase::hasFamily(twarz);
}

// The second entry is an empty text rather than left out, so that 8 and 5 keep the third and
// fourth places.
QStringList StawkiOd2011() { return {u"23"_s, QString(), u"8"_s, u"5"_s}; }

// The 30 has to agree with marginesGorny, which writes the same value whenever the logo is ticked.
QString MarginesLogo(bool logo) { return logo ? u"30"_s : u"1"_s; }

QStringList BlokowaneRamki()
{
    return {u"franazwy"_s,     u"fraile"_s,           u"framarze"_s,     u"fratryb"_s,     u"frastawki"_s,
            u"frakierunek"_s,  u"franumeracja"_s,     u"frafont"_s,      u"fratekstdod"_s, u"fraopcje"_s,
            u"fraposnet"_s,    u"franaglowek"_s,      u"fraparametry"_s, u"frastopka"_s,   u"fradrukujpar"_s,
            u"frainne"_s,      u"fraserwery"_s,       u"frmGornyMargines"_s, u"notypic"_s, u"okresy_nt"_s,
            u"franaglowki"_s,  u"fraLewemenu"_s,      u"fraDrukarka"_s};
}

// ---- OK -----------------------------------------------------------------------------------------

std::optional<Blad> Sprawdz(Database &db, const StanKontrolek &s, bool numeracja)
{
    platform::db::ReadSnapshot odczyt(db); // the look-ups of the columns' lengths under one lock
    const QHash<QString, int> parametry = dlugosci(db, u"tparametry"_s);
    // Gives the first text of one tab that is too long for its column, in table order. Margins are
    // left out because they are stored as amounts, not as texts.
    const auto teksty = [&](int zakladka) -> std::optional<Blad> {
        for (const Kolumna &k : kKolumny)
            if (k.zakladka == zakladka && (k.rodzaj == Rodzaj::Tekst || k.rodzaj == Rodzaj::Stawka
                                           || k.rodzaj == Rodzaj::Sciezka))
                if (auto b = zaDlugi(s.tekst(text(k.kontrolka)), dlugosc(parametry, text(k.kolumna)),
                                     text(k.etykieta), text(k.kontrolka), zakladka))
                    return b;
        return std::nullopt;
    };

    // tab 0: the counters, the price names, the margins
    if (numeracja)
        for (const Licznik &l : kLiczniki)
            if (!calkowita(s.tekst(text(l.kontrolka)), MinLong, MaxLong))
                return nieLiczba(s, text(l.kontrolka), ZakladkaNumeracji);
    // A separate rule from the counters above: NumerKasy decides what is a valid number, and
    // ZlyNumerKasy words the refusal.
    if (numeracja && !NumerKasy(s.tekst(Kasa)))
        return Blad{ZlyNumerKasy(s.tekst(Kasa)), Kasa, ZakladkaNumeracji};
    if (auto b = teksty(0))
        return b;
    for (const Kolumna &k : kKolumny) {
        // A working copy is passed to KwotaZTekstu, so the state keeps the text as typed.
        QString t = s.tekst(text(k.kontrolka));
        if (k.rodzaj == Rodzaj::Marza && !basForm::KwotaZTekstu(t))
            return nieLiczba(s, text(k.kontrolka), k.zakladka);
    }
    // tab 1: rates 1 to 5 (the sixth may hold "zw", "np", ...)
    for (const Kolumna &k : kKolumny) {
        // Blanks alone count as empty, and an empty rate is allowed.
        const QString t = common::trimBlanks(s.tekst(text(k.kontrolka)));
        // The table holds bare pointers, so one side is made a string view; comparing two pointers
        // would compare addresses and not the names.
        if (k.rodzaj == Rodzaj::Stawka && k.kontrolka != std::u16string_view(u"txtVat(5)") && !t.isEmpty()
            && !common::readNumber(t))
            return nieLiczba(s, text(k.kontrolka), k.zakladka);
    }
    // Tab 0 was done above, and no entry of kKolumny lies beyond tab 4. Going upwards names the
    // refused text on the lowest tab first.
    for (int zakladka = 1; zakladka <= 4; ++zakladka)
        if (auto b = teksty(zakladka))
            return b;
    // tab 2: the fonts
    for (const Czcionka &c : kCzcionki)
        if (auto b = zaDlugi(CzcionkaCE(s.tekst(text(c.kontrolka))), dlugosc(parametry, text(c.kolumna)),
                             text(c.etykieta), text(c.kontrolka), 2))
            return b;
    // tab 4: the top margin, unless the logo sets it
    if (!s.zaznaczone(Logo) && !calkowita(s.tekst(Margines), -32768, 32767))
        return nieLiczba(s, Margines, ZakladkaInne);
    // tab 5: the interest-note number and its suffix
    if (numeracja) {
        // The interest-note number has to fit the same 32-bit range as the counters, as Zapisz
        // narrows it in the same way.
        if (!calkowita(s.tekst(NumerNoty), MinLong, MaxLong))
            return nieLiczba(s, NumerNoty, ZakladkaNoty);
        // The suffix belongs to magazyny, not tparametry, so its limit is looked up separately and
        // for this one column.
        if (auto b = zaDlugi(s.tekst(RozszerzenieNoty), dlugosc(dlugosci(db, u"magazyny"_s, u"Nota_roz"_s), u"Nota_roz"_s),
                             u"Rozszerzenie numeru noty"_s, RozszerzenieNoty, ZakladkaNoty))
            return b;
    }
    return std::nullopt;
}

// Gathers the column values first, then writes the settings row and, with `numeracja`, the
// numbering in one transaction. An exception leaves before the commit and before any program-wide
// value is touched. The result carries what the window has to act on or show afterwards.
Wynik Zapisz(Database &db, const StanKontrolek &s, bool numeracja)
{
    Wynik wynik;
    platform::db::FieldValues v;
    for (const Kolumna &k : kKolumny) {
        const QString kolumna = text(k.kolumna);
        const QString kontrolka = text(k.kontrolka);
        switch (k.rodzaj) {
        case Rodzaj::Tekst:
        case Rodzaj::Stawka:
        case Rodzaj::Sciezka:
            v.append({kolumna, s.tekst(kontrolka)});
            break;
        case Rodzaj::Marza: {
            QString t = s.tekst(kontrolka);
            // NaKwote gets a copy, and the margin is stored as an amount; the same conversion
            // fills the globals below, so both hold the same value.
            v.append({kolumna, QVariant::fromValue(basForm::NaKwote(t))});
            break;
        }
        case Rodzaj::Pozycja:
            v.append({kolumna, s.pozycja(kontrolka) + 1});
            break;
        case Rodzaj::TakNie:
            v.append({kolumna, s.zaznaczone(kontrolka)});
            break;
        case Rodzaj::JedenZero:
            v.append({kolumna, s.zaznaczone(kontrolka) ? 1 : 0});
            break;
        case Rodzaj::MinusJeden:
            // Loading ticks the box for any value but 0, so the sign matters only to other readers
            // of the column.
            v.append({kolumna, s.zaznaczone(kontrolka) ? -1 : 0});
            break;
        }
    }
    v.append({u"druk_MarginesG"_s, marginesGorny(s)});
    const int drukarka = s.pozycja(Drukarki);
    // With no printer chosen the column stays out of the update and keeps its stored value; the
    // program's printer is left alone further down as well.
    if (drukarka >= 0)
        v.append({u"drukarka"_s, drukarka});

    // Collects a line for each counter that had to be raised, for the message at the end.
    QStringList przesuniete;
    {
        platform::db::Transaction t(db);
        // The rowid singles out the row for the update. The printing font is column 1 here and the
        // preview font column 2, the reverse of the order in kCzcionki.
        auto rs = db.query(u"SELECT rowid, print_druk_font, print_podglad_font FROM tparametry LIMIT 1"_s);
        // Nothing is inserted when the row is missing; the save fails instead.
        if (rs.eof())
            throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak wiersza ustawień firmy."_s);
        const QVariant wiersz = rs.value(0);
        // an emptied font field keeps the stored name
        const QString druku = czcionkaDoZapisu(s, kCzcionki[1], rs.getString(1));
        const QString podgladu = czcionkaDoZapisu(s, kCzcionki[0], rs.getString(2));
        // The row's values are copied by now, so the query is closed before the same table is
        // updated.
        rs = {};
        v.append({u"print_druk_font"_s, druku});
        v.append({u"print_podglad_font"_s, podgladu});
        db.update(u"tparametry"_s, u"rowid"_s, wiersz, v);
        if (numeracja) {
            platform::db::FieldValues m, liczniki;
            const std::optional<qint32> kasa = NumerKasy(s.tekst(Kasa)); // Sprawdz refused any other
            if (!kasa)
                throw platform::db::DbError(platform::db::ErrorNo::BadValue, ZlyNumerKasy(s.tekst(Kasa)));
            m.append({u"nr_kasy"_s, *kasa});
            QStringList kody;
            for (const Licznik &l : kLiczniki)
                kody.append(text(l.kod));
            const QList<std::optional<qint32>> wolne = Liczniki::NajmniejszeWolne(kody);
            for (qsizetype i = 0; i < kody.size(); ++i) {
                const Licznik &l = kLiczniki[i];
                // The optional is read without a test, so Sprawdz must have accepted this very
                // state with `numeracja` set.
                const qint32 wpisany = qint32(*calkowita(s.tekst(text(l.kontrolka)), MinLong, MaxLong));
                // A kind without an answer counts as starting from 1, so a typed 0 or negative
                // number is raised to 1.
                const qint32 wolny = wolne[i].value_or(1);
                if (wpisany < wolny)
                    przesuniete << u"%1: %2 (wpisano %3)"_s.arg(text(l.etykieta)).arg(wolny).arg(wpisany);
                // The larger number wins. With 120 the lowest free and 100 typed, 120 is stored
                // and the user is told "Faktura VAT: 120 (wpisano 100)"; a typed 130 stays 130
                // without a word.
                liczniki.append({text(l.kolumna), std::max(wpisany, wolny)});
            }
            // Unlike the document counters, the note number is stored as typed, with no comparison
            // against numbers in use.
            m.append({u"Nota"_s, qint32(*calkowita(s.tekst(NumerNoty), MinLong, MaxLong))});
            m.append({u"Nota_roz"_s, s.tekst(RozszerzenieNoty)});
            // Exactly one row has to change. Throwing here comes before the commit, so the
            // settings row written above is not kept on its own.
            if (db.update(u"magazyny"_s, u"id"_s, 1, m) != 1)
                throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak magazynu numer 1."_s);
            // This may be warehouse 1 again; the two updates then meet in one row but write
            // different columns.
            const qint32 magazyn = Liczniki::WierszLicznikow();
            if (db.update(u"magazyny"_s, u"id"_s, magazyn, liczniki) != 1)
                throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow,
                                            u"Brak magazynu numer %1."_s.arg(magazyn));
        }
        t.commit();
        // The fonts in memory follow the commit, so printing does not switch to names that were
        // not stored.
        common::PrintState &druk = common::printState();
        druk.CzcionkaDruku = druku;
        druk.CzcionkaPodgladu = podgladu;
    }

    // the program-wide values, once both rows are committed
    Globals &p = g();
    // The globals count margins from 1 and the controls from 0: margin 1 comes from txtmarza(0).
    // Element 0 is not written here.
    for (int m = 1; m <= 5; ++m) {
        QString t = s.tekst(u"txtmarza(%1)"_s.arg(m - 1));
        p.MarzeZakupu[std::size_t(m)] = basForm::NaKwote(t);
    }
    // Slot 0 holds the number of the standard rate, not a rate: list position 0 is passed as "1".
    // Slots 1 to 6 then take the rates from txtVat(0) to txtVat(5).
    Module1::SetStawkaVat(0, QString::number(s.pozycja(u"lstvat"_s) + 1));
    for (int slot = 1; slot <= 6; ++slot)
        Module1::SetStawkaVat(slot, s.tekst(u"txtVat(%1)"_s.arg(slot - 1)));
    // One choice sets both the general price direction and that of the current document.
    p.CenyOdNetto = p.KierunekCenDokumentu = s.zaznaczone(u"optnetto"_s);
    p.NumerTekstowy = s.zaznaczone(u"chkDrukNrTekst"_s) ? 1 : 0;
    p.MiejscaIlosci = s.pozycja(u"lblileprzecinek"_s) + 1;
    p.DrukLogo = s.zaznaczone(Logo) ? 1 : 0;
    // Worked out by the same function as the stored column, so the running program and the
    // database agree.
    p.MarginesGornyDokumentu = marginesGorny(s);
    // UstawDrukarke may be unset, so it is tested before the call.
    if (drukarka >= 0 && p.UstawDrukarke)
        p.UstawDrukarke(drukarka);
    // The menu is not changed from here; the caller gets the choice and acts on it.
    wynik.leweMenu = s.zaznaczone(u"chkLewe_Menu"_s);
    // The text stays empty when no counter was raised, which tells the caller there is nothing to
    // show.
    if (!przesuniete.isEmpty())
        wynik.liczniki = u"Liczniki nie mogą wskazywać numerów już wykorzystanych w tym roku. Ustawiono:\r\n"_s
                         + przesuniete.join(u"\r\n"_s);
    return wynik;
}

} // namespace magazyn::Ustawienia
