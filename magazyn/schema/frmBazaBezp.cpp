#include "magazyn/schema/frmBazaBezp.h"

#include "common/access/Access.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace magazyn {

using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldInfo;
using platform::db::FieldType;
using platform::db::quoteIdentifier;

namespace {

constexpr int Twip = 15; // twips a pixel
constexpr int GoraSiatki = 1080 / Twip;

// ---- values as the grid shows and reads them ------------------------------------

QString Tekst(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
        return platform::text::formatDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return platform::text::formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>())
        return platform::text::formatShortest(v.value<Currency>());
    return v.toString();
}

QString Cudzyslow(const QString &nazwa)
{
    return QStringLiteral("„%1”").arg(nazwa);
}

// The typed text as it goes to the database, which converts it to the column's type
// and refuses what the column cannot take. An empty cell is Null (the empty text in a
// Text column that takes it); a date with a time is read here, in the Polish order.
QVariant DoZapisu(const FieldInfo &pole, const QString &wpisany)
{
    const bool tekstowe = pole.type == FieldType::Text || pole.type == FieldType::Memo;
    if (wpisany.isEmpty() || (!tekstowe && wpisany.trimmed().isEmpty()))
        return tekstowe && pole.allowZeroLength ? QVariant(QStringLiteral("")) : QVariant();
    if (pole.type == FieldType::Date) {
        const QString t = wpisany.trimmed();
        const auto data = platform::text::parseDate(t.section(QLatin1Char(' '), 0, 0));
        const QTime czas = QTime::fromString(t.section(QLatin1Char(' '), 1).trimmed(), QStringLiteral("HH:mm:ss"));
        if (data && czas.isValid())
            return QDateTime(*data, czas);
    }
    return wpisany;
}

QString TekstBleduBazy(const DbError &e)
{
    return QStringLiteral("Baza danych nie przyjęła zmiany.\n%1").arg(e.text());
}

// The grid: its open editor can be committed from outside (navigation, table change, close).
class Siatka : public QTableView {
public:
    using QTableView::QTableView;
    void ZatwierdzEdycje()
    {
        if (QWidget *edytor = indexWidget(currentIndex())) {
            commitData(edytor);
            closeEditor(edytor, QAbstractItemDelegate::NoHint);
        }
    }
    bool Edycja() const { return state() == EditingState; }
};

bool Zminimalizowane(const QWidget *okno)
{
    if (const auto *podokno = qobject_cast<const QMdiSubWindow *>(okno->parentWidget()))
        return podokno->isMinimized();
    return okno->isMinimized();
}

} // namespace

// ---- model -------------------------------------------------------------------------

frmBazaBezpModel::frmBazaBezpModel(QObject *parent) : QAbstractTableModel(parent) {}

QVariantList frmBazaBezpModel::CzytajWiersz(qint64 rowid) const
{
    QStringList kolumny;
    for (const FieldInfo &p : m_pola)
        kolumny << quoteIdentifier(p.name);
    auto rs = m_baza->query(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg(kolumny.join(QStringLiteral(", ")), quoteIdentifier(m_tabela)),
                            {rowid});
    return rs.eof() ? QVariantList() : rs.values();
}

void frmBazaBezpModel::Otworz(Database *baza, const QString &tabela)
{
    const auto pola = baza->fields(tabela);
    QStringList kolumny;
    for (const FieldInfo &p : pola)
        kolumny << quoteIdentifier(p.name);
    QList<Wiersz> wiersze;
    {
        auto rs = baza->query(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                  .arg(kolumny.join(QStringLiteral(", ")), quoteIdentifier(tabela)));
        for (; !rs.eof(); rs.next()) {
            QVariantList v = rs.values();
            const qint64 rowid = v.takeFirst().toLongLong();
            wiersze.append({rowid, v});
        }
    }
    beginResetModel();
    m_baza = baza;
    m_tabela = tabela;
    m_pola = pola;
    m_wiersze = wiersze;
    m_edytowany = -1;
    m_wpisane.clear();
    endResetModel();
}

void frmBazaBezpModel::Zamknij()
{
    beginResetModel();
    m_baza = nullptr;
    m_tabela.clear();
    m_pola.clear();
    m_wiersze.clear();
    m_edytowany = -1;
    m_wpisane.clear();
    endResetModel();
}

