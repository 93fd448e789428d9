/*
 * Closes a desk as of a chosen day, replacing its KP and KW slips up to that day with one balance
 * slip. The constructor builds the controls, fills the desk list and proposes a day, and picking
 * another desk proposes anew. cmdok_Click then works in a fixed order: read the date, check for a
 * refusal, count what would go, ask, and only then delete. The counted scope shown in the question
 * is also passed to WykonajBilans, which ties the deletion to what the user agreed to. The method
 * returns true only after a completed close.
 */
#include "kasa/cash/frmBilansKasy.h"

#include "common/procedures/SentenceAmount.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

frmBilansKasy::frmBilansKasy(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmBilansKasy"_s);
    setWindowTitle(u"Bilans Kasy"_s);
    bezMaksymalizacji();
    auto *grid = new QGridLayout(this);
    lstKasy = make<QComboBox>(this, "lstKasy");
    lstKasy->setStyleSheet(u"QComboBox { background: yellow; }"_s);
    txtdata = make<QLineEdit>(this, "txtdata");
    // Ten characters hold a full date such as 31-01-2024.
    txtdata->setMaxLength(10);
    txtdata->setProperty("Tag", u"data"_s);
    common::filtrKlawiszy(txtdata, 2);
    grid->addWidget(new QLabel(u"Dla kasy:"_s, this), 0, 0);
    grid->addWidget(lstKasy, 0, 1);
    grid->addWidget(new QLabel(u"Do dnia:"_s, this), 1, 0);
    grid->addWidget(txtdata, 1, 1);
    auto *uwaga = new QLabel(u"Program usunie wszystkie dokumenty KP i KW do wpisanej daty i zastąpi je jednym "
                             u"dokumentem bilansu; numeracja dokumentów biegnie dalej. Kasa nie przyjmie potem "
                             u"dokumentów z datą do tego dnia włącznie."_s,
                             this);
    uwaga->setWordWrap(true);
    uwaga->setAlignment(Qt::AlignCenter);
    uwaga->setStyleSheet(u"color: darkblue;"_s);
    grid->addWidget(uwaga, 3, 0, 1, 3); // below the column of buttons, not under "Zamknij"
    cmdok = make<QPushButton>(this, "cmdok", u"&Wykonaj"_s);
    QFont gruba = cmdok->font();
    gruba.setBold(true);
    cmdok->setFont(gruba);
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Zamknij"_s);
    // The buttons take rows 0 to 2 of the third column. With autoDefault on, Enter presses the
    // button that has the focus.
    for (int i = 0; QPushButton *b : {cmdok, cmdpomoc, cmdkoniec}) {
        b->setAutoDefault(true);
        grid->addWidget(b, i++, 2);
    }
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"bilanskasy"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    // Escape goes through the button's own click, so both ways of closing stay the same; other
    // keys are reported as not handled.
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Escape)
            return false;
        cmdkoniec->click();
        return true;
    });
    common::przyWyjsciu(txtdata, [this] { common::basSprawdz::SprawdzDate(txtdata); });
    // The list must be filled before a day is proposed, because the proposal depends on the
    // selected row.
    basKasa::FillKasy(Okna::Baza(), lstKasy);
    proponujDzien();
    // This signal comes only from a choice by the user, not from code changing the list. The new
    // proposal overwrites a date typed before.
    connect(lstKasy, &QComboBox::activated, this, [this] { proponujDzien(); });
}

void frmBilansKasy::proponujDzien()
{
    // Today is both the starting point handed to DzienBilansu and the value that remains when the
    // call throws.
    QDate dzien = QDate::currentDate();
    // An error is swallowed here because the day is only a suggestion; cmdok_Click queries the
    // database itself and shows its errors.
    try {
        dzien = DzienBilansu(Okna::Baza(), lstKasy->currentIndex() + 1, dzien);
    } catch (const std::exception &) {
        // today, as the close proposes without slips
    }
    txtdata->setText(common::basForm::DataTekst(dzien));
}

