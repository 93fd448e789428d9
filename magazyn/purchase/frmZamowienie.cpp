/*
 * Builds and drives the window in which an order to a supplier (kind 1) or for a customer is
 * typed, viewed, changed and saved. Pokaz starts a blank order through Init, while PokazDokument
 * fills the window from a stored order after Init has reset it. Cell edits pass through m_lines
 * back into the grid, then totals refreshes the sums and the issue button, and WystawZamowienie
 * copies the state into an OrderForm for saveOrder. While m_ladowanie is set, party texts changed
 * by code are not reported to m_panel and the counter is not asked for a number. Copies of the
 * grid and party texts, taken after a reset or load, let wpisane tell what is unsaved.
 */
#include "magazyn/purchase/frmZamowienie.h"

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/frmMenu.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/purchase/OrderSave.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/sales/header/DokProp.h"

#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace K = KolumnaZakupu;

namespace {

// Passed to both loadStanding and saveStanding; the two must agree for a stored counterparty to be
// found again.
const QString SekcjaZamowienia = u"Zamowienie"_s;

} // namespace

// Reuses the existing window if there is one. If it holds unsaved input and the user declines to
// drop it, the window is only brought up again and `typ` is ignored, because Init would clear what
// was typed.
frmZamowienie *frmZamowienie::Pokaz(QWidget *wlasciciel, qint32 typ)
{
    frmZamowienie *w = OknoKlasy<frmZamowienie>();
    if (!w) {
        w = new frmZamowienie;
    } else if (const basForm::Wpisane co = w->wpisane(); co != basForm::Wpisane::Nic && !basForm::ZamknacBezZapisu(co)) {
        PokazObok(wlasciciel, w); // what was typed kept, as it stands
        return w;
    }
    w->Init(typ);
    PokazObok(wlasciciel, w);
    w->txtKontrahent[0]->setFocus(); // the window's keys (F4, F2, F10) work from the start
    return w;
}

frmZamowienie::frmZamowienie(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmZamowienie"_s);
    setWindowTitle(u"Zamówienia"_s);
    setFixedSize(platform::ui::tw(12405), platform::ui::tw(9225));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    buildWindow();
    // Needs the controls made by buildWindow. TypDokumentu still has its default of 1 here; Pokaz
    // calls Init again with the kind that was asked for.
    Init(TypDokumentu);
    // Comes last so that the filter reaches every child built above; a widget added after this
    // loop would not pass its keys through eventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

frmZamowienie::~frmZamowienie() = default;

void frmZamowienie::buildWindow()
{
    const EditorTopPlaces m{.szerokoscTytulu = 12315, .kolorTytulu = 0x8000, .zakladki = QRect(30, 390, 10485, 1215),
                            .wiersze = {60, 330, 600}, .szerokoscNip = 1500, .dlugoscNip = 14, .wierszPola = 630,
                            .pierwszaZakladka = u"&Nabywca"_s, .kontrahent = {7200, 360}, .wystaw = {10590, 390},
                            .operacje = 1260};
    // The callback is silenced while code fills the party fields, so that only the user's typing
    // counts as a change of the party.
    buildTop(this, m, [this](int i) {
        if (!m_ladowanie)
            m_panel.changed(i);
    });
    // Takes the field and checkbox arrays of the editor top, so it has to follow buildTop.
    m_panel = {txtKontrahent, chkDodacKontrahenta, true};
    connect(CommandLabel1, &CommandLabel::Click, this, [this] { DokProp::Pokaz(*this, false); });
    connect(sstabkontrahenci, &QTabWidget::currentChanged, this, [this](int t) { tabChanged(t); });
    connect(cmdKontrahent, &QPushButton::clicked, this, [this] { PokazListeKontrahentow(this, this); });
    connect(cmdWystaw, &QPushButton::clicked, this, [this] { WystawZamowienie(); });

    UnbGridtowary = make<UnbGrid>(this, "UnbGridtowary");
    UnbGridtowary->setGeometry(twRect(60, 1680, 12255, 6405));
    UnbGridtowary->SetCaption(u"Lista towarów   {F2} - Słownik"_s);
    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &c) { UnbGridtowary_AfterColUpdate(c); });
    connect(UnbGridtowary, &UnbGrid::AfterUpdate, this, [this] { totals(); });
    connect(UnbGridtowary, &UnbGrid::AfterDelete, this, [this] { totals(); });
    connect(UnbGridtowary, &UnbGrid::ButtonClick, this, [this](int &c) {
        if (c == K::Nazwa)
            PokazListeTowarow(this, this);
    });
    zapamietujSzerokosci(UnbGridtowary);

    LVWartosci = buildTotalsList(this, twRect(9630, 8190, 2685, 915));
    auto *l = new QLabel(u"Wystawiający"_s, this);
    l->setGeometry(twRect(90, 8910, 1500, 255));
    txtWystawiajacy = make<QLineEdit>(this, "txtWystawiajacy");
    txtWystawiajacy->setGeometry(twRect(1710, 8850, 3000, 285));
}

