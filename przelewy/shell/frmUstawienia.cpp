/*
 * Builds the settings window and moves values between its controls and Ustawienia::Stan.
 * LoadUstawienia fills the controls, stan() collects them again, and cmdok_Click passes that one
 * copy to Sprawdz and then to Zapisz, with m_wczytane as the basis for spotting rows changed
 * elsewhere. The amount style is not read back from its buttons: they write g().DrukZlGr and
 * stan() takes it from there, so loading has to set g().DrukZlGr as well as the button.
 */
#include "przelewy/shell/frmUstawienia.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basSprawdz.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/Program.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace przelewy {

frmUstawienia::frmUstawienia(QWidget *parent) : common::OknoDanych(common::PiecPrzyciskow(), parent)
{
    setObjectName(u"frmUstawienia"_s);
    setWindowTitle(u"Ustawienia"_s);
    bezMaksymalizacji();
    zakladki->setObjectName(u"SSTab1"_s);
    // The order of the names must match the tuple from podlaczPrzyciski; as the five members share
    // one type, swapping two of them would still compile.
    std::tie(cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec) =
        common::podlaczPrzyciski(*this, u"Ustawienia"_s, false);

    // ---- "Wydruki" -------------------------------------------------------------------------
    QWidget *wydruki = dodajKartke(u"&Wydruki"_s);
    common::stronaWydruku(new QGridLayout(wydruki),
                          {.czcionkaList = u"Czcionka list:"_s,
                           .przyciskCzcionki = "cmdZmienFont",
                           .drukarkaNaKoncu = true},
                          lstdrukna, lstDrukarki, txtFont, cmdZmienFont, txtMargin);

    // ---- "Inne" ------------------------------------------------------------------------------
    QWidget *inne = dodajZakladke(u"&Inne"_s);
    auto *column = new QVBoxLayout(inne);
    auto *druk = make<QWidget>(inne, "kartka_1");
    auto *elixir = make<QWidget>(inne, "kartka_2");
    // This tab holds two cards instead of being one itself, so both are entered into `kartka`
    // here.
    kartka << druk << elixir;
    column->addWidget(druk);
    column->addWidget(elixir);
    auto *g1 = new QGridLayout(druk);
    g1->setContentsMargins(0, 0, 0, 0);
    g1->setVerticalSpacing(1);
    g1->addWidget(new QLabel(u"Data \"Dziś\":"_s, druk), 0, 0);
    txtDataDzis = make<QLineEdit>(druk, "txtDataDzis");
    txtDataDzis->setMaxLength(10);
    g1->addWidget(txtDataDzis, 0, 1);
    auto *kwota = make<QGroupBox>(druk, "fraKwota", u"Format kwoty na przelewach"_s);
    auto *gk = new QHBoxLayout(kwota);
    const QString formaty[] = {u"123 zł 45 gr"_s, u"123,45 zł"_s, u"123,45"_s};
    for (int i = 0; i < 3; ++i) {
        optdrukzlgr[i] = make<QRadioButton>(kwota, QByteArray("optdrukzlgr_" + QByteArray::number(i)).constData(),
                                            formaty[i]);
        gk->addWidget(optdrukzlgr[i]);
        // The style goes into g() at the click, before OK; LoadUstawienia puts the stored one
        // back. setChecked does not emit clicked, so filling the window does not come through
        // here.
        connect(optdrukzlgr[i], &QRadioButton::clicked, this, [i] { g().DrukZlGr = qint16(i); });
    }
    g1->addWidget(kwota, 1, 0, 1, 2);
    const auto check = [&](const char *name, const QString &caption, int row) {
        auto *c = make<QCheckBox>(druk, name, caption);
        g1->addWidget(c, row, 0, 1, 2);
        return c;
    };
    chkDrukDaty = check("chkDrukDaty", u"Drukować datę wystawienia na przelewach"_s, 2);
    chkDrukWstawiany = check("chkDrukWstawiany", u"Wydruk wstawiany w druki z czerwonym kolorem"_s, 3);
    chkDrukStareWzory = check("chkDrukStareWzory", u"Stare wzory przelewów"_s, 4);
    // Hidden, yet still filled and read: the stored value passes unchanged through a save and
    // still decides whether the two boxes for four parts are shown.
    chkDrukStareWzory->hide();
    chkDrukCzteryOdcinki = check("chkDrukCzteryOdcinki", u"Przelew - 4 odcinki (standard - 2 odcinki)"_s, 5);
    chkDrukCzteryNaStronie = check("chkDrukCzteryNaStronie", u"Wydruk 4 odcinków na jednej stronie A4"_s, 6);
    ChkDrukSzary = check("ChkDrukSzary", u"Wydruk w skali szarości"_s, 7);
    auto *g2 = new QGridLayout(elixir);
    g2->setContentsMargins(0, 0, 0, 0);
    chkElixir = make<QCheckBox>(elixir, "chkElixir", u"Exportuj przelew do pliku"_s);
    g2->addWidget(chkElixir, 0, 0, 1, 2);
    lblPath = make<QLabel>(elixir, "lblPath");
    lblPath->setFrameShape(QFrame::Box);
    g2->addWidget(lblPath, 1, 0);
    txtPlik = make<QLineEdit>(elixir, "txtPlik");
    txtPlik->setMaxLength(255);
    g2->addWidget(txtPlik, 1, 1);
    column->addStretch();

    connect(chkDrukDaty, &QCheckBox::clicked, this, [this] { g().UstawieniaDruku.DrukDaty = chkDrukDaty->isChecked(); });
    connect(chkDrukCzteryOdcinki, &QCheckBox::clicked, this, [this] { widocznosc(); });
    connect(chkDrukStareWzory, &QCheckBox::clicked, this, [this] { widocznosc(); });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        // Escape cancels only while the cancel button is enabled; otherwise the handler returns
        // false and does nothing.
        if (e->key() != Qt::Key_Escape || !cmdanuluj->isEnabled())
            return false;
        cmdanuluj_Click();
        return true;
    });
    common::filtrKlawiszy(txtDataDzis, 2);
    // Leaving the field checks the date only in edit mode; Sprawdz checks it again at OK.
    common::przyWyjsciu(txtDataDzis, [this] {
        if (trybEdycji())
            common::basSprawdz::SprawdzDate(txtDataDzis);
    });
}

