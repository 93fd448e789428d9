/*
 * Builds and runs the editor window in which a bank, ZUS or tax transfer is entered, corrected or
 * only shown. The mode (0 new, 1 correction, 2 shown only), the kind and the transfer's id live in
 * the globals; callers set them first, and Init then lays the window out from them. PokazDok and
 * WystawZaplate fill the fields after Init, because Init refills the bank list and resets the
 * date. ZapiszDok checks the fields, asks its questions, writes the register and then the
 * home-banking file, and cmdwystaw_Click prints what was stored. A snapshot of the fields, taken
 * after each load, tells whether the clerk has typed anything since.
 */
#include "przelewy/transfers/frmprzelew.h"
#include "common/procedures/UnsavedTyping.h"
#include "common/procedures/SentenceAmount.h"

#include "common/company/RecordInput.h"
#include "common/print/basPrint.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "common/checks/FieldChecks.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/frmKontrahenci.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::twRect;

namespace przelewy {

namespace {

// Init cuts this text by length: the first 8 characters give "Dokument" for a shown transfer, the
// first 10 give "Dokument -" for entry. A change of wording needs both lengths changed too.
const QString Tytul = u"Dokument - "_s;
constexpr int WysokoscOkna = 6075; // twips, of every kind but the tax transfer

// A caption and its field, placed in twips inside their frame.
QLineEdit *pole(QWidget *ramka, const char *nazwa, const QString &etykieta, int x, int y, int szerokosc, int limit,
                int xEtykiety = 120, QLabel **podpis = nullptr)
{
    // The caption fills the space from xEtykiety to 60 twips before the field: with x = 1200 and
    // the default 120 it is 1020 twips wide. It sits 30 twips lower than the field, to line up
    // with the text inside it.
    auto *l = new QLabel(etykieta, ramka);
    if (podpis)
        *podpis = l;
    l->setGeometry(twRect(xEtykiety, y + 30, x - xEtykiety - 60, 255));
    auto *e = make<QLineEdit>(ramka, nazwa);
    e->setGeometry(twRect(x, y, szerokosc, 300));
    e->setMaxLength(limit);
    return e;
}

QComboBox *lista(QWidget *ramka, const char *nazwa, const QString &etykieta, int x, int y, int szerokosc,
                 const QStringList &pozycje = {})
{
    // Captions of lists start at 120 twips, so x - 180 leaves the same 60-twip gap before the list
    // as pole leaves before a field.
    auto *l = new QLabel(etykieta, ramka);
    l->setGeometry(twRect(120, y + 30, x - 180, 255));
    auto *c = make<QComboBox>(ramka, nazwa);
    c->setGeometry(twRect(x, y, szerokosc, 315));
    c->addItems(pozycje);
    return c;
}

// The tag marks what a field holds, so that a check walking over the whole form can choose its
// rule by it; the postal code in ZapiszDok relies on this.
void tag(QLineEdit *e, const char *t) { e->setProperty("Tag", QString::fromLatin1(t)); }

// What an amount field takes: the longest text the editor writes into one, the lowest amount the
// column holds with its sign, blanks and currency, so that no amount it shows is cut.
int dlugoscKwoty()
{
    // The lowest value is rounded to two places first, as it would be shown. Two formatters are
    // measured because their texts can differ in length, and the longer one sets the limit.
    const Currency najmniejsza = Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).roundHalfUp(2);
    return int(std::max(common::basForm::KwotaTekst(QVariant::fromValue(najmniejsza)).size(),
                        basPrzelewy::TekstKwoty(najmniejsza).size()));
}

// The years from 1999 to the next one (the tax year list, index 0 = 1999).
void lataOd1999(QComboBox *c)
{
    // The index of an entry is what a tax transfer stores as its year, so the list has to begin at
    // 1999: in 2024 it runs to 2025, with 2024 at index 25.
    for (int rok = 1999; rok <= QDate::currentDate().year() + 1; ++rok)
        c->addItem(QString::number(rok));
}

} // namespace

