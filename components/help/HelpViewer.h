#pragma once
// The help viewer component: a window of its own that shows an HTML help file at a topic
// (the part after "#" is an anchor), with back and forward buttons. A web address goes to
// the system browser.

#include "interfaces/IHelpViewer.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace components::help {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *owner = nullptr);

    // Shows the file, at the anchor when it is not empty.
    void showFile(const QString &file, const QString &anchor);
    QTextBrowser *browser() const { return txtStrona; }

private:
    QTextBrowser *txtStrona;
};

class HelpViewer : public IHelpViewer {
public:
    void UstawDokument(const QString &adres) override { m_address = adres; }
    void UstawWlasciciela(QWidget *wlasciciel) override { m_owner = wlasciciel; }
    void Pokaz() override;

    // The window shown by the last Pokaz (null when none was shown or it is closed).
    HelpWindow *window() const { return m_window; }

private:
    QString m_address;
    QPointer<QWidget> m_owner;
    QPointer<HelpWindow> m_window;
};

} // namespace components::help
