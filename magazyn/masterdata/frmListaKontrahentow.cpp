/*
 * Shows the stored customers by group, with search, cards, deletion and printing, and hands a
 * chosen customer back to a window that asked for one. Pokaz fills the filter and the rows when
 * the window is not visible; later reads go through odczytaj_kontrahentow, which takes the group
 * from the filter. While WywolanieZ holds a caller, opening a row means choosing it, otherwise it
 * opens the card. The caller has to be set before Pokaz, which shows the choose button by it.
 */
#include "magazyn/masterdata/frmListaKontrahentow.h"

#include "common/lists/MemoryListModel.h"
#include "common/print/Drukuj.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/masterdata/Listy.h"
#include "magazyn/masterdata/frmkontrahenci.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

frmListaKontrahentow::frmListaKontrahentow(QWidget *parent) : PickListWindow(parent, 11820, 6645, 10515)
{
    setObjectName(u"frmListaKontrahentow"_s);
    setWindowTitle(u"Lista kontrahentów"_s);
    Label1->setText(u"Grupy"_s);
    filtr->setObjectName(u"grupyKontrah"_s);
    cmddrukuj = new QPushButton(u"Wydruk listy"_s, Command6->parentWidget());
    cmddrukuj->setObjectName(u"cmddrukuj"_s);
    cmddrukuj->setGeometry(tw(60), tw(4500), tw(1095), tw(375));
    addSearchItems({u"Nazwy"_s, u"Ulicy"_s, u"Miasta"_s, u"NIP"_s});
    setColumns({u"Nazwa"_s, u"Ulica"_s, u"Kod pocztowy"_s, u"Miasto"_s, u"Nip"_s, u"Telefon"_s, u"Numer"_s},
               {2500, 2050, 1390, 1390, 1390, 1390, 1});

    // activated comes from the user's choice only, so filling the filter in Pokaz starts no read
    // of its own.
    connect(filtr, &QComboBox::activated, this, [this] { odczytaj_kontrahentow(); });
    connect(Command7, &QPushButton::clicked, this, &frmListaKontrahentow::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { karta()->nowy_z_listy(); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybranyId()) {
            karta()->PokazKontrahenta(id, false);
            karta()->zmien_z_listy();
        }
    });
    connect(Command5, &QPushButton::clicked, this, &frmListaKontrahentow::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (const qint32 id = wybranyId())
            karta()->PokazKontrahenta(id, WywolanieZ.isSet());
    });
    // every customer of the company by name, whatever the filter shows
    connect(cmddrukuj, &QPushButton::clicked, this,
            [] { common::basPrint::Drukuj(u"kontrahenci"_s, 1, common::basPrint::BiezacyTryb); });
}

void frmListaKontrahentow::Pokaz(QWidget *wlasciciel)
{
    if (!isVisible()) {
        szukajTXT->clear(); // a list opened anew shows every row and no old search
        basMain::Centruj(this);
        filtr->clear();
        filtr->addItems(NazwyGrup(*g().BazaDanych));
        filtr->addItem(QString::fromUtf16(WszyscyKontrahenci));
        // The entry for all customers stands last, after the groups; it has to be current before
        // the read below, which goes by the filter's text.
        filtr->setCurrentIndex(filtr->count() - 1);
        odczytaj_kontrahentow();
        checkSearchItem(1);
        szukaj(1);
    }
    Command7->setVisible(WywolanieZ.isSet());
    pokazDoSzukania(wlasciciel);
}

void frmListaKontrahentow::odczytaj_kontrahentow(qint32 biezacy)
{
    QList<common::ListRow> rows;
    try {
        // Blanks around the text are ignored only in the comparison with the entry for all
        // customers; a group's name is passed on as the filter shows it. When the database throws,
        // rows stays empty and the list is loaded with nothing.
        rows = WczytajKontrahentow(*g().BazaDanych, filtr->currentText().trimmed() == QString::fromUtf16(WszyscyKontrahenci)
                                                         ? QString::fromUtf16(WszyscyKontrahenci)
                                                         : filtr->currentText());
    } catch (const platform::db::DbError &) {
    }
    wczytaj(std::move(rows), biezacy);
}

QList<int> frmListaKontrahentow::searchColumns(int kolumna) const
{
    // kolumna counts from 1 and is held to 1..4 before it becomes an index: 3 gives columns[2],
    // the town, 0 gives the name and 9 the NIP.
    static const int columns[] = {KonNazwa, KonUlica, KonMiasto, KonNip};
    return {columns[qBound(1, kolumna, 4) - 1]};
}

frmkontrahenci *frmListaKontrahentow::karta()
{
    // The QPointer turns null by itself when the card is destroyed, and the next call then makes a
    // new one.
    if (!m_karta)
        m_karta = new frmkontrahenci(this);
    PokazObok(this, m_karta);
    return m_karta;
}

void frmListaKontrahentow::open_kontrah()
{
    if (WywolanieZ.isSet())
        Command7_Click();
    else if (const qint32 id = wybranyId())
        karta()->PokazKontrahenta(id, false);
}

void frmListaKontrahentow::Command7_Click()
{
    const qint32 id = wybranyId();
    common::WybieraKontrahenta *caller = WywolanieZ.get();
    if (!id || !caller)
        return;
    // The caller may turn the customer down; it then stays set and the list stays open for another
    // choice.
    if (!caller->WybranoKontrahenta(id))
        return;
    WywolanieZ.clear();
    ZamknijOkno(this);
}

void frmListaKontrahentow::Command5_Click()
{
    const qint32 id = wybranyId();
    if (!id)
        return;
    // asked only about a customer that may go; the deletion decides again
    if (const QString powod = PowodZachowaniaKontrahenta(*g().BazaDanych, id); !powod.isEmpty()) {
        MsgBox(powod, vbExclamation);
        return;
    }
    if (MsgBox(u"Czy usunąć kontrahenta z bazy ?"_s, vbYesNo) != vbYes)
        return;
    const std::optional<common::ListRow> wiersz = wybranyWiersz();
    const Usuniecie u = UsunKontrahenta(*g().BazaDanych, id, wiersz ? &*wiersz : nullptr);
    // A refusal reads the list again, another failure leaves the rows as they are, and only a
    // completed deletion reaches Zmiany::Kontrahenci().
    if (u.wynik == WynikUsuniecia::Odmowa) {
        MsgBox(u.komunikat, vbExclamation);
        odczytaj_kontrahentow(); // the list shows what is stored now
        return;
    }
    if (u.wynik != WynikUsuniecia::Usuniety) {
        MsgBox(u"Usunięcie z bazy nie powiodło się !"_s, vbCritical);
        return;
    }
    Zmiany::Kontrahenci();
    odczytaj_kontrahentow();
}

void frmListaKontrahentow::closeEvent(QCloseEvent *e)
{
    // the window stays for the next opening, which loads it again
    WywolanieZ.clear();
    e->accept();
}

frmListaKontrahentow *PokazKartotekeKontrahentow(QWidget *wlasciciel)
{
    // A hidden list loses any caller set earlier and comes up as the register; one on screen keeps
    // its caller, so a choice under way is not lost.
    frmListaKontrahentow *lista = OknoKlasy<frmListaKontrahentow>();
    if (!lista)
        lista = new frmListaKontrahentow;
    else if (!lista->isVisible())
        lista->WywolanieZ.clear();
    lista->Pokaz(wlasciciel);
    return lista;
}

} // namespace magazyn
