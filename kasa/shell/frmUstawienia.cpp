/*
 * Builds and runs the settings window: four tabs of fields, loaded from a Ustawienia::Stan and
 * gathered back into one by stan(). m_wczytane remembers what was shown: LoadUstawienia has the
 * company's part read into it, and lstkasy_Click adds the desk and its three numbers. cmdok_Click
 * passes it to Zapisz, which compares it with the database and renews it. The number checks made
 * on leaving a field run in edit mode only; cmdok_Click checks everything again through Sprawdz
 * before it stores.
 */
#include "kasa/shell/frmUstawienia.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace kasa {

namespace {

// A framed box of the number's shape with its caption under it.
QLabel *ksztalt(QGridLayout *grid, int column, const QString &text, const QString &caption)
{
    auto *box = new QLabel(text, grid->parentWidget());
    box->setFrameShape(QFrame::Box);
    box->setAlignment(Qt::AlignCenter);
    grid->addWidget(box, 0, column);
    grid->addWidget(new QLabel(caption, grid->parentWidget()), 1, column, Qt::AlignHCenter);
    return box;
}

} // namespace

frmUstawienia::frmUstawienia(QWidget *parent) : common::OknoDanych(common::PiecPrzyciskow(), parent)
{
    setObjectName(u"frmUstawienia"_s);
    setWindowTitle(u"Ustawienia"_s);
    bezMaksymalizacji();
    // The order here must match the one podlaczPrzyciski returns: all five are QPushButton
    // pointers, so a swap would compile and set the wrong members.
    std::tie(cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec) =
        common::podlaczPrzyciski(*this, u"ustawienia"_s, false);

    // ---- "Kasy" ------------------------------------------------------------------------------
    QWidget *kasy = dodajKartke(u"Ka&sy"_s);
    // The tabs are added in a fixed order and cmdok_Click picks them by index: this one is 0, the
    // fonts 1, the numbering 2. A tab inserted before these needs the indexes there changed.
    auto *g0 = new QGridLayout(kasy);
    g0->addWidget(new QLabel(u"Ilość kas:"_s, kasy), 0, 0);
    txtIleKas = make<QLineEdit>(kasy, "txtIleKas");
    txtIleKas->setMaxLength(5);
    g0->addWidget(txtIleKas, 0, 1);
    g0->addWidget(new QLabel(u" (max. 399)"_s, kasy), 0, 2);
    chkKonto = make<QCheckBox>(kasy, "chkKonto", u"Podpowiadać konto z NIP-u"_s);
    g0->addWidget(chkKonto, 1, 0, 1, 3);
    chkDwaKp = make<QCheckBox>(kasy, "chkDwaKp", u"Dwa dokumenty KP/KW na jednej stronie"_s);
    g0->addWidget(chkDwaKp, 2, 0, 1, 3);
    g0->setRowStretch(3, 1);
    g0->setColumnStretch(3, 1);

    // ---- "Czcionki" ---------------------------------------------------------------------------
    QWidget *czcionki = dodajKartke(u"&Czcionki"_s);
    // lstdrukna, lstDrukarki, txtFont, cmdFont and txtMargin are set by this call and nowhere else
    // in the class, so it must run before they are used.
    common::stronaWydruku(new QGridLayout(czcionki),
                          {.czcionkaList = u"Czcionka list"_s,
                           .przyciskCzcionki = "cmdFont",
                           .tablice = true,
                           .dlugoscMarginesu = 6},
                          lstdrukna, lstDrukarki, txtFont, cmdFont, txtMargin);

    // ---- "Numeracja dokumentów" ----------------------------------------------------------------
    QWidget *numeracja = dodajKartke(u"&Numeracja dokumentów"_s);
    auto *g2 = new QGridLayout(numeracja);
    g2->addWidget(new QLabel(u"Duve:"_s, numeracja), 0, 0);
    lstkasy = make<QComboBox>(numeracja, "lstkasy");
    g2->addWidget(lstkasy, 0, 1);
    const QString numery[] = {u"Nr KP:"_s, u"Nr KW:"_s, u"Nr RK:"_s};
    for (int i = 0; i < 3; ++i) {
        g2->addWidget(new QLabel(numery[i], numeracja), i + 1, 0);
        txtnr[i] = make<QLineEdit>(numeracja, "txtnr", i);
        // Ten characters hold the largest number Sprawdz accepts, 2147483647.
        txtnr[i]->setMaxLength(10);
        g2->addWidget(txtnr[i], i + 1, 1);
    }
    // each year numbers anew: the numbers here are this year's
    auto *rokNumeracji = new QLabel(u"Następne numery w roku %1. Każdy rok ma własną numerację: dokument z datą "
                                    u"innego roku otrzymuje następny numer tamtego roku."_s.arg(
                                        QDate::currentDate().year()),
                                    numeracja);
    rokNumeracji->setObjectName(u"lblRokNumeracji"_s);
    rokNumeracji->setWordWrap(true);
    g2->addWidget(rokNumeracji, 4, 0, 1, 3);
    g2->setRowStretch(5, 1);
    g2->setColumnStretch(2, 1);

    // ---- "Rozszerzenie numeru" -----------------------------------------------------------------
    QWidget *rozszerzenie = dodajKartke(u"&Rozszerzenie numeru"_s);
    auto *g3 = new QGridLayout(rozszerzenie);
    ksztalt(g3, 0, u"123"_s, u"Numer"_s);
    g3->addWidget(new QLabel(u"/"_s, rozszerzenie), 0, 1);
    txtNrR1 = make<QLineEdit>(rozszerzenie, "txtNrR1");
    txtNrR1->setMaxLength(5);
    g3->addWidget(txtNrR1, 0, 2);
    g3->addWidget(new QLabel(u"Tekst użytkownika"_s, rozszerzenie), 1, 2, Qt::AlignHCenter);
    g3->addWidget(new QLabel(u"/"_s, rozszerzenie), 0, 3);
    ksztalt(g3, 4, u"12"_s, u"Symbol kasy"_s);
    g3->addWidget(new QLabel(u"/"_s, rozszerzenie), 0, 5);
    ksztalt(g3, 6, u"2006"_s, u"Rok"_s);
    g3->addWidget(new QLabel(u"/"_s, rozszerzenie), 0, 7);
    txtNrR2 = make<QLineEdit>(rozszerzenie, "txtNrR2");
    txtNrR2->setMaxLength(10);
    g3->addWidget(txtNrR2, 0, 8);
    g3->addWidget(new QLabel(u"Tekst użytkownika"_s, rozszerzenie), 1, 8, Qt::AlignHCenter);
    auto *uwaga = new QLabel(u"Jeżeli chcesz zmienić rozszerzenie numeru określonego dokumentu - kliknij "
                             "dwukrotnie na polu numeru."_s,
                             rozszerzenie);
    uwaga->setWordWrap(true);
    g3->addWidget(uwaga, 2, 0, 1, 9);
    g3->setRowStretch(3, 1);

    // Connected after the number boxes exist, since the handler writes into them as soon as the
    // list gets a current desk.
    connect(lstkasy, &QComboBox::currentIndexChanged, this, [this] { lstkasy_Click(); });
    common::filtrKlawiszy(txtIleKas, 4);
    common::przyWyjsciu(txtIleKas, [this] { txtIleKas_LostFocus(); });
    for (QLineEdit *nr : txtnr) {
        common::filtrKlawiszy(nr, 4);
        // nr is captured by value: a reference to the loop variable would dangle once the
        // constructor is done.
        common::przyWyjsciu(nr, [this, nr] {
            if (trybEdycji())
                common::basSprawdz::SprawdzCalkowita(nr);
        });
    }
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Escape) {
            // Escape closes the window; settings being changed are dropped only with the user's word
            if (!cmdanuluj->isEnabled()
                || platform::ui::MsgBox(u"Ustawienia nie zostały zapisane.\r\nZamknąć okno bez zapisania zmian?"_s,
                          platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                       == platform::ui::vbYes) {
                // Cancelling comes first, so that the close button is clicked with the edit
                // already given up. No is the default answer, so Enter alone keeps what was typed.
                if (cmdanuluj->isEnabled())
                    cmdanuluj_Click();
                cmdkoniec->click();
            }
            return true;
        }
        return common::klawiszeOkna(this, e, 4);
    });
}

