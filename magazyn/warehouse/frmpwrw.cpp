/*
 * Runs the editor window for one internal document, a receipt (PW) or an issue (RW), from entry
 * through storing to printing. The mode set by Tryb steers it: in browse the main button just
 * prints, otherwise it stores the grid's lines through pwrw::Zapisz, prints by the returned id and
 * clears the window for the next document. PokazDokument reads m_tryb while loading, so the mode
 * has to be set before it is called. The number, date and save handlers share m_numerMin, which is
 * both the proposed number and the lowest one accepted without a message.
 */
#include "magazyn/warehouse/frmpwrw.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/dbservice/Wydania.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/warehouse/GoodsGrid.h"
#include "magazyn/warehouse/PwRw.h"

#include "common/print/Drukuj.h"
#include "platform/db/RecordSet.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

// The connections come after the widgets exist because the slots reach across several of them:
// choosing the kind, for example, reads the date box and writes the number box and lstrodzaj.
frmpwrw::frmpwrw(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmpwrw"_s);
    setWindowTitle(u"Przychód/rozchód wewnętrzny - "_s);
    setFixedSize(tw(12405), tw(9225) - tw(400));
    drukuj = [](const QString &nazwa, const QVariant &parametr) { return common::basPrint::Drukuj(nazwa, parametr); };

    lstdokument = make<QComboBox>(this, "lstdokument");
    lstdokument->setGeometry(twRect(60, 0, 2025, 360));
    make<QLabel>(this, "Label7", u"Numer:"_s)->setGeometry(twRect(2190, 30, 540, 315));
    txtNumer = make<QLineEdit>(this, "txtNumer");
    txtNumer->setGeometry(twRect(2730, 30, 1395, 315));
    txtnumer_rozszerzenie = make<QLabel>(this, "txtnumer_rozszerzenie");
    txtnumer_rozszerzenie->setGeometry(twRect(4170, 30, 1275, 315));
    txtnumer_rozszerzenie->setFrameShape(QFrame::Box);
    txtnumer_rozszerzenie->setAlignment(Qt::AlignCenter);
    make<QLabel>(this, "capt", u"Rodzaj:"_s)->setGeometry(twRect(2100, 420, 660, 255));
    txtOpisDok = make<QLineEdit>(this, "txtOpisDok");
    txtOpisDok->setGeometry(twRect(2760, 420, 2715, 255));
    txtOpisDok->setMaxLength(30);
    make<QLabel>(this, "Label5", u"Data dokumentu:"_s)->setGeometry(twRect(9720, 90, 1320, 255));
    txtdata_dokumentu = make<QLineEdit>(this, "txtdata_dokumentu");
    txtdata_dokumentu->setGeometry(twRect(11040, 60, 1215, 285));
    lstrodzaj = make<QComboBox>(this, "lstrodzaj");
    lstrodzaj->setGeometry(twRect(9720, 420, 2565, 315));
    // Hidden, but still part of the document: its text is saved as NAZWA, and PokazDokument
    // selects the stored name in it again.
    lstrodzaj->hide();
    auto *kartka = make<QWidget>(this, "kartka(1)");
    kartka->setGeometry(twRect(30, 750, 12285, 8025));
    UnbGridtowary = magazynowe::addGoodsGrid(kartka, {60, 30, 12195, 7275}, "Label1(0)", {8460, 7380, 2100, 255},
                                             {10620, 7380, 1635, 255}, txtnetto_razem, [this] { otworzListe(); });
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(60, 8450, 1095, 315));
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(1260, 8450, 1095, 315));
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Wystaw {F10}"_s);
    cmdkoniec->setGeometry(twRect(10680, 8450, 1665, 315));

    UstawKolumny();
    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &c) { UnbGridtowary_AfterColUpdate(c); });
    connect(lstdokument, &QComboBox::currentIndexChanged, this, [this] { lstdokument_Click(); });
    connect(txtNumer, &QLineEdit::editingFinished, this, [this] { txtNumer_LostFocus(); });
    connect(txtdata_dokumentu, &QLineEdit::editingFinished, this, [this] { txtdata_dokumentu_LostFocus(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Rozchodwewnetrzny"_s); });
    lstdokument->addItems({u"PW"_s, u"RW"_s});
    lstdokument->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index is already 0, so the number and the list of
    // names are filled by a direct call that does not depend on the signal.
    lstdokument_Click();
    const QDate dzis = QDate::currentDate();
    txtdata_dokumentu->setText(basSprawdz::DataTekst(dzis));
    txtnumer_rozszerzenie->setText(pwrw::EtykietaNumeru(g().RozszerzenieNumeru, dzis));
    // Snapshot of the still empty grid, so that closing an untouched window finds no unsaved
    // lines.
    m_zapisane = UnbGridtowary->MyData();
}

void frmpwrw::closeEvent(QCloseEvent *event)
{
    // Browse mode skips the comparison altogether. In entry and change the grid is compared with
    // the snapshot in m_zapisane, so edits outside the grid, such as the description, do not count
    // here.
    if (basForm::MoznaZamknac(event, m_tryb != 1 && UnbGridtowary->PozycjeNiezapisane(m_zapisane)))
        QWidget::closeEvent(event);
}

void frmpwrw::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2)
        otworzListe();
    else if (e->key() == Qt::Key_F10)
        cmdkoniec_Click();
    else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        cmdanuluj->click(); // a cell being typed takes its own Escape first
    else
        QWidget::keyPressEvent(e);
}

