/*
 * Runs the contractor dictionary as a single window kept in g().OknoKontrahentow. The shared
 * OknoKontrahentow base supplies the controls, and this class arranges them and does the reading,
 * saving and deleting through Kontrahenci. The record last read stays in m_wczytany and is handed
 * to a save or delete of the same ID. ZaladujSlownik creates the window when there is none,
 * PokazSlownik shows it, and PrzeladujSlownik replaces it.
 */
#include "przelewy/transfers/frmKontrahenci.h"

#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "platform/db/Database.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/frmSzukaj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace przelewy {

// The base builds the controls from these options; the body picks them up and lays them out as
// list, data frame and a column of buttons, the first two sharing the width 2 to 3.
frmKontrahenci::frmKontrahenci(QWidget *parent)
    : common::OknoKontrahentow({.odswiez = &g().OdswiezKontrahentow,
                                .ramka = "fraDane",
                                .dlugoscMiasta = 20,
                                .dalsze = {{"txtNIP", 13, u"NIP:"_s},
                                           {"txtbank", 40, u"Bank:"_s, true},
                                           {"txtkonto", 40, u"Konto:"_s, true}},
                                .wlasne = {{"cmdSzukaj", u"Szukaj"_s, [this] { cmdSzukaj_Click(); }}},
                                .dlugaLista = true,
                                .kodPrzyWyjsciu = true,
                                .zamknijPoWyborze = true},
                               parent)
{
    bezMaksymalizacji();
    lstkontrahent = lista();
    fraDane = ramka();
    // The positions follow the order of .dalsze above. wczytaj and zapisz rely on the same order,
    // so a field moved there has to be moved in both.
    std::tie(txtNIP, txtbank, txtkonto) = std::tuple(dalszePola().at(0), dalszePola().at(1), dalszePola().at(2));
    cmdSzukaj = wlasnePrzyciski().at(0);

    auto *wiersz = new QHBoxLayout(this);
    wiersz->addWidget(lstkontrahent, 2);
    siatkaDanych()->setVerticalSpacing(2);
    siatkaDanych()->setRowStretch(8, 1);
    wiersz->addWidget(fraDane, 3);
    auto *kolumna = new QVBoxLayout;
    kolumna->setSpacing(3);
    for (QPushButton *b :
         {cmdwybierz, cmdSzukaj, cmdnowy, cmdzmien, cmdusun, cmdok, cmdanuluj, cmdpomoc, cmdkoniec}) {
        // Gaps set the groups of buttons apart, and the stretch before cmdpomoc pushes it and
        // cmdkoniec to the bottom.
        if (b == cmdnowy || b == cmdok)
            kolumna->addSpacing(6);
        else if (b == cmdpomoc)
            kolumna->addStretch(1);
        kolumna->addWidget(b);
    }
    wiersz->addLayout(kolumna);
    FillLista();
}

frmKontrahenci::~frmKontrahenci()
{
    // A search form placed inside another widget is not a window, so it is left to its parent.
    if (m_szukaj && m_szukaj->isWindow())
        delete m_szukaj.data(); // a search window of its own goes with the dictionary
}

// The cast gives null both when no window exists and when the stored one is of another class.
frmKontrahenci *frmKontrahenci::Slownik() { return qobject_cast<frmKontrahenci *>(g().OknoKontrahentow.data()); }

frmKontrahenci *frmKontrahenci::ZaladujSlownik()
{
    if (frmKontrahenci *w = Slownik())
        return w;
    auto *w = new frmKontrahenci;
    // Stored before the window is inserted, so a call to Slownik() during the insertion already
    // finds it and no second one is made.
    g().OknoKontrahentow = w;
    common::basForm::WstawOkno(w);
    return w;
}

// Zamykanie() answers true for as long as the flag is up, which covers the deletion. The global
// pointer is cleared first, so Slownik() does not return the window being destroyed. A new
// dictionary is loaded even if there was none before.
void frmKontrahenci::PrzeladujSlownik()
{
    if (frmKontrahenci *stary = Slownik()) {
        g().ZamykanieKontrahentow = true;
        QWidget *ramka = common::basForm::Ramka(stary);
        g().OknoKontrahentow = nullptr;
        delete ramka; // the window with its frame
        g().ZamykanieKontrahentow = false;
    }
    ZaladujSlownik();
}

frmKontrahenci *frmKontrahenci::PokazSlownik(const std::optional<Wskazany> &wskazany)
{
    frmKontrahenci *w = ZaladujSlownik();
    common::basForm::PokazForme(w);
    // Without `wskazany` the current row stays; with one that is not found, the first row becomes
    // current.
    if (wskazany)
        w->UstawBiezacy(w->wierszWskazanego(*wskazany));
    // the hidden window would give the focus back to the control it last had (a button pressed)
    if (w->lstkontrahent->isEnabled())
        w->lstkontrahent->setFocus();
    return w;
}

