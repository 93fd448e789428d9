/*
 * Builds the tabbed customer card and drives its three uses: browsing, choosing a customer for the
 * list's caller, and entering or changing one. PokazKontrahenta loads a row into the widgets and
 * records its id in g().OstatniKontrahent, which the move buttons, the choice and the save then
 * read back. nowy_z_listy and zmien_z_listy unlock the panels and set m_edycja, which keeps
 * Odswiez from overwriting what is being typed. cmdOk_Click either hands the chosen id to the
 * caller or gathers the widgets through input(), checks them, saves, reloads and locks the panels
 * again.
 */
#include "magazyn/masterdata/frmkontrahenci.h"

#include "common/procedures/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/RecordInput.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {
namespace {

const QString TytulKontrahentow = u"Kartoteka kontrahentów"_s;

// One text box: the KONTRAHENCI column it shows, the widget's object name, its caption and the
// longest text it takes. QLineEdit also cuts text set by code at maxLength, so a limit shorter
// than the stored value would drop its end on loading. Captions are read as UTF-8 because they
// carry Polish letters; the other two are plain Latin-1.
struct FieldDef {
    const char *column, *name, *label;
    int maxLength;
};
// The names take a text longer than their columns whole: the save refuses it with a word, never cut.
constexpr int NieObcinaj = 32767;

// Label and field pairs in two columns of a grid.
void addFields(QGridLayout *grid, QWidget *panel, const QList<FieldDef> &defs, QHash<QString, QLineEdit *> &out,
               int firstRow = 0)
{
    // Two pairs go on each row, each a label and a box. With firstRow 2, field 0 lands in row 2,
    // columns 0 and 1, field 1 in row 2, columns 2 and 3, and field 4 in row 4, columns 0 and 1.
    for (int i = 0; i < defs.size(); ++i) {
        const FieldDef &d = defs[i];
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(d.name));
        edit->setMaxLength(d.maxLength);
        // Keys are stored in capitals because pole() looks them up that way; bank_konto is found
        // only thanks to this.
        out.insert(QString::fromLatin1(d.column).toUpper(), edit);
        const int row = firstRow + i / 2, col = (i % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(d.label), panel), row, col);
        grid->addWidget(edit, row, col + 1);
    }
}

// Makes a named panel and points the caller's `grid` at its new layout. The constructor reuses one
// variable for all its panels, so the fields of a panel must be added before the next call moves
// `grid` on.
QWidget *panel(QWidget *tab, QGridLayout *&grid, const char *name)
{
    auto *p = new QWidget(tab);
    p->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(p);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    return p;
}

} // namespace

