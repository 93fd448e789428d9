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
    // The open window, loaded (as the main window's child when there is a host); a window just
    // loaded shows when its first run has drawn (endRun).
    static frmDrukPreview *load();
    ~frmDrukPreview() override;

    // A new run: fresh pages on the paper of the program's printer (without one, A4 with the margins a PDF keeps),
    // page 1 of 1, the copies box filled. While the run draws (and asks what it asks) the window
    // shows no blank page: a window already open keeps the pages it shows, and "Drukuj" waits.
    platform::print::PreviewDevice &beginRun(const PrintRequest &request, int copies);
    // After the run: its pages on view, "Zapisz" hidden, "Drukuj" ready, the window shown in its
    // normal state.
    void endRun();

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

    std::unique_ptr<platform::print::PreviewDevice> m_device;
    std::unique_ptr<platform::print::PreviewDevice> m_running; // the pages being drawn
    bool m_placed = false;                                      // shown and placed once
    PrintRequest m_request;
};

} // namespace common
