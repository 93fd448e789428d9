/*
 * Shows the transfers of an export file and passes a chosen one to the transfer editor or just
 * removes it. cmdImport_Click picks the file and WczytajListe fills the list; showing and removing
 * both go through imp::Wez, whose result Pobrany judges. Row k of lstdok and m_rekordy[k] are the
 * same transfer, so the two must be filled and cut together. The file is changed first and the
 * list after it, so a failed removal does not drop an entry.
 */
#include "przelewy/transfers/frmImport.h"

#include "common/procedures/basCommon.h"
#include "common/procedures/basResource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/frmprzelew.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::twRect;
namespace imp = przelewy::ImportPlatnosci;

namespace przelewy {

frmImport::frmImport(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmImport"_s);
    setWindowTitle(u"Import danych z pliku"_s);
    bezMaksymalizacji();

    Label1 = make<QLabel>(this, "Label1", u"Dla, Za, kwota:"_s);
    Label1->setGeometry(twRect(120, 90, 3000, 255));
    lstdok = make<QListWidget>(this, "lstdok");
    lstdok->setGeometry(twRect(120, 360, 7320, 3300));
    chkusun = make<QCheckBox>(this, "chkusun", u"Usuwać przelewy z pliku w momencie wybrania"_s);
    chkusun->setGeometry(twRect(120, 3780, 7320, 315));
    QFont gruba = chkusun->font();
    gruba.setBold(true);
    chkusun->setFont(gruba);
    // Ticked from the start: showing a transfer also removes it from the file unless the user
    // clears the box.
    chkusun->setChecked(true);
    const auto przycisk = [this](const char *nazwa, int y, const QString &napis) {
        auto *b = make<QPushButton>(this, nazwa, napis);
        b->setGeometry(twRect(7620, y, 1500, 375));
        return b;
    };
    cmdImport = przycisk("cmdImport", 360, u"&Otwórz plik"_s);
    cmdpokaz = przycisk("cmdpokaz", 810, u"&Pokaż przelew"_s);
    cmdusun = przycisk("cmdusun", 1260, u"&Usuń"_s);
    cmdkoniec = przycisk("cmdkoniec", 3330, u"&Koniec"_s);

    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdpokaz, &QPushButton::clicked, this, [this] { cmdpokaz_Click(); });
    connect(lstdok, &QListWidget::itemDoubleClicked, this, [this] { cmdpokaz_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
}

void frmImport::Form_Load()
{
    common::basForm::UstawForme(this, 9370, 4605);
    common::basForm::Klepsydra(-1);
    // the file dialog comes once the window stands
    QTimer::singleShot(0, this, [this] { cmdImport_Click(); });
}

void frmImport::cmdImport_Click()
{
    platform::ui::FileDialog d;
    d.title = u"Otwórz plik"_s;
    d.folder = g().KatalogProgramu;
    d.fileName = u"PL.EXP"_s;
    d.filter = u"Plik exportowy|*.EXP"_s;
    d.filterIndex = 0;
    d.mustExist = false; // a name that is no file gets its own message
    const QString plik = platform::ui::GetOpenFileName(d);
    // An empty name means the dialog was cancelled; the list and m_plik stay as they were.
    if (plik.isEmpty())
        return;
    if (!common::basCommon::PlikIstnieje(plik)) {
        MsgBox(u"Nie ma takiego pliku"_s, platform::ui::vbExclamation);
        return;
    }
    WczytajListe(plik);
}

// Reads into local lists first, so a file that is not recognised leaves the shown list, m_rekordy
// and m_plik unchanged.
void frmImport::WczytajListe(const QString &plik)
{
    QList<imp::Rekord> rekordy;
    QStringList pominiete;
    if (imp::Czytaj(plik, rekordy, &pominiete) != imp::Stan::Dobrze) {
        MsgBox(u"Nieznany format pliku"_s, platform::ui::vbExclamation);
        return;
    }
    // Pobrany passes m_plik itself here, so this can be a self-assignment, which QString allows.
    m_plik = plik;
    m_rekordy = rekordy;
    lstdok->clear();
    for (const imp::Rekord &r : std::as_const(m_rekordy))
        lstdok->addItem(imp::Wpis(r));
    // Skipped transfers get no entry, so a row's number can differ from the transfer's number in
    // the file. That is why Wez is given the Rekord and not the row.
    if (!pominiete.isEmpty())
        MsgBox(u"Pominięto przelewy pliku, których nie można odczytać (numer przelewu w pliku):\r\n"_s +
                   pominiete.join(u"\r\n"_s),
               platform::ui::vbExclamation);
}

namespace {

// A list can have a current row that is not selected, and that counts as no choice. The test for k
// < 0 must come first, since currentItem() is null then.
int wybranyWpis(const QListWidget *lista)
{
    const int k = lista->currentRow();
    return k < 0 || !lista->currentItem()->isSelected() ? -1 : k;
}

} // namespace

void frmImport::cmdpokaz_Click()
{
    const int k = wybranyWpis(lstdok);
    if (k < 0) {
        platform::ui::Beep();
        return;
    }
    WypelnijPrzelew(k, chkusun->isChecked());
}

// Returns true only for Dobrze. After Zabrany the list is read again and its rows may shift, so a
// caller that gets false must not use its k any more.
bool frmImport::Pobrany(imp::Stan stan, const QString &blad)
{
    if (stan == imp::Stan::Dobrze)
        return true;
    MsgBox(imp::Komunikat(stan, m_plik, blad), platform::ui::vbExclamation);
    if (stan == imp::Stan::Zabrany)
        WczytajListe(m_plik);
    return false;
}

// The question comes before the file is touched, so answering no leaves both the file and the
// editor as they were.
void frmImport::WypelnijPrzelew(int k, bool usun)
{
    // a transfer typed or corrected in the editor and not saved is written over only when the user says so
    frmprzelew *e = frmprzelew::Edytor();
    const bool widoczny = e && common::basForm::FormaWidoczna(e);
    if (widoczny && g().TrybEdytora != 2) {
        bool wpisany = false;
        // Fields holding only spaces count as empty. The date field is not in this list, so an
        // editor with nothing but a date is filled without asking.
        for (const QLineEdit *pole : {e->txtnazwa, e->txtnazwa1, e->txtulica, e->txtkod, e->txtmiasto, e->txtbank,
                                      e->txtkonto, e->txtzadokument, e->txtwartosc})
            wpisany = wpisany || !pole->text().trimmed().isEmpty();
        if (wpisany && MsgBox(u"Edytor zawiera przelew, który nie został zapisany. Zastąpić go przelewem z pliku?"_s,
                              platform::ui::vbYesNo | platform::ui::vbQuestion) != platform::ui::vbYes)
            return;
    }
    std::array<QString, 10> w;
    QString blad;
    // The values are fetched before the editor is opened or changed, so a failure here leaves its
    // fields alone.
    if (!Pobrany(imp::Wez(m_plik, m_rekordy[k], usun, &w, &blad), blad))
        return;
    if (usun) {
        // takeItem hands the entry over to the caller, which must delete it.
        delete lstdok->takeItem(k);
        m_rekordy.removeAt(k);
    }
    // a correction or a browsed transfer is never written over: the record opens a new bank transfer
    if (!widoczny || g().TrybEdytora != 0)
        e = frmprzelew::NowyPrzelew(1);
    // `e` is not null by now: without an editor `widoczny` is false and NowyPrzelew has supplied
    // one. The order of the fields must match the ten values of `w`, with the date last.
    QLineEdit *pola[] = {e->txtnazwa, e->txtnazwa1, e->txtulica,      e->txtkod,     e->txtmiasto,
                         e->txtbank,  e->txtkonto,  e->txtzadokument, e->txtwartosc, e->txtdata};
    for (int i = 0; i < 10; ++i)
        platform::ui::setWholeText(pola[i], w[std::size_t(i)]);
    common::basForm::PokazForme(e);
    e->activateWindow();
}

void frmImport::cmdusun_Click()
{
    const int k = wybranyWpis(lstdok);
    if (k < 0) {
        platform::ui::Beep();
        return;
    }
    UsunRekord(k);
}

// The null pointer tells Wez that no values are wanted; the record is just taken out of the file,
// with no question to the user.
void frmImport::UsunRekord(int k)
{
    QString blad;
    if (!Pobrany(imp::Wez(m_plik, m_rekordy[k], true, nullptr, &blad), blad))
        return;
    delete lstdok->takeItem(k);
    m_rekordy.removeAt(k);
}

} // namespace przelewy
