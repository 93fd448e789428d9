/*
 * Lets the user narrow a report and then starts it. InitRaport takes the kind's number, undoes the
 * limits of an earlier kind and opens the tabs that settingsOf allows. The click handlers load
 * goods and customers from the database when picking single items is chosen. On OK,
 * kryteriaRaportu gathers the controls into a ReportCriteria, which goes to the report window, the
 * goods history or the label printout, depending on the kind. The goods and customer lists mirror
 * m_towary and ListaKontrahentow by row number, so a list and its copy have to change together.
 */
#include "magazyn/reports/frmraport_kryteria.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/masterdata/frmtow_hist.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/reports/CriteriaLists.h"
#include "magazyn/reports/frmraport.h"

#include "common/print/Drukuj.h"
#include "common/reports/DateField.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/ReportWindows.h"

#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

using namespace Qt::StringLiterals;
using platform::ui::controlArray;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace magazyn {

namespace {

// Builds an empty list whose last title belongs to the hidden id column. That column needs no
// width: the goods list passes three titles and two widths.
QTreeWidget *checkList(QWidget *parent, const char *name, const QStringList &titles, const QList<int> &widths)
{
    auto *list = make<QTreeWidget>(parent, name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    for (int c = 0; c < widths.size(); ++c)
        list->setColumnWidth(c, tw(widths.at(c)));
    list->setColumnHidden(int(titles.size()) - 1, true); // the ids
    return list;
}

// A row with its check box; `row` is its place in the window's copy of the list.
void checkRow(QTreeWidget *list, const QStringList &texts, int row, bool ticked)
{
    auto *item = new QTreeWidgetItem(texts);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    // Callers find the record by this number rather than by the row's position, which differs from
    // it once the customer list is filtered.
    item->setData(0, Qt::UserRole, row);
    list->addTopLevelItem(item);
}

// Each button of an option array calls `click` with its index.
template <std::size_t N>
void onClick(const std::array<QRadioButton *, N> &buttons, const std::function<void(int)> &click)
{
    // Clicked is sent for the user's click but not for setChecked, so code that picks a button
    // itself has to call the handler as well. The function is copied into each connection and so
    // outlives this call.
    for (std::size_t i = 0; i < N; ++i)
        QObject::connect(buttons[i], &QRadioButton::clicked, buttons[i], [click, i] { click(int(i)); });
}

// The ids as text for the hidden column: 4 and 17 become "4,17", no ids an empty text.
QString idsText(const QList<qint32> &ids)
{
    QStringList t;
    for (qint32 id : ids)
        t << QString::number(id);
    return t.join(u',');
}

// Each kind's tabs, the tab shown first (-1: as it is) and whether "Wybrane" is taken.
struct KindSettings {
    // Indexed by tab position: goods, customers, period, document kinds, price list.
    std::array<bool, 5> tabs;
    int startTab;
};

// Kind 6, for example, opens customers, period and document kinds and starts on tab 3. Kind 14
// opens no tab because InitRaport asks for its amount and runs it directly. An unlisted kind gets
// every tab and keeps the one shown.
KindSettings settingsOf(int kind)
{
    switch (kind) {
    case 0:
    case 2:
    case 50:
    case 100: return {{true, false, false, false, false}, 0};
    case 1:
    case 101: return {{true, false, false, false, true}, 0};
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 15: return {{false, false, true, false, false}, 2};
    case 5: return {{true, false, true, true, false}, 0};
    case 6: return {{false, true, true, true, false}, 3};
    case 7: return {{true, true, true, false, false}, 0};
    case 11: return {{false, true, true, true, false}, -1};
    case 12:
    case 16: return {{false, true, true, false, false}, 1};
    case 13: return {{true, false, true, false, false}, 0};
    case 14: return {{false, false, false, false, false}, -1};
    default: return {{true, true, true, true, true}, -1};
    }
}

} // namespace

frmraport_kryteria::frmraport_kryteria(QWidget *parent) : common::ReportCriteriaWindow(parent)
{
    setFixedSize(tw(8520), tw(4200));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);

    auto *panel = make<QFrame>(this, "panel");
    panel->setGeometry(twRect(7020, 300, 1455, 3855));
    // These buttons already exist when this body runs; they are only moved into the panel and
    // placed there.
    QPushButton *buttons[] = {cmdOk, cmdAnuluj, cmdPOmoc, cmdKoniec};
    const int tops[] = {60, 660, 1860, 3240};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setParent(panel);
        buttons[i]->setGeometry(twRect(60, tops[i], 1275, 495));
    }
    kryteria->setGeometry(twRect(0, 30, 6975, 4155));

    // tab 0: goods or services
    auto *towary = new QWidget;
    const QString goodsOptions[] = {u"Wszystkie"_s, u"Dział towarowy"_s, u"Wybrane"_s};
    controlArray(towary, "opttowary", goodsOptions, opttowary, 240, 120, 360, 1695);
    onClick(opttowary, [this](int i) { opttowary_Click(i); });
    // Does not run opttowary_Click, which would touch the department combo and the goods list
    // before they are created below.
    opttowary[0]->setChecked(true);
    lstdzialy_towarowe = make<QComboBox>(towary, "lstdzialy_towarowe");
    lstdzialy_towarowe->setGeometry(twRect(1980, 450, 2715, 315));
    lsttowary = checkList(towary, "lsttowary", {u"Nazwa"_s, u"Indeks"_s, QString()}, {2700, 1400});
    lsttowary->setGeometry(twRect(240, 1200, 4455, 2100));
    chkstany_zerowe = make<QCheckBox>(towary, "chkstany_zerowe", u"Wyświetlać stany zerowe i ujemne towarów"_s);
    chkstany_zerowe->setGeometry(twRect(240, 3360, 4455, 300));
    fraSortowanie = make<QGroupBox>(towary, "fraSortowanie", u"Sortowanie towarów:"_s);
    fraSortowanie->setGeometry(twRect(4800, 60, 1995, 960));
    const QString sortOptions[] = {u"wg nazwy"_s, u"wg indeksu"_s};
    controlArray(fraSortowanie, "optSortuj", sortOptions, optSortuj, 120, 300, 300, 1755, 270);
    optSortuj[0]->setChecked(true);
    frmtowaryuslugi = make<QGroupBox>(towary, "frmtowaryuslugi", QString());
    frmtowaryuslugi->setGeometry(twRect(4800, 1200, 1995, 960));
    const QString listOptions[] = {u"Towary"_s, u"Usługi"_s};
    controlArray(frmtowaryuslugi, "OptTowUsl", listOptions, OptTowUsl, 120, 240, 300, 1755, 270);
    OptTowUsl[0]->setChecked(true);
    frmtowaryuslugi->hide();
    onClick(OptTowUsl, [this](int i) { OptTowUsl_Click(i); });
    connect(chkstany_zerowe, &QCheckBox::clicked, this, [this] { chkstany_zerowe_Click(); });
    kryteria->addTab(towary, u"&Towary/Usługi"_s);

    // tab 1: customers
    auto *kontrahenci = new QWidget;
    const QString customerOptions[] = {u"Wszyscy"_s, u"Grupa"_s, u"Wybrani"_s};
    controlArray(kontrahenci, "optkontrahenci", customerOptions, optkontrahenci, 240, 120, 360, 1695);
    onClick(optkontrahenci, [this](int i) { optkontrahenci_Click(i); });
    optkontrahenci[0]->setChecked(true);
    lstgrupa_kontrahentow = make<QComboBox>(kontrahenci, "lstgrupa_kontrahentow");
    lstgrupa_kontrahentow->setGeometry(twRect(1980, 450, 2715, 315));
    lblSzukaj = make<QLabel>(kontrahenci, "lblSzukaj", u"Szukaj:"_s);
    lblSzukaj->setGeometry(twRect(1980, 870, 660, 255));
    txtSzukaj = make<QLineEdit>(kontrahenci, "txtSzukaj");
    txtSzukaj->setGeometry(twRect(2640, 810, 2055, 315));
    txtSzukaj->setMaxLength(20);
    txtSzukaj->setEnabled(false);
    lstKOntrahenci = checkList(kontrahenci, "lstKOntrahenci", {u"Nazwa"_s, QString()}, {6000});
    lstKOntrahenci->setGeometry(twRect(240, 1200, 6375, 2460));
    // Filters on every change of the text, so the customer list narrows while the user types.
    connect(txtSzukaj, &QLineEdit::textChanged, this, [this] { txtSzukaj_Change(); });
    connect(lstKOntrahenci, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { lstKOntrahenci_ItemChanged(item); });
    kryteria->addTab(kontrahenci, u"&Kontrahenci"_s);

    // tab 2: period
    auto *okresTab = new QWidget;
    okres->setParent(okresTab);
    okres->setGeometry(twRect(120, 120, 5520, 2280));
    kryteria->addTab(okresTab, u"&Okres"_s);

    // tab 3: document kinds
    auto *dokumenty = new QWidget;
    const QString docs[] = {u"Faktury VAT"_s, QString(), u"Paragony"_s, u"WZ"_s, u"Faktury Pro forma"_s};
    controlArray(dokumenty, "chkWybDok", docs, chkWybDok, 240, 240, 360, 3000);
    // The first four kinds start ticked and pro forma invoices do not. The delivery note box is
    // hidden below but stays ticked, so kryteriaRaportu passes it on as chosen.
    for (int i = 0; i < 5; ++i)
        chkWybDok[i]->setChecked(i < 4);
    chkWybDok[1]->setText(u"Faktury VAT fiskalne"_s);
    chkWybDok[3]->hide(); // delivery notes are always counted
    kryteria->addTab(dokumenty, u"&Dokumenty"_s);

    // tab 4: price list
    auto *cennik = new QWidget;
    fraCennik = make<QGroupBox>(cennik, "fraCennik", u"Nazwa lub numer cennika"_s);
    fraCennik->setGeometry(twRect(120, 120, 3495, 2160));
    const QString prices[] = {u"Cennik 1"_s, u"Cennik 2"_s, u"Cennik 3"_s, u"Cennik 4"_s, u"Cennik 5"_s};
    controlArray(fraCennik, "optcennik", prices, optcennik, 240, 300, 360, 3000);
    onClick(optcennik, [this](int i) { optcennik_Click(i); });
    optcennik[0]->setChecked(true);
    kryteria->addTab(cennik, u"&Cennik"_s);

    // Has to come after the tabs are built, since it writes to the combos, the period frame and
    // the price list buttons.
    WypelnijListy();
    // Matches the first price list button, ticked above without its click handler running.
    m_cennik = 1;
}

