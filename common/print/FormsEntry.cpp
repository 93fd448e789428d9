/*
 * Runs one print job by name: settles copies and output, records the job in the shared PrintState,
 * turns the paper, then draws on the printer, into a PDF file or into the preview window. Drukuj
 * only gathers the choices, and run() does the rest. A preview hands the request on with a reprint
 * callback that enters run() again, past the dialog, with the copies it is given. Failures in the
 * drawing part end as a message and a false result, after the started job has been thrown away.
 */
#include "common/print/FormsEntry.h"

#include "common/print/PrintState.h"
#include "common/print/PrintTarget.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/frmPrintkopie.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <optional>

using namespace Qt::StringLiterals;
using platform::print::Orientation;
using platform::print::PrintDevice;

namespace common::forms::basPrint {

namespace {

// The job once copies and output are settled.
bool run(const QString &nazwa, const QString &parametr, int orientacja, int tryb, int copies,
         const std::shared_ptr<const PrintSnapshot> &dane)
{
    PrintState &st = printState();
    copies = std::max(copies, 1);
    // Klepsydra(0) here is matched by Klepsydra(-1) before every return below; a new early return
    // needs it too.
    basForm::Klepsydra(0);
    st.ZapisPol = 0;
    st.NazwaWydruku = nazwa;
    st.ParametrWydruku = parametr;
    // The output in force is whatever the last job left in TrybDruku. A value other than 0 or 1
    // reaches neither output branch below, so nothing is drawn and the result is still true.
    if (tryb == JakWUstawieniach)
        tryb = st.TrybDruku;
    st.TrybDruku = tryb;
    // Unknown and pending names are refused alike, by which time the print state already carries
    // this job's name and mode.
    if (printoutStatus(nazwa) != PrintoutStatus::Ready) {
        platform::ui::MsgBox(u"Nieznana procedura wydruku"_s);
        basForm::Klepsydra(-1);
        return false;
    }
    PrintRequest request;
    request.NazwaWydruku = nazwa;
    request.ParametrWydruku = parametr;
    request.snapshot = dane;
    // The request has no field for the orientation, so the callback captures it by value. The
    // snapshot's shared pointer keeps the data alive for a reprint after the calling window has
    // closed.
    request.reprint = [orientacja](const PrintRequest &again, int kopie) {
        run(again.NazwaWydruku, again.ParametrWydruku, orientacja, NaDrukarke, kopie, again.snapshot);
    };
    st.OrientacjaWydruku = orientacja;
    // without a printer the printer's run writes a PDF file the user names; Cancel ends the job
    std::optional<PrintTarget> target;
    if (tryb == NaDrukarke) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        target = PrintTarget::choose(request);
        QGuiApplication::restoreOverrideCursor();
        if (!*target) {
            basForm::Klepsydra(-1);
            return false;
        }
    }
    PrintDevice *device = nullptr;
    bool ok = true;
    try {
        // A preview has no target, so the program's own printer is turned and has its font reset
        // as well, if there is one.
        PrintDevice *printer = target ? target->device() : ProgramPrinter();
        if (printer) {
            UstawOrientacjeDrukarki(*printer, orientacja);
            printer->setFontBold(false);
            printer->setFontUnderline(false);
            printer->setFontItalic(false);
        }
        if (tryb == NaDrukarke) {
            device = printer;
            // With 3 copies, a printer that takes the count runs the printout once; one that
            // refuses gets three runs.
            if (printer->setCopies(copies)) {
                WykonajWydruk(request, *printer);
            } else {
                for (int copy = 1; copy <= copies; ++copy)
                    WykonajWydruk(request, *printer);
            }
            printer->setCopies(1); // the next job starts from one copy
            target->tellFiles(copies);
        } else if (tryb == NaPodglad) {
            frmDrukPreview *window = frmDrukPreview::loadForRun();
            platform::print::PreviewDevice &pages = window->beginRun(request, copies);
            // The number is cast as it stands, so Pionowo and Poziomo must keep the values of
            // Orientation.
            pages.setOrientation(Orientation(orientacja));
            device = &pages;
            WykonajWydruk(request, pages);
            window->endRun();
        }
    } catch (const WydrukPrzerwany &) {
        // the printout has told the user why: nothing reaches the paper, no empty preview stays
        if (device) {
            // device is null when the failure came before an output was chosen; then there is no
            // job to throw away.
            device->killDoc();
            device->setCopies(1);
        }
        if (tryb == NaPodglad)
            frmDrukPreview::abandonRun();
        ok = false;
    } catch (const std::exception &e) {
        if (device) {
            device->killDoc();
            device->setCopies(1);
        }
        // the printer message only for what the printer failed; a PDF file or anything else
        // with its own cause
        const auto *urzadzenie = dynamic_cast<const platform::print::PrintError *>(&e);
        // NothingToPrint derives from PrintError, hence its separate exclusion: an empty document
        // is no printer failure.
        if (urzadzenie && !dynamic_cast<const NothingToPrint *>(&e) && !(target && target->isPdf()))
            platform::ui::MsgBox(basResource::LoadResString(80), platform::ui::vbExclamation,
                                 basResource::LoadResString(51));
        basMsg::PokazBlad(e);
        ok = false;
    }
    basForm::Klepsydra(-1);
    return ok;
}

} // namespace

void UstawOrientacjeDrukarki(PrintDevice &drukarka, int orientacja)
{
    // Any value other than Poziomo counts as portrait.
    const Orientation wanted = orientacja == Poziomo ? Orientation::Landscape : Orientation::Portrait;
    if (drukarka.orientation() != wanted && !drukarka.setOrientation(wanted))
        platform::ui::MsgBox(u"Nie mogę zmienić orientacji"_s, platform::ui::vbExclamation);
}

bool Drukuj(const QString &nazwa, const QVariant &parametr, int orientacja, int tryb, bool bezDialogu,
            std::shared_ptr<const PrintSnapshot> dane)
{
    int copies = StoredCopies(1);
    if (!bezDialogu) {
        QWidget *owner = printState().previewWindow ? printState().previewWindow->window() : nullptr;
        // the dialog works with the normal pointer whatever the caller's busy requests
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const auto choice = AskCopies(copies, owner);
        QGuiApplication::restoreOverrideCursor();
        if (!choice)
            return false;
        copies = choice->copies;
        // The dialog's answer replaces the caller's tryb, so JakWUstawieniach matters only with
        // bezDialogu.
        tryb = choice->preview ? NaPodglad : NaDrukarke;
    }
    return run(nazwa, parametr.toString(), orientacja, tryb, copies, dane);
}

} // namespace common::forms::basPrint
