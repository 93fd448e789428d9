/*
 * Fills the cash report window and stores what it shows. Choosing a desk runs one chain: default
 * days and opening balance, then the number, then the turnover table and totals. Leaving a date
 * field repeats just the links that date affects. A stored report comes in through PokazDok, which
 * puts the saved days, number and opening balance in place of the defaults, while its turnover is
 * still summed from the slips. The opening balance and the turnover live in m_stanPoprzedni and
 * m_obroty; the labels are only their text, and the save takes the balance from the field, not
 * from the screen.
 */
#include "kasa/cash/frmRK.h"

#include "common/print/FormsEntry.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

namespace {

QString zl(Currency c) { return common::basForm::KwotaTekst(QVariant::fromValue(c)); }

// Gives nullopt for text that is not a date, and the callers differ in what they do then:
// PrzygotujNumer falls back to today, PoliczRaport shows empty turnover, cmdok_Click refuses to
// save.
std::optional<QDate> dataPola(const QLineEdit *pole) { return platform::text::parseDate(pole->text().trimmed()); }

} // namespace

// Ends with Odswiez, so Okna::Baza() must be usable before the window is constructed. Until then
// m_zaladowany is false, which keeps a desk choice or a left date field from starting a
// calculation on half-built controls.
frmRK::frmRK(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmRK"_s);
    setWindowTitle(u"Raport kasowy"_s);
    auto *grid = new QGridLayout(this);
    txtNumer = make<QLineEdit>(this, "txtNumer");
    common::filtrKlawiszy(txtNumer, 4);
    lblnumer = make<QLabel>(this, "lblnumer");
    lblnumer->setFrameShape(QFrame::Box);
    lblnumer->setAlignment(Qt::AlignCenter);
    lblnumer->setMinimumWidth(120);
    // A QLabel has no double-click signal, so the window watches the label's events in
    // eventFilter.
    lblnumer->installEventFilter(this);
    lblod_dnia = make<QLineEdit>(this, "lblod_dnia");
    lbldo_dnia = make<QLineEdit>(this, "lbldo_dnia");
    for (QLineEdit *e : {lblod_dnia, lbldo_dnia}) {
        e->setMaxLength(10);
        common::przyWyjsciu(e, [this, e] { WyjscieZDaty(e); });
    }
    lstKasy = make<QComboBox>(this, "lstKasy");
    lstKasy->setStyleSheet(u"QComboBox { background: yellow; }"_s);
    grid->addWidget(new QLabel(u"Numer:"_s, this), 0, 0);
    grid->addWidget(txtNumer, 0, 1);
    grid->addWidget(lblnumer, 0, 2);
    grid->addWidget(new QLabel(u"Od dnia:"_s, this), 1, 0);
    grid->addWidget(lblod_dnia, 1, 1);
    grid->addWidget(new QLabel(u"Do dnia:"_s, this), 1, 2);
    grid->addWidget(lbldo_dnia, 1, 3);
    grid->addWidget(lstKasy, 0, 3);

    zakladki = make<QTabWidget>(this, "zakladki");
    Lista = make<QTableWidget>(this, "Lista");
    Lista->setColumnCount(6);
    Lista->setHorizontalHeaderLabels({QString(), u"Data"_s, u"Dowód"_s, u"Treść"_s, u"Przychód"_s, u"Rozchód"_s});
    // Each width is divided by 15 with the remainder dropped: 26, 73, 166, 136, 93 and 93,
    // together 587. The sum is taken from the divided widths, since dividing the total of 8900
    // once would give 593 and no longer match the columns.
    const int szerokosci[] = {400, 1100, 2500, 2050, 1400, 1400}; // a whole date in "Data"
    int razem = 0;
    for (int i = 0; i < 6; ++i) {
        Lista->setColumnWidth(i, szerokosci[i] / 15);
        razem += szerokosci[i] / 15;
    }
    // every column in sight, the amounts too, without scrolling sideways
    Lista->setMinimumWidth(razem + 2 * Lista->frameWidth() + Lista->verticalScrollBar()->sizeHint().width());
    Lista->verticalHeader()->hide();
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zakladki->addTab(Lista, u"&KP/KW"_s);
    auto *pods = new QWidget(this);
    auto *pg = new QGridLayout(pods);
    const auto wartosc = [&](const char *name, int row, int column) {
        auto *l = make<QLabel>(pods, name, u"0"_s);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pg->addWidget(l, row, column);
        return l;
    };
    pg->addWidget(new QLabel(u"Obroty:"_s, pods), 0, 0);
    pg->addWidget(new QLabel(u"Stan kasy poprzedni:"_s, pods), 1, 0);
    pg->addWidget(new QLabel(u"Stan kasy obecny:"_s, pods), 2, 0);
    pg->addWidget(new QLabel(u"Suma:"_s, pods), 3, 0);
    lblobroty_p = wartosc("lblobroty_p", 0, 1);
    lblobroty_r = wartosc("lblobroty_r", 0, 2);
    lblstan_p = wartosc("lblstan_p", 1, 1);
    lblstan_r = wartosc("lblstan_r", 2, 2);
    lblsuma_p = wartosc("lblsuma_p", 3, 1);
    lblsuma_r = wartosc("lblsuma_r", 3, 2);
    auto *zal = new QGroupBox(u"Załączniki:"_s, pods);
    auto *zg = new QGridLayout(zal);
    zg->addWidget(new QLabel(u"KP:"_s, zal), 0, 0);
    zg->addWidget(new QLabel(u"KW:"_s, zal), 1, 0);
    lblilekp = make<QLabel>(zal, "lblilekp", u"0"_s);
    lblilekw = make<QLabel>(zal, "lblilekw", u"0"_s);
    zg->addWidget(lblilekp, 0, 1);
    zg->addWidget(lblilekw, 1, 1);
    pg->addWidget(zal, 0, 3, 4, 1);
    zakladki->addTab(pods, u"Pods&umowania"_s);
    grid->addWidget(zakladki, 2, 0, 1, 4);

    cmdok = make<QPushButton>(this, "cmdok", u"&Wystaw  {F10}"_s);
    QFont gruba = cmdok->font();
    gruba.setBold(true);
    cmdok->setFont(gruba);
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Zamknij"_s);
    auto *rzad = new QHBoxLayout;
    for (QPushButton *b : {cmdok, cmdpomoc, cmdkoniec}) {
        b->setAutoDefault(true);
        rzad->addWidget(b);
    }
    grid->addLayout(rzad, 3, 0, 1, 4);
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"raportkasowy"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    // The activated signal comes from the user's choice, not from setCurrentIndex, so PokazDok can
    // select the report's desk without ZmianaKasy overwriting the stored days and number.
    connect(lstKasy, &QComboBox::activated, this, [this] {
        if (m_zaladowany)
            ZmianaKasy();
    });
    // F10 and Escape are dealt with before klawiszeOkna gets the key. Escape goes through the
    // button's click, so it closes the window by the same path as the mouse.
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F10) {
            cmdok_Click();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            cmdkoniec->click();
            return true;
        }
        return common::klawiszeOkna(this, e, 0);
    });
    Odswiez();
}