frmprzelew::frmprzelew(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmprzelew"_s);
    setWindowTitle(Tytul);
    bezMaksymalizacji();

    lblrodzaj = make<QLabel>(this, "lblrodzaj");
    lblrodzaj->setGeometry(twRect(120, 120, 4500, 400));
    QFont duzy = lblrodzaj->font();
    duzy.setPointSize(12);
    duzy.setBold(true);
    lblrodzaj->setFont(duzy);
    QPalette niebieski = lblrodzaj->palette();
    niebieski.setColor(QPalette::WindowText, Qt::blue);
    lblrodzaj->setPalette(niebieski);
    txtdata = pole(this, "txtdata", u"Data dokumentu:"_s, 6120, 420, 1065, 10, 4700);
    tag(txtdata, "data");

    const QString tytuly[] = {u"Z banku/ konta"_s, u"Dla kogo:"_s, u"Za co:"_s};
    const QRect miejsca[] = {twRect(90, 720, 7095, 975), twRect(90, 1710, 7095, 2895),
                             twRect(90, 4620, 7095, 975)};
    for (int i = 0; i < 3; ++i) {
        kartka[std::size_t(i)] = make<QGroupBox>(this, "kartka", i, tytuly[i]);
        kartka[std::size_t(i)]->setGeometry(miejsca[i]);
    }
    // payer
    lstbank = make<QComboBox>(kartka[0], "lstbank");
    lstbank->setGeometry(twRect(120, 360, 3400, 315));
    lblbankkonto = make<QLabel>(kartka[0], "lblbankkonto");
    lblbankkonto->setGeometry(twRect(3600, 360, 3375, 315));
    lblbankkonto->setFrameShape(QFrame::Panel);
    lblbankkonto->setFrameShadow(QFrame::Sunken);
    // payee
    QWidget *k1 = kartka[1];
    txtnazwa = pole(k1, "txtnazwa", u"Nazwa:"_s, 1200, 270, 4200, 50);
    cmdszukaj = make<QPushButton>(k1, "cmdszukaj", u"&Szukaj {F2}"_s);
    cmdszukaj->setGeometry(twRect(5500, 240, 1455, 345));
    txtnazwa1 = pole(k1, "txtnazwa1", u"Nazwa cd."_s, 1200, 630, 5760, 50);
    txtulica = pole(k1, "txtulica", u"Ulica:"_s, 1200, 990, 5760, 40);
    txtkod = pole(k1, "txtkod", u"Kod:"_s, 1200, 1350, 900, 6);
    tag(txtkod, "kodpoczt");
    txtmiasto = pole(k1, "txtmiasto", u"Miasto:"_s, 3000, 1350, 3960, 30, 2250);
    txtNIP = pole(k1, "txtNIP", u"NIP:"_s, 1200, 1710, 2000, 13);
    txtbank = pole(k1, "txtbank", u"Bank:"_s, 1200, 2070, 5760, 40, 120, &lblbank);
    lblbank->setObjectName(u"lblbank"_s);
    txtkonto = pole(k1, "txtkonto", u"Konto:"_s, 1200, 2430, 5760, 40, 120, &lblkonto);
    lblkonto->setObjectName(u"lblkonto"_s);
    // title and amount
    txtzadokument = pole(kartka[2], "txtzadokument", u"Tytułem:"_s, 1200, 270, 5760, 60);
    txtwartosc = pole(kartka[2], "txtwartosc", u"Wartość:"_s, 1200, 600, 1800, dlugoscKwoty());
    tag(txtwartosc, "cur");

    frmZus = make<QGroupBox>(this, "frmZus", u"Należność z tytułu składek"_s);
    frmZus->setGeometry(twRect(90, 1740, 7095, 3915));
    // The position in this list is stored with the transfer (ZUS_NrRachunku) and set back by
    // PokazDok. Reordering the entries or inserting one in the middle would change what transfers
    // already saved mean. The same holds for the payment types below and for the tax period types.
    lstNrZus = lista(frmZus, "lstNrZus", u"Nr rachunku ZUS:"_s, 2100, 360, 4500,
                     {u"Ubezpieczenie społeczne"_s, u"Ubezpieczenie zdrowotne"_s, u"FP i FGŚP"_s,
                      u"Fund. Emerytur Pomostowych"_s});
    lstTypWpl = lista(frmZus, "lstTypWpl", u"Typ wpłaty:"_s, 2100, 840, 4500,
                      {u"S - składka za 1 m-c"_s, u"M - składka dłuższa niż m-c"_s, u"U - układ ratalny"_s,
                       u"T - odroczenie terminu"_s, u"D - opłata dodatkowa"_s, u"E - koszty egzekucyjne"_s,
                       u"A - dodatkowa opłata za błędy płatnika"_s});
    lstRok = lista(frmZus, "lstRok", u"Deklaracja:"_s, 2100, 1320, 1100);
    lstMiesiac = make<QComboBox>(frmZus, "lstMiesiac");
    lstMiesiac->setGeometry(twRect(3300, 1320, 800, 315));
    // Months show as "01" to "12" but are stored by index, so March is kept as 2.
    for (int m = 1; m <= 12; ++m)
        lstMiesiac->addItem(u"%1"_s.arg(m, 2, 10, QChar(u'0')));
    txtNrDekl = pole(frmZus, "txtNrDekl", u"Nr deklaracji:"_s, 2100, 1800, 500, 2);
    txtWartoscZus = pole(frmZus, "txtWartoscZus", u"Kwota:"_s, 2100, 2280, 1800, dlugoscKwoty());
    tag(txtWartoscZus, "cur");

    // below the whole payee block, where the title frame stands for the other kinds (the
    // window grows to hold it)
    frmPodatki = make<QGroupBox>(this, "frmPodatki", u"Należność z tytułu podatków"_s);
    // The frame ends at 4620 + 2895 = 7515 twips, past the common height of 6075, so
    // dopasujWysokosc has to enlarge the window whenever it is shown.
    frmPodatki->setGeometry(twRect(90, 4620, 7095, 2895));
    lstOkresRok = lista(frmPodatki, "lstOkresRok", u"Deklaracja za rok:"_s, 2100, 330, 1100);
    lataOd1999(lstOkresRok);
    lstTypOkresu = lista(frmPodatki, "lstTypOkresu", u"Typ okresu:"_s, 2100, 750, 2400,
                         {u"M - miesiąc"_s, u"P - półrocze"_s, u"R - rok"_s, u"K - kwartał"_s, u"D - dekada"_s});
    txtNrOkresu = pole(frmPodatki, "txtNrOkresu", u"Nr okresu:"_s, 2100, 1170, 800, 4);
    txtsymbol = pole(frmPodatki, "txtsymbol", u"Symbol formularza:"_s, 2100, 1560, 1100, 6);
    txtidentyfikacja = pole(frmPodatki, "txtidentyfikacja", u"Ident. zobowiązania:"_s, 2100, 1950, 3000, 20);
    txtWartoscPod = pole(frmPodatki, "txtWartoscPod", u"Kwota:"_s, 2100, 2340, 1800, dlugoscKwoty());
    tag(txtWartoscPod, "cur");

    // the social-security frame lies over the payee's and title's frames: opaque, on top
    frmZus->setAutoFillBackground(true);
    frmZus->raise();

    auto *panel = new QFrame(this);
    panel->setObjectName(u"panel"_s);
    panel->setGeometry(twRect(7275, 0, 1650, WysokoscOkna));
    panel->setAutoFillBackground(true);
    QPalette szary = panel->palette();
    szary.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel->setPalette(szary);
    const auto przycisk = [&](const char *nazwa, int y, const QString &napis = QString()) {
        auto *b = make<QPushButton>(panel, nazwa, napis);
        b->setGeometry(twRect(120, y, 1410, 375));
        b->setAutoDefault(true); // Enter on a button presses it
        return b;
    };
    cmdwystaw = przycisk("cmdwystaw", 120, u"&Wystaw"_s);
    cmdanuluj = przycisk("cmdanuluj", 600);
    cmdpomoc = przycisk("cmdpomoc", 4680);
    cmdkoniec = przycisk("cmdkoniec", 5160); // inside the client area under the caption bar
    // Runs after the panel is filled, since it works on buttons that already exist; three of them
    // were made without a caption.
    common::basResource::UstawNapisyPrzyciskow(this, false);

    connect(cmdwystaw, &QPushButton::clicked, this, [this] { cmdwystaw_Click(); });
    // The question about unsaved typing is asked here and not in cmdanuluj_Click, which clears
    // without asking. Any new caller of that method has to ask first, as the Escape key does.
    connect(cmdanuluj, &QPushButton::clicked, this, [this] {
        if (common::PorzucicWpisane(MaWpisane(), u"Przelew"_s, false))
            cmdanuluj_Click();
    });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { common::basMsg::Pomoc(this, u"wystawianiedokumentow"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { cmdSzukaj_Click(); });
    connect(lstbank, &QComboBox::activated, this, [this] { lstbank_Click(); });
    common::przyWyjsciu(txtdata, [this] { common::basSprawdz::SprawdzDate(txtdata); });
    common::filtrKlawiszy(txtkod, 3);
    common::przyWyjsciu(txtkod, [this] { common::basSprawdz::SprawdzKodPocztowy(txtkod); });
    // One handler serves the three amount fields, of which a given kind of transfer uses one. The
    // field is captured by value because the loop variable is gone by the time the handler runs.
    for (QLineEdit *kwota : {txtwartosc, txtWartoscZus, txtWartoscPod}) {
        common::filtrKlawiszy(kwota, 0);
        common::przyWyjsciu(kwota, [this, kwota] { kwotaOpuszczona(kwota); });
    }
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return klawisz(e); });

    // Enter and Tab go through the fields as they stand, top to bottom; the search button
    // (F2 anywhere) comes after the buttons, so Enter in the payee's name never lands on it
    const QList<QWidget *> kolejnosc = {txtdata,       lstbank,    txtnazwa,         txtnazwa1,     txtulica,
                                        txtkod,        txtmiasto,  txtNIP,           txtbank,       txtkonto,
                                        txtzadokument, txtwartosc, lstNrZus,         lstTypWpl,     lstRok,
                                        lstMiesiac,    txtNrDekl,  txtWartoscZus,    lstOkresRok,   lstTypOkresu,
                                        txtNrOkresu,   txtsymbol,  txtidentyfikacja, txtWartoscPod, cmdwystaw,
                                        cmdanuluj,     cmdpomoc,   cmdkoniec,        cmdszukaj};
    for (qsizetype i = 1; i < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    lstRok->clear();
    common::basForm::WypelnijLata(lstRok); // filled at once, so a shown transfer finds its year
    // Init reads the mode and kind from the globals, so they are set before it; it also touches
    // nearly every widget, so it comes last in the constructor.
    g().TrybEdytora = 0;
    g().BiezacyRodzaj = 1;
    Init();
}