void frmraport_kryteria::WypelnijListy()
{
    try {
        // Both fills share one try: if the first fails, the second is skipped too, while the
        // period and the price list names are still set.
        Module1::FillCombo(u"dzialy_towarowe"_s, lstdzialy_towarowe);
        Module1::FillCombo(u"grupy_kontrahentow"_s, lstgrupa_kontrahentow);
    } catch (const platform::db::DbError &) {
        // an unreadable dictionary leaves its list empty
    }
    okres->fillDefaults(QDate::currentDate());
    for (int i = 1; i <= 5; ++i) {
        // Parameter cena3n, for instance, names optcennik[2]; when it is empty the button keeps
        // its caption "Cennik 3".
        const QString name = Module1::BezNull(basMain::GetParametr(u"cena%1n"_s.arg(i)));
        if (!name.isEmpty())
            optcennik[i - 1]->setText(name);
    }
}

bool frmraport_kryteria::pokazujeUslugi() const { return OptTowUsl[1]->isChecked(); }

// Prepares the dialog for one kind of report. Everything is first enabled and set back to "all",
// then the kind's limits are applied; in the other order the reset would undo them. For kind 14
// the call goes on to ask for the amount and show the report.
void frmraport_kryteria::InitRaport(qint16 ktory)
{
    WybranyRaport = ktory;
    for (int i = 0; i < 5; ++i)
        kryteria->setTabEnabled(i, true);
    for (QRadioButton *o : opttowary)
        o->setEnabled(true);
    opttowary[0]->setChecked(true);
    // Called by hand because setChecked does not trigger it; it switches off the goods list that
    // goes with picking single items.
    opttowary_Click(0);
    chkstany_zerowe->setEnabled(true);
    lstdzialy_towarowe->setEnabled(true);
    for (QRadioButton *o : optkontrahenci)
        o->setEnabled(true);
    optkontrahenci[0]->setChecked(true);
    optkontrahenci_Click(0);
    okres->reset();
    frmtowaryuslugi->hide();

    // the list shows services for the price list; the sales report starts on goods, with the
    // choice of services beside them
    const bool uslugi = ktory == 2;
    // Goods and services share one list. When the sort changes, the rows and m_towary are emptied
    // together, or kryteriaRaportu could look up ticked rows in the wrong copy.
    if (uslugi != pokazujeUslugi()) {
        OptTowUsl[uslugi ? 1 : 0]->setChecked(true);
        lsttowary->clear();
        m_towary.clear();
    }
    ustawWidokTowarow();

    const KindSettings s = settingsOf(ktory);
    const int shown = kryteria->currentIndex(); // a kind without a tab of its own leaves this one shown
    // Disabling the current tab makes Qt move to another one, which is why the shown tab is read
    // before this loop.
    for (int i = 0; i < 5; ++i)
        kryteria->setTabEnabled(i, s.tabs.at(i));
    kryteria->setCurrentIndex(s.startTab >= 0 ? s.startTab : shown);
    switch (ktory) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 50:
        // The reset above left the department combo enabled; it is switched off again to agree
        // with "Wszystkie", which is selected at this point.
        lstdzialy_towarowe->setEnabled(false);
        lsttowary->setEnabled(false);
        break;
    case 3:
        lstdzialy_towarowe->setEnabled(false);
        lsttowary->setEnabled(false);
        // Kind 3 opens on the period tab, but its year, month and both date fields cannot be
        // changed.
        for (QWidget *w : {static_cast<QWidget *>(okres->lstrok), static_cast<QWidget *>(okres->lstmiesiac),
                           static_cast<QWidget *>(okres->txtdata_od), static_cast<QWidget *>(okres->txtdata_do)})
            w->setEnabled(false);
        break;
    case 5:
        lstdzialy_towarowe->setEnabled(false);
        lsttowary->setEnabled(false);
        frmtowaryuslugi->show();
        break;
    // The box was enabled by the reset above, and its state is still read when the goods list is
    // loaded.
    case 7: chkstany_zerowe->setEnabled(false); break;
    case 13:
    case 100:
        // Kinds 13 and 100 work on goods picked one by one, so the other two choices are locked
        // and the list is loaded at once.
        opttowary[0]->setEnabled(false);
        opttowary[1]->setEnabled(false);
        opttowary[2]->setChecked(true);
        opttowary_Click(2);
        break;
    case 101:
        // Labels also start on picked goods, but all goods or a department can still be chosen.
        opttowary[2]->setChecked(true);
        opttowary_Click(2);
        break;
    default: break;
    }

    if (ktory != 14)
        return;
    // the large transactions: the amount, then the report at once
    const QString odpowiedz =
        platform::ui::InputBox(u"Podaj minimalną kwotę transakcji"_s, u"Donosiciel"_s, u"10000"_s);
    // The text is parsed as an amount; anything that does not parse ends in the cancel path and no
    // report is started.
    const auto kwota = platform::text::parseAmount(odpowiedz);
    if (!kwota) {
        cmdanuluj_Click(); // no amount, no report: the dialog is unloaded
        return;
    }
    // Stored before kryteriaRaportu runs, since that copies it into the criteria. The report lists
    // documents whose gross value is above it: with 10000, a document of exactly 10000 is left
    // out.
    KwotaDonosiciel = *kwota;
    uruchomRaport(kryteriaRaportu());
}

