#pragma once
// The preview window "Podgląd wydruku": the pages of the last preview run, one at a time,
// with paging, printing the same request on the printer, and the copies for it.

#include "common/print/PrintState.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace platform::print {
class PreviewDevice;
}

namespace common {

class frmDrukPreview : public QWidget {
    Q_OBJECT
public:
    // The open window, or null.
    static frmDrukPreview *instance();
    // The open window, loaded and shown (as the main window's child when there is a host).
    static frmDrukPreview *load();
    // The open window, or one loaded for a run and not shown yet: it shows (as load shows it) when
    // the run has drawn its pages (endRun), so that what the run asks is never asked over a blank
    // preview.
    static frmDrukPreview *loadForRun();
    ~frmDrukPreview() override;

    // A new run: fresh pages on the paper of the program's printer (without one, A4 with the margins a PDF keeps),
    // page 1 of 1, the copies box filled, a window on view brought to its normal state. While
    // the run draws (and asks what it asks) the window keeps the pages it showed, and "Drukuj"
    // waits for the new.
    platform::print::PreviewDevice &beginRun(const PrintRequest &request, int copies);
    // After the run: its pages on view, "Zapisz" hidden, "Drukuj" ready, a window loaded for the
    // run shown.
    void endRun();
    // A run that leaves nothing to preview: the open window closes, and one loaded for the run and
    // never shown is gone at once (no dialog of a later run takes it for its owner).
    static void abandonRun();

    // Pages of the last run and the request they were drawn for.
    const platform::print::PreviewDevice *device() const { return m_device.get(); }
    const PrintRequest &request() const { return m_request; }

    void UpdateSuwaki();

    QWidget *Picture1;
    QPushButton *cmddrukuj;
    QPushButton *cmdzapisz;
    QPushButton *cmdmove[2];
    QLabel *txtnumerstrony;
    QLineEdit *txtkopie;
    QScrollArea *obszar; // holds the visible page
    QWidget *kartka;     // the visible page
    QLineEdit *PoleText; // template of an editable field on a page (hidden)
    QPushButton *cmdmax;

    void cmddrukuj_Click();
    void cmdzapisz_Click();
    void cmdmove_Click(int index);
    void cmdmax_Click();

protected:
    // Escape closes the preview.
    void keyPressEvent(QKeyEvent *event) override;

private:
    frmDrukPreview();
    void showPage();
    // Hosted, shown and placed, once.
    void present();

    std::unique_ptr<platform::print::PreviewDevice> m_device;
    std::unique_ptr<platform::print::PreviewDevice> m_running; // the pages being drawn
    bool m_presented = false;
    PrintRequest m_request;
};

} // namespace common