// A double click on the number's suffix offers to change the numbering. When ZmienRozNumeru
// reports a change, the desk's defaults are built again so that number and suffix follow it. The
// double click is consumed either way; other events go on to the base form.
bool frmRK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblnumer && event->type() == QEvent::MouseButtonDblClick) {
        if (basKasa::ZmienRozNumeru(Okna::Baza()))
            ZmianaKasy();
        return true;
    }
    return common::Forma::eventFilter(watched, event);
}

// A mode outside 0 to 2 is ignored and the previous one stays. Besides the title, the mode decides
// what cmdok_Click does, whether a new last day may bring a new number, and whether StanPoczatkowy
// is given the report's own id.
void frmRK::Tryb(int jaki)
{
    static const QString przyrostki[] = {u" [Wprowadzanie]"_s, u" [Zmiana]"_s, u" [Przeglądanie]"_s};
    if (jaki < 0 || jaki > 2)
        return;
    m_tryb = jaki;
    // "Raport kasowy" is exactly 13 characters long, so left(13) drops the suffix of the previous
    // mode before the new one is added. A change of the base title has to change this number too.
    setWindowTitle(windowTitle().left(13) + przyrostki[jaki]);
    // The number and its year belong to the desk and the last day, so both are open just for a new
    // report, the one case in which the number is still being proposed.
    lbldo_dnia->setEnabled(jaki == 0);
    lstKasy->setEnabled(jaki == 0);
}

void frmRK::Odswiez()
{
    m_zaladowany = true;
    basKasa::FillKasy(Okna::Baza(), lstKasy);
    ZmianaKasy();
}

