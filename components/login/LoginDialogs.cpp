#include "components/login/LoginDialogs.h"

#include "components/login/PasswordHash.h"
#include "components/login/UserStore.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace components::login {

namespace {

const QString kAdminName = QString::fromLatin1(kAdmin);

QLineEdit *passwordEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// OK and Cancel buttons at the bottom of a dialog; Cancel rejects it.
QHBoxLayout *okCancel(QDialog *dialog, const QString &okCaption, const std::function<void()> &onOk)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = button("cmdOK", okCaption, dialog);
    ok->setDefault(true);
    QPushButton *cancel = button("cmdAnuluj", u"Anuluj"_s, dialog);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, [onOk] { guarded(onOk); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// Says what is wrong with a new password typed twice; true when it is acceptable.
bool acceptableNewPassword(QLineEdit *first, QLineEdit *second)
{
    const QString problem = checkNewPassword(first->text(), second->text());
    if (problem.isEmpty())
        return true;
    MsgBox(problem, vbExclamation, u"Hasło"_s);
    first->clear();
    second->clear();
    first->setFocus();
    return false;
}

QString quoted(const QString &name) { return u"„%1”"_s.arg(name); }

// Enter in a field of `fields` but the last moves to the next one, so OK (the default button)
// is pressed only once every field has been passed, never with a password half typed.
class EnterToNext final : public QObject {
public:
    EnterToNext(QWidget *owner, QList<QLineEdit *> fields) : QObject(owner), m_fields(std::move(fields))
    {
        for (QLineEdit *f : m_fields)
            f->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const qsizetype at = m_fields.indexOf(static_cast<QLineEdit *>(watched));
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0 && at + 1 < m_fields.size()) {
                m_fields[at + 1]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QLineEdit *> m_fields;
};

} // namespace

bool guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const platform::db::DbError &e) {
        MsgBox(u"Błąd pliku użytkowników (%1): %2"_s.arg(e.number()).arg(e.text()), vbCritical,
               u"Błąd"_s);
    } catch (const std::exception &e) {
        MsgBox(u"Błąd: %1"_s.arg(QString::fromUtf8(e.what())), vbCritical, u"Błąd"_s);
    }
    return false;
}

// ---------------------------------------------------------------------------------------

LoginDialog::LoginDialog(UserStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(u"frmLogowanie"_s);
    setWindowTitle(u"Logowanie"_s);
    txtUzytkownik = new QLineEdit(this);
    txtUzytkownik->setObjectName(u"txtUzytkownik"_s);
    txtUzytkownik->setMaxLength(50);
    txtHaslo = passwordEdit("txtHaslo", this);

    auto *form = new QFormLayout;
    form->addRow(u"Użytkownik:"_s, txtUzytkownik);
    form->addRow(u"Hasło:"_s, txtHaslo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, u"OK"_s, [this] { cmdOK_Click(); }));
    new EnterToNext(this, {txtUzytkownik, txtHaslo});
}

void LoginDialog::cmdOK_Click()
{
    const QString name = m_store.verify(txtUzytkownik->text().trimmed(), txtHaslo->text());
    if (name.isEmpty()) {
        MsgBox(u"Nieprawidłowa nazwa użytkownika lub hasło."_s, vbExclamation, windowTitle());
        txtHaslo->clear();
        txtHaslo->setFocus();
        return;
    }
    m_user = name;
    accept();
}

// ---------------------------------------------------------------------------------------

FirstStartDialog::FirstStartDialog(UserStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(u"frmPierwszeUruchomienie"_s);
    setWindowTitle(u"Pierwsze uruchomienie"_s);
    txtHaslo = passwordEdit("txtHaslo", this);
    txtHaslo2 = passwordEdit("txtHaslo2", this);

    auto *info = new QLabel(u"Nie ma jeszcze żadnego użytkownika. Ustal hasło administratora "
                            "(użytkownik %1)."_s.arg(quoted(kAdminName)), this);
    info->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(u"Hasło:"_s, txtHaslo);
    form->addRow(u"Powtórz hasło:"_s, txtHaslo2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, u"OK"_s, [this] { cmdOK_Click(); }));
    new EnterToNext(this, {txtHaslo, txtHaslo2});
    // as wide as its title needs beside the title bar's icon and buttons, which cut it otherwise
    QFont tytul = font();
    tytul.setBold(true);
    setMinimumWidth(QFontMetrics(tytul).horizontalAdvance(windowTitle()) + 160);
}

