/*
 * Runs the two small windows that keep lists of names, frmpw and frmrw, through the common base
 * KindsWindow. A Twin record supplies what differs between them: table, texts, colours and sizes.
 * The window switches between a list mode and an edit mode through UstawTryb; cmdco_Click starts
 * an operation, and cmdok_Click stores an addition or a change, reloads the lists and returns to
 * list mode. Deleting happens directly from list mode. An open database in g().BazaDanych is
 * needed from construction on.
 */
#include "magazyn/warehouse/frmpw.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/Slowniki.h"
#include "magazyn/warehouse/OknaMagazynowe.h"

#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

// Everything that sets one window apart from the other. The records in pw() and rw() are filled by
// position, so a field added or moved here must be matched in both; the neighbouring integers
// would swap without a compile error.
struct KindsWindow::Twin {
    const char *form;
    const char16_t *caption;
    const char16_t *table;
    const char16_t *lastName; // refusal of deleting the only name
    const char *list;
    int listWidth;
    QColor listColour;
    int width, columnLeft;
    QColor background; // invalid: the system's window background
    int listHeight, editHeight;
};

namespace {

// Colours the role the widget itself paints its background with. An invalid colour returns early
// and leaves the palette alone, which is how frmrw keeps the system background.
void tlo(QWidget *w, const QColor &kolor)
{
    if (!kolor.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), kolor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

KindsWindow::KindsWindow(const Twin &twin, QWidget *parent) : QWidget(parent), m_twin(twin)
{
    setObjectName(QString::fromLatin1(twin.form));
    setWindowTitle(QString::fromUtf16(twin.caption));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    tlo(this, twin.background);

    lista = make<QListWidget>(this, twin.list);
    lista->setGeometry(twRect(60, 60, twin.listWidth, 2205));
    // The list draws its rows on the viewport, so the colour has to go there and not on the list
    // widget.
    tlo(lista->viewport(), twin.listColour);
    ssco = make<QWidget>(this, "ssco");
    ssco->setGeometry(twRect(twin.columnLeft, 60, 1155, 2235));
    tlo(ssco, twin.background);
    KolumnaPrzyciskow(this, ssco, 975, cmdco, cmdpomoc, cmdkoniec, [this](int i) { cmdco_Click(i); });
    pandef = make<QGroupBox>(this, "pandef", u"Domyślny"_s);
    pandef->setGeometry(twRect(60, 2280, 3915, 555));
    tlo(pandef, twin.background);
    lstdef = make<QComboBox>(pandef, "lstdef");
    lstdef->setGeometry(twRect(60, 180, 2595, 315));
    sszmiany = make<QGroupBox>(this, "sszmiany", u"Modyfikacje"_s);
    sszmiany->setGeometry(twRect(60, 3000, 3915, 915));
    txtzmiany = make<QLineEdit>(sszmiany, "txtzmiany");
    txtzmiany->setGeometry(twRect(120, 360, 2532, 285));
    txtzmiany->setMaxLength(10);
    txtzmiany->installEventFilter(this);
    cmdok = make<QPushButton>(sszmiany, "cmdok", u"&OK"_s);
    cmdok->setGeometry(twRect(2880, 180, 915, 315));
    cmdanuluj = make<QPushButton>(sszmiany, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(2880, 540, 915, 315));

    connect(cmdok, &QPushButton::clicked, this, &KindsWindow::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &KindsWindow::cmdanuluj_Click);
    connect(lstdef, &QComboBox::activated, this, [this] { lstdef_Click(); });
    // Closing destroys the window, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    BusyPointer busy;
    UstawWysokosc(-1);
    WypelnijListe();
    UstawTryb(1);
}

Slownik KindsWindow::slownik() const
{
    return {QString::fromUtf16(m_twin.table), QString::fromUtf16(m_twin.lastName)};
}

void KindsWindow::UstawWysokosc(int tryb)
{
    // -1 gives the low list window and 0 the taller edit one; other values change nothing. For
    // frmpw, sszmiany reaches down to 3000 + 915 = 3915, so a height of 3285 cuts most of it off
    // and 4260 has room for it.
    if (tryb == -1 || tryb == 0)
        UstawRozmiarOkna(this, m_twin.width, tryb == -1 ? m_twin.listHeight : m_twin.editHeight);
}

void KindsWindow::WypelnijListe()
{
    BusyPointer busy;
    platform::db::Database &db = *g().BazaDanych;
    lista->clear();
    for (const DictRow &r : WierszeSlownika(db, slownik()))
        lista->addItem(r.nazwa);
    Module1::FillCombo(slownik().tabela, lstdef);
    // Filling the list from code does not emit activated, so the handler is called by hand. An
    // empty list has index -1 and is skipped.
    if (lstdef->currentIndex() >= 0)
        lstdef_Click();
}

void KindsWindow::UstawTryb(int tryb)
{
    const bool listy = tryb == 1;
    // Disabling the list during editing also keeps the selection fixed, and cmdok_Click relies on
    // it to know which name is being changed.
    for (QWidget *w : {static_cast<QWidget *>(ssco), static_cast<QWidget *>(pandef), static_cast<QWidget *>(lista)})
        w->setEnabled(listy);
    if (listy) {
        txtzmiany->clear();
        tlo(txtzmiany, QColor(0xC0, 0xC0, 0xC0));
        sszmiany->setTitle(u"Modyfikacje:"_s);
        cmdco[0]->setFocus();
        UstawWysokosc(-1);
    } else {
        tlo(txtzmiany, QColor(0xFF, 0xFF, 0x00));
        txtzmiany->setFocus();
        UstawWysokosc(0);
    }
}

QString KindsWindow::wybrana() const
{
    const QListWidgetItem *item = lista->currentItem();
    // A list can have a current item that is not selected, so both are required. After
    // WypelnijListe nothing is selected and the result is empty.
    return item && item->isSelected() ? item->text() : QString();
}

void KindsWindow::cmdco_Click(int index)
{
    const QString nazwa = wybrana();
    // 0 adds, 1 changes and 2 deletes; only adding works without a selected name.
    if (index > 0 && nazwa.isEmpty()) {
        basFInanse::Komunikat(1);
        return;
    }
    if (index == 2) {
        platform::db::Database &db = *g().BazaDanych;
        // The check comes first, so a refused deletion never reaches the question, and the name is
        // removed only after a yes.
        if (!PokazWynik(PrzedUsunieciem(db, slownik())) || basFInanse::Komunikat(1001) != vbYes)
            return;
        if (PokazWynik(UsunNazwe(db, slownik(), nazwa.trimmed())))
            WypelnijListe();
        return;
    }
    m_operacja = index;
    UstawTryb(2);
    if (index == 1) {
        // A name starting with a brace loses its first and last characters: "{abc}" has size 5,
        // and mid(1, 3) gives "abc".
        txtzmiany->setText(nazwa.startsWith(u'{') ? nazwa.mid(1, nazwa.size() - 2) : nazwa);
        sszmiany->setTitle(u"Podaj zmienioną nazwę:"_s);
    } else {
        sszmiany->setTitle(u"Wprowadź nową nazwę:"_s);
    }
}

void KindsWindow::cmdok_Click()
{
    platform::db::Database &db = *g().BazaDanych;
    DictResult r;
    {
        BusyPointer busy;
        // The old name goes in as the list shows it, braces included, while the new one is the
        // text of the field. The inner block ends the busy pointer before PokazWynik.
        r = m_operacja == 0 ? DodajNazwe(db, slownik(), txtzmiany->text())
                            : ZmienNazwe(db, slownik(), wybrana().trimmed(), txtzmiany->text());
    }
    // After a refusal the window stays in edit mode with the typed text, ready to be corrected.
    if (!PokazWynik(r))
        return;
    WypelnijListe();
    UstawTryb(1);
}

void KindsWindow::cmdanuluj_Click() { UstawTryb(1); }

// Passes the position in the list and not a name, so the entries must stay in the order FillCombo
// gave them.
void KindsWindow::lstdef_Click() { UstawDomyslna(*g().BazaDanych, slownik(), lstdef->currentIndex()); }

void KindsWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses a focused button; with the focus anywhere else it counts as OK. Escape
        // goes back to list mode and does not close the window.
        if (!qobject_cast<QPushButton *>(focusWidget()) || focusWidget() == cmdok)
            cmdok_Click();
        else
            static_cast<QPushButton *>(focusWidget())->click();
    } else if (e->key() == Qt::Key_Escape) {
        cmdanuluj_Click();
    } else {
        QWidget::keyPressEvent(e);
    }
}

