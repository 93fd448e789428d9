/*
 * Lets the user pick a source database and tick groups of tables, then copies those tables into
 * the open company. OK checks the path, looks into the source for refusals and changes, and asks;
 * only a Yes starts the copy, which opens the source anew. A table belongs to a box through its
 * `pole`, an index into `chkImport`, and both the question and the copy take their tables from
 * Wybrane. Tables are copied one by one, so an error in one does not stop the others, and the
 * closing message gathers the outcome of all.
 */
#include "common/company/frmImportFirm.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

namespace {

// The import is meant for an empty company: said before anything is written.
void ostrzezenieODanych()
{
    // Only warns: the caller goes on to its question, and the user may still import.
    MsgBox(u"Próbujesz importować do bazy która zawiera jakieś dane.\r\n"
           "Import nie będzie w pełni poprawny. Importuj dane do pustej bazy (nowa firma)."_s,
           platform::ui::vbCritical);
}

// The frame's height (twips) for `boxes` boxes a row apart (360 twips), each box 315 high, the
// first 300 below the frame's top and the last ending clear of its bottom edge; four fit the
// frame's first height.
int WysokoscRamki(int boxes) { return std::max(1815, 300 + (boxes - 1) * 360 + 315 + 120); }

} // namespace

// `baza` is a function, asked anew at each use, so the window holds no pointer to a database that
// might be closed meanwhile. It may be empty or return null, and its callers check for both.
frmImportFirm::frmImportFirm(const QString &katalogBaz, std::function<platform::db::Database *()> baza,
                             const QString &ramka, const QStringList &pola, std::function<void()> poImporcie,
                             QWidget *parent)
    : Forma(parent), m_katalogBaz(katalogBaz), m_baza(std::move(baza)), m_poImporcie(std::move(poImporcie))
{
    setObjectName(u"frmImportFirm"_s);
    setWindowTitle(u"Import danych z poprzedniej wersji"_s);
    bezMaksymalizacji();
    // the frame holds every box it is given, the note and the window grow under it
    const int wzrost = std::max(0, WysokoscRamki(int(pola.size())) - WysokoscRamki(4));
    // Kept for Form_Load, which adds the same growth to its own height. Four boxes need 300 + 3 *
    // 360 + 315 + 120 = 1815 twips and give 0; five need 2175 and give 360, one row more.
    m_wzrost = wzrost;
    setFixedSize(tw(6450), tw(3480 + wzrost));

    Label1 = make<QLabel>(this, "Label1", u"Z bazy    (podaj pełną scieżkę dostępu...)"_s);
    Label1->setGeometry(twRect(120, 120, 4815, 255));
    txtPlik = make<QLineEdit>(this, "txtPlik");
    txtPlik->setGeometry(twRect(120, 390, 4815, 315));
    cmdSzukaj = make<QPushButton>(this, "cmdSzukaj", u"&Szukaj"_s);
    cmdSzukaj->setGeometry(twRect(5040, 360, 1215, 375));
    fraElementy = make<QGroupBox>(this, "fraElementy", ramka);
    fraElementy->setGeometry(twRect(120, 840, 4815, 1815 + wzrost));
    // The position in `pola` becomes the box's index in `chkImport`, which the tables refer to, so
    // reordering the captions means changing each table's `pole` as well. Box 2 stands at 300 + 2
    // * 360 = 1020 twips.
    for (int i = 0; i < pola.size(); ++i) {
        auto *pole = make<QCheckBox>(fraElementy, "chkImport", i, pola[i]);
        pole->setGeometry(twRect(240, 300 + i * 360, 4455, 315));
        pole->setChecked(true);
        chkImport << pole;
    }
    cmdOK = make<QPushButton>(this, "cmdOK", u"&Importuj"_s);
    cmdOK->setGeometry(twRect(5040, 960, 1215, 375));
    cmdOK->setDefault(true);
    Command1 = make<QPushButton>(this, "Command1", u"&Anuluj"_s);
    Command1->setGeometry(twRect(5040, 1440, 1215, 375));
    Label2 =
        make<QLabel>(this, "Label2", u"UWAGA! Po zaimportowaniu danych należy ponownie otworzyć daną firmę."_s);
    Label2->setGeometry(twRect(120, 2760 + wzrost, 6135, 495));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);

    connect(cmdSzukaj, &QPushButton::clicked, this, [this] { cmdSzukaj_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    podgladKlawiszy(this, [this](QKeyEvent *e) { return klawisz(e); });
}

void frmImportFirm::Form_Load()
{
    if (QWidget *ramka = basForm::Ramka(this); ramka != this)
        ramka->setWindowFlag(Qt::WindowMinimizeButtonHint, false); // a dialog's frame, among the child windows
    basForm::UstawForme(this, 6540, 3900 + m_wzrost);
    basResource::UstawNapisyPrzyciskow(this, true);
    basForm::Klepsydra(-1);
}

bool frmImportFirm::klawisz(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on a focused button is left to that button, so that Enter on the search or cancel
    // button does not start the import; from elsewhere in the window it acts as OK.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        cmdOK_Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Command1_Click();
        return true;
    }
    return false;
}