// The order matters: PrzygotujNumer reads the last day from lbldo_dnia, and PoliczRaport reads
// both date fields and m_stanPoprzedni, so all of these are set first.
void frmRK::ZmianaKasy()
{
    // Desks are numbered from 1 and list rows from 0: the first row is desk 1. With nothing
    // selected the index is -1 and the desk becomes 0.
    const int kasa = lstKasy->currentIndex() + 1;
    const QDate dzis = QDate::currentDate();
    const DomyslneRaportu d = UstawDomyslne(Okna::Baza(), kasa, dzis);
    m_stanPoprzedni = d.stanPoprzedni;
    lblod_dnia->setText(common::basForm::DataTekst(d.od));
    lbldo_dnia->setText(common::basForm::DataTekst(d.do_));
    PrzygotujNumer();
    PoliczRaport();
}

// The number depends on the desk and the last day. The year it was drawn for is kept in
// m_rokNumeru, so WyjscieZDaty can tell when a changed date needs another number.
void frmRK::PrzygotujNumer()
{
    qint16 kasa = qint16(lstKasy->currentIndex() + 1);
    const QDate doDnia = dataPola(lbldo_dnia).value_or(QDate::currentDate());
    const basKasa::NumerKasowy n = basKasa::LoadRozNumeru(Okna::Baza(), kasa, u"RK"_s, doDnia);
    txtNumer->setText(QString::number(n.numer));
    lblnumer->setText(n.sufiks);
    m_rokNumeru = doDnia.year();
}

void frmRK::PoliczRaport()
{
    const std::optional<QDate> od = dataPola(lblod_dnia), do_ = dataPola(lbldo_dnia);
    // The qualified name is needed because the member PoliczRaport hides the free function that
    // sums the slips. If either date cannot be read, an empty result is used: the table is emptied
    // and the turnover shows zero.
    m_obroty =
        od && do_ ? kasa::PoliczRaport(Okna::Baza(), lstKasy->currentIndex() + 1, *od, *do_) : ObrotyRaportu{};
    Lista->setRowCount(0);
    Lista->setRowCount(int(m_obroty.wiersze.size()));
    for (int n = 0; n < m_obroty.wiersze.size(); ++n) {
        const WierszRaportu &w = m_obroty.wiersze.at(n);
        // The sign of the slip's kind picks the column: a positive one puts the amount under
        // "Przychód", anything else under "Rozchód", and the other cell stays empty.
        const bool kp = basKasa::ZnakRodzaju(w.rodzaj) > 0;
        const QString komorki[] = {QString::number(n + 1),
                                   common::basForm::DataTekst(w.data),
                                   u"%1 %2/%3"_s.arg(w.rodzaj).arg(w.numer).arg(w.sufiks),
                                   w.tresc,
                                   kp ? zl(w.wartosc) : QString(),
                                   kp ? QString() : zl(w.wartosc)};
        for (int c = 0; c < 6; ++c)
            Lista->setItem(n, c, new QTableWidgetItem(komorki[c]));
    }
    // Both sides of the summary come to the same sum. With an opening of 100, receipts of 50 and
    // payments of 30 the closing is 120; the left sum is 50 + 100 = 150 and the right one 120 + 30
    // = 150.
    const Currency stanO = m_stanPoprzedni + m_obroty.przychod - m_obroty.rozchod;
    lblobroty_p->setText(zl(m_obroty.przychod));
    lblobroty_r->setText(zl(m_obroty.rozchod));
    lblstan_p->setText(zl(m_stanPoprzedni));
    lblstan_r->setText(zl(stanO));
    lblsuma_p->setText(zl(m_obroty.przychod + m_stanPoprzedni));
    lblsuma_r->setText(zl(stanO + m_obroty.rozchod));
    lblilekp->setText(QString::number(m_obroty.ileKP));
    lblilekw->setText(QString::number(m_obroty.ileKW));
}

// Empty text or a date refused by SprawdzDate leaves the number, balance and figures as they were.
// An accepted date is rewritten in the common format first. The last day can then change the
// number, the first day the opening balance, and in both cases the turnover is summed again at the
// end.
void frmRK::WyjscieZDaty(QLineEdit *pole)
{
    if (pole->text().trimmed().isEmpty() || !common::basSprawdz::SprawdzDate(pole))
        return;
    const QDate d = *dataPola(pole);
    pole->setText(common::basForm::DataTekst(d));
    if (pole == lbldo_dnia) {
        if (const auto od = dataPola(lblod_dnia); od && d < *od) {
            MsgBox(u"Data w polu [Do dnia] nie może być wcześniejsza niż data w polu [Od dnia]."_s,
                   platform::ui::vbInformation);
            return;
        }
        // A new number is drawn just when the year changes: moving the last day from 30 to 31
        // December keeps it, moving it to 2 January replaces it, along with anything the user
        // typed there.
        if (m_tryb == 0 && m_zaladowany && d.year() != m_rokNumeru)
            PrzygotujNumer();
    } else if (m_zaladowany) {
        // the opening follows the first day: the closing of the report ending the day before
        m_stanPoprzedni = StanPoczatkowy(Okna::Baza(), lstKasy->currentIndex() + 1, d,
                                         m_tryb == 0 ? std::nullopt : std::optional<qint32>(m_idRaportu));
    }
    if (m_zaladowany)
        PoliczRaport();
}