void frmpwrw::UstawKolumny()
{
    // PKWiU follows the ten shared goods columns and is therefore column 10, the index under which
    // Linie, WybranoTowar and PokazDokument handle SWW. Adding a shared column would shift it in
    // all three.
    magazynowe::addGridColumns(UnbGridtowary, u"ListaPW_RW"_s, false,
                               {{"PKWiU", 1800, 8, 0, "", "", true}});
}

// Switches the caption and the locks but loads and clears nothing. A value other than 0, 1 or 2
// keeps the previous caption and leaves the number and kind editable.
void frmpwrw::Tryb(int jaki)
{
    m_tryb = jaki;
    if (jaki == 0 || jaki == 2)
        cmdkoniec->setText(u"&Wystaw"_s);
    else if (jaki == 1)
        cmdkoniec->setText(u"&Drukuj"_s);
    txtNumer->setEnabled(jaki != 2);
    // a stored document keeps its kind as it keeps its number
    lstdokument->setEnabled(jaki != 2);
}

// Overwrites the number box and refills the names, so a caller that shows stored values has to
// write them after this call.
void frmpwrw::lstdokument_Click()
{
    const int rodzaj = lstdokument->currentIndex();
    // When the counter gives no number, 1 becomes both the proposal and the lower limit.
    m_numerMin = Liczniki::NumerDla(200, rodzaj, dataDokumentu()).value_or(1);
    txtNumer->setText(QString::number(m_numerMin));
    // A combo box without a selection has index -1, which the choice below would otherwise take
    // for RW.
    if (g().BazaDanych && rodzaj >= 0)
        Module1::FillCombo(rodzaj == 0 ? u"pw"_s : u"rw"_s, lstrodzaj);
}

void frmpwrw::txtNumer_LostFocus()
{
    if (txtNumer->text().trimmed().isEmpty()) {
        basSprawdz::SprawdzPustePole(txtNumer);
        return;
    }
    // With a proposal of 15, typing 12 brings the message and returns the focus to the box, while
    // 15 or 20 passes. The typed text is left for the user to correct.
    if (Module1::LiczbaZPoczatku(txtNumer->text()) < m_numerMin) {
        MsgBox(u"Numer nie może być mniejszy niż - "_s + QString::number(m_numerMin));
        txtNumer->setFocus();
    }
}

