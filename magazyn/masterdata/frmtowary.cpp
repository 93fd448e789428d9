/*
 * Shows, edits and adds the goods of the current warehouse on a four-tab card. Filltowary reads
 * the row ids in name order and PokazTowar loads one row into the boxes. tow_nowy and tow_zniem
 * open the boxes for typing, the focus-out handlers reformat a box left and remake the other price
 * of its pair, and cmdOk_Click saves. g().OstatniTowar is the row shown and the one a change
 * rewrites, m_nowy separates adding from changing, and DoWyboru turns OK into handing the goods to
 * a waiting caller. Those flags must be set before UstawEdycje, which reads m_nowy.
 */
#include "magazyn/masterdata/frmtowary.h"
#include "common/procedures/basForm.h"
#include "magazyn/masterdata/Gtu.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/masterdata/KartaTowaru.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/RecordInput.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace platform::ui;
using platform::text::formatDate;
using platform::text::formatGrouped;
using platform::text::formatAmountZl;
using platform::text::formatMoneyZl;

namespace magazyn {
namespace {

const QString TytulTowarow = u"Kartoteka towarów"_s;

// The default of 32767 is QLineEdit's own limit, so a box made without a length takes practically
// any text.
QLineEdit *edit(QWidget *parent, const char *name, int maxLength = 32767)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    platform::ui::fitToLength(e);
    return e;
}

QComboBox *combo(QWidget *parent, const char *name, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    return c;
}

// The label goes to column c and the field to c + 1, so two pairs share a row by using c = 0 and c
// = 2. The label takes the field's parent, which must therefore be the page that holds the grid.
void row(QGridLayout *grid, int r, int c, const QString &label, QWidget *field)
{
    grid->addWidget(new QLabel(label, field->parentWidget()), r, c);
    grid->addWidget(field, r, c + 1);
}

// Reads a box without any message, for comparing two boxes; checkedNumber is the one that tells
// the clerk what is wrong.
std::optional<Currency> amountOf(const QLineEdit *e) { return ReadAmount(e->text().trimmed()); }

} // namespace

