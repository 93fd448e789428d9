/*
 * Finds counterparties by a fragment of one field and walks through the hits one click at a time.
 * A click runs a query only when m_noweSzukanie is set; otherwise it moves m_pozycja along the IDs
 * kept in m_znalezione. Typing sets the flag, a shown hit clears it, and running out of hits sets
 * it again. Each hit is shown by the dictionary window, not here.
 */
#include "przelewy/transfers/frmSzukaj.h"

#include "common/procedures/basResource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/frmKontrahenci.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace przelewy {

frmSzukaj::frmSzukaj(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmSzukaj"_s);
    setWindowTitle(u"Szukaj"_s);
    bezMaksymalizacji();
    auto *kolumna = new QVBoxLayout(this);
    Label1 = make<QLabel>(this, "Label1", u"Podaj fragment szukanego tekstu:"_s);
    QPalette niebieski = Label1->palette();
    niebieski.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label1->setPalette(niebieski);
    kolumna->addWidget(Label1);
    txtSzukaj = make<QLineEdit>(this, "txtSzukaj");
    kolumna->addWidget(txtSzukaj);
    auto *wiersz = new QHBoxLayout;
    fraKryterium = make<QGroupBox>(this, "fraKryterium", u"Szukaj w polu:"_s);
    auto *opcje = new QVBoxLayout(fraKryterium);
    // The null at 0 makes the list index equal the criterion number: optkryterium[2] is Ulica and
    // its click stores 2 in m_kryterium.
    optkryterium << nullptr;
    const QString nazwy[] = {u"Nazwa"_s, u"Ulica"_s, u"Miasto"_s, u"NIP"_s};
    for (int i = 1; i <= 4; ++i) {
        auto *o = make<QRadioButton>(fraKryterium, "optkryterium", i, nazwy[i - 1]);
        opcje->addWidget(o);
        optkryterium << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { m_kryterium = i; });
    }
    // setChecked does not emit clicked, so m_kryterium has to start at 1 by itself to agree with
    // this button.
    optkryterium[1]->setChecked(true);
    wiersz->addWidget(fraKryterium, 1);
    auto *przyciski = new QVBoxLayout;
    cmdnastepny = make<QPushButton>(this, "cmdnastepny", u"Następny"_s);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec");
    cmdpomoc = make<QPushButton>(this, "cmdpomoc");
    cmdpomoc->hide();
    przyciski->addWidget(cmdnastepny);
    przyciski->addWidget(cmdkoniec);
    przyciski->addWidget(cmdpomoc);
    przyciski->addStretch(1);
    wiersz->addLayout(przyciski);
    kolumna->addLayout(wiersz);
    common::basResource::UstawNapisyPrzyciskow(this, true);

    connect(txtSzukaj, &QLineEdit::textChanged, this, [this] { m_noweSzukanie = true; });
    connect(cmdnastepny, &QPushButton::clicked, this, [this] { SzukajNastepny(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
}

void frmSzukaj::Form_Load()
{
    common::basForm::UstawForme(this, 4350, 3285);
    m_kryterium = 1;
    common::basForm::Klepsydra(-1);
}

// Traced with two hits: the first click queries and shows position 0, the second shows 1, the
// third reaches 2, reports that nothing was found and sets the flag, and the fourth queries again
// from 0.
void frmSzukaj::SzukajNastepny()
{
    const bool nowe = m_noweSzukanie;
    if (nowe) {
        try {
            if (g().BazaDanych) {
                m_znalezione = Kontrahenci::Szukaj(*g().BazaDanych, m_kryterium, txtSzukaj->text().trimmed());
                m_pozycja = 0;
                m_jestWynik = true;
            }
        } catch (const std::exception &) {
            // a query that cannot run leaves the hits of the last one
        }
    }
    if (!m_jestWynik)
        return; // nothing typed yet: no query, no message
    const auto brak = [this] {
        platform::ui::MsgBox(u"Brak szukanego tekstu"_s, platform::ui::vbInformation);
        m_noweSzukanie = true;
    };
    // Catches a query without hits; the second test below catches a step past the last one.
    if (m_pozycja >= m_znalezione.size())
        return brak();
    // A fresh result is shown from its first hit, so only a repeated click advances.
    if (!nowe)
        ++m_pozycja;
    if (m_pozycja >= m_znalezione.size())
        return brak();
    if (frmKontrahenci *slownik = frmKontrahenci::Slownik())
        slownik->PokazZnalezionego(m_znalezione[m_pozycja]);
    m_noweSzukanie = false;
}

} // namespace przelewy