// Gives null both when no editor is loaded and when the stored pointer is not an frmprzelew.
frmprzelew *frmprzelew::Edytor() { return qobject_cast<frmprzelew *>(g().EdytorPrzelewow.data()); }

frmprzelew *frmprzelew::ZaladujEdytor()
{
    // One editor is kept and reused. Mode, kind and transfer id are global, so a second editor
    // would share them with the first and each would overwrite the other's state.
    if (frmprzelew *e = Edytor())
        return e;
    auto *e = new frmprzelew;
    g().EdytorPrzelewow = e;
    common::basForm::WstawOkno(e);
    return e;
}

frmprzelew *frmprzelew::NowyPrzelew(int rodzaj)
{
    // Loading comes before the globals are set: when the editor has to be created, its constructor
    // puts the mode to 0 and the kind to 1, which would undo a kind chosen earlier.
    frmprzelew *e = ZaladujEdytor();
    g().TrybEdytora = 0;
    g().BiezacyRodzaj = qint16(rodzaj);
    e->Init();
    common::basForm::PokazForme(e);
    // a new entry starts at its first field, wherever the editor was left
    e->txtdata->setFocus();
    return e;
}

void frmprzelew::Form_Load()
{
    // The form is first given the common height, then fitted to the frames the current kind shows,
    // which matters for the taller tax frame.
    common::basForm::UstawForme(this, 8925, WysokoscOkna);
    dopasujWysokosc();
    common::basForm::Klepsydra(-1);
}

void frmprzelew::closeEvent(QCloseEvent *event)
{
    // closing hides the window; it stays loaded with its fields, mode and kind. Closed by Koniec,
    // its frame or Ctrl+F4: the next opening starts a new transfer, so typing not stored goes
    // only with the clerk's word
    event->ignore();
    if (common::PorzucicWpisane(MaWpisane(), u"Przelew"_s, true))
        common::basForm::Ramka(this)->hide();
}

