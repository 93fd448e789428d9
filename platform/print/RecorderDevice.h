#pragma once
// A print device for tests: keeps every primitive of every document and measures
// text with fixed figures that depend on no installed font.

#include "platform/print/PrintDevice.h"

#include <QList>

namespace platform::print {

class RecorderDevice final : public PrintDevice {
public:
    explicit RecorderDevice(const PageGeometry &geometry = PageGeometry::a4()) : PrintDevice(geometry) {}

    // The measuring figures; a test may change them before drawing.
    FixedMetrics &fixedMetrics() { return m_metrics; }
    // Makes the device refuse any copy count above 1, like a driver without copies.
    void setRefuseCopies(bool refuse) { m_refuseCopies = refuse; }

    // Documents ended so far, each as its pages.
    const QList<QList<Page>> &documents() const { return m_documents; }
    int killedCount() const { return m_killed; }

    // Texts drawn on page n (1-based) of the document being drawn or ended last.
    QList<Primitive> items(int page, Kind kind) const;
    QStringList texts(int page) const;
    // The first text equal to the given one on page n, or on any page when n is 0.
    const Primitive *findText(const QString &text, int page = 0) const;

protected:
    const TextMetrics &metrics() const override { return m_metrics; }
    bool acceptCopies(int copies) override { return copies == 1 || !m_refuseCopies; }
    void documentEnded(const QList<Page> &pages) override { m_documents.append(pages); }
    void documentKilled() override { ++m_killed; }

private:
    FixedMetrics m_metrics;
    bool m_refuseCopies = false;
    QList<QList<Page>> m_documents;
    int m_killed = 0;
};

} // namespace platform::print