void frmpwrw::txtdata_dokumentu_LostFocus()
{
    // A rejected or empty date leaves both the label and the number as they were.
    if (!basSprawdz::SprawdzDate(txtdata_dokumentu) || txtdata_dokumentu->text().trimmed().isEmpty())
        return;
    const QDate d = dataDokumentu();
    if (!d.isValid())
        return;
    txtnumer_rozszerzenie->setText(pwrw::EtykietaPoDacie(txtnumer_rozszerzenie->text(), d));
    // the counter's proposal follows the year the document is dated in; a typed number stays
    if (m_tryb == 0 && txtNumer->text().trimmed() == QString::number(m_numerMin)) {
        // The limit is renewed together with the text. If they differed, the box would look like a
        // typed number at the next date change and at the save.
        m_numerMin = Liczniki::NumerDla(200, lstdokument->currentIndex(), d).value_or(1);
        txtNumer->setText(QString::number(m_numerMin));
    }
}

QDate frmpwrw::dataDokumentu() const
{
    return platform::text::parseDate(txtdata_dokumentu->text().trimmed()).value_or(QDate());
}

QList<PozycjaDokumentu> frmpwrw::Linie() const
{
    QList<PozycjaDokumentu> linie;
    for (int l = 0; l < UnbGridtowary->Rows(); ++l) {
        PozycjaDokumentu p = magazynowe::gridLine(*UnbGridtowary, l);
        // SWW is this window's own extra column, so it is read here, apart from the fields taken
        // by the shared gridLine.
        p.SWW = UnbGridtowary->Cell(10, l).toString();
        linie.append(p);
    }
    return linie;
}

// The goods list calls this with the picked id, and a grid edit calls it too. The callback adds
// SWW from the goods record to the columns the shared helper handles.
bool frmpwrw::WybranoTowar(qint32 id)
{
    return magazynowe::pickGoods(UnbGridtowary, id, [this](const platform::db::RecordSet &rs) {
        UnbGridtowary->ColSet(10, rs.getString(u"SWW"_s));
    });
}

// A false result from afterGridEdit ends the handling, so neither the cost nor the total is
// refreshed for that edit.
void frmpwrw::UnbGridtowary_AfterColUpdate(int kolumna)
{
    if (!magazynowe::afterGridEdit(UnbGridtowary, kolumna, m_kierunek, [this](qint32 id) { WybranoTowar(id); }))
        return;
    // An issue is worth what it takes from the lots: the line shows the value its save will store.
    if (lstdokument->currentIndex() == 1) {
        // a change takes from its own warehouse's lots, whatever warehouse is current
        cDatabaseServer *serwer = g().SerwerBazy;
        // Without a database server a change is costed like a new issue, with warehouse 0 and no
        // earlier withdrawals.
        const bool zmiana = m_tryb == 2 && serwer;
        const qint32 magazyn = zmiana ? serwer->MagazynDokumentu(u"DOK_MAG_WEW"_s, m_id) : 0;
        // and first from what its stored version took, as its save takes it
        magazynowe::showIssueCost(UnbGridtowary, magazyn,
                                  zmiana ? serwer->PobraniaDokumentu(u"DOK_MAG_WEW"_s, u"LISTA_TOWAROWA_MAG_WEW"_s, m_id)
                                         : QHash<QString, std::vector<cDatabaseServer::Pobranie>>());
    }
    // Comes last because costing an issue can alter the line values that the total adds up.
    pokazSume();
}

void frmpwrw::pokazSume()
{
    magazynowe::showNetTotal(*UnbGridtowary, txtnetto_razem);
}

// The second argument is the receiver of the pick: the list reports the chosen goods back through
// WybranoTowar.
void frmpwrw::otworzListe() { PokazListeTowarow(parentWidget() ? parentWidget() : this, this); }

bool frmpwrw::ZapiszDokument()
{
    pwrw::DokumentWewnetrzny d;
    d.RODZAJ = lstdokument->currentText();
    d.NAZWA = lstrodzaj->currentText();
    d.numer = txtNumer->text();
    // Tells the save whether the number is the user's own: with a proposal of 15, "15" counts as
    // proposed and "18" as typed.
    d.numerWpisany = txtNumer->text().trimmed() != QString::number(m_numerMin);
    // The slash is written back to the label itself, so the window shows the stored form and a
    // repeated save does not add a second one.
    if (!txtnumer_rozszerzenie->text().startsWith(u'/'))
        txtnumer_rozszerzenie->setText(u'/' + txtnumer_rozszerzenie->text());
    d.etykieta = txtnumer_rozszerzenie->text();
    d.data = txtdata_dokumentu->text();
    d.OPIS_DOK = txtOpisDok->text();
    d.Pozycje = Linie();
    d.naglowek = m_naglowek;
    const qint32 id = pwrw::Zapisz(d, m_tryb, m_id);
    // An id of 0 means nothing was stored. m_id then keeps its former value and the caller leaves
    // the window filled in for another try.
    if (id == 0)
        return false;
    m_id = id;
    return true;
}