void frmBazaBezpModel::UstawUprawnienia(bool dodawanie, bool zmiany, bool usuwanie)
{
    // the new row comes and goes with the right to add (a typed new row stays)
    const int przed = rowCount();
    const int po = m_baza ? m_wiersze.size() + (dodawanie || m_edytowany == m_wiersze.size() ? 1 : 0) : 0;
    if (po > przed) {
        beginInsertRows({}, przed, po - 1);
        m_dodawanie = dodawanie;
        endInsertRows();
    } else if (po < przed) {
        beginRemoveRows({}, po, przed - 1);
        m_dodawanie = dodawanie;
        endRemoveRows();
    } else {
        m_dodawanie = dodawanie;
    }
    m_zmiany = zmiany;
    m_usuwanie = usuwanie;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int frmBazaBezpModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_baza)
        return 0;
    const bool nowy = m_dodawanie || m_edytowany == m_wiersze.size();
    return m_wiersze.size() + (nowy ? 1 : 0);
}

int frmBazaBezpModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_pola.size();
}

QVariant frmBazaBezpModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int w = index.row(), k = index.column();
    if (w == m_edytowany && m_wpisane.contains(k))
        return m_wpisane.value(k);
    if (NowyWiersz(w))
        return QString();
    return Tekst(m_wiersze.at(w).wartosci.value(k));
}

QVariant frmBazaBezpModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_pola.size() ? m_pola.at(section).name : QString();
    if (section == m_edytowany)
        return QStringLiteral("✎");
    if (NowyWiersz(section))
        return QStringLiteral("*");
    return section + 1;
}

Qt::ItemFlags frmBazaBezpModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const bool mozna = NowyWiersz(index.row()) ? (m_dodawanie || m_edytowany == index.row()) : m_zmiany;
    if (mozna)
        f |= Qt::ItemIsEditable;
    return f;
}

bool frmBazaBezpModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int w = index.row();
    if (m_edytowany >= 0 && m_edytowany != w && !ZapiszWiersz())
        return false;
    const QString tekst = value.toString();
    if (!(m_edytowany == w && m_wpisane.contains(index.column())) && tekst == data(index, Qt::EditRole).toString())
        return true; // the cell left as it was
    m_edytowany = w;
    m_wpisane.insert(index.column(), tekst);
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, w, w);
    return true;
}