void FirstStartDialog::cmdOK_Click()
{
    if (!acceptableNewPassword(txtHaslo, txtHaslo2))
        return;
    m_store.addUser(kAdminName, txtHaslo->text(), {kAdminName});
    accept();
}

// ---------------------------------------------------------------------------------------

AdminDialog::AdminDialog(UserStore &store, const QStringList &rightNames, QWidget *parent)
    : QDialog(parent), m_store(store), m_rightNames(rightNames)
{
    setObjectName(u"frmUzytkownicy"_s);
    setWindowTitle(u"Użytkownicy i ich prawa"_s);
    if (!m_rightNames.contains(kAdminName, Qt::CaseInsensitive))
        m_rightNames.prepend(kAdminName);

    lstUzytkownicy = new QListWidget(this);
    lstUzytkownicy->setObjectName(u"lstUzytkownicy"_s);

    auto *rightsBox = new QGroupBox(u"Prawa użytkownika"_s, this);
    auto *rightsLayout = new QVBoxLayout(rightsBox);
    for (int i = 0; i < m_rightNames.size(); ++i) {
        auto *check = new QCheckBox(m_rightNames[i], rightsBox);
        check->setObjectName(u"chkPrawo%1"_s.arg(i + 1));
        rightsLayout->addWidget(check);
        m_checks << check;
        if (m_rightNames[i].compare(kAdminName, Qt::CaseInsensitive) == 0)
            m_adminCheck = check;
    }
    connect(m_adminCheck, &QCheckBox::toggled, this, [this](bool on) { chkAdmin_Toggled(on); });
    QPushButton *cmdZapiszPrawa = button("cmdZapiszPrawa", u"Zapisz prawa"_s, rightsBox);
    rightsLayout->addWidget(cmdZapiszPrawa);
    rightsLayout->addStretch();

    auto *userBox = new QGroupBox(u"Użytkownik"_s, this);
    txtNazwa = new QLineEdit(userBox);
    txtNazwa->setObjectName(u"txtNazwa"_s);
    txtNazwa->setMaxLength(50);
    txtHaslo = passwordEdit("txtHaslo", userBox);
    txtHaslo2 = passwordEdit("txtHaslo2", userBox);
    auto *form = new QFormLayout(userBox);
    form->addRow(u"Nazwa nowego użytkownika:"_s, txtNazwa);
    form->addRow(u"Hasło:"_s, txtHaslo);
    form->addRow(u"Powtórz hasło:"_s, txtHaslo2);
    auto *userButtons = new QHBoxLayout;
    QPushButton *cmdDodaj = button("cmdDodaj", u"Dodaj"_s, userBox);
    QPushButton *cmdHaslo = button("cmdHaslo", u"Zmień hasło"_s, userBox);
    QPushButton *cmdUsun = button("cmdUsun", u"Usuń"_s, userBox);
    userButtons->addWidget(cmdDodaj);
    userButtons->addWidget(cmdHaslo);
    userButtons->addWidget(cmdUsun);
    form->addRow(userButtons);

    QPushButton *cmdZamknij = button("cmdZamknij", u"Zamknij"_s, this);

    auto *top = new QHBoxLayout;
    top->addWidget(lstUzytkownicy);
    top->addWidget(rightsBox);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(userBox);
    layout->addLayout(bottom);

    connect(lstUzytkownicy, &QListWidget::currentRowChanged, this, [this] { guarded([this] { showRights(); }); });
    connect(cmdDodaj, &QPushButton::clicked, this, [this] { guarded([this] { cmdDodaj_Click(); }); });
    connect(cmdHaslo, &QPushButton::clicked, this, [this] { guarded([this] { cmdHaslo_Click(); }); });
    connect(cmdUsun, &QPushButton::clicked, this, [this] { guarded([this] { cmdUsun_Click(); }); });
    connect(cmdZapiszPrawa, &QPushButton::clicked, this, [this] { guarded([this] { cmdZapiszPrawa_Click(); }); });
    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::accept);

    fillUsers();
}

void AdminDialog::fillUsers(const QString &select)
{
    lstUzytkownicy->clear();
    lstUzytkownicy->addItems(m_store.users());
    const auto found = lstUzytkownicy->findItems(select, Qt::MatchFixedString);
    lstUzytkownicy->setCurrentRow(found.isEmpty() ? 0 : lstUzytkownicy->row(found.first()));
    showRights();
}

void AdminDialog::showRights()
{
    const QListWidgetItem *item = lstUzytkownicy->currentItem();
    m_shownRights = item ? m_store.rights(item->text()) : QStringList();
    for (QCheckBox *check : m_checks)
        check->setChecked(m_shownRights.contains(check->text(), Qt::CaseInsensitive));
}

