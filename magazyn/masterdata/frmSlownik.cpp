/*
 * Runs one window class for five small dictionaries: customer groups, means of transport, goods
 * departments, discount thresholds and exchange rates. The kind given to the constructor picks a
 * row of the table in kind(), which shapes the grid, the edit fields and the default-row box.
 * refill reads the rows into the grid and keeps them as read; browse switches between the list and
 * the edit panel. cmdco_Click deletes at once or opens the panel, and cmdok_Click then writes the
 * row. Changes and deletions pass the row as read, so that one altered from another desk is
 * refused and the list read again.
 */
#include "magazyn/masterdata/frmSlownik.h"

#include "common/procedures/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/RecordInput.h"
#include "magazyn/masterdata/Slowniki.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace platform::ui;
using platform::text::formatDate;
using platform::text::formatMoney;

namespace magazyn {
namespace {

// What sets one dictionary's window apart from another's. labels fixes the number of edit fields,
// and maxLength needs an entry for each of them.
struct Kind {
    const char16_t *form, *caption;
    bool masculine;               // "&Nowy" or "&Nowa"
    QList<const char16_t *> heads; // shown columns after the hidden id
    QList<const char16_t *> labels;
    QList<int> maxLength;
    // Also decides whether lstdef is made at all; the rest of the class tests that pointer before
    // using it.
    const char16_t *defaultLabel; // null: no default row
    const char16_t *helpTopic;
};

const Kind &kind(RodzajSlownika r)
{
    // Indexed by the enum's value, so the rows must stand in the order of RodzajSlownika. The
    // tables names in the constructor and titles in cmdco_Click are indexed the same way and have
    // to grow along with this one.
    static const Kind kinds[] = {
        {u"frmgrupy_kontrahentow", u"Grupy kontrahentów", false, {u"Nazwa"}, {u""}, {10}, u"Domyślna", nullptr},
        {u"frmsrodki_transportu", u"Srodki transportu", true, {u"Nazwa"}, {u""}, {30}, u"Domyślny", nullptr},
        {u"frmdzialy_towarowe", u"Działy towarowe", true, {u"Nazwa", u"Opis"}, {u"Nazwa działu:", u"Opis:"}, {30, 50},
         u"Domyślna", u"slownikdzialowtowarowych"},
        {u"frmprogi_rabat", u"Progi dla rabatu", true, {u"Próg", u"Rabat[%]"}, {u"Próg: (brutto)", u"Rabat:"},
         {32767, 5}, nullptr, nullptr},
        {u"frmKursyWalut", u"Kursy walut", true, {u"Nazwa", u"Kurs 1", u"Kurs 2", u"Data"},
         {u"Nazwa:", u"Data:", u"Kurs 1:", u"Kurs 2:"}, {3, 10, 10, 10}, nullptr, nullptr},
    };
    return kinds[int(r)];
}

// Serves the three kinds stored as a DictRow table. Thresholds and rates would fall into the
// default and come out as departments, so callers branch them off first.
Slownik slownik(RodzajSlownika r)
{
    switch (r) {
    case RodzajSlownika::GrupyKontrahentow: return GrupyKontrahentow();
    case RodzajSlownika::SrodkiTransportu: return SrodkiTransportu();
    default: return DzialyTowarowe();
    }
}

} // namespace

frmSlownik::frmSlownik(RodzajSlownika rodzaj, QWidget *parent) : QWidget(parent), m_rodzaj(rodzaj)
{
    const Kind &k = kind(rodzaj);
    setObjectName(QString::fromUtf16(k.form));
    setWindowTitle(QString::fromUtf16(k.caption));
    auto *grid = new QGridLayout(this);

    lista = new QTableWidget(this);
    lista->setObjectName(rodzaj == RodzajSlownika::KursyWalut ? u"lstKursy"_s : u"lista"_s);
    // One column more than the heads: column 0 holds the row's id, hidden from the user, and
    // chosenId reads it back from there.
    lista->setColumnCount(int(k.heads.size()) + 1);
    QStringList heads{QString()};
    for (const char16_t *h : k.heads)
        heads << QString::fromUtf16(h);
    lista->setHorizontalHeaderLabels(heads);
    lista->setColumnHidden(0, true);
    lista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(lista, 0, 0);

    auto *ssco = new QWidget(this);
    ssco->setObjectName(u"ssco"_s);
    auto *col = new QVBoxLayout(ssco);
    const QString captions[] = {k.masculine ? u"&Nowy"_s : u"&Nowa"_s, u"&Zmień"_s, u"&Usuń"_s};
    for (int i = 0; i < 3; ++i) {
        cmdco[i] = new QPushButton(captions[i], ssco);
        cmdco[i]->setObjectName(u"cmdco%1"_s.arg(i));
        col->addWidget(cmdco[i]);
        connect(cmdco[i], &QPushButton::clicked, this, [this, i] { cmdco_Click(i); });
    }
    cmdpomoc = new QPushButton(u"&Pomoc"_s, ssco);
    cmdkoniec = new QPushButton(u"&Koniec"_s, ssco);
    col->addWidget(cmdpomoc);
    col->addWidget(cmdkoniec);
    col->addStretch();
    grid->addWidget(ssco, 0, 1);

    if (k.defaultLabel) {
        auto *pandef = new QGroupBox(QString::fromUtf16(k.defaultLabel), this);
        pandef->setObjectName(u"pandef"_s);
        auto *l = new QVBoxLayout(pandef);
        lstdef = new QComboBox(pandef);
        lstdef->setObjectName(u"lstdef"_s);
        l->addWidget(lstdef);
        grid->addWidget(pandef, 1, 0, 1, 2);
        // activated is sent for the user's choice only, so refill can set the index without coming
        // through here.
        connect(lstdef, &QComboBox::activated, this, [this](int pos) { UstawDomyslna(companyDb(), slownik(m_rodzaj), pos); });
    }

    sszmiany = new QGroupBox(u"Modyfikacje:"_s, this);
    sszmiany->setObjectName(u"sszmiany"_s);
    auto *edit = new QGridLayout(sszmiany);
    // A field's place in pola follows its label. For the rates that is name, date, rate 1, rate 2,
    // unlike the grid, which shows the date last; cmdco_Click and cmdok_Click translate between
    // the two.
    for (int i = 0; i < k.labels.size(); ++i) {
        auto *e = new QLineEdit(sszmiany);
        e->setMaxLength(k.maxLength[i]);
        pola.append(e);
        edit->addWidget(new QLabel(QString::fromUtf16(k.labels[i]), sszmiany), i, 0);
        edit->addWidget(e, i, 1);
    }
    // Rows shorter than four end in null pointers; the loop below stops at pola.size() and does
    // not reach them.
    const char *names[5][4] = {{"txtzmiany"}, {"txtzmiany"}, {"txtnazwa", "txtopis"}, {"txtprog", "txtrabat"},
                               {"txtnazwa", "txtdata", "txtkurs1", "txtKurs2"}};
    for (int i = 0; i < pola.size(); ++i)
        pola[i]->setObjectName(QString::fromLatin1(names[int(rodzaj)][i]));
    if (rodzaj == RodzajSlownika::KursyWalut)
        for (int i : {2, 3}) // the keys of an amount
            pola[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9,.\\- ]*"_s), pola[i]));
    cmdok = new QPushButton(u"&OK"_s, sszmiany);
    cmdok->setObjectName(u"cmdok"_s);
    cmdanuluj = new QPushButton(u"&Anuluj"_s, sszmiany);
    cmdanuluj->setObjectName(u"cmdanuluj"_s);
    edit->addWidget(cmdok, 0, 2);
    edit->addWidget(cmdanuluj, 1, 2);
    grid->addWidget(sszmiany, 2, 0, 1, 2);

    connect(cmdok, &QPushButton::clicked, this, &frmSlownik::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &frmSlownik::cmdanuluj_Click);
    // Enter in a field is OK, as in the dialogs the clerk knows; Escape (keyPressEvent) Anuluj
    for (QLineEdit *e : std::as_const(pola))
        connect(e, &QLineEdit::returnPressed, this, &frmSlownik::cmdok_Click);
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] {
        const char16_t *topic = kind(m_rodzaj).helpTopic;
        basMagazyn::PokazPomoc(this, topic ? QString::fromUtf16(topic) : QString());
    });
    // Closing deletes the window, so the next PokazSlownik for this kind builds a new one and
    // reads the rows afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    // browse(true) after the first read puts the window in its resting state: panel hidden, fields
    // cleared, cursor on the add button.
    refill();
    browse(true);
}