frmtowary::frmtowary(frmListaTowarow *lista, QWidget *parent) : QWidget(parent), m_lista(lista)
{
    setObjectName(u"frmtowary"_s);
    setWindowTitle(TytulTowarow);
    // Closing the window also deletes it, so a plain pointer to the form is not valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(tw(10770), tw(4500));
    zakladki = new QTabWidget(this);
    zakladki->setObjectName(u"zakladki"_s);

    auto *k0 = new QWidget;
    k0->setObjectName(u"KARTKA0"_s);
    auto *g0 = new QGridLayout(k0);
    // a name longer than its column is taken whole and refused by the save with a word, never cut
    txtnazwa = edit(k0, "txtnazwa");
    txtindeks = edit(k0, "txtindeks", 30);
    txtsww = edit(k0, "txtsww", 16);
    txtsww2 = edit(k0, "txtsww2", 16);
    lstGTU = combo(k0, "lstGTU", false);
    // The position in this list is itself the GTU number: PokazTowar sets it by index and
    // cmdOk_Click saves currentIndex, so the order of entries must not change.
    WypelnijListeGTU(lstGTU);
    txtnazwa_s = edit(k0, "txtnazwa_s", 12);
    txtkodkreskowy = edit(k0, "txtkodkreskowy", 13);
    // barcode: digits only; name and index: no apostrophe or double quote
    txtkodkreskowy->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), txtkodkreskowy));
    for (QLineEdit *e : {txtnazwa, txtindeks})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[^'\"]*"_s), e));
    txtdodatkowy_opis = edit(k0, "txtdodatkowy_opis", 40);
    lstjm = combo(k0, "lstjm", true);
    lstdzial = combo(k0, "lstdzial", false);
    txtopis_dzialu = edit(k0, "txtopis_dzialu");
    txtopis_dzialu->setReadOnly(true);
    row(g0, 0, 0, u"Nazwa towaru:"_s, txtnazwa);
    row(g0, 0, 2, u"Indeks:"_s, txtindeks);
    row(g0, 1, 0, u"CN:"_s, txtsww);
    row(g0, 1, 2, u"CN (2):"_s, txtsww2);
    row(g0, 2, 0, u"GTU:"_s, lstGTU);
    row(g0, 2, 2, u"Nazwa skrócona:"_s, txtnazwa_s);
    row(g0, 3, 0, u"Kod kreskowy:"_s, txtkodkreskowy);
    row(g0, 3, 2, u"Dodatkowy opis:"_s, txtdodatkowy_opis);
    row(g0, 4, 0, u"Jednostka miary:"_s, lstjm);
    auto *line = new QFrame(k0);
    line->setFrameShape(QFrame::HLine);
    g0->addWidget(line, 5, 0, 1, 4);
    row(g0, 6, 0, u"Dział towarowy:"_s, lstdzial);
    row(g0, 6, 2, u"Opis:"_s, txtopis_dzialu);
    zakladki->addTab(k0, u"&Dane"_s);

    auto *frame1 = new QWidget;
    frame1->setObjectName(u"Frame1"_s);
    auto *g1 = new QGridLayout(frame1);
    lstvat[0] = combo(frame1, "lstvat0", true);
    txtcena_zakupu_n = edit(frame1, "txtcena_zakupu_n", 40);
    txtcena_zakupu_b = edit(frame1, "txtcena_zakupu_b");
    txtdata_dostawy = edit(frame1, "txtdata_dostawy");
    txtdata_waznosci = edit(frame1, "txtdata_waznosci");
    txtilosc = edit(frame1, "txtilosc");
    lbljm = new QLabel(frame1);
    lbljm->setObjectName(u"lbljm"_s);
    lbljm->setFrameShape(QFrame::Box);
    lblilosc_calkowita = edit(frame1, "lblilosc_calkowita");
    row(g1, 0, 0, u"Stawka VAT:"_s, lstvat[0]);
    row(g1, 1, 0, u"Cena zakupu netto:"_s, txtcena_zakupu_n);
    row(g1, 2, 0, u"Cena zakupu brutto:"_s, txtcena_zakupu_b);
    row(g1, 3, 0, u"Data dostawy:"_s, txtdata_dostawy);
    row(g1, 4, 0, u"Data ważności:"_s, txtdata_waznosci);
    row(g1, 5, 0, u"Ilość:"_s, txtilosc);
    g1->addWidget(lbljm, 5, 2);
    row(g1, 6, 0, u"Ilość całkowita:"_s, lblilosc_calkowita);
    zakladki->addTab(frame1, u"&Zakup"_s);

    auto *k2 = new QWidget;
    k2->setObjectName(u"KARTKA2"_s);
    auto *g2 = new QGridLayout(k2);
    lstvat[1] = combo(k2, "lstvat1", true);
    row(g2, 0, 0, u"Stawka VAT:"_s, lstvat[1]);
    QFont bold = font();
    bold.setBold(true);
    auto *netto = new QLabel(u"Netto:"_s, k2);
    auto *brutto = new QLabel(u"Brutto:"_s, k2);
    netto->setFont(bold);
    brutto->setFont(bold);
    lstvat[0]->setFont(bold);
    lstvat[1]->setFont(bold);
    g2->addWidget(netto, 1, 1);
    g2->addWidget(brutto, 1, 2);
    const QString levels[5] = {u"Cena podstawowa:"_s, u"Cena sprzedaży 2:"_s, u"Cena sprzedaży 3:"_s,
                               u"Cena sprzedaży 4:"_s, u"Cena sprzedaży 5:"_s};
    for (int i = 0; i < 5; ++i) {
        txtcena_sprzedazy_n[i] = edit(k2, "txtcena_sprzedazy_n");
        // Replaces the shared name given at creation with one per level, so that i = 0 becomes
        // txtcena_sprzedazy_n0 and each box can be found by its own name.
        txtcena_sprzedazy_n[i]->setObjectName(u"txtcena_sprzedazy_n%1"_s.arg(i));
        txtcena_sprzedazy_b[i] = edit(k2, "txtcena_sprzedazy_b");
        txtcena_sprzedazy_b[i]->setObjectName(u"txtcena_sprzedazy_b%1"_s.arg(i));
        g2->addWidget(new QLabel(levels[i], k2), i + 2, 0);
        g2->addWidget(txtcena_sprzedazy_n[i], i + 2, 1);
        g2->addWidget(txtcena_sprzedazy_b[i], i + 2, 2);
    }
    zakladki->addTab(k2, u"&Sprzedaż"_s);

    auto *k3 = new QWidget;
    k3->setObjectName(u"KARTKA3"_s);
    auto *g3 = new QGridLayout(k3);
    txtopakowanie = edit(k3, "txtopakowanie");
    txtstan_minimalny = edit(k3, "txtstan_minimalny", 40);
    txtstan_maksymalny = edit(k3, "txtstan_maksymalny");
    lblmagazyn = new QLabel(k3);
    lblmagazyn->setObjectName(u"lblmagazyn"_s);
    lblmagazyn->setFrameShape(QFrame::Box);
    lblmagazyn->setAlignment(Qt::AlignCenter);
    txtumiejscowienie_magazyn = edit(k3, "txtumiejscowienie_magazyn", 40);
    row(g3, 0, 0, u"Ilość w opakowaniu:"_s, txtopakowanie);
    row(g3, 1, 0, u"Stan minimalny:"_s, txtstan_minimalny);
    row(g3, 2, 0, u"Stan maksymalny:"_s, txtstan_maksymalny);
    row(g3, 3, 0, u"Dezevov:"_s, lblmagazyn);
    row(g3, 4, 0, u"Umiejscowienie w magazynie:"_s, txtumiejscowienie_magazyn);
    // "D" is the first tab's: this one takes the next letter of its word
    zakladki->addTab(k3, u"D&ezevov"_s);
    // the purchase page too: a card shown takes no typing until Zmień or Nowy
    m_panele = {k0, frame1, k2, k3};

    const CardButtons cb = UlozKarte(this, zakladki, [this](int i) { cmdmove_Click(i); });
    cmdOk = cb.cmdOk;
    cmdAnuluj = cb.cmdAnuluj;
    for (int i = 0; i < 4; ++i)
        cmdmove[i] = cb.cmdmove[i];

    connect(cmdOk, &QPushButton::clicked, this, &frmtowary::cmdOk_Click);
    // editTextChanged also comes when code sets the text. The focus test lets the clerk's own
    // change through and leaves out a rate set while the box is not in use; PokazTowar calls
    // lstvat1_Change itself where it needs it.
    connect(lstvat[1], &QComboBox::editTextChanged, this, [this] {
        if (lstvat[1]->hasFocus())
            lstvat1_Change();
    });
    // Marks the purchase rate as the clerk's own choice. From then on lstvat1_Change no longer
    // copies the sale rate over it and zapytajOStawkeZakupu no longer asks. A copy made by code
    // passes unmarked, because the focus is then elsewhere.
    connect(lstvat[0], &QComboBox::editTextChanged, this, [this] {
        if (lstvat[0]->hasFocus())
            m_vatZakupuWybrany = true;
    });
    // textEdited comes from typing and not from setText, so the flag holds the side the clerk
    // typed last and is not turned over when the partner price is filled in.
    for (const bool zBrutta : {false, true})
        connect(zBrutta ? txtcena_zakupu_b : txtcena_zakupu_n, &QLineEdit::textEdited, this,
                [this, zBrutta] { m_zakupWpisanyBrutto = zBrutta; });
    connect(lstdzial, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        const QVariant opis = companyDb().scalar(u"SELECT OPIS FROM DZIALY_TOWAROWE WHERE NAZWA=?"_s, {name});
        txtopis_dzialu->setText(opis.toString());
    });
    // activated comes from the user's choice and not from setCurrentIndex, which is why CzyscPola
    // copies the unit to the label by itself.
    connect(lstjm, &QComboBox::activated, this, [this] { lbljm->setText(lstjm->currentText()); });
    for (QLineEdit *e : {txtcena_zakupu_n, txtcena_zakupu_b, txtilosc, txtstan_minimalny, txtstan_maksymalny,
                         txtdata_waznosci, txtnazwa})
        e->installEventFilter(this);
    for (int i = 0; i < 5; ++i) {
        txtcena_sprzedazy_n[i]->installEventFilter(this);
        txtcena_sprzedazy_b[i]->installEventFilter(this);
    }
    // An editable combo is the focus proxy of its inner line edit, so the focus events arrive at
    // the combo and the filter belongs there.
    for (QComboBox *c : lstvat)
        c->installEventFilter(this);

    // Load
    Module1::FillStawkiVat(lstvat[0]);
    Module1::FillStawkiVat(lstvat[1]);
    // This also disables OK. PokazTowar enables it again once there is a card to show, so with no
    // goods in the warehouse it stays disabled until tow_nowy.
    UstawEdycje(false);
    // With CenyOdNetto the net price is typed and the gross one is computed, so the gross boxes
    // are disabled; without it, the net ones. The choice is made once, when the form is built.
    for (int i = 0; i < 5; ++i) {
        QLineEdit *derived = g().CenyOdNetto ? txtcena_sprzedazy_b[i] : txtcena_sprzedazy_n[i];
        derived->setEnabled(false);
        platform::ui::showGreyedReadable(derived);
    }
    lblmagazyn->setText(g().NazwaMagazynu);
    lstGTU->setCurrentIndex(0);
    Module1::FillCombo(u"dzialy_towarowe"_s, lstdzial);
    basMain::FillListaStala(lstjm, 0);
    // Must come last: showing a card looks up the department in the filled list, and the defaults
    // in CzyscPola are checked against the lists' counts.
    Filltowary();
}