// Departments, the zero stock box and the sorting frame are shown for goods and hidden for
// services.
void frmraport_kryteria::ustawWidokTowarow()
{
    const bool towary = !pokazujeUslugi();
    opttowary[1]->setVisible(towary);
    lstdzialy_towarowe->setVisible(towary);
    chkstany_zerowe->setVisible(towary);
    fraSortowanie->setVisible(towary);
    // The department button has just been hidden, so a choice resting on it falls back to
    // "Wszystkie"; otherwise the criteria would carry a mode the user can no longer see.
    if (!towary && opttowary[1]->isChecked()) {
        opttowary[0]->setChecked(true);
        opttowary_Click(0);
    }
}

// The button's index is compared directly with WyborPozycji, so the order of the captions in the
// constructor must follow those values. Choosing single items reloads the list, which clears
// earlier ticks.
void frmraport_kryteria::opttowary_Click(int index)
{
    lstdzialy_towarowe->setEnabled(index == WyborPozycji::Grupa);
    lsttowary->setEnabled(index == WyborPozycji::Wybrane);
    if (index == WyborPozycji::Wybrane)
        PokazTowary();
}

// The same scheme for customers, with the search box enabled together with the list. Each choice
// of "Wybrani" reads the customers afresh and drops the ticks made before.
void frmraport_kryteria::optkontrahenci_Click(int index)
{
    lstgrupa_kontrahentow->setEnabled(index == WyborPozycji::Grupa);
    lstKOntrahenci->setEnabled(index == WyborPozycji::Wybrane);
    txtSzukaj->setEnabled(index == WyborPozycji::Wybrane);
    if (index == WyborPozycji::Wybrane)
        WczytajKontrahentow();
}