void AdminDialog::chkAdmin_Toggled(bool on)
{
    // The administrator holds every right.
    for (QCheckBox *check : m_checks) {
        if (check == m_adminCheck)
            continue;
        if (on)
            check->setChecked(true);
        check->setEnabled(!on);
    }
}

QString AdminDialog::chosenUser()
{
    if (const QListWidgetItem *item = lstUzytkownicy->currentItem())
        return item->text();
    MsgBox(u"Wybierz użytkownika z listy."_s, vbExclamation, windowTitle());
    return {};
}

void AdminDialog::cmdDodaj_Click()
{
    const QString name = txtNazwa->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(u"Podaj nazwę nowego użytkownika."_s, vbExclamation, windowTitle());
        txtNazwa->setFocus();
        return;
    }
    if (!m_store.find(name).isEmpty()) {
        MsgBox(u"Użytkownik %1 już istnieje."_s.arg(quoted(name)), vbExclamation, windowTitle());
        txtNazwa->setFocus();
        return;
    }
    if (!acceptableNewPassword(txtHaslo, txtHaslo2))
        return;
    m_store.addUser(name, txtHaslo->text());
    txtNazwa->clear();
    txtHaslo->clear();
    txtHaslo2->clear();
    fillUsers(name);
}

void AdminDialog::cmdHaslo_Click()
{
    const QString name = chosenUser();
    if (name.isEmpty() || !acceptableNewPassword(txtHaslo, txtHaslo2))
        return;
    const bool zmienione = m_store.setPassword(name, txtHaslo->text());
    txtHaslo->clear();
    txtHaslo2->clear();
    if (!zmienione) {
        MsgBox(u"Użytkownika %1 nie ma już w bazie: został usunięty na innym stanowisku. Hasło nie zostało "
               "zmienione."_s.arg(quoted(name)),
               vbExclamation, windowTitle());
        fillUsers(QString());
        return;
    }
    MsgBox(u"Hasło użytkownika %1 zostało zmienione."_s.arg(quoted(name)), vbInformation, windowTitle());
}

void AdminDialog::cmdUsun_Click()
{
    const QString name = chosenUser();
    if (name.isEmpty())
        return;
    if (m_store.isAdmin(name) && m_store.adminCount() <= 1) {
        MsgBox(u"Nie można usunąć ostatniego administratora."_s, vbExclamation, windowTitle());
        return;
    }
    if (MsgBox(u"Usunąć użytkownika %1?"_s.arg(quoted(name)), vbYesNo | vbQuestion | vbDefaultButton2,
               windowTitle()) != vbYes)
        return;
    if (!m_store.removeUser(name))
        MsgBox(u"Nie można usunąć ostatniego administratora."_s, vbExclamation, windowTitle());
    fillUsers();
}

void AdminDialog::cmdZapiszPrawa_Click()
{
    const QString name = chosenUser();
    if (name.isEmpty())
        return;
    QStringList granted;
    for (const QCheckBox *check : m_checks)
        if (check->isChecked())
            granted << check->text();
    const UserStore::RightsSave r = m_store.saveRights(name, granted, m_shownRights);
    switch (r.outcome) {
    case UserStore::RightsSave::Saved:
        m_shownRights = r.stored;
        MsgBox(u"Prawa użytkownika %1 zostały zapisane."_s.arg(quoted(name)), vbInformation, windowTitle());
        break;
    case UserStore::RightsSave::LastAdmin:
        MsgBox(u"Nie można odebrać prawa %1 ostatniemu administratorowi."_s.arg(quoted(kAdminName)),
               vbExclamation, windowTitle());
        m_adminCheck->setChecked(true);
        break;
    case UserStore::RightsSave::ChangedMeanwhile:
        MsgBox(u"Prawa użytkownika %1 zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały "
               "zapisane.\r\nZapisane prawa: %2."_s.arg(quoted(name),
                                                        r.stored.isEmpty() ? u"brak"_s : r.stored.join(u", "_s)),
               vbExclamation, windowTitle());
        showRights();
        break;
    case UserStore::RightsSave::UserGone:
        MsgBox(u"Użytkownika %1 usunięto w międzyczasie na innym stanowisku. Zmiany nie zostały zapisane."_s.arg(
                   quoted(name)),
               vbExclamation, windowTitle());
        fillUsers();
        break;
    }
}

} // namespace components::login
