#include "common/print/Drukuj.h"

#include "common/print/CopiesBox.h"
#include "common/print/PrintTarget.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/frmPrintkopie.h"
#include "common/procedures/NieZbudowane.h"

#include "platform/print/PreviewDevice.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using platform::print::PrintDevice;

namespace common::basPrint {

namespace {

void printError()
{
    platform::ui::MsgBox(u"Błąd wydruku"_s, platform::ui::vbExclamation, u"Błąd"_s);
}

// The printer run: one run with the printer's copy count when it takes it, else one run
// per copy; "FVS" always one run per copy, counting NrKopii.
void printerRun(const PrintRequest &request, PrintDevice &printer, int copies)
{
    PrintState &st = printState();
    printer.setFontBold(false);
    printer.setFontUnderline(false);
    printer.setFontItalic(false);
    printer.setFontTransparent(true);
    if (request.NazwaWydruku != u"FVS"_s) {
        if (UstawKopie(printer, copies) == -1) {
            WykonajWydruk(request, printer);
        } else {
            for (int i = 0; i < copies; ++i)
                WykonajWydruk(request, printer);
        }
    } else {
        UstawKopie(printer, 1);
        for (int i = 0; i < copies; ++i) {
            WykonajWydruk(request, printer);
            ++st.NrKopii;
        }
    }
}

// The job of a failed or abandoned run is thrown away; the printer's copy count goes back to 1.
void abandon(PrintDevice *device, int mode)
{
    if (!device)
        return;
    device->killDoc();
    if (mode == NaDrukarke)
        UstawKopie(*device, 1);
}

} // namespace

int UstawKopie(PrintDevice &printer, int kopie)
{
    return printer.setCopies(kopie) ? -1 : 0;
}

bool Drukuj(const PrintRequest &request, std::optional<int> tryb, std::optional<int> kopieZPodgladu)
{
    PrintState &st = printState();
    st.NrKopii = 1;
    st.ZapisPol = 0;
    int mode = !tryb ? NaPodglad : *tryb == BiezacyTryb ? st.TrybDruku : *tryb;

    switch (printoutStatus(request.NazwaWydruku)) {
    case PrintoutStatus::Unknown:
        printError();
        return false;
    case PrintoutStatus::Pending:
        // Said as the program says it of every function not built yet.
        NieZbudowane(u"Wydruk "_s + request.NazwaWydruku);
        return false;
    case PrintoutStatus::Ready:
        break;
    }

    int copies = StoredCopies();
    if (!kopieZPodgladu) {
        QWidget *owner = st.previewWindow ? st.previewWindow->window() : nullptr;
        const auto choice = AskCopies(copies, owner);
        if (!choice)
            return false;
        copies = choice->copies;
        mode = choice->preview ? NaPodglad : NaDrukarke;
    } else {
        copies = *kopieZPodgladu < 1 ? 1 : *kopieZPodgladu;
    }
    st.TrybDruku = mode;
    st.NazwaWydruku = request.NazwaWydruku;
    st.ParametrWydruku = request.ParametrWydruku;

    // Without a printer the printer's run writes a PDF file the user names.
    std::optional<PrintTarget> target;
    if (mode == NaDrukarke) {
        target = PrintTarget::choose(request);
        if (!*target)
            return false;
    }

    platform::ui::BusyPointer busy;
    PrintDevice *device = nullptr;
    try {
        if (mode == NaDrukarke) {
            device = target->device();
            printerRun(request, *device, copies);
            UstawKopie(*device, 1);
            target->tellFiles(copies);
        } else if (mode == NaPodglad) {
            frmDrukPreview *window = frmDrukPreview::loadForRun();
            device = &window->beginRun(request, copies);
            WykonajWydruk(request, *device);
            window->endRun();
        }
    } catch (const WydrukPrzerwany &) {
        abandon(device, mode);
        // nothing of the run is left to preview
        if (mode == NaPodglad)
            frmDrukPreview::abandonRun();
        return false;
    } catch (const NothingToPrint &e) {
        abandon(device, mode);
        if (mode == NaPodglad)
            frmDrukPreview::abandonRun(); // it would show an empty page
        platform::ui::MsgBox(e.message(), platform::ui::vbExclamation, u"Brak danych"_s);
        return false;
    } catch (const std::exception &) {
        abandon(device, mode);
        printError();
        return false;
    }
    return true;
}

bool Drukuj(const QString &nazwa, const QVariant &parametr, std::optional<int> tryb)
{
    PrintRequest request;
    request.NazwaWydruku = nazwa;
    request.ParametrWydruku = parametr.toString();
    return Drukuj(request, tryb);
}

} // namespace common::basPrint