frmkontrahenci::frmkontrahenci(frmListaKontrahentow *lista, QWidget *parent) : QWidget(parent), m_lista(lista)
{
    setObjectName(u"frmkontrahenci"_s);
    setWindowTitle(TytulKontrahentow);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(tw(9060), tw(4440));

    zakladki = new QTabWidget(this);
    zakladki->setObjectName(u"zakladki"_s);
    QGridLayout *grid = nullptr;

    // &Dane
    auto *tab0 = new QWidget;
    auto *v0 = new QVBoxLayout(tab0);
    QWidget *k0 = panel(tab0, grid, "kartka0");
    addFields(grid, k0,
              {{"NAZWA", "txtnazwa", "Nazwa firmy:", NieObcinaj}, {"NAZWA2", "txtnazwa1", "Nazwa cd.:", NieObcinaj},
               {"ULICA", "txtulica", "Ulica:", 40}, {"KOD", "txtkod", "Kod pocztowy:", 6},
               {"MIASTO", "txtmiasto", "Miasto:", 30}, {"TELEFON", "txttelefon", "Telefon:", 40},
               {"FAX", "txtfax", "Fax:", 20}, {"TELEX", "txttelex", "Telex:", 20},
               {"PRZEDSTAWICIEL", "txtprzedstawiciel", "Przedstawiciel:", 40}, {"KONTAKT", "txtkontakt", "Kontakt:", 40}},
              m_pola);
    auto *frmRR = new QGroupBox(u"Dane dla Faktur zakupu RR"_s, tab0);
    frmRR->setObjectName(u"frmRR"_s);
    auto *rrLayout = new QVBoxLayout(frmRR);
    rrLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *picture2 = panel(frmRR, grid, "Picture2");
    addFields(grid, picture2,
              {{"RODZ_DOW", "txtRodzajDowodu", "Rodz. dow.:", 15}, {"NR_DOW", "txtNumerDowodu", "Numer dow.:", 15},
               {"WYST_PRZEZ", "txtWystawionyPrzez", "Wyst. przez:", 25}, {"WYDANO_DNIA", "txtDataWydania", "Data wyd.", 10}},
              m_pola);
    rrLayout->addWidget(picture2);
    v0->addWidget(k0);
    v0->addWidget(frmRR);
    zakladki->addTab(tab0, u"&Dane"_s);

    // &Prawne
    auto *tab1 = new QWidget;
    auto *v1 = new QVBoxLayout(tab1);
    QWidget *k3 = panel(tab1, grid, "kartka3");
    lstgrupa = new QComboBox(k3);
    lstgrupa->setObjectName(u"lstgrupa"_s);
    grid->addWidget(new QLabel(u"Grupa:"_s, k3), 0, 0);
    grid->addWidget(lstgrupa, 0, 1);
    chkplatnik_vat = new QCheckBox(u"Płatnik VAT"_s, k3);
    chkplatnik_vat->setObjectName(u"chkplatnik_vat"_s);
    chkplatnik_vat->setChecked(true);
    chknip_tmp = new QCheckBox(u"NIP tymcz.-PESEL"_s, k3);
    chknip_tmp->setObjectName(u"chknip_tmp"_s);
    chkprawna_fizyczna = new QCheckBox(u"Osoba fizyczna"_s, k3);
    chkprawna_fizyczna->setObjectName(u"chkprawna_fizyczna"_s);
    grid->addWidget(chkplatnik_vat, 0, 2);
    grid->addWidget(chknip_tmp, 0, 3);
    grid->addWidget(chkprawna_fizyczna, 1, 3);
    // The group, the check boxes and their label take rows 0 and 1, hence the start at row 2.
    addFields(grid, k3,
              {{"NIP2", "txtnip", "NIP:", 20}, {"FORMA_PRAWNA", "txtforma_prawna", "Forma prawna:", 20},
               {"REGON", "txtregon", "Regon:", 50},
               {"NR_ZEZWOLENIA", "txtnr_zezwolenia", "Numer wpisu do rejestru/ewidencji:", 15},
               {"OPIS", "txtopis", "Opis:", 100}},
              m_pola, 2);
    v1->addWidget(k3);
    v1->addStretch();
    zakladki->addTab(tab1, u"&Prawne"_s);

    // &Bank / Inne
    auto *tab2 = new QWidget;
    auto *v2 = new QVBoxLayout(tab2);
    QWidget *k2 = panel(tab2, grid, "kartka2");
    addFields(grid, k2, {{"BANK_NAZWA", "txtbank_nazwa", "Bank:", 40}, {"bank_konto", "txtbank_konto", "Konto:", 40}},
              m_pola);
    auto *adres = new QLabel(u"Adres wysyłki:"_s, k2);
    QFont bold = adres->font();
    bold.setBold(true);
    adres->setFont(bold);
    // The two bank fields fill row 0, so the heading spans all four columns of row 1 and the
    // delivery address starts at row 2.
    grid->addWidget(adres, 1, 0, 1, 4);
    addFields(grid, k2,
              {{"DOSTAWA_NAZWA", "txtdostawa_nazwa", "Nazwa firmy:", 50},
               {"DOSTAWA_ULICA", "txtdostawa_ulica", "Ulica:", 40},
               {"DOSTAWA_KOD", "txtdostawa_kod", "Kod pocztowy:", 6},
               {"DOSTAWA_MIASTO", "txtdostawa_miasto", "Miasto:", 30}},
              m_pola, 2);
    v2->addWidget(k2);
    auto *mailRow = new QGridLayout;
    addFields(mailRow, tab2, {{"EMAIL", "txtEmail", "E-mail:", 40}}, m_pola);
    v2->addLayout(mailRow);
    v2->addStretch();
    zakladki->addTab(tab2, u"&Bank / Inne"_s);

    // &Finanse
    auto *tab3 = new QWidget;
    auto *v3 = new QVBoxLayout(tab3);
    QWidget *k1 = panel(tab3, grid, "kartka1");
    addFields(grid, k1,
              {{"MAX_KREDYT", "txtmax_kredyt", "Maksymalny kredyt:", 32767}, {"RABAT", "txtrabat", "Rabat:", 32767},
               {"SALDO_ROZLICZEN", "txtsaldo_rozliczen", "Saldo rozliczeń:", 32767},
               {"TERMIN", "txtTermin", "Termin płatności:", 32767}},
              m_pola);
    // The units stand in column 4, right of the second pair: RABAT is field 1, so row 0, and
    // TERMIN is field 3, so row 1. The four fields end there, which leaves row 2 for the form of
    // payment.
    grid->addWidget(new QLabel(u"%"_s, k1), 0, 4);
    grid->addWidget(new QLabel(u"dni"_s, k1), 1, 4);
    lstPlatnosc = new QComboBox(k1);
    lstPlatnosc->setObjectName(u"lstPlatnosc"_s);
    lstPlatnosc->setEditable(true);
    grid->addWidget(new QLabel(u"Forma płatności:"_s, k1), 2, 0);
    grid->addWidget(lstPlatnosc, 2, 1);
    v3->addWidget(k1);
    v3->addStretch();
    zakladki->addTab(tab3, u"&Finanse"_s);
    // BlokujPola works on this list. A new panel with fields to lock has to be added here, or it
    // stays open for typing while the card is only browsed.
    m_panele = {k0, k1, k2, k3, picture2};

    const CardButtons cb = UlozKarte(this, zakladki, [this](int i) { cmdmove_Click(i); });
    cmdOk = cb.cmdOk;
    cmdAnuluj = cb.cmdAnuluj;
    for (int i = 0; i < 4; ++i)
        cmdmove[i] = cb.cmdmove[i];

    connect(cmdOk, &QPushButton::clicked, this, &frmkontrahenci::cmdOk_Click);
    connect(chkprawna_fizyczna, &QCheckBox::toggled, this, [this](bool on) { pole(u"FORMA_PRAWNA"_s)->setHidden(on); });
    // `activated` comes only from the clerk's own choice, not from setCurrentIndex, so loading a
    // customer does not count as picking a group.
    connect(lstgrupa, &QComboBox::activated, this, [this] { m_grupaWybrana = true; });
    for (const char *c : {"MAX_KREDYT", "RABAT", "SALDO_ROZLICZEN", "TERMIN", "REGON"})
        pole(QString::fromLatin1(c))->installEventFilter(this);

    // Load
    basMain::FillListaStala(lstPlatnosc, 1);
    const QString first = lstPlatnosc->count() ? lstPlatnosc->itemText(0) : QString();
    // The first entry of the list serves only when the settings hold no form of payment. Loading a
    // customer below replaces this text again.
    lstPlatnosc->setCurrentText(
        platform::settings::GetSetting(QCoreApplication::applicationName(), u"Kontrahent"_s, u"Platnosc"_s, first));
    pole(u"TERMIN"_s)->setText(u"0"_s);
    // Locked first, then filled: the card opens for browsing. Odswiez comes last because it loads
    // a customer into widgets that must all exist by then.
    BlokujPola(true);
    Odswiez();
}

