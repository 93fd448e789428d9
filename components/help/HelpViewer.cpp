#include "components/help/HelpViewer.h"

#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace components::help {

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmPomoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pomoc"));
    resize(760, 560);

    auto *cmdWstecz = new QPushButton(QStringLiteral("< Wstecz"), this);
    cmdWstecz->setObjectName(QStringLiteral("cmdWstecz"));
    cmdWstecz->setEnabled(false);
    auto *cmdDalej = new QPushButton(QStringLiteral("Dalej >"), this);
    cmdDalej->setObjectName(QStringLiteral("cmdDalej"));
    cmdDalej->setEnabled(false);
    auto *cmdZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    cmdZamknij->setObjectName(QStringLiteral("cmdZamknij"));
    txtStrona = new QTextBrowser(this);
    txtStrona->setObjectName(QStringLiteral("txtStrona"));
    txtStrona->setOpenExternalLinks(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdWstecz);
    buttons->addWidget(cmdDalej);
    buttons->addStretch();
    buttons->addWidget(cmdZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtStrona);

    connect(cmdWstecz, &QPushButton::clicked, txtStrona, &QTextBrowser::backward);
    connect(cmdDalej, &QPushButton::clicked, txtStrona, &QTextBrowser::forward);
    connect(txtStrona, &QTextBrowser::backwardAvailable, cmdWstecz, &QPushButton::setEnabled);
    connect(txtStrona, &QTextBrowser::forwardAvailable, cmdDalej, &QPushButton::setEnabled);
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(txtStrona, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(QStringLiteral("Pomoc - %1").arg(txtStrona->documentTitle())); });
}

void HelpWindow::showFile(const QString &file, const QString &anchor)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    txtStrona->setSource(url);
}

void HelpViewer::Pokaz()
{
    const QUrl web(m_address);
    if (web.scheme() == QLatin1String("http") || web.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(web);
        return;
    }
    const qsizetype hash = m_address.lastIndexOf(QLatin1Char('#'));
    QString file = hash < 0 ? m_address : m_address.left(hash);
    const QString anchor = hash < 0 ? QString() : m_address.mid(hash + 1);
    if (!QFileInfo(file).isFile())
        file.replace(QLatin1Char('\\'), QLatin1Char('/')); // a folder written the Windows way
    if (!QFileInfo(file).isFile()) {
        platform::ui::MsgBox(QStringLiteral("Nie znaleziono pliku pomocy:\n%1").arg(QDir::toNativeSeparators(file)),
                             platform::ui::vbExclamation, QStringLiteral("Pomoc"));
        return;
    }
    if (!m_window)
        m_window = new HelpWindow(m_owner);
    m_window->showFile(file, anchor);
    m_window->show();
    m_window->raise();
}

} // namespace components::help
