/*
 * Builds the document browser's window and moves the user through its six pages, from the choice
 * of group and kind to the list of found documents. The widgets hold the criteria: PokazKrok
 * switches pages, and on the result page PokazWyniki has kryteria() read them, runs the query and
 * fills the list. The action buttons pass wybor(), a snapshot of the current row and the ticks, to
 * m_actions. Ticks live in m_zaznaczone rather than in the list, so they outlast each refill until
 * the group changes. Steps count from 1 while kartka counts from 0, so step 4 is kartka[3].
 */
#include "magazyn/register/frmdokumenty_przegladanie.h"
#include "magazyn/controls/ListCurrentRow.h"

#include "magazyn/register/BrowserWizard.h"
#include "magazyn/register/DocumentOpeners.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/Prawa.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ui::controlArray;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace {

// In twips, like the other measures given to twRect and tw here. The window adds 600 below the
// page for the bottom row, whose buttons start 120 under the page and are 360 high, so they end at
// 480 of those 600.
constexpr int PageWidth = 9600, PageHeight = 5600;

} // namespace

// Makes one page as a child of the window and files it in kartka under its zero-based index. An
// empty heading makes no label, which leaves the result page free for its list.
QWidget *frmdokumenty_przegladanie::buildPage(int index, const QString &heading)
{
    auto *page = make<QWidget>(this, "kartka");
    page->setProperty("Index", index);
    page->setGeometry(twRect(0, 0, PageWidth, PageHeight));
    if (!heading.isEmpty()) {
        auto *l = make<QLabel>(page, "lblnaglowek", heading);
        l->setStyleSheet(u"color: blue; font-weight: bold;"_s);
        l->setGeometry(twRect(240, 240, 9000, 360));
    }
    // All pages lie on the same spot, so each starts hidden and PokazKrok shows one at a time.
    page->hide();
    kartka[size_t(index)] = page;
    return page;
}

