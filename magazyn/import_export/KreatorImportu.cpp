/*
 * Moves the DOS import wizard from step to step without touching a widget. ZmienKartke checks the
 * path or opens the data for the step asked for, may turn the move to another step, then sets
 * caption and buttons. A checked path becomes KatalogDos; the preview reads it through a folder of
 * its own, while OtworzDaneDos opens BazaDos and fills the warehouse lists. The public fields must
 * hold the controls' values before a change, as the checks read them.
 */
#include "magazyn/import_export/KreatorImportu.h"

#include "magazyn/import_export/DaneDos.h"
#include "magazyn/import_export/ImportTowarow.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::dbase::Table;
using platform::ui::MsgBox;
using platform::ui::vbInformation;

namespace magazyn {

namespace {

// "Kreator importu -" and what follows it.
constexpr int DlugoscNaglowka = 17;

} // namespace

bool NazwaPlikuLokale(const QString &sciezka)
{
    // the name after the last separator of either system: a path typed for Windows reads alike
    const QString s = sciezka.trimmed();
    // Without a separator both searches give -1 and the whole text is the name. In
    // C:\DEZEVOV\LOKALE.DBF the last one is at 10, so the name starts at 11.
    const qsizetype ukosnik = qMax(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    return s.mid(ukosnik + 1).compare(PlikLokale, Qt::CaseInsensitive) == 0;
}

void OdmowaPlikuLokale()
{
    MsgBox(u"Wskazany plik to nie lokale.dbf. Wskaż plik lokale.dbf z folderu danych programu Dezevov dla DOS."_s,
           vbInformation, u"Błąd"_s);
}

std::optional<QString> SprawdzSciezke(const QString &sciezka)
{
    const QString s = sciezka.trimmed();
    if (sciezka.isEmpty()) {
        MsgBox(u"Nie podałeś skąd mam czerpać dane"_s, vbInformation, u"Brak danych"_s);
        return std::nullopt;
    }
    QFileInfo plik(s);
    // The DOS data folder given: its lokale.dbf, in any letter case.
    if (!s.isEmpty() && plik.isDir()) {
        const QDir folder(s);
        // Name filters of entryList ignore case unless told otherwise, so LOKALE.DBF is found on a
        // case-sensitive disk too. With no match the plain name is put in, and the message below
        // can name the full path.
        const QStringList w = folder.entryList({PlikLokale}, QDir::Files);
        plik = QFileInfo(folder.filePath(w.isEmpty() ? PlikLokale : w.first()));
    }
    if (s.isEmpty() || !plik.isFile()) {
        // the file missing named, as the path would have it
        MsgBox(u"Taki plik nie istnieje: "_s + QDir::toNativeSeparators(plik.filePath()), vbInformation,
               u"Brak danych"_s);
        return std::nullopt;
    }
    if (!NazwaPlikuLokale(plik.filePath())) {
        OdmowaPlikuLokale();
        return std::nullopt;
    }
    return plik.absolutePath();
}

void KreatorImportu::Zaladuj()
{
    BiezacaKartka = 1;
    // Posing as a move from step 2 runs no check and writes the caption and buttons of step 1.
    ZmienKartke(2, 1);
}

void KreatorImportu::ZmienKartke(qint16 z, qint16 na)
{
    // The case follows the step asked for; one that rewrites na does not run the checks of its new
    // target.
    switch (na) {
    case 3: {
        // the path first: going back from step 4 keeps the DOS data open when it fails
        const std::optional<QString> katalog = SprawdzSciezke(Sciezka);
        if (!katalog)
            return;
        if (z == 4)
            ZamknijDaneDos();
        KatalogDos = *katalog;
        OdswiezPodglad();
        break;
    }
    case 4:
        if (!Towary && !Dostawcy && !Odbiorcy) {
            MsgBox(u"Nie zaznaczyłeś żadnych danych do importu"_s, vbInformation, u"Co importować"_s);
            return;
        }
        if (!OtworzDaneDos())
            return;
        // Step 4 is for goods only and is passed over without them: 3 to 4 becomes 5, and 5 back
        // to 4 becomes 3.
        if (!Towary)
            na = z == 3 ? 5 : 3;
        break;
    case 5:
        // The goods import runs on each forward move out of step 4, before anything of the state
        // is changed.
        if (Towary && z == 4 && !m_strony.ImportujTowary())
            return;
        if (!Dostawcy && !Odbiorcy) {
            if (z == 4) {
                PokazKoniec();
                return;
            }
            if (z == 6)
                na = Towary ? 4 : 3;
        }
        break;
    default: break;
    }

    // Only the fixed prefix is kept, or each change would add its step to the last caption:
    // "Kreator importu - krok 3 z 6" is cut to 17 characters before " krok 4 z 6" is added.
    const QString naglowek = Tytul.left(DlugoscNaglowka);
    if (na == 6) {
        Wstecz = true;
        Dalej = false;
        AnulujKoniec = true;
        Tytul = naglowek + u" Koniec"_s;
    } else {
        Wstecz = na != 1;
        Dalej = true;
        Tytul = naglowek + u" krok %1 z 6"_s.arg(na);
    }
    BiezacaKartka = na;
    if (na == 6)
        m_strony.OtworzPlikKontrahentow();
}

bool KreatorImportu::OtworzDaneDos()
{
    ZamknijDaneDos();
    try {
        BazaDos.emplace(KatalogDos);
        BazaDos->setCodePage(StronaKodowa);
    } catch (const platform::dbase::DbaseError &e) {
        DaneDos::PokazBlad(e);
        return false;
    }
    if (!Towary)
        return true;
    // Both lists share their index with WybranyPunkt, so they are emptied together and the
    // selection is dropped until they are complete.
    PunktyDos.clear();
    NumeryPunktow.clear();
    WybranyPunkt = -1;
    try {
        const platform::dbase::Table lokale = BazaDos->table(PlikLokale);
        for (qsizetype r = 0; r < lokale.recordCount(); ++r) {
            PunktyDos.append(DaneDos::Tekst(lokale.value(r, u"nzw_punktu")));
            NumeryPunktow.append(DaneDos::Liczba(lokale.value(r, u"nr_pktu")));
        }
        if (PunktyDos.isEmpty()) {
            MsgBox(u"Plik %1 nie zawiera żadnego magazynu, z którego można importować towary."_s.arg(
                       QDir::toNativeSeparators(lokale.path())),
                   vbInformation, u"Błąd"_s);
            return false;
        }
    } catch (const platform::dbase::DbaseError &e) {
        // A read that fails midway can leave a name without its number, so both lists go back to
        // empty.
        PunktyDos.clear();
        NumeryPunktow.clear();
        DaneDos::PokazBlad(e);
        return false;
    }
    WybranyPunkt = 0;
    return true;
}

void KreatorImportu::ZamknijDaneDos() { BazaDos.reset(); }

void KreatorImportu::OdswiezPodglad()
{
    constexpr int Rekordow = 3;
    Podglad.clear();
    std::optional<platform::dbase::Folder> dos;
    try {
        dos.emplace(KatalogDos);
    } catch (const platform::dbase::DbaseError &) {
        return; // told when the data are opened
    }
    dos->setCodePage(StronaKodowa);
    // the first names of a file by the first of its name fields it has
    const auto nazwy = [&](const QString &plik, std::initializer_list<QStringView> pola) -> std::optional<Table> {
        try {
            Table t = dos->table(plik);
            int pole = -1;
            for (QStringView p : pola)
                if (pole < 0)
                    pole = t.fieldIndex(p);
            QStringList pierwsze;
            // Blank names are skipped without counting towards the three. With none of the fields
            // found pole stays -1 and the file gets no line, yet its table is still returned for
            // its code page and records.
            for (qsizetype r = 0; pole >= 0 && r < t.recordCount() && pierwsze.size() < Rekordow; ++r)
                if (const QString n = DaneDos::Tekst(t.value(r, pole)).trimmed(); !n.isEmpty())
                    pierwsze.append(n);
            if (!pierwsze.isEmpty())
                Podglad.append(u"%1 (%2): %3"_s.arg(QFileInfo(t.path()).fileName(),
                                                    platform::text::codePageName(t.codePage()),
                                                    pierwsze.join(u"; "_s)));
            return t;
        } catch (const platform::dbase::DbaseError &) {
            return std::nullopt;
        }
    };
    const std::optional<Table> lokale = nazwy(PlikLokale, {u"nzw_punktu"});
    // The user's choice comes before the page of lokale.dbf; CP852 stands in when that file cannot
    // be read.
    StronaPokazana = StronaKodowa.value_or(lokale ? lokale->codePage() : platform::text::CodePage::Cp852);
    if (lokale && lokale->recordCount() > 0 && lokale->hasField(u"nr_pktu"))
        nazwy(PlikTowarow(DaneDos::Liczba(lokale->value(0, u"nr_pktu"))), {u"nazwa"});
    nazwy(u"zaopat.dbf"_s, {u"dostawca"});
    nazwy(u"kupcy.dbf"_s, {u"odbiorca", u"nazwa1"});
}

void KreatorImportu::WybierzStroneKodowa(platform::text::CodePage strona)
{
    StronaKodowa = strona;
    if (BazaDos)
        BazaDos->setCodePage(strona);
    OdswiezPodglad();
}

void KreatorImportu::PokazKoniec()
{
    // BiezacaKartka keeps its step, as the end page only covers it.
    Koniec = true;
    Dalej = false;
    Wstecz = false;
    AnulujKoniec = true;
}

} // namespace magazyn
