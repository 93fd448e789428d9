/*
 * Lists warehouses and lets the clerk enter, change or delete one, switching between a list state
 * and an edit state. m_tryb says which edit is open and governs the id in dane(), the checks on
 * leaving a box and what Escape does. A change copies the selected row into the boxes, dane()
 * gathers them back, and cmdok_Click passes the result to magazyny::Zapisz and reads the list
 * again. g().BladWalidacji carries a failed counter check to the OK button. The counter boxes
 * follow the order of magazyny::KolumnyLicznikow, so one index serves a box and its value.
 */
#include "magazyn/warehouse/Frmmagazyny.h"

#include "interfaces/IKasaServer.h"

#include "common/procedures/UnsavedTyping.h"

#include "magazyn/warehouse/Magazyny.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/Slowniki.h"

#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

// Sizes in twips. The frame of changes starts at 2760 and is 2520 high, so it ends at 5280 and
// fits the edit height of 5800; in the list height of 3225 only its top 465 would show.
constexpr int Szerokosc = 7455, WysokoscListy = 3225, WysokoscEdycji = 5800;
constexpr int SzerokoscListy = 5895;

struct Pole {
    const char *nazwa;
    const char16_t *etykieta;
    int dlugosc; // 0: no limit
};

// Ties a counter column to its box. kolumna is the key to the slot in liczniki, so it has to name
// an entry of magazyny::KolumnyLicznikow: the constructor stores the box under the index found,
// without testing for -1.
struct PoleLicznika {
    const char16_t *kolumna;
    Pole pole;
    int zakladka; // 2 "Numeracja &1", 3 "Numeracja &2"
    bool sprawdzany;
};

// The order sets the place on each tab, not the slot in liczniki. The 17 rows have to fill every
// slot, because UstawTryb, cmdco_Click and dane() use each box without a null test.
const PoleLicznika PolaLicznikow[] = {
    {u"Paragon", {"txtparagon", u"Paragon:", 6}, 2, true},
    {u"Rachunek", {"txtrachunek", u"Faktura VAT fisk:", 6}, 2, true},
    {u"Faktura", {"txtfaktura", u"Faktura VAT:", 6}, 2, true},
    {u"Paragon_kor", {"txtparagon_kor", u"Paragon korekta", 0}, 2, false},
    {u"Rachunek_kor", {"txtrachunek_kor", u"Faktura VAT fisk. kor:", 6}, 2, true},
    {u"Faktura_kor", {"txtfaktura_kor", u"Faktura korekta", 6}, 2, true},
    {u"WZ", {"txtWZ", u"WZ", 6}, 2, false},
    {u"WZ_kor", {"txtWZKorekta", u"WZ korekta", 6}, 2, false},
    {u"FakturaProforma", {"txtFakturaProforma", u"Faktura Proforma", 6}, 2, false},
    {u"Zakup", {"txtzakup", u"Dokument PZ:", 6}, 3, true},
    {u"Zakup_kor", {"txtzakup_kor", u"PZ korekta:", 0}, 3, false},
    {u"PW", {"txtpw", u"PW", 0}, 3, false},
    {u"RW", {"txtrw", u"RW", 0}, 3, false},
    {u"MM", {"txtmm", u"MM:", 0}, 3, false},
    {u"Nota_kor", {"txtnota_kor", u"Nota korygująca:", 0}, 3, true},
    {u"ZamowienieDlaOdbiorcy", {"txtZamowienieOdbiorca", u"Zamowienie dla odbiorcy", 0}, 3, false},
    {u"ZamowienieDoDostawcy", {"txtZamowienieDostawca", u"Zamowienie do dostawcy", 0}, 3, false},
};

