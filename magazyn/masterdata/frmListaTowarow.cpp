/*
 * Shows the goods of the current warehouse by department, with or without zero stocks, and hands a
 * chosen one back to a window that asked for it. Pokaz prepares a window that is not visible:
 * columns first, then departments, then rows, since the read uses both the price kind set with the
 * columns and the department current in the filter. WywolanieZ has to be set before Pokaz, because
 * the caller's form name decides between purchase and sale prices. An accepted choice or closing
 * the window drops the caller.
 */
#include "magazyn/masterdata/frmListaTowarow.h"

#include "common/lists/MemoryListModel.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Listy.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/settings/kelmar_konfiguracja.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

frmListaTowarow::frmListaTowarow(QWidget *parent) : PickListWindow(parent, 11745, 6630, 10455)
{
    setObjectName(u"frmListaTowarow"_s);
    setWindowTitle(u"Lista towarów"_s);
    Label1->setText(u"Działy"_s);
    filtr->setObjectName(u"grupyTow"_s);
    QWidget *top = Label1->parentWidget();
    Check2 = new QCheckBox(u"Szukaj w&ewnątrz"_s, top); // letters the window and the menu bar leave free
    Check2->setObjectName(u"Check2"_s);
    Check2->setGeometry(tw(8640), tw(90), tw(1725), tw(195));
    Check1 = new QCheckBox(u"Pokaż s&tany zerowe"_s, top);
    Check1->setObjectName(u"Check1"_s);
    Check1->setGeometry(tw(8640), tw(270), tw(1815), tw(255));
    addSearchItems({u"Nazwy"_s, u"Indeksu"_s});

    // Pokaz sets the box from the stored setting, which also emits toggled; m_zaladowany is false
    // then, so the setting is not written back and no read starts before the columns and
    // departments are ready.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_zaladowany)
            return;
        zeruj_pamiec();
        kelmar_konfiguracja::UstawPokStanZer(*g().BazaDanych, on ? 1 : 0);
        odczytaj_towary();
        szukaj(0);
    });
    // The choice is remembered in wybrany_dzial, from which odczytaj_dzialy restores it at the
    // next opening.
    connect(filtr, &QComboBox::activated, this, [this] {
        wybrany_dzial = filtr->currentText();
        odczytaj_towary();
    });
    connect(Command7, &QPushButton::clicked, this, &frmListaTowarow::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        // With a row selected the card shows those goods before tow_nowy begins the new entry;
        // with none, tow_nowy starts from the card as it stands.
        frmtowary *k = karta();
        if (const qint32 id = wybranyId())
            k->PokazTowar(id, false);
        k->tow_nowy();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybranyId()) {
            karta()->PokazTowar(id, false);
            karta()->tow_zniem();
        }
    });
    connect(Command5, &QPushButton::clicked, this, &frmListaTowarow::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybranyId())
            karta()->PokazTowar(id, WywolanieZ.isSet());
    });
}

void frmListaTowarow::Pokaz(QWidget *wlasciciel)
{
    if (!isVisible()) {
        szukajTXT->clear(); // a list opened anew shows every row and no old search
        m_zaladowany = false;
        zeruj_pamiec();
        basMain::Centruj(this);
        Check1->setChecked(kelmar_konfiguracja::PokStanZer(*g().BazaDanych) == 1);
        formatuj_view();
        odczytaj_dzialy();
        odczytaj_towary();
        szukaj(1);
        checkSearchItem(1);
        m_zaladowany = true;
    }
    Command7->setVisible(WywolanieZ.isSet());
    pokazDoSzukania(wlasciciel);
}

void frmListaTowarow::formatuj_view()
{
    // Only a caller whose form is frmDokumentZakup gets the purchase prices; any other, the
    // register too, gets sale prices. The flag also goes into the read and the deletion, so it is
    // settled here before either.
    dla_zakupu = WywolanieZ.formName() == u"frmDokumentZakup";
    QStringList headers{u"Nazwa"_s, u"Indeks"_s, u"Ilość"_s, u"Ilość całkowita"_s, u"J.M."_s};
    headers << (dla_zakupu ? u"Cena netto Z."_s : u"Cena netto S."_s)
            << (dla_zakupu ? u"Cena brutto Z."_s : u"Cena brutto S."_s) << u"VAT Z."_s << u"Numer"_s;
    // Headers and widths must stay equal in number: nine for a purchase, ten otherwise, when the
    // net purchase price is added to both. In warehouse mode 1 the total quantity column is
    // narrowed from 1250 to 15.
    QList<int> widths{2500, 2000, 700, g().TrybMagazynu == 1 ? 15 : 1250, 800, 1300, 1300, 600, 15};
    if (!dla_zakupu) {
        headers << u"Cena zak. netto"_s;
        widths << 1300;
    }
    setColumns(headers, widths);
}

