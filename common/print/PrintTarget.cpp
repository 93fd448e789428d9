#include "common/print/PrintTarget.h"

#include "common/print/PrintState.h"

#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace common {

PrintTarget::PrintTarget() = default;
PrintTarget::PrintTarget(PrintTarget &&) noexcept = default;
PrintTarget &PrintTarget::operator=(PrintTarget &&) noexcept = default;
PrintTarget::~PrintTarget() = default;

namespace {

// The PDF file the user names for the document; empty when cancelled.
QString askPdfFile(const QString &document)
{
    QString name = document.simplified();
    static const QRegularExpression other(u"[^\\w\\- ]"_s, QRegularExpression::UseUnicodePropertiesOption);
    name.replace(other, u"_"_s);
    platform::ui::FileDialog dialog;
    dialog.title = u"Zapisz wydruk do pliku PDF"_s;
    dialog.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.fileName = name + u".pdf"_s;
    dialog.filter = u"Pliki PDF (*.pdf)|*.pdf"_s;
    QString file = platform::ui::GetSaveFileName(dialog);
    if (!file.isEmpty() && !file.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        file += u".pdf"_s;
    return file;
}

} // namespace

PrintTarget PrintTarget::choose(const QString &document)
{
    PrintTarget target;
    target.m_device = ProgramPrinter();
    if (target.m_device)
        return target;
    const QString file = askPdfFile(document);
    if (file.isEmpty())
        return target;
    target.m_pdf = platform::print::PrinterDevice::pdf(file);
    target.m_device = target.m_pdf.get();
    return target;
}

void PrintTarget::tellFiles(int copies) const
{
    const QStringList files = m_pdf ? m_pdf->writtenFiles() : QStringList();
    if (files.size() < 2)
        return;
    // a PDF file holds one copy: each copy is a run of its own, each side of a sheet too
    const QString what = copies < 2 ? u"każdą stronę kartki"_s
        : files.size() > copies     ? u"każdą kopię i każdą stronę kartki"_s
                                    : u"każdą kopię"_s;
    QString text = u"Wydruk zapisano w %1 plikach PDF, %2 w osobnym pliku:"_s.arg(files.size()).arg(what);
    for (const QString &file : files)
        text += u"\n„%1”"_s.arg(QDir::toNativeSeparators(file));
    platform::ui::MsgBox(text, platform::ui::vbInformation, u"Wydruk do pliku"_s);
}

PrintTarget PrintTarget::choose(const PrintRequest &request)
{
    // the document is read for its title only when the file is asked for
    return choose(ProgramPrinter() ? request.NazwaWydruku : documentTitle(request));
}

} // namespace common