// Reads the dictionary again into the grid, the kept rows and the default box. Pointers got from
// WierszONumerze point into the kept lists and do not outlive this call.
void frmSlownik::refill()
{
    BusyPointer busy;
    QList<QStringList> rows;
    m_wiersze.clear();
    m_progi.clear();
    m_kursy.clear();
    switch (m_rodzaj) {
    case RodzajSlownika::ProgiRabat:
        m_progi = Progi(companyDb());
        for (const Prog &p : std::as_const(m_progi))
            rows.append({QString::number(p.id), formatMoney(p.prog), formatMoney(p.rabat)});
        break;
    case RodzajSlownika::KursyWalut:
        m_kursy = Kursy(companyDb());
        for (const Kurs &x : std::as_const(m_kursy))
            rows.append({QString::number(x.id), x.nazwa, formatMoney(x.kurs1), formatMoney(x.kurs2), formatDate(x.data)});
        break;
    default:
        m_wiersze = WierszeSlownika(companyDb(), slownik(m_rodzaj));
        for (const DictRow &r : std::as_const(m_wiersze)) {
            rows.append({QString::number(r.id), r.nazwa});
            if (m_rodzaj == RodzajSlownika::DzialyTowarowe)
                rows.last().append(r.opis);
        }
    }
    // This also drops the selection. Groups and transport are left with none, so a change or
    // deletion there first needs a click; the other kinds get their last row selected.
    lista->clearContents();
    lista->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            lista->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    const bool listWindow = m_rodzaj == RodzajSlownika::GrupyKontrahentow || m_rodzaj == RodzajSlownika::SrodkiTransportu;
    if (!listWindow && !rows.isEmpty())
        lista->selectRow(int(rows.size()) - 1);
    if (lstdef) {
        lstdef->clear();
        // Items are added in the grid's order, which is the name order that PozycjaDomyslna counts
        // in. A row with an empty name appears as "Główny".
        for (const QStringList &r : rows)
            lstdef->addItem(r[1].isEmpty() ? u"Główny"_s : r[1], r[0].toInt());
        // A stored position past the end falls back to the first row: with 3 rows, position 3
        // becomes 0. It is written back at once, so that the stored default agrees with the one
        // shown.
        int pos = PozycjaDomyslna(companyDb(), slownik(m_rodzaj));
        if (pos >= lstdef->count())
            pos = 0;
        if (lstdef->count()) {
            lstdef->setCurrentIndex(pos);
            UstawDomyslna(companyDb(), slownik(m_rodzaj), pos);
        }
    }
}