// Null openers are replaced by RegisterOpeners with this window as owner. m_actions keeps working
// through *m_openers, so m_openers must stay declared before m_actions in the class: it is then
// built first and destroyed last.
frmdokumenty_przegladanie::frmdokumenty_przegladanie(std::unique_ptr<DocumentOpeners> openers, QWidget *parent)
    : QWidget(parent), m_openers(openers ? std::move(openers) : std::make_unique<RegisterOpeners>(this)),
      m_actions(*m_openers)
{
    setObjectName(u"frmdokumenty_przegladanie"_s);
    setWindowTitle(u"Kreator wyboru dokumentów - krok 1 z 9"_s);
    // Closing deletes the window, and the choices and ticks go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::ui::tw(PageWidth), platform::ui::tw(PageHeight + 600));
    // every activation lists the documents again
    platform::ui::whenActivated(this, [this] { PokazWyniki(); });

    // step 1
    QWidget *p = buildPage(0, u"Witaj w Kreatorze wyboru dokumentów"_s);
    make<QLabel>(p, "lbltekst1",
                 u"Ten kreator pozwoli ci na proste i szybkie znalezienie dowolnego dokumentu w Twojej firmie."_s)
        ->setGeometry(twRect(240, 1000, 9000, 360));
    make<QLabel>(p, "lbltekst2", u"Musisz udzielić tylko odpowiedzi na kilka pytań."_s)
        ->setGeometry(twRect(240, 1500, 9000, 360));

    // step 2
    p = buildPage(1, u"Jakiego dokumentu szukasz:"_s);
    lstgrupa_dokumentow = make<QComboBox>(p, "lstgrupa_dokumentow");
    lstgrupa_dokumentow->setGeometry(twRect(2600, 900, 4000, 330));
    lsttyp_dokumentu = make<QComboBox>(p, "lsttyp_dokumentu");
    lsttyp_dokumentu->setGeometry(twRect(2600, 1400, 4000, 330));
    // each list reached by its letter
    const std::pair<const char *, QString> podpisy[] = {{"lblgrupa_dokumentow", u"&Grupa dokumentów:"_s},
                                                        {"lbltyp_dokumentu", u"Rodza&j dokumentu:"_s}};
    // Each label sits 30 twips below the top of its list: 930 beside 900, then 1430 beside 1400.
    // The buddy is what makes the label's letter move the focus to the list.
    for (int i = 0; i < 2; ++i) {
        auto *l = make<QLabel>(p, podpisy[i].first, podpisy[i].second);
        l->setGeometry(twRect(480, 930 + 500 * i, 2000, 300));
        l->setBuddy(i == 0 ? lstgrupa_dokumentow : lsttyp_dokumentu);
    }
    QFont bold = lsttyp_dokumentu->font();
    bold.setBold(true);
    lsttyp_dokumentu->setFont(bold);
    chkzaplacone = make<QCheckBox>(p, "chkzaplacone", u"Tylko - do zapłaty"_s);
    chkzaplacone->setGeometry(twRect(480, 2000, 4000, 300));
    const QString eksport[] = {u"Eksport"_s, u"Dostawy wewnątrzwspólnotowe"_s, u"Transakcje trójstronne"_s};
    controlArray(p, "chkTylkoEksport", eksport, chkTylkoEksport, 480, 2500, 360, 4000);

    // step 3
    p = buildPage(2, u"W jakim zakresie dat szukasz dokumentu:"_s);
    const QString daty[] = {u"Rok"_s, u"Miesiąc"_s, u"Dzień"_s};
    controlArray(p, "optdaty", daty, optdaty, 480, 900, 600, 1400);
    lstrok = make<QComboBox>(p, "lstrok");
    lstrok->setGeometry(twRect(2000, 900, 1400, 330));
    lstmiesiac = make<QComboBox>(p, "lstmiesiac");
    lstmiesiac->setGeometry(twRect(2000, 1500, 2200, 330));
    make<QLabel>(p, "lblod", u"od:"_s)->setGeometry(twRect(2000, 2100, 400, 300));
    txtdzien_od = make<QLineEdit>(p, "txtdzien_od");
    txtdzien_od->setGeometry(twRect(2400, 2100, 1400, 300));
    make<QLabel>(p, "lbldo", u"do:"_s)->setGeometry(twRect(4000, 2100, 400, 300));
    txtdzien_do = make<QLineEdit>(p, "txtdzien_do");
    txtdzien_do->setGeometry(twRect(4400, 2100, 1400, 300));

    // step 4
    p = buildPage(3, u"Dla jakich kontrahentów szukasz dokumentów:"_s);
    const QString kontr[] = {u"Wszyscy"_s, u"Grupa"_s, u"Kontrahent"_s};
    controlArray(p, "optkontrahenci", kontr, optkontrahenci, 480, 900, 600, 1400);
    lstkontrahenci_grupa = make<QComboBox>(p, "lstkontrahenci_grupa");
    lstkontrahenci_grupa->setGeometry(twRect(2000, 1500, 3500, 330));
    txtkontrahent = make<QLineEdit>(p, "txtkontrahent");
    txtkontrahent->setGeometry(twRect(2000, 2100, 3500, 300));
    cmdszukaj = make<QPushButton>(p, "cmdszukaj", u"Szukaj z &listy  {F2}"_s);
    cmdszukaj->setGeometry(twRect(5600, 2070, 2200, 360));

    // step 5
    p = buildPage(4, u"W jakiej kolejności wyświetlać listę:"_s);
    const QString sort[] = {u"Według numerów dokumentów"_s, u"Według kontrahentów"_s};
    controlArray(p, "optsort", sort, optsort, 480, 900, 600, 4000);

    // step 6
    p = buildPage(5, QString());
    ListView1 = make<QTreeWidget>(p, "ListView1");
    ListView1->setGeometry(twRect(60, 60, 7400, 5480));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);
    lblbrak = make<QLabel>(p, "lblbrak", u"Nie ma dokumentów spełniających twoje kryteria."_s);
    lblbrak->setGeometry(twRect(600, 2400, 6300, 600));
    lblbrak->setAlignment(Qt::AlignCenter);
    lblbrak->setFrameShape(QFrame::Box);
    lblbrak->setStyleSheet(u"color: red; font-weight: bold;"_s);
    lblbrak->hide();
    // Stacks the action buttons to the right of the list, 420 twips apart. Row 0 starts at 60 and
    // row 11, the last one used, at 4680, which ends at 5040 and still fits the page height of
    // 5600.
    const auto action = [&](const char *name, const QString &caption, int row) {
        auto *b = make<QPushButton>(p, name, caption);
        b->setGeometry(twRect(7560, 60 + 420 * row, 1980, 360));
        return b;
    };
    cmdpokaz = action("cmdpokaz", u"P&okaż"_s, 0);
    cmddrukuj = action("cmddrukuj", u"Druku&j"_s, 1);
    cmdduplikat = action("cmdduplikat", u"&Duplikat"_s, 2);
    cmdkorekta = action("cmdkorekta", u"&Faktura korygująca"_s, 3);
    cmdRozliczenieZal = action("cmdRozliczenieZal", u"Rozliczenie za&liczki"_s, 4);
    cmdnota = action("cmdnota", u"    No&ta korygująca"_s, 5);
    cmdzmien = action("cmdzmien", u"Z&mień"_s, 6);
    cmdusun = action("cmdusun", u"&Usuń"_s, 7);
    cmdParagon = action("cmdParagon", u"Pa&ragon fiskalny"_s, 8);
    cmdParagon->hide();
    const QString doDok[] = {u"Fa&ktura"_s, u"Faktura f&isk."_s, u"Dokum&ent do zamówienia"_s};
    // These three take rows 9 to 11 below the receipt button. They stay hidden until PokazKrok
    // reaches the result step and decides by group and kind which to show.
    for (int i = 0; i < 3; ++i) {
        cmdDoDok[size_t(i)] = action("cmdDoDok", doDok[i], 9 + i);
        cmdDoDok[size_t(i)]->setProperty("Index", i);
        cmdDoDok[size_t(i)]->hide();
    }

    // bottom row
    const auto bottom = [&](const char *name, const QString &caption, int left) {
        auto *b = make<QPushButton>(this, name, caption);
        b->setGeometry(twRect(left, PageHeight + 120, 1300, 360));
        return b;
    };
    cmdpomoc = bottom("cmdpomoc", u"&Pomoc"_s, 120);
    cmdanuluj = bottom("cmdanuluj", u"&Zamknij"_s, 1500);
    cmdpoczatek = bottom("cmdpoczatek", u"<< Po&czątek"_s, 3900);
    cmdwstecz = bottom("cmdwstecz", u"< W&stecz"_s, 5250);
    cmdwstecz->setEnabled(false);
    cmddalej = bottom("cmddalej", u"D&alej >"_s, 6600);
    cmddalej->setDefault(true);
    cmdkoniec = bottom("cmdkoniec", u"Ko&niec >>"_s, 7950);

    // wiring
    connect(lstgrupa_dokumentow, &QComboBox::activated, this, [this] { grupaZmieniona(); });
    connect(lsttyp_dokumentu, &QComboBox::activated, this, [this] { rodzajZmieniony(); });
    // The month is kept as a number in Tag, one above the list index: the third entry gives "3".
    // kryteria() reads the Tag and not the caption.
    connect(lstmiesiac, &QComboBox::activated, this,
            [this](int i) { lstmiesiac->setProperty("Tag", QString::number(i + 1)); });
    // A change of option fires toggled twice, for the button released and the one pressed. The
    // handlers only read the present state, so the second call settles the result.
    for (QRadioButton *o : optdaty)
        connect(o, &QRadioButton::toggled, this, [this] { opcjeDat(); });
    for (QRadioButton *o : optkontrahenci)
        connect(o, &QRadioButton::toggled, this, [this] { opcjeKontrahentow(); });
    for (QLineEdit *e : {txtdzien_od, txtdzien_do})
        connect(e, &QLineEdit::editingFinished, this, [e] { basSprawdz::SprawdzDate(e); });
    txtkontrahent->installEventFilter(this);
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { szukajKontrahenta(); });
    // Works while the focus is in this window or one of its children, and does something on step 4
    // alone. Unlike the search button, which is greyed until the third option is chosen, the key
    // picks that option itself and then opens the customer list.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, [this] {
        if (Krok != 4)
            return;
        if (!optkontrahenci[2]->isChecked())
            optkontrahenci[2]->setChecked(true);
        szukajKontrahenta();
    });
    // After a click the current row moves to a ticked one, the lowest if there are several: with
    // rows 2 and 5 ticked, a click on row 3 ends on row 5. With no ticks the clicked row stays
    // current.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
            if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
                ListView1->setCurrentItem(ListView1->topLevelItem(i));
    });
    // A tick stays with its document while the list is read again or shows another kind of the
    // group: an invoice is made of delivery notes and receipts ticked in their own lists.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // The check box is in column 0. While PokazWyniki puts remembered ticks back, the signal
        // must be ignored, or m_zaznaczone would be reordered to follow the rows instead of the
        // user's ticking.
        if (column != 0 || m_wypelnianie)
            return;
        const qint32 id = item->data(0, Qt::UserRole).toString().mid(1).toInt();
        // Removing first keeps an id from standing twice and puts a renewed tick at the end: 7 and
        // 9 ticked, then 7 cleared and ticked again, gives 9, 7.
        m_zaznaczone.removeAll(id);
        if (item->checkState(0) == Qt::Checked)
            m_zaznaczone.append(id);
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { m_actions.Pokaz(wybor()); });
    connect(cmdpokaz, &QPushButton::clicked, this, [this] {
        m_actions.Pokaz(wybor());
        basForm::Klepsydra(-1);
    });
    connect(cmddrukuj, &QPushButton::clicked, this, [this] { m_actions.Drukuj(wybor()); });
    connect(cmdduplikat, &QPushButton::clicked, this, [this] { m_actions.Duplikat(wybor()); });
    connect(cmdkorekta, &QPushButton::clicked, this, [this] { m_actions.Korekta(wybor()); });
    // Settling an advance goes through the same Korekta action as the correction button, with the
    // same selection.
    connect(cmdRozliczenieZal, &QPushButton::clicked, this, [this] { m_actions.Korekta(wybor()); });
    connect(cmdnota, &QPushButton::clicked, this, [this] { m_actions.Nota(wybor()); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { m_actions.Zmien(wybor()); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { usun(); });
    // The list is read again only when the action returns true, so a refused or abandoned receipt
    // leaves it as it stands.
    connect(cmdParagon, &QPushButton::clicked, this, [this] {
        if (m_actions.ParagonFiskalny(wybor()))
            PokazWyniki();
    });
    // The ticks stay while the collective is only built: an editor closed unsaved leaves them,
    // and once it is saved its sources drop out of them (PokazWyniki).
    for (int i = 0; i < 3; ++i)
        connect(cmdDoDok[size_t(i)], &QPushButton::clicked, this, [this, i] { m_actions.DoDok(i, wybor()); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Przegladsprzedazy"_s); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    // The beginning is step 2, the first page with a question, and not the welcome page.
    connect(cmdpoczatek, &QPushButton::clicked, this, [this] { PokazKrok(Krok, 2); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { PokazKrok(Krok, Krok - 1); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { PokazKrok(Krok, Krok + 1); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { PokazKrok(Krok, WizardResultStep); });

    // load
    basForm::Klepsydra(0);
    // The lists must be filled before the first PokazKrok, which reads the chosen group and kind.
    // The window is not visible yet, so grupaZmieniona skips its message about rights.
    WypelnijListy();
    optdaty[0]->setChecked(true);
    optkontrahenci[0]->setChecked(true);
    optsort[0]->setChecked(true);
    // Called outright so that the fields are enabled to match the options even where setting a
    // button did not change its state and sent no signal.
    opcjeDat();
    opcjeKontrahentow();
    Krok = 1;
    // Given as a move from 2 to 1 so that the ordinary path sets the caption and the buttons and
    // shows the first page. Page 2 is already hidden, so hiding it again changes nothing.
    PokazKrok(2, 1);
    basForm::Klepsydra(-1);
}

frmdokumenty_przegladanie::~frmdokumenty_przegladanie() = default;

// When a browser is already open it is reused with the openers it was made with, and the ones
// passed now are dropped. The caller gets the window but does not own it, as it deletes itself on
// closing.
frmdokumenty_przegladanie *frmdokumenty_przegladanie::Otworz(QWidget *wlasciciel,
                                                             std::unique_ptr<DocumentOpeners> openers)
{
    auto *w = OknoKlasy<frmdokumenty_przegladanie>();
    if (!w)
        w = new frmdokumenty_przegladanie(std::move(openers));
    PokazObok(wlasciciel, w);
    return w;
}

// Fills the choice lists and sets today's date as both ends of the day range. Without a database
// the customer groups stay empty, and a database error there clears the list instead of stopping
// the window from opening.
void frmdokumenty_przegladanie::WypelnijListy()
{
    lstgrupa_dokumentow->addItems(browserGroupCaptions());
    lstgrupa_dokumentow->setCurrentIndex(0);
    grupaZmieniona();
    basForm::WypelnijLata(lstrok);
    basForm::WypelnijMiesiace(lstmiesiac);
    // Setting the list from code sends no activated signal, so the month's Tag needs its first
    // value here.
    lstmiesiac->setProperty("Tag", QString::number(lstmiesiac->currentIndex() + 1));
    const QString today = platform::text::formatDate(QDate::currentDate());
    txtdzien_od->setText(today);
    txtdzien_do->setText(today);
    if (g().BazaDanych) {
        try {
            Module1::FillCombo(u"grupy_kontrahentow"_s, lstkontrahenci_grupa);
        } catch (const platform::db::DbError &) {
            lstkontrahenci_grupa->clear();
        }
    }
}

// Brings the rest of the window in line with the chosen group: export boxes, correction button,
// ticks and the list of kinds. Refilling the kinds returns to the first one, so a caller wanting
// another kind must set it after this call.
void frmdokumenty_przegladanie::grupaZmieniona()
{
    const int grupa = lstgrupa_dokumentow->currentIndex();
    const bool eksport = browserExportVisible(grupa);
    // A hidden box is also cleared, because kryteria() reads the boxes whether they show or not
    // and would go on filtering by a choice the user can no longer see.
    for (QCheckBox *c : chkTylkoEksport) {
        if (!eksport)
            c->setChecked(false);
        c->setVisible(eksport);
    }
    cmdkorekta->setVisible(browserCorrectionVisible(grupa));
    if (grupa != m_grupaZaznaczonych) { // ticks belong to the group they were made in
        m_zaznaczone.clear();
        m_grupaZaznaczonych = grupa;
    }
    lsttyp_dokumentu->clear();
    lsttyp_dokumentu->addItems(browserKinds(grupa));
    lsttyp_dokumentu->setCurrentIndex(0);
    rodzajZmieniony();
    // A group without rights is announced and blocks the way forward, but only in a visible
    // window, so the first filling stays silent. PokazKrok works out the buttons again from the
    // same right on each move.
    if (isVisible()) {
        const bool prawo = browserGroupAllowed(grupa);
        if (!prawo)
            Prawa::MsgOchrona();
        cmddalej->setEnabled(prawo);
        cmdkoniec->setEnabled(prawo);
    }
}

// Whether a correction note can be made depends on group and kind together, so this must run after
// a change of either.
void frmdokumenty_przegladanie::rodzajZmieniony()
{
    cmdnota->setVisible(browserNoteVisible(lstgrupa_dokumentow->currentIndex(), lsttyp_dokumentu->currentIndex()));
}

// The year serves both the year and the month option, the month list its own option only, and the
// two day fields the third. With the month option chosen, year and month are open and both days
// are greyed.
void frmdokumenty_przegladanie::opcjeDat()
{
    lstrok->setEnabled(!optdaty[2]->isChecked());
    lstmiesiac->setEnabled(optdaty[1]->isChecked());
    txtdzien_od->setEnabled(optdaty[2]->isChecked());
    txtdzien_do->setEnabled(optdaty[2]->isChecked());
}

void frmdokumenty_przegladanie::opcjeKontrahentow()
{
    lstkontrahenci_grupa->setEnabled(optkontrahenci[1]->isChecked());
    txtkontrahent->setEnabled(optkontrahenci[2]->isChecked());
    cmdszukaj->setEnabled(optkontrahenci[2]->isChecked());
}

// The window passes itself on as the receiver of the choice, and the chosen customer's id comes
// back through WybranoKontrahenta.
void frmdokumenty_przegladanie::szukajKontrahenta() { PokazListeKontrahentow(this, this); }

// Takes over the customer picked from the list. The name is for the eye; the id in Tag is what
// kryteria() passes to the query. On a database error it returns false and leaves the earlier name
// and id untouched.
bool frmdokumenty_przegladanie::WybranoKontrahenta(qint32 id)
{
    QString nazwa;
    try {
        nazwa = Module1::BezNull(
            g().BazaDanych->scalar(u"SELECT NAZWA FROM kontrahenci WHERE ID = ?"_s, {id}));
    } catch (const platform::db::DbError &) {
        return false;
    }
    txtkontrahent->setText(nazwa);
    txtkontrahent->setProperty("Tag", QString::number(id));
    return true;
}

bool frmdokumenty_przegladanie::eventFilter(QObject *watched, QEvent *event)
{
    // A double click or Enter in the customer field opens the list, and returning true keeps that
    // event from the field itself. Other keys go on to it as usual.
    if (watched == txtkontrahent) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            szukajKontrahenta();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                szukajKontrahenta();
                return true;
            }
            // Arrows and similar keys carry no text, so moving the cursor keeps the chosen id.
            // Backspace and Delete are named because they change the name whatever text the key
            // event carries.
            if (!k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
                txtkontrahent->setProperty("Tag", QString()); // typed text is never a chosen customer
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmdokumenty_przegladanie::keyPressEvent(QKeyEvent *event)
{
    // Going through the button's click keeps one way of closing. Escape with a modifier is left to
    // the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        cmdanuluj->click();
    else
        QWidget::keyPressEvent(event);
}

bool frmdokumenty_przegladanie::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Shift is masked out, so Alt+Shift with a letter counts as Alt with that letter. AltGr
        // combinations that report another modifier besides Alt do not match.
        if ((k->modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z)
            for (const QAbstractButton *b : findChildren<QAbstractButton *>()) {
                // findChildren returns buttons on hidden pages too, which is how letters of other
                // steps are recognised. A caption without an ampersand gives an empty sequence and
                // is passed over.
                const QKeySequence litera = QKeySequence::mnemonic(b->text());
                if (!litera.isEmpty() && litera[0].key() == Qt::Key(k->key())) {
                    k->accept();
                    return true;
                }
            }
    }
    return QWidget::event(event);
}

// Moves from step skad to step dokad, both counted from 1. browserRedirect may first replace the
// target according to group and kind, and a target outside the wizard's range leaves everything as
// it was. Next on step 3 asks for PokazKrok(3, 4): unless redirected, it hides kartka[2] and shows
// kartka[3].
void frmdokumenty_przegladanie::PokazKrok(int skad, int dokad)
{
    const int grupa = lstgrupa_dokumentow->currentIndex();
    const int rodzaj = lsttyp_dokumentu->currentIndex();
    dokad = browserRedirect(grupa, rodzaj, skad, dokad);
    if (dokad < 1 || dokad > WizardResultStep)
        return;
    const WizardView v = browserWizardView(dokad, grupa, rodzaj, browserGroupAllowed(grupa));
    // These buttons stand on the result page alone, so their visibility is worked out just before
    // that page appears.
    if (dokad == WizardResultStep) {
        cmdDoDok[0]->setVisible(v.fakturaZbiorcza);
        cmdDoDok[1]->setVisible(v.fakturaZbiorcza);
        cmdDoDok[2]->setVisible(v.dokumentDoZamowienia);
        cmdParagon->setVisible(grupa == GroupSales);
    }
    setWindowTitle(v.caption);
    cmdpoczatek->setEnabled(v.poczatek);
    cmdwstecz->setEnabled(v.wstecz);
    cmddalej->setEnabled(v.dalej);
    cmdkoniec->setEnabled(v.koniec);
    // The check keeps skad inside the array. Hiding comes before showing, so a move to the same
    // step still ends with its page visible.
    if (skad >= 1 && skad <= 6)
        kartka[size_t(skad - 1)]->hide();
    kartka[size_t(dokad - 1)]->show();
    // Must be set before PokazWyniki, which may send the user back with PokazKrok(Krok, 4) and
    // then has to hide the result page and not the one left before it.
    Krok = dokad;
    if (dokad == WizardResultStep)
        PokazWyniki();
}

// Reads the widgets into plain values, so the query itself needs no window. It checks nothing:
// dates go as typed, and a year that is not a number becomes 0.
BrowserCriteria frmdokumenty_przegladanie::kryteria() const
{
    BrowserCriteria k;
    k.grupa = lstgrupa_dokumentow->currentIndex();
    k.rodzaj = lsttyp_dokumentu->currentIndex();
    k.rodzajNazwa = lsttyp_dokumentu->currentText();
    k.doZaplaty = chkzaplacone->isChecked();
    for (size_t i = 0; i < 3; ++i)
        k.eksport[i] = chkTylkoEksport[i]->isChecked();
    // The three options become 0, 1 or 2, and 0 also stands when none is checked. The customer
    // options below follow the same pattern.
    k.daty = optdaty[1]->isChecked() ? 1 : optdaty[2]->isChecked() ? 2 : 0;
    k.rok = lstrok->currentText().toInt();
    k.miesiac = lstmiesiac->property("Tag").toString().toInt();
    k.dzienOd = txtdzien_od->text();
    k.dzienDo = txtdzien_do->text();
    k.kontrahenci = optkontrahenci[1]->isChecked() ? 1 : optkontrahenci[2]->isChecked() ? 2 : 0;
    k.grupaKontrahentow = lstkontrahenci_grupa->currentText();
    // The id set by WybranoKontrahenta, as text. It is empty when nobody was picked or when the
    // name was typed over afterwards.
    k.kontrahentTag = txtkontrahent->property("Tag").toString();
    k.sortowanie = optsort[1]->isChecked() ? 1 : 0;
    k.magazyn = g().BiezacyMagazyn;
    return k;
}

void frmdokumenty_przegladanie::PokazWyniki()
{
    // the list read again (after a change, on each activation) stays on the document it stood on
    const RowPlace biezacy = currentRowPlace(ListView1);
    // Cleared before anything can fail, so rows of an earlier search never stand under new
    // criteria. The place of the current row has to be taken before this.
    ListView1->clear();
    if (!g().BazaDanych)
        return;
    const BrowserCriteria k = kryteria();
    BrowserResult::Outcome outcome;
    try {
        // Done before the query, so documents taken meanwhile do not get their ticks back below.
        // It reads the database too and therefore shares the same error handling.
        odznaczPrzejete(*g().BazaDanych);
        outcome = m_result.run(k, *g().BazaDanych);
    } catch (const platform::db::DbError &e) {
        platform::ui::MsgBox(u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text()), platform::ui::vbCritical);
        return;
    }
    // The user is taken to the customer page with the text selected, ready to be typed over.
    if (outcome == BrowserResult::Outcome::CustomerMissing) {
        platform::ui::MsgBox(u"Kontrahent nie jest wybrany prawidłowo"_s, platform::ui::vbInformation, u"Nłąd"_s);
        PokazKrok(Krok, 4);
        txtkontrahent->setFocus();
        txtkontrahent->setSelection(0, 250);
        return;
    }
    // Hiding the list also matters to wybor(), which takes no current document from a list that is
    // not visible.
    if (outcome == BrowserResult::Outcome::Empty) {
        lblbrak->show();
        ListView1->hide();
        return;
    }
    // The rows are already in the list when their ticks are set, so each tick sends itemChanged.
    // The flag keeps those signals away from m_zaznaczone and must be lowered again before the
    // user can tick.
    m_wypelnianie = true;
    fillBrowserList(ListView1, browserColumns(m_result.layout(), k.grupa), m_result.items());
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = ListView1->topLevelItem(i);
            m_zaznaczone.contains(item->data(0, Qt::UserRole).toString().mid(1).toInt()))
            item->setCheckState(0, Qt::Checked);
    m_wypelnianie = false;
    lblbrak->hide();
    ListView1->show();
    startAtRow(ListView1, biezacy);
}

// Rebuilds columns and rows from nothing. The first column takes b.text and the following ones
// b.sub in order, so columns must be given in that same order.
void fillBrowserList(QTreeWidget *list, const QList<BrowserColumn> &columns, const QList<BrowserItem> &items)
{
    list->clear();
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const BrowserColumn &c : columns)
        captions << c.caption;
    list->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnWidth(i, platform::ui::tw(columns[i].width));
        list->headerItem()->setTextAlignment(i, columns[i].right ? Qt::AlignRight : Qt::AlignLeft);
    }
    QList<QTreeWidgetItem *> rows;
    rows.reserve(items.size());
    for (const BrowserItem &b : items) {
        QStringList texts{b.text};
        texts += b.sub;
        auto *item = new QTreeWidgetItem(texts);
        // The id is stored as "K42" for document 42, and readers drop the first character with
        // mid(1). Changing the prefix's length means changing them all.
        item->setData(0, Qt::UserRole, u"K"_s + QString::number(b.id));
        item->setCheckState(0, Qt::Unchecked);
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].right)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(item);
    }
    // Rows are finished before they join the list, so giving them their empty check boxes sends no
    // itemChanged.
    list->addTopLevelItems(rows);
    // a column to be seen shows its widest cell whole: a document's number never cut to "FVSK 1/2…"
    const QAbstractItemView *view = list;
    // Columns narrower than 100 twips keep their width and so stay out of sight. The others only
    // grow: 80 pixels with a widest cell of 120 becomes 120, with one of 50 stays 80. The
    // base-class pointer is needed because QTreeWidget does not offer sizeHintForColumn publicly.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width >= 100)
            list->setColumnWidth(i, std::max(list->columnWidth(i), view->sizeHintForColumn(i)));
}

