/*
 * Shows one table of the database at a time in an editable grid, with buttons that step through
 * the rows and check boxes that permit adding, editing and deleting. Typing gathers in one edited
 * row of the model, and choosing a table, changing a permission, stepping or closing first tries
 * to store that row. If the model refuses it, the action is given up and the controls go back to
 * what the model still holds, so the typing is not lost.
 */
#include "magazyn/schema/frmBazaBezp.h"

#include "common/access/Access.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordSetModel.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn {

using platform::db::Database;
using platform::db::DbError;

namespace {

using platform::ui::Twip;
// Top edge of the grid in pixels. The frame of check boxes is sized to end above it, and
// Form_Resize takes it off the window height.
constexpr int GridTop = 1080 / Twip;

QString quoted(const QString &name) { return u"„%1”"_s.arg(name); }

QString refusalText(const DbError &e) { return u"Baza danych nie przyjęła zmiany.\n%1"_s.arg(e.text()); }

} // namespace

// ---- window ------------------------------------------------------------------------

frmBazaBezp *frmBazaBezp::Utworz(bool prawoAdmin, Database *baza, QWidget *parent)
{
    // The constructor is private, so the right is checked before a window can exist. Callers must
    // expect null, and own the window when they pass no parent.
    if (!common::checkRight(prawoAdmin))
        return nullptr;
    return new frmBazaBezp(baza, parent);
}

frmBazaBezp::frmBazaBezp(Database *baza, QWidget *parent) : QWidget(parent), m_baza(baza)
{
    setObjectName(u"frmBazaBezp"_s);
    setWindowTitle(u"Bezpośredni dostęp do danych"_s);
    resize(9180 / Twip, 5295 / Twip);

    lblUwaga = new QLabel(u"UWAGA: nieprawidłowa ingerencja w bazę może naruszyć integralność danych"_s,
                          this);
    lblUwaga->setObjectName(u"lblUwaga"_s);
    lblUwaga->setStyleSheet(u"color: red;"_s);
    lblUwaga->setGeometry(4, 2, 6000 / Twip, 16);

    lblTablica = new QLabel(u"Tablica"_s, this);
    lblTablica->setObjectName(u"lblTablica"_s);
    lblTablica->setGeometry(4, 22, 50, 20);
    lstCO = new QComboBox(this);
    lstCO->setObjectName(u"lstCO"_s);
    lstCO->setGeometry(56, 21, 3600 / Twip, 22);

    Data1 = new QWidget(this);
    Data1->setObjectName(u"Data1"_s);
    Data1->setGeometry(4, 46, 3600 / Twip + 52, 22);
    auto *pasek = new QHBoxLayout(Data1);
    pasek->setContentsMargins(0, 0, 0, 0);
    pasek->setSpacing(0);
    // Pointers to the button members let one loop both create and assign them. The position in
    // this table is the code that Data1_Przejdz switches on: 0 first, 1 previous, 2 next, 3 last,
    // so a new order here needs the same change there.
    const struct {
        QToolButton **przycisk;
        const char *nazwa;
        const char *napis;
        const char *podpowiedz;
    } przyciski[] = {
        {&cmdPierwszy, "cmdPierwszy", "|◀", "Pierwszy"},
        {&cmdPoprzedni, "cmdPoprzedni", "◀", "Poprzedni"},
        {&cmdNastepny, "cmdNastepny", "▶", "Następny"},
        {&cmdOstatni, "cmdOstatni", "▶|", "Ostatni"},
    };
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(Data1);
        b->setObjectName(QLatin1String(przyciski[i].nazwa));
        b->setText(QString::fromUtf8(przyciski[i].napis));
        b->setToolTip(QString::fromUtf8(przyciski[i].podpowiedz));
        *przyciski[i].przycisk = b;
        connect(b, &QToolButton::clicked, this, [this, i] { Data1_Przejdz(i); });
        // The stretch goes in before the third button, which leaves two buttons at the left end of
        // the bar and two at the right.
        if (i == 2)
            pasek->addStretch();
        pasek->addWidget(b);
    }

    auto *ramka = new QGroupBox(u"Pozwól na "_s, this);
    ramka->setObjectName(u"Frame1"_s);
    ramka->setGeometry(6480 / Twip, 0, 2580 / Twip, GridTop - 2);
    auto *uklad = new QVBoxLayout(ramka);
    uklad->setContentsMargins(6, 0, 6, 0);
    uklad->setSpacing(0);
    // The order of the captions fixes the indexes of chkMozna, and chkMozna_Click passes them by
    // position as add, edit and remove.
    const char *const napisy[] = {"Wprowadzanie nowych", "Aktualizację", "Usuwanie"};
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(napisy[i]), ramka);
        c->setObjectName(u"chkMozna_%1"_s.arg(i));
        chkMozna.append(c);
        uklad->addWidget(c);
        // clicked is not emitted by setChecked, so chkMozna_Click can put the boxes back without
        // calling itself.
        connect(c, &QCheckBox::clicked, this, &frmBazaBezp::chkMozna_Click);
    }

    m_model = new platform::grid::RecordSetModel(this);
    lista = new platform::grid::GridView(this);
    lista->setObjectName(u"lista"_s);
    lista->setModel(m_model);
    lista->setGeometry(4, GridTop, 9045 / Twip, 4185 / Twip);
    lista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    // Key presses go to the grid, not to this window; the filter sees Esc and Delete before the
    // grid does.
    lista->installEventFilter(this);
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmBazaBezp::currentRowChanged);

    // activated comes from the user's choice only, so setCurrentIndex in Form_Load and lstCO_Click
    // opens no table. It also comes when the same entry is picked again, which gives the reread.
    connect(lstCO, &QComboBox::activated, this, &frmBazaBezp::lstCO_Click);
    Form_Load();
}

