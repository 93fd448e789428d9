#include "components/companies/CompanyDialogs.h"

#include "components/companies/CompanyList.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace components::companies {

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Warehouse modes in their order: entry n - 1 is mode n.
const QStringList kModes = {u"Standard"_s,       u"FIFO"_s,     u"LIFO"_s,
                            u"Srednia Wazona"_s, u"NoweFIFO"_s, u"NoweLIFO"_s};

} // namespace

NewCompanyDialog::NewCompanyDialog(const QStringList &templates, bool warehouseMode, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmNowaFirma"_s);
    setWindowTitle(u"Nowa firma"_s);
    txtNazwa = new QLineEdit(this);
    txtNazwa->setObjectName(u"txtNazwa"_s);
    txtNazwa->setMaxLength(50);
    cboSzablon = new QComboBox(this);
    cboSzablon->setObjectName(u"cboSzablon"_s);
    cboSzablon->addItems(templates);

    auto *form = new QFormLayout;
    form->addRow(u"Nazwa firmy:"_s, txtNazwa);
    form->addRow(u"Szablon:"_s, cboSzablon);
    if (warehouseMode) {
        cboTryb = new QComboBox(this);
        cboTryb->setObjectName(u"cboTryb"_s);
        cboTryb->addItems(kModes);
        form->addRow(u"Tryb magazynu:"_s, cboTryb);
    }

    QPushButton *ok = button("cmdOK", u"&Utwórz"_s, this);
    ok->setDefault(true);
    QPushButton *cancel = button("cmdAnuluj", u"&Anuluj"_s, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NewCompanyDialog::cmdOK_Click()
{
    const qint32 mode = cboTryb ? cboTryb->currentIndex() + 1 : 0;
    if (m_create && m_create(txtNazwa->text(), mode))
        accept();
}

ChooseCompanyDialog::ChooseCompanyDialog(CompanyStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(u"frmWyborFirmy"_s);
    setWindowTitle(u"Wybór firmy"_s);
    lstFirmy = new QTreeWidget(this);
    lstFirmy->setObjectName(u"lstFirmy"_s);
    lstFirmy->setHeaderLabels({u"Nazwa firmy"_s, u"Startowa"_s, u"Plik bazy danych"_s});
    lstFirmy->setRootIsDecorated(false);
    lstFirmy->header()->setStretchLastSection(true);
    lstFirmy->setMinimumWidth(520);

    QPushButton *cmdOtworz = button("cmdOtworz", u"&Otwórz"_s, this);
    cmdOtworz->setDefault(true);
    QPushButton *cmdZmienNazwe = button("cmdZmienNazwe", u"&Zmień nazwę..."_s, this);
    QPushButton *cmdStartowa = button("cmdStartowa", u"&Firma startowa"_s, this);
    QPushButton *cmdAnuluj = button("cmdAnuluj", u"&Anuluj"_s, this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdOtworz, cmdZmienNazwe, cmdStartowa, cmdAnuluj})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lstFirmy);
    layout->addLayout(buttons);

    connect(cmdOtworz, &QPushButton::clicked, this, [this] { cmdOtworz_Click(); });
    connect(lstFirmy, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOtworz_Click(); });
    connect(cmdZmienNazwe, &QPushButton::clicked, this, [this] { cmdZmienNazwe_Click(); });
    connect(cmdStartowa, &QPushButton::clicked, this, [this] { cmdStartowa_Click(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    fill();
}

void ChooseCompanyDialog::fill(const QString &selectSuffix)
{
    lstFirmy->clear();
    const QString startup = m_store.startupSuffix();
    for (const Company &c : m_store.companies()) {
        auto *item = new QTreeWidgetItem(lstFirmy, {c.name, c.suffix == startup ? u"tak"_s : QString(),
                                                     QDir::toNativeSeparators(c.path)});
        item->setData(0, Qt::UserRole, c.suffix);
        if (c.suffix == selectSuffix || (selectSuffix.isEmpty() && lstFirmy->topLevelItemCount() == 1))
            lstFirmy->setCurrentItem(item);
    }
    lstFirmy->resizeColumnToContents(0);
}

std::optional<Company> ChooseCompanyDialog::chosen()
{
    if (const QTreeWidgetItem *item = lstFirmy->currentItem()) {
        const QString suffix = item->data(0, Qt::UserRole).toString();
        for (const Company &c : m_store.companies())
            if (c.suffix == suffix)
                return c;
    }
    MsgBox(u"Wybierz firmę z listy."_s, vbExclamation, windowTitle());
    return std::nullopt;
}

void ChooseCompanyDialog::cmdOtworz_Click()
{
    const auto company = chosen();
    if (!company)
        return;
    if (!QFileInfo::exists(company->path)) {
        MsgBox(u"Nie znaleziono pliku bazy danych firmy „%1”:\n%2"_s
                   .arg(company->name, QDir::toNativeSeparators(company->path)),
               vbExclamation, windowTitle());
        return;
    }
    m_path = company->path;
    accept();
}

void ChooseCompanyDialog::cmdZmienNazwe_Click()
{
    const auto company = chosen();
    if (!company)
        return;
    const QString typed = InputBox(u"Nowa nazwa firmy:"_s, u"Zmiana nazwy firmy"_s, company->name);
    if (!typed.isEmpty() && renameCompany(m_store, *company, typed))
        fill(company->suffix);
}

void ChooseCompanyDialog::cmdStartowa_Click()
{
    const auto company = chosen();
    if (!company)
        return;
    // A second press on the start-up company takes the mark away.
    const bool marked = m_store.startupSuffix() == company->suffix;
    if (!m_store.setStartup(marked ? QString() : company->suffix))
        MsgBox(u"Nie udało się zapisać firmy startowej."_s, vbCritical, windowTitle());
    fill(company->suffix);
}

} // namespace components::companies