// The constructor has already filled the list and the date, so nothing is left to do here.
void frmBilansKasy::Form_Load() {}

bool frmBilansKasy::cmdok_Click()
{
    const QString tekst = txtdata->text().trimmed();
    // The text is parsed here regardless of the check made on leaving the field, so nothing below
    // runs without a real date.
    const std::optional<QDate> dzien = platform::text::parseDate(tekst);
    if (!dzien) {
        MsgBox(u"'"_s + tekst + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
        common::basForm::Zaznacz(txtdata);
        return false;
    }
    // Rows count from 0 and desks from 1, so the first row is desk 1.
    const int kasa = lstKasy->currentIndex() + 1;
    // what goes is named before anything is deleted; the close finds it unchanged or does nothing
    ZakresBilansu zakres;
    // Both calls precede the question, so nobody is asked to confirm a close that would be
    // refused. A refusal shows its own text and marks the date for correction, while other errors
    // go through BladTransakcji.
    try {
        OdmowaBilansu(Okna::Baza(), kasa, *dzien);
        zakres = ZakresZamkniecia(Okna::Baza(), kasa, *dzien);
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        common::basForm::Zaznacz(txtdata);
        return false;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return false;
    }
    QString pytanie = u"Bilans kasy %1 na dzień %2 usunie %3 dok. KP i %4 dok. KW"_s
                          .arg(lstKasy->currentText(), common::basForm::DataTekst(*dzien))
                          .arg(zakres.ileKP)
                          .arg(zakres.ileKW);
    // The reports are mentioned only when some would be deleted.
    if (!zakres.raporty.isEmpty())
        pytanie += u" oraz raporty kasowe: "_s + zakres.raporty.join(u", "_s);
    pytanie += u", i zastąpi je dokumentem bilansu. Numery wydrukowanych dokumentów i raportów nie zostaną nadane ponownie."
               u"\r\nPo bilansie kasa nie przyjmie dokumentów KP ani KW z datą do dnia %1 włącznie, także płatności "
               u"przekazanych z programu magazynowego.\r\nWykonać bilans?"_s.arg(common::basForm::DataTekst(*dzien));
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (MsgBox(pytanie, platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
        != platform::ui::vbYes)
        return false;
    WynikBilansu wynik;
    try {
        // Klepsydra(-1) answers this call on the normal path and in both handlers, each time
        // before a message opens.
        common::basForm::Klepsydra(0);
        wynik = WykonajBilans(Okna::Baza(), kasa, *dzien, &zakres);
        common::basForm::Klepsydra(-1);
        // The close can delete cash reports, so an open list of them would otherwise keep rows
        // that are gone.
        Okna::DokumentyUsuniete();
    } catch (const OdmowaZapisu &e) {
        // A refusal is still possible after the question, since the data may have changed while it
        // was open.
        common::basForm::Klepsydra(-1);
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        return false;
    } catch (const std::exception &e) {
        common::basForm::Klepsydra(-1);
        Okna::BladTransakcji(e);
        return false;
    }
    // Joins kind, number and suffix, so kind KP, number 12 and suffix 01/2024 read "KP
    // 12/01/2024".
    const QString numer = u"%1 %2/%3"_s.arg(wynik.rodzaj).arg(wynik.numer).arg(wynik.sufiks);
    MsgBox(u"Bilans wykonany: kasę %1 zamknięto na dzień %2 dokumentem %3 na kwotę %4 zł.\r\nKasa nie przyjmie "
           u"dokumentów z datą do tego dnia włącznie."_s.arg(lstKasy->currentText(), common::basForm::DataTekst(*dzien),
                                                            common::basForm::NumerWZdaniu(numer),
                                                            platform::text::formatMoney(wynik.wartosc)),
           platform::ui::vbInformation);
    return true;
}

} // namespace kasa
