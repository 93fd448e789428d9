/*
 * Shows the company's first FIRMA row in the fields and writes the changed input back. Each
 * display also keeps the row as read in `m_wczytany`, which the save takes along with the fields,
 * so a display must come before a save. Entering and cancelling the edit both read the row again,
 * while a failed save leaves the fields as typed. The shared state is `m_pola`, which binds
 * controls to columns for both directions.
 */
#include "common/company/OknoFirmy.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/shell/StanProgramu.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace common {

OknoFirmy::OknoFirmy(Opis opis, QWidget *parent) : OknoDanych(PiecPrzyciskow(), parent), m_opis(std::move(opis))
{
    setObjectName(u"frmfirma"_s);
    setWindowTitle(u"Dane firmy"_s);
    bezMaksymalizacji();
    // Both tuples of this constructor are unpacked by position, so the names must stay in the
    // order in which the helper returns its controls.
    std::tie(cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec) =
        podlaczPrzyciski(*this, u"danefirmy"_s, true, [this] { cmdzmien_Click(); });

    QWidget *dane = dodajKartke(u"&Dane firmy"_s);
    m_siatka = new QGridLayout(dane);
    m_siatka->setContentsMargins(6, 6, 6, 6);
    m_siatka->setVerticalSpacing(2);
    std::tie(txtnazwa, txtnazwa1, txtulica, txtnrdomu, txtnrlokalu, txtkod, txtmiasto) =
        polaAdresu(*this, m_siatka, m_pola);
    podgladKlawiszy(this, [this](QKeyEvent *e) { return klawiszeOkna(this, e, 4); });
}

QLineEdit *OknoFirmy::dodajPole(const char *nazwa, int dlugosc, const QString &etykieta, int wiersz,
                                int kolumnaSiatki, const QString &kolumna, InputField::Kind rodzaj)
{
    return poleDanych(m_siatka, m_pola, nazwa, dlugosc, etykieta, wiersz, kolumnaSiatki, kolumna, rodzaj);
}

void OknoFirmy::Form_Load()
{
    zaladujOkno(*this, 9240, m_opis.wysokosc, [this] {
        PokazDane();
        BlokujPola(true);
    });
}

void OknoFirmy::PokazDane()
{
    platform::db::Database *db = m_opis.stan ? m_opis.stan->BazaDanych : nullptr;
    if (!db)
        return;
    // The lowest rowid is also the row StoreFirstRow rewrites, so what is shown and what is
    // compared are the same row.
    auto row = db->query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    m_wczytany = RowValues(row);
    PokazPola(m_pola, row);
    pokazReszte(*db);
}

void OknoFirmy::BlokujPola(bool zablokuj)
{
    OknoDanych::BlokujPola(zablokuj);
    if (zablokuj)
        zakladki->setFocus();
    else
        zaznaczPoleZakladki();
}

// The focus chain is a ring through the whole window, so the walk starts at the page and ends when
// it comes back to it. Widgets outside the page, disabled, hidden on it or not reachable by Tab
// are passed over; when none is left, nothing is selected.
void OknoFirmy::zaznaczPoleZakladki()
{
    if (zakladki->currentIndex() == 0) {
        basForm::Zaznacz(txtnazwa);
        return;
    }
    QWidget *strona = zakladki->currentWidget();
    for (QWidget *w = strona->nextInFocusChain(); w && w != strona; w = w->nextInFocusChain())
        if (strona->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(strona)) {
            basForm::Zaznacz(w);
            return;
        }
}

void OknoFirmy::cmdzmien_Click()
{
    // The row is read again so that the edit starts from what is stored now. The field is selected
    // once more at the end because filling the fields may undo the selection made by BlokujPola.
    BlokujPola(false);
    PokazDane();
    zaznaczPoleZakladki();
}

void OknoFirmy::cmdanuluj_Click()
{
    BlokujPola(true);
    PokazDane();
}

bool OknoFirmy::ZapiszDane()
{
    platform::db::Database *db = m_opis.stan ? m_opis.stan->BazaDanych : nullptr;
    if (!db)
        return false;
    if (basSprawdz::SprawdzPola(this, m_opis.nieznany) == -1)
        return false;
    if (basSprawdz::SprawdzPuste({txtnazwa}) == -1) {
        zakladki->setCurrentIndex(0);
        return false;
    }
    // The list is renamed only after the row is stored, so a refused row leaves the company's name
    // in the list alone.
    if (!ZapiszPierwszyWiersz(*db, u"FIRMA"_s, m_pola, dodatkowe(), windowTitle(),
                              [this](int i) { pokazDodatkowe(i); }, &m_wczytany))
        return false;
    return zmienNazweNaLiscie(m_opis.uslugi.firmy, m_opis.stan->KatalogAplikacji, *db, txtnazwa, m_opis.nazwa,
                              windowTitle());
}

void OknoFirmy::cmdok_Click()
{
    // The method can be invoked without a click, so the button's disabled state is checked here
    // too.
    if (!m_opis.stan || !m_opis.stan->BazaDanych || !cmdok->isEnabled())
        return;
    const bool zapisane = ZapiszDane();
    if (zapisane)
        poZapisie();
    if (m_opis.uslugi.LoadFirma)
        m_opis.uslugi.LoadFirma(); // the row may be stored even when the list refused the name
    if (zapisane) {
        BlokujPola(true);
        PokazDane(); // what is stored, in the window's own formats, not the typing
    }
}

} // namespace common