bool frmBazaBezpModel::ZapiszWiersz()
{
    if (m_edytowany < 0 || !m_baza)
        return true;
    const int w = m_edytowany;
    platform::db::FieldValues wartosci;
    for (auto it = m_wpisane.cbegin(); it != m_wpisane.cend(); ++it) {
        const FieldInfo &pole = m_pola.at(it.key());
        wartosci.append({pole.name, DoZapisu(pole, it.value())});
    }

    qint64 rowid = 0;
    try {
        if (NowyWiersz(w)) {
            rowid = m_baza->insert(m_tabela, wartosci);
        } else {
            rowid = m_wiersze.at(w).rowid;
            m_baza->update(m_tabela, QStringLiteral("rowid"), rowid, wartosci);
            // the counter column is the row id itself: a changed one moves the row
            for (int k = 0; k < m_pola.size(); ++k) {
                if (!m_pola.at(k).autoIncrement || !m_wpisane.contains(k))
                    continue;
                const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?")
                                        .arg(quoteIdentifier(m_tabela), quoteIdentifier(m_pola.at(k).name));
                rowid = m_baza->scalar(sql, {DoZapisu(m_pola.at(k), m_wpisane.value(k))}).toLongLong();
            }
        }
    } catch (const DbError &e) {
        platform::ui::MsgBox(TekstBleduBazy(e) + QStringLiteral("\nPopraw wiersz albo naciśnij Esc, aby porzucić jego zmiany."),
                             platform::ui::vbCritical);
        return false;
    }

    // Show the row as stored.
    QVariantList zapisany;
    try {
        zapisany = CzytajWiersz(rowid);
    } catch (const DbError &) {
        // stored; the grid keeps what was typed until the table is opened again
    }
    if (zapisany.isEmpty()) {
        for (int k = 0; k < m_pola.size(); ++k)
            zapisany.append(m_wpisane.contains(k) ? QVariant(m_wpisane.value(k)) : QVariant());
    }
    if (NowyWiersz(w)) {
        // the typed new row becomes a stored one; a fresh new row follows while adding is allowed
        if (m_dodawanie)
            beginInsertRows({}, w + 1, w + 1);
        m_wiersze.append({rowid, zapisany});
        m_edytowany = -1;
        m_wpisane.clear();
        if (m_dodawanie)
            endInsertRows();
    } else {
        m_wiersze[w] = {rowid, zapisany};
        m_edytowany = -1;
        m_wpisane.clear();
    }
    emit dataChanged(index(w, 0), index(w, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, w, w);
    return true;
}

void frmBazaBezpModel::AnulujWiersz()
{
    if (m_edytowany < 0)
        return;
    const int w = m_edytowany;
    if (NowyWiersz(w) && !m_dodawanie) {
        beginRemoveRows({}, w, w);
        m_edytowany = -1;
        m_wpisane.clear();
        endRemoveRows();
        return;
    }
    m_edytowany = -1;
    m_wpisane.clear();
    emit dataChanged(index(w, 0), index(w, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, w, w);
}

bool frmBazaBezpModel::UsunWiersze(QList<int> wiersze)
{
    std::sort(wiersze.begin(), wiersze.end(), std::greater<int>());
    wiersze.erase(std::unique(wiersze.begin(), wiersze.end()), wiersze.end());
    for (int w : wiersze) {
        if (w < 0 || w >= m_wiersze.size())
            continue;
        try {
            m_baza->remove(m_tabela, QStringLiteral("rowid"), m_wiersze.at(w).rowid);
        } catch (const DbError &e) {
            platform::ui::MsgBox(TekstBleduBazy(e), platform::ui::vbCritical);
            return false;
        }
        beginRemoveRows({}, w, w);
        m_wiersze.removeAt(w);
        if (m_edytowany == w) {
            m_edytowany = -1;
            m_wpisane.clear();
        } else if (m_edytowany > w) {
            --m_edytowany;
        }
        endRemoveRows();
    }
    return true;
}

// ---- window ------------------------------------------------------------------------

frmBazaBezp *frmBazaBezp::Utworz(bool prawoAdmin, Database *baza, QWidget *parent)
{
    if (!common::checkRight(prawoAdmin))
        return nullptr;
    return new frmBazaBezp(baza, parent);
}

frmBazaBezp::frmBazaBezp(Database *baza, QWidget *parent) : QWidget(parent), m_baza(baza)
{
    setObjectName(QStringLiteral("frmBazaBezp"));
    setWindowTitle(QStringLiteral("Bezpośredni dostęp do danych"));
    resize(9180 / Twip, 5295 / Twip);

    lblUwaga = new QLabel(QStringLiteral("UWAGA: nieprawidłowa ingerencja w bazę może naruszyć integralność danych"),
                          this);
    lblUwaga->setObjectName(QStringLiteral("lblUwaga"));
    lblUwaga->setStyleSheet(QStringLiteral("color: red;"));
    lblUwaga->setGeometry(4, 2, 6000 / Twip, 16);

    lblTablica = new QLabel(QStringLiteral("Tablica"), this);
    lblTablica->setObjectName(QStringLiteral("lblTablica"));
    lblTablica->setGeometry(4, 22, 50, 20);
    lstCO = new QComboBox(this);
    lstCO->setObjectName(QStringLiteral("lstCO"));
    lstCO->setGeometry(56, 21, 3600 / Twip, 22);

    Data1 = new QWidget(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setGeometry(4, 46, 3600 / Twip + 52, 22);
    auto *pasek = new QHBoxLayout(Data1);
    pasek->setContentsMargins(0, 0, 0, 0);
    pasek->setSpacing(0);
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
        if (i == 2)
            pasek->addStretch();
        pasek->addWidget(b);
    }

    auto *ramka = new QGroupBox(QStringLiteral("Pozwól na "), this);
    ramka->setObjectName(QStringLiteral("Frame1"));
    ramka->setGeometry(6480 / Twip, 0, 2580 / Twip, GoraSiatki - 2);
    auto *uklad = new QVBoxLayout(ramka);
    uklad->setContentsMargins(6, 0, 6, 0);
    uklad->setSpacing(0);
    const char *const napisy[] = {"Wprowadzanie nowych", "Aktualizację", "Usuwanie"};
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(napisy[i]), ramka);
        c->setObjectName(QStringLiteral("chkMozna_%1").arg(i));
        chkMozna.append(c);
        uklad->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &frmBazaBezp::chkMozna_Click);
    }

    m_model = new frmBazaBezpModel(this);
    auto *siatka = new Siatka(this);
    lista = siatka;
    lista->setObjectName(QStringLiteral("lista"));
    lista->setModel(m_model);
    lista->setGeometry(4, GoraSiatki, 9045 / Twip, 4185 / Twip);
    lista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    lista->installEventFilter(this);
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmBazaBezp::WierszZmieniony);

    connect(lstCO, &QComboBox::activated, this, &frmBazaBezp::lstCO_Click);
    Form_Load();
}