// The slot of a column, compared without regard to case, or -1 for a name not in the list. The
// bound 17 has to agree with KolumnyLicznikow and with the size of liczniki.
int indeksKolumny(const QString &kolumna)
{
    for (int i = 0; i < 17; ++i)
        if (magazyny::KolumnyLicznikow[i].compare(kolumna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const PoleLicznika *opisLicznika(const QString &kolumna)
{
    for (const PoleLicznika &p : PolaLicznikow)
        if (kolumna.compare(QString::fromUtf16(p.kolumna), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Label and box in `siatka` at place `i` (two pairs a row).
QLineEdit *dodajPole(QWidget *strona, QGridLayout *siatka, int i, const Pole &p)
{
    auto *e = make<QLineEdit>(strona, p.nazwa);
    if (p.dlugosc > 0)
        e->setMaxLength(p.dlugosc);
    // Each pair takes a label cell and a box cell: place 3 gives row 1, with the label in column 2
    // and the box in column 3.
    siatka->addWidget(new QLabel(QString::fromUtf16(p.etykieta), strona), i / 2, (i % 2) * 2);
    siatka->addWidget(e, i / 2, (i % 2) * 2 + 1);
    return e;
}

// Dereferences the global pointer without a test, so a database has to be open before the window
// is built: the constructor already reads the list.
platform::db::Database &db() { return *g().BazaDanych; }

} // namespace

Frmmagazyny::Frmmagazyny(OknoGlowne glowne, QWidget *parent) : QWidget(parent), m_glowne(std::move(glowne))
{
    BusyPointer busy;
    setObjectName(u"Frmmagazyny"_s);
    setWindowTitle(u"Magazyny"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    lstmagazyny = make<QTableWidget>(this, "lstmagazyny");
    lstmagazyny->setGeometry(twRect(60, 60, SzerokoscListy, 1935));
    lstmagazyny->setColumnCount(10);
    lstmagazyny->setHorizontalHeaderLabels(
        {QString(), u"id"_s, u"Nazwa"_s, u"Ulica"_s, u"Kod"_s, u"Miasto"_s, u"Telefon"_s, u"Fax"_s, u"/roz."_s, u"Duve"_s});
    // Widths are fractions of 5895 - 525 = 5370 twips: the name and the street get a third each,
    // 1790, and the postal code a sixth, 895. Together the columns are wider than the list, so it
    // scrolls sideways.
    const int reszta = SzerokoscListy - 525;
    const int dzielniki[] = {3, 3, 6, 3, 4, 4, 6, 3}; // the postal code whole
    lstmagazyny->setColumnWidth(0, tw(255));
    lstmagazyny->setColumnHidden(1, true);
    for (int c = 2; c < 10; ++c)
        lstmagazyny->setColumnWidth(c, tw(reszta / dzielniki[c - 2]));
    lstmagazyny->verticalHeader()->hide();
    lstmagazyny->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    lstmagazyny->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstmagazyny->setSelectionMode(QAbstractItemView::SingleSelection);
    lstmagazyny->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *ssco = make<QWidget>(this, "ssco");
    ssco->setGeometry(twRect(6015, 60, 1335, 2475));
    KolumnaPrzyciskow(this, ssco, 1215, cmdco, cmdpomoc, cmdkoniec, [this](int i) { cmdco_Click(i); });
    auto *pandef = make<QGroupBox>(this, "pandef", u"Domyślny"_s);
    pandef->setGeometry(twRect(60, 2040, SzerokoscListy, 555));
    lstdef = make<QComboBox>(pandef, "lstdef");
    lstdef->setGeometry(twRect(60, 180, 2595, 315));

    sszmiany = make<QGroupBox>(this, "sszmiany", u"Modyfikacje:"_s);
    sszmiany->setGeometry(twRect(60, 2760, 7290, 2520));
    zakladki = make<QTabWidget>(sszmiany, "zakladki");
    zakladki->setGeometry(twRect(120, 240, SzerokoscListy, 2160));
    QGridLayout *siatki[4];
    const QString tytuly[] = {u"&Dane"_s, u"&Rozszerzenie / Duve"_s, u"Numeracja &1"_s, u"Numeracja &2"_s};
    for (int t = 0; t < 4; ++t) {
        auto *strona = new QWidget(zakladki);
        siatki[t] = new QGridLayout(strona);
        siatki[t]->setContentsMargins(4, 4, 4, 4);
        siatki[t]->setVerticalSpacing(2);
        zakladki->addTab(strona, tytuly[t]);
    }
    // dane and pola run in step: dane[i] describes the box stored through pola[i]. The local name
    // hides the method dane() inside the constructor.
    const Pole dane[] = {{"txtnazwa", u"Nazwa:", 20}, {"txtulica", u"Ulica:", 40},     {"txtkod", u"Kod pocztowy:", 6},
                         {"txtmiasto", u"Miasto:", 30}, {"txttelefon", u"Telefon:", 20}, {"txtfax", u"Fax:", 20}};
    QLineEdit **pola[] = {&txtnazwa, &txtulica, &txtkod, &txtmiasto, &txttelefon, &txtfax};
    for (int i = 0; i < 6; ++i)
        *pola[i] = dodajPole(zakladki->widget(0), siatki[0], i, dane[i]);
    // the name takes neither ' nor "
    txtnazwa->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[^'\"]*"_s), txtnazwa));
    QPalette biale = txtnazwa->palette();
    biale.setColor(QPalette::Base, Qt::white);
    txtnazwa->setPalette(biale);
    auto *roz = siatki[1];
    txtrozszerzenie = make<QLineEdit>(zakladki->widget(1), "txtrozszerzenie");
    txtrozszerzenie->setMaxLength(5);
    txtKasa = make<QLineEdit>(zakladki->widget(1), "txtKasa");
    txtKasa->setMaxLength(QString::number(OstatniaKasa).size()); // desks 1 to 399 of kasa
    roz->addWidget(new QLabel(u"Rozszerzenie numeru przy dokumentach:"_s, zakladki->widget(1)), 0, 0);
    roz->addWidget(txtrozszerzenie, 0, 1);
    roz->addWidget(new QLabel(u"Nr kasy (dokumenty płatności w programie Duve)"_s, zakladki->widget(1)), 1, 0);
    roz->addWidget(txtKasa, 1, 1);
    roz->setRowStretch(2, 1);
    // Counts the boxes placed on each tab so far. Zakup is the tenth row of the table but the
    // first for tab 3, so it gets place 0 there.
    int naZakladce[4] = {};
    for (const PoleLicznika &p : PolaLicznikow) {
        QLineEdit *e = dodajPole(zakladki->widget(p.zakladka), siatki[p.zakladka], naZakladce[p.zakladka]++, p.pole);
        liczniki[indeksKolumny(QString::fromUtf16(p.kolumna))] = e;
        if (p.sprawdzany)
            e->installEventFilter(this);
    }
    txtfax->installEventFilter(this);
    cmdok = make<QPushButton>(sszmiany, "cmdok", u"&OK"_s);
    cmdok->setGeometry(twRect(6135, 240, 1035, 315));
    cmdanuluj = make<QPushButton>(sszmiany, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(6135, 600, 1035, 315));

    connect(cmdok, &QPushButton::clicked, this, &Frmmagazyny::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &Frmmagazyny::cmdanuluj_Click);
    // activated comes only from the clerk's choice, so WypelnijListe calls lstdef_Click itself
    // after filling the combo.
    connect(lstdef, &QComboBox::activated, this, [this] { lstdef_Click(); });
    // The window deletes itself on closing, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    WypelnijListe();
    UstawTryb(false);
}

Frmmagazyny::~Frmmagazyny() = default;

QLineEdit *Frmmagazyny::licznik(const QString &kolumna) const
{
    const int i = indeksKolumny(kolumna);
    return i < 0 ? nullptr : liczniki[i];
}

// Reads the warehouses again and rebuilds the table from them. Row r of the table is entry r of
// m_wiersze, which wybranyWiersz depends on, so the table must not be sorted on its own.
void Frmmagazyny::WypelnijListe()
{
    BusyPointer busy;
    m_wiersze = magazyny::Lista(db());
    lstmagazyny->clearContents();
    lstmagazyny->setRowCount(int(m_wiersze.size()));
    for (int r = 0; r < m_wiersze.size(); ++r) {
        const magazyny::DaneMagazynu &d = m_wiersze[r];
        const QString komorki[] = {QString::number(r + 1), QString::number(d.id), d.nazwa, d.ulica, d.kod, d.miasto,
                                   d.telefon, d.fax, d.rozszerzenie, d.kasa};
        for (int c = 0; c < 10; ++c)
            lstmagazyny->setItem(r, c, new QTableWidgetItem(komorki[c]));
    }
    if (!m_wiersze.isEmpty())
        lstmagazyny->selectRow(int(m_wiersze.size()) - 1);
    Module1::FillCombo(u"magazyny"_s, lstdef);
    if (lstdef->currentIndex() >= 0)
        lstdef_Click();
}

void Frmmagazyny::UstawWysokosc(bool edycja)
{
    UstawRozmiarOkna(this, Szerokosc, edycja ? WysokoscEdycji : WysokoscListy);
}

// Going to the list state also ends the edit: it clears m_tryb and puts the boxes back to their
// defaults, with the desk and every counter at 1. A new entry starts from those values, as
// cmdco_Click fills the boxes only for a change.
void Frmmagazyny::UstawTryb(bool edycja)
{
    // The two frames are found by the object names given in the constructor; a name changed there
    // has to be changed here, as the result is used at once.
    for (QWidget *w : {static_cast<QWidget *>(lstmagazyny), findChild<QWidget *>(u"ssco"_s),
                       findChild<QWidget *>(u"pandef"_s)})
        w->setEnabled(!edycja);
    // the list's window is too low for the frame of changes: it shows only while one is made
    sszmiany->setVisible(edycja);
    if (edycja) {
        // A failed check left by an earlier edit would otherwise keep cmdok_Click from saving.
        g().BladWalidacji = 0;
        zakladki->setCurrentIndex(0);
        UstawWysokosc(true);
        txtnazwa->setFocus();
        return;
    }
    m_tryb = 0;
    for (QLineEdit *e : {txtnazwa, txtulica, txtkod, txtmiasto, txttelefon, txtfax, txtrozszerzenie})
        e->clear();
    txtKasa->setText(u"1"_s);
    for (QLineEdit *e : liczniki)
        e->setText(u"1"_s);
    sszmiany->setTitle(u"Modyfikacje:"_s);
    cmdco[1]->setFocus();
    UstawWysokosc(false);
}

int Frmmagazyny::wybranyWiersz() const
{
    const int r = lstmagazyny->currentRow();
    return r >= 0 && r < m_wiersze.size() ? r : -1;
}

// A new entry is possible with an empty list; change and delete end silently when there are no
// rows and show message 1 when none is current.
void Frmmagazyny::cmdco_Click(int index)
{
    if (index == 0) {
        const QString odmowa = magazyny::PrzedDodaniem(db());
        if (!odmowa.isEmpty()) {
            MsgBox(odmowa);
            return;
        }
        m_tryb = 1;
        m_id = 0;
        UstawTryb(true);
        sszmiany->setTitle(u"Wprowadź nowy magazyn:"_s);
        m_poczatek = dane();
        return;
    }
    if (m_wiersze.isEmpty())
        return;
    const int r = wybranyWiersz();
    if (r < 0) {
        basFInanse::Komunikat(1);
        return;
    }
    // A reference into m_wiersze, which WypelnijListe replaces. Each path below that reloads the
    // list returns without reading d again, and a change keeps its own copy in m_wczytany.
    const magazyny::DaneMagazynu &d = m_wiersze[r];
    if (index == 2) {
        // A warehouse that is never deleted is refused before the question.
        if (const auto odmowa = magazyny::NieDoUsuniecia(d.id)) {
            PokazWynik(*odmowa);
            return;
        }
        if (basFInanse::Komunikat(1001) != vbYes)
            return;
        const DictResult wynik = magazyny::Usun(db(), d.id, &d);
        if (!PokazWynik(wynik)) {
            if (wynik.odswiez) // the list shows what is stored now
                WypelnijListe();
            return;
        }
        WypelnijListe();
        if (m_glowne.InitMagazyny)
            m_glowne.InitMagazyny();
        return;
    }
    m_tryb = 2;
    m_id = d.id;
    m_wczytany = d;
    UstawTryb(true);
    const std::pair<QLineEdit *, QString> teksty[] = {{txtnazwa, d.nazwa},       {txtulica, d.ulica},
                                                      {txtkod, d.kod},           {txtmiasto, d.miasto},
                                                      {txttelefon, d.telefon},   {txtfax, d.fax},
                                                      {txtrozszerzenie, d.rozszerzenie}, {txtKasa, d.kasa}};
    for (const auto &[pole, tekst] : teksty)
        pole->setText(tekst);
    for (int i = 0; i < 17; ++i)
        liczniki[i]->setText(d.liczniki[i]);
    sszmiany->setTitle(u"Zmień dane magazynu:"_s);
    // Taken from the boxes, not from d: a box cuts a text longer than its limit, and comparing
    // with d would then report a change the clerk never made.
    m_poczatek = dane();
}

// Gathers the boxes as they stand, without trimming or checking. The id is 0 unless a change is
// open, so a new entry cannot carry the id of an earlier one.
magazyny::DaneMagazynu Frmmagazyny::dane() const
{
    magazyny::DaneMagazynu d;
    d.id = m_tryb == 2 ? m_id : 0;
    d.nazwa = txtnazwa->text();
    d.ulica = txtulica->text();
    d.kod = txtkod->text();
    d.miasto = txtmiasto->text();
    d.telefon = txttelefon->text();
    d.fax = txtfax->text();
    d.rozszerzenie = txtrozszerzenie->text();
    d.kasa = txtKasa->text();
    for (int i = 0; i < 17; ++i)
        d.liczniki[i] = liczniki[i]->text();
    return d;
}

// Works in a fixed order: the failed-check test, the question about a shared suffix, the write,
// then the refresh of the list, the menu and the current warehouse. A refusal or failure leaves
// the edit open with the typed text, unless odswiez asks for a reload.
void Frmmagazyny::cmdok_Click()
{
    if (m_tryb == 0 || g().BladWalidacji == -1)
        return; // the box left last has shown its fault
    const magazyny::DaneMagazynu d = dane();
    // a suffix another warehouse has: asked before the save, which checks it again inside
    const QString inny = magazyny::InnyZRozszerzeniem(db(), d);
    if (!inny.isEmpty()
        && MsgBox(magazyny::PytanieORozszerzenie(d.rozszerzenie, inny), vbYesNo | vbQuestion | vbDefaultButton2,
                  u"Rozszerzenie numeru"_s)
            != vbYes) {
        zakladki->setCurrentIndex(1);
        txtrozszerzenie->setFocus();
        return;
    }
    DictResult r;
    {
        BusyPointer busy;
        // A null row marks a new warehouse; the last argument tells the save that the clerk has
        // accepted the shared suffix.
        r = magazyny::Zapisz(db(), d, m_tryb == 2 ? &m_wczytany : nullptr, !inny.isEmpty());
    }
    if (!PokazWynik(r)) {
        if (r.odswiez) { // the list shows what is stored now; the change begins again from it
            WypelnijListe();
            UstawTryb(false);
        }
        return;
    }
    WypelnijListe();
    if (m_glowne.InitMagazyny)
        m_glowne.InitMagazyny();
    // The current warehouse's name, suffix and counters follow the save; open windows stay.
    if (m_glowne.UstawMagazyn)
        m_glowne.UstawMagazyn(g().BiezacyMagazyn, false);
    UstawTryb(false);
}

void Frmmagazyny::cmdanuluj_Click()
{
    // what was typed and not stored goes only when the clerk lets it go
    if (common::PorzucicWpisane(m_tryb != 0 && dane() != m_poczatek, u"Magazyn"_s, false))
        UstawTryb(false);
}

void Frmmagazyny::keyPressEvent(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
        QWidget::keyPressEvent(e);
    else if (m_tryb != 0)
        cmdanuluj_Click();
    else
        platform::ui::closeWindow(this); // nothing to cancel
}

void Frmmagazyny::lstdef_Click()
{
    UstawDomyslna(db(), {u"magazyny"_s, QString()}, lstdef->currentIndex());
}

// Accepts a counter or returns the focus to its box. A fault sets BladWalidacji to -1, and
// cmdok_Click refuses to save until a later check passes or another edit is opened. An accepted
// number is written back in plain form, without the spaces typed around it.
bool Frmmagazyny::SprawdzLicznik(QLineEdit *pole)
{
    const QString tekst = pole->text().trimmed();
    if (tekst.isEmpty()) {
        g().BladWalidacji = -1;
        MsgBox(u"To pole nie może być puste"_s, vbInformation, u"Błąd"_s);
        pole->setFocus();
        return false;
    }
    const std::optional<qint32> n = magazyny::Licznik(tekst);
    if (!n) {
        g().BladWalidacji = -1;
        MsgBox(u"'"_s + tekst + u"' nie jest liczbą."_s, vbExclamation, u"Błąd"_s);
        pole->setFocus();
        pole->selectAll();
        return false;
    }
    g().BladWalidacji = 0;
    pole->setText(QString::number(*n));
    return true;
}

// Leaving txtfax leads on to the next tab without a check. A counter is checked first, and a
// failed check ends the work here, since SprawdzLicznik has already put the focus back.
void Frmmagazyny::pole_LostFocus(QLineEdit *pole)
{
    if (pole == txtfax) {
        zakladki->setCurrentIndex(1);
        txtrozszerzenie->setFocus();
        return;
    }
    for (int i = 0; i < 17; ++i) {
        if (liczniki[i] != pole)
            continue;
        const PoleLicznika *p = opisLicznika(magazyny::KolumnyLicznikow[i]);
        if (!p || !p->sprawdzany || !SprawdzLicznik(pole))
            return;
        if (magazyny::KolumnyLicznikow[i] == u"Faktura_kor"_s) {
            zakladki->setCurrentIndex(3);
            licznik(u"Zakup"_s)->setFocus();
        }
        return;
    }
}

// Sees the boxes given this filter in the constructor, all of them line edits, which is what makes
// the cast of o valid. With m_tryb at 0 nothing is checked.
bool Frmmagazyny::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_tryb != 0) {
        const Qt::FocusReason powod = static_cast<QFocusEvent *>(e)->reason();
        // Focus moved by setFocus in code or by another window opening has a different reason, so
        // the check's own message box and focus return do not start it again.
        const bool przezUzytkownika = powod == Qt::TabFocusReason || powod == Qt::BacktabFocusReason ||
                                      powod == Qt::MouseFocusReason || powod == Qt::ShortcutFocusReason;
        // leaving for "Anuluj" abandons the edit: nothing to check
        if (przezUzytkownika && QApplication::focusWidget() != cmdanuluj)
            pole_LostFocus(static_cast<QLineEdit *>(o));
    }
    return QWidget::eventFilter(o, e);
}

} // namespace magazyn