// With on the list and its buttons work and the panel is hidden; without it only the panel is
// usable, which keeps the selection from moving away from the row under change.
void frmSlownik::browse(bool on)
{
    lista->setEnabled(on);
    for (QPushButton *b : cmdco)
        b->setEnabled(on);
    cmdpomoc->setEnabled(on);
    cmdkoniec->setEnabled(on);
    if (lstdef)
        lstdef->setEnabled(on);
    sszmiany->setVisible(!on);
    holdPanel(!on);
    if (on) {
        sszmiany->setTitle(u"Modyfikacje:"_s);
        for (QLineEdit *e : pola)
            e->clear();
        // A new rate starts from these values: they are set on return to the list, and adding a
        // row opens the panel without touching the fields.
        if (m_rodzaj == RodzajSlownika::KursyWalut) {
            pola[1]->setText(formatDate(QDate::currentDate()));
            pola[2]->setText(formatMoney({}));
            pola[3]->setText(formatMoney({}));
        }
        // Undoes the lock that changing the "PLN" row puts on the name.
        pola[0]->setReadOnly(false);
        cmdco[0]->setFocus();
    } else {
        pola[0]->setFocus();
    }
}

// Enlarges the window by the height of the edit panel and gives back the earlier size when the
// panel goes. A valid m_sizeWithoutPanel means the window is enlarged now, so a repeated call does
// not add the height twice.
void frmSlownik::holdPanel(bool shown)
{
    // Inside an MDI area it is the surrounding subwindow that has to be resized, not this widget.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    if (shown && !m_sizeWithoutPanel.isValid() && isVisible()) {
        m_sizeWithoutPanel = frame->size();
        // The layout is recalculated first, so that the minimum width asked for below already
        // counts the panel just shown.
        layout()->activate();
        const int grows = sszmiany->sizeHint().height() + layout()->spacing();
        // The frame's own border is added to the width needed. With a frame of 410 around a widget
        // of 400 and a minimum of 450, the frame becomes 460; a window already wide enough keeps
        // its width. In height, a panel of 120 with spacing 6 adds 126.
        frame->resize(std::max(frame->width(), frame->width() - width() + minimumSizeHint().width()),
                      frame->height() + grows);
        platform::ui::keepInWorkArea(this);
    } else if (!shown && m_sizeWithoutPanel.isValid()) {
        frame->resize(m_sizeWithoutPanel);
        m_sizeWithoutPanel = QSize();
    }
}

