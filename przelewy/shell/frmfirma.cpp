/*
 * Adds the tax number, short names, identifiers and bank accounts to the shared company window.
 * Accounts 1 to 10 have fields of their own; those from KontaFirmy::PierwszyWspolny on share one
 * editor, and m_slotEdytora says whose text it shows. Values are saved in two ways: fields listed
 * in m_pola are bound to a column, while the rest go through m_konta, which dodatkowe() fills and
 * turns into a save list. The editor's text must reach m_konta before another account is shown, or
 * it is lost.
 */
#include "przelewy/shell/frmfirma.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basSprawdz.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/basPrzelewy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using common::InputField;
using platform::ui::make;

namespace przelewy {

namespace {

QLineEdit *pole(QWidget *parent, const char *name, int limit)
{
    auto *e = make<QLineEdit>(parent, name);
    e->setMaxLength(limit);
    return e;
}

// A caption and its field in the next row of a grid.
QLineEdit *wiersz(QGridLayout *grid, int row, int column, const QString &caption, QLineEdit *field)
{
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1);
    return field;
}

QGridLayout *siatka(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(2);
    return grid;
}

} // namespace

// A name the company list refuses leaves the save done.
frmfirma::frmfirma(Uslugi uslugi, QWidget *parent)
    : common::OknoFirmy({.uslugi = std::move(uslugi),
                         .stan = &g(),
                         .nazwa = common::NazwaNaLiscie::Pomocnicza,
                         .wysokosc = 6165},
                        parent)
{
    QWidget *dane = kartka.first();
    QGridLayout *g0 = siatkaDanych();
    txtNIP = wiersz(g0, 5, 0, u"NIP:"_s, pole(dane, "txtNIP", 13));
    auto *linia = new QFrame(dane);
    linia->setFrameShape(QFrame::HLine);
    g0->addWidget(linia, 6, 0, 1, 4);
    txtnazwaskrocona = wiersz(g0, 7, 0, u"Nazwa skrócona"_s, pole(dane, "txtnazwaskrocona", 27));
    txtnazwaskroconacd = wiersz(g0, 8, 0, u"Nazwa skrócona cd."_s, pole(dane, "txtnazwaskroconacd", 27));
    // Builds one identifier box and returns only its list. The text field is looked up by object
    // name further down, so `ident` and the name given to findChild must agree.
    const auto identyfikator = [&](const char *frame, const QString &title, const char *list, const char *ident,
                                   const QStringList &types, int column) {
        auto *box = make<QGroupBox>(dane, frame, title);
        auto *grid = siatka(box);
        auto *lista = make<QComboBox>(box, list);
        lista->addItems(types);
        lista->setCurrentIndex(-1); // nothing chosen
        grid->addWidget(new QLabel(u"Typ identyfikatora uzupełniającego"_s, box), 0, 0, 1, 2);
        grid->addWidget(lista, 1, 0, 1, 2);
        wiersz(grid, 2, 0, u"Identyfikator"_s, pole(box, ident, 14));
        g0->addWidget(box, 9, column, 1, 2);
        return lista;
    };
    lstTypIdentZus =
        identyfikator("fraZus", u"ZUS"_s, "lstTypIdentZus", "txtIdentyfikatorZus",
                      {u"R - REGON"_s, u"P - PESEL"_s, u"1 - Dowód osobisty"_s, u"2 - Paszport"_s}, 0);
    lstTypIdentPodatki = identyfikator(
        "fraPodatki", u"Podatki"_s, "lstTypIdentPodatki", "txtIdentyfikatorPodatki",
        {u"N - NIP"_s, u"R - REGON"_s, u"P - PESEL"_s, u"1 - Dowód osobisty"_s, u"2 - Paszport"_s}, 2);
    txtIdentyfikatorZus = findChild<QLineEdit *>(u"txtIdentyfikatorZus"_s);
    txtIdentyfikatorPodatki = findChild<QLineEdit *>(u"txtIdentyfikatorPodatki"_s);

    // ---- the accounts ---------------------------------------------------------------------------
    QWidget *strony[3] = {dodajKartke(u"&Bank/Konto"_s), dodajKartke(u"Bank/Konto"_s),
                          dodajKartke(u"Bank/Konto"_s)};
    QGridLayout *siatki[3] = {siatka(strony[0]), siatka(strony[1]), siatka(strony[2])};
    for (int i = 0; i < 10; ++i) {
        // Four accounts go on a page, two rows each: i = 5 lands on page 1, rows 2 and 3; i = 9 on
        // page 2, rows 2 and 3. That leaves row 4 of the last page for the shared editor.
        QWidget *page = strony[std::min(i / 4, 2)];
        QGridLayout *grid = siatki[std::min(i / 4, 2)];
        const int row = (i % 4) * 2;
        const QByteArray n = QByteArray::number(i);
        txtbank[i] = wiersz(grid, row, 0, u"Nazwa banku %1:"_s.arg(i + 1), pole(page, "txtbank_" + n, 40));
        txtkonto[i] = wiersz(grid, row + 1, 0, u"Konto %1:"_s.arg(i + 1), pole(page, "txtkonto_" + n, 40));
        txtstan[i] = wiersz(grid, row + 1, 2, u"Stan konta:"_s, pole(page, "txtstan_" + n, 20));
        platform::ui::fitToLength(txtkonto[i], basPrzelewy::DlugoscKontaZeSpacjami);
    }
    auto *wspolne = make<QGroupBox>(strony[2], "fraBanki");
    auto *gw = siatka(wspolne);
    lstBank = make<QComboBox>(wspolne, "lstBank");
    // Entry 0 stands for PierwszyWspolny, an offset that the lstBank handler and pokazKonto both
    // rely on.
    for (int n = KontaFirmy::PierwszyWspolny; n <= KontaFirmy::Ilosc; ++n)
        lstBank->addItem(u"Bank %1"_s.arg(n));
    gw->addWidget(lstBank, 0, 1);
    txtbank11 = wiersz(gw, 1, 0, u"Nazwa banku:"_s, pole(wspolne, "txtbank11", 40));
    txtkonto11 = wiersz(gw, 2, 0, u"Konto:"_s, pole(wspolne, "txtkonto11", 40));
    platform::ui::fitToLength(txtkonto11, basPrzelewy::DlugoscKontaZeSpacjami);
    txtstan11 = wiersz(gw, 3, 0, u"Stan konta:"_s, pole(wspolne, "txtstan11", 20));
    siatki[2]->addWidget(wspolne, 4, 0, 1, 4);
    // rowCount() is the row after the last one in use; the stretch there takes the spare height
    // and keeps the fields together at the top.
    for (QGridLayout *grid : siatki)
        grid->setRowStretch(grid->rowCount(), 1);
    g0->setRowStretch(10, 1);

    // The balance fields and the shared editor are not in this list, as they go through m_konta.
    // Column numbers start at 1, so txtbank[0] is bound to BANK_NAZWA1.
    m_pola << common::PoleDanych{txtNIP, u"firma_NIP"_s, u"NIP:"_s, InputField::Nip};
    for (int i = 0; i < 10; ++i)
        m_pola << common::PoleDanych{txtbank[i], u"BANK_NAZWA%1"_s.arg(i + 1), u"Nazwa banku %1"_s.arg(i + 1)}
               << common::PoleDanych{txtkonto[i], u"BANK_KONTO%1"_s.arg(i + 1), u"Konto %1"_s.arg(i + 1),
                                     InputField::Account};
    m_pola << common::PoleDanych{txtnazwaskrocona, u"NAZWA_SKROCONA"_s, u"Nazwa skrócona"_s}
           << common::PoleDanych{txtnazwaskroconacd, u"NAZWA_SKROCONACD"_s, u"Nazwa skrócona cd."_s}
           << common::PoleDanych{lstTypIdentZus, u"TYPIDENTZUS"_s, u"Typ identyfikatora ZUS"_s, InputField::Value}
           << common::PoleDanych{txtIdentyfikatorZus, u"IDENTZUS"_s, u"Identyfikator ZUS"_s}
           << common::PoleDanych{lstTypIdentPodatki, u"TYPIDENTPOD"_s, u"Typ identyfikatora podatkowego"_s,
                                 InputField::Value}
           << common::PoleDanych{txtIdentyfikatorPodatki, u"IDENTPOD"_s, u"Identyfikator podatkowy"_s};

    // activated comes only from the user's choice, so setCurrentIndex in pokazKonto does not lead
    // back here. m_slotEdytora still names the account being left, whose text is kept before the
    // editor is overwritten.
    connect(lstBank, &QComboBox::activated, this, [this](int position) {
        zapamietajKonto(m_slotEdytora);
        pokazKonto(position + KontaFirmy::PierwszyWspolny);
    });
}

