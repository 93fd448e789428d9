/*
 * Shows the stock movements of one product as a table with a running balance, and prints that
 * table. PokazTowar has ZbudujHistorie work out the movements and writes them under an opening
 * balance row, while a status label stands in for the hidden list. Printing does not go back to
 * the database: migawka copies the captions and texts from the table, so PokazTowar has to run
 * first for the report to have rows.
 */
#include "magazyn/masterdata/frmtow_hist.h"

#include "common/print/Drukuj.h"
#include "common/print/ReportSnapshots.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/HistoriaTowaru.h"
#include "magazyn/masterdata/Okna.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace magazyn {

// Creates the widgets, with the product's name still missing from the title until PokazTowar adds
// it. The columns get their widths before resize(), because sizeHint() adds them up.
frmtow_hist::frmtow_hist(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmtow_hist"_s);
    setWindowTitle(u"Ruch towaru - "_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(u"frmtow_hist { background-color: yellow; }"_s);
    cmddrukuj = new QPushButton(u"&Drukuj"_s, this);
    cmddrukuj->setObjectName(u"cmddrukuj"_s);
    cmddrukuj->setGeometry(tw(60), tw(60), tw(1095), tw(315));
    cmdpomoc = new QPushButton(u"&Pomoc"_s, this);
    cmdpomoc->setObjectName(u"cmdpomoc"_s);
    cmdpomoc->setGeometry(tw(1215), tw(60), tw(1095), tw(315));
    Command1 = new QPushButton(u"&Koniec"_s, this);
    Command1->setObjectName(u"Command1"_s);
    lista = new QTableWidget(this);
    lista->setObjectName(u"lista"_s);
    lista->setColumnCount(int(SzerokosciKolumn.size()));
    lista->setHorizontalHeaderLabels({u"Data"_s, QString(), u"Dokument we"_s, u"Ilość we"_s, u"Dokument wy"_s,
                                      u"Ilość wy"_s, u"Stan"_s});
    for (int i = 0; i < int(SzerokosciKolumn.size()); ++i)
        lista->setColumnWidth(i, tw(SzerokosciKolumn[i]));
    // the column of the movement's direction is the window's own: never shown
    lista->setColumnHidden(1, true);
    // a date whole on the screen, whatever the font
    lista->setColumnWidth(0, qMax(lista->columnWidth(0),
                                  lista->fontMetrics().horizontalAdvance(u"00-00-0000"_s)
                                      + 2 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8));
    lista->verticalHeader()->hide();
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    status = new QLabel(this);
    status->setObjectName(u"status"_s);
    status->setAlignment(Qt::AlignCenter);
    status->hide();
    resize(sizeHint());
    connect(Command1, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    connect(cmddrukuj, &QPushButton::clicked, this, [this] { cmddrukuj_Click(); });
}

// Copies the table into a snapshot for the report. Row 0 of cells holds the captions and the
// table's rows follow. The hidden direction column is copied too, so widths and cells keep the
// same index. Widths come from SzerokosciKolumn and not from the screen, where the date column may
// have been widened. A cell never filled becomes an empty text.
std::shared_ptr<common::HistoriaSnapshot> frmtow_hist::migawka() const
{
    auto s = std::make_shared<common::HistoriaSnapshot>();
    s->Caption = windowTitle();
    s->GridLineWidth = 1;
    s->twipsPerPixel = platform::ui::TwipsPerPixel;
    // Without a valid working date the report carries today's.
    s->DataRobocza = g().DataRobocza.isValid() ? g().DataRobocza : QDate::currentDate();
    QStringList titles;
    for (int c = 0; c < lista->columnCount(); ++c) {
        s->ColWidth << double(SzerokosciKolumn[c]);
        titles << (lista->horizontalHeaderItem(c) ? lista->horizontalHeaderItem(c)->text() : QString());
    }
    s->cells << titles;
    for (int r = 0; r < lista->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < lista->columnCount(); ++c)
            row << (lista->item(r, c) ? lista->item(r, c)->text() : QString());
        s->cells << row;
    }
    return s;
}

void frmtow_hist::cmddrukuj_Click()
{
    common::PrintRequest r;
    r.NazwaWydruku = u"raport"_s;
    r.ParametrWydruku = u"2"_s;
    r.snapshot = migawka();
    common::basPrint::Drukuj(r);
}

QSize frmtow_hist::sizeHint() const
{
    // every column in sight beside the scroll bar
    const int kolumny = lista->horizontalHeader()->length() + 2 * lista->frameWidth()
                        + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // tw(120) is the pair of tw(60) margins that resizeEvent leaves beside the list; the two must
    // change together.
    return {qMax(tw(9030), kolumny + tw(120)), tw(5790)};
}

void frmtow_hist::resizeEvent(QResizeEvent *)
{
    // Koniec keeps to the right edge: its width of 1095 and a margin of 60 make the 1155.
    Command1->setGeometry(width() - tw(1155), tw(60), tw(1095), tw(315));
    // The list starts at 420 and leaves 60 below, together 480. In a window too small for that it
    // keeps its last geometry instead of getting a negative size.
    if (width() > tw(120) && height() > tw(480))
        lista->setGeometry(tw(60), tw(420), width() - tw(120), height() - tw(480));
    // The label lies exactly over the list's place, since the two are shown in turn.
    status->setGeometry(lista->geometry());
}

void frmtow_hist::PokazTowar(qint32 id)
{
    platform::ui::BusyPointer busy;
    status->setText(u"Przeszukuję bazy ..."_s);
    status->show();
    lista->hide();
    HistoriaTowaru h;
    try {
        h = ZbudujHistorie(*g().BazaDanych, id, g().BiezacyMagazyn);
    } catch (const platform::db::DbError &e) {
        platform::ui::MsgBox(u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text()), platform::ui::vbCritical);
    }
    setWindowTitle(u"Ruch towaru - "_s + h.nazwa);
    auto qty = [](Currency v) { return platform::text::formatGrouped(v, g().MiejscaIlosci); };
    // One row more than the movements, for the opening balance in row 0; movement i goes to row i
    // + 1.
    lista->setRowCount(int(h.ruchy.size()) + 1);
    // Clears the texts of a product shown before. Each movement fills only one side, so old cells
    // on the other side would otherwise remain.
    lista->clearContents();
    auto set = [this](int r, int c, const QString &t) { lista->setItem(r, c, new QTableWidgetItem(t)); };
    set(0, 2, u"Stan początkowy"_s);
    set(0, 6, qty(h.stanPoczatkowy));
    for (int i = 0; i < h.ruchy.size(); ++i) {
        const RuchTowaru &r = h.ruchy[i];
        // A receipt writes its document and quantity to columns 2 and 3, an issue to 4 and 5. The
        // first movement, if a receipt, fills row 1 with "0" in hidden column 1 and leaves columns
        // 4 and 5 empty; an issue has "2" there.
        const bool we = JestPrzychodem(r.rodzaj);
        set(i + 1, 0, platform::text::formatDate(r.data));
        set(i + 1, 1, we ? u"0"_s : u"2"_s);
        set(i + 1, we ? 2 : 4, r.dokument);
        set(i + 1, we ? 3 : 5, qty(r.ilosc));
        set(i + 1, 6, qty(r.stan));
    }
    status->hide();
    lista->show();
}

} // namespace magazyn