void frmpwrw::cmdkoniec_Click()
{
    if (m_tryb == 1) {
        drukuj(u"pwrw"_s, m_id);
        return;
    }
    if (!UnbGridtowary->commitCellInEdit()) // the cell being typed counts
        return;
    if (UnbGridtowary->Rows() <= 0) {
        MsgBox(u"Nie podałeś towarów"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    // Saving has to precede printing, because the print finds the document by the m_id that the
    // save sets.
    if (!ZapiszDokument())
        return;
    // The result of the print is not looked at: the document is stored by now, so the window moves
    // on to a new one either way.
    drukuj(u"pwrw"_s, m_id);
    if (cDatabaseServer *serwer = g().SerwerBazy)
        serwer->ZmianyTowarySet();
    NowyDokument();
}

void frmpwrw::NowyDokument()
{
    lstdokument_Click();
    const QDate dzis = QDate::currentDate();
    txtdata_dokumentu->setText(basSprawdz::DataTekst(dzis));
    txtnumer_rozszerzenie->setText(pwrw::EtykietaNumeru(g().RozszerzenieNumeru, dzis));
    Tryb(0);
    UnbGridtowary->ClearFields();
    // Lifts the lock that a change puts on the goods cells of its lines; otherwise it would carry
    // over to the new document.
    UnbGridtowary->SetKeptCells(0, {});
    // Has to follow ClearFields, so that the lines just stored are not taken for unsaved work.
    m_zapisane = UnbGridtowary->MyData();
    txtOpisDok->clear();
    pokazSume();
}

// When the document cannot be read, the window keeps what it was showing, including m_id.
void frmpwrw::PokazDokument(qint32 ktory)
{
    const std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(ktory);
    if (!d)
        return;
    m_id = ktory;
    m_naglowek = d->naglowek;
    lstdokument->setCurrentIndex(d->RODZAJ == u"RW"_s ? 1 : 0);
    // Called directly because setCurrentIndex is silent when the kind does not change. It has to
    // run before the name and number below are set, since it refills the names and puts a proposal
    // in the number box.
    lstdokument_Click();
    txtOpisDok->setText(d->OPIS_DOK);
    lstrodzaj->setCurrentText(d->NAZWA);
    txtNumer->setText(d->numer);
    txtnumer_rozszerzenie->setText(d->etykieta);
    // Setting the text from code does not emit editingFinished, so the stored label and number are
    // not recalculated from the date.
    txtdata_dokumentu->setText(d->data);
    UnbGridStore::Table t(22);
    for (const PozycjaDokumentu &p : d->Pozycje) {
        QVariantList w = magazynowe::gridCells(p);
        w.append(p.SWW);
        // The table is kept by column, and each line appends one value to every column. Columns 0
        // to 9 come from gridCells, 10 is the SWW appended above, 11 to 20 start at 0 and 21 stays
        // empty.
        for (int c = 0; c < 22; ++c)
            t[c].append(c < 11 ? w[c] : (c < 21 ? QVariant(0) : QVariant()));
    }
    UnbGridtowary->DataAllSet(t, int(d->Pozycje.size()));
    // a change's lines keep the goods they moved: only their figures change
    UnbGridtowary->SetKeptCells(m_tryb == 2 ? int(d->Pozycje.size()) : 0, {0, 1});
    // The loaded lines become the reference, so a change closed without edits to the grid has
    // nothing unsaved.
    m_zapisane = UnbGridtowary->MyData();
    pokazSume();
    // a change starts where it changes: the first line's quantity
    if (m_tryb == 2)
        UnbGridtowary->StartAt(0, 2);
}

} // namespace magazyn