void frmListaTowarow::odczytaj_dzialy()
{
    filtr->clear();
    filtr->addItems(NazwyDzialow(*g().BazaDanych));
    filtr->addItem(QString::fromUtf16(WszystkieDzialy));
    // The entry for all departments is last. With four departments it has index 4, and a
    // remembered name no longer in the list gives -1, so index 4 becomes current and wybrany_dzial
    // takes its text.
    const int at = wybrany_dzial.isEmpty() ? -1 : filtr->findText(wybrany_dzial);
    filtr->setCurrentIndex(at >= 0 ? at : filtr->count() - 1);
    wybrany_dzial = filtr->currentText();
}

void frmListaTowarow::odczytaj_towary(qint32 biezacy)
{
    if (!g().BazaDanych)
        return;
    FiltrTowarow f;
    f.magazyn = g().BiezacyMagazyn;
    f.dzial = filtr->currentText();
    f.stanyZerowe = Check1->isChecked();
    f.dlaZakupu = dla_zakupu;
    // When the read throws, rows stays empty and the list is loaded with nothing; without a
    // database the method has already returned and the rows shown stay.
    QList<common::ListRow> rows;
    try {
        rows = WczytajTowary(*g().BazaDanych, f);
    } catch (const platform::db::DbError &) {
    }
    wczytaj(std::move(rows), biezacy);
}

void frmListaTowarow::zeruj_pamiec()
{
    model->load({});
}

QList<int> frmListaTowarow::searchColumns(int) const
{
    // Name and index are both given, whichever search item is asked for.
    return {TowNazwa, TowIndeks};
}

frmtowary *frmListaTowarow::karta()
{
    if (!m_karta)
        m_karta = new frmtowary(this);
    PokazObok(this, m_karta);
    return m_karta;
}

void frmListaTowarow::open_kontrah()
{
    if (WywolanieZ.isSet())
        Command7_Click();
    else if (const qint32 id = wybranyId())
        karta()->PokazTowar(id, false);
}

void frmListaTowarow::Command7_Click()
{
    const qint32 id = wybranyId();
    common::WybieraTowar *caller = WywolanieZ.get();
    // The tests run left to right, so the caller is asked only when there is both a row and a
    // caller. If it declines, it stays set and the list stays open.
    if (!id || !caller || !caller->WybranoTowar(id))
        return;
    WywolanieZ.clear();
    ZamknijOkno(this);
}

void frmListaTowarow::Command5_Click()
{
    const qint32 id = wybranyId();
    if (!id || MsgBox(u"Czy usunąć towar z bazy ?"_s, vbYesNo) != vbYes)
        return;
    const std::optional<common::ListRow> wiersz = wybranyWiersz();
    const Usuniecie u = UsunTowar(*g().BazaDanych, id, wiersz ? &*wiersz : nullptr, dla_zakupu);
    // Only a refusal and a completed deletion read the list again; goods still in use (Powiazany)
    // and a failed deletion leave the rows and the selection alone.
    switch (u.wynik) {
    case WynikUsuniecia::Brak:
        MsgBox(u"Usunięcie z bazy nie powiodło się !"_s, vbCritical);
        return;
    case WynikUsuniecia::Odmowa:
        MsgBox(u.komunikat, vbExclamation);
        odczytaj_towary(); // the list shows what is stored now
        return;
    case WynikUsuniecia::Powiazany:
        basFInanse::Komunikat(2);
        return;
    case WynikUsuniecia::Usuniety:
        break;
    }
    odczytaj_towary();
}

void frmListaTowarow::closeEvent(QCloseEvent *e)
{
    WywolanieZ.clear();
    e->accept();
}

frmListaTowarow *PokazKartotekeTowarow(QWidget *wlasciciel)
{
    // Only a hidden list loses its caller; one on screen keeps it, so a choice under way goes on.
    frmListaTowarow *lista = OknoKlasy<frmListaTowarow>();
    if (!lista)
        lista = new frmListaTowarow;
    else if (!lista->isVisible())
        lista->WywolanieZ.clear();
    lista->Pokaz(wlasciciel);
    return lista;
}

} // namespace magazyn