// Price lists are numbered from 1, buttons from 0: the third button gives 3.
void frmraport_kryteria::optcennik_Click(int index) { m_cennik = index + 1; }

// The view is set first because it may change the selected option; then the list is reloaded, as
// its rows are of the other sort.
void frmraport_kryteria::OptTowUsl_Click(int)
{
    ustawWidokTowarow();
    PokazTowary();
}

void frmraport_kryteria::chkstany_zerowe_Click()
{
    // With another choice there is nothing to refresh: opttowary_Click reads the box when it next
    // loads the list.
    if (opttowary[2]->isChecked())
        PokazTowary();
}

void frmraport_kryteria::txtSzukaj_Change() { PokazKontrahentow(txtSzukaj->text().trimmed()); }

// Reads goods or services into m_towary and shows them unticked. The list is hidden while it is
// rebuilt, and a database error leaves both the copy and the list empty.
void frmraport_kryteria::PokazTowary()
{
    platform::ui::BusyPointer busy;
    lsttowary->hide();
    lsttowary->clear();
    try {
        m_towary = pokazujeUslugi() ? listaUslug(companyDb())
                                    : listaTowarow(companyDb(), g().BiezacyMagazyn, chkstany_zerowe->isChecked());
    } catch (const platform::db::DbError &) {
        m_towary.clear();
    }
    // The row number stored here is the index into m_towary, so that copy must not be reordered or
    // replaced without rebuilding the list.
    for (int i = 0; i < m_towary.size(); ++i)
        checkRow(lsttowary, {m_towary.at(i).nazwa, m_towary.at(i).indeks, idsText(m_towary.at(i).ids)}, i, false);
    lsttowary->show();
}