// A row can be current without being selected, so both are asked before it counts as chosen.
bool frmdokumenty_przegladanie::SprawdzWybor()
{
    if (ListView1->currentItem() && ListView1->currentItem()->isSelected())
        return true;
    platform::ui::MsgBox(u"Nie wskazałeś elementu"_s);
    return false;
}

// Gathers what the actions work on. The id and its row data are set only for a current, selected
// row in a visible list; otherwise they stay unset and the action has to deal with that. Ticks are
// handed over separately and do not depend on the current row.
BrowserSelection frmdokumenty_przegladanie::wybor() const
{
    BrowserSelection s;
    s.grupa = lstgrupa_dokumentow->currentIndex();
    s.rodzaj = lsttyp_dokumentu->currentIndex();
    const auto idOf = [](const QTreeWidgetItem *item) {
        return item->data(0, Qt::UserRole).toString().mid(1).toInt();
    };
    if (const QTreeWidgetItem *item = ListView1->currentItem(); item && item->isSelected() && ListView1->isVisible()) {
        s.id = idOf(item);
        s.wiersz = m_result.wiersz(*s.id);
    }
    // in the order ticked, whichever of the group's kind lists shows now
    s.ticked = m_zaznaczone;
    // Adds checked rows that m_zaznaczone does not hold, after the remembered ones. The contains
    // test keeps an id from being handed over twice.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (const qint32 id = idOf(ListView1->topLevelItem(i));
            ListView1->topLevelItem(i)->checkState(0) == Qt::Checked && !s.ticked.contains(id))
            s.ticked.append(id);
    return s;
}