// Watches the five fields given this filter in the constructor, and checks them only while the
// card is being edited. The event is always passed on to the base class, so leaving a field is
// never blocked, even after a refusal.
bool frmkontrahenci::eventFilter(QObject *o, QEvent *e)
{
    // a field is checked when the clerk leaves it for another: one refusal, one box
    if (e->type() == QEvent::FocusOut && PoleOpuszczone(static_cast<QFocusEvent *>(e), {cmdOk, cmdAnuluj, {}}))
        if (auto *field = qobject_cast<QLineEdit *>(o); field && m_edycja)
            fieldLeft(field);
    return QWidget::eventFilter(o, e);
}

// Checks of a field being left; the credit limit comes back in the currency form.
void frmkontrahenci::fieldLeft(QLineEdit *field)
{
    // The box is traced back to its column and from there to the CustomerField whose rules apply.
    // The starting value MaxKredyt would also stand for an unknown column, so a field added to the
    // filter needs its own entry in the loop.
    const QString column = m_pola.key(field);
    CustomerField which = CustomerField::MaxKredyt;
    for (const CustomerField f : {CustomerField::MaxKredyt, CustomerField::Rabat, CustomerField::Saldo,
                                  CustomerField::Termin, CustomerField::Regon})
        if (KolumnaPolaKontrahenta(f) == column)
            which = f;
    const FieldCheck c = SprawdzPoleKontrahenta(which, field->text());
    if (!c.message.isEmpty()) {
        MsgBox(c.message, vbExclamation, which == CustomerField::Regon ? u"Niedopuszczalny znak"_s : u"Błąd"_s);
        return;
    }
    // Spaces between thousands are taken out of the balance, so "1 234,50" becomes "1234,50".
    if (which == CustomerField::Saldo)
        field->setText(field->text().remove(u' '));
    // An empty limit stays empty. For other text the dereference relies on the check above having
    // accepted it as an amount.
    if (which == CustomerField::MaxKredyt && !field->text().trimmed().isEmpty())
        field->setText(platform::text::formatMoneyZl(*ReadAmount(field->text())));
}