// When no report has this id, the window keeps what it showed. Otherwise the handlers are held off
// by m_zaladowany while the fields are filled, and the turnover is summed once, after the days and
// the desk are all in place.
void frmRK::PokazDok(qint32 nr)
{
    const std::optional<RaportKasowy> rk = WczytajRaport(Okna::Baza(), nr);
    if (!rk)
        return;
    m_zaladowany = false;
    m_idRaportu = nr;
    // Kept unchanged by later typing, because ZapiszRaport is handed this copy next to the edited
    // report when a change is saved.
    m_wczytany = rk;
    lblod_dnia->setText(common::basForm::DataTekst(rk->od));
    lbldo_dnia->setText(common::basForm::DataTekst(rk->do_));
    txtNumer->setText(QString::number(rk->numer));
    lblnumer->setText(rk->sufiks);
    m_stanPoprzedni = rk->stanPoprzedni;
    lstKasy->setCurrentIndex(rk->kasa - 1);
    m_rokNumeru = rk->do_.year();
    m_zaladowany = true;
    PoliczRaport();
}

void frmRK::KasyPrzemianowane()
{
    basKasa::NazwyKas(lstKasy);
    const int kasa = lstKasy->currentIndex() + 1;
    if (m_tryb == 0) {
        // A new report has no stored suffix to read, so it is built from the desk and the year the
        // number was drawn for.
        lblnumer->setText(basKasa::Sufiks(Okna::Baza(), kasa, m_rokNumeru));
    } else if (m_wczytany) {
        if (const std::optional<RaportKasowy> teraz = WczytajRaport(Okna::Baza(), m_idRaportu)) {
            // The label is replaced only while it still shows the suffix that was loaded. The kept
            // copy takes the new suffix regardless, so the rename does not make it differ from the
            // stored report.
            if (lblnumer->text() == m_wczytany->sufiks)
                lblnumer->setText(teraz->sufiks);
            m_wczytany->sufiks = teraz->sufiks;
        }
    }
}

void frmRK::Drukuj()
{
    namespace druk = common::forms::basPrint;
    druk::Drukuj(u"rk"_s, m_idRaportu, druk::Poziomo, druk::JakWUstawieniach);
}

// A viewed report is printed without being saved. Otherwise both dates are checked before anything
// is built, which is what allows them to be dereferenced below. A refused or failed save returns
// false and leaves the window's entries in place for another attempt.
bool frmRK::cmdok_Click()
{
    if (m_tryb == 2) {
        Drukuj();
        return true;
    }
    for (QLineEdit *pole : {lblod_dnia, lbldo_dnia}) {
        if (!dataPola(pole)) {
            MsgBox(u"'"_s + pole->text().trimmed() + u"' nie jest datą."_s, platform::ui::vbExclamation,
                   u"Błąd"_s);
            common::basForm::Zaznacz(pole);
            return false;
        }
    }
    RaportKasowy rk;
    // Text that is not a number, an empty field included, becomes 0 here.
    rk.numer = txtNumer->text().trimmed().toInt();
    rk.sufiks = lblnumer->text();
    rk.od = *dataPola(lblod_dnia);
    rk.do_ = *dataPola(lbldo_dnia);
    rk.kasa = qint16(lstKasy->currentIndex() + 1);
    rk.stanPoprzedni = m_stanPoprzedni;
    if (m_tryb == 1)
        common::basMsg::Status(u"Poprawiam następne raporty kasowe"_s);
    try {
        const bool zmiana = m_tryb == 1;
        // The id and the loaded copy go along only for a change; without an id the report is
        // stored as a new one.
        const ZapisanyRaport w =
            ZapiszRaport(Okna::Baza(), rk, zmiana ? std::optional<qint32>(m_idRaportu) : std::nullopt,
                         zmiana && m_wczytany ? &*m_wczytany : nullptr);
        // Must be set before printing, because Drukuj prints the report by this id.
        m_idRaportu = w.id;
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbInformation);
        return false;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return false;
    }
    Drukuj();
    // After a change the window closes. After a new report it stays open with the defaults for the
    // next one, while m_idRaportu still holds the id just stored.
    if (m_tryb == 1)
        platform::ui::closeWindow(this);
    else
        Odswiez();
    return true;
}

} // namespace kasa
