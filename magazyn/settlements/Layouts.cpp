/*
 * Turns one interest note or one payment demand into printable pages without drawing anything. A
 * load function first copies the database rows into a plain struct; a form function then has
 * zbuduj lay out the blank design, writes the texts into its fields by name and passes the table
 * rows to fillTable. wypelnij_formularz picks one of these two paths by the name in the request.
 * The two layouts share zbuduj and the closing block and differ only in the constants given to
 * them. The fields of the first page have to be filled before fillTable, which spreads the table
 * and the closing block over the pages.
 */
#include "magazyn/settlements/Layouts.h"

#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/PaymentDemands.h"

#include "magazyn/core/OdmowaZapisu.h"

#include "common/procedures/StreetAddress.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

#include <span>

using namespace Qt::StringLiterals;
using common::basPrint::FormatKwoty;
using platform::db::Database;
using platform::db::RecordSet;
using platform::text::formatDate;

namespace magazyn {

namespace {

// The dotted line for the signature, printed as pods05 under "Główny Księgowy".
const QString Podpis = QString(40, QLatin1Char('.'));

// A visible field with the default font. The name is read as Latin-1, so it has to stay plain
// ASCII; zbuduj passes an empty one and sets it afterwards where the name is computed.
LayoutField pole(const char *name, int left, int top, int width, int height = 255, const QString &text = {},
                 Align align = Align::Left)
{
    LayoutField f;
    f.name = QString::fromLatin1(name);
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.text = text;
    f.align = align;
    return f;
}

LayoutLine linia(const char *name, int x1, int y1, int x2, int y2) { return {QString::fromLatin1(name), x1, y1, x2, y2}; }

// A text of a note's parties: a Null or empty column counts as one blank.
QString lubSpacja(const QString &t) { return t.isEmpty() ? u" "_s : t; }

// Writes a text into a field found by name. A name the page does not have is passed over silently,
// so a misspelt name shows up only as a field that keeps its design text.
void ustaw(LayoutPage &p, const QString &name, const QString &text)
{
    if (LayoutField *f = p.field(name))
        f->text = text;
}

// The closing block of both layouts, at the places of one layout (left, top, width).
void zamkniecie(LayoutPage &p, const int (&pos)[6][3])
{
    // The texts, the names below and the rows of pos belong together by index: entry 0 is the
    // total, 1 to 3 the request to pay, 4 and 5 the signature. The bare "Razem : " stays only when
    // a form has no rows; otherwise the form function writes the sum over it.
    const QString teksty[] = {
        u"Razem : "_s,
        u"Wymienioną sumę prosimy przekazać na nasz rachunek bankowy w ciągu 5 dni od daty otrzymania niniejszego"_s,
        u"wezwania. W przypadku nie przekazania należnej nam sumy sprawę skierujemy do postępowania sądowego"_s,
        u"bez ponownego wezwania do zapłaty."_s,
        u"Główny Księgowy"_s,
        Podpis};
    // fillTable knows the closing fields by these names when it moves them under the last row, so
    // they have to change in both places together.
    const char *nazwy[] = {"podsumowanie", "pods01", "pods02", "pods03", "pods04", "pods05"};
    for (int i = 0; i < 6; ++i)
        p.fields.append(pole(nazwy[i], pos[i][0], pos[i][1], pos[i][2], 255, teksty[i]));
}

// One line of text in the table's header. kolumna is an index into the columns of the TableDesign
// used with it, wiersz counts the lines from 0, each 300 twips below the one before.
struct KomorkaNaglowka {
    const char *name;
    int kolumna, wiersz;
    const char16_t *text;
};

// A vertical line of the table at x; zbuduj draws it from the table's top to its designed bottom.
struct Pion {
    const char *name;
    int x;
};

// What tells the two layouts apart: the window and page, the upper block, the table with its
// header cells and lines, the closing block.
struct Projekt {
    QString name, caption;
    QSize window;
    int pageWidth, pageHeight;
    QList<LayoutField> gora;
    // This member, the spans and zamkniecie only refer to constants kept elsewhere, so a Projekt
    // must not outlive them. Both uses here refer to constants of this namespace and hand the
    // Projekt straight to zbuduj.
    const TableDesign &tabela;
    std::span<const KomorkaNaglowka> naglowek;
    int lewa, prawa;         // the table's horizontal lines run from lewa to prawa
    int linia1, linia2, dol; // its top, the line under the header, its bottom
    std::span<const Pion> piony;
    const int (&zamkniecie)[6][3];
};

LayoutForm zbuduj(const Projekt &pr)
{
    LayoutForm f;
    f.name = pr.name;
    f.caption = pr.caption;
    f.windowSize = pr.window;
    f.pageWidth = pr.pageWidth;
    f.pageHeight = pr.pageHeight;
    LayoutPage p;
    p.fields = pr.gora;
    // Each upper block must contain a field called naglowek, since field() returns null for a
    // missing name and the result is used directly.
    p.field(u"naglowek"_s)->bold = true;
    // header cells centred when they have a text, left-aligned when empty
    for (const KomorkaNaglowka &k : pr.naglowek) {
        // Place and width come from the column itself, so a header cell follows its column when
        // that is moved; kolumna has to be a valid index.
        const TableColumn &c = pr.tabela.columns.at(k.kolumna);
        const QString tekst = QString::fromUtf16(k.text);
        // The note's three header lines fall at 5640, 5940 and 6240, which leaves the line under
        // the header at 6540; the demand's two fall at 4080 and 4380, with the line at 4680.
        p.fields.append(pole(k.name, c.left, pr.tabela.headerTop + 300 * k.wiersz, c.width, 255, tekst,
                             tekst.isEmpty() ? Align::Left : Align::Centre));
    }
    // the row cells of the first page, hidden until filled
    for (int k = 1; k <= pr.tabela.designRows; ++k)
        for (const TableColumn &c : pr.tabela.columns) {
            // The name is computed from the prefix and the row number, so pole gets an empty one
            // first. fillTable has to find the cells under exactly the names rowFieldName gives.
            LayoutField r = pole("", c.left, pr.tabela.firstRowTop + 300 * (k - 1), c.width, 255, {}, c.align);
            r.name = rowFieldName(c.prefix, k);
            // Cells that no TableRow fills stay hidden, which is why the form functions may leave
            // a prefix out of a row.
            r.visible = false;
            p.fields.append(r);
        }
    // The top line, the line under the header and the bottom line. Their names are the ones
    // fillTable repeats on further pages, so they are part of the contract with it.
    p.lines = {linia("Line1", pr.lewa, pr.linia1, pr.prawa, pr.linia1),
               linia("Line2", pr.lewa, pr.linia2, pr.prawa, pr.linia2),
               linia("pokres", pr.lewa, pr.dol, pr.prawa, pr.dol)};
    // The column lines reach down to the designed bottom for a full first page; with fewer rows
    // the table is ended higher, under its last row.
    for (const Pion &pion : pr.piony)
        p.lines.append(linia(pion.name, pion.x, pr.linia1, pion.x, pr.dol));
    zamkniecie(p, pr.zamkniecie);
    f.pages.append(p);
    return f;
}

// The names of the header cells, which a continued table repeats.
QStringList nazwyNaglowka(std::span<const KomorkaNaglowka> naglowek)
{
    QStringList n;
    for (const KomorkaNaglowka &k : naglowek)
        n << QString::fromLatin1(k.name);
    return n;
}

// ---- the interest note --------------------------------------------------------------------

const TableDesign ProjektNoty{{{u"nrfv__"_s, 1560, 1455, Align::Left},
                               {u"dataod_"_s, 3120, 1095, Align::Right},
                               {u"datado_"_s, 4320, 1095, Align::Right},
                               {u"warfv_"_s, 5520, 1035, Align::Right},
                               {u"dnzw__"_s, 6660, 675, Align::Right},
                               {u"stawka_"_s, 7440, 735, Align::Right},
                               {u"odsetki_"_s, 8280, 1515, Align::Right}},
                              5640,
                              6660};

// Three header lines for each of the seven columns of ProjektNoty. The cells without a text become
// fields as well, left-aligned, and their names are repeated on further pages like the others.
const KomorkaNaglowka NaglowekNoty[] = {
    {"tow_01", 0, 0, u"Numer"},   {"tow_02", 0, 1, u"dokumentu"},     {"tow_04", 0, 2, u"sprzedaży"},
    {"index_01", 1, 0, u"Data"},  {"index_02", 1, 1, u"wystawienia"}, {"index_04", 1, 2, u"/odsetki OD"},
    {"Text34", 2, 0, u"Termin"},  {"Text21", 2, 1, u"płatności"},     {"Text32", 2, 2, u"/odsetki DO"},
    {"Text48", 3, 0, u"Wartość"}, {"Text35", 3, 1, u"dokumentu"},     {"Text46", 3, 2, u"/wpłata"},
    {"Text33", 4, 0, u"Dni"},     {"Text47", 4, 1, u"zwłoki"},        {"Text17", 4, 2, u""},
    {"Text61", 5, 0, u"Stawka"},  {"Text60", 5, 1, u"(%)"},           {"Text16", 5, 2, u""},
    {"Text59", 6, 0, u"Odsetki"}, {"Text58", 6, 1, u""},              {"Text30", 6, 2, u""},
};
// Each line stands 60 twips left of its column's cells, for example 1500 before 1560 and 8220
// before 8280. The last one, 9840, closes the table on the right, 45 past the end of the last
// column at 8280 + 1515 = 9795. The outer two have to match lewa and prawa in projektNoty, or the
// corners do not meet.
const Pion PionyNoty[] = {{"pion01", 1500}, {"pion02", 3060}, {"pion03", 4260}, {"pion04", 5460},
                          {"pion05", 6600}, {"pion08", 7380}, {"pion09", 8220}, {"pion10", 9840}};
// Left, top and width of each closing field, in the order of the names in zamkniecie. The total
// lies 60 under the table's designed bottom at 11160.
const int ZamkniecieNoty[6][3] = {{7500, 11220, 2295}, {840, 11640, 9915}, {840, 11880, 9915},
                                  {840, 12120, 9915},  {8640, 12720, 1635}, {8460, 13140, 2055}};

// The blank note. The initialiser goes by the member order of Projekt: after the header cells come
// the left and right edge (1500, 9840), then the table's top, the line under the header and the
// bottom (5580, 6540, 11160). They are plain ints, so a swapped pair would still compile. Fields
// given no text here are filled by interestNoteForm or print empty.
LayoutForm projektNoty()
{
    return zbuduj({FormularzNoty,
                   u"Noty odsetkowe"_s,
                   QSize(11490, 7350),
                   11235,
                   14415,
                   {pole("naglowek_stuff", 7800, 180, 3255),
                    pole("plnazwa1TXT", 900, 540, 5655),
                    pole("plnazwa2TXT", 900, 780, 5655),
                    pole("plnazwa3TXT", 900, 1020, 5655),
                    pole("plnazwa4TXT", 900, 1260, 5655),
                    pole("kl_nazw_01", 5760, 2160, 5295),
                    pole("kl_nazw_02", 5760, 2430, 5295),
                    pole("kl_nazw_03", 5760, 2700, 5295),
                    pole("naglowek", 4020, 3540, 5955),
                    pole("tow_24", 900, 4080, 9675, 255,
                         u"Na podstawie par.1 i par.2 ust.1 rozporządzenia Rady Ministrów z dnia 10 marca 1989 r. w "
                         "sprawie określenia"_s),
                    pole("tow_25", 900, 4320, 9675, 255,
                         u"wysokości odsetek ustawowych i maksymalnych (Dz.U. Nr 16, poz.84 z póź.zm.) wzywamy do "
                         "uregulowania"_s),
                    pole("tow_30", 900, 4560, 3195, 255, u"tytułem odsetek za zwłokę sumy zł :"_s),
                    pole("kwota01", 4080, 4560, 6495, 285),
                    pole("kwota_slownie", 900, 4800, 9675, 285, u"Słownie :"_s),
                    pole("Text1", 900, 5220, 3135, 225, u"Według poniższego obliczenia :"_s)},
                   ProjektNoty,
                   NaglowekNoty,
                   1500,
                   9840,
                   5580,
                   6540,
                   11160,
                   PionyNoty,
                   ZamkniecieNoty});
}

// ---- the payment demand -------------------------------------------------------------------

const TableDesign ProjektWezwania{{{u"nrfv__"_s, 1800, 1455, Align::Left},
                                   {u"dataod_"_s, 3360, 1095, Align::Right},
                                   {u"datado_"_s, 4560, 1095, Align::Right},
                                   {u"warfv_"_s, 5760, 1035, Align::Right},
                                   {u"pozdozap_"_s, 6900, 1035, Align::Right},
                                   {u"dnzw__"_s, 8040, 675, Align::Right}},
                                  4080,
                                  4800};

// Two header lines for each of the six columns of ProjektWezwania. With one line fewer than in the
// note the first row starts 720 under the first header line instead of 1020.
const KomorkaNaglowka NaglowekWezwania[] = {
    {"tow_01", 0, 0, u"Nr dokumentu"}, {"tow_02", 0, 1, u"sprzedaży"},
    {"index_01", 1, 0, u"Data"},       {"index_02", 1, 1, u"wystawienia"},
    {"Text34", 2, 0, u"Termin"},       {"Text21", 2, 1, u"płatności"},
    {"Text48", 3, 0, u"Wartość"},      {"Text35", 3, 1, u"dokumentu"},
    {"Text61", 4, 0, u"Pozostało"},    {"Text60", 4, 1, u"do zapłaty"},
    {"Text33", 5, 0, u"Dni"},          {"Text47", 5, 1, u"zwłoki"},
};
// Placed as in the note: 60 left of each column, then the right edge at 8760, 45 past 8040 + 675 =
// 8715. The first and the last have to match the edges given in projektWezwania.
const Pion PionyWezwania[] = {{"pion01", 1740}, {"pion02", 3300}, {"pion03", 4500}, {"pion04", 5700},
                              {"pion05", 6840}, {"pion08", 7980}, {"pion10", 8760}};
// The total again starts 60 under the designed bottom, here 9300; the request to pay follows 720
// under the total, against 420 in the note.
const int ZamkniecieWezwania[6][3] = {{6120, 9360, 1815}, {900, 10080, 9915}, {900, 10320, 9915},
                                      {900, 10560, 9915}, {8700, 11160, 1635}, {8520, 11580, 2055}};

// The blank demand, initialised in the same member order as the note. Its heading is fixed text,
// while the note's is written by interestNoteForm because it carries the note's number.
LayoutForm projektWezwania()
{
    return zbuduj({FormularzWezwania,
                   u"Wezwanie do zapłaty"_s,
                   QSize(11490, 7320),
                   11235,
                   14835,
                   {pole("intro", 7800, 120, 3255),
                    pole("plnazwa1TXT", 180, 360, 5655),
                    pole("plnazwa2TXT", 180, 600, 5655),
                    pole("plnazwa3TXT", 180, 840, 5655),
                    pole("plnazwa4TXT", 180, 1080, 5655),
                    pole("kl_nazw_01", 5640, 1620, 5295),
                    pole("kl_nazw_02", 5640, 1890, 5295),
                    pole("kl_nazw_03", 5640, 2160, 5295),
                    pole("naglowek", 3900, 2880, 3435, 255, u"WEZWANIE DO ZAPŁATY"_s),
                    pole("tow_24", 780, 3300, 9675, 255,
                         u"Na podstawie art.476 kodeksu cywilnego (Dz.U. 16, poz. 93 z 1964 r.) wzywamy do "
                         "uregulowania należnej"_s),
                    pole("tow_25", 780, 3540, 9675, 255, u"nam sumy wg podanego niżej wyliczenia :"_s)},
                   ProjektWezwania,
                   NaglowekWezwania,
                   1740,
                   8760,
                   4020,
                   4680,
                   9300,
                   PionyWezwania,
                   ZamkniecieWezwania});
}

} // namespace

// Reads the rows of one note in the order of their ID. COALESCE lets rows whose numer_Noty_roz is
// NULL match an empty text in the key. When nothing matches, okresy stays empty and
// interestNoteForm then gives back the blank design.
NotePrint loadNotePrint(Database &db, const NoteKey &key)
{
    NotePrint n;
    n.key = key;
    bool pierwszy = true;
    for (RecordSet rs = db.query(u"SELECT * FROM noty_odsetkowe WHERE numer_Noty=? AND "
                                 "COALESCE(numer_Noty_roz, '')=? ORDER BY ID"_s,
                                 {key.numer, key.roz});
         !rs.eof(); rs.next()) {
        // The invoice and both parties are taken from the first row alone; differing values in
        // later rows are not looked at.
        if (pierwszy) {
            pierwszy = false;
            n.numer_FV = rs.getString(u"numer_FV");
            n.wartosc_FV = rs.getCurrency(u"wartosc_FV");
            n.KLIENT_NAZWA = rs.getString(u"KLIENT_NAZWA");
            n.KLIENT_NAZWA1 = rs.getString(u"KLIENT_NAZWA1");
            n.KLIENT_ULICA = rs.getString(u"KLIENT_ULICA");
            n.KLIENT_KOD = rs.getString(u"KLIENT_KOD");
            n.KLIENT_MIASTO = rs.getString(u"KLIENT_MIASTO");
            n.PLATNIK_NAZWA = rs.getString(u"PLATNIK_NAZWA");
            n.PLATNIK_NAZWA1 = rs.getString(u"PLATNIK_NAZWA1");
            n.PLATNIK_ULICA = rs.getString(u"PLATNIK_ULICA");
            n.PLATNIK_KOD = rs.getString(u"PLATNIK_KOD");
            n.PLATNIK_MIASTO = rs.getString(u"PLATNIK_MIASTO");
            n.PLATNIK_BANK = rs.getString(u"PLATNIK_BANK");
            n.PLATNIK_KONTO = rs.getString(u"PLATNIK_KONTO");
        }
        // The values go by the member order of InterestPeriod. A NULL kwota_wplaty is kept as "no
        // value" and not turned into zero, because interestNoteForm decides by it whether the note
        // lists payments.
        n.okresy.append({rs.getDate(u"okres_od"), rs.getDate(u"okres_do"), rs.getInt(u"dni_zwloki"),
                         rs.getCurrency(u"stawka"), rs.getCurrency(u"naliczane_odsetki"),
                         rs.isNull(u"kwota_wplaty") ? std::nullopt
                                                    : std::optional<Currency>(rs.getCurrency(u"kwota_wplaty")),
                         rs.isNull(u"data_wplaty") ? QDate() : rs.getDate(u"data_wplaty")});
    }
    return n;
}

// Fills the blank note from data already read; dzis is the date printed beside the town. A note
// without rows returns at once with no names, heading or sums written.
LayoutForm interestNoteForm(const NotePrint &n, QDate dzis)
{
    LayoutForm f = projektNoty();
    if (n.okresy.isEmpty())
        return f;
    LayoutPage &p = f.pages.first();
    // For numer 12 and an empty roz this gives "NOTA ODSETKOWA NR  12 " with a closing blank.
    ustaw(p, u"naglowek"_s, u"NOTA ODSETKOWA NR  "_s + QString::number(n.key.numer) + u' ' + n.key.roz);
    // Empty parts count as one blank and the separators stay, so with no KOD the address begins
    // with two blanks before the town.
    const QString nazwa = lubSpacja(n.KLIENT_NAZWA);
    const QString nazwa1 = lubSpacja(n.KLIENT_NAZWA1);
    const QString adres =
        lubSpacja(n.KLIENT_KOD) + u' ' + lubSpacja(n.KLIENT_MIASTO) + u' ' + lubSpacja(n.KLIENT_ULICA);
    ustaw(p, u"kl_nazw_01"_s, nazwa);
    // A single blank is what lubSpacja makes of an empty second name. The address then moves up to
    // the second line, so no gap is left under the name, and kl_nazw_03 stays empty.
    if (nazwa1 != u" "_s) {
        ustaw(p, u"kl_nazw_02"_s, nazwa1);
        ustaw(p, u"kl_nazw_03"_s, adres);
    } else {
        ustaw(p, u"kl_nazw_02"_s, adres);
    }
    const QString data = formatDate(dzis);
    ustaw(p, u"naglowek_stuff"_s, n.PLATNIK_MIASTO.isEmpty() ? u"dnia "_s + data : n.PLATNIK_MIASTO + u" dnia "_s + data);
    ustaw(p, u"plnazwa1TXT"_s, lubSpacja(n.PLATNIK_NAZWA) + u' ' + lubSpacja(n.PLATNIK_NAZWA1));
    ustaw(p, u"plnazwa2TXT"_s,
          lubSpacja(n.PLATNIK_KOD) + u' ' + lubSpacja(n.PLATNIK_MIASTO) + u' ' + lubSpacja(n.PLATNIK_ULICA));
    // Without a bank or an account the field keeps the empty text of the design, so no blank
    // stands in for it here.
    if (!n.PLATNIK_BANK.isEmpty())
        ustaw(p, u"plnazwa3TXT"_s, n.PLATNIK_BANK);
    if (!n.PLATNIK_KONTO.isEmpty())
        ustaw(p, u"plnazwa4TXT"_s, n.PLATNIK_KONTO);

    Currency suma;
    QList<TableRow> wiersze;
    // A note that names the payment of each row starts with the document's own row; each payment
    // then shows its day on its first row and its amount beside each interest reckoned on it.
    const bool wplaty = n.okresy.first().kwota_wplaty.has_value();
    if (wplaty)
        wiersze.append({{u"nrfv__"_s, n.numer_FV}, {u"warfv_"_s, FormatKwoty(n.wartosc_FV) + u" zł"_s}});
    for (int k = 0; k < n.okresy.size(); ++k) {
        const InterestPeriod &o = n.okresy.at(k);
        TableRow w;
        if (wplaty) {
            // The day is shown only where the payment changes from the row before; neighbouring
            // rows with the same day and amount count as one payment. Example: 100 zł reckoned
            // over two periods and then 50 zł over one give four table rows: the document, "wpł."
            // with its day and 100, 100 without a day, and "wpł." with the second day and 50.
            if (k == 0 || n.okresy.at(k - 1).data_wplaty != o.data_wplaty
                || n.okresy.at(k - 1).kwota_wplaty != o.kwota_wplaty)
                w.append({u"nrfv__"_s, u"wpł. "_s + formatDate(o.data_wplaty)});
            // Whether payments are listed was decided by the first row, so a later row without an
            // amount prints as zero.
            w.append({u"warfv_"_s, FormatKwoty(o.kwota_wplaty.value_or(Currency())) + u" zł"_s});
        } else if (k == 0) {
            // Without payments the document's number and value share the line of the first period;
            // on the later rows both cells are left out and stay hidden.
            w = {{u"nrfv__"_s, n.numer_FV}, {u"warfv_"_s, FormatKwoty(n.wartosc_FV) + u" zł"_s}};
        }
        w.append({{u"dataod_"_s, formatDate(o.okres_od)},
                  {u"datado_"_s, formatDate(o.okres_do)},
                  {u"dnzw__"_s, QString::number(o.dni_zwloki)},
                  {u"stawka_"_s, FormatKwoty(o.stawka)},
                  {u"odsetki_"_s, FormatKwoty(o.naliczane_odsetki) + u" zł"_s}});
        wiersze.append(w);
        // The total is the sum of the stored interest amounts; nothing is reckoned again from days
        // and rate, so it agrees with the rows above it.
        suma += o.naliczane_odsetki;
    }
    ustaw(p, u"podsumowanie"_s, u"Razem : "_s + FormatKwoty(suma) + u" zł"_s);
    ustaw(p, u"kwota01"_s, FormatKwoty(suma)); // after "... sumy zł :", which names the unit
    ustaw(p, u"kwota_slownie"_s, u"Słownie : "_s + common::basSlownie::Slownie(suma));
    // Last, because p is the first page: once the table runs over several pages the closing fields
    // are only on the last one, and the total could no longer be written through p. Adding pages
    // may also move the list's elements and leave p dangling.
    fillTable(f, ProjektNoty, nazwyNaglowka(NaglowekNoty), wiersze);
    return f;
}

// Reads the company and the chosen documents. The check for corrected documents comes first, and a
// non-empty answer is thrown as the refusal before anything is collected.
DemandPrint loadDemandPrint(Database &db, const QList<qint32> &ids)
{
    if (const QString odmowa = correctedInDemand(db, ids); !odmowa.isEmpty())
        throw OdmowaZapisu(odmowa);
    DemandPrint d;
    {
        // The columns are read by position, so the list in the SELECT and the indexes below have
        // to change together. Without a row in firma the company's fields stay empty.
        RecordSet f = db.query(u"SELECT NAZWA, NAZWA1, ULICA, NR_DOMU, NR_LOKALU, KOD, MIASTO, BANK_NAZWA, bank_konto "
                               "FROM firma LIMIT 1"_s);
        if (!f.eof()) {
            d.NAZWA = f.getString(0);
            d.NAZWA1 = f.getString(1);
            d.ULICA = f.getString(2);
            d.NR_DOMU = f.getString(3);
            d.NR_LOKALU = f.getString(4);
            d.KOD = f.getString(5);
            d.MIASTO = f.getString(6);
            d.BANK_NAZWA = f.getString(7);
            d.bank_konto = f.getString(8);
        }
    }
    // One query for each id keeps the documents in the caller's order, which a single query over
    // all ids would not promise. An id given twice is printed and summed twice.
    for (qint32 id : ids) {
        RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, "
                                "ILE_ZAPLACONO, KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO "
                                "FROM dokumenty_sprzedazy WHERE ID=?"_s,
                                {id});
        if (rs.eof())
            continue;
        // Columns 2 to 10 fill the members of DemandDocument in their declared order, after the
        // key joined from the first two.
        d.dokumenty.append({rs.getString(0) + u' ' + rs.getString(1), rs.getDate(2), rs.getDate(3), rs.getCurrency(4),
                            rs.getCurrency(5), rs.getString(6), rs.getString(7), rs.getString(8), rs.getString(9),
                            rs.getString(10)});
    }
    return d;
}