bool frmprzelew::klawisz(QKeyEvent *event)
{
    // True means the key has been dealt with here and goes no further. F2 opens the dictionary
    // from whichever field has the keys; Enter is used up only when NastepnePole returns 0, and
    // otherwise goes on to the widget.
    if (event->key() == Qt::Key_F2) {
        cmdSzukaj_Click();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return common::basSprawdz::NastepnePole(this) == 0;
    // Escape is Anuluj, asked about typing; an editor holding none it closes
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return common::EscWEdytorze(this, MaWpisane(), u"Przelew"_s, [this] { cmdanuluj_Click(); });
    return false;
}

QStringList frmprzelew::StanPol() const
{
    // The snapshot is a flat list, the texts first and then the list positions, compared entry by
    // entry. A value typed and then put back by hand gives an equal list and so does not count as
    // typing.
    QStringList stan;
    for (const QLineEdit *e : findChildren<QLineEdit *>())
        stan << e->text();
    for (const QComboBox *c : findChildren<QComboBox *>())
        stan << QString::number(c->currentIndex());
    return stan;
}

// A transfer only shown never counts as typed in, so closing it or leaving it raises no question.
bool frmprzelew::MaWpisane() const { return g().TrybEdytora != 2 && StanPol() != m_stanWczytany; }

// ---- layout -----------------------------------------------------------------------------------

void frmprzelew::Init()
{
    // Init expects the mode and kind to be set already. It clears the fields only for a new
    // transfer; in the other modes the old contents stay until PokazDok writes over them.
    const Globals &s = g();
    const bool przegladanie = s.TrybEdytora == 2;
    // a transfer only shown takes no typing, a ZUS or tax one neither
    for (QWidget *w : {static_cast<QWidget *>(kartka[0]), static_cast<QWidget *>(kartka[1]),
                       static_cast<QWidget *>(kartka[2]), static_cast<QWidget *>(txtdata),
                       static_cast<QWidget *>(frmZus), static_cast<QWidget *>(frmPodatki)})
        w->setEnabled(!przegladanie);
    setWindowTitle(przegladanie ? Tytul.left(8) + u" [Przeglądanie]"_s : Tytul.left(10) + u" [Wprowadzanie]"_s);
    cmdwystaw->setText(s.TrybEdytora == 0 ? u"&Wystaw"_s : s.TrybEdytora == 1 ? u"P&opraw"_s : u"&Drukuj"_s);
    cmdwystaw->setEnabled(true);
    if (s.TrybEdytora == 0)
        CzyscPola();
    // A recurring payment waiting to be issued is forgotten on every layout, which is why
    // WystawZaplate sets its name only after calling Init.
    m_zaplataTerminowa.clear();
    lblrodzaj->setText(basPrzelewy::NazwaRodzaju(s.BiezacyRodzaj));
    // A kind without a layout leaves the frames and the window height as they were; the bank list,
    // the date and the snapshot are still renewed.
    if (const std::optional<UkladRodzaju> u = Uklad(s.BiezacyRodzaj)) {
        // Defaults are put in only for a new transfer of the matching kind, so a ZUS entry does
        // not disturb the tax fields and the other way round.
        if (s.TrybEdytora == 0 && s.BiezacyRodzaj == 5)
            DomyslneZus();
        if (s.TrybEdytora == 0 && s.BiezacyRodzaj == 6)
            DomyslnePodatki();
        kartka[0]->setVisible(u->platnik);
        kartka[1]->setVisible(u->odbiorca);
        for (QWidget *w : {static_cast<QWidget *>(txtbank), static_cast<QWidget *>(txtkonto),
                           static_cast<QWidget *>(lblbank), static_cast<QWidget *>(lblkonto)})
            w->setVisible(u->bankOdbiorcy);
        kartka[2]->setVisible(u->tytul);
        frmZus->setVisible(u->zus);
        frmPodatki->setVisible(u->podatki);
        dopasujWysokosc();
    }
    // The list is refilled first, then the remembered additional account is dropped, and only then
    // is the account label renewed from the list's current entry. Another order would show an
    // account belonging to the previous contents.
    basPrzelewy::FillBanki(lstbank);
    m_kontoDodatkowe.clear();
    lstbank_Click();
    RokPodatkowyBiezacy();
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate()));
    // Taken last, so that everything Init itself has put in counts as loaded and not as typed.
    // Code that fills fields after Init, as PokazDok does, takes the snapshot again.
    m_stanWczytany = StanPol();
}

void frmprzelew::dopasujWysokosc()
{
    // The common height is the minimum, and a visible frame can only raise it. The title frame
    // needs 4620 + 975 + 90 = 5685 twips, which fits in 6075; the tax frame needs 4620 + 2895 + 90
    // = 7605 and makes the window grow.
    int wysokosc = twRect(0, 0, 0, WysokoscOkna).height();
    // isHidden tells whether the frame itself was hidden, so the result is right even before the
    // window is on the screen, when isVisible would be false for every frame. The 1 is added
    // because QRect::bottom is the last row inside the rectangle.
    for (QWidget *ramka : {kartka[2], frmZus, frmPodatki})
        if (!ramka->isHidden())
            wysokosc = std::max(wysokosc, ramka->geometry().bottom() + 1 + twRect(0, 0, 0, 90).height());
    if (auto *panel = findChild<QFrame *>(u"panel"_s))
        panel->resize(panel->width(), wysokosc);
    QWidget *okno = common::basForm::Ramka(this);
    // A form placed in a frame of its own has the frame resized instead, with the frame's margins
    // added to the height the form needs.
    const QMargins wokol = okno != this ? okno->contentsMargins() : QMargins();
    // Nothing is resized or moved when the height already fits, so a window keeps its place when
    // the next transfer has the same layout.
    if (okno->height() != wysokosc + wokol.top() + wokol.bottom()) {
        okno->resize(okno->width(), wysokosc + wokol.top() + wokol.bottom());
        platform::ui::keepInWorkArea(this);
    }
}

void frmprzelew::CzyscPola()
{
    // Only the fields of the payee, the title and the ordinary amount are emptied here; the ZUS
    // and tax fields have their own defaults, which PoZapisie and Init add.
    for (QLineEdit *e :
         {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtbank, txtkonto, txtzadokument, txtwartosc, txtNIP})
        e->clear();
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate()));
    // Both are tied to the contents just cleared: without this the next transfer would be saved as
    // the recurring payment, and its payee's numbers would be compared with those of the previous
    // payee.
    m_zaplataTerminowa.clear();
    m_numeryOdbiorcy.clear();
}

void frmprzelew::PoZapisie()
{
    // Prepares the next entry after a save and keeps the mode, the kind and the chosen bank. The
    // defaults write a zero amount, so the two amount fields are emptied after them; the snapshot
    // closes the sequence, so that the fresh form does not count as typed in.
    CzyscPola();
    DomyslneZus();
    DomyslnePodatki();
    for (QLineEdit *kwota : {txtWartoscZus, txtWartoscPod})
        kwota->clear();
    m_stanWczytany = StanPol();
}

void frmprzelew::DomyslneZus()
{
    lstNrZus->setCurrentIndex(0);
    lstTypWpl->setCurrentIndex(0);
    lstRok->clear();
    common::basForm::WypelnijLata(lstRok);
    // The list is indexed from 0 and QDate counts months from 1, so in January the index is 0.
    lstMiesiac->setCurrentIndex(QDate::currentDate().month() - 1);
    txtNrDekl->setText(u"01"_s);
    txtWartoscZus->setText(basPrzelewy::TekstKwoty(Currency()));
}

void frmprzelew::DomyslnePodatki()
{
    txtNrOkresu->clear();
    txtsymbol->clear();
    txtidentyfikacja->clear();
    RokPodatkowyBiezacy();
    lstTypOkresu->setCurrentIndex(0);
    txtWartoscPod->setText(basPrzelewy::TekstKwoty(Currency()));
}

void frmprzelew::RokPodatkowyBiezacy()
{
    // The list is built once, in the constructor, up to the year after that. An editor loaded in
    // 2024 and still open in 2026 does not find 2026, and the last entry, 2025, is chosen.
    const int rok = lstOkresRok->findText(QString::number(QDate::currentDate().year()));
    lstOkresRok->setCurrentIndex(rok >= 0 ? rok : lstOkresRok->count() - 1);
}

void frmprzelew::lstbank_Click() { basPrzelewy::PokazWybranyBank(lstbank, lblbankkonto, m_kontoDodatkowe); }

