/*
 * Walks the user through five pages of choices for a mass price cut and then runs it once. The
 * buttons and the Enter key lead to PokazKrok, which swaps the pages, sets the buttons and treats
 * step 6 as the run itself. Nothing is gathered on the way: the widgets hold the choices until
 * WykonajPrzecene copies them into przecena::Ustawienia and hands them over with the database. The
 * amounts are checked as each box is left and all together before the run, with the outcome noted
 * in the shared g().BladWalidacji. Once m_wykonana is set, PokazKrok does nothing more.
 */
#include "magazyn/warehouse/frmprzecena.h"

#include "common/procedures/basForm.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/warehouse/Przecena.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/DbError.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {
const QString Tytul = u"Dokument przeceny - "_s;
// One past the last page, so it is a step number for PokazKrok but never an index into kartka.
constexpr int Wykonaj = 6;

// The bold title line at the top of a page.
void tytulStrony(QWidget *strona, const QString &tekst)
{
    auto *l = make<QLabel>(strona, "lbltytul", tekst);
    l->setGeometry(twRect(120, 60, 5400, 315));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

// The id of the chosen entry of a list that FillCombo filled; 0 when none is chosen.
qint32 wybraneId(const QComboBox *lista)
{
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}
} // namespace

frmprzecena::frmprzecena(QWidget *parent) : QWidget(parent)
{
    BusyPointer busy;
    setObjectName(u"frmprzecena"_s);
    setWindowTitle(Tytul);
    setFixedSize(tw(6825), tw(4050) - tw(400));

    // The five pages lie on the same rectangle, so just one may be visible at a time; all start
    // hidden and PokazKrok shows the first.
    for (int i = 0; i < 5; ++i) {
        kartka[i] = make<QWidget>(this, QStringLiteral("kartka(%1)").arg(i).toLatin1().constData());
        kartka[i]->setGeometry(twRect(60, 60, 6000, 2940));
        kartka[i]->hide();
    }

    tytulStrony(kartka[0], u"Witaj w kreatorze przeceny."_s);
    auto *opis = make<QLabel>(kartka[0], "lblopis",
                              u"Ten kreator pozwoli ci na szybkie i łatwe przecenienie towarów z dowolnej grupy "
                              u"towarowej lub magazynu."_s);
    opis->setWordWrap(true);
    opis->setGeometry(twRect(120, 600, 5400, 1200));

    tytulStrony(kartka[1], u"Jakie towary przeceniamy."_s);
    // A frame with the "all" box and the list it unlocks.
    const auto ramka = [this](const char *nazwa, const QString &tytul, int y, const char *chk,
                              const QString &wszystkie, const char *lst) {
        // The box and the list become children of the frame, which owns them; the returned pair
        // only fills the window's member pointers.
        auto *f = make<QGroupBox>(kartka[1], nazwa, tytul);
        f->setGeometry(twRect(120, y, 5760, 1095));
        auto *c = make<QCheckBox>(f, chk, wszystkie);
        c->setGeometry(twRect(120, 300, 2400, 255));
        auto *l = make<QComboBox>(f, lst);
        l->setGeometry(twRect(120, 660, 3600, 315));
        return std::pair{c, l};
    };
    // The first frame runs from 480 to 480 + 1095 = 1575, which leaves 105 twips before the second
    // one at 1680.
    std::tie(chkmagazyny_wszystkie, lstmagazyny) = ramka("fraMagazyn", u"Wybierz magazyn"_s, 480,
                                                         "chkmagazyny_wszystkie", u"Wszystkie magazyny"_s, "lstmagazyny");
    std::tie(chkdzialy_wszystkie, lstdzialy_towarowe) =
        ramka("fraDzial", u"Wybierz dział towarowy:"_s, 1680, "chkdzialy_wszystkie", u"Wszystkie działy"_s,
              "lstdzialy_towarowe");

    tytulStrony(kartka[2], u"Jaki rodzaj przeceny wybierasz."_s);
    // Radio buttons exclude each other within one parent, so this pair on kartka[2] and the pair
    // on kartka[3] stay independent without a button group.
    optprocentowa = make<QRadioButton>(kartka[2], "optprocentowa", u"Procentowa"_s);
    optprocentowa->setGeometry(twRect(480, 720, 2400, 255));
    optwartosciowa = make<QRadioButton>(kartka[2], "optwartosciowa", u"Wartościowa"_s);
    optwartosciowa->setGeometry(twRect(480, 1140, 2400, 255));

    tytulStrony(kartka[3], u"Na podstawie czego przeceniamy towary."_s);
    optpodst_zakup = make<QRadioButton>(kartka[3], "optpodst_zakup", u"Na podstawie ceny zakupu"_s);
    optpodst_zakup->setGeometry(twRect(480, 720, 2700, 255));
    lblkiercennetto = make<QLabel>(kartka[3], "lblkiercennetto");
    lblkiercennetto->setGeometry(twRect(3240, 720, 1000, 255));
    optpodst_sprzedaz = make<QRadioButton>(kartka[3], "optpodst_sprzedaz", u"Na podstawie ceny sprzedaży"_s);
    optpodst_sprzedaz->setGeometry(twRect(480, 1140, 2700, 255));

    tytulStrony(kartka[4], u"O ile przeceniamy towary."_s);
    for (int i = 0; i < 5; ++i) {
        // Rows are 420 apart: the first box starts at 540, the fifth at 540 + 4 * 420 = 2220 and
        // ends at 2535, inside the page height of 2940.
        const int y = 540 + i * 420;
        make<QLabel>(kartka[4], QStringLiteral("Label(%1)").arg(i).toLatin1().constData(),
                     u"Cena sprzedaży %1:"_s.arg(i + 1))
            ->setGeometry(twRect(480, y + 30, 1500, 255));
        txtprzecena[i] = make<QLineEdit>(kartka[4], QStringLiteral("txtprzecena(%1)").arg(i).toLatin1().constData());
        txtprzecena[i]->setGeometry(twRect(2040, y, 1215, 315));
        lbl[i] = make<QLabel>(kartka[4], QStringLiteral("lbl(%1)").arg(i).toLatin1().constData(), u"%"_s);
        lbl[i]->setGeometry(twRect(3330, y + 30, 400, 255));
    }

    // A child of the window and not of a page, so it stays available when the run hides the last
    // page; it lies over the page area and must be hidden until then.
    txtmsg = make<QLineEdit>(this, "txtmsg", u"Poczekaj  wykonuję przecenę."_s);
    txtmsg->setGeometry(twRect(120, 1080, 6465, 555));
    txtmsg->setReadOnly(true);
    txtmsg->setAlignment(Qt::AlignCenter);
    QFont f = txtmsg->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    txtmsg->setFont(f);
    txtmsg->hide();
    picpytanie = make<QLabel>(this, "picpytanie");
    picpytanie->setGeometry(twRect(6120, 60, 480, 480));
    picpytanie->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(tw(480)));

    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(60, 3180, 855, 375));
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(960, 3180, 855, 375));
    cmdpoczatek = make<QPushButton>(this, "cmdpoczatek", u"<< P&oczątek"_s);
    cmdpoczatek->setGeometry(twRect(2220, 3180, 1095, 375));
    cmdwstecz = make<QPushButton>(this, "cmdwstecz", u"< W&stecz"_s);
    cmdwstecz->setGeometry(twRect(3360, 3180, 1095, 375));
    cmddalej = make<QPushButton>(this, "cmddalej", u"Da&lej >"_s);
    cmddalej->setGeometry(twRect(4500, 3180, 1095, 375));
    cmddalej->setDefault(true);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Wykonaj"_s);
    cmdkoniec->setGeometry(twRect(5640, 3180, 1095, 375));

    chkmagazyny_wszystkie->setChecked(true);
    chkdzialy_wszystkie->setChecked(true);
    optprocentowa->setChecked(true);
    optpodst_zakup->setChecked(true);
    // Setting a check box from code does not emit clicked, so both handlers are called by hand to
    // disable the lists under their ticked boxes.
    chkmagazyny_wszystkie_Click();
    chkdzialy_wszystkie_Click();

    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Przecena"_s); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdpoczatek, &QPushButton::clicked, this, [this] { cmdpoczatek_Click(); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { cmdwstecz_Click(); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { cmddalej_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    connect(chkmagazyny_wszystkie, &QCheckBox::clicked, this, [this] { chkmagazyny_wszystkie_Click(); });
    connect(chkdzialy_wszystkie, &QCheckBox::clicked, this, [this] { chkdzialy_wszystkie_Click(); });
    // One toggled connection serves both radio buttons, since choosing optwartosciowa unchecks
    // this one. The initial setChecked came earlier and went unnoticed, which is why the unit
    // labels are created with "%".
    connect(optprocentowa, &QRadioButton::toggled, this, [this] { optprocentowa_Click(); });
    for (int i = 0; i < 5; ++i)
        connect(txtprzecena[i], &QLineEdit::editingFinished, this, [this, i] { txtprzecena_LostFocus(i); });

    m_krok = 1;
    // Step 2 is given as the one being left only because PokazKrok needs a valid page to hide;
    // kartka[1] is hidden already.
    PokazKrok(2, 1);
    lblkiercennetto->setText(g().CenyOdNetto ? u"(Netto)"_s : u"(Brutto)"_s);
    Odswiez();
}