// The 1s stay in the number boxes when no database is open or the list has no desk to show;
// otherwise lstkasy_Click replaces them.
void frmUstawienia::Form_Load()
{
    // as large as its widest and tallest tab need, each showing its fields whole
    common::zaladujUstawienia(*this, 7680, 4200, [this] {
        for (QLineEdit *nr : txtnr)
            nr->setText(u"1"_s);
        if (g().BazaDanych)
            basKasa::FillKasy(*g().BazaDanych, lstkasy);
    });
}

// Wczytaj leaves the desk at 0 and its numbers empty. The closing call to lstkasy_Click is made by
// hand to add them: setting the other fields does not change the list, so its signal would not
// come.
void frmUstawienia::LoadUstawienia()
{
    common::wczytajUstawienia(*this, g().BazaDanych, &Ustawienia::Wczytaj, m_wczytane,
                              [this](const Ustawienia::Stan &s) {
        txtIleKas->setText(s.ileKas);
        txtNrR1->setText(s.nrR1);
        txtNrR2->setText(s.nrR2);
        chkDwaKp->setChecked(s.dwaNaStr);
        chkKonto->setChecked(s.podpowiadajKonto);
        lstkasy_Click();
    });
}

void frmUstawienia::cmdanuluj_Click() { common::anulujUstawienia(*this); }

