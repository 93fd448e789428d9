#pragma once
// Where a printer's run goes. With a printer (the one the program chose, else the system's
// default) the run goes to it. A machine without any printer prints into a PDF file: the user is
// asked for its name, the dialog proposing one made from the document; Cancel prints nothing and
// says nothing. Every print path of the three programs takes its printer from here.

#include <QString>
#include <memory>

namespace platform::print {
class PrintDevice;
class PrinterDevice;
}

namespace common {

struct PrintRequest;

class PrintTarget {
public:
    // The program's printer, or the PDF file the user names for `document` (a printout's name
    // and parameter, a document's number): "<document>.pdf" in the documents folder, any sign
    // other than a letter, digit, space or dash made "_". The name gets ".pdf" when it has none.
    static PrintTarget choose(const QString &document);
    // The same for a printout: the document named as its printout titles it ("PZ 12_2026"), else by
    // the printout's name and parameter ("FVS 12").
    static PrintTarget choose(const PrintRequest &request);

    // The device to print on; null when the user cancelled the file name.
    platform::print::PrintDevice *device() const { return m_device; }
    explicit operator bool() const { return m_device != nullptr; }
    // The run writes a PDF file (there is no printer).
    bool isPdf() const { return m_pdf != nullptr; }
    // After a PDF run whose printout was printed in several runs (each of its `copies`, the back
    // of a sheet after its front): tells the user the file of each and what each holds; nothing
    // for one file or a printer.
    void tellFiles(int copies = 1) const;

    PrintTarget(PrintTarget &&) noexcept;
    PrintTarget &operator=(PrintTarget &&) noexcept;
    ~PrintTarget();

private:
    PrintTarget();
    std::unique_ptr<platform::print::PrinterDevice> m_pdf;
    platform::print::PrintDevice *m_device = nullptr;
};

} // namespace common