// A null price gives an empty box, which keeps "no price" apart from a price of zero.
QString frmtowary::kwota(const QVariant &v) const
{
    return v.isValid() && !v.isNull() ? formatMoneyZl(v.value<Currency>()) : QString();
}

QString frmtowary::ilosc(const QVariant &v) const
{
    return v.isValid() && !v.isNull() ? formatGrouped(v.value<Currency>(), g().MiejscaIlosci) : QString();
}

// Rebuilds the list of ids that the move buttons walk through, then shows a card. The ID in the
// ordering fixes the sequence of goods with equal names, so moving back and forth is repeatable.
void frmtowary::Filltowary()
{
    m_ids.clear();
    for (auto rs = companyDb().query(u"SELECT ID FROM TOWARY WHERE NR_MAGAZYNU=? ORDER BY NAZWA, ID"_s, {g().BiezacyMagazyn});
         !rs.eof(); rs.next())
        m_ids.append(rs.getInt(0));
    // Nothing is loaded for an empty warehouse. cmdOk_Click looks at the same empty list and then
    // treats any save as an addition.
    if (m_ids.isEmpty()) {
        setWindowTitle(TytulTowarow + u" - Brak danych"_s);
        return;
    }
    setWindowTitle(TytulTowarow + u" - wszystkie"_s);
    CzyscPola();
    // Stays on the goods shown last if they are still listed, otherwise takes the first. With ids
    // 4, 12, 30 and the last one 12 it shows 12; if 12 has gone from the list it shows 4.
    PokazTowar(m_ids.contains(g().OstatniTowar) ? g().OstatniTowar : m_ids.first(), false);
}