void frmUstawienia::lstkasy_Click()
{
    // Position 0 in the list is desk 1, whose entry is g().Kasy[1]. With nothing selected the
    // index is -1, which gives desk 0 and stops here, as does a number beyond the cache. Choosing
    // another desk overwrites numbers typed for the one before.
    const int kasa = lstkasy->currentIndex() + 1;
    if (kasa < 1 || kasa >= int(g().Kasy.size()))
        return;
    if (g().BazaDanych)
        basKasa::OdswiezKase(*g().BazaDanych, kasa);
    const Kasa &k = g().Kasy[std::size_t(kasa)];
    std::array<QString, 3> n{QString::number(k.Nr_KP), QString::number(k.Nr_KW), QString::number(k.Nr_RK)};
    if (g().BazaDanych)
        n = Ustawienia::NumeryKasy(*g().BazaDanych, kasa); // as OK compares them
    for (int i = 0; i < 3; ++i)
        txtnr[i]->setText(n[std::size_t(i)]);
    // Taken from the boxes after they are set, so an untouched box later equals its remembered
    // text and Zapisz does not write that number.
    m_wczytane.kasa = kasa;
    for (int i = 0; i < 3; ++i)
        m_wczytane.numery[std::size_t(i)] = txtnr[i]->text();
}

void frmUstawienia::txtIleKas_LostFocus()
{
    if (!trybEdycji() || common::basSprawdz::SprawdzCalkowita(txtIleKas) != -1)
        return;
    // toLongLong gives 0 for an empty text, which therefore draws no message here; 400 does.
    if (txtIleKas->text().trimmed().toLongLong() > 399) {
        platform::ui::MsgBox(u"Za dużo"_s, platform::ui::vbInformation);
        common::basForm::Zaznacz(txtIleKas);
        // the field's own focus-out, which follows this check, clears the selection: select it again then
        QTimer::singleShot(0, txtIleKas, [pole = txtIleKas] {
            if (pole->hasFocus())
                common::basForm::Zaznacz(pole);
        });
    }
}

Ustawienia::Stan frmUstawienia::stan() const
{
    Ustawienia::Stan s;
    // The cast to the base assigns just the printing part of s; the fields specific to kasa
    // follow.
    static_cast<common::UstawieniaWydruku &>(s) = common::wydrukZPol(common::polaWydruku(*this));
    s.ileKas = txtIleKas->text();
    s.podpowiadajKonto = chkKonto->isChecked();
    s.dwaNaStr = chkDwaKp->isChecked();
    for (int i = 0; i < 3; ++i)
        s.numery[i] = txtnr[i]->text();
    // 0 when no desk is selected, which makes Sprawdz and Zapisz pass over the numbers.
    s.kasa = lstkasy->currentIndex() + 1;
    s.nrR1 = txtNrR1->text();
    s.nrR2 = txtNrR2->text();
    return s;
}

bool frmUstawienia::cmdok_Click()
{
    // The method can be invoked directly, past the button, so a disabled OK has to be tested here
    // too.
    if (!g().BazaDanych || !cmdok->isEnabled())
        return false;
    const Ustawienia::Stan s = stan();
    if (const auto blad = Ustawienia::Sprawdz(s)) {
        using P = Ustawienia::Pole;
        // Recognised by its text, so the words must stay the same as in Sprawdz.
        const bool zaDuzo = blad->pole == P::IleKas && blad->komunikat == u"Za dużo"_s;
        platform::ui::MsgBox(blad->komunikat, zaDuzo ? platform::ui::vbInformation : platform::ui::vbExclamation,
                             zaDuzo ? QString() : windowTitle());
        // The last branch takes whatever is left, which is NrRK; a new Pole value needs a branch
        // of its own here and a tab index below.
        QLineEdit *pole = blad->pole == P::IleKas ? txtIleKas
            : blad->pole == P::MarginesLewy       ? txtMargin[0]
            : blad->pole == P::MarginesGorny      ? txtMargin[1]
            : blad->pole == P::NrKP               ? txtnr[0]
            : blad->pole == P::NrKW               ? txtnr[1]
                                                  : txtnr[2];
        zakladki->setCurrentIndex(pole == txtIleKas ? 0 : pole == txtMargin[0] || pole == txtMargin[1] ? 1 : 2);
        common::basForm::Zaznacz(pole);
        return false;
    }
    bool zapisane = false;
    if (!common::zapiszUstawienia<OdmowaZapisu>(windowTitle(),
                                                [&] { zapisane = Ustawienia::Zapisz(*g().BazaDanych, s, &m_wczytane); }))
        return false;
    // By now the company's part is committed and m_wczytane renewed, so pressing OK again compares
    // with this save and does not take it for another desk's change.
    if (!zapisane) {
        platform::ui::MsgBox(u"Nie udało się zapisać ustawień programu."_s, platform::ui::vbCritical,
                             windowTitle());
        return false;
    }
    if (!s.ileKas.trimmed().isEmpty())
        txtIleKas->setText(QString::number(Ustawienia::IleKasDoZapisu(s.ileKas))); // "0" was stored as 1
    // The fields are locked only here, after both the database and the user's settings are
    // written.
    BlokujPola(true);
    return true;
}

} // namespace kasa