void frmUstawienia::Form_Load()
{
    common::zaladujUstawienia(*this, 8500, 4860, [this] {
        // The date is set here because the callback in LoadUstawienia does not touch this field.
        txtDataDzis->setText(common::basForm::DataTekst(QDate::currentDate()));
        lblPath->setText(basPrint::KatalogBazy());
        // the home-banking file of the open company, in the folder shown above it
        txtPlik->setText(g().BazaDanych ? QFileInfo(PlikElixir::Plik(g().BazaDanych->path())).fileName()
                                        : PlikElixir::NazwaWspolna());
    });
}

void frmUstawienia::LoadUstawienia()
{
    common::wczytajUstawienia(*this, g().BazaDanych, &Ustawienia::Wczytaj, m_wczytane,
                              [this](const Ustawienia::Stan &s) {
        g().DrukZlGr = qint16(s.drukZlGr);
        chkDrukDaty->setChecked(s.data);
        chkDrukWstawiany->setChecked(s.wstawiany);
        chkDrukStareWzory->setChecked(s.stareWzory);
        chkDrukCzteryOdcinki->setChecked(s.czteryOdcinki);
        chkDrukCzteryNaStronie->setChecked(s.czteryNaStronie);
        ChkDrukSzary->setChecked(s.szary);
        g().UstawieniaDruku.DrukDaty = s.data;
        // Works from the check boxes through stan(), so it must follow the setChecked calls for
        // the old forms and the four parts.
        widocznosc();
        g().UstawieniaDruku.Eliksir = s.eliksir;
        chkElixir->setChecked(s.eliksir);
        // The style comes from the user's store and may be any number; the test keeps the index
        // within the three buttons. With 7, say, no button gets selected here, but g().DrukZlGr
        // holds 7.
        if (s.drukZlGr >= 0 && s.drukZlGr <= 2)
            optdrukzlgr[s.drukZlGr]->setChecked(true);
    });
}

void frmUstawienia::cmdanuluj_Click() { common::anulujUstawienia(*this); }

Ustawienia::Stan frmUstawienia::stan() const
{
    Ustawienia::Stan s;
    // Assigns only the base part of the struct; the fields that Stan adds follow one by one.
    static_cast<common::UstawieniaWydruku &>(s) = common::wydrukZPol(common::polaWydruku(*this));
    s.dataDzis = txtDataDzis->text();
    s.drukZlGr = g().DrukZlGr;
    s.data = chkDrukDaty->isChecked();
    s.wstawiany = chkDrukWstawiany->isChecked();
    s.stareWzory = chkDrukStareWzory->isChecked();
    s.czteryOdcinki = chkDrukCzteryOdcinki->isChecked();
    s.czteryNaStronie = chkDrukCzteryNaStronie->isChecked();
    s.szary = ChkDrukSzary->isChecked();
    s.eliksir = chkElixir->isChecked();
    return s;
}

// Hiding a box does not untick it: with four parts and one page both ticked, unticking four parts
// hides the second box, but stan() still reports it as ticked.
void frmUstawienia::widocznosc()
{
    const Ustawienia::Stan s = stan();
    chkDrukCzteryOdcinki->setVisible(Ustawienia::WidoczneCzteryOdcinki(s));
    chkDrukCzteryNaStronie->setVisible(Ustawienia::WidoczneCzteryNaStronie(s));
}

bool frmUstawienia::cmdok_Click()
{
    const Ustawienia::Stan s = stan();
    if (const auto blad = Ustawienia::Sprawdz(s)) {
        platform::ui::MsgBox(blad->komunikat, platform::ui::vbExclamation, windowTitle());
        // Indexed by Blad::pole, so the order must match Sprawdz: 0 and 1 are the offsets on the
        // first tab, 2 the date on the second.
        QLineEdit *fields[] = {txtMargin[0], txtMargin[1], txtDataDzis};
        zakladki->setCurrentIndex(blad->pole == 2 ? 1 : 0);
        common::basForm::Zaznacz(fields[blad->pole]);
        return false;
    }
    // `s` is the copy just checked, so what was tested is what gets saved. BazaDanych is
    // dereferenced here, so a company must be open. On refusal the return skips BlokujPola, which
    // leaves the fields editable.
    if (!common::zapiszUstawienia<OdmowaZapisu>(windowTitle(),
                                                [&] { Ustawienia::Zapisz(*g().BazaDanych, s, &m_wczytane); }))
        return false;
    BlokujPola(true);
    // Shows the names as Zapisz stored them; the third field, the list font, is not converted
    // there and so is left alone.
    for (int i = 0; i < 2; ++i)
        txtFont[i]->setText(Program::CzcionkaCE(txtFont[i]->text(), true));
    return true;
}

} // namespace przelewy