// Loads one row into the card and into the members that go back with the save. A true aktywne_OK
// starts the choosing mode; false leaves the mode as it was, so moving to another card while
// choosing keeps it.
void frmtowary::PokazTowar(qint32 Ktorego, bool aktywne_OK)
{
    if (aktywne_OK)
        DoWyboru = true;
    // OK is usable even though the boxes are disabled, because in the choosing mode it hands over
    // the goods shown.
    cmdOk->setEnabled(true);
    PokazObok(m_lista, this);
    // The warehouse is part of the condition, so an id from another warehouse finds no row. The
    // boxes and OstatniTowar then stay as they were.
    auto rs = companyDb().query(u"SELECT * FROM TOWARY WHERE ID=? AND NR_MAGAZYNU=?"_s, {Ktorego, g().BiezacyMagazyn});
    if (rs.eof())
        return;
    // Set only after the row is found, because cmdOk_Click rewrites the row with this id.
    g().OstatniTowar = Ktorego;
    m_nowy = false;
    auto text = [&](const char *c) { return rs.getString(QString::fromLatin1(c)); };
    auto value = [&](const char *c) { return rs.value(QString::fromLatin1(c)); };
    txtindeks->setText(text("INDEKS"));
    txtnazwa->setText(text("NAZWA"));
    txtsww->setText(text("SWW"));
    txtsww2->setText(text("SWW2"));
    // Keeps the index inside the list: a stored 20 shows entry 13, a stored -1 shows entry 0.
    lstGTU->setCurrentIndex(qBound(0, rs.getInt(u"GTU"), 13));
    const int dzial = lstdzial->findData(rs.getInt(u"DZIAL_TOWAROWY"));
    if (dzial >= 0)
        lstdzial->setCurrentIndex(dzial);
    for (int i = 0; i < 5; ++i) {
        txtcena_sprzedazy_n[i]->setText(kwota(rs.value(u"CENA_SN_%1"_s.arg(i + 1))));
        txtcena_sprzedazy_b[i]->setText(kwota(rs.value(u"CENA_SB_%1"_s.arg(i + 1))));
    }
    txtilosc->setText(ilosc(value("ILOSC")));
    lblilosc_calkowita->setText(ilosc(value("ILOSC_CALKOWITA")));
    txtopakowanie->setText(ilosc(value("ILOSC_OPAKOWANIE")));
    txtstan_minimalny->setText(ilosc(value("STAN_MINIMALNY")));
    txtstan_maksymalny->setText(ilosc(value("STAN_MAKSYMALNY")));
    txtumiejscowienie_magazyn->setText(text("UMIEJSCOWIENIE_MAGAZYN"));
    txtdodatkowy_opis->setText(text("OPIS"));
    lstjm->setCurrentText(text("JM"));
    txtnazwa_s->setText(text("NAZWA_S"));
    lstvat[0]->setCurrentText(text("VAT_Z").trimmed());
    const QString vatS = text("VAT_S").trimmed();
    m_vatSprzedazyPytany = vatS;
    // A rate different from the one in the box makes the derived sale prices anew. It has to run
    // after the price boxes are filled, so that it works on this row's prices, and after m_nowy is
    // cleared, so that the purchase rate is not overwritten.
    if (vatS != lstvat[1]->currentText()) {
        lstvat[1]->setCurrentText(vatS);
        lstvat1_Change();
    }
    // an empty date empties its box: no date of the row shown before is kept
    txtdata_dostawy->setText(formatDate(rs.getDate(u"DATA_ZAKUPU")));
    txtdata_waznosci->setText(formatDate(rs.getDate(u"DATA_WAZNOSCI")));
    // the purchase prices with the decimals they carry: saved unchanged they stay what they were
    for (const auto &[pole, kolumna] :
         {std::pair{txtcena_zakupu_n, "CENA_ZAKUPU_N"}, {txtcena_zakupu_b, "CENA_ZAKUPU_B"}}) {
        const QVariant v = value(kolumna);
        pole->setText(v.isValid() && !v.isNull() ? formatAmountZl(v.value<Currency>()) : QString());
    }
    // No side has been typed on this card yet; until one is, zakupPoStawce chooses the side by
    // CenyOdNetto.
    m_zakupWpisanyBrutto.reset();
    // The rate the two purchase prices stand at. zakupPoStawce compares the box with it to see
    // whether the pair has to be made again.
    m_stawkaZakupu = text("VAT_Z").trimmed();
    txtkodkreskowy->setText(text("KOD_KRESKOWY"));
    m_waluta = text("WALUTA");
    // These four amounts have no box on the card. They are held as text, with null as "0", and
    // cmdOk_Click passes them back with the rest.
    auto plain = [&](const char *c) {
        return rs.isNull(QString::fromLatin1(c)) ? u"0"_s
                                                  : platform::text::formatShortest(rs.getCurrency(QString::fromLatin1(c)));
    };
    m_cenaWaluta = plain("CENAZAKUPU_WALUTA");
    m_kurs = plain("KURS_WALUTA");
    m_cenaSad = plain("CENANETTO_SAD");
    m_wartosc = plain("WARTOSC_TOWARU");
    m_dataZakupu = rs.getDate(u"DATA_ZAKUPU");
    // The quantities as they were when shown go to the save next to the typed text, with null
    // counted as zero.
    m_pokazanaIlosc = rs.isNull(u"ILOSC"_s) ? Currency() : rs.getCurrency(u"ILOSC"_s);
    m_pokazanaCalkowita = rs.isNull(u"ILOSC_CALKOWITA"_s) ? Currency() : rs.getCurrency(u"ILOSC_CALKOWITA"_s);
    // The whole row as read is kept and handed to the save when an existing card is changed; a new
    // card sends none.
    m_wczytany = common::RowValues(rs);
    // The starting point for txtnazwa_LostFocus: a short name or index that matches what this name
    // would give counts as derived and follows the next change of the name.
    m_nazwaWyprowadzajaca = txtnazwa->text();
    setFocus();
}

// Puts the card in the state of a new one. The two VAT rates are not touched, so a new card starts
// with the rates shown before it, and tow_nowy takes the purchase rate from there.
void frmtowary::CzyscPola()
{
    m_nazwaWyprowadzajaca.clear();
    for (QLineEdit *e : {txtindeks, txtnazwa, txtsww, txtsww2, txtnazwa_s, txtstan_maksymalny,
                         txtumiejscowienie_magazyn, txtdodatkowy_opis, txtcena_zakupu_n, txtcena_zakupu_b,
                         txtdata_waznosci, txtilosc, txtkodkreskowy})
        e->clear();
    for (int i = 0; i < 5; ++i) {
        txtcena_sprzedazy_n[i]->clear();
        txtcena_sprzedazy_b[i]->clear();
    }
    // The total has to read "0" here, since txtilosc_LostFocus copies the first quantity into it
    // only while it is empty or "0".
    for (QLineEdit *e : {lblilosc_calkowita, txtopakowanie, txtstan_minimalny})
        e->setText(u"0"_s);
    txtdata_dostawy->setText(formatDate(QDate::currentDate()));
    // a new card's prices are in złoty: its currency is the home one (the first of the table only
    // when the table has none), never a foreign one by the alphabet
    const QVariant waluta = companyDb().scalar(
        u"SELECT NAZWA FROM Kursy_walut ORDER BY CASE WHEN NAZWA = 'PLN' THEN 0 ELSE 1 END, NAZWA LIMIT 1"_s);
    m_waluta = waluta.toString();
    m_cenaWaluta = m_kurs = m_cenaSad = m_wartosc = u"0"_s;
    m_dataZakupu = QDate();
    // The parameter is a position in the list, not a department id. One outside the list is
    // ignored: with five departments, 0 to 4 are accepted and 5 leaves the choice as it stands.
    const int dzial = basMain::GetParametr(u"def_dzialy_towarowe"_s, 0).toInt();
    if (dzial >= 0 && dzial < lstdzial->count())
        lstdzial->setCurrentIndex(dzial);
    const int jm = basMain::GetParametr(u"def_jednostki_miar"_s, 0).toInt();
    if (jm >= 0 && jm < lstjm->count()) {
        lstjm->setCurrentIndex(jm);
        lbljm->setText(lstjm->currentText());
    }
}