void frmfirma::pokazReszte(platform::db::Database &db)
{
    m_konta.Wczytaj(db);
    for (int i = 0; i < 10; ++i)
        txtstan[i]->setText(m_konta.Pokaz(i + 1).stan);
    lstBank->setCurrentIndex(0);
    // No zapamietajKonto before this: the editor still holds its earlier text, which would
    // overwrite what m_konta has just read.
    pokazKonto(KontaFirmy::PierwszyWspolny);
}

// Overwrites the editor without keeping its text, which is up to the caller. `n` must not be below
// PierwszyWspolny, or the list index turns negative.
void frmfirma::pokazKonto(int n)
{
    const KontoTekst k = m_konta.Pokaz(n);
    txtbank11->setText(k.bank);
    txtkonto11->setText(k.konto);
    txtstan11->setText(k.stan);
    m_slotEdytora = n;
    lstBank->setCurrentIndex(n - KontaFirmy::PierwszyWspolny);
}

// Accounts count from 1 and the arrays from 0, so n = 3 reads txtbank[2]. For a shared account the
// editor has to be showing n, or another account's text would be stored under it.
void frmfirma::zapamietajKonto(int n)
{
    if (n >= KontaFirmy::PierwszyWspolny)
        m_konta.Zmien(n, {txtbank11->text(), txtkonto11->text(), txtstan11->text()});
    else
        m_konta.Zmien(n, {txtbank[n - 1]->text(), txtkonto[n - 1]->text(), txtstan[n - 1]->text()});
}