void frmprzelew::SprBank(const QString &nazwa, const QString &konto, int pozycja)
{
    basPrzelewy::SprBank(lstbank, lblbankkonto, nazwa, konto, m_kontoDodatkowe, pozycja);
}

void frmprzelew::kwotaOpuszczona(QLineEdit *pole)
{
    // Here -1 is the result that lets the amount go on to be reformatted, whereas from SprawdzPola
    // and SprawdzPuste -1 means a refusal.
    if (common::basSprawdz::SprawdzKwote(pole) != -1)
        return;
    QString tekst = pole->text();
    const Currency kwota = common::basForm::NaKwote(tekst);
    // an amount past the grosz is refused as typed, never rounded into another one
    if (!common::wholeGrosze(kwota)) {
        common::basForm::Zaznacz(pole); // the field selected, then the message, as every check on leaving
        MsgBox(common::beyondGrosze(pole->text()), platform::ui::vbExclamation);
        return;
    }
    pole->setText(basPrzelewy::TekstKwoty(kwota));
}

// ---- showing ----------------------------------------------------------------------------------

bool frmprzelew::PokazDok(qint32 id)
{
    // The transfer is read before anything is touched, so a read error or a deleted transfer
    // leaves the editor and the globals as they were. The mode is not set here; the caller has to
    // choose between correcting and showing beforehand.
    std::optional<Przelew> p;
    try {
        if (g().BazaDanych)
            p = CzytajPrzelew(*g().BazaDanych, id);
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    if (!p) {
        MsgBox(u"Tego przelewu nie ma już w rejestrze."_s, platform::ui::vbExclamation);
        return false;
    }
    // The id and kind go into the globals before Init, which picks the frames by the kind; every
    // field is filled after it, because Init resets the bank, the tax year and the date.
    g().IdPrzelewu = id;
    g().BiezacyRodzaj = p->RODZAJ;
    Init();
    SprBank(p->BANK_FIRMY, p->KONTO_FIRMY, p->BANKNR);
    // Kept for ZapiszDok: when the stored account is none of the company's, the list can give no
    // number for it and the correction is saved with this one.
    m_bankPoprawianego = p->BANKNR;
    // The transfer as it was read goes along with a later correction, where it is the reference
    // for telling whether the stored one has changed meanwhile.
    m_wczytany = p;
    PokazOdbiorce(p->odbiorca());
    const auto ustaw = [](QLineEdit *e, const QString &t) { platform::ui::setWholeText(e, t); };
    ustaw(txtzadokument, p->ZA_DOKUMENT_NAZWA);
    txtdata->setText(p->DATA_DOKUMENTU.isValid() ? common::basForm::DataTekst(p->DATA_DOKUMENTU) : QString());
    const QString kwota = basPrzelewy::TekstKwoty(p->WARTOSC);
    const ZusPodatki z = p->zus.value_or(ZusPodatki{});
    // The amount goes into the field of the frame this kind shows: kinds below 5 use the title
    // frame, 5 the ZUS frame and 6 the tax frame. The same split decides in ZapiszDok which field
    // is read.
    if (p->RODZAJ < 5) {
        txtwartosc->setText(kwota);
    } else if (p->RODZAJ == 5) {
        lstNrZus->setCurrentIndex(z.ZUS_NrRachunku);
        lstTypWpl->setCurrentIndex(z.ZUS_TypWplaty);
        // The year is stored as its distance from 1999, so 5 is looked up as "2004". A year that
        // is not in the list leaves the list without a choice, as findText then gives -1.
        lstRok->setCurrentIndex(lstRok->findText(QString::number(1999 + z.ZUS_Rok)));
        lstMiesiac->setCurrentIndex(z.ZUS_Miesiac);
        ustaw(txtNrDekl, z.ZUS_NrDeklaracji);
        txtWartoscZus->setText(kwota);
    } else if (p->RODZAJ == 6) {
        // The tax year list starts at 1999, so the stored number is the index itself and needs no
        // lookup.
        lstOkresRok->setCurrentIndex(z.POD_Rok);
        lstTypOkresu->setCurrentIndex(z.POD_TypOkresu);
        ustaw(txtNrOkresu, z.POD_NrOkresu);
        ustaw(txtsymbol, z.POD_Symbol);
        ustaw(txtidentyfikacja, z.POD_Identyfikacja);
        txtWartoscPod->setText(kwota);
    }
    m_stanWczytany = StanPol();
    return true;
}

void frmprzelew::WystawZaplate(const ZaplatyTerminowe::Zaplata &z, int miesiac, int rok)
{
    // Prepares a recurring payment as a new transfer without storing it; the clerk still has to
    // issue it. The payment's name, month and year are put aside for ZapiszDok, which passes them
    // on with the save and emits zaplataWystawiona afterwards.
    g().TrybEdytora = 0;
    g().BiezacyRodzaj = z.RODZAJ;
    Init();
    common::basForm::PokazForme(this);
    SprBank(z.BANK_FIRMY, z.KONTO_FIRMY);
    PokazOdbiorce({0, z.KLIENT_NAZWA, z.KLIENT_NAZWA1, z.KLIENT_ULICA, z.KLIENT_KOD, z.KLIENT_MIASTO, QString(),
                   z.KLIENT_BANK, z.KLIENT_KONTO});
    platform::ui::setWholeText(txtzadokument, z.ZA_DOKUMENT_NAZWA);
    txtwartosc->setText(basPrzelewy::TekstKwoty(z.WARTOSC));
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate()));
    m_zaplataTerminowa = z.NAZWA;
    m_miesiacZaplaty = miesiac;
    m_rokZaplaty = rok;
    if (lstbank->isVisibleTo(this))
        lstbank->setFocus();
}

// ---- counterparty ------------------------------------------------------------------------------

void frmprzelew::PokazOdbiorce(const Kontrahenci::Kontrahent &k)
{
    const std::pair<QLineEdit *, const QString &> pola[] = {
        {txtnazwa, k.NAZWA},   {txtnazwa1, k.NAZWA1}, {txtulica, k.ULICA},     {txtkod, k.KOD},
        {txtmiasto, k.MIASTO}, {txtNIP, k.NIP},       {txtbank, k.BANK_NAZWA}, {txtkonto, k.BANK_KONTO}};
    for (const auto &[pole, tekst] : pola)
        platform::ui::setWholeText(pole, tekst);
    // The numbers are read back from the fields, so they match what ZapiszDok will later read from
    // an untouched field. ReadFields gets them under their column names and leaves unchanged ones
    // alone; a number the clerk has retyped is checked.
    m_numeryOdbiorcy = {{u"Klient_NIP"_s, txtNIP->text()},
                        {u"KLIENT_KONTO"_s, txtkonto->text()}};
}