// Switches between viewing and typing: the pages are enabled while editing, and the move buttons
// are hidden so that the card cannot be changed for another halfway. m_nowy must already be right
// when this is called.
void frmtowary::UstawEdycje(bool edycja)
{
    for (QWidget *p : m_panele)
        p->setEnabled(edycja);
    for (QPushButton *b : cmdmove)
        b->setVisible(!edycja);
    // Leaving the edit mode disables OK, so a caller that still shows a card has to enable it
    // afterwards.
    cmdOk->setEnabled(edycja);
    // a lot's quantity moves only through documents; a new lot takes its first quantity here
    txtilosc->setReadOnly(!m_nowy);
}

// Starts a new card. The flags are set before UstawEdycje, because the quantity box becomes
// writable only when m_nowy is already true.
void frmtowary::tow_nowy()
{
    CzyscPola();
    TrybEdycji = 0;
    m_nowy = true;
    m_vatZakupuWybrany = false;
    m_zakupWpisanyBrutto.reset();
    m_stawkaZakupu = lstvat[0]->currentText().trimmed();
    DoWyboru = false;
    UstawEdycje(true);
    zakladki->setCurrentIndex(0);
    txtnazwa->setFocus();
}

// Opens the card shown for changes; with no goods there is nothing to change and the call does
// nothing.
void frmtowary::tow_zniem()
{
    if (m_ids.isEmpty())
        return;
    TrybEdycji = 1;
    m_nowy = false;
    m_vatZakupuWybrany = false;
    // The question about the purchase rate compares against the rate standing at this moment, so
    // only a change made from here on raises it.
    m_vatSprzedazyPytany = lstvat[1]->currentText().trimmed();
    DoWyboru = false;
    UstawEdycje(true);
}

// The new position is worked out from the list order and the goods shown now; a negative one means
// there is nowhere to go and the card stays.
void frmtowary::cmdmove_Click(int index)
{
    const int pos = PozycjaPoRuchu(m_ids, g().OstatniTowar, index);
    if (pos < 0)
        return;
    PokazTowar(m_ids[pos], false);
}

bool frmtowary::eventFilter(QObject *o, QEvent *e)
{
    // a field is checked when the clerk leaves it for another: one refusal, one box
    if (e->type() == QEvent::FocusOut && PoleOpuszczone(static_cast<QFocusEvent *>(e), {cmdOk, cmdAnuluj, {}})) {
        for (int i = 0; i < 5; ++i) {
            if (o == txtcena_sprzedazy_n[i])
                txtcena_sprzedazy_LostFocus(i, false);
            if (o == txtcena_sprzedazy_b[i])
                txtcena_sprzedazy_LostFocus(i, true);
        }
        // a purchase price passed through untyped leaves the pair as it stands
        if ((o == txtcena_zakupu_n || o == txtcena_zakupu_b) && static_cast<QLineEdit *>(o)->isModified())
            txtcena_zakupu_LostFocus(o == txtcena_zakupu_b);
        if (o == txtilosc)
            txtilosc_LostFocus();
        if (o == txtstan_minimalny || o == txtstan_maksymalny)
            txtstan_LostFocus(o == txtstan_maksymalny);
        if (o == txtdata_waznosci)
            txtdata_waznosci_LostFocus();
        if (o == txtnazwa)
            txtnazwa_LostFocus();
        // A null focus widget means that the focus left the application, and one inside the combo
        // is its own popup list; neither counts as leaving the rate box.
        for (QComboBox *c : lstvat)
            if (o == c && QApplication::focusWidget() && !c->isAncestorOf(QApplication::focusWidget())) {
                lstvat_LostFocus(c);
                // lstvat_LostFocus takes the focus back when the rate is not on the list. The test
                // then skips the follow-up, so no question is asked and no price made from a
                // refused rate.
                if (c == lstvat[1] && !lstvat[1]->hasFocus())
                    zapytajOStawkeZakupu();
                if (c == lstvat[0] && !lstvat[0]->hasFocus())
                    zakupPoStawce();
            }
    }
    // The event is passed on, not swallowed, so each box still does its own focus-out handling
    // after the checks here.
    return QWidget::eventFilter(o, e);
}