void frmprzecena::Odswiez()
{
    if (!g().BazaDanych)
        return;
    try {
        // A DbError here leaves the second list unfilled as well, but it is caught, so the window
        // still opens after the message.
        Module1::FillCombo(u"dzialy_towarowe"_s, lstdzialy_towarowe);
        Module1::FillCombo(u"magazyny"_s, lstmagazyny);
    } catch (const platform::db::DbError &e) {
        magazynowe::BladBazy(e, QString());
    }
}

void frmprzecena::cmdpoczatek_Click() { PokazKrok(m_krok, 1); }
void frmprzecena::cmdwstecz_Click() { PokazKrok(m_krok, m_krok - 1); }
void frmprzecena::cmddalej_Click()
{
    // Without this limit step 5 would go on to 6, which is Wykonaj, and start the run.
    if (m_krok < 5)
        PokazKrok(m_krok, m_krok + 1);
}
void frmprzecena::cmdkoniec_Click() { PokazKrok(m_krok, Wykonaj); }

void frmprzecena::chkmagazyny_wszystkie_Click() { lstmagazyny->setEnabled(!chkmagazyny_wszystkie->isChecked()); }
void frmprzecena::chkdzialy_wszystkie_Click() { lstdzialy_towarowe->setEnabled(!chkdzialy_wszystkie->isChecked()); }