// Disables the panels and not the tab widget, so that the clerk can still turn the tabs of a
// locked card.
void frmkontrahenci::BlokujPola(bool blokuj)
{
    for (QWidget *p : m_panele)
        p->setEnabled(!blokuj);
}

void frmkontrahenci::Odswiez()
{
    if (m_edycja)
        return;
    // The groups must be filled before the customers, since PokazKontrahenta looks the customer's
    // group up in this combo.
    Module1::FillCombo(u"grupy_kontrahentow"_s, lstgrupa);
    FillKontrahenci();
}

// Rereads the browse order and shows the customer last used, or the first by name when
// OstatniKontrahent is -1: with ids 7, 3, 12 in name order it shows 7. A failed query is treated
// like an empty table, and then no customer is loaded.
void frmkontrahenci::FillKontrahenci()
{
    m_ids.clear();
    try {
        for (auto rs = companyDb().query(u"SELECT ID FROM KONTRAHENCI ORDER BY NAZWA, ID"_s); !rs.eof(); rs.next())
            m_ids.append(rs.getInt(0));
    } catch (const platform::db::DbError &) {
        m_ids.clear();
    }
    if (m_ids.isEmpty()) {
        setWindowTitle(TytulKontrahentow + u" - Brak danych"_s);
        return;
    }
    CzyscPola();
    const qint32 id = g().OstatniKontrahent == -1 ? m_ids.first() : g().OstatniKontrahent;
    PokazKontrahenta(id, false);
}

void frmkontrahenci::PokazKontrahenta(qint32 Ktorego, bool aktywne_OK)
{
    PokazObok(m_lista, this);
    // Choosing mode: OK will return a customer instead of saving. Moving to another customer calls
    // this method with false, which leaves DoWyboru set, so the clerk can browse and then choose.
    if (aktywne_OK) {
        cmdOk->setEnabled(true);
        DoWyboru = true;
    }
    auto rs = companyDb().query(u"SELECT * FROM KONTRAHENCI WHERE ID=?"_s, {Ktorego});
    if (rs.eof()) {
        MsgBox(u"Błąd"_s);
        return;
    }
    g().OstatniKontrahent = Ktorego;
    // A second reading of the row, kept for cmdOk_Click to pass along when a change is saved. It
    // has to be renewed with each customer shown, or a save would carry another customer's values.
    m_wczytany = WczytajKontrahenta(companyDb(), Ktorego);
    // A null, or a key with no column in the result, gives an empty box, so nothing of the
    // previous customer remains. The amounts are then written again in their own formats, except
    // the null ones, which stay empty.
    for (auto it = m_pola.cbegin(); it != m_pola.cend(); ++it) {
        const int col = rs.findColumn(it.key());
        it.value()->setText(col < 0 || rs.isNull(col) ? QString() : rs.getString(col));
    }
    for (const char *c : {"MAX_KREDYT", "SALDO_ROZLICZEN"})
        if (!rs.isNull(QString::fromLatin1(c)))
            pole(QString::fromLatin1(c))->setText(platform::text::formatMoneyZl(rs.getCurrency(QString::fromLatin1(c))));
    pole(u"RABAT"_s)->setText(rs.isNull(u"RABAT") ? QString() : platform::text::formatShortest(rs.getCurrency(u"RABAT")));
    chkplatnik_vat->setChecked(rs.getInt(u"PLATNIK_VAT") != 0);
    chknip_tmp->setChecked(rs.getInt(u"NIP_TMP") == 1);
    chkprawna_fizyczna->setChecked(rs.getInt(u"PRAWNA_FIZYCZNA") == 1);
    m_grupaPokazana = rs.getInt(u"GRUPA");
    m_grupaWybrana = false;
    // A group missing from the combo leaves the previous selection standing. m_grupaWybrana is
    // false at this point, so input() will not take that row for the customer's group.
    const int pos = lstgrupa->findData(m_grupaPokazana);
    if (pos >= 0)
        lstgrupa->setCurrentIndex(pos);
    const QString forma = rs.getString(u"FORMA_PLATNOSCI");
    lstPlatnosc->setCurrentText(forma.isEmpty() ? u"Gotówka"_s : forma);
    pole(u"FORMA_PRAWNA"_s)->setHidden(chkprawna_fizyczna->isChecked());
    setFocus();
}

