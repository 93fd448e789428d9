#pragma once
// Help viewer component: shows a help document, optionally at a topic after "#".
// A caller creates it for one request: document, owner, then show.

#include <QString>

class QWidget;

class IHelpViewer {
public:
    virtual ~IHelpViewer() = default;

    // The address: a file path with an optional "#topic", or a web address.
    virtual void UstawDokument(const QString &adres) = 0;
    // The window the viewer belongs to (may be null).
    virtual void UstawWlasciciela(QWidget *wlasciciel) = 0;
    // Shows the document; the viewer window outlives this object.
    virtual void Pokaz() = 0;
};