// Drops ticks of sales documents that already have a collective or whose description comes back
// empty. The second question is asked only when the first finds nothing. Other groups keep their
// ticks, since these ids are looked up as sales documents.
void frmdokumenty_przegladanie::odznaczPrzejete(platform::db::Database &db)
{
    if (m_grupaZaznaczonych != GroupSales)
        return;
    m_zaznaczone.removeIf([&db](qint32 id) {
        return DokumentyZbiorcze::zbiorczyZrodla(db, id).has_value()
               || DokumentyZbiorcze::opisDokumentu(db, id).isEmpty();
    });
}

void frmdokumenty_przegladanie::usun()
{
    // named as the list names it, a purchase without its supplier's number ("FVZ 3/2026 * D3")
    const QTreeWidgetItem *item = ListView1->currentItem();
    // The name is the part of the first column before " * "; a text without that mark goes in
    // whole, and with no current row the name is empty. The list is read again only when the
    // deletion reports success.
    if (m_actions.Usun(wybor(), item ? item->text(0).section(u" * "_s, 0, 0) : QString()))
        PokazWyniki();
}

// Opens the browser at step 2 with the group, and if wanted the kind, already chosen. A kind
// outside the group's list is ignored and the first one stays.
void frmdokumenty_przegladanie::WejdzDalej(int typ, std::optional<int> typ1)
{
    // Shown first because grupaZmieniona checks the rights to the group only in a visible window.
    if (!isVisible())
        show();
    lstgrupa_dokumentow->setCurrentIndex(typ);
    grupaZmieniona();
    // The kind can be checked against the list only now, after grupaZmieniona has filled it for
    // the new group.
    if (typ1 && *typ1 >= 0 && *typ1 < lsttyp_dokumentu->count()) {
        lsttyp_dokumentu->setCurrentIndex(*typ1);
        rodzajZmieniony();
    }
    PokazKrok(Krok, 2);
}

} // namespace magazyn
