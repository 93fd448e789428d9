#include "kasa/shell/frmfirma.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace kasa {

frmfirma::frmfirma(Uslugi uslugi, QWidget *parent)
    : common::OknoDanych(common::PiecPrzyciskow(), parent), m_uslugi(std::move(uslugi))
{
    setObjectName(u"frmfirma"_s);
    setWindowTitle(u"Dane firmy"_s);
    bezMaksymalizacji();
    std::tie(cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec) =
        common::podlaczPrzyciski(*this, u"danefirmy"_s, true);

    QWidget *dane = dodajKartke(u"&Dane firmy"_s);
    auto *grid = new QGridLayout(dane);
    grid->setVerticalSpacing(2);
    std::tie(txtnazwa, txtnazwa1, txtulica, txtnrdomu, txtnrlokalu, txtkod, txtmiasto) =
        common::polaAdresu(*this, grid, m_pola);
    // the fields as long as their columns take
    const auto pole = [&](const char *name, int limit, const QString &caption, int row, int column,
                          const QString &kolumna, common::InputField::Kind rodzaj = common::InputField::Text) {
        auto *e = make<QLineEdit>(dane, name);
        e->setMaxLength(limit);
        grid->addWidget(new QLabel(caption, dane), row, column);
        grid->addWidget(e, row, column + 1);
        m_pola << common::PoleDanych{e, kolumna, caption, rodzaj};
        return e;
    };
    txtNip = pole("txtNip", 13, u"NIP"_s, 5, 0, u"NIP"_s, common::InputField::Nip);
    txtRegon = pole("txtRegon", 50, u"REGON"_s, 5, 2, u"REGON"_s);
    txtPesel = pole("txtPesel", 11, u"PESEL"_s, 6, 0, u"PESEL"_s);
    grid->setRowStretch(7, 1);

    connect(zakladki, &QTabWidget::tabBarClicked, this, [this] { PokazDane(); });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return common::klawiszeOkna(this, e, 4); });
}

void frmfirma::Form_Load()
{
    common::zaladujOkno(*this, 9240, 3915, [this] {
        PokazDane();
        BlokujPola(true);
    });
}

void frmfirma::PokazDane()
{
    if (!g().BazaDanych)
        return;
    auto row = g().BazaDanych->query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    m_wczytany = common::RowValues(row);
    common::PokazPola(m_pola, row);
}

void frmfirma::BlokujPola(bool zablokuj)
{
    common::OknoDanych::BlokujPola(zablokuj);
    if (zablokuj)
        zakladki->setFocus();
    else
        common::basForm::Zaznacz(txtnazwa);
}

void frmfirma::cmdanuluj_Click()
{
    BlokujPola(true);
    PokazDane();
}

bool frmfirma::ZapiszDane()
{
    if (common::basSprawdz::SprawdzPola(this, common::basSprawdz::NieznanyZnacznik::Pomin) == -1)
        return false;
    if (common::basSprawdz::SprawdzPuste({txtnazwa}) == -1)
        return false;
    if (!common::ZapiszPierwszyWiersz(*g().BazaDanych, u"FIRMA"_s, m_pola, {}, windowTitle(), {}, &m_wczytany))
        return false;
    // the company list names the company anew
    return common::zmienNazweNaLiscie(m_uslugi.firmy, g().KatalogAplikacji, *g().BazaDanych, txtnazwa,
                                      common::NazwaNaLiscie::Wymagana, windowTitle());
}

void frmfirma::cmdok_Click()
{
    if (!g().BazaDanych || !cmdok->isEnabled())
        return;
    const bool zapisane = ZapiszDane();
    if (m_uslugi.LoadFirma)
        m_uslugi.LoadFirma(); // the row may be stored even when the list refused the name
    if (zapisane)
        BlokujPola(true);
}

} // namespace kasa
