#include "platform/print/PrinterDevice.h"

#include "platform/print/PageRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace platform::print {

namespace {

QPageLayout::Orientation qtOrientation(Orientation o)
{
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

PrinterDevice::PrinterDevice(const QString &pdfFile)
    : m_printer(QPrinter::HighResolution), m_metrics(&m_printer), m_pdfBase(pdfFile)
{
    m_printer.setFullPage(true); // device 0,0 is the sheet's corner; the margins are ours
    m_printer.setDocName(QCoreApplication::applicationName());
    if (isPdf()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(pdfFile);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setPageOrientation(QPageLayout::Portrait);
    }
}

std::unique_ptr<PrinterDevice> PrinterDevice::systemDefault()
{
    // a machine without a printer may name a PDF file that stands for its default printer
    if (const QString file = qEnvironmentVariable("SUITE_PDF_PRINTER"); !file.isEmpty())
        return pdf(file);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError(u"Nie ma zainstalowanej drukarki."_s);
    return named(info.printerName());
}

std::unique_ptr<PrinterDevice> PrinterDevice::named(const QString &printerName)
{
    if (QPrinterInfo::printerInfo(printerName).isNull())
        throw PrintError(u"Nie ma drukarki „%1”."_s.arg(printerName));
    std::unique_ptr<PrinterDevice> device(new PrinterDevice(QString()));
    device->m_printer.setPrinterName(printerName);
    return device;
}

std::unique_ptr<PrinterDevice> PrinterDevice::pdf(const QString &fileName)
{
    if (fileName.isEmpty())
        throw PrintError(u"Nie podano nazwy pliku wydruku."_s);
    return std::unique_ptr<PrinterDevice>(new PrinterDevice(fileName));
}

PageGeometry PrinterDevice::geometry() const
{
    QPageLayout layout = m_printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    PageGeometry g;
    g.paper = layout.pageSize();
    g.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    // A PDF file has no unprintable edge of its own; it keeps an office printer's, so that a
    // file printed later loses nothing at the sheet's edge.
    g.margins = isPdf() ? PageGeometry::officeMargins() : layout.minimumMargins() * TwipsPerPoint;
    return g;
}

bool PrinterDevice::applyLayout(const QPageSize &paper, Orientation orientation)
{
    if (!m_printer.pageLayout().pageSize().isEquivalentTo(paper) && !m_printer.setPageSize(paper))
        return false;
    return m_printer.pageLayout().orientation() == qtOrientation(orientation)
        || m_printer.setPageOrientation(qtOrientation(orientation));
}

bool PrinterDevice::acceptCopies(int copies)
{
    // A PDF file holds one copy; a printer without a copy count gets one run per copy.
    return copies == 1 || (!isPdf() && m_printer.supportsMultipleCopies());
}

void PrinterDevice::documentEnded(const QList<Page> &pages)
{
    QString target = m_printer.printerName();
    if (isPdf()) {
        target = m_pdfBase;
        if (!m_written.isEmpty()) {
            const QFileInfo base(m_pdfBase);
            target = base.dir().filePath(u"%1-%2.%3"_s
                                             .arg(base.completeBaseName())
                                             .arg(m_written.size() + 1)
                                             .arg(base.suffix()));
        }
        m_printer.setOutputFileName(target);
    } else {
        m_printer.setCopyCount(copies());
    }

    const PageGeometry keep = geometry();
    const auto fail = [&] {
        applyLayout(keep.paper, keep.orientation);
        throw PrintError(u"Nie można wydrukować na „%1”."_s.arg(target));
    };
    if (!applyLayout(pages.first().geometry.paper, pages.first().geometry.orientation))
        fail();
    QPainter painter;
    if (!painter.begin(&m_printer))
        fail();
    const double scale = m_printer.resolution() / TwipsPerInch;
    for (int i = 0; i < pages.size(); ++i) {
        const PageGeometry &g = pages.at(i).geometry;
        if (i > 0 && (!applyLayout(g.paper, g.orientation) || !m_printer.newPage())) {
            painter.end();
            if (isPdf())
                QFile::remove(target);
            fail();
        }
        paintPage(painter, pages.at(i), g.printable().topLeft() * scale, scale);
    }
    if (!painter.end())
        fail();
    applyLayout(keep.paper, keep.orientation);
    if (isPdf())
        m_written.append(target);
}

} // namespace platform::print
