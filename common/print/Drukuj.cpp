#include "common/print/Drukuj.h"

#include "common/print/CopiesBox.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/frmPrintkopie.h"

#include "platform/print/PreviewDevice.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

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
    st.TrybDruku = mode;

    switch (printoutStatus(request.NazwaWydruku)) {
    case PrintoutStatus::Unknown:
        printError();
        return false;
    case PrintoutStatus::Pending:
        // Said as the program says it of every function not built yet.
        platform::ui::MsgBox(u"Funkcja „Wydruk %1” nie jest jeszcze zbudowana w tej wersji programu."_s.arg(
                                 request.NazwaWydruku),
                             platform::ui::vbInformation, u"Funkcja niedostępna"_s);
        return false;
    case PrintoutStatus::Ready:
        break;
    }

    int copies = StoredCopies();
    if (!kopieZPodgladu) {
        frmPrintkopie dialog(st.previewWindow ? st.previewWindow->window() : nullptr);
        dialog.chkpodglad->setChecked(mode == NaPodglad);
        dialog.txtkopie->setText(QString::number(copies));
        dialog.exec();
        if (dialog.Drukowac != -1)
            return false;
        copies = detail::copiesOf(dialog.txtkopie->text());
        mode = dialog.chkpodglad->isChecked() ? NaPodglad : NaDrukarke;
        st.TrybDruku = mode;
    } else {
        copies = *kopieZPodgladu < 1 ? 1 : *kopieZPodgladu;
    }
    st.NazwaWydruku = request.NazwaWydruku;
    st.ParametrWydruku = request.ParametrWydruku;

    platform::ui::BusyPointer busy;
    PrintDevice *device = nullptr;
    try {
        if (mode == NaDrukarke) {
            device = ProgramPrinter();
            if (!device)
                throw platform::print::PrintError(u"Nie ma drukarki."_s);
            printerRun(request, *device, copies);
            UstawKopie(*device, 1);
        } else if (mode == NaPodglad) {
            frmDrukPreview *window = frmDrukPreview::load();
            device = &window->beginRun(request, copies);
            WykonajWydruk(request, *device);
            window->endRun();
        }
    } catch (const std::exception &e) {
        if (device) {
            device->killDoc();
            if (mode == NaDrukarke)
                UstawKopie(*device, 1);
        }
        if (const auto *nothing = dynamic_cast<const NothingToPrint *>(&e)) {
            if (mode == NaPodglad && st.previewWindow)
                platform::ui::closeWindow(st.previewWindow); // it would show an empty page
            platform::ui::MsgBox(nothing->message(), platform::ui::vbExclamation, u"Brak danych"_s);
        } else {
            printError();
        }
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