void frmkontrahenci::CzyscPola()
{
    // The identity document fields are left alone here; nowy_z_listy clears them itself.
    const QStringList keep{u"RODZ_DOW"_s, u"NR_DOW"_s, u"WYST_PRZEZ"_s, u"WYDANO_DNIA"_s};
    for (auto it = m_pola.cbegin(); it != m_pola.cend(); ++it)
        if (!keep.contains(it.key()))
            it.value()->clear();
    pole(u"TERMIN"_s)->setText(u"0"_s);
    lstPlatnosc->setCurrentText(u"Gotówka"_s);
    chkplatnik_vat->setChecked(false);
    chkprawna_fizyczna->setChecked(false);
    bool numeric = false;
    // The parameter is a position in the combo and not a group id: "2" selects the third row. Text
    // that is no number means row 0, and a position out of range keeps the current selection.
    const int pos = basMain::GetParametr(u"def_grupy_kontrahentow"_s).toString().toInt(&numeric);
    const int at = numeric ? pos : 0;
    if (at >= 0 && at < lstgrupa->count())
        lstgrupa->setCurrentIndex(at);
}

void frmkontrahenci::nowy_z_listy()
{
    CzyscPola();
    // a new customer starts without the identity document and mark of the one shown
    for (const char *c : {"RODZ_DOW", "NR_DOW", "WYST_PRZEZ", "WYDANO_DNIA"})
        pole(QString::fromLatin1(c))->clear();
    chknip_tmp->setChecked(false);
    TrybEdycji = 0;
    // cmdOk_Click tests DoWyboru before anything else, so a mark left from choosing would make OK
    // return a customer instead of saving this one.
    DoWyboru = false;
    m_edycja = true;
    // The default group set by CzyscPola counts as chosen, so it is saved even if the clerk never
    // touches the combo.
    m_grupaWybrana = true;
    // Moving would load another customer over the typed text; the buttons come back after the
    // save.
    for (QPushButton *b : cmdmove)
        b->setEnabled(false);
    BlokujPola(false);
    zakladki->setCurrentIndex(0);
    pole(u"NAZWA"_s)->setFocus();
    ZListy = true;
    cmdOk->setEnabled(true);
}

// Edits the customer already on the card, without loading it again. The group is not marked as
// chosen, so it is passed to the save only if the clerk picks one.
void frmkontrahenci::zmien_z_listy()
{
    if (m_ids.isEmpty())
        return;
    ZListy = true;
    TrybEdycji = 1;
    DoWyboru = false;
    m_edycja = true;
    for (QPushButton *b : cmdmove)
        b->setEnabled(false);
    BlokujPola(false);
    cmdOk->setEnabled(true);
}

void frmkontrahenci::cmdmove_Click(int index)
{
    const int pos = PozycjaPoRuchu(m_ids, g().OstatniKontrahent, index);
    if (pos < 0)
        return;
    PokazKontrahenta(m_ids[pos], false);
}