namespace {

// The number and not-negative checks of a price or quantity box; its value when both pass.
std::optional<Currency> checkedNumber(QLineEdit *box)
{
    const QString t = box->text().trimmed();
    // An empty box gives no value and no message, so an unfilled price is skipped quietly by every
    // caller.
    if (t.isEmpty())
        return std::nullopt;
    const auto v = ReadAmount(t);
    if (!v) {
        MsgBox(u"'%1' nie jest liczbą."_s.arg(box->text()), vbExclamation, u"Błąd"_s);
        return std::nullopt;
    }
    // Zero passes; only a value below zero is refused.
    if (*v < Currency()) {
        MsgBox(u"'%1' nie jest dodatnia."_s.arg(box->text()), vbExclamation, u"Błąd"_s);
        return std::nullopt;
    }
    return v;
}

// Both boxes are written from the one result, the typed one too, so they show the same money
// format. When the check fails neither is touched and the clerk's text stays to be mended.
void pricePair(QLineEdit *typed, QLineEdit *partner, const QString &rate, bool fromGross)
{
    const auto v = checkedNumber(typed);
    if (!v)
        return;
    const PricePair p = PartnerCeny(rate, *v, fromGross);
    typed->setText(formatMoneyZl(p.typed));
    partner->setText(formatMoneyZl(p.partner));
}

// The purchase pair: the price typed stays as typed, the other is made as every purchase price is.
void purchasePair(QLineEdit *typed, QLineEdit *partner, const QString &rate, bool fromGross)
{
    const auto v = checkedNumber(typed);
    if (!v)
        return;
    typed->setText(formatAmountZl(*v));
    // The flag is turned round here: otherPurchasePrice is given true when the typed price is the
    // net one, while PartnerCeny takes true for gross.
    partner->setText(formatAmountZl(otherPurchasePrice(*v, rate, !fromGross)));
}

} // namespace

// brutto says which box is the source; the other is overwritten. The rate is the sale one,
// lstvat[1].
void frmtowary::txtcena_sprzedazy_LostFocus(int poziom, bool brutto)
{
    if (brutto)
        pricePair(txtcena_sprzedazy_b[poziom], txtcena_sprzedazy_n[poziom], lstvat[1]->currentText(), true);
    else
        pricePair(txtcena_sprzedazy_n[poziom], txtcena_sprzedazy_b[poziom], lstvat[1]->currentText(), false);
}

// Makes the other purchase price from the given side. It also serves the calls made after a change
// of rate, so it records the side and the rate each time. Its setText clears the box's modified
// mark, and passing through the box again untyped then leaves the pair alone.
void frmtowary::txtcena_zakupu_LostFocus(bool brutto)
{
    QLineEdit *typed = brutto ? txtcena_zakupu_b : txtcena_zakupu_n;
    typed->setText(typed->text().remove(u' '));
    m_zakupWpisanyBrutto = brutto;
    m_stawkaZakupu = lstvat[0]->currentText().trimmed();
    purchasePair(typed, brutto ? txtcena_zakupu_n : txtcena_zakupu_b, lstvat[0]->currentText(), brutto);
}

// A rate is one of the list: any other text is said and the box keeps the focus to be mended.
void frmtowary::lstvat_LostFocus(QComboBox *c)
{
    // An empty rate is accepted. Otherwise the whole text must match an entry, regardless of
    // letter case.
    const QString t = c->currentText().trimmed();
    if (t.isEmpty() || c->findText(t, Qt::MatchFixedString) >= 0)
        return;
    MsgBox(u"'%1' nie jest stawką VAT. Wybierz stawkę z listy."_s.arg(t), vbExclamation, u"Błąd"_s);
    c->setFocus();
    if (QLineEdit *e = c->lineEdit())
        e->selectAll();
}

// Makes the derived price of all five levels from the side prices are kept in. It runs on each
// change of the text: typing 23 into an empty box runs it for 2 and then for 23, both times from
// the same side, so the last rate decides.
void frmtowary::lstvat1_Change()
{
    for (int i = 0; i < 5; ++i)
        txtcena_sprzedazy_LostFocus(i, !g().CenyOdNetto);
    // A new card is bought at the rate it is sold at until the clerk chooses its purchase rate.
    if (m_nowy && !m_vatZakupuWybrany && lstvat[0]->currentText() != lstvat[1]->currentText()) {
        // The focus is not in the purchase rate box at this point, so this copy does not count as
        // the clerk's choice and the next change of the sale rate is copied as well.
        lstvat[0]->setCurrentText(lstvat[1]->currentText());
        txtcena_zakupu_LostFocus(!g().CenyOdNetto);
    }
}

// On an existing card, asks whether the purchase rate should follow a changed sale rate. It is
// called on leaving the sale rate box and again from OK, and needs a rate from the list that has
// not been asked about yet.
void frmtowary::zapytajOStawkeZakupu()
{
    const QString sprzedaz = lstvat[1]->currentText().trimmed();
    const QString zakup = lstvat[0]->currentText().trimmed();
    if (m_nowy || TrybEdycji != 1 || m_vatZakupuWybrany || sprzedaz.isEmpty() || sprzedaz == m_vatSprzedazyPytany
        || lstvat[1]->findText(sprzedaz, Qt::MatchFixedString) < 0)
        return;
    const QString bylo = m_vatSprzedazyPytany;
    // Remembered before the answer, so a refusal holds. After a change from 23% to 8% answered
    // with No, OK does not ask again, but a further change to 5% does.
    m_vatSprzedazyPytany = sprzedaz;
    if (zakup == sprzedaz)
        return;
    if (MsgBox(u"Stawka VAT sprzedaży zmieniona z %1 na %2, a stawka VAT zakupu jest nadal %3.\r\n"
               "Zmienić też stawkę VAT zakupu na %2 (cena zakupu zostanie przeliczona)?"_s
                   .arg(bylo.isEmpty() ? u"pustej"_s : bylo, sprzedaz, zakup.isEmpty() ? u"pusta"_s : zakup),
               vbYesNo | vbQuestion, u"Stawka VAT zakupu"_s)
        != vbYes)
        return;
    // The call after this records the new rate in m_stawkaZakupu, so the zakupPoStawce that
    // follows in cmdOk_Click finds nothing to do.
    lstvat[0]->setCurrentText(sprzedaz);
    txtcena_zakupu_LostFocus(!g().CenyOdNetto);
}