void frmImportFirm::cmdSzukaj_Click()
{
    platform::ui::FileDialog d;
    d.title = u"Wybierz plik z bazą"_s;
    d.folder = m_katalogBaz;
    d.filter = u"Bazy przelewów *.MDB|*.MDB"_s;
    d.filterIndex = 0;
    d.mustExist = true;
    // An empty result keeps the path already typed.
    if (const QString plik = platform::ui::GetOpenFileName(d); !plik.isEmpty())
        txtPlik->setText(plik);
}

// Keeps the order of Tabele(), which is therefore the order of copying. Several tables may share
// one box and are then chosen together; a table whose index has no box is left out.
QList<frmImportFirm::Tabela> frmImportFirm::Wybrane() const
{
    QList<Tabela> wybrane;
    for (const Tabela &t : Tabele())
        if (t.pole >= 0 && t.pole < chkImport.size() && chkImport[t.pole]->isChecked())
            wybrane << t;
    return wybrane;
}

void frmImportFirm::cmdOK_Click()
{
    // Stored in the member because ImportujDane opens this path, the one checked here, and does
    // not read the field again.
    m_plik = txtPlik->text().trimmed();
    platform::db::Database *baza = m_baza ? m_baza() : nullptr;
    switch (SprawdzZrodlo(m_plik, baza ? baza->path() : QString())) {
    case ZrodloImportu::Brak: MsgBox(u"Plik: "_s + m_plik + u" - nie istnieje"_s, platform::ui::vbOKOnly); return;
    case ZrodloImportu::TaSamaFirma:
        MsgBox(u"Nie można importować z tej samej firmy"_s, platform::ui::vbOKOnly);
        return;
    case ZrodloImportu::Dobre: break;
    }
    // before anything is written: what the source cannot give, the data this company holds, and
    // what the import adds and what the company data ticked replace
    const QList<Tabela> wybrane = Wybrane();
    QStringList dodane;
    QString zastapione;
    // Sorts the captions for the question. A box with several tables is named once among the added
    // ones, while a table replaced as a whole gets its own sentence.
    for (const Tabela &t : wybrane) {
        const QString nazwa = u"„%1”"_s.arg(chkImport[t.pole]->text());
        if (t.wiersze == Wiersze::ZastapTabele)
            zastapione = u"Zaznaczono %1: dane tej firmy zostaną zastąpione danymi z pliku.\r\n"_s.arg(nazwa);
        else if (!dodane.contains(nazwa))
            dodane << nazwa;
    }
    QString pytanie = dodane.isEmpty() ? QString()
                                       : u"Import doda do tej firmy dane z pliku: %1. Nic z danych tej firmy nie "
                                         "zostanie usunięte.\r\n"_s.arg(dodane.join(u", "_s));
    if (wybrane.isEmpty())
        pytanie = u"Nie zaznaczono nic do zaimportowania.\r\n"_s;
    if (baza && !wybrane.isEmpty()) {
        std::unique_ptr<platform::db::Database> zrodlo;
        try {
            zrodlo = OtworzZrodlo(m_plik);
        } catch (const std::exception &) {
            // said by the copy, which opens it again
        }
        if (zrodlo) {
            // A refusal ends the import before the warning and the question are shown, with
            // nothing written.
            if (const std::optional<QString> odmowa = Odmowa(*baza, *zrodlo, wybrane)) {
                MsgBox(*odmowa, platform::ui::vbExclamation);
                return;
            }
            // Both companies are described side by side, so the user sees which row gives way to
            // which. This needs an open source; without one the sentence about the replacement
            // stands alone.
            if (!zastapione.isEmpty())
                zastapione += u"Teraz: %1\r\nZ pliku: %2\r\n"_s.arg(OpisFirmy(*baza), OpisFirmy(*zrodlo));
            if (const QStringList zmiany = Zmiany(*baza, *zrodlo, wybrane); !zmiany.isEmpty())
                pytanie += u"Import zmieni w tej firmie: %1.\r\n"_s.arg(zmiany.join(u", "_s));
        }
        if (ZawieraDane(*baza, wybrane))
            ostrzezenieODanych();
    }
    // Any answer but Yes leaves the window open with its path and ticks, ready for another try.
    if (MsgBox(pytanie + zastapione + u"Chcesz kontynuować?"_s,
               platform::ui::vbQuestion | platform::ui::vbYesNo, u"Uwaga"_s)
        == platform::ui::vbYes)
        ImportujDane();
}