void frmBazaBezp::Form_Load()
{
    if (!m_baza)
        return;
    QStringList tabele;
    try {
        // On an error the list stays empty, so the window still opens, with no tables to choose.
        tabele = m_baza->tableNames();
    } catch (const DbError &e) {
        platform::ui::MsgBox(refusalText(e), platform::ui::vbCritical);
    }
    for (const QString &t : tabele) {
        // the engine's own tables are not for editing
        if (t.startsWith(u"MSYS"_s, Qt::CaseInsensitive)
            || t.startsWith(u"sqlite_"_s, Qt::CaseInsensitive))
            continue;
        lstCO->addItem(t);
    }
    // A combo box selects its first entry when it is filled. Clearing that keeps it from naming a
    // table while the grid is empty, and agrees with the initial m_shownTable of -1.
    lstCO->setCurrentIndex(-1);
}

void frmBazaBezp::lstCO_Click(int pozycja)
{
    // choosing the shown table again reads it afresh
    if (!storeCurrent()) {
        // The combo box has already moved when this slot runs. With entry 2 shown and 5 picked, a
        // refused row sets it back to 2, the table still in the grid.
        lstCO->setCurrentIndex(m_shownTable);
        return;
    }
    const QString tabela = lstCO->itemText(pozycja);
    try {
        platform::ui::BusyPointer zajety;
        m_model->openTable(m_baza, tabela);
    } catch (const DbError &e) {
        m_model->close();
        platform::ui::MsgBox(u"Nie można otworzyć tablicy %1.\n%2 - %3"_s
                                 .arg(quoted(tabela), QString::number(e.number()), e.text()),
                             platform::ui::vbCritical);
    }
    // Also reached after a failed opening: the combo box then names this entry above a closed
    // model, and a later refusal returns to it.
    m_shownTable = pozycja;
}

bool frmBazaBezp::storeCurrent()
{
    // The open cell must reach the model first, otherwise storeRow would work without the text
    // still in the editor.
    lista->commitEdit();
    return m_model->storeRow();
}

void frmBazaBezp::chkMozna_Click()
{
    // typing done under the old permissions is stored under them first
    if (!storeCurrent()) {
        // The click has already flipped its box, so all three are set again from the permissions
        // still in force in the model.
        chkMozna[0]->setChecked(m_model->canAdd());
        chkMozna[1]->setChecked(m_model->canEdit());
        chkMozna[2]->setChecked(m_model->canRemove());
        return;
    }
    m_model->setPermissions(chkMozna[0]->isChecked(), chkMozna[1]->isChecked(), chkMozna[2]->isChecked());
}

void frmBazaBezp::Data1_Przejdz(int przycisk)
{
    if (!storeCurrent())
        return;
    const int wierszy = m_model->rowCount();
    if (wierszy == 0)
        return;
    const QModelIndex biezacy = lista->currentIndex();
    // With no current row, w is -1: next gives min(rows - 1, 0) = 0 and previous gives max(0, -2)
    // = 0, both the first row. At the ends the cursor stays put: in 10 rows, next from row 9 gives
    // min(9, 10) = 9.
    const int w = biezacy.isValid() ? biezacy.row() : -1;
    int cel = 0;
    switch (przycisk) {
    case 0: cel = 0; break;
    case 1: cel = std::max(0, w - 1); break;
    case 2: cel = std::min(wierszy - 1, w + 1); break;
    default: cel = wierszy - 1; break;
    }
    lista->setCurrentIndex(m_model->index(cel, biezacy.isValid() ? biezacy.column() : 0));
}

void frmBazaBezp::currentRowChanged(const QModelIndex &biezacy, const QModelIndex &poprzedni)
{
    // Goes on only when the cursor leaves the row that holds typing; a move within that row, or
    // away from an untouched one, stores nothing.
    if (m_movingBack || !poprzedni.isValid() || poprzedni.row() != m_model->editedRow()
        || (biezacy.isValid() && biezacy.row() == poprzedni.row()))
        return;
    // leaving a typed row stores it; a refused row keeps the cursor and the typing
    if (!m_model->storeRow()) {
        // setCurrentIndex emits currentRowChanged again while this call is still running; the flag
        // makes the inner call return at once instead of trying to store again.
        m_movingBack = true;
        lista->setCurrentIndex(poprzedni);
        m_movingBack = false;
    }
}

bool frmBazaBezp::eventFilter(QObject *obiekt, QEvent *event)
{
    // Esc outside a cell drops the typing of the row, as a data grid does
    if (obiekt == lista && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !lista->editing()
        && m_model->editedRow() >= 0) {
        m_model->cancelRow();
        return true;
    }
    // Delete inside a cell editor is left to the editor. Otherwise the key is consumed even when
    // removal is not permitted, and selectedRows yields only rows selected across their full
    // width.
    if (obiekt == lista && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && !lista->editing()) {
        if (m_model->canRemove()) {
            QList<int> wiersze;
            for (const QModelIndex &i : lista->selectionModel()->selectedRows())
                wiersze << i.row();
            m_model->deleteRows(wiersze);
        }
        return true;
    }
    return QWidget::eventFilter(obiekt, event);
}

void frmBazaBezp::Form_Resize()
{
    if (platform::ui::isMinimised(this))
        return;
    // In a window lower than GridTop the difference is negative, so it is held at 0.
    lista->resize(std::max(0, width() - 120 / Twip), std::max(0, height() - 60 / Twip - GridTop));
}

void frmBazaBezp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBazaBezp::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Form_Resize does nothing while the window is minimised, so the grid is fitted again when the
    // window state changes.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmBazaBezp::closeEvent(QCloseEvent *event)
{
    if (!storeCurrent()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace magazyn