void frmSlownik::zaznacz(int row) { lista->selectRow(row); }

// The id of the selected row, or 0 when none is selected; cmdco_Click relies on that 0 to stop a
// change or a deletion.
qint32 frmSlownik::chosenId() const
{
    const auto rows = lista->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : lista->item(rows.first().row(), 0)->text().toInt();
}

QString frmSlownik::chosenCell(int column) const
{
    const auto rows = lista->selectionModel()->selectedRows();
    const QTableWidgetItem *item = rows.isEmpty() ? nullptr : lista->item(rows.first().row(), column);
    return item ? item->text() : QString();
}

// Shows whatever the result carries and tells whether it was a success. A success shows nothing,
// so callers can pass any result through; a box without a title of its own gets no information
// icon.
bool frmSlownik::show(const DictResult &r)
{
    if (r.kod)
        basFInanse::Komunikat(qint16(r.kod));
    if (!r.tekst.isEmpty())
        MsgBox(r.tekst, r.tytul.isEmpty() ? vbOKOnly : vbInformation, r.tytul);
    return r.ok();
}

// index is 0 for a new row, 1 for a change, 2 for a deletion.
void frmSlownik::cmdco_Click(int index)
{
    const bool listWindow = m_rodzaj == RodzajSlownika::GrupyKontrahentow || m_rodzaj == RodzajSlownika::SrodkiTransportu;
    // The id and the name are kept in members because cmdok_Click needs them later, when the
    // fields may already hold other text.
    m_id = chosenId();
    m_nazwa = chosenCell(1);
    if (index > 0 && m_id == 0) {
        if (listWindow)
            basFInanse::Komunikat(1);
        return;
    }
    if (index == 2) {
        // For thresholds this stays an empty result, which counts as success, so they go straight
        // to the confirmation. The others are refused here, before the user is asked.
        DictResult before;
        if (m_rodzaj == RodzajSlownika::KursyWalut)
            before = PrzedUsunieciemKursu(companyDb(), m_id);
        else if (m_rodzaj != RodzajSlownika::ProgiRabat)
            before = PrzedUsunieciem(companyDb(), slownik(m_rodzaj));
        if (!show(before) || basFInanse::Komunikat(1001) != vbYes)
            return;
        DictResult r;
        switch (m_rodzaj) {
        case RodzajSlownika::ProgiRabat: r = UsunProg(companyDb(), m_id, WierszONumerze(m_progi, m_id)); break;
        case RodzajSlownika::KursyWalut: r = UsunKurs(companyDb(), m_id, WierszONumerze(m_kursy, m_id)); break;
        default: r = UsunWiersz(companyDb(), slownik(m_rodzaj), m_id, WierszONumerze(m_wiersze, m_id));
        }
        // show runs first, so the message comes before the list changes. A refusal without odswiez
        // leaves the rows and the selection as they were.
        if (show(r) || r.odswiez) // the list shows what is stored now
            refill();
        return;
    }
    m_operacja = index;
    browse(false);
    static const char16_t *titles[5][2] = {{u"Wprowadź nową nazwę:", u"Podaj zmienioną nazwę:"},
                                           {u"Wprowadź nową nazwę:", u"Podaj zmienioną nazwę:"},
                                           {u"Wprowadź nowy dział:", u"Zmień dane działu:"},
                                           {u"Wprowadź nowy próg:", u"Zmień dany próg:"},
                                           {u"Wprowadź nowy kurs:", u"Zmień dane kursu:"}};
    sszmiany->setTitle(QString::fromUtf16(titles[int(m_rodzaj)][index]));
    if (index == 1) {
        for (int i = 0; i < pola.size(); ++i) {
            // the rate grid shows name, rates, date; the fields are name, date, rates
            static const int kursy[] = {1, 4, 2, 3};
            // The plain case skips the hidden id: field 0 takes column 1. For the rates, field 1,
            // the date, takes column 4.
            pola[i]->setText(chosenCell(m_rodzaj == RodzajSlownika::KursyWalut ? kursy[i] : i + 1));
        }
        // Thresholds are edited without the spaces of the grid: a cell reading "1 000,00" comes
        // into the field as "1000,00".
        if (m_rodzaj == RodzajSlownika::ProgiRabat)
            for (QLineEdit *e : pola)
                e->setText(e->text().remove(u' '));
        // the row "PLN" keeps its name
        pola[0]->setReadOnly(m_rodzaj == RodzajSlownika::KursyWalut && m_nazwa == u"PLN");
    }
    pola[0]->selectAll();
}

