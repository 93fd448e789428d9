/*
 * Finds registered transfers by criteria and lets the user open, print or delete them. The first
 * tab holds the criteria; entering the second runs OdswiezWynik, which turns them into a query and
 * fills m_wynik, the model behind the list. The buttons act on the current row's transfer, group
 * printing on the selected rows. A save in the editor comes back by signal to PoZapisiePrzelewu,
 * which keeps the ID in m_zapisany until the next zakladki_Click on the result. A counterparty
 * picked in the dictionary comes back through WybranoKontrahenta.
 */
#include "przelewy/transfers/frmprzegladanie.h"

#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmprzelew.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <utility>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::twRect;

namespace przelewy {

namespace {

// The label sits 30 lower than its field so that both are centred on one line: a field at 150 of
// height 315 ends at 465, its 255-high label runs from 180 to 435.
QLabel *podpisRejestru(QWidget *rodzic, const QString &tekst, int x, int y, int szerokosc)
{
    auto *l = new QLabel(tekst, rodzic);
    l->setGeometry(twRect(x, y + 30, szerokosc, 255));
    return l;
}

} // namespace

frmprzegladanie::frmprzegladanie(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmprzegladanie"_s);
    setWindowTitle(u"Przeglądanie"_s);
    bezMaksymalizacji();

    zakladki = make<QTabWidget>(this, "zakladki");
    zakladki->setGeometry(twRect(90, 90, 7410, 4500));
    // Made without a parent: addTab below puts each page into the tab widget, which then owns it.
    auto *kryteria = new QWidget;
    auto *wynik = new QWidget;
    zakladki->addTab(kryteria, u"K&ryteria"_s);
    zakladki->addTab(wynik, u"&Wynik"_s);

    // ---- Kryteria ---------------------------------------------------------------------------
    podpisRejestru(kryteria, u"Rodzaj dokumentów:"_s, 120, 150, 1800);
    lstrodzaj = make<QComboBox>(kryteria, "lstrodzaj");
    lstrodzaj->setGeometry(twRect(1980, 150, 4000, 315));
    // The position in this list is the kind number Kryteria passes to the query, 0 for all, so
    // reordering the items would change what is found.
    lstrodzaj->addItems({u"- Wszystkie -"_s, u"Dadudude Bankowe"_s, u"Bankowe Dowody Wpłaty"_s,
                         u"Przekazy Pocztowe na konto"_s, u"Przekazy Imienne"_s, u"Dadudude na konto ZUS"_s,
                         u"Dadudude na podatki"_s});

    podpisRejestru(kryteria, u"Okres:"_s, 120, 600, 1800);
    const QString opcje[] = {u"Rok:"_s, u"Miesiąc:"_s, u"Dzień od - do:"_s};
    for (int i = 0; i < 3; ++i) {
        optdata[std::size_t(i)] = make<QRadioButton>(kryteria, "optdata", i, opcje[i]);
        optdata[std::size_t(i)]->setGeometry(twRect(1980, 600 + i * 400, 1700, 315));
    }
    lstrok = make<QComboBox>(kryteria, "lstrok");
    lstrok->setGeometry(twRect(3720, 600, 1100, 315));
    lstmies = make<QComboBox>(kryteria, "lstmies");
    lstmies->setGeometry(twRect(3720, 1000, 2000, 315));
    for (int i = 0; i < 2; ++i) {
        txtdata[std::size_t(i)] = make<QLineEdit>(kryteria, "txtdata", i);
        txtdata[std::size_t(i)]->setGeometry(twRect(3720 + i * 1300, 1400, 1200, 315));
    }

    podpisRejestru(kryteria, u"Kontrahent:"_s, 120, 1950, 1800);
    txtkontrahent = make<QLineEdit>(kryteria, "txtkontrahent");
    txtkontrahent->setGeometry(twRect(1980, 1950, 3000, 315));
    QPalette szary = txtkontrahent->palette();
    szary.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtkontrahent->setPalette(szary);
    cmdszukaj = make<QPushButton>(kryteria, "cmdszukaj", u"&Szukaj {F2}"_s);
    cmdszukaj->setGeometry(twRect(5060, 1920, 1150, 375));
    cmdwszyscy = make<QPushButton>(kryteria, "cmdwszyscy", u"Wsz&yscy"_s);
    cmdwszyscy->setGeometry(twRect(6260, 1920, 1000, 375));
    // Holds the ID of the chosen counterparty out of sight; empty means no such criterion. The
    // name in txtkontrahent does not filter.
    lblkontrahentid = make<QLabel>(kryteria, "lblkontrahentid");
    lblkontrahentid->hide();

    podpisRejestru(kryteria, u"Bank/konto:"_s, 120, 2500, 1800);
    lstbank = make<QComboBox>(kryteria, "lstbank");
    lstbank->setEditable(true);
    // Keeps Enter from adding typed text as an item, which Kryteria would then take for a chosen
    // account.
    lstbank->setInsertPolicy(QComboBox::NoInsert);
    lstbank->setGeometry(twRect(1980, 2500, 4000, 315));
    lblbankkonto = make<QLabel>(kryteria, "lblbankkonto");
    lblbankkonto->setGeometry(twRect(1980, 2900, 4000, 315));
    lblbankkonto->setFrameShape(QFrame::Panel);
    lblbankkonto->setFrameShadow(QFrame::Sunken);
    lblbankkonto->setAutoFillBackground(true);
    QPalette szaryPanel = lblbankkonto->palette();
    szaryPanel.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    lblbankkonto->setPalette(szaryPanel);

    // ---- Wynik ------------------------------------------------------------------------------
    lstwynik = make<QListView>(wynik, "lstwynik");
    m_wynik = new Rejestr::ModelRejestru(this);
    lstwynik->setModel(m_wynik);
    lstwynik->setGeometry(twRect(90, 90, 7100, 3900));
    lstwynik->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstwynik->setUniformItemSizes(true);

    // ---- buttons ----------------------------------------------------------------------------
    const auto przycisk = [this](const char *nazwa, int y, const QString &napis = QString()) {
        auto *b = make<QPushButton>(this, nazwa, napis);
        b->setGeometry(twRect(7620, y, 1500, 375));
        return b;
    };
    cmdpokaz = przycisk("cmdpokaz", 330, u"P&okaż"_s);
    cmddrukuj = przycisk("cmddrukuj", 780, u"&Drukuj"_s);
    cmddrukgrupe = przycisk("cmddrukgrupe", 1230, u"Drukuj &grupę"_s);
    cmdzmien = przycisk("cmdzmien", 1680);
    cmdusun = przycisk("cmdusun", 2130);
    cmdpomoc = przycisk("cmdpomoc", 3330);
    cmdkoniec = przycisk("cmdkoniec", 3780);
    common::basResource::UstawNapisyPrzyciskow(this, true);
    common::przegladanie::WlaczPrzyciski({cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun}, 0);

    m_okres = {optdata, lstrok, lstmies, txtdata};
    m_okres.Podlacz();
    // Connected only after the tabs are added: the first addTab emits currentChanged, and
    // zakladki_Click would then run with buttons not yet created.
    connect(zakladki, &QTabWidget::currentChanged, this, [this] { zakladki_Click(); });
    connect(lstbank, &QComboBox::activated, this, [this] { lstbank_Click(); });
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { cmdSzukaj_Click(); });
    connect(cmdwszyscy, &QPushButton::clicked, this,
            [this] { common::przegladanie::Wszyscy(txtkontrahent, lblkontrahentid); });
    connect(cmdpokaz, &QPushButton::clicked, this, [this] { cmdpokaz_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmddrukuj, &QPushButton::clicked, this, [this] { cmddrukuj_Click(); });
    connect(cmddrukgrupe, &QPushButton::clicked, this, [this] { cmddrukgrupe_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { common::basMsg::Pomoc(this, u"Przegladanieikorektadokumentow"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    // Esc presses "&Drukuj" (nothing while it is disabled)
    auto *esc = new QAction(this);
    esc->setShortcut(Qt::Key_Escape);
    // Limits the key to focus inside this form, so Esc in another window does not print.
    esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QAction::triggered, this, [this] {
        // The slot is called directly and not through the button, so the disabled state has to be
        // tested here.
        if (cmddrukuj->isEnabled())
            cmddrukuj_Click();
    });
    addAction(esc);

    DomyslneKryteria();
}

void frmprzegladanie::Form_Load()
{
    common::basForm::UstawForme(this, 9270, 4770);
    common::basForm::Klepsydra(-1);
}

void frmprzegladanie::DomyslneKryteria()
{
    lstrodzaj->setCurrentIndex(0);
    m_okres.Domyslne();
    txtkontrahent->clear();
    lblkontrahentid->clear();
    basPrzelewy::FillBanki(lstbank, true);
    lstbank_Click();
}

void frmprzegladanie::lstbank_Click()
{
    const int i = lstbank->currentIndex();
    // In an editable box the index can stay on an item while the text is changed, so the text is
    // compared too; position 0 stands for all accounts.
    if (i <= 0 || lstbank->currentText() != lstbank->itemText(i))
        lblbankkonto->clear();
    else
        basPrzelewy::PokazKontoBanku(lblbankkonto, basPrzelewy::NumerBanku(lstbank));
}

// The dates od and do_ are left unset here: OdswiezWynik fills them, since it gives up when the
// range cannot be had from the fields.
Rejestr::Kryteria frmprzegladanie::Kryteria() const
{
    Rejestr::Kryteria k;
    k.okres = Rejestr::Okres(m_okres.Wybrany());
    k.rok = lstrok->currentText().toInt();
    k.miesiac = lstmies->currentIndex() + 1;
    k.rodzaj = lstrodzaj->currentIndex() > 0 ? lstrodzaj->currentIndex() : 0;
    if (!lblkontrahentid->text().isEmpty())
        k.kontrahent = lblkontrahentid->text().toInt();
    // an account chosen is that account, whatever other account has its bank's name; a text typed
    // that is no item is the condition as typed; "-Wszystkie-" sets none
    const QString bank = lstbank->currentText();
    const int i = lstbank->currentIndex();
    if (i > 0 && bank == lstbank->itemText(i))
        k.konto = basPrzelewy::NumerBanku(lstbank);
    else if (!(lstbank->count() > 0 && bank == lstbank->itemText(0)))
        k.bank = bank;
    return k;
}

void frmprzegladanie::OdswiezWynik()
{
    // the list read again stays on the transfer it stood on; one deleted leaves the next in its
    // place current, a list read first its first row, so the keys work on it at once
    const int biezacy = BiezacyWiersz();
    // Taken before the model is emptied; 0 means there was no row to return to.
    const qint32 id = biezacy >= 0 ? m_wynik->Wiersze()[biezacy].ID : 0;
    // A scope guard, so the position is restored on each way out, including the early returns and
    // a failed query.
    const auto przywroc = qScopeGuard([this, id, biezacy] {
        const QList<Rejestr::Wiersz> &wiersze = m_wynik->Wiersze();
        if (wiersze.isEmpty())
            return;
        // With the last of 5 rows deleted, biezacy is 4 and 4 rows remain, so row 3 is taken;
        // without an earlier row -1 becomes 0.
        int wiersz = qBound(0, biezacy, int(wiersze.size()) - 1);
        for (int r = 0; id && r < wiersze.size(); ++r)
            if (wiersze[r].ID == id)
                wiersz = r;
        lstwynik->setCurrentIndex(m_wynik->index(wiersz));
    });
    // Emptied first, so an unusable date range, a missing database or a failed query does not
    // leave rows that belong to other criteria.
    m_wynik->Ustaw({}, true);
    Rejestr::Kryteria k = Kryteria();
    if (k.okres == Rejestr::Okres::Dni) {
        const auto dni = m_okres.Dni();
        if (!dni)
            return;
        k.od = dni->first;
        k.do_ = dni->second;
    }
    if (!g().BazaDanych)
        return;
    platform::ui::BusyPointer busy;
    try {
        m_wynik->Ustaw(Rejestr::Szukaj(*g().BazaDanych, k), lstrodzaj->currentIndex() == 0);
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
    }
}

void frmprzegladanie::zakladki_Click()
{
    if (zakladki->currentIndex() == 1) {
        OdswiezWynik();
        common::przegladanie::KlawiszeWWyniku(zakladki, lstwynik);
        // Comes after the refill, since the saved row must be in the model to be found; exchange
        // resets the ID so it is used once.
        if (m_zapisany)
            naPrzelewie(std::exchange(m_zapisany, 0));
    }
    common::przegladanie::WlaczPrzyciski({cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun},
                                         zakladki->currentIndex());
}

// The sub-window exists only after the form has been put into the MDI area, so the connection
// waits for a show. The flag keeps later shows from adding a second one, which would read the
// register twice per activation.
void frmprzegladanie::showEvent(QShowEvent *event)
{
    common::Forma::showEvent(event);
    if (m_aktywacjaPodlaczona)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea()) {
        m_aktywacjaPodlaczona = true;
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *aktywne) {
            if (aktywne == sub && zakladki->currentIndex() == 1)
                zakladki_Click();
        });
    }
}

// isWindow leaves out the MDI case, handled in showEvent: Qt sends WindowActivate to child widgets
// too, and the register could be read twice.
bool frmprzegladanie::event(QEvent *event)
{
    // a window of its own: each activation on "Wynik" lists the transfers again
    if (event->type() == QEvent::WindowActivate && isWindow() && zakladki->currentIndex() == 1)
        zakladki_Click();
    return common::Forma::event(event);
}

// An invalid index has row -1, and the upper bound covers an index the model no longer has;
// callers treat -1 as nothing to do.
int frmprzegladanie::BiezacyWiersz() const
{
    const int i = lstwynik->currentIndex().row();
    return i >= 0 && i < m_wynik->Wiersze().size() ? i : -1;
}

void frmprzegladanie::Otworz(int tryb)
{
    const int i = BiezacyWiersz();
    if (i < 0)
        return;
    // the keys come back to the result once the editor is closed, not to the button that opened it
    lstwynik->setFocus();
    frmprzelew *edytor = frmprzelew::ZaladujEdytor();
    // The editor may be one already loaded and connected; UniqueConnection keeps a repeated
    // opening from calling the slot several times per save. It works with a member function, not
    // with a lambda.
    connect(edytor, &frmprzelew::przelewZapisany, this, &frmprzegladanie::PoZapisiePrzelewu, Qt::UniqueConnection);
    common::basForm::PokazForme(edytor);
    // Stored before PokazDok, so the document is loaded with the mode already set: 2 from
    // cmdpokaz, 1 from cmdzmien.
    g().TrybEdytora = qint16(tryb);
    edytor->PokazDok(m_wynik->Wiersze()[i].ID);
}

void frmprzegladanie::PoZapisiePrzelewu()
{
    if (zakladki->currentIndex() != 1)
        return;
    OdswiezWynik();
    m_zapisany = g().IdPrzelewu; // the editor stays in front: taken when the browser is active again
}

// When the ID is not in the list, for instance because the transfer no longer meets the criteria,
// the current row stays and only the focus moves.
void frmprzegladanie::naPrzelewie(qint32 id)
{
    const QList<Rejestr::Wiersz> &wiersze = m_wynik->Wiersze();
    for (int r = 0; r < wiersze.size(); ++r)
        if (wiersze[r].ID == id)
            lstwynik->setCurrentIndex(m_wynik->index(r));
    lstwynik->setFocus();
}

void frmprzegladanie::cmdpokaz_Click() { Otworz(2); }

void frmprzegladanie::cmdzmien_Click() { Otworz(1); }

void frmprzegladanie::cmdusun_Click()
{
    const int i = BiezacyWiersz();
    if (i < 0)
        return;
    // A copy and not a reference: the message boxes below process events, and an activation
    // meanwhile can refill the model.
    const Rejestr::Wiersz w = m_wynik->Wiersze()[i];
    // what the deletion does with the home-banking file and the account is said before it
    Rejestr::PytanieUsuniecia pytanie{common::basResource::LoadResString(56) + m_wynik->Tekst(i)};
    try {
        if (g().BazaDanych)
            pytanie = Rejestr::Pytanie(*g().BazaDanych, w, m_wynik->Tekst(i));
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return;
    }
    // With poWyslaniu set the second button, No, is the default, so Enter alone does not delete
    // the transfer.
    const int odp = MsgBox(pytanie.tekst, platform::ui::vbQuestion | platform::ui::vbYesNo
                                              | (pytanie.poWyslaniu ? platform::ui::vbDefaultButton2 : 0));
    if (odp == platform::ui::vbYes && g().BazaDanych) {
        try {
            // The file below is written from the database, so the deletion has to come first.
            Rejestr::Usun(*g().BazaDanych, w, pytanie.poWyslaniu);
            // the home-banking file pays no deleted transfer
            if (const QString uwaga = PlikElixir::Zapisz(*g().BazaDanych); !uwaga.isEmpty())
                MsgBox(uwaga, platform::ui::vbExclamation);
        } catch (const OdmowaZapisu &e) {
            MsgBox(e.tekst(), platform::ui::vbExclamation);
        } catch (const std::exception &e) {
            common::basMsg::PokazBlad(e);
        }
    }
    // Runs after a refusal or an error too, so the list shows what the register holds now.
    OdswiezWynik();
}

void frmprzegladanie::cmddrukuj_Click()
{
    const int i = BiezacyWiersz();
    if (i < 0)
        return;
    // the register prints the amounts
    const Rejestr::Wiersz &w = m_wynik->Wiersze()[i];
    DrukujPrzelew(w.ID, Rejestr::WydrukWiersza(w.RODZAJ, false), false);
}

void frmprzegladanie::cmddrukgrupe_Click()
{
    const QList<Rejestr::Wiersz> wiersze = m_wynik->Wiersze(); // a print may run events
    for (int i = 0; i < wiersze.size(); ++i)
        if (lstwynik->selectionModel()->isRowSelected(i))
            DrukujPrzelew(wiersze[i].ID, Rejestr::WydrukWiersza(wiersze[i].RODZAJ, true), false, true);
}

void frmprzegladanie::cmdSzukaj_Click()
{
    // Both are set before the dictionary opens: the number says which target gets the choice, and
    // slot 2 holds this window.
    g().CelWyboruKontrahenta = 2;
    g().CeleKontrahenta[2].set(this);
    frmKontrahenci::PokazSlownik(frmKontrahenci::Wskazany{txtkontrahent->text(), {}});
}

// False leaves the criteria untouched: the window is not visible, no database is open or the ID
// has no counterparty.
bool frmprzegladanie::WybranoKontrahenta(qint32 id)
{
    if (!common::basForm::FormaWidoczna(this) || !g().BazaDanych)
        return false;
    const std::optional<Kontrahenci::Kontrahent> k = Kontrahenci::Czytaj(*g().BazaDanych, id);
    if (!k)
        return false;
    lblkontrahentid->setText(QString::number(id));
    txtkontrahent->setText(k->NAZWA);
    common::basForm::PokazForme(this);
    zakladki->setCurrentIndex(0);
    lstbank->setFocus();
    return true;
}

} // namespace przelewy