CustomerCardInput frmkontrahenci::input() const
{
    CustomerCardInput in;
    auto t = [this](const char *c) { return pole(QString::fromLatin1(c))->text(); };
    in.NAZWA = t("NAZWA"), in.NAZWA2 = t("NAZWA2"), in.ULICA = t("ULICA"), in.KOD = t("KOD");
    in.MIASTO = t("MIASTO"), in.TELEFON = t("TELEFON"), in.FAX = t("FAX"), in.TELEX = t("TELEX");
    in.PRZEDSTAWICIEL = t("PRZEDSTAWICIEL"), in.KONTAKT = t("KONTAKT");
    in.RODZ_DOW = t("RODZ_DOW"), in.WYST_PRZEZ = t("WYST_PRZEZ"), in.NR_DOW = t("NR_DOW");
    in.WYDANO_DNIA = t("WYDANO_DNIA");
    in.PLATNIK_VAT = chkplatnik_vat->isChecked();
    in.NIP_TMP = chknip_tmp->isChecked();
    in.PRAWNA_FIZYCZNA = chkprawna_fizyczna->isChecked();
    in.NIP2 = t("NIP2"), in.FORMA_PRAWNA = t("FORMA_PRAWNA"), in.REGON = t("REGON");
    in.NR_ZEZWOLENIA = t("NR_ZEZWOLENIA"), in.OPIS = t("OPIS");
    in.BANK_NAZWA = t("BANK_NAZWA"), in.bank_konto = t("bank_konto"), in.DOSTAWA_NAZWA = t("DOSTAWA_NAZWA");
    in.DOSTAWA_ULICA = t("DOSTAWA_ULICA"), in.DOSTAWA_KOD = t("DOSTAWA_KOD"), in.DOSTAWA_MIASTO = t("DOSTAWA_MIASTO");
    in.EMAIL = t("EMAIL");
    in.MAX_KREDYT = t("MAX_KREDYT"), in.RABAT = t("RABAT"), in.SALDO_ROZLICZEN = t("SALDO_ROZLICZEN");
    in.TERMIN = t("TERMIN");
    in.FORMA_PLATNOSCI = lstPlatnosc->currentText();
    // GRUPA is set only for a picked group or a new customer. Otherwise the combo may show a row
    // that is not the customer's own.
    if (m_grupaWybrana && lstgrupa->currentIndex() >= 0)
        in.GRUPA = lstgrupa->currentData().toInt();
    return in;
}

void frmkontrahenci::cmdOk_Click()
{
    if (DoWyboru) {
        DoWyboru = false;
        if (m_lista) {
            if (common::WybieraKontrahenta *caller = m_lista->WywolanieZ.get())
                caller->WybranoKontrahenta(g().OstatniKontrahent);
            m_lista->WywolanieZ.clear();
            ZamknijOkno(m_lista);
        }
        ZamknijOkno(this);
        return;
    }
    const CustomerCardInput in = input();
    // a refusal leaves the cursor in the field refused, on its own tab
    if (const auto failed = SprawdzPolaKontrahenta(in)) {
        common::basForm::OdmowaPola(pole(KolumnaPolaKontrahenta(failed->field)), failed->message, vbExclamation,
                                    failed->field == CustomerField::Regon ? u"Niedopuszczalny znak"_s : u"Błąd"_s);
        return;
    }
    if (in.NAZWA.trimmed().isEmpty()) {
        common::basForm::OdmowaPola(pole(u"NAZWA"_s), u"Nie podałeś nazwy kontrahenta"_s, vbExclamation,
                                    u"Brak danych"_s);
        return;
    }
    // The customer being changed, or nothing for a new one. Both the NIP question and the save
    // depend on it.
    const std::optional<qint32> own = TrybEdycji == 1 ? std::optional<qint32>(g().OstatniKontrahent) : std::nullopt;
    if (const auto dup = DuplikatNIP(companyDb(), in.NIP2, own)) {
        Beep();
        if (MsgBox(PytanieDuplikatNIP(*dup), vbYesNo | vbQuestion, u"Uwaga !"_s) != vbYes)
            return;
    }
    CustomerSaveResult r;
    try {
        r = ZapiszKontrahenta(companyDb(), in, own, own && m_wczytany ? &*m_wczytany : nullptr);
    } catch (const platform::db::DbError &e) {
        PokazBladZapisu(TrybEdycji == 0 ? 3 : 4, e);
        return;
    }
    // Id 0 means the save was refused: r names the column, the message and the title, and the card
    // stays in edit mode with its input.
    if (r.id == 0) {
        common::basForm::OdmowaPola(pole(r.column), r.message, vbExclamation, r.title);
        return;
    }
    // Set before the refill, which opens on this id. m_edycja is still true during
    // Zmiany::Kontrahenci, so an Odswiez reaching this card meanwhile does nothing.
    g().OstatniKontrahent = r.id;
    Zmiany::Kontrahenci();
    m_edycja = false;
    FillKontrahenci();
    PokazKontrahenta(r.id, false);
    for (QPushButton *b : cmdmove)
        b->setEnabled(true);
    BlokujPola(true);
    cmdOk->setEnabled(false);
    if (ZListy) {
        ZListy = false;
        // m_lista is read after the close, which relies on WA_DeleteOnClose deleting the window
        // later, from the event loop, and not at once.
        ZamknijOkno(this);
        if (m_lista) { // the customer saved, a new one too, is the list's current row, ready for Wybierz
            m_lista->odczytaj_kontrahentow(r.id);
            m_lista->ListView1->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace magazyn
