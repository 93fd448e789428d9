#pragma once
// The base of the report windows of the programs ("frmraport"): three tabs (the heading,
// the data rows, the summary rows), the print button with its orientation list, the load
// and resize layout, the refresh and the printout "raport" from a read-only copy. Each
// program's window gives the heading, the columns and the rows of its report kinds.

#include "common/print/ReportSnapshots.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <exception>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform::grid {
class GridView;
class RecordSetModel;
} // namespace platform::grid

namespace common {

// The rows a fill adds: data rows and summary rows, each the first column's text and then
// the values of the following columns (a Null value shows empty).
struct ReportRows {
    QList<QVariantList> wiersze;
    QList<QVariantList> podsumowania;
    int zakladka = 0; // a tab the report asks to show when it is filled (1..3), 0 none

    void DodajWiersz(const QString &tekst, QVariantList pola = {})
    {
        pola.prepend(tekst);
        wiersze.append(std::move(pola));
    }
    void DodajPodsumowanie(const QString &tekst, QVariantList pola = {})
    {
        pola.prepend(tekst);
        podsumowania.append(std::move(pola));
    }
};

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // `background` shows around the tabs; `orientation` is the choice of a newly loaded
    // window (0 "Pionowo", 1 "Poziomo").
    ReportWindow(QColor background, int orientation, QWidget *parent = nullptr);
    ~ReportWindow() override;

    // The heading text, lines joined by CR LF (what the user may have edited).
    QString naglowek() const;
    void ustawNaglowek(const QString &tekst);
    // The data list's columns; its rows go with them.
    void ustawKolumny(const QList<ListColumn> &kolumny);
    const QList<ListColumn> &kolumny() const { return m_kolumny; }

    // Fills the rows again under the same heading and columns.
    Q_INVOKABLE void Odswiez();
    // Empties both lists and fills them with the program's rows. A fill that fails keeps the
    // rows added so far, shows the list and says why.
    void FillRaport();

    // What the window shows, as the printout "raport" takes it.
    std::shared_ptr<RaportSnapshot> migawka() const;
    // Text of a cell of the data or summary list.
    QString komorka(int wiersz, int kolumna) const;
    QString podsumowanie(int wiersz, int kolumna) const;
    int iloscWierszy() const;
    int iloscPodsumowan() const;

    QTabWidget *Zakladki; // its pages are empty: the three lists lie over its body
    QPlainTextEdit *txtNaglowek;
    platform::grid::GridView *Lista;
    platform::grid::GridView *lvPodsumowania;
    QPushButton *cmddrukuj;
    QComboBox *lstOrient;

protected:
    // The rows of the report shown; throws to end the fill (the rows so far stay).
    virtual void wypelnijWiersze(ReportRows &wiersze) = 0;
    // Tells why a fill ended; the program shows its engine's errors.
    virtual void pokazBladWypelniania(const std::exception &blad);
    // The first showing: sized to the area it lives in less 100 twips on every side.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void OdswiezRaport();
    void Zakladki_Click();
    void cmddrukuj_Click();

private:
    platform::grid::RecordSetModel *m_lista;
    platform::grid::RecordSetModel *m_podsumowania;
    QList<ListColumn> m_kolumny;
    // Loads rows into a list, keeping the widths of its columns.
    void zaladuj(platform::grid::GridView *view, platform::grid::RecordSetModel *model,
                 const QList<ListColumn> &kolumny, QList<QVariantList> rows);

    bool m_zaladowane = false;
};

} // namespace common