// `index` refers to the list that the last dodatkowe() returned. A column for which KontoKolumny
// gives less than 1 selects nothing.
void frmfirma::pokazDodatkowe(int index)
{
    const InputField &f = m_dodatkowe.at(index);
    const int n = KontaFirmy::KontoKolumny(f.column);
    QLineEdit *field = nullptr;
    if (n >= KontaFirmy::PierwszyWspolny) {
        zakladki->setCurrentIndex(3);
        pokazKonto(n);
        // The start of the column name decides, in any letter case: STAN is the balance, BANK_K
        // the account number, and anything else falls to the bank's name.
        field = f.column.startsWith(u"STAN"_s, Qt::CaseInsensitive) ? txtstan11
            : f.column.startsWith(u"BANK_K"_s, Qt::CaseInsensitive) ? txtkonto11
                                                                    : txtbank11;
    } else if (n >= 1) {
        // The account pages follow the data tab, so they start at 1: n = 5 gives 1 + 1 = 2, n = 10
        // gives 1 + 2 = 3. The balance is the field to select, as names and numbers are bound
        // through m_pola.
        zakladki->setCurrentIndex(1 + std::min((n - 1) / 4, 2));
        field = txtstan[n - 1];
    }
    if (field)
        common::basForm::Zaznacz(field);
}

// Copies the fields into m_konta before asking for the save list, the shared editor last, under
// the account it shows. The list is kept so that pokazDodatkowe can find the field for an index.
QList<common::InputField> frmfirma::dodatkowe()
{
    for (int n = 1; n <= 10; ++n)
        zapamietajKonto(n);
    zapamietajKonto(m_slotEdytora);
    m_dodatkowe = m_konta.DoZapisu();
    return m_dodatkowe;
}

void frmfirma::poZapisie()
{
    if (g().LoadBanki)
        g().LoadBanki();
}

} // namespace przelewy