void frmraport_kryteria::WczytajKontrahentow()
{
    platform::ui::BusyPointer busy;
    try {
        ListaKontrahentow = listaKontrahentow(companyDb());
    } catch (const platform::db::DbError &) {
        ListaKontrahentow.clear();
    }
    // One mark per customer, sized before the list is shown because PokazKontrahentow reads a mark
    // for each row it adds.
    m_zaznaczeni = QList<bool>(ListaKontrahentow.size(), false);
    PokazKontrahentow(QString());
}

// Shows the customers that match the text, with ticks restored from m_zaznaczeni. A customer
// ticked and then filtered out stays chosen and reappears ticked when the search allows it.
void frmraport_kryteria::PokazKontrahentow(const QString &szukany)
{
    // Keeps the rebuilding of rows from reaching lstKOntrahenci_ItemChanged, so that only the
    // user's own ticks change the marks.
    const QSignalBlocker quiet(lstKOntrahenci);
    lstKOntrahenci->hide();
    lstKOntrahenci->clear();
    for (int i : szukajKontrahentow(ListaKontrahentow, szukany))
        checkRow(lstKOntrahenci, {ListaKontrahentow.at(i).nazwa, idsText(ListaKontrahentow.at(i).ids)}, i,
                 m_zaznaczeni.at(i));
    lstKOntrahenci->show();
}

void frmraport_kryteria::lstKOntrahenci_ItemChanged(QTreeWidgetItem *item)
{
    // The index in the full customer list, not the row on screen: after a search, the first row
    // may stand for customer 7.
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i >= 0 && i < m_zaznaczeni.size())
        m_zaznaczeni[i] = item->checkState(0) == Qt::Checked;
}