// Makes the purchase pair again after its rate changed. A rate equal to the recorded one, or one
// not on the list, leaves the prices alone.
void frmtowary::zakupPoStawce()
{
    const QString stawka = lstvat[0]->currentText().trimmed();
    if (stawka == m_stawkaZakupu || lstvat[0]->findText(stawka, Qt::MatchFixedString) < 0)
        return;
    // Starts from the side typed last, so a gross price typed by the clerk stays and the net one
    // is remade; with nothing typed, CenyOdNetto decides.
    txtcena_zakupu_LostFocus(m_zakupWpisanyBrutto.value_or(!g().CenyOdNetto));
}

void frmtowary::txtilosc_LostFocus()
{
    const auto v = checkedNumber(txtilosc);
    if (!v)
        return;
    txtilosc->setText(formatGrouped(*v, g().MiejscaIlosci));
    // The total takes over the quantity only while it is empty or "0"; a total already there is
    // kept.
    const QString total = lblilosc_calkowita->text().trimmed();
    if (total.isEmpty() || total == u"0")
        lblilosc_calkowita->setText(txtilosc->text());
}

void frmtowary::txtstan_LostFocus(bool maksymalny)
{
    QLineEdit *box = maksymalny ? txtstan_maksymalny : txtstan_minimalny;
    // A maximum is looked at only when a minimum is given; without one it is neither checked nor
    // reformatted here.
    if (box->text().trimmed().isEmpty() || (maksymalny && txtstan_minimalny->text().trimmed().isEmpty()))
        return;
    const auto v = checkedNumber(box);
    if (!v)
        return;
    box->setText(formatGrouped(*v, g().MiejscaIlosci));
    // Both boxes are read again, since the limits are compared as a pair whichever was left; if
    // either cannot be read, the comparison is skipped.
    const auto min = amountOf(txtstan_minimalny), max = amountOf(txtstan_maksymalny);
    if (min && max && StanyNiezgodne(*min, *max)) {
        MsgBox(u"Stan maksymalny nie może być mniejszy od stanu mimalnego"_s, vbExclamation, u"Błąd"_s);
        // The focus goes back only when the maximum was left. After a change of the minimum the
        // clerk is told and may go on, for instance to raise the maximum.
        if (maksymalny) {
            txtstan_maksymalny->setFocus();
            txtstan_maksymalny->selectAll();
        }
    }
}

// Only warns: neither a text that is not a date nor a date already past is changed or held back
// here, and the text goes to the save as typed.
void frmtowary::txtdata_waznosci_LostFocus()
{
    const QString t = txtdata_waznosci->text().trimmed();
    if (t.isEmpty())
        return;
    const auto d = platform::text::parseDate(t);
    if (!d) {
        MsgBox(u"'%1' nie jest datą."_s.arg(txtdata_waznosci->text()), vbExclamation, u"Błąd"_s);
        return;
    }
    if (Przeterminowany(*d, QDate::currentDate()))
        MsgBox(u"Wprowadzasz przeterminowany towar."_s, vbExclamation, u"Uwaga"_s);
}

void frmtowary::txtnazwa_LostFocus()
{
    // the short name and the index follow the name while they are empty or still what the name
    // last left gave them (a name refused and shortened leaves no cut name behind); what the
    // clerk typed there stays
    const QString nazwa = txtnazwa->text();
    if (txtnazwa_s->isVisible()
        && (txtnazwa_s->text().isEmpty() || txtnazwa_s->text() == NazwaSkrocona(m_nazwaWyprowadzajaca)))
        txtnazwa_s->setText(NazwaSkrocona(nazwa));
    if (txtindeks->text().isEmpty() || txtindeks->text() == IndeksZNazwy(m_nazwaWyprowadzajaca))
        txtindeks->setText(IndeksZNazwy(nazwa));
    // Replaced last, because both comparisons above need the former name to tell a derived text
    // from one typed by the clerk.
    m_nazwaWyprowadzajaca = nazwa;
}

// Finds the box for a column name, so that a refused save can put the cursor there. The names must
// match exactly. A column not listed, such as WALUTA, gives nullptr.
QWidget *frmtowary::poleKolumny(const QString &kolumna) const
{
    const std::pair<const char16_t *, QWidget *> pola[] = {
        {u"INDEKS", txtindeks},
        {u"NAZWA", txtnazwa},
        {u"SWW", txtsww},
        {u"SWW2", txtsww2},
        {u"OPIS", txtdodatkowy_opis},
        {u"GTU", lstGTU},
        {u"KOD_KRESKOWY", txtkodkreskowy},
        {u"ILOSC_OPAKOWANIE", txtopakowanie},
        {u"STAN_MINIMALNY", txtstan_minimalny},
        {u"STAN_MAKSYMALNY", txtstan_maksymalny},
        {u"DZIAL_TOWAROWY", lstdzial},
        {u"JM", lstjm},
        {u"UMIEJSCOWIENIE_MAGAZYN", txtumiejscowienie_magazyn},
        {u"NAZWA_S", txtnazwa_s},
        {u"VAT_S", lstvat[1]},
        {u"VAT_Z", lstvat[0]},
        {u"CENA_ZAKUPU_N", txtcena_zakupu_n},
        {u"CENA_ZAKUPU_B", txtcena_zakupu_b},
        {u"DATA_ZAKUPU", txtdata_dostawy},
        {u"DATA_WAZNOSCI", txtdata_waznosci},
        {u"ILOSC", txtilosc},
    };
    for (const auto &[nazwa, pole] : pola)
        if (kolumna == QStringView(nazwa))
            return pole;
    // Columns count the levels from 1 and the arrays from 0: CENA_SB_3 leads to
    // txtcena_sprzedazy_b[2].
    for (int i = 0; i < 5; ++i) {
        if (kolumna == u"CENA_SN_%1"_s.arg(i + 1))
            return txtcena_sprzedazy_n[i];
        if (kolumna == u"CENA_SB_%1"_s.arg(i + 1))
            return txtcena_sprzedazy_b[i];
    }
    return nullptr;
}