void frmBazaBezp::Form_Load()
{
    if (!m_baza)
        return;
    QStringList tabele;
    try {
        tabele = m_baza->tableNames();
    } catch (const DbError &e) {
        platform::ui::MsgBox(TekstBleduBazy(e), platform::ui::vbCritical);
    }
    for (const QString &t : tabele) {
        // the engine's own tables are not for editing
        if (t.startsWith(QLatin1String("MSYS"), Qt::CaseInsensitive)
            || t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        lstCO->addItem(t);
    }
    lstCO->setCurrentIndex(-1);
}

void frmBazaBezp::lstCO_Click(int pozycja)
{
    // choosing the shown table again reads it afresh
    if (!ZapiszBiezacy()) {
        lstCO->setCurrentIndex(m_pozycja);
        return;
    }
    const QString tabela = lstCO->itemText(pozycja);
    try {
        platform::ui::BusyPointer zajety;
        m_model->Otworz(m_baza, tabela);
    } catch (const DbError &e) {
        m_model->Zamknij();
        platform::ui::MsgBox(QStringLiteral("Nie można otworzyć tablicy %1.\n%2 - %3")
                                 .arg(Cudzyslow(tabela), QString::number(e.number()), e.text()),
                             platform::ui::vbCritical);
    }
    m_pozycja = pozycja;
}

bool frmBazaBezp::ZapiszBiezacy()
{
    static_cast<Siatka *>(lista)->ZatwierdzEdycje();
    return m_model->ZapiszWiersz();
}

void frmBazaBezp::chkMozna_Click()
{
    // typing done under the old permissions is stored under them first
    if (!ZapiszBiezacy()) {
        chkMozna[0]->setChecked(m_model->Dodawanie());
        chkMozna[1]->setChecked(m_model->Zmiany());
        chkMozna[2]->setChecked(m_model->Usuwanie());
        return;
    }
    m_model->UstawUprawnienia(chkMozna[0]->isChecked(), chkMozna[1]->isChecked(), chkMozna[2]->isChecked());
}

void frmBazaBezp::Data1_Przejdz(int przycisk)
{
    if (!ZapiszBiezacy())
        return;
    const int wierszy = m_model->rowCount();
    if (wierszy == 0)
        return;
    const QModelIndex biezacy = lista->currentIndex();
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

void frmBazaBezp::WierszZmieniony(const QModelIndex &biezacy, const QModelIndex &poprzedni)
{
    if (m_cofanie || !poprzedni.isValid() || poprzedni.row() != m_model->EdytowanyWiersz()
        || (biezacy.isValid() && biezacy.row() == poprzedni.row()))
        return;
    // leaving a typed row stores it; a refused row keeps the cursor and the typing
    if (!m_model->ZapiszWiersz()) {
        m_cofanie = true;
        lista->setCurrentIndex(poprzedni);
        m_cofanie = false;
    }
}

bool frmBazaBezp::eventFilter(QObject *obiekt, QEvent *event)
{
    // Esc outside a cell drops the typing of the row, as a data grid does
    if (obiekt == lista && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !static_cast<Siatka *>(lista)->Edycja()
        && m_model->EdytowanyWiersz() >= 0) {
        m_model->AnulujWiersz();
        return true;
    }
    if (obiekt == lista && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && !static_cast<Siatka *>(lista)->Edycja()) {
        if (m_model->Usuwanie()) {
            QList<int> wiersze;
            for (const QModelIndex &i : lista->selectionModel()->selectedRows())
                wiersze << i.row();
            m_model->UsunWiersze(wiersze);
        }
        return true;
    }
    return QWidget::eventFilter(obiekt, event);
}

void frmBazaBezp::Form_Resize()
{
    if (Zminimalizowane(this))
        return;
    lista->resize(std::max(0, width() - 120 / Twip), std::max(0, height() - 60 / Twip - GoraSiatki));
}

void frmBazaBezp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBazaBezp::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmBazaBezp::closeEvent(QCloseEvent *event)
{
    if (!ZapiszBiezacy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace magazyn