// Fills the blank demand from data already read. The company's lines and the date are written even
// when no document is left; the buyer and the total only when there is a row.
LayoutForm paymentDemandForm(const DemandPrint &d, QDate dzis)
{
    LayoutForm f = projektWezwania();
    LayoutPage &p = f.pages.first();
    ustaw(p, u"plnazwa1TXT"_s, d.NAZWA + u' ' + d.NAZWA1);
    ustaw(p, u"plnazwa2TXT"_s, d.KOD + u' ' + d.MIASTO + u' ' + common::basCommon::UlicaZNumerem(d.ULICA, d.NR_DOMU, d.NR_LOKALU));
    ustaw(p, u"plnazwa3TXT"_s, d.BANK_NAZWA);
    ustaw(p, u"plnazwa4TXT"_s, d.bank_konto);
    ustaw(p, u"intro"_s, d.MIASTO + u" dnia "_s + formatDate(dzis));

    Currency razem;
    QString nazwa, nazwa1, ulica, kod, miasto;
    // Keeps the last non-empty value of each buyer column separately. If the first document has a
    // street and the second has only a newer name, the name of the second is printed with the
    // street of the first. The result is one address only when the documents belong to one buyer.
    const auto wez = [](QString &trzymany, const QString &kolumna) {
        if (!kolumna.isEmpty())
            trzymany = kolumna;
    };
    QList<TableRow> wiersze;
    for (const DemandDocument &doc : d.dokumenty) {
        // A document of 1230 with 230 paid adds 1000 to the total. One paid above its value gives
        // a negative amount and lowers the total.
        const Currency pozostalo = doc.WARTOSC_BRUTTO - doc.ILE_ZAPLACONO;
        razem += pozostalo;
        wez(nazwa, doc.KLIENT_NAZWA);
        wez(nazwa1, doc.KLIENT_NAZWA1);
        wez(ulica, doc.KLIENT_ULICA);
        wez(kod, doc.KLIENT_KOD);
        wez(miasto, doc.KLIENT_MIASTO);
        wiersze.append({{u"nrfv__"_s, doc.klucz},
                        {u"dataod_"_s, formatDate(doc.DATA_DOKUMENTU)},
                        {u"datado_"_s, formatDate(doc.DATA_platnosci)},
                        {u"warfv_"_s, FormatKwoty(doc.WARTOSC_BRUTTO)},
                        {u"pozdozap_"_s, FormatKwoty(pozostalo)},
                        {u"dnzw__"_s, overdueDays(doc.DATA_platnosci, dzis)}});
    }
    // With no rows the design keeps "Razem : " without an amount and the lines for the buyer stay
    // empty.
    if (!wiersze.isEmpty()) {
        ustaw(p, u"podsumowanie"_s, u"Razem : "_s + FormatKwoty(razem));
        ustaw(p, u"kl_nazw_01"_s, nazwa + u' ' + nazwa1);
        ustaw(p, u"kl_nazw_02"_s, kod + u' ' + miasto + u' ' + ulica);
    }
    // As in the note, this comes after every text has been written through p.
    fillTable(f, ProjektWezwania, nazwyNaglowka(NaglowekWezwania), wiersze);
    return f;
}

// Any name other than FormularzWezwania gives the interest note. Only the member of the request
// that belongs to the chosen form is read, nota or dokumenty. For a demand the refusal of
// loadDemandPrint passes through to the caller as OdmowaZapisu.
LayoutForm wypelnij_formularz(Database &db, const LayoutRequest &request, QDate dzis)
{
    if (request.formularz == FormularzWezwania)
        return paymentDemandForm(loadDemandPrint(db, request.dokumenty), dzis);
    return interestNoteForm(loadNotePrint(db, request.nota), dzis);
}

} // namespace magazyn
