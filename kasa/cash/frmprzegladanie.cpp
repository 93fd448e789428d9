/*
 * Searches stored cash documents by the criteria on the first tab and lets the user view, change,
 * print or delete those listed on the second. Entering the result tab, or activating the window
 * while it is open, runs the search again, so the list follows changes made in the editors. Each
 * search turns the controls into one criteria object and keeps the found rows in m_wynik, parallel
 * to the list. The actions first ask Biezacy for a valid row and then work with the id stored in
 * it.
 */
#include "kasa/cash/frmprzegladanie.h"
#include "common/procedures/SentenceAmount.h"

#include "common/print/FormsEntry.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/Przegladanie.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "kasa/cash/frmKontrahenci.h"
#include "kasa/cash/frmKpKw.h"
#include "kasa/cash/frmRK.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

// The criteria get their defaults at the very end, when the controls exist. No search is run here;
// the first one waits until the result tab is opened.
frmprzegladanie::frmprzegladanie(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmprzegladanie"_s);
    setWindowTitle(u"Przeglądanie"_s);
    auto *grid = new QGridLayout(this);
    zakladki = make<QTabWidget>(this, "zakladki");
    auto *kryteria = new QWidget(zakladki);
    auto *kg = new QGridLayout(kryteria);
    lstrodzaj = make<QComboBox>(kryteria, "lstrodzaj");
    lstrodzaj->addItems({u"KP - Duve przyjmie"_s, u"KW - Duve wyda"_s, u"RK - Raport kasowy"_s});
    kg->addWidget(new QLabel(u"Rodzaj dokumentów:"_s, kryteria), 0, 0);
    kg->addWidget(lstrodzaj, 0, 1, 1, 3);
    auto *okres = new QGroupBox(u"Okres:"_s, kryteria);
    auto *og = new QGridLayout(okres);
    const QString opcje[] = {u"Rok:"_s, u"Miesiąc:"_s, u"Dzień od - do:"_s};
    for (int i = 0; i < 3; ++i) {
        optdata[i] = make<QRadioButton>(okres, "optdata", i, opcje[i]);
        og->addWidget(optdata[i], i, 0);
        // Switching fires this for the button going off and the one going on. That does no harm,
        // since optdata_Click reads the state of all three instead of counting on who sent it.
        connect(optdata[i], &QRadioButton::toggled, this, [this] { optdata_Click(); });
    }
    lstrok = make<QComboBox>(okres, "lstrok");
    lstmies = make<QComboBox>(okres, "lstmies");
    og->addWidget(lstrok, 0, 1);
    og->addWidget(lstmies, 1, 1);
    for (int i = 0; i < 2; ++i) {
        txtdata[i] = make<QLineEdit>(okres, "txtdata", i);
        txtdata[i]->setMaxLength(10);
        common::filtrKlawiszy(txtdata[i], 2);
        common::przyWyjsciu(txtdata[i], [this, i] { common::basSprawdz::SprawdzDate(txtdata[i]); });
        og->addWidget(txtdata[i], 2, 1 + i);
    }
    kg->addWidget(okres, 1, 0, 1, 4);
    txtkontrahent = make<QLineEdit>(kryteria, "txtkontrahent");
    txtkontrahent->setReadOnly(true);
    txtkontrahent->setStyleSheet(u"background: lightgray;"_s);
    // Hidden store for the chosen customer's id; empty text means no restriction. The visible
    // field holds just the name and plays no part in the search.
    lblkontrahentid = make<QLabel>(kryteria, "lblkontrahentid");
    lblkontrahentid->hide();
    cmdszukaj = make<QPushButton>(kryteria, "cmdszukaj", u"&Szukaj {F2}"_s);
    cmdwszyscy = make<QPushButton>(kryteria, "cmdwszyscy", u"Wsz&yscy"_s);
    kg->addWidget(new QLabel(u"Kontrahent:"_s, kryteria), 2, 0);
    kg->addWidget(txtkontrahent, 2, 1);
    kg->addWidget(cmdszukaj, 2, 2);
    kg->addWidget(cmdwszyscy, 2, 3);
    lstKasy = make<QComboBox>(kryteria, "lstKasy");
    lstKasy->setStyleSheet(u"QComboBox { background: yellow; }"_s);
    kg->addWidget(new QLabel(u"Duve:"_s, kryteria), 3, 0);
    kg->addWidget(lstKasy, 3, 1);
    zakladki->addTab(kryteria, u"K&ryteria"_s);
    lstwynik = make<QListWidget>(zakladki, "lstwynik");
    lstwynik->setSelectionMode(QAbstractItemView::ExtendedSelection);
    zakladki->addTab(lstwynik, u"&Wynik"_s);
    grid->addWidget(zakladki, 0, 0, 9, 1);
    const auto przycisk = [&](const char *name, const QString &caption, int row) {
        auto *b = make<QPushButton>(this, name, caption);
        grid->addWidget(b, row, 1);
        return b;
    };
    cmdpokaz = przycisk("cmdpokaz", u"P&okaż"_s, 0);
    cmddrukuj = przycisk("cmddrukuj", u"&Drukuj"_s, 1);
    cmddrukgrupe = przycisk("cmddrukgrupe", u"Drukuj &grupę"_s, 2);
    cmdzmien = przycisk("cmdzmien", {}, 3);
    cmdusun = przycisk("cmdusun", {}, 4);
    cmdpomoc = przycisk("cmdpomoc", {}, 6);
    cmdkoniec = przycisk("cmdkoniec", {}, 7);
    // Sets the captions of the buttons created above with empty text, so it must follow them.
    common::basResource::UstawNapisyPrzyciskow(this, true);
    // Checking the button runs optdata_Click at once, which uses the year and month lists and both
    // date fields. It therefore has to wait until those are made.
    optdata[0]->setChecked(true);
    WlaczPrzyciski(false);

    // The action buttons work on a result row, so they are enabled on the result tab alone.
    connect(zakladki, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            WypelnijWynik();
            common::przegladanie::KlawiszeWWyniku(zakladki, lstwynik);
        }
        WlaczPrzyciski(i == 1);
    });
    connect(cmdpokaz, &QPushButton::clicked, this, [this] { cmdpokaz_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmddrukuj, &QPushButton::clicked, this, [this] { cmddrukuj_Click(); });
    connect(cmddrukgrupe, &QPushButton::clicked, this, [this] { cmddrukgrupe_Click(); });
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { cmdszukaj_Click(); });
    connect(cmdwszyscy, &QPushButton::clicked, this, [this] { cmdwszyscy_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { common::basMsg::Pomoc(this, u"przegladanieikorektadokumentow"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    DomyslneKryteria();
}

void frmprzegladanie::DomyslneKryteria()
{
    lstrodzaj->setCurrentIndex(0);
    common::basForm::WypelnijLata(lstrok);
    common::basForm::WypelnijMiesiace(lstmies, false);
    for (QLineEdit *e : txtdata)
        e->setText(common::basForm::DataTekst(QDate::currentDate()));
    basKasa::FillKasy(Okna::Baza(), lstKasy);
}

// Enables just the fields that belong to the checked kind of period; the others keep their values
// for when the user switches back.
void frmprzegladanie::optdata_Click()
{
    lstrok->setEnabled(optdata[0]->isChecked());
    lstmies->setEnabled(optdata[1]->isChecked());
    for (QLineEdit *e : txtdata)
        e->setEnabled(optdata[2]->isChecked());
}

// Returning from an editor activates this window, and the new search then shows what was changed
// there. On the criteria tab nothing is searched.
bool frmprzegladanie::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && zakladki && zakladki->currentIndex() == 1) {
        WypelnijWynik();
        WlaczPrzyciski(true);
    }
    return common::Forma::event(e);
}

void frmprzegladanie::WlaczPrzyciski(bool jest)
{
    for (QPushButton *b : {cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun})
        b->setEnabled(jest);
}

// Returns nullopt after telling the user which text is not a date; the dates are checked only when
// the day range is chosen. For a year or month search their content does not matter.
std::optional<KryteriaPrzegladania> frmprzegladanie::Kryteria()
{
    KryteriaPrzegladania k;
    k.rodzaj = lstrodzaj->currentIndex();
    // 0 is a whole year, 1 a month, 2 a range of days; with neither of the last two checked it
    // falls to the year.
    k.okres = optdata[1]->isChecked() ? 1 : optdata[2]->isChecked() ? 2 : 0;
    k.rok = lstrok->currentText().toInt();
    k.miesiac = lstmies->currentIndex() + 1;
    k.kasa = lstKasy->currentIndex() + 1;
    if (!lblkontrahentid->text().isEmpty())
        k.klient = lblkontrahentid->text().toInt();
    if (k.okres == 2) {
        for (int i = 0; i < 2; ++i) {
            const QString t = txtdata[i]->text().trimmed();
            const std::optional<QDate> d = platform::text::parseDate(t);
            if (!d) {
                MsgBox(u"'"_s + t + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
                return std::nullopt;
            }
            (i == 0 ? k.od : k.do_) = *d;
        }
    }
    return k;
}

// Clears the list, searches and puts the user back on a row. With unusable criteria the list stays
// empty while m_wynik keeps its old rows; Biezacy then finds no current row, so the actions do
// nothing.
void frmprzegladanie::WypelnijWynik()
{
    // the clerk stays where he was, whatever rebuilds the list (an answer, the window active
    // again): on the same document, or on the row that took a deleted one's place
    const int byl = Biezacy();
    // The id is copied out before the search replaces m_wynik and the row it came from.
    const std::optional<qint32> bylId = byl >= 0 ? std::optional(m_wynik.at(byl).id) : std::nullopt;
    lstwynik->clear();
    const std::optional<KryteriaPrzegladania> k = Kryteria();
    if (!k)
        return;
    common::basForm::Klepsydra(0);
    m_wynik = Szukaj(Okna::Baza(), *k);
    for (const WierszPrzegladania &w : std::as_const(m_wynik))
        lstwynik->addItem(w.tekst);
    common::basForm::Klepsydra(-1);
    if (byl < 0 || m_wynik.isEmpty())
        return;
    // Row numbers start at 0. If the last of 5 rows is deleted, byl is 4 and 4 rows remain, so
    // min(4, 3) selects row 3. If row 2 is deleted, row 2 is selected again and holds the next
    // document. When the same id is still found, the loop replaces this guess by its row.
    int wiersz = std::min(byl, int(m_wynik.size()) - 1);
    for (int i = 0; i < m_wynik.size(); ++i)
        if (m_wynik.at(i).id == *bylId)
            wiersz = i;
    lstwynik->setCurrentRow(wiersz);
}

// Gives -1 unless the row exists both in the list and in m_wynik and has text. Callers may index
// m_wynik with any other result.
int frmprzegladanie::Biezacy() const
{
    const int r = lstwynik->currentRow();
    return r >= 0 && r < m_wynik.size() && !lstwynik->item(r)->text().isEmpty() ? r : -1;
}

// Mode 1 opens the document for change, 2 for viewing. The window is shown first, then given its
// mode, and then the document.
void frmprzegladanie::Otworz(int wiersz, int tryb)
{
    const qint32 id = m_wynik.at(wiersz).id;
    // the keys come back to the result once the editor is closed, not to the button that opened it
    lstwynik->setFocus();
    if (lstrodzaj->currentIndex() == 2) {
        frmRK *rk = Okna::RaportKasowy();
        Okna::Pokaz(rk);
        rk->Tryb(tryb);
        rk->PokazDok(id);
    } else {
        frmKpKw *e = Okna::EdytorKpKw();
        Okna::Pokaz(e);
        // Set before Init and PokazDok, because the slip editor takes its mode from this shared
        // value and not from a parameter. PokazDok follows Init, which would otherwise empty the
        // fields just filled.
        g().TrybEdytora = qint16(tryb);
        e->Init();
        e->PokazDok(id);
    }
}

void frmprzegladanie::cmdpokaz_Click()
{
    if (const int r = Biezacy(); r >= 0)
        Otworz(r, 2);
}

void frmprzegladanie::cmdzmien_Click()
{
    const int r = Biezacy();
    if (r < 0)
        return;
    // Changing needs the right to the operations menu, and so does deleting; viewing and printing
    // do not ask for it.
    if (!Prawa::Ma(Prawo::Operacje)) {
        MsgBox(u"Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych dokumentów)"_s,
               platform::ui::vbOKOnly, u"Ochrona"_s);
        return;
    }
    Otworz(r, 1);
}

// Whatever the outcome after the first question, the list is read again: a No, a refusal by the
// delete or an error all end in a new search.
void frmprzegladanie::cmdusun_Click()
{
    const int r = Biezacy();
    if (r < 0)
        return;
    if (!Prawa::Ma(Prawo::Operacje)) {
        MsgBox(u"Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych okumentów)"_s,
               platform::ui::vbOKOnly, u"Ochrona"_s);
        return;
    }
    // A copy, not a reference: the questions below can make the window active again, and event
    // would then replace m_wynik while this row is still needed.
    const WierszPrzegladania w = m_wynik.at(r);
    if (MsgBox(common::basResource::LoadResString(56) + lstwynik->item(r)->text(),
               platform::ui::vbYesNo | platform::ui::vbQuestion)
        == platform::ui::vbYes) {
        try {
            if (lstrodzaj->currentIndex() == 2) {
                // The row's text as the user saw it goes with the id, here and for a slip.
                basKasa::UsunRK(Okna::Baza(), w.id, &w.tekst);
            } else {
                // a KP whose cash the desk has paid out since is the clerk's decision
                bool ponizejZera = false;
                const std::optional<Currency> po = basKasa::StanPoUsunieciu(Okna::Baza(), w.id);
                // The extra question needs all three: a kind with a positive sign, a known
                // balance, and a result below zero. A result of -40 asks, exactly 0 does not. A KW
                // skips the question.
                if (basKasa::ZnakRodzaju(w.rodzaj) > 0 && po && *po < Currency()) {
                    if (MsgBox(u"W kasie nie ma tyle gotówki: po usunięciu tego KP stan kasy wyniesie %1.\r\n"
                               "Usunąć dokument?"_s.arg(common::basForm::KwotaWZdaniu(*po)),
                               platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                        != platform::ui::vbYes) {
                        WypelnijWynik();
                        return;
                    }
                    // Tells UsunKpKw that the user accepted the negative balance; without that
                    // question it stays false.
                    ponizejZera = true;
                }
                basKasa::UsunKpKw(Okna::Baza(), w.id, ponizejZera, &w.tekst);
            }
            // Reached only when the delete has not thrown, so other windows are not told of a
            // deletion that failed.
            Okna::DokumentyUsuniete();
        } catch (const OdmowaZapisu &e) {
            MsgBox(e.tekst(), platform::ui::vbExclamation);
        } catch (const std::exception &e) {
            Okna::BladTransakcji(e);
        }
    }
    WypelnijWynik();
}

// Goes by the kind stored in the row, in either letter case, and not by the criteria list. A kind
// other than these three prints nothing. The report is printed in landscape, the slips in
// portrait.
void frmprzegladanie::Drukuj(int wiersz)
{
    const WierszPrzegladania &w = m_wynik.at(wiersz);
    const QString rodzaj = w.rodzaj.toUpper();
    namespace druk = common::forms::basPrint;
    if (rodzaj == u"KP"_s || rodzaj == u"KW"_s)
        druk::Drukuj(u"kpkw"_s, w.id, druk::Pionowo, druk::NaDrukarke);
    else if (rodzaj == u"RK"_s)
        druk::Drukuj(u"rk"_s, w.id, druk::Poziomo, druk::NaDrukarke);
}

void frmprzegladanie::cmddrukuj_Click()
{
    if (const int r = Biezacy(); r >= 0)
        Drukuj(r);
}

// Needs a current row besides the selection. The selected rows are gathered before the first print
// and go out in list order, whatever order they were clicked in.
void frmprzegladanie::cmddrukgrupe_Click()
{
    if (Biezacy() < 0)
        return;
    QList<int> wiersze;
    for (int i = 0; i < lstwynik->count() && i < m_wynik.size(); ++i)
        if (lstwynik->item(i)->isSelected())
            wiersze << i;
    for (int i : std::as_const(wiersze))
        Drukuj(i);
}

// The window registers itself with Wybor before the customer list is shown; the choice comes back
// later through WybranoKontrahenta, so nothing is known yet when this method returns.
void frmprzegladanie::cmdszukaj_Click()
{
    g().ZrodloWyboruKontrahenta = 1;
    frmKontrahenci *k = Okna::Kontrahenci();
    k->Wybor(this);
    Okna::Pokaz(k);
    k->lstkontrahent_Fokus();
}

void frmprzegladanie::cmdwszyscy_Click()
{
    txtkontrahent->setText(u"-Wszyscy-"_s);
    // Emptying the id is what lifts the restriction, since Kryteria then leaves the customer
    // unset; the text above is for the eye.
    lblkontrahentid->clear();
}

// Returns false, with the criteria untouched, when this window is not visible or the customer can
// no longer be read. On success the id and the name are set together, so the name shown matches
// the one searched for.
bool frmprzegladanie::WybranoKontrahenta(qint32 id)
{
    if (!common::basForm::FormaWidoczna(this))
        return false;
    const std::optional<Kontrahent> k = WczytajKontrahenta(Okna::Baza(), id);
    if (!k)
        return false;
    lblkontrahentid->setText(QString::number(id));
    txtkontrahent->setText(k->nazwa);
    common::basForm::PokazForme(this, false);
    lstKasy->setFocus();
    return true;
}

} // namespace kasa