// Switches the window to kind `typ` and ends with a blank order, so anything typed or loaded
// before is gone. A caller that must keep the lines uses PoNaglowku instead.
void frmZamowienie::Init(qint32 typ)
{
    TypDokumentu = typ;
    m_lines.TypDokumentu = typ;
    sstabkontrahenci->setTabVisible(1, false);
    nazwijStrone();
    UnbGridtowary->ColumnsClear();
    const QString stawka = standardowaStawka();
    // The position in this table is the column number: entry 3, "jm", becomes grid column 3. The
    // order must therefore match the KolumnaZakupu constants used by the handlers, and the table
    // needs at least K::LiczbaZamowienia entries for the loop below.
    const KolumnaTowarow kolumny[] = {{"Nazwa", 1800, TypText, 0, {}, {}, true, 30},
                                      {"Indeks", 1400, TypText, 0, {}, {}, true, 20},
                                      {"Ilość", 1200, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
                                      {"jm", 600, TypText, 2, {}, u"szt"_s, true, 0},
                                      {"Netto", 1400, TypCurrency, 1, MaskaCenyZakupu, u"0"_s, false, 0},
                                      {"Vat", 600, TypText, 2, {}, stawka, false, 0},
                                      {"Brutto", 1400, TypCurrency, 1, MaskaCenyZakupu, u"0"_s, false, 0},
                                      {"Wart. Netto", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
                                      {"Wart. Vat", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
                                      {"Wart. Brutto", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
                                      {"PKWiU", 1800, TypText, 0, {}, {}, true, 0}};
    for (int i = 0; i < K::LiczbaZamowienia; ++i) {
        const KolumnaTowarow &k = kolumny[i];
        UnbGridtowary->ColumnAdd(QString::fromUtf8(k.nazwa), szerokoscKolumny(i, k.szer), k.typ, k.wyr, k.format,
                                 k.domyslna, k.przycisk, k.max);
    }
    // ColumnsClear dropped the old columns, so the unit list is attached after they have been
    // added again.
    UnbGridtowary->LoadSlownik(K::Jm, basMain::GetListaStala(0));
    resetTotalsList(LVWartosci);
    WyczyscDokument();
}

// Resets the window to a new order dated today. The date is set before UpdateCommandLabel, since
// both the number and the title depend on it, and m_ladowanie is already down by then, so a fresh
// counter number is taken.
void frmZamowienie::WyczyscDokument()
{
    m_ladowanie = true;
    m_panel.loadStanding(SekcjaZamowienia, false);
    m_ladowanie = false;
    UnbGridtowary->ClearFields();
    for (const QString &k : {u"Netto"_s, u"Brutto"_s, u"Vat"_s})
        setTotalRow(LVWartosci, k, platform::text::formatMoney(Currency()));
    TrybZamowienia = 0;
    DataDokumentu = QDate::currentDate();
    UpdateCommandLabel();
    m_panel.reset(true);
    txtKontrahent[10]->clear();
    IdWczytanego = 0;
    m_naglowek.reset();
    m_lines.OdNetto = g().CenyOdNetto;
    cmdWystaw->setEnabled(false);
    // Taken at the very end, so a standing counterparty filled in above does not count as unsaved
    // input.
    m_zapisane = UnbGridtowary->MyData();
    m_zapisanyKontrahent = m_panel.texts();
}

// Compares the window with the copies from the last reset or load. Mode 1 never reports anything
// unsaved. Changed lines outrank a changed party: when both differ, the answer is Pozycje.
basForm::Wpisane frmZamowienie::wpisane() const
{
    if (TrybZamowienia == 1)
        return basForm::Wpisane::Nic;
    if (UnbGridtowary->PozycjeNiezapisane(m_zapisane))
        return basForm::Wpisane::Pozycje;
    return m_panel.texts() != m_zapisanyKontrahent ? basForm::Wpisane::Naglowek : basForm::Wpisane::Nic;
}

void frmZamowienie::closeEvent(QCloseEvent *event)
{
    // Read before the question and kept, because it also decides whether the window is cleared
    // once closing is allowed.
    const basForm::Wpisane co = wpisane();
    if (!basForm::MoznaZamknac(event, co))
        return;
    if (co != basForm::Wpisane::Nic)
        WyczyscDokument(); // let go: the next opening starts a new order
    QWidget::closeEvent(event);
}

void frmZamowienie::keyPressEvent(QKeyEvent *event)
{
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

// Setting the title also takes a new counter number and forgets a typed one, unless m_ladowanie is
// set. Passing newNumerPelny alone does not prevent that; it only chooses the text shown and
// leaves NumerPelny as it is. Callers that must keep Numer raise the flag first.
void frmZamowienie::UpdateCommandLabel(const std::optional<QString> &newNumerPelny)
{
    if (!m_ladowanie) {
        // Numer becomes 0 when the counter gives no number. PoNaglowku picks between the same two
        // values by kind, so the two places must change together.
        Numer = Liczniki::NumerDla(TypDokumentu == 2 ? 300 : 350, 0, DataDokumentu).value_or(0);
        NumerWpisany = false;
    }
    QString numer;
    if (newNumerPelny) {
        numer = *newNumerPelny;
    } else {
        NumerPelny = DokProp::GetPelnyNumer(Numer, DataDokumentu);
        numer = NumerPelny;
    }
    CommandLabel1->SetCaption(u"Zamówienie "_s + (TypDokumentu == 1 ? u"do dostawcy"_s : u"dla odbiorcy"_s) +
                              u" nr "_s + numer + u" z dnia "_s + basSprawdz::DataTekst(DataDokumentu));
}

// The party of an order to a supplier is its supplier.
void frmZamowienie::nazwijStrone()
{
    sstabkontrahenci->setTabText(0, TypDokumentu == 1 ? u"Dostaw&ca"_s : u"&Nabywca"_s);
}

void frmZamowienie::PoNaglowku(qint32 typ)
{
    // The same kind leaves at once, which is what preserves a number typed by the user.
    if (typ == TypDokumentu)
        return;
    TypDokumentu = typ;
    m_lines.TypDokumentu = typ;
    nazwijStrone();
    Numer = Liczniki::NumerDla(typ == 2 ? 300 : 350, 0, DataDokumentu).value_or(0);
    NumerWpisany = false;
    // Only the stored number changes here; the title shows it once updateTitleLine runs.
    NumerPelny = DokProp::GetPelnyNumer(Numer, DataDokumentu);
}

// Redraws the title from the current NumerPelny without touching the counter. The flag's earlier
// value is put back, not plain false, so a call made during loading does not end the loading
// state.
void frmZamowienie::updateTitleLine()
{
    const bool ladowanie = m_ladowanie;
    m_ladowanie = true;
    UpdateCommandLabel(NumerPelny);
    m_ladowanie = ladowanie;
}

// Index 3 loads the standing counterparty, 4 stores it and 10 starts a blank order; other values
// do nothing.
void frmZamowienie::UsePopupMenu(const QString &Skad, qint16 Indeks)
{
    Q_UNUSED(Skad);
    if (Indeks == 3)
        m_panel.loadStanding(SekcjaZamowienia, false);
    else if (Indeks == 4)
        m_panel.saveStanding(SekcjaZamowienia, false);
    else if (Indeks == 10)
        WyczyscDokument();
}

void frmZamowienie::tabChanged(int tab)
{
    // Texts 0 to 4 are copied to 5 to 9, so text 2 lands in 7. Only field 5 is tested, so once it
    // holds text nothing is copied over the second set.
    if (tab == 1 && txtKontrahent[5]->text().isEmpty())
        for (int i = 0; i < 5; ++i)
            txtKontrahent[std::size_t(i + 5)]->setText(txtKontrahent[std::size_t(i)]->text());
    txtKontrahent[tab == 1 ? 5 : 0]->setFocus();
}

// The choice goes to the party of the open tab. Focus moves on to the goods only if choose
// succeeds, yet the list gets true either way.
bool frmZamowienie::WybranoKontrahenta(qint32 id)
{
    m_ladowanie = true;
    const bool ok = m_panel.choose(id, sstabkontrahenci->currentIndex() == 0);
    m_ladowanie = false;
    if (ok) {
        chkDodacKontrahenta[std::size_t(sstabkontrahenci->currentIndex() == 0 ? 0 : 1)]->hide();
        UnbGridtowary->setFocus();
    }
    return true;
}

bool frmZamowienie::WybranoTowar(qint32 id)
{
    // Works on a copy of the current line; the grid is written only if fillFromGoods succeeds, so
    // a failed pick leaves the line as it was.
    GridLine line = gridLine(UnbGridtowary->MyData(), UnbGridtowary->CurrentLine());
    QStringList cenyN, cenyB;
    if (m_lines.fillFromGoods(line, id, &cenyN, &cenyB)) {
        for (int c = 0; c < K::LiczbaZamowienia; ++c)
            UnbGridtowary->ColSet(c, lineText(line, c));
        // Price lists to choose from are offered only on orders that are not to a supplier.
        if (TypDokumentu != 1) {
            UnbGridtowary->LoadSlownik(K::Netto, cenyN);
            UnbGridtowary->LoadSlownik(K::Brutto, cenyB);
        }
    }
    UnbGridtowary->setFocus();
    UnbGridtowary->SetCOl(K::Ilosc); // the clerk types the quantity next
    return true;
}

void frmZamowienie::UnbGridtowary_AfterColUpdate(int column)
{
    const int linia = UnbGridtowary->CurrentLine();
    // The line before the edit is kept because showLineEdit takes both states, the old and the
    // recalculated one.
    const GridLine przed = gridLine(UnbGridtowary->MyData(), linia);
    GridLine line = przed;
    const LineEdit e = m_lines.afterColUpdate(line, column);
    showLineEdit(*UnbGridtowary, przed, line, column, e);
    totals(); // the totals follow every cell, not only a line left
}

void frmZamowienie::totals()
{
    const GridTotals t = gridTotals(UnbGridtowary->MyData(), UnbGridtowary->Rows(), g().CenyOdNetto);
    showTotals(LVWartosci, t);
    // An empty answer from wystawOrder leaves the issue button as it is.
    if (const auto w = wystawOrder(t.brutto, TrybZamowienia))
        cmdWystaw->setEnabled(*w);
}

// Reads the order before touching the window, so a database error or a missing order leaves the
// present contents in place.
void frmZamowienie::PokazDokument(qint32 id, qint32 tryb)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return;
    std::optional<LoadedOrder> o;
    try {
        o = loadOrder(*db, id, K::LiczbaZamowienia + 1);
    } catch (const platform::db::DbError &e) {
        platform::ui::MsgBox(e.text(), platform::ui::vbCritical, u"Błąd"_s);
        return;
    }
    if (!o) {
        platform::ui::MsgBox(u"Nie ma takiego zamówienia."_s, platform::ui::vbExclamation, u"Uwaga"_s);
        return;
    }
    // Must come before the assignments below: it resets the mode, the loaded id, the stored
    // header, the date and the number.
    Init(o->TypDokumentu);
    TrybZamowienia = tryb;
    IdWczytanego = id;
    m_naglowek = basDokumenty::WczytajNaglowek(*db, u"DOKUMENTY_ZAMOWIENIA"_s, id);
    DataDokumentu = o->DataDokumentu;
    Numer = o->Numer;
    NumerPelny = o->NumerPelny;
    // Keeps the stored number from being replaced by the counter's next one, and the party texts
    // from being reported as typed.
    m_ladowanie = true;
    UpdateCommandLabel(NumerPelny);
    txtKontrahent[0]->setProperty("Tag", o->klientTag);
    for (int i = 0; i < 5; ++i)
        txtKontrahent[std::size_t(i)]->setText(o->kontrahent[std::size_t(i)]);
    txtKontrahent[10]->setText(o->przedstawiciel);
    m_ladowanie = false;
    UnbGridtowary->DataAllSet(o->linie, o->wierszy);
    // The loaded state becomes the baseline for wpisane, so an untouched order closes without a
    // question.
    m_zapisane = UnbGridtowary->MyData();
    m_zapisanyKontrahent = m_panel.texts();
    totals();
    // Overrides whatever totals decided: right after loading, the button depends on the mode alone
    // and is off in mode 1.
    cmdWystaw->setEnabled(tryb != 1);
    setFocus();
}

void frmZamowienie::WystawZamowienie()
{
    // The commit comes first for two reasons: the cell being typed must be in the grid before
    // MyData is copied, and writing it can change the totals and with them the button tested next.
    if (!UnbGridtowary->commitCellInEdit() || !cmdWystaw->isEnabled() || !g().SerwerBazy)
        return;
    OrderForm f;
    f.TypDokumentu = TypDokumentu;
    f.Numer = Numer;
    f.NumerPelny = NumerPelny;
    f.NumerWpisany = NumerWpisany;
    f.DataDokumentu = DataDokumentu;
    f.klientTag = m_panel.tag();
    f.kontrahent = m_panel.texts();
    f.box = m_panel.box();
    f.linie = UnbGridtowary->MyData();
    f.wierszy = UnbGridtowary->Rows();
    f.TrybZamowienia = TrybZamowienia;
    f.IdWczytanego = IdWczytanego;
    f.naglowek = m_naglowek;
    // Only a successful save clears the window; otherwise everything typed stays for another try.
    if (saveOrder(*g().SerwerBazy, f)) {
        WyczyscDokument();
        txtKontrahent[0]->setFocus();
    }
}

// Sees keys before the child control that has focus, so the shortcuts work from any field.
// Returning true swallows the key; a `break` lets the control handle it.
bool frmZamowienie::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A result of 0 ends the handling of Enter here; with any other result the control
            // gets the key.
            if (basSprawdz::NastepnePole(this) == 0)
                return true;
            break;
        case Qt::Key_F2: PokazListeTowarow(this, this); return true;
        case Qt::Key_F4:
            if (k->modifiers() & Qt::ControlModifier)
                break; // Ctrl+F4 closes the window, as the main window closes every other
            // Shift+F4 opens nothing but is still swallowed.
            if (!(k->modifiers() & Qt::ShiftModifier))
                PokazListeKontrahentow(this, this);
            return true;
        case Qt::Key_F5: CommandLabel1->Click(); return true;
        case Qt::Key_F10:
            // the cell being typed counts, written as leaving it writes it, and the totals with it
            if (UnbGridtowary->commitCellInEdit() && cmdWystaw->isEnabled())
                WystawZamowienie();
            return true;
        default: break;
        }
    }
    // Does not consume the event, so the field still receives its focus normally.
    if (event->type() == QEvent::FocusIn)
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            basForm::ZaznaczPoWejsciu(e);
    return QWidget::eventFilter(watched, event);
}

} // namespace magazyn
