#pragma once
// The system printer (or a PDF file) as a print device. The pages of a document are
// kept until endDoc and then painted onto the printer in one job, so an abandoned
// document (killDoc) never reaches the printer.

#include "platform/print/PrintDevice.h"

#include <QPrinter>
#include <QStringList>
#include <memory>

namespace platform::print {

class PrinterDevice final : public PrintDevice {
public:
    // The system's default printer; the PDF file named by the environment variable
    // SUITE_PDF_PRINTER when it is set (a machine without printers, the tests of a program run
    // as a process).
    static std::unique_ptr<PrinterDevice> systemDefault();
    // A printer by its system name; throws PrintError when there is no such printer.
    static std::unique_ptr<PrinterDevice> named(const QString &printerName);
    // A PDF file on A4 paper with an office printer's margins. A second document of the same device goes to
    // "<name>-2.pdf", the third to "<name>-3.pdf", and so on.
    static std::unique_ptr<PrinterDevice> pdf(const QString &fileName);

    PageGeometry geometry() const override;

    bool isPdf() const { return m_pdfBase.size() > 0; }
    QString printerName() const { return m_printer.printerName(); }
    int resolution() const { return m_printer.resolution(); }
    // Files written so far (PDF output).
    const QStringList &writtenFiles() const { return m_written; }

protected:
    const TextMetrics &metrics() const override { return m_metrics; }
    double pixelTwips() const override { return TwipsPerInch / m_printer.resolution(); }
    bool applyLayout(const QPageSize &paper, Orientation orientation) override;
    bool acceptCopies(int copies) override;
    void documentEnded(const QList<Page> &pages) override;

private:
    explicit PrinterDevice(const QString &pdfFile);
    QPageLayout layoutOf(const PageGeometry &geometry) const;

    QPrinter m_printer;
    FontMetrics m_metrics;
    QString m_pdfBase;
    QStringList m_written;
};

} // namespace platform::print