void frmImportFirm::Command1_Click() { platform::ui::closeWindow(this); }

// By default nothing is refused; a returned text would be shown and stop the import.
std::optional<QString> frmImportFirm::Odmowa(platform::db::Database &, platform::db::Database &, const QList<Tabela> &)
{
    return std::nullopt;
}

// By default no further changes are announced; the returned phrases are joined with commas into
// one sentence of the question.
QStringList frmImportFirm::Zmiany(platform::db::Database &, platform::db::Database &, const QList<Tabela> &)
{
    return {};
}

// Tables replaced as a whole do not count, since their old rows are not mixed with the imported
// ones. The check that a table exists comes before the SELECT, which would fail without it, and
// LIMIT 1 ends the search at the first row.
bool frmImportFirm::ZawieraDane(platform::db::Database &cel, const QList<Tabela> &wybrane)
{
    for (const Tabela &t : wybrane)
        if (t.wiersze != Wiersze::ZastapTabele && cel.tableExists(t.nazwa)
            && cel.scalar(u"SELECT 1 FROM %1 LIMIT 1"_s.arg(platform::db::quoteIdentifier(t.nazwa))).isValid())
            return true;
    return false;
}

// Each table has its own try block: a failed one is left as it was by KopiujTabele, its error is
// shown at once, and the loop goes on, so tables copied before and after it stay. No column mode
// is passed, so the default holds and a source column missing from the open table fails that
// table.
frmImportFirm::WynikKopii frmImportFirm::Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                                                const QList<Tabela> &wybrane)
{
    WynikKopii w;
    for (const Tabela &t : wybrane) {
        try {
            const KopiaTabeli k = KopiujTabele(cel, zrodlo, t.nazwa, t.wiersze);
            // Rows left out do not set `bledy`; their keys are listed under the table's name,
            // which lets the user find them in the source.
            if (k.pominiete > 0) {
                QStringList klucze;
                for (const QVariant &v : k.kluczePominietych)
                    klucze << v.toString();
                w.pominiete << u"Wiersze tabeli %1 o kluczach, które ta firma już ma: %2."_s.arg(t.nazwa,
                                                                                                 klucze.join(u", "_s));
            }
        } catch (const std::exception &e) {
            w.bledy = true;
            basMsg::PokazBlad(e);
        }
    }
    return w;
}

void frmImportFirm::ImportujDane()
{
    basForm::Klepsydra(0);
    WynikKopii w;
    const QList<Tabela> wybrane = Wybrane();
    platform::db::Database *baza = m_baza ? m_baza() : nullptr;
    if (!wybrane.isEmpty() && baza) {
        try {
            // Declared inside the try block so that the source is closed before the closing
            // message and the caller's callback.
            std::unique_ptr<platform::db::Database> zrodlo = OtworzZrodlo(m_plik);
            w = Kopiuj(*baza, *zrodlo, wybrane);
        } catch (const std::exception &e) {
            w.bledy = true; // the source does not open as a database
            basMsg::PokazBlad(e);
        }
    }
    // Reached after a failure too, since the standard exceptions are caught above, and placed
    // before the message box, which waits for the user.
    basForm::Klepsydra(-1);
    // rows left out by rule are no failure, and not a full import either: the message names them
    QString tekst = w.bledy                 ? u"Import zakończono z błędami"_s
                    : w.pominiete.isEmpty() ? u"Import zakończono pomyślnie"_s
                                            : u"Import zakończono."_s;
    // what was stored otherwise comes before the heading of what was not stored, which closes the text
    if (!w.uwagi.isEmpty())
        tekst += u"\r\n"_s + w.uwagi.join(u"\r\n"_s);
    if (!w.pominiete.isEmpty())
        tekst += u"\r\nNie zaimportowano:\r\n"_s + w.pominiete.join(u"\r\n"_s);
    MsgBox(tekst, platform::ui::vbOKOnly);
    // Runs after errors as well, because some tables may have been stored before or after the one
    // that failed.
    if (m_poImporcie)
        m_poImporcie();
    platform::ui::closeWindow(this);
}

} // namespace common
