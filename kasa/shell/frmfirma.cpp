#include "kasa/shell/frmfirma.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "interfaces/ICompanyList.h"
#include "kasa/core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace kasa {

frmfirma::frmfirma(Uslugi uslugi, QWidget *parent)
    : common::OknoDanych({{u"cmdzmien"_s, QString()},
                          {u"cmdok"_s, QString()},
                          {u"cmdanuluj"_s, QString()},
                          {u"cmdpomoc"_s, QString()},
                          {u"cmdkoniec"_s, QString()}},
                         parent),
      m_uslugi(std::move(uslugi))
{
    setObjectName(u"frmfirma"_s);
    setWindowTitle(u"Dane firmy"_s);
    bezMaksymalizacji();
    cmdzmien = przyciski[0];
    cmdok = przyciski[1];
    cmdanuluj = przyciski[2];
    cmdpomoc = przyciski[3];
    cmdkoniec = przyciski[4];
    for (QPushButton *b : std::as_const(przyciski))
        b->setAutoDefault(true); // Enter on a button presses it

    QWidget *dane = dodajKartke(u"&Dane firmy"_s);
    auto *grid = new QGridLayout(dane);
    grid->setVerticalSpacing(2);
    // the fields as long as their columns take
    const auto pole = [&](const char *name, int limit, const QString &caption, int row, int column,
                          const QString &kolumna) {
        auto *e = make<QLineEdit>(dane, name);
        e->setMaxLength(limit);
        grid->addWidget(new QLabel(caption, dane), row, column);
        grid->addWidget(e, row, column + 1);
        m_pola << common::PoleDanych{e, kolumna, caption};
        return e;
    };
    txtnazwa = pole("txtnazwa", 50, u"Nazwa:"_s, 0, 0, u"NAZWA"_s);
    txtnazwa1 = pole("txtnazwa1", 50, u"Nazwa cd:"_s, 1, 0, u"NAZWA1"_s);
    txtulica = pole("txtulica", 40, u"Ulica:"_s, 2, 0, u"ULICA"_s);
    txtnrdomu = pole("txtnrdomu", 10, u"Nr domu:"_s, 3, 0, u"NR_DOMU"_s);
    txtnrlokalu = pole("txtnrlokalu", 10, u"Nr mieszk."_s, 3, 2, u"NR_LOKALU"_s);
    txtkod = pole("txtkod", 6, u"Kod:"_s, 4, 0, u"KOD"_s);
    txtmiasto = pole("txtmiasto", 30, u"Miasto:"_s, 4, 2, u"MIASTO"_s);
    txtNip = pole("txtNip", 13, u"NIP"_s, 5, 0, u"NIP"_s);
    txtRegon = pole("txtRegon", 50, u"REGON"_s, 5, 2, u"REGON"_s);
    txtPesel = pole("txtPesel", 11, u"PESEL"_s, 6, 0, u"PESEL"_s);
    grid->setRowStretch(7, 1);

    connect(cmdzmien, &QPushButton::clicked, this, [this] { BlokujPola(false); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"danefirmy"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(zakladki, &QTabWidget::tabBarClicked, this, [this] { PokazDane(); });
    common::filtrKlawiszy(txtkod, 3);
    common::przyWyjsciu(txtkod, [this] {
        if (trybEdycji())
            common::basSprawdz::SprawdzKodPocztowy(txtkod);
    });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return common::klawiszeOkna(this, e, 4); });
}

void frmfirma::Form_Load()
{
    common::basForm::UstawForme(this, 9240, 3915);
    common::basResource::UstawNapisyPrzyciskow(this, false);
    PokazDane();
    BlokujPola(true);
    common::basForm::Klepsydra(-1);
}

void frmfirma::PokazDane()
{
    if (!g().BazaDanych)
        return;
    auto row = g().BazaDanych->query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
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
    if (!common::ZapiszPierwszyWiersz(*g().BazaDanych, u"FIRMA"_s, m_pola, {}, windowTitle()))
        return false;
    // the company list names the company anew
    try {
        if (std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr) {
            firmy->UstawKatalog(g().KatalogAplikacji);
            if (!firmy->ZmienNazweFirmy(g().BazaDanych->path(), txtnazwa->text().trimmed())) {
                common::basForm::Zaznacz(txtnazwa);
                return false; // the list has said why
            }
        }
    } catch (const std::exception &e) {
        platform::ui::MsgBox(u"Dane zapisano, ale nie udało się zmienić nazwy firmy na liście firm.\r\n%1"_s.arg(
                                 QString::fromUtf8(e.what())),
                             platform::ui::vbCritical, windowTitle());
        return false;
    }
    return true;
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
