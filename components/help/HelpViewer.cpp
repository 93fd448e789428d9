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

using namespace Qt::StringLiterals;

namespace components::help {

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmPomoc"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Pomoc"_s);
    resize(760, 560);

    auto *cmdWstecz = new QPushButton(u"< Wstecz"_s, this);
    cmdWstecz->setObjectName(u"cmdWstecz"_s);
    cmdWstecz->setEnabled(false);
    auto *cmdDalej = new QPushButton(u"Dalej >"_s, this);
    cmdDalej->setObjectName(u"cmdDalej"_s);
    cmdDalej->setEnabled(false);
    auto *cmdZamknij = new QPushButton(u"Zamknij"_s, this);
    cmdZamknij->setObjectName(u"cmdZamknij"_s);
    txtStrona = new QTextBrowser(this);
    txtStrona->setObjectName(u"txtStrona"_s);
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
            [this] { setWindowTitle(u"Pomoc - %1"_s.arg(txtStrona->documentTitle())); });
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
    if (web.scheme() == u"http"_s || web.scheme() == u"https"_s) {
        QDesktopServices::openUrl(web);
        return;
    }
    const qsizetype hash = m_address.lastIndexOf(u'#');
    QString file = hash < 0 ? m_address : m_address.left(hash);
    const QString anchor = hash < 0 ? QString() : m_address.mid(hash + 1);
    if (!QFileInfo(file).isFile())
        file.replace(u'\\', u'/'); // a folder written the Windows way
    if (!QFileInfo(file).isFile()) {
        platform::ui::MsgBox(u"Nie znaleziono pliku pomocy:\n%1"_s.arg(QDir::toNativeSeparators(file)),
                             platform::ui::vbExclamation, u"Pomoc"_s);
        return;
    }
    if (!m_window)
        m_window = new HelpWindow(m_owner);
    m_window->showFile(file, anchor);
    m_window->show();
    m_window->raise();
}

} // namespace components::help