void frmprzelew::cmdSzukaj_Click()
{
    // The editor enters itself as target 1 before the dictionary opens, and the choice comes back
    // through WybranoKontrahenta. The name and account already typed go along to point the
    // dictionary at an entry.
    g().CelWyboruKontrahenta = 1;
    g().CeleKontrahenta[1].set(this);
    frmKontrahenci::PokazSlownik(frmKontrahenci::Wskazany{txtnazwa->text(), txtkonto->text()});
}

bool frmprzelew::WybranoKontrahenta(qint32 id)
{
    // False tells the caller that the choice was not taken: the editor is hidden, no database is
    // open, or the counterparty can no longer be read. The fields are then left as they are.
    if (!common::basForm::FormaWidoczna(this) || !g().BazaDanych)
        return false;
    const std::optional<Kontrahenci::Kontrahent> k = Kontrahenci::Czytaj(*g().BazaDanych, id);
    if (!k)
        return false;
    PokazOdbiorce(*k);
    common::basForm::PokazForme(this);
    // After the payee the next thing to fill is the tax period for kind 6 and the title for the
    // others; a field that is hidden or disabled is not given the keys.
    QWidget *dalej = g().BiezacyRodzaj == 6 ? static_cast<QWidget *>(lstOkresRok) : txtzadokument;
    if (dalej->isVisibleTo(this) && dalej->isEnabled())
        dalej->setFocus();
    return true;
}

// ---- issue ------------------------------------------------------------------------------------

