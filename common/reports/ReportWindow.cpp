/*
 * Shows a report as a heading text, a data list and a summary list, and hands a copy of them to
 * printing. FillRaport empties both lists, lets wypelnijWiersze collect rows into a ReportRows and
 * loads them through zaladuj, using the columns set earlier by ustawKolumny. The pages of the tab
 * widget are empty: the text and the lists are its siblings lying over it, and Zakladki_Click
 * shows the one that belongs to the current tab. Printing works on migawka(), which copies the
 * texts and the column widths as they stand on the screen.
 */
#include "common/reports/ReportWindow.h"

#include "common/print/Drukuj.h"

#include "platform/db/DbError.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordSetModel.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using platform::grid::GridView;
using platform::grid::RecordSetModel;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::TwipsPerPixel;
using platform::ui::twRect;

namespace common {

namespace {

// The summary list: a label and up to three amounts, the same in every report.
const QList<ListColumn> &summaryColumns()
{
    static const QList<ListColumn> columns = {
        {QString(), 4000, 0}, {QString(), 1440, 1}, {QString(), 1440, 1}, {QString(), 1440, 1}};
    return columns;
}

Qt::Alignment alignmentOf(int a) { return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft; }

GridView *makeList(QWidget *parent, const char *name, RecordSetModel *model)
{
    auto *view = make<GridView>(parent, name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

} // namespace

ReportWindow::ReportWindow(QColor background, int orientation, QWidget *parent)
    : QWidget(parent), m_lista(new RecordSetModel(this)), m_podsumowania(new RecordSetModel(this))
{
    setObjectName(u"frmraport"_s);
    setWindowTitle(u"Raport"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    resize(tw(9135), tw(5925));

    Zakladki = make<QTabWidget>(this, "Zakladki");
    for (const QString &caption : {u"Nagłówek"_s, u"Dane"_s, u"Podsumowania"_s})
        Zakladki->addTab(new QWidget, caption);
    Zakladki->setGeometry(twRect(60, 90, 8985, 5595));
    txtNaglowek = make<QPlainTextEdit>(this, "txtNaglowek");
    txtNaglowek->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNaglowek->setGeometry(twRect(630, 600, 4215, 3345));
    txtNaglowek->hide();
    Lista = makeList(this, "Lista", m_lista);
    Lista->setGeometry(twRect(240, 810, 8265, 3255));
    lvPodsumowania = makeList(this, "lvPodsumowania", m_podsumowania);
    lvPodsumowania->horizontalHeader()->hide(); // its heads are empty
    lvPodsumowania->setGeometry(twRect(180, 480, 5985, 2295));
    // Sets up the columns before any rows exist, so the first fill finds the same column count and
    // keeps these widths.
    zaladuj(lvPodsumowania, m_podsumowania, summaryColumns(), {});
    lvPodsumowania->hide();
    cmddrukuj = make<QPushButton>(this, "cmddrukuj", u"&Drukuj"_s);
    cmddrukuj->setGeometry(twRect(6360, 60, 1035, 315));
    lstOrient = make<QComboBox>(this, "lstOrient");
    lstOrient->addItems({u"Pionowo"_s, u"Poziomo"_s});
    lstOrient->setGeometry(twRect(7410, 60, 1575, 315));
    lstOrient->setCurrentIndex(orientation);
    // The text, the lists and the print controls are siblings of the tab widget and must stay
    // above it, or it would cover them.
    Zakladki->lower();

    connect(Zakladki, &QTabWidget::currentChanged, this, [this] { Zakladki_Click(); });
    connect(cmddrukuj, &QPushButton::clicked, this, [this] { cmddrukuj_Click(); });
    // the report only shows: Escape closes it, as its close box does
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The key works only while the focus is in this window or its children, so it does not close
    // another report in the same MDI area.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { platform::ui::closeWindow(this); });
    Zakladki->setCurrentIndex(1); // "Dane"
    Zakladki_Click();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sizes the window; later ones keep the size the user gave it.
    if (m_zaladowane)
        return;
    m_zaladowane = true;
    // the area's client less 100 twips on every side, while the window is in the normal state
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Inside an MDI area the geometry to set is that of the subwindow wrapping this widget;
    // otherwise it is the widget's own.
    QWidget *frame = sub ? static_cast<QWidget *>(sub) : this;
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    QSize client;
    if (sub && sub->mdiArea())
        client = sub->mdiArea()->viewport()->size();
    else if (frame->parentWidget())
        client = frame->parentWidget()->size();
    // With neither an MDI area nor a parent the size is still the empty default, and the window
    // keeps the size it has.
    if (client.isEmpty())
        return;
    const int margin = tw(100);
    frame->setGeometry(margin, margin, std::max(client.width() - 2 * margin, 1),
                       std::max(client.height() - 2 * margin, 1));
}

void ReportWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Converted to twips because the layout below is written in twips; twRect turns the results
    // back into pixels.
    const int w = width() * TwipsPerPixel;
    const int h = height() * TwipsPerPixel;
    const auto at = [](QWidget *c, int left, int top, int width, int height) {
        c->setGeometry(twRect(left, top, std::max(width, 0), std::max(height, 0)));
    };
    at(Zakladki, 60, 90, w - 120, h - 140);
    at(lvPodsumowania, 120, 480, 8600, h - 560);
    // At 9135 by 5925 twips the list is 8895 wide and 5365 high, so it ends 120 from the right
    // edge and 80 above the bottom. The summary list keeps a fixed width and follows only the
    // height.
    at(Lista, 120, 480, w - 240, h - 560);
    at(txtNaglowek, 120, 480, w - 240, h - 560);
}

void ReportWindow::Zakladki_Click()
{
    lvPodsumowania->hide();
    Lista->hide();
    txtNaglowek->hide();
    switch (Zakladki->currentIndex()) {
    case 0: txtNaglowek->show(); break;
    case 1: Lista->show(); break;
    case 2: lvPodsumowania->show(); break;
    default: break;
    }
}

// The editor separates lines by LF alone while the heading uses CR LF: ustawNaglowek drops the CR
// and this puts it back.
QString ReportWindow::naglowek() const { return txtNaglowek->toPlainText().replace(u'\n', u"\r\n"_s); }

void ReportWindow::ustawNaglowek(const QString &tekst) { txtNaglowek->setPlainText(QString(tekst).remove(u'\r')); }

void ReportWindow::zaladuj(GridView *view, RecordSetModel *model, const QList<ListColumn> &kolumny,
                           QList<QVariantList> rows)
{
    QList<int> widths;
    // Only the number of columns is compared. When it is unchanged, the current widths, including
    // those the user dragged, are read before openRows and restored after it; this is why
    // ustawKolumny closes the model before it loads new columns.
    const bool same = model->columnCount() == kolumny.size();
    for (int c = 0; same && c < kolumny.size(); ++c)
        widths << view->horizontalHeader()->sectionSize(c);
    QStringList titles;
    QList<Qt::Alignment> alignments;
    for (const ListColumn &k : kolumny) {
        titles << k.Text;
        alignments << alignmentOf(k.Alignment);
    }
    model->openRows(titles, std::move(rows), alignments);
    // new columns at their widths, and at least as wide as their captions
    QHeaderView *header = view->horizontalHeader();
    // A declared width narrower than the caption, or 0, is widened to the header's size hint, and
    // to 1 pixel at the least.
    for (int c = 0; c < kolumny.size(); ++c)
        header->resizeSection(c, same ? widths.at(c)
                                      : std::max({tw(int(kolumny.at(c).Width)), header->sectionSizeHint(c), 1}));
}

void ReportWindow::ustawKolumny(const QList<ListColumn> &kolumny)
{
    m_kolumny = kolumny;
    m_lista->close(); // new columns take the widths they are given
    zaladuj(Lista, m_lista, m_kolumny, {});
}

void ReportWindow::Odswiez() { OdswiezRaport(); }

void ReportWindow::OdswiezRaport() { FillRaport(); }

void ReportWindow::FillRaport()
{
    ReportRows rows;
    std::optional<std::exception_ptr> failure;
    {
        // The busy pointer lives only in this block, so it is gone before an error message opens.
        platform::ui::BusyPointer busy;
        // The old rows go first, so they do not stand as the result of a fill that is still
        // running or has failed.
        zaladuj(Lista, m_lista, m_kolumny, {});
        zaladuj(lvPodsumowania, m_podsumowania, summaryColumns(), {});
        try {
            wypelnijWiersze(rows);
        } catch (const std::exception &) {
            // The exception_ptr keeps the real type, which pokazBladWypelniania needs for its
            // DbError test; an exception not derived from std::exception is not caught here.
            failure = std::current_exception();
        }
        // This runs after a failure too: the rows collected before it are still shown.
        zaladuj(Lista, m_lista, m_kolumny, std::move(rows.wiersze));
        zaladuj(lvPodsumowania, m_podsumowania, summaryColumns(), std::move(rows.podsumowania));
        // zakladka counts from 1, so 3 selects index 2, the summaries; a value outside 1..3 leaves
        // the current tab.
        if (rows.zakladka >= 1 && rows.zakladka <= 3)
            Zakladki->setCurrentIndex(rows.zakladka - 1);
    }
    if (failure) {
        try {
            std::rethrow_exception(*failure);
        } catch (const std::exception &e) {
            pokazBladWypelniania(e);
        }
    }
}

void ReportWindow::pokazBladWypelniania(const std::exception &blad)
{
    QString text;
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&blad))
        text = u"Błąd numer %1: %2"_s.arg(db->number()).arg(db->text());
    else
        text = QString::fromUtf8(blad.what());
    platform::ui::MsgBox(text, platform::ui::vbCritical);
}

int ReportWindow::iloscWierszy() const { return m_lista->rowCount(); }
int ReportWindow::iloscPodsumowan() const { return m_podsumowania->rowCount(); }

QString ReportWindow::komorka(int wiersz, int kolumna) const
{
    return m_lista->data(m_lista->index(wiersz, kolumna)).toString();
}

QString ReportWindow::podsumowanie(int wiersz, int kolumna) const
{
    return m_podsumowania->data(m_podsumowania->index(wiersz, kolumna)).toString();
}

// The snapshot holds its own texts and widths, so a later refill or resize of the window does not
// change what was handed to printing.
std::shared_ptr<RaportSnapshot> ReportWindow::migawka() const
{
    auto s = std::make_shared<RaportSnapshot>();
    s->txtNaglowek = naglowek();
    s->twipsPerPixel = TwipsPerPixel;
    const auto copy = [](const GridView *view, const RecordSetModel *model, const QList<ListColumn> &kolumny,
                         ListViewSnapshot &out) {
        for (int c = 0; c < kolumny.size(); ++c) {
            ListColumn k = kolumny.at(c);
            // The width on the screen, turned from pixels into twips, replaces the declared one,
            // so the snapshot follows columns the user has resized.
            k.Width = double(view->horizontalHeader()->sectionSize(c) * TwipsPerPixel);
            out.columns.append(k);
        }
        out.rows.reserve(model->rowCount());
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kolumny.size(); ++c)
                cells << model->data(model->index(r, c)).toString();
            out.rows.append(cells);
        }
    };
    copy(Lista, m_lista, m_kolumny, s->Lista);
    copy(lvPodsumowania, m_podsumowania, summaryColumns(), s->lvPodsumowania);
    return s;
}

void ReportWindow::cmddrukuj_Click() { drukuj(lstOrient->currentIndex(), migawka()); }

void ReportWindow::drukuj(int orientacja, std::shared_ptr<RaportSnapshot> dane)
{
    PrintRequest r;
    r.NazwaWydruku = u"raport"_s;
    // The orientation travels as the list index in text: "0" for Pionowo, "1" for Poziomo.
    r.ParametrWydruku = QString::number(orientacja);
    r.snapshot = std::move(dane);
    basPrint::Drukuj(r);
}

} // namespace common