// Looks for the trimmed name and, among equal names, for the one with the same account. With rows
// Alfa, Beta, Beta, asking for Beta with the account of the last row gives 2, and Beta with an
// unknown account gives 1, the first of that name. An unknown or empty name gives 0, also when the
// list is empty.
int frmKontrahenci::wierszWskazanego(const Wskazany &wskazany) const
{
    const QString nazwa = wskazany.nazwa.trimmed();
    if (nazwa.isEmpty())
        return 0;
    const QAbstractItemModel *model = lstkontrahent->model();
    int pierwszy = -1;
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->index(i, 0).data().toString().trimmed() != nazwa)
            continue;
        if (pierwszy < 0)
            pierwszy = i;
        // A card is read from the database only for a row whose name matches; without a database
        // the name alone decides.
        if (g().BazaDanych)
            if (const auto k = Kontrahenci::Czytaj(*g().BazaDanych, IdKontrahentow().value(i));
                k && k->BANK_KONTO.trimmed() == wskazany.konto.trimmed())
                return i;
    }
    return std::max(pierwszy, 0);
}

void frmKontrahenci::Form_Load()
{
    common::basForm::UstawForme(this, 9300, 4695);
    common::basForm::Klepsydra(-1);
}

bool frmKontrahenci::Zamykanie() const { return g().ZamykanieKontrahentow; }

void frmKontrahenci::showEvent(QShowEvent *event)
{
    common::OknoKontrahentow::showEvent(event);
    OdswiezZalegla();
}

void frmKontrahenci::wczytajListe(common::ListaNazw &lista)
{
    if (g().BazaDanych)
        Kontrahenci::Wczytaj(*g().BazaDanych, lista);
}

// Index 0 stands for no target: with four entries in CeleKontrahenta, 1 to 3 give a pointer, while
// 0 and 4 give null.
common::KontrahentCaller *frmKontrahenci::celWyboru()
{
    const int cel = g().CelWyboruKontrahenta;
    return cel >= 1 && cel < int(g().CeleKontrahenta.size()) ? &g().CeleKontrahenta[std::size_t(cel)] : nullptr;
}

void frmKontrahenci::PokazZnalezionego(qint32 id)
{
    if (!common::basForm::FormaWidoczna(this))
        common::basForm::PokazForme(this);
    // An id that is not in the list leaves the current row as it was, though the window is shown.
    if (const qsizetype row = IdKontrahentow().indexOf(id); row >= 0)
        UstawBiezacy(int(row));
}

// The pointer leads into m_wczytany, so it holds only until the next wczytaj. A record with
// another ID gives null.
const Kontrahenci::Kontrahent *frmKontrahenci::wczytany(qint32 id) const
{
    return m_wczytany && m_wczytany->ID == id ? &*m_wczytany : nullptr;
}

// m_wczytany is replaced even when the record is gone, so wczytany() then finds nothing. The texts
// are returned in the order of the window's fields, the same as the columns in zapisz.
std::optional<QStringList> frmKontrahenci::wczytaj(qint32 id)
{
    if (!g().BazaDanych)
        return std::nullopt;
    m_wczytany = Kontrahenci::Czytaj(*g().BazaDanych, id);
    if (!m_wczytany)
        return std::nullopt;
    const Kontrahenci::Kontrahent &k = *m_wczytany;
    return QStringList{k.NAZWA, k.NAZWA1, k.ULICA, k.KOD, k.MIASTO, k.NIP, k.BANK_NAZWA, k.BANK_KONTO};
}

// An empty id means a new contractor, for which no earlier record is passed along. The table of
// columns is matched to pola() by position, so it needs an entry for each field, in the same
// order.
bool frmKontrahenci::zapisz(std::optional<qint32> id)
{
    if (!g().BazaDanych)
        return false;
    using common::InputField;
    // the columns of the fields, in their order
    const std::pair<const char *, InputField::Kind> kolumny[] = {
        {"NAZWA", InputField::Text},      {"NAZWA1", InputField::Text},       {"ULICA", InputField::Text},
        {"KOD", InputField::PostalCode},  {"MIASTO", InputField::Text},       {"NIP", InputField::Nip},
        {"BANK_NAZWA", InputField::Text}, {"BANK_KONTO", InputField::Account}};
    QList<InputField> dane;
    for (int i = 0; i < pola().size(); ++i)
        dane << InputField{
            QString::fromLatin1(kolumny[i].first), etykiety().at(i), kolumny[i].second, pola().at(i)->text(), {}};
    try {
        const Kontrahenci::Zapis z = Kontrahenci::Zapisz(*g().BazaDanych, id, dane, id ? wczytany(*id) : nullptr);
        if (!z.blad.isEmpty()) {
            // A negative z.pole means that the refusal belongs to no particular field.
            Odmowa(z.blad, z.pole >= 0 ? pola().at(z.pole) : nullptr);
            return false;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    return true;
}

// A refusal by Kontrahenci comes back as text and gives Odmowa; an exception or a missing database
// gives Blad, so the two can be told apart.
common::OknoKontrahentow::Usuniecie frmKontrahenci::usun(qint32 id)
{
    if (!g().BazaDanych)
        return Usuniecie::Blad;
    try {
        if (const QString odmowa = Kontrahenci::Usun(*g().BazaDanych, id, wczytany(id)); !odmowa.isEmpty()) {
            Odmowa(odmowa);
            return Usuniecie::Odmowa;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return Usuniecie::Blad;
    }
    return Usuniecie::Usuniety;
}

void frmKontrahenci::cmdSzukaj_Click()
{
    // The search form is created at the first use and shown again afterwards; it is made anew only
    // when m_szukaj is empty.
    if (!m_szukaj) {
        m_szukaj = new frmSzukaj;
        common::basForm::WstawOkno(m_szukaj);
    }
    common::basForm::PokazForme(m_szukaj);
}

} // namespace przelewy