// Copies the state of all controls, including those on disabled tabs; zakladki records which tabs
// were open so that readers can tell which choices apply.
ReportCriteria frmraport_kryteria::kryteriaRaportu() const
{
    ReportCriteria k;
    k.rodzaj = WybranyRaport;
    for (int i = 0; i < 5; ++i)
        k.zakladki[i] = kryteria->isTabEnabled(i);
    k.uslugi = pokazujeUslugi();
    for (int i = 0; i < 3; ++i) {
        // The mode is the index of the ticked button: 0 for all, 1 for a group, 2 for picked
        // items.
        if (opttowary[i]->isChecked())
            k.towary.tryb = i;
        if (optkontrahenci[i]->isChecked())
            k.kontrahenci.tryb = i;
    }
    k.towary.grupa = lstdzialy_towarowe->currentData().toInt();
    k.towary.nazwaGrupy = lstdzialy_towarowe->currentText();
    // Goods are never filtered on screen, so the ticks can be read from the rows themselves.
    for (int r = 0; r < lsttowary->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *item = lsttowary->topLevelItem(r);
        if (item->checkState(0) == Qt::Checked)
            k.towary.wybrane.append(m_towary.at(item->data(0, Qt::UserRole).toInt()));
    }
    k.kontrahenci.grupa = lstgrupa_kontrahentow->currentData().toInt();
    k.kontrahenci.nazwaGrupy = lstgrupa_kontrahentow->currentText();
    // Taken from the marks instead of the rows, since a search may be hiding some of the chosen
    // customers.
    for (int i = 0; i < ListaKontrahentow.size(); ++i)
        if (m_zaznaczeni.at(i))
            k.kontrahenci.wybrane.append(ListaKontrahentow.at(i));
    k.okres = okres->value();
    for (int i = 0; i < 5; ++i)
        k.dokumenty[i] = chkWybDok[i]->isChecked();
    k.cennik = m_cennik;
    k.wgIndeksu = optSortuj[1]->isChecked();
    k.stanyZerowe = chkstany_zerowe->isChecked();
    k.kwota = KwotaDonosiciel;
    return k;
}

// Shared by the OK button and the large transactions path. This dialog is hidden before the report
// window is filled and shown.
void frmraport_kryteria::uruchomRaport(const ReportCriteria &k)
{
    QMdiArea *area = common::mdiAreaOf(this);
    common::hideWindow(this);
    frmraport::Pokaz(area, k);
}

// Kinds 0 to 99 show a report, 100 opens the goods history and 101 prints labels; other numbers do
// nothing.
void frmraport_kryteria::cmdok_Click()
{
    const ReportCriteria k = kryteriaRaportu();
    if (WybranyRaport >= 0 && WybranyRaport <= 99) {
        // A wrong date stops the report only where the period tab is enabled. The dialog then
        // stays open with the choices intact, so the date can be corrected.
        if (const auto zla = k.okres.badDate(); zla && k.zakladki[ZakladkaOkres]) {
            common::showNotADate(*zla);
            return;
        }
        uruchomRaport(k);
    } else if (WybranyRaport == 100) {
        // The first ticked row must also hold an id, because the history below is opened for that
        // id.
        if (k.towary.wybrane.isEmpty() || k.towary.wybrane.first().ids.isEmpty()) {
            platform::ui::MsgBox(u"Nie zaznaczyłeś żadnych towarów."_s, platform::ui::vbExclamation,
                                 u"Brak danych"_s);
            return;
        }
        QMdiArea *area = common::mdiAreaOf(this);
        common::hideWindow(this);
        frmtow_hist *historia = platform::ui::theWindow<frmtow_hist>();
        if (!historia)
            historia = new frmtow_hist;
        common::showInArea(area, historia);
        basForm::PokazOkno(historia);
        // The history shows a single item: with rows holding ids 4, 17 and 9 ticked in that order,
        // it opens for the first id of the first row.
        historia->PokazTowar(k.towary.wybrane.first().ids.first());
    } else if (WybranyRaport == 101) {
        // Held by a shared pointer because the print request keeps a reference to it as well. The
        // goods are read before the request is made, so a database error is reported without
        // starting a printout.
        auto etykiety = std::make_shared<EtykietySnapshot>();
        etykiety->NRCennika = k.NRCennika();
        try {
            etykiety->towary = idsTowarow(companyDb(), k, g().BiezacyMagazyn);
        } catch (const platform::db::DbError &e) {
            platform::ui::MsgBox(u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text()), platform::ui::vbCritical);
            return;
        }
        // This path does not hide the dialog, so more labels can be chosen afterwards.
        common::PrintRequest r;
        r.NazwaWydruku = u"etykiety"_s;
        r.ParametrWydruku = u"1"_s;
        r.snapshot = etykiety;
        common::basPrint::Drukuj(r);
    }
}

void frmraport_kryteria::cmdpomoc_Click() { basMagazyn::PokazPomoc(this, u"Raporty"_s); }

} // namespace magazyn