bool frmprzelew::ZapiszDok(const std::function<bool()> &poSprawdzeniu)
{
    using common::basSprawdz::SprawdzPuste;
    // Every refusal or "no" returns false up to and including the write itself. Once ZapiszPrzelew
    // has succeeded the result is true, whatever becomes of the home-banking file, so the caller
    // can print and clear.
    const Globals &s = g();
    if (!s.BazaDanych)
        return false;
    // the amounts read by the checks shown again as the editor shows every amount
    const bool polaDobre = common::basSprawdz::SprawdzPola(this) != -1;
    // The check's result is held in a variable so that the amounts are shown again even when a
    // field was refused.
    basPrzelewy::PokazKwoty(this);
    if (!polaDobre || SprawdzPuste({txtdata}) == -1)
        return false;
    const UkladRodzaju u = Uklad(s.BiezacyRodzaj).value_or(UkladRodzaju{});
    if (u.platnik) {
        if (SprawdzPuste({lstbank}) == -1)
            return false;
    } else {
        // A kind without a payer stores a single blank as the company account, since KONTO_FIRMY
        // is taken from this label further down.
        lblbankkonto->setText(u" "_s);
    }
    if (s.BiezacyRodzaj >= 1 && s.BiezacyRodzaj <= 4 && SprawdzPuste({txtnazwa, txtzadokument, txtwartosc}) == -1)
        return false;
    if (s.BiezacyRodzaj == 5 && SprawdzPuste({txtWartoscZus}) == -1)
        return false;
    if (u.odbiorca && u.bankOdbiorcy && SprawdzPuste({txtbank, txtkonto}) == -1)
        return false;
    // the tax form names the payer by an identifier: none in the company's data is refused here,
    // never printed as a type without its number
    try {
        if (u.podatki && Firma::IdentyfikatorPodatkowy(*s.BazaDanych).isEmpty()) {
            MsgBox(u"Przelew na podatki podaje identyfikator płatnika, a firma go nie ma. Wpisz w danych firmy "
                   "identyfikator w ramce „Podatki” (dla typu „N - NIP” wystarczy NIP firmy)."_s,
                   platform::ui::vbExclamation);
            return false;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    // an account that is none of the company's: only a correction keeps the one it is stored with
    const bool dodatkowy = basPrzelewy::BankDodatkowy(lstbank);
    if (dodatkowy && s.TrybEdytora != 1) {
        MsgBox(u"Rachunek „%1” nie jest rachunkiem firmy. Wybierz rachunek z listy."_s.arg(lstbank->currentText()),
               platform::ui::vbExclamation);
        if (lstbank->isVisibleTo(this))
            common::basForm::Zaznacz(lstbank);
        return false;
    }

    // texts longer than their columns are refused with the field named, and so are the payee's NIP
    // and account the form shows when their rules refuse them (the postal code has its tag's check)
    using common::InputField;
    // The rules for NIP and account apply only when the form shows the field. A hidden one is
    // checked as plain text, so the clerk is not stopped over a field that cannot be seen.
    const auto numer = [this](QWidget *pole, InputField::Kind rodzaj) {
        return pole->isVisibleTo(this) ? rodzaj : InputField::Text;
    };
    const QList<std::pair<QWidget *, InputField>> teksty = {
        {txtnazwa, {u"KLIENT_NAZWA"_s, u"Nazwa:"_s, InputField::Text, txtnazwa->text(), {}}},
        {txtnazwa1, {u"KLIENT_NAZWA1"_s, u"Nazwa cd."_s, InputField::Text, txtnazwa1->text(), {}}},
        {txtulica, {u"KLIENT_ULICA"_s, u"Ulica:"_s, InputField::Text, txtulica->text(), {}}},
        {txtkod, {u"KLIENT_KOD"_s, u"Kod:"_s, InputField::Text, txtkod->text(), {}}},
        {txtmiasto, {u"KLIENT_MIASTO"_s, u"Miasto:"_s, InputField::Text, txtmiasto->text(), {}}},
        {txtNIP, {u"Klient_NIP"_s, u"NIP:"_s, numer(txtNIP, InputField::Nip), txtNIP->text(), {}}},
        {txtbank, {u"KLIENT_BANK"_s, u"Bank:"_s, InputField::Text, txtbank->text(), {}}},
        {txtkonto, {u"KLIENT_KONTO"_s, u"Konto:"_s, numer(txtkonto, InputField::Account), txtkonto->text(), {}}},
        {txtzadokument, {u"ZA_DOKUMENT_NAZWA"_s, u"Tytułem:"_s, InputField::Text, txtzadokument->text(), {}}},
        {txtNrDekl, {u"ZUS_NrDeklaracji"_s, u"Nr deklaracji:"_s, InputField::Text, txtNrDekl->text(), {}}},
        {txtNrOkresu, {u"POD_NrOkresu"_s, u"Nr okresu:"_s, InputField::Text, txtNrOkresu->text(), {}}},
        {txtsymbol, {u"POD_Symbol"_s, u"Symbol formularza:"_s, InputField::Text, txtsymbol->text(), {}}},
        {txtidentyfikacja,
         {u"POD_Identyfikacja"_s, u"Ident. zobowiązania:"_s, InputField::Text, txtidentyfikacja->text(), {}}}};
    // Built in the order of teksty on purpose: the position ReadFields reports as failed is used
    // below to find the widget to select.
    QList<InputField> pola;
    for (const auto &t : teksty)
        pola << t.second;

    Przelew p;
    try {
        // the payee's numbers as a stored transfer, payee or recurring payment filled them in are
        // kept as they are
        const common::InputResult sprawdzone =
            common::ReadFields(*s.BazaDanych, u"PRZELEWY"_s, pola, &m_numeryOdbiorcy);
        if (!sprawdzone.error.isEmpty()) {
            MsgBox(sprawdzone.error, platform::ui::vbExclamation);
            // value() gives an empty pair for a position outside the list, hence the test for null
            // before the field is selected.
            QWidget *zle = teksty.value(sprawdzone.failed).first;
            if (zle && zle->isVisibleTo(this))
                common::basForm::Zaznacz(zle);
            return false;
        }
        QLineEdit *poleKwoty = s.BiezacyRodzaj == 5 ? txtWartoscZus
            : s.BiezacyRodzaj == 6                  ? txtWartoscPod
                                                    : txtwartosc;
        QString kwota = poleKwoty->text();
        // The sign is dropped, so -12,50 typed in is stored as 12,50.
        p.WARTOSC = common::basForm::NaKwote(kwota).abs();
        // Checked again although leaving the field checks it too, because that check only shows a
        // message and lets the amount stay in the field.
        if (!common::wholeGrosze(p.WARTOSC)) {
            MsgBox(common::beyondGrosze(poleKwoty->text()), platform::ui::vbExclamation);
            if (poleKwoty->isVisibleTo(this))
                common::basForm::Zaznacz(poleKwoty);
            return false;
        }
    } catch (const common::ConversionError &e) {
        MsgBox(u"'%1' nie jest kwotą."_s.arg(e.text()), platform::ui::vbExclamation, u"Błąd"_s);
        return false;
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    // a correction another desk changed or deleted meanwhile is refused before any question
    try {
        // The loaded copy is compared only when it belongs to the transfer being corrected; a copy
        // left from another id is passed over and null goes in its place.
        if (s.TrybEdytora == 1)
            if (const std::optional<QString> o = OdmowaPoprawki(
                    *s.BazaDanych, s.IdPrzelewu, m_wczytany && m_wczytany->ID == s.IdPrzelewu ? &*m_wczytany : nullptr)) {
                MsgBox(*o, platform::ui::vbExclamation);
                return false;
            }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    p.RODZAJ = s.BiezacyRodzaj;
    // Only a correction gets here with an account outside the company's, as the other modes were
    // refused above; it keeps the number read by PokazDok.
    p.BANKNR = dodatkowy ? m_bankPoprawianego : qint16(basPrzelewy::NumerBanku(lstbank));
    p.BANK_FIRMY = basPrzelewy::NazwaBanku(lstbank);
    p.KONTO_FIRMY = lblbankkonto->text();
    p.KLIENT_NAZWA = txtnazwa->text();
    p.KLIENT_NAZWA1 = txtnazwa1->text();
    p.KLIENT_ULICA = txtulica->text();
    p.KLIENT_KOD = txtkod->text();
    p.KLIENT_MIASTO = txtmiasto->text();
    p.Klient_NIP = txtNIP->text();
    p.KLIENT_BANK = txtbank->text();
    p.KLIENT_KONTO = txtkonto->text();
    p.ZA_DOKUMENT_NAZWA = txtzadokument->text();
    p.DATA_DOKUMENTU = platform::text::parseDate(txtdata->text().trimmed()).value_or(QDate());
    // The session date is the day of saving, while the document date is the one the clerk typed.
    p.DATA_SESJI = QDate::currentDate();
    // This part is filled for every kind from the current state of the fields. Which half counts
    // is told by the flags ZUS_CzyZus and POD_CzyPodatki, set to 1 only for kinds 5 and 6.
    ZusPodatki z;
    z.ZUS_NrRachunku = qint16(lstNrZus->currentIndex());
    z.ZUS_TypWplaty = qint16(lstTypWpl->currentIndex());
    z.ZUS_Miesiac = qint16(lstMiesiac->currentIndex());
    // For example, 2004 stands at index 9 and is stored as 5; PokazDok adds 1999 back to find
    // "2004".
    z.ZUS_Rok = qint16(lstRok->currentIndex() - 4); // the list starts at 1995: the year less 1999
    z.ZUS_NrDeklaracji = txtNrDekl->text();
    z.ZUS_CzyZus = s.BiezacyRodzaj == 5 ? 1 : 0;
    z.POD_Rok = qint16(lstOkresRok->currentIndex()); // 0 = 1999
    z.POD_TypOkresu = qint16(lstTypOkresu->currentIndex());
    z.POD_NrOkresu = txtNrOkresu->text();
    z.POD_Symbol = txtsymbol->text();
    z.POD_Identyfikacja = txtidentyfikacja->text();
    z.POD_CzyPodatki = s.BiezacyRodzaj == 6 ? 1 : 0;
    p.zus = z;

    ZapisPrzelewu zapis;
    const Przelew *wczytany = nullptr;
    if (s.TrybEdytora == 1) {
        // Having this id set is what makes the save a correction; for a new transfer it stays
        // empty, and the question about a transfer already sent is skipped.
        zapis.poprawiany = s.IdPrzelewu;
        if (m_wczytany && m_wczytany->ID == s.IdPrzelewu)
            wczytany = &*m_wczytany;
    }
    // The month and year keep their last values when the name is cleared, so the name alone tells
    // whether a recurring payment is being issued.
    zapis.zaplataTerminowa = m_zaplataTerminowa;
    zapis.miesiac = m_miesiacZaplaty;
    zapis.rok = m_rokZaplaty;
    // an account left below zero is the clerk's decision, asked before anything is written
    zapis.ponizejZera = false;
    zapis.doPliku = s.UstawieniaDruku.Eliksir != 0;
    try {
        // so is a correction the bank will not see, its transfer sent in the home-banking file
        if (zapis.poprawiany && PlikElixir::WyslanyDoBanku(*s.BazaDanych, *zapis.poprawiany)) {
            // The second button is the default, so an Enter pressed out of habit answers "no" and
            // nothing is written. The question about a negative balance works the same way.
            if (MsgBox(PlikElixir::PoprawkaPoWyslaniu(*zapis.poprawiany) + u"\r\nZapisać poprawkę?"_s,
                       platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes)
                return false;
            zapis.poWyslaniu = true;
        }
        // Without a value there is no balance to judge and no question. A balance of exactly zero
        // is not asked about either, only one below it.
        if (const std::optional<Currency> po = StanKontaPoZapisie(*s.BazaDanych, p, zapis.poprawiany);
            po && *po < Currency()) {
            if (MsgBox(u"Po zapisaniu przelewu stan konta %1 wyniesie %2.\r\nZapisać przelew?"_s.arg(
                           OpisKonta(p), common::basForm::KwotaWZdaniu(*po)),
                       platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes)
                return false;
            zapis.ponizejZera = true;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    // how to print comes once the clerk has said the transfer is to be stored
    if (poSprawdzeniu && !poSprawdzeniu())
        return false;
    WynikZapisu wynik;
    try {
        // The clerk's two answers travel in zapis. A refusal by the save has a text meant for the
        // clerk, other errors go to PokazBlad; in both cases the fields stay as typed.
        wynik = ZapiszPrzelew(*s.BazaDanych, p, zapis, wczytany);
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        return false;
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    // cmdwystaw_Click prints by this id, so it has to be set before the method returns.
    g().IdPrzelewu = wynik.id;
    const bool zaplata = !m_zaplataTerminowa.isEmpty();
    // The name is cleared before the signal goes out, so whatever reacts to it finds no payment
    // pending here, and a second save does not count as the same payment again.
    m_zaplataTerminowa.clear();
    if (zaplata)
        emit zaplataWystawiona();
    emit przelewZapisany();
    // Saving may have added the payee to the dictionary. The flag asks for a later refresh, and a
    // dictionary on the screen is refilled at once.
    if (wynik.kontrahentDodany) {
        g().OdswiezKontrahentow = true;
        if (frmKontrahenci *slownik = frmKontrahenci::Slownik();
            slownik && common::basForm::FormaWidoczna(slownik))
            slownik->FillLista();
    }
    // the home-banking file follows the register; the transfer stays saved whatever happens to it
    QString uwaga;
    try {
        uwaga = PlikElixir::Zapisz(*s.BazaDanych);
    } catch (const std::exception &e) {
        uwaga = u"Nie można zapisać pliku przelewów: %1"_s.arg(QString::fromUtf8(e.what()));
    }
    // Concerns only a new transfer with a payer, while the file is switched on and does not take
    // this kind. The message replaces uwaga but carries its earlier text at the end, so a write
    // error reported above is not lost.
    if (s.TrybEdytora == 0 && zapis.doPliku && !PlikElixir::Przyjmuje(p.RODZAJ) && Uklad(p.RODZAJ)
        && Uklad(p.RODZAJ)->platnik)
        uwaga = u"Ten przelew nie trafia do pliku „%1”: plik przyjmuje tylko zwykłe przelewy bankowe. "
                "Zleć go w banku osobno.%2"_s.arg(PlikElixir::Plik(s.BazaDanych->path()),
                                                  uwaga.isEmpty() ? QString() : u"\r\n"_s + uwaga);
    if (!uwaga.isEmpty())
        MsgBox(uwaga + u"\r\nPrzelew pozostaje zapisany."_s, platform::ui::vbExclamation);
    return true;
}

void frmprzelew::cmdwystaw_Click()
{
    common::basForm::Klepsydra(0);
    // asked once the fields are right, before anything is written
    // (Escape, Anuluj, cancels: nothing is stored or printed and the typing stays)
    bool bezKwoty = false;
    // Yes prints the amount and No prints without it; both let the work go on. Only Cancel returns
    // false, which makes ZapiszDok stop before writing.
    const auto zapytaj = [&bezKwoty] {
        const int odp = MsgBox(u"Czy drukować kwotę?"_s, platform::ui::vbYesNoCancel, u"Druk kwoty"_s);
        bezKwoty = odp != platform::ui::vbYes;
        return odp != platform::ui::vbCancel;
    };
    Globals &s = g();
    // A shown transfer is only printed again under its id, and nothing is stored.
    if (s.TrybEdytora == 2) {
        if (zapytaj())
            DrukujPrzelew(s.IdPrzelewu, WydrukRodzaju(s.BiezacyRodzaj, false), bezKwoty);
    } else if (ZapiszDok(zapytaj)) {
        // Printing comes before the form is cleared, and it takes the transfer from the register
        // by the id ZapiszDok has just set.
        if (s.BiezacyRodzaj >= 1 && s.BiezacyRodzaj <= 6)
            DrukujPrzelew(s.IdPrzelewu, WydrukRodzaju(s.BiezacyRodzaj, true), bezKwoty);
        if (s.TrybEdytora == 1) { // a corrected transfer is done: the next entry is a new one
            // Init reads the mode, so the change to 0 comes first; it then enables and clears the
            // fields and puts back the button's caption for a new entry.
            s.TrybEdytora = 0;
            Init();
        }
        PoZapisie();
        txtdata->setFocus(); // the next transfer from its first field
    }
    common::basForm::Klepsydra(-1);
}

void frmprzelew::cmdanuluj_Click()
{
    // Leaves a correction or a shown transfer for a new entry of the same kind, as the kind is not
    // changed. The mode is set before Init, which then clears the fields and fills in that kind's
    // defaults.
    CzyscPola();
    g().TrybEdytora = 0;
    Init();
    txtdata->setFocus(); // a new transfer from its first field
}

} // namespace przelewy