void frmprzecena::optprocentowa_Click()
{
    for (QLabel *l : lbl)
        l->setText(optprocentowa->isChecked() ? u"%"_s : u"zł"_s);
}

void frmprzecena::txtprzecena_LostFocus(int i)
{
    // The verdict depends on the kind and the basis chosen as well as on the text, so the same
    // amount can be judged differently under other options.
    const std::optional<QString> odmowa =
        przecena::Odmowa(txtprzecena[i]->text(), optprocentowa->isChecked(), optpodst_zakup->isChecked());
    // Both an absent value and an empty text mean the amount is accepted. The flag describes only
    // the box checked last, so it cannot stand in for PolaPoprawne.
    if (!odmowa || odmowa->isEmpty()) {
        g().BladWalidacji = 0;
        return;
    }
    g().BladWalidacji = -1;
    if (QApplication::focusWidget() == cmdkoniec)
        return; // left for "&Wykonaj", whose check of every box says it once
    MsgBox(*odmowa, vbExclamation, u"Błąd"_s);
    txtprzecena[i]->setFocus();
}

void frmprzecena::PokazKrok(int z, int na)
{
    // The range test also stops "back" from step 1, which asks for step 0. All the refusals come
    // before the first change to pages and buttons, so a refused run leaves the user on the same
    // step.
    if (m_wykonana || na < 1 || na > Wykonaj)
        return;
    // Boxes with nothing but spaces count as empty, and one filled box out of five is enough to
    // pass. This comes before PolaPoprawne so that a wholly empty page gets its own message.
    if (na == Wykonaj && std::all_of(txtprzecena.begin(), txtprzecena.end(),
                                     [](const QLineEdit *t) { return t->text().trimmed().isEmpty(); })) {
        MsgBox(u"Nie podałeś o ile mam przeceniać towary"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    if (na == Wykonaj && !PolaPoprawne())
        return;
    // Steps 2 to 4 allow start, back and next; step 5 allows only the run or leaving. For step 6
    // both flags are false, which enables the first three buttons for a moment until the code
    // below disables them.
    const bool pierwszy = na == 1, ostatni = na == 5;
    cmdpoczatek->setEnabled(!pierwszy && !ostatni);
    cmdwstecz->setEnabled(!pierwszy && !ostatni);
    cmddalej->setEnabled(!ostatni);
    cmdkoniec->setEnabled(ostatni);
    picpytanie->setVisible(!pierwszy);
    setWindowTitle(Tytul + u"krok %1 z 6"_s.arg(na));
    if (na != Wykonaj) {
        // Steps count from 1 and pages from 0: going from 2 to 3 hides kartka[1], shows kartka[2]
        // and sets m_krok to 3.
        kartka[z - 1]->hide();
        kartka[na - 1]->show();
        m_krok = na;
        // the step's first field takes the keys: its amount, its chosen option (the arrows choose
        // the other, Enter goes on); the first steps have none, and Enter goes on
        if (ostatni) {
            txtprzecena[0]->setFocus();
            txtprzecena[0]->selectAll();
        } else if (na == 3) {
            (optprocentowa->isChecked() ? optprocentowa : optwartosciowa)->setFocus(Qt::TabFocusReason);
        } else if (na == 4) {
            (optpodst_zakup->isChecked() ? optpodst_zakup : optpodst_sprzedaz)->setFocus(Qt::TabFocusReason);
        } else if (!cmddalej->hasFocus()) {
            cmddalej->setFocus();
        }
        return;
    }
    kartka[z - 1]->hide();
    picpytanie->hide();
    txtmsg->show();
    cmdpoczatek->setEnabled(false);
    cmdwstecz->setEnabled(false);
    cmddalej->setEnabled(false);
    setWindowTitle(Tytul + u"Koniec"_s);
    // Set before the run and never cleared, so a failed run is as final as a successful one and
    // another attempt needs a new window.
    m_wykonana = true;
    txtmsg->setText(WykonajPrzecene(optprocentowa->isChecked()) ? u"Przecena dokonana"_s : u"Przecena NIE dokonana"_s);
    cmdanuluj->setText(u"&Zamknij"_s);
}

void frmprzecena::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Goes through the button, so Escape still closes the window after the run, when the same
    // button reads "&Zamknij".
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdanuluj->click();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    QWidget *fokus = focusWidget();
    if (auto *b = qobject_cast<QPushButton *>(fokus)) {
        b->click();
        return;
    }
    const auto pole = std::find(txtprzecena.begin(), txtprzecena.end(), fokus);
    if (pole != txtprzecena.end()) {
        // The check made on leaving a box returns nothing, so the verdict is worked out again here
        // to decide whether the focus may move.
        const std::optional<QString> odmowa =
            przecena::Odmowa((*pole)->text(), optprocentowa->isChecked(), optpodst_zakup->isChecked());
        if (odmowa && !odmowa->isEmpty())
            return; // refused (its check said so): the amount stays to be mended
        if (pole + 1 != txtprzecena.end())
            (*(pole + 1))->setFocus();
        else
            cmdkoniec->setFocus();
        return;
    }
    // Reached from check boxes, lists and radio buttons. The button is disabled on step 5 and
    // after the run, and Enter then does nothing.
    if (cmddalej->isEnabled())
        cmddalej->click();
}

bool frmprzecena::PolaPoprawne()
{
    // Stops at the first refusal, so one message appears however many boxes are wrong; a refusal
    // at i = 2 names "Cena sprzedaży 3".
    for (int i = 0; i < 5; ++i) {
        const std::optional<QString> odmowa =
            przecena::Odmowa(txtprzecena[i]->text(), optprocentowa->isChecked(), optpodst_zakup->isChecked());
        if (!odmowa || odmowa->isEmpty())
            continue;
        g().BladWalidacji = -1;
        common::basForm::OdmowaPola(
            txtprzecena[i],
            *odmowa + u"\r\n\r\nPopraw pole „Cena sprzedaży %1”. Przecena nie została wykonana, ceny są bez zmian."_s.arg(i + 1),
            vbExclamation, u"Błąd"_s);
        return false;
    }
    return true;
}

bool frmprzecena::WykonajPrzecene(bool procentowa)
{
    BusyPointer busy;
    przecena::Ustawienia u;
    u.procentowa = procentowa;
    u.odZakupu = optpodst_zakup->isChecked();
    u.cenyOdNetto = g().CenyOdNetto;
    // With the "all" box ticked the field keeps the default of Ustawienia, even if the disabled
    // list shows an entry.
    if (!chkmagazyny_wszystkie->isChecked())
        u.magazyn = wybraneId(lstmagazyny);
    if (!chkdzialy_wszystkie->isChecked())
        u.dzial = wybraneId(lstdzialy_towarowe);
    for (int i = 0; i < 5; ++i) {
        // The text is copied before the box is filled, so for "10" and four empty boxes the run
        // receives four empty texts while the screen shows zeros.
        u.wartosci[i] = txtprzecena[i]->text();
        if (u.wartosci[i].trimmed().isEmpty())
            txtprzecena[i]->setText(u"0"_s);
    }
    // Without a database the run is skipped and the result is false, which PokazKrok reports as
    // not done.
    return g().BazaDanych && przecena::WykonajPrzecene(*g().BazaDanych, u);
}

} // namespace magazyn