// Writes the row typed in the panel, as an addition or a change according to m_operacja. Success
// returns to the list; an ordinary refusal leaves the panel open with the typing intact.
void frmSlownik::cmdok_Click()
{
    const bool nowy = m_operacja == 0;
    auto t = [this](int i) { return pola[i]->text(); };
    DictResult r;
    {
        // The busy pointer lasts only for this block, so it is gone before show puts up a message.
        BusyPointer busy;
        switch (m_rodzaj) {
        case RodzajSlownika::GrupyKontrahentow:
        case RodzajSlownika::SrodkiTransportu:
            // These two kinds are changed by their old name, kept in m_nazwa, while the others are
            // changed by id; the row as read is passed in both cases.
            r = nowy ? DodajNazwe(companyDb(), slownik(m_rodzaj), t(0))
                     : ZmienNazwe(companyDb(), slownik(m_rodzaj), m_nazwa, t(0), WierszONumerze(m_wiersze, m_id));
            break;
        case RodzajSlownika::DzialyTowarowe:
            r = nowy ? DodajDzial(companyDb(), t(0), t(1))
                     : ZmienDzial(companyDb(), m_id, t(0), t(1), WierszONumerze(m_wiersze, m_id));
            break;
        case RodzajSlownika::ProgiRabat:
            r = nowy ? DodajProg(companyDb(), t(0), t(1))
                     : ZmienProg(companyDb(), m_id, t(0), t(1), WierszONumerze(m_progi, m_id));
            break;
        case RodzajSlownika::KursyWalut:
            r = nowy ? DodajKurs(companyDb(), t(0), t(2), t(3), t(1))
                     : ZmienKurs(companyDb(), m_id, t(0), t(2), t(3), t(1), WierszONumerze(m_kursy, m_id));
            break;
        }
    }
    if (!r.ok() && r.pole >= 0) {
        // the cursor waits in the field refused, its typing selected (the rates' texts go to the
        // call in the order name, rate 1, rate 2, date; the fields stand name, date, rates)
        const int kursy[] = {0, 2, 3, 1};
        // A refused date comes back as pole 3, and kursy[3] is field 1. The test below 4 guards
        // the array; for the other kinds pole is the field's place already.
        const int i = m_rodzaj == RodzajSlownika::KursyWalut && r.pole < 4 ? kursy[r.pole] : r.pole;
        if (i < int(pola.size()) && pola[i]->isVisible())
            common::basForm::Zaznacz(pola[i]);
    }
    if (!show(r)) {
        if (r.odswiez) { // the list shows what is stored now; the change begins again from it
            refill();
            browse(true);
        }
        return;
    }
    refill();
    browse(true);
}

// Nothing has been written by this point, so giving up only means clearing the fields and going
// back to the list.
void frmSlownik::cmdanuluj_Click() { browse(true); }

void frmSlownik::keyPressEvent(QKeyEvent *event)
{
    // Escape with Shift, Ctrl or another modifier is left to QWidget like any other key.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape gives up the row being typed, else closes the window
    if (sszmiany->isVisible())
        cmdanuluj_Click();
    else
        ZamknijOkno(this);
}

frmSlownik *PokazSlownik(QWidget *wlasciciel, RodzajSlownika rodzaj)
{
    // Keeps one window for each kind: one that exists is shown again with its rows and any typing
    // as they stand, without a new read.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *s = qobject_cast<frmSlownik *>(w); s && s->rodzaj() == rodzaj) {
            PokazObok(wlasciciel, s);
            return s;
        }
    auto *s = new frmSlownik(rodzaj);
    PokazObok(wlasciciel, s);
    return s;
}

} // namespace magazyn