bool KindsWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtzmiany && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        basMagazyn::Podswietl(txtzmiany, e->type() == QEvent::FocusIn);
    // The highlight is only a side effect; the focus event still has to reach the field.
    return QWidget::eventFilter(o, e);
}

namespace {

const KindsWindow::Twin &pw()
{
    // A function static, built on first use and kept until the program ends, so it outlives the
    // windows made from it.
    static const KindsWindow::Twin t{"frmpw", u"Przychód Wewnętrzny", u"pw",
                                     u"Nie możesz usunąć ostatniego elementu z listy", "lstprzychod_wew", 2715,
                                     QColor(0xC0, 0xFF, 0xFF), 4035, 2820, QColor(0x80, 0x80, 0x80), 3285, 4260};
    return t;
}

const KindsWindow::Twin &rw()
{
    static const KindsWindow::Twin t{"frmrw", u"Rozchód Wewnętrzny", u"rw", u"Nie możesz usunąć ostatniego elementu listy",
                                     "lstrozchod_wew", 2595, QColor(0x00, 0xFF, 0xFF), 3990, 2760, QColor(), 3300, 4275};
    return t;
}

} // namespace

frmpw::frmpw(QWidget *parent) : KindsWindow(pw(), parent) {}
frmrw::frmrw(QWidget *parent) : KindsWindow(rw(), parent) {}

} // namespace magazyn
