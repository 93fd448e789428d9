#pragma once
// Dialogs of the company list: a new company, and the choice of a company (with renaming and
// the start-up mark).

#include "components/companies/CompanyStore.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace components::companies {

class NewCompanyDialog : public QDialog {
    Q_OBJECT
public:
    // `warehouseMode`: offer the choice of the warehouse mode (magazyn).
    NewCompanyDialog(const QStringList &templates, bool warehouseMode, QWidget *parent = nullptr);

    // Called by "Utwórz" with the typed name and the warehouse mode (1-6, else 0); the dialog
    // closes when it returns true.
    void setCreate(std::function<bool(const QString &, qint32)> create) { m_create = std::move(create); }

private:
    void cmdOK_Click();

    QLineEdit *txtNazwa;
    QComboBox *cboSzablon;
    QComboBox *cboTryb = nullptr;
    std::function<bool(const QString &, qint32)> m_create;
};

class ChooseCompanyDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChooseCompanyDialog(CompanyStore &store, QWidget *parent = nullptr);

    QString chosenPath() const { return m_path; }

private:
    void fill(const QString &selectSuffix = QString());
    // The company of the chosen row; says so and gives nothing when no row is chosen.
    std::optional<Company> chosen();
    void cmdOtworz_Click();
    void cmdZmienNazwe_Click();
    void cmdStartowa_Click();

    CompanyStore &m_store;
    QTreeWidget *lstFirmy;
    QString m_path;
};

} // namespace components::companies