// OK has two meanings. In the choosing mode it gives the goods shown to the caller and closes the
// list and the card without saving; otherwise it collects the boxes, saves, and reloads the card.
void frmtowary::cmdOk_Click()
{
    if (DoWyboru) {
        DoWyboru = false;
        if (m_lista) {
            if (common::WybieraTowar *caller = m_lista->WywolanieZ.get())
                caller->WybranoTowar(g().OstatniTowar);
            m_lista->WywolanieZ.clear();
            ZamknijOkno(m_lista);
        }
        // Closed last, after the caller has its goods and the list is dealt with; no member is
        // used after it.
        ZamknijOkno(this);
        return;
    }
    zapytajOStawkeZakupu(); // a changed sale rate saved by a key straight from its box
    zakupPoStawce();        // and a changed purchase rate
    // The boxes go over as text, not as numbers or dates. ZapiszTowar answers with an id, or with
    // id 0, the field refused and a message.
    GoodsCardInput in;
    in.NAZWA = txtnazwa->text(), in.INDEKS = txtindeks->text(), in.SWW = txtsww->text();
    in.SWW2 = txtsww2->text(), in.NAZWA_S = txtnazwa_s->text(), in.KOD_KRESKOWY = txtkodkreskowy->text();
    in.OPIS = txtdodatkowy_opis->text(), in.JM = lstjm->currentText();
    in.GTU = lstGTU->currentIndex();
    in.DZIAL_TOWAROWY = lstdzial->currentIndex() >= 0 ? lstdzial->currentData().toInt() : 0;
    in.VAT_Z = lstvat[0]->currentText(), in.VAT_S = lstvat[1]->currentText();
    in.CENA_ZAKUPU_N = txtcena_zakupu_n->text(), in.CENA_ZAKUPU_B = txtcena_zakupu_b->text();
    in.zakupWpisanyBrutto = m_zakupWpisanyBrutto;
    in.DATA_DOSTAWY = txtdata_dostawy->text(), in.DATA_WAZNOSCI = txtdata_waznosci->text();
    in.ILOSC = txtilosc->text(), in.ILOSC_CALKOWITA = lblilosc_calkowita->text();
    for (int i = 0; i < 5; ++i) {
        in.CENA_SN[i] = txtcena_sprzedazy_n[i]->text();
        in.CENA_SB[i] = txtcena_sprzedazy_b[i]->text();
    }
    in.ILOSC_OPAKOWANIE = txtopakowanie->text(), in.STAN_MINIMALNY = txtstan_minimalny->text();
    in.STAN_MAKSYMALNY = txtstan_maksymalny->text(), in.UMIEJSCOWIENIE_MAGAZYN = txtumiejscowienie_magazyn->text();
    in.WALUTA = m_waluta, in.CENAZAKUPU_WALUTA = m_cenaWaluta, in.KURS_WALUTA = m_kurs;
    in.CENANETTO_SAD = m_cenaSad, in.WARTOSC_TOWARU = m_wartosc;
    // A new card has no stored purchase date of its own, so an empty date is sent; the visible
    // delivery date goes separately as text.
    in.dataZakupuWiersza = m_nowy ? QDate() : m_dataZakupu;
    in.pokazanaIlosc = m_pokazanaIlosc, in.pokazanaIloscCalkowita = m_pokazanaCalkowita;
    if (!m_nowy)
        in.wczytany = m_wczytany;

    // only "Nowy" appends; every other OK rewrites the row shown
    const bool nowy = m_nowy || m_ids.isEmpty();
    // No row number means append. Otherwise the row shown last is rewritten.
    const std::optional<qint32> row = nowy ? std::nullopt : std::optional<qint32>(g().OstatniTowar);
    GoodsSaveResult r;
    {
        BusyPointer busy;
        try {
            r = ZapiszTowar(companyDb(), g().BiezacyMagazyn, g().TrybMagazynu, in, row, QDate::currentDate());
        } catch (const platform::db::DbError &e) {
            // After a database error the card stays open for typing with everything the clerk
            // entered, so OK can be tried again.
            PokazBladZapisu(nowy ? 3 : 4, e);
            return;
        }
    }
    if (r.id == 0) {
        // the cursor waits in the field refused, on its own tab
        const int icon = r.messageTitle == u"Uwaga !" || r.messageTitle.isEmpty() ? vbInformation : vbExclamation;
        // The refused field is turned into its column name and that into the box on the card.
        common::basForm::OdmowaPola(poleKolumny(GoodsCardColumns().value(r.failedField)), r.message, icon,
                                    r.messageTitle);
        return;
    }
    // Has to precede Filltowary, which shows this id if it is in the list; goods just added
    // therefore come up instead of the ones shown before.
    g().OstatniTowar = r.id;
    Zmiany::Towary();
    // The list is read again because a new or renamed item changes the order. PokazTowar also
    // clears m_nowy on the way, so UstawEdycje below makes the quantity read-only again.
    Filltowary();
    if (!r.uwaga.isEmpty())
        MsgBox(r.uwaga, vbInformation, u"Uwaga !"_s);
    TrybEdycji = 1;
    UstawEdycje(false);
    // UstawEdycje(false) has just disabled OK; it is enabled again to match the state in which
    // PokazTowar leaves a card.
    cmdOk->setEnabled(true);
    if (m_lista)
        m_lista->odczytaj_towary(r.id); // the goods saved, a new one too, is the list's current row
}

} // namespace magazyn
