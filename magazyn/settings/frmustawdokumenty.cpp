/*
 * Builds a six-tab settings window and moves values between its named controls and the stored
 * settings. One method builds each page; loading, checking and saving then pass the values as a
 * StanKontrolek keyed by control name, so renaming a control here breaks its link with the
 * settings code. The window opens locked, Command1 unlocks it, cmdok checks, saves and closes it,
 * and cmdanuluj reloads and locks it again. The rate periods on the last page are stored at once
 * by their own buttons, apart from OK. Three members carry that page's state between clicks: the
 * period pointed at, the period being changed and the texts last put in its fields.
 */
#include "interfaces/IKasaServer.h"
#include "magazyn/settings/frmustawdokumenty.h"

#include "magazyn/settings/BladZapisu.h"
#include "magazyn/settings/Kontrolki.h"
#include "magazyn/settings/OkresyStawek.h"
#include "magazyn/settings/Ustawienia.h"

#include "common/procedures/KeyPreview.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;

namespace magazyn {

namespace {

// The smallest size in twips; the constructor takes 400 off the height, so the window is at least
// 8130 by 5630 twips.
constexpr int SzerokoscOkna = 8130, WysokoscOkna = 6030;

// Numbered controls are named like array elements: nazwa("txtVat", 2) gives "txtVat(2)". The
// result is a temporary, so its constData() may be used only within the same expression.
QByteArray nazwa(const char *podstawa, int i) { return QByteArray(podstawa) + '(' + QByteArray::number(i) + ')'; }

// A text field of `limit` characters (0: none) at least as wide as eight of them.
QLineEdit *pole(QWidget *rodzic, const QByteArray &nazwaPola, int limit, int widoczne = 8)
{
    auto *e = make<QLineEdit>(rodzic, nazwaPola.constData());
    // With limit 0 the QLineEdit default of 32767 characters stays, and a text too long for its
    // column is caught only by the check before saving.
    if (limit > 0)
        e->setMaxLength(limit);
    platform::ui::fitToLength(e, widoczne);
    return e;
}

// A caption and its field in a row of a grid.
QLineEdit *wiersz(QGridLayout *siatka, int w, int k, const QString &etykieta, QLineEdit *p)
{
    // The label takes the field's parent, so the field must already have been created inside its
    // frame. It occupies column k and the field k + 1, which is why callers step k by 2.
    auto *l = new QLabel(etykieta, p->parentWidget());
    if (etykieta.contains(u'&'))
        l->setBuddy(p); // its letter takes the clerk to the field
    siatka->addWidget(l, w, k);
    siatka->addWidget(p, w, k + 1);
    return p;
}

// Marks the short input hints in red; only this label's copy of the palette is changed.
QLabel *czerwona(QWidget *rodzic, const QString &tekst)
{
    auto *l = new QLabel(tekst, rodzic);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

} // namespace

frmustawdokumenty::frmustawdokumenty(OknoGlowne glowne, QWidget *parent)
    : common::Forma(parent), m_glowne(std::move(glowne))
{
    setObjectName(u"frmustawdokumenty"_s);
    setWindowTitle(u"Ustawienia"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    bezMaksymalizacji();

    auto *wiersz0 = new QHBoxLayout(this);
    wiersz0->setContentsMargins(4, 4, 4, 4);
    zakladki = make<QTabWidget>(this, "zakladki");
    wiersz0->addWidget(zakladki, 1);
    // Appends a page and returns it to be filled. The order of the calls below fixes the tab
    // indices 0 to 5, by which a refused field names its page in cmdok_Click, so a page put in
    // between shifts the numbers the checks must give.
    const auto strona = [this](const QString &tytul) {
        auto *s = new QWidget(zakladki);
        zakladki->addTab(s, tytul);
        return s;
    };
    budujTowary(strona(u"&Towary"_s));
    budujVat(strona(u"&VAT"_s));
    budujDrukowanie(strona(u"&Drukowanie"_s));
    budujFiskalne(strona(u"&Fiskalne"_s));
    budujInne(strona(u"&Inne"_s));
    budujNoty(strona(u"&Nota odsetkowa/Wezwanie"_s));

    auto *Picture1 = make<QWidget>(this, "Picture1");
    // A plain child widget does not paint its own background colour unless this is set, and the
    // grey strip would not show.
    Picture1->setAutoFillBackground(true);
    QPalette szary = Picture1->palette();
    szary.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Picture1->setPalette(szary);
    auto *kolumna = new QVBoxLayout(Picture1);
    Command1 = make<QPushButton>(Picture1, "Command1", u"&Zmień"_s);
    cmdok = make<QPushButton>(Picture1, "cmdok", u"&OK"_s);
    cmdanuluj = make<QPushButton>(Picture1, "cmdanuluj", u"&Anuluj"_s);
    cmdpomoc = make<QPushButton>(Picture1, "cmdpomoc", u"&Pomoc"_s);
    Command5 = make<QPushButton>(Picture1, "Command5", u"&Koniec"_s);
    for (QPushButton *b : {Command1, cmdok, cmdanuluj, cmdpomoc})
        kolumna->addWidget(b);
    // The stretch keeps the closing button at the bottom, apart from the other four.
    kolumna->addStretch();
    kolumna->addWidget(Command5);
    // The window starts in browse mode. The enabled state of cmdok also serves as the edit-mode
    // flag: cmdok_Click does nothing while it is off.
    cmdok->setEnabled(false);
    cmdanuluj->setEnabled(false);
    wiersz0->addWidget(Picture1);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Ustawienia"_s); });
    connect(Command5, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });

    setFixedSize(sizeHint().expandedTo(QSize(tw(SzerokoscOkna), tw(WysokoscOkna - 400))));
}

// The object name matters beyond looks, since BlokujRamki finds the frames to lock by it.
QGroupBox *frmustawdokumenty::ramka(QWidget *rodzic, const char *nazwaRamki, const QString &tytul)
{
    return make<QGroupBox>(rodzic, nazwaRamki, tytul);
}

// Builds the first page: the numbering frame, three frames that stay hidden, and the number of
// decimal places for quantities.
void frmustawdokumenty::budujTowary(QWidget *s)
{
    auto *uklad = new QVBoxLayout(s);
    // the numbering frame lies over the price names, the margins and the warehouse mode, which
    // are still loaded and stored
    frmNumeracja = ramka(s, "frmNumeracja", u"Numeracja dokumentów"_s);
    auto *gn = new QGridLayout(frmNumeracja);
    // Each entry gives the control's name, caption, length limit, row and label column. The entry
    // at 2, 2 puts its label in column 2 and its field in column 3 of the third row.
    const struct {
        const char *nazwa;
        const char16_t *etykieta;
        int limit, w, k;
    } liczniki[] = {{"txtparagon", u"Paragon:", 6, 0, 0},
                    {"txtrachunek", u"Faktura VAT fisk:", 6, 1, 0},
                    {"txtfaktura", u"Faktura VAT:", 6, 2, 0},
                    {"txtFakturaProforma", u"Faktura Proforma", 6, 3, 0},
                    {"txtparagon_kor", u"Paragon korekta", 0, 0, 2},
                    {"txtrachunek_kor", u"Faktura VAT fisk. kor:", 6, 1, 2},
                    {"txtfaktura_kor", u"Faktura korekta", 6, 2, 2}};
    for (const auto &l : liczniki)
        wiersz(gn, l.w, l.k, QString::fromUtf16(l.etykieta), pole(frmNumeracja, l.nazwa, l.limit));
    auto *kasa = new QLabel(u"Nr kasy (dokumenty płatności w programie Duve)"_s, frmNumeracja);
    kasa->setWordWrap(true);
    gn->addWidget(kasa, 4, 0, 1, 3);
    // The length limit follows the highest cash desk number: if that were 999, the field would
    // take three characters.
    gn->addWidget(pole(frmNumeracja, "txtKasa", int(QString::number(OstatniaKasa).size())), 4, 3);
    uklad->addWidget(frmNumeracja);

    auto *franazwy = ramka(s, "franazwy", u"Nazwy cen sprzedaży (na liście cenników)"_s);
    auto *gc = new QGridLayout(franazwy);
    // These names count from 1 without brackets, "txtcena1" to "txtcena5", while the margins below
    // are "txtmarza(0)" to "txtmarza(4)" under the captions 1 to 5. The settings code has to use
    // each spelling as it is.
    for (int i = 1; i <= 5; ++i)
        wiersz(gc, i - 1, 0, u"Cena %1:"_s.arg(i), pole(franazwy, "txtcena" + QByteArray::number(i), 20));
    auto *framarze = ramka(s, "framarze", u"Automatyczne marże cen sprzedaży (w stosunku do cen zakupu):"_s);
    auto *gm = new QGridLayout(framarze);
    for (int i = 0; i < 5; ++i)
        txtmarza[i] = wiersz(gm, i, 0, u"Marża %1:"_s.arg(i + 1), pole(framarze, nazwa("txtmarza", i), 10));
    gm->addWidget(czerwona(framarze, u"w  % np. 10% -> 10"_s), 5, 0, 1, 2);
    auto *fratryb = ramka(s, "fratryb", u"Tryb pracy"_s);
    auto *gt = new QGridLayout(fratryb);
    auto *tryb = make<QComboBox>(fratryb, "lstTrybPracyMagazynu");
    tryb->addItems({u"Standard"_s, u"FIFO"_s, u"LIFO"_s, u"Srednia Wazona"_s, u"NoweFIFO"_s, u"NoweLIFO"_s});
    // Disabled in its own right. Qt does not enable such a child along with its parent, so the
    // mode stays read-only even when the frame is unlocked.
    tryb->setEnabled(false);
    gt->addWidget(new QLabel(u"Tryb pracy Magazynu"_s, fratryb), 0, 0);
    gt->addWidget(tryb, 0, 1);
    for (QGroupBox *przykryta : {franazwy, framarze, fratryb}) {
        uklad->addWidget(przykryta);
        przykryta->hide();
    }

    auto *fraile = ramka(s, "fraile", u"Ile miejsc po przecinku przy ilosci"_s);
    auto *gi = new QHBoxLayout(fraile);
    // A combo box in spite of its prefix; its texts run from 1 to 4, while its indices run from 0
    // to 3.
    auto *ile = make<QComboBox>(fraile, "lblileprzecinek");
    ile->addItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    gi->addWidget(ile);
    gi->addStretch();
    uklad->addWidget(fraile);
    uklad->addStretch();

    // The pointer is captured by value because each handler outlives the loop and must keep its
    // own field.
    for (QLineEdit *m : txtmarza)
        common::przyWyjsciu(m, [m] { basSprawdz::SprawdzLiczbe(m); });
}

void frmustawdokumenty::budujVat(QWidget *s)
{
    auto *uklad = new QVBoxLayout(s);
    auto *frastawki = ramka(s, "frastawki", u"Stawki VAT"_s);
    auto *g = new QGridLayout(frastawki);
    // Two columns of three: i = 4, captioned 5, goes to row 1 and label column 2. The
    // two-character limit leaves room for a whole rate or one of the codes in the red hint.
    for (int i = 0; i < 6; ++i)
        txtVat[i] = wiersz(g, i % 3, (i / 3) * 2, u"Stawka &%1:"_s.arg(i + 1), pole(frastawki, nazwa("txtVat", i), 2));
    g->setColumnStretch(4, 1); // the two-character fields keep their width
    g->addWidget(czerwona(frastawki, u"Dostępne stawki: zw, np, nd, --"_s), 3, 0, 1, 4);
    lstvat = make<QComboBox>(frastawki, "lstvat");
    lstvat->addItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    auto *standardowa = new QLabel(u"Nr &standardowej stawki:"_s, frastawki);
    standardowa->setBuddy(lstvat);
    g->addWidget(standardowa, 4, 0, 1, 2);
    g->addWidget(lstvat, 4, 2);
    // Created and hidden, yet it shares a parent with the visible button, and radio buttons under
    // one parent exclude each other.
    optStawkiVAT[0] = make<QRadioButton>(frastawki, "optStawkiVAT(0)", u"Stawki do 2010r. włącznie"_s);
    optStawkiVAT[0]->hide();
    optStawkiVAT[1] = make<QRadioButton>(frastawki, "optStawkiVAT(1)", u"Stawki VAT obowiązujące od 2011r."_s);
    optStawkiVAT[1]->setChecked(true);
    g->addWidget(optStawkiVAT[1], 5, 0, 1, 4);
    uklad->addWidget(frastawki);

    auto *kartka = make<QWidget>(s, "kartka");
    auto *kk = new QVBoxLayout(kartka);
    kk->setContentsMargins(0, 0, 0, 0);
    auto *frakierunek = ramka(kartka, "frakierunek", u"Kierunek liczenia podatku:"_s);
    auto *gk = new QHBoxLayout(frakierunek);
    // Both buttons lie directly in the same frame, which is what makes Qt keep just one of them
    // chosen.
    gk->addWidget(make<QRadioButton>(frakierunek, "optnetto", u"Od n&etto"_s));
    gk->addWidget(make<QRadioButton>(frakierunek, "optbrutto", u"Od &brutto:"_s));
    gk->addStretch();
    kk->addWidget(frakierunek);
    uklad->addWidget(kartka);

    auto *franumeracja = ramka(s, "franumeracja", u"Numeracja w podmagazynach"_s);
    auto *gr = new QHBoxLayout(franumeracja);
    auto *roz = make<QCheckBox>(franumeracja, "chkrozszerzenia", u"Rozszerzenia numeru z wielu magazynów"_s);
    // Like the warehouse mode, this box is disabled itself and stays so after BlokujRamki(false).
    roz->setEnabled(false);
    gr->addWidget(roz);
    uklad->addWidget(franumeracja);
    uklad->addStretch();

    // the only choice there is: clicking it puts in the rates of 2011 (nothing is stored yet)
    connect(optStawkiVAT[1], &QRadioButton::clicked, this, [this] {
        // The clicked signal comes even when the button is chosen already, so a second click puts
        // the rates in again; toggled would stay silent. Only as many fields as there are texts
        // are overwritten, the first four, and the last two keep their content.
        const QStringList stawki = Ustawienia::StawkiOd2011();
        for (int i = 0; i < stawki.size(); ++i)
            txtVat[i]->setText(stawki[i]);
    });
    for (int i = 0; i < 5; ++i) // the sixth may hold "zw", "np", "nd" or "--"
        common::przyWyjsciu(txtVat[i], [p = txtVat[i]] { basSprawdz::SprawdzLiczbe(p); });
}

void frmustawdokumenty::budujDrukowanie(QWidget *s)
{
    auto *uklad = new QVBoxLayout(s);
    auto *fratekstdod = ramka(s, "fratekstdod", u"Dodatkowy tekst pod fakturą"_s);
    auto *gt = new QGridLayout(fratekstdod);
    // Seven lines in columns of four: the line with i = 5 goes to row 1 of the second column.
    for (int i = 0; i < 7; ++i)
        gt->addWidget(pole(fratekstdod, nazwa("txtpodpis", i), 100, 16), i % 4, i / 4);
    uklad->addWidget(fratekstdod);

    auto *frafont = ramka(s, "frafont", u"Nazwa fontu:"_s);
    auto *gf = new QGridLayout(frafont);
    // An editable field despite its prefix, as is the printer font below; both can be typed into
    // or filled from the font dialog.
    lblpodglad_font = wiersz(gf, 0, 0, u"Podglądu:"_s, pole(frafont, "lblpodglad_font", 0, 16));
    cmdfontekran = make<QPushButton>(frafont, "cmdfontekran", u"&Wybierz"_s);
    gf->addWidget(cmdfontekran, 0, 2);
    lbldruk_font = wiersz(gf, 1, 0, u"Drukarki:"_s, pole(frafont, "lbldruk_font", 0, 16));
    cmdfontdruk = make<QPushButton>(frafont, "cmdfontdruk", u"Wy&bierz"_s);
    gf->addWidget(cmdfontdruk, 1, 2);
    uklad->addWidget(frafont);

    auto *fraopcje = ramka(s, "fraopcje", u"Opcje drukowania:"_s);
    auto *go = new QGridLayout(fraopcje);
    go->setVerticalSpacing(0);
    const std::pair<const char *, QString> opcje[] = {
        {"chkDruk_Linii", u"pionowe linie na dokumentach"_s},
        {"chkDruk_Platnika", u"dane płatnika"_s},
        {"chkdruk_indeks", u"indeks towaru"_s},
        {"chkparagon_prosty", u"uproszczony paragon"_s},
        {"chkDataSprzedazy", u"drukować uproszczoną datę sprzedaży"_s},
        {"chkSrodekTransportu", u"drukować środek transportu"_s},
        {"chkdruk_org_kop", u"tekst \"Oryginal/Kopia\""_s},
        {"chkdruk_dodatkowe", u"dodatkowe dokumenty"_s},
        {"chk_druknettobrutto", u"cena jednostkowa netto i brutto"_s},
        {"chkdrukIloscRazem", u"ilość razem"_s},
        {"chkDrukNrTekst", u"Nr faktury/tekst"_s},
        {"chk_drukwartoscbrutto", u"wart. netto (przy kier.liczenia od brutto) lub brutto (przy kier.od netto)"_s}};
    // The position gives the cell: option 7 goes to row 1 of the second column, and option 11, the
    // last, to row 6 across both. Entries from 11 on would share that one cell, so a longer table
    // needs a new split.
    int n = 0;
    for (const auto &[nazwaPola, podpis] : opcje) {
        // two columns of six, the long caption across both below them
        if (n < 11)
            go->addWidget(make<QCheckBox>(fraopcje, nazwaPola, podpis), n % 6, n / 6);
        else
            go->addWidget(make<QCheckBox>(fraopcje, nazwaPola, podpis), 6, 0, 1, 2);
        ++n;
    }
    uklad->addWidget(fraopcje);

    auto *fraDrukarka = ramka(s, "fraDrukarka", u"Drukarka:"_s);
    auto *gd = new QHBoxLayout(fraDrukarka);
    // Left empty here; WczytajUstawienia fills it with the installed printers on each load.
    lstDrukarki = make<QComboBox>(fraDrukarka, "lstDrukarki");
    gd->addWidget(lstDrukarki, 1);
    uklad->addWidget(fraDrukarka);
    uklad->addStretch();

    // the font-name rule, each time a name changes
    for (QLineEdit *f : {lblpodglad_font, lbldruk_font})
        connect(f, &QLineEdit::textChanged, this, [f](const QString &tekst) {
            // setText raises textChanged again from inside this handler. "Arial" becomes "Arial
            // CE", the second call finds nothing to change, and the comparison ends the recursion.
            // Names put in by the program pass through the same rule as typed ones.
            if (const QString ce = Ustawienia::CzcionkaCE(tekst); ce != tekst)
                f->setText(ce);
        });
    connect(cmdfontekran, &QPushButton::clicked, this, [this] { WybierzCzcionke(1); });
    connect(cmdfontdruk, &QPushButton::clicked, this, [this] { WybierzCzcionke(2); });
}

void frmustawdokumenty::budujFiskalne(QWidget *s)
{
    auto *uklad = new QGridLayout(s);
    // Makes a frame of three lines of at most 20 characters, named from the given base with the
    // indices 0 to 2; the receipt's header and footer differ only in names and title.
    const auto linie = [&](const char *ramkaNazwa, const QString &tytul, const char *pola) {
        auto *r = ramka(s, ramkaNazwa, tytul);
        auto *v = new QVBoxLayout(r);
        for (int i = 0; i < 3; ++i)
            v->addWidget(pole(r, nazwa(pola, i), 20, 20));
        return r;
    };
    uklad->addWidget(linie("franaglowek", u"Nagłówek paragonu fiskalnego:"_s, "txtnaglowek"), 0, 0);
    uklad->addWidget(linie("frastopka", u"Stopka paragonu fiskalnego:"_s, "txtstopka"), 1, 0);
    auto *fradrukujpar = ramka(s, "fradrukujpar", u"Drukuj paragony fiskalne do:"_s);
    auto *vd = new QVBoxLayout(fradrukujpar);
    const QString fisk[] = {u"Paragonów"_s, u"Faktur VAT fiskalnych"_s, u"Faktur VAT"_s};
    for (int i = 0; i < 3; ++i)
        vd->addWidget(make<QCheckBox>(fradrukujpar, nazwa("chkFiskDo", i).constData(), fisk[i]));
    uklad->addWidget(fradrukujpar, 0, 1);
    auto *fraparametry = ramka(s, "fraparametry", u"Parametry"_s);
    auto *gp = new QHBoxLayout(fraparametry);
    gp->addWidget(new QLabel(u"Numer portu:"_s, fraparametry));
    lstnr_portu = make<QComboBox>(fraparametry, "lstnr_portu");
    // COM 1 to COM 64 take list positions 0 to 63, so LPT 1 is at 64 and LPT 2 at 65. The texts
    // have a space on either side, which any comparison by text must include.
    for (int i = 1; i <= 64; ++i)
        lstnr_portu->addItem(u" COM %1 "_s.arg(i));
    lstnr_portu->addItems({u" LPT 1 "_s, u" LPT 2 "_s});
    gp->addWidget(lstnr_portu);
    uklad->addWidget(fraparametry, 1, 1);
    auto *fraposnet = ramka(s, "fraposnet", u"Drukarka fiskalna"_s);
    auto *gn = new QHBoxLayout(fraposnet);
    gn->addWidget(make<QCheckBox>(fraposnet, "chkDruk_POSNET", u"Mam drukarkę typo POSNET DF 300, 301, THERMAL"_s));
    uklad->addWidget(fraposnet, 2, 0, 1, 2);
    uklad->setRowStretch(3, 1);
}

void frmustawdokumenty::budujInne(QWidget *s)
{
    auto *uklad = new QVBoxLayout(s);
    auto *frainne = ramka(s, "frainne", u"Inne ustawienia"_s);
    auto *vi = new QVBoxLayout(frainne);
    vi->addWidget(make<QCheckBox>(frainne, "chkkom_roz", u"Pokazywać komunikat o przełączeniu rozdzielczości"_s));
    uklad->addWidget(frainne);

    auto *fraserwery = ramka(s, "fraserwery", u"Zewnętrzna Duve i Dadudude:"_s);
    auto *gs = new QGridLayout(fraserwery);
    gs->setVerticalSpacing(1);
    const QString wystaw[] = {u"Wystawiać dokumenty płatności"_s, u"Wystawiać przelewy"_s};
    const QString sciezka[] = {u"Ścieżka dostępu do bazy danych w programie Duve"_s,
                               u"Ścieżka dostępu do bazy danych w programie Dadudude"_s};
    // Each target takes three rows, for its box, caption and path: the second one lies in rows 3,
    // 4 and 5.
    for (int i = 0; i < 2; ++i) {
        gs->addWidget(make<QCheckBox>(fraserwery, nazwa("chkServery", i).constData(), wystaw[i]), i * 3, 0);
        gs->addWidget(new QLabel(sciezka[i], fraserwery), i * 3 + 1, 0);
        gs->addWidget(pole(fraserwery, nazwa("txtServerPath", i), 255, 40), i * 3 + 2, 0);
    }
    uklad->addWidget(fraserwery);

    auto *dol = new QHBoxLayout;
    auto *franaglowki = ramka(s, "franaglowki", u"Nagłówki rozszerzenia opisu usługi"_s);
    auto *gn = new QGridLayout(franaglowki);
    gn->setVerticalSpacing(1);
    // The control names run one ahead of the captions: "Nagłowek 1" is txtOpis2 and "Nagłowek 3"
    // is txtOpis4.
    for (int i = 0; i < 3; ++i)
        wiersz(gn, i, 0, u"Nagłowek %1"_s.arg(i + 1), pole(franaglowki, "txtOpis" + QByteArray::number(i + 2), 100, 16));
    dol->addWidget(franaglowki, 1);
    auto *prawa = new QVBoxLayout;
    auto *frmGornyMargines = ramka(s, "frmGornyMargines", u"Wydruk faktur"_s);
    auto *gm = new QGridLayout(frmGornyMargines);
    auto *opisMarginesu = new QLabel(u"Górny margines na wydruku faktur [mm]"_s, frmGornyMargines);
    opisMarginesu->setWordWrap(true);
    gm->addWidget(opisMarginesu, 0, 0);
    // No length limit here; the check before OK sees to it that the text is a whole number when
    // the logo does not set the margin.
    txtMarginesG = pole(frmGornyMargines, "txtMarginesG", 0, 5);
    gm->addWidget(txtMarginesG, 0, 1);
    chkLogo = make<QCheckBox>(frmGornyMargines, "chkLogo", u"Logo firmowe"_s);
    gm->addWidget(chkLogo, 1, 0, 1, 2);
    prawa->addWidget(frmGornyMargines);
    auto *fraLewemenu = ramka(s, "fraLewemenu", u"Menu szybkiego dostępu"_s);
    auto *vl = new QVBoxLayout(fraLewemenu);
    vl->addWidget(make<QCheckBox>(fraLewemenu, "chkLewe_Menu", u"Dodatkowe menu po lewej stronie"_s));
    prawa->addWidget(fraLewemenu);
    dol->addLayout(prawa);
    uklad->addLayout(dol);
    uklad->addStretch();

    // the logo rule: also when the box is filled from the settings
    connect(chkLogo, &QCheckBox::toggled, this, [this](bool on) { txtMarginesG->setText(Ustawienia::MarginesLogo(on)); });
}

// Builds the last page. The note number and its suffix go with the ordinary settings saved by OK,
// while the list of periods and the fields beside it have their own load and store.
void frmustawdokumenty::budujNoty(QWidget *s)
{
    auto *uklad = new QVBoxLayout(s);
    auto *notypic = make<QWidget>(s, "notypic");
    auto *hn = new QHBoxLayout(notypic);
    hn->setContentsMargins(0, 0, 0, 0);
    auto *noty = ramka(notypic, "fraustawienianot", u"Ustawienia not"_s);
    auto *gn = new QGridLayout(noty);
    gn->addWidget(new QLabel(u"Numer noty do wystawienia"_s, noty), 0, 0, 1, 3);
    gn->addWidget(pole(noty, "numer_noty", 0), 1, 0);
    gn->addWidget(new QLabel(u"-/-"_s, noty), 1, 1);
    gn->addWidget(pole(noty, "nota_roz", 0), 1, 2);
    hn->addWidget(noty);
    auto *wezwanie = ramka(notypic, "frawezwanie", u"Wezwanie do zapłaty"_s);
    auto *vw = new QVBoxLayout(wezwanie);
    vw->addWidget(new QLabel(u"Imię i nazwisko osoby wystawiającej"_s, wezwanie));
    vw->addWidget(pole(wezwanie, "txtwystawiajacy", 0, 20)); // neither filled nor stored
    hn->addWidget(wezwanie);
    uklad->addWidget(notypic);

    auto *okresy = ramka(s, "fraokresy", u"Okresy stawek dla not odsetkowych"_s);
    auto *ho = new QHBoxLayout(okresy);
    ListView1 = make<QTreeWidget>(okresy, "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setFrameShape(QFrame::Box);
    ListView1->setHeaderLabels({u"Data od"_s, u"Data do"_s, u"Stawka"_s});
    // Column widths in twips, converted below.
    const int szerokosci[] = {1300, 1000, 1000};
    for (int i = 0; i < 3; ++i)
        ListView1->setColumnWidth(i, tw(szerokosci[i]));
    ho->addWidget(ListView1, 1);
    auto *okresy_nt = make<QWidget>(okresy, "okresy_nt");
    auto *gp = new QGridLayout(okresy_nt);
    const std::pair<const char *, QString> pola[] = {{"nt_dataod", u"od"_s}, {"nt_datado", u"do"_s},
                                                     {"nt_stawka", u"stawka"_s}};
    // Collects the fields in the order of the table, so the three assignments after the loop
    // depend on the order of `pola`.
    QLineEdit *wpisy[3];
    for (int i = 0; i < 3; ++i) {
        gp->addWidget(new QLabel(pola[i].second, okresy_nt), i, 0);
        wpisy[i] = pole(okresy_nt, pola[i].first, 0, 10);
        gp->addWidget(wpisy[i], i, 1);
    }
    nt_dataod = wpisy[0];
    nt_datado = wpisy[1];
    nt_stawka = wpisy[2];
    cmdzmienokres = make<QPushButton>(okresy_nt, "cmdzmienokres", u"Z&mień okres"_s);
    cmdnowyokres = make<QPushButton>(okresy_nt, "cmdnowyokres", u"Nowy okr&es"_s);
    cmdzapiszokresy = make<QPushButton>(okresy_nt, "cmdzapiszokresy", u"Zapisz zmian&y"_s);
    // rowCount() is asked anew for each button; after three rows of fields the buttons land in
    // rows 3, 4 and 5.
    for (QPushButton *b : {cmdzmienokres, cmdnowyokres, cmdzapiszokresy})
        gp->addWidget(b, gp->rowCount(), 0, 1, 2);
    ho->addWidget(okresy_nt);
    uklad->addWidget(okresy, 1);

    // The item that was clicked is not passed on, because the handler looks for ticked entries in
    // the whole list.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    connect(cmdzmienokres, &QPushButton::clicked, this, [this] { cmdzmienokres_Click(); });
    connect(cmdnowyokres, &QPushButton::clicked, this, [this] { cmdnowyokres_Click(); });
    connect(cmdzapiszokresy, &QPushButton::clicked, this, [this] { cmdzapiszokresy_Click(); });
}

// ---- opening and modes ---------------------------------------------------------------------

void frmustawdokumenty::keyPressEvent(QKeyEvent *event)
{
    // When EscapeZamyka reports the key as handled, the base class must not see it; every other
    // key goes on as usual.
    if (!basForm::EscapeZamyka(this, event))
        common::Forma::keyPressEvent(event);
}

// Loads the numbering, the settings and the periods, and locks the frames last. The first tab's
// new caption has no access key, so Alt+T no longer leads to it.
void frmustawdokumenty::Form_Load()
{
    basMain::Centruj(this);
    zakladki->setCurrentIndex(0);
    zakladki->setTabText(0, u"Numeracja"_s);
    frmNumeracja->show();
    WczytajNumeracje();
    WczytajUstawienia();
    odczytaj_stawki_okresow();
    BlokujRamki(true);
}

// m_numeracja remembers whether the rows behind the numbering were found. When it is false, the
// later check and save leave those fields out, so that empty boxes are not taken for counters.
void frmustawdokumenty::WczytajNumeracje()
{
    if (platform::db::Database *db = g().BazaDanych) {
        StanKontrolek numeracja;
        m_numeracja = Ustawienia::WczytajNumeracje(*db, numeracja);
        Kontrolki::Pokaz(this, numeracja);
    }
}

void frmustawdokumenty::WczytajUstawienia()
{
    if (!g().BazaDanych)
        return;
    const Ustawienia::Wczytane w = Ustawienia::Wczytaj(*g().BazaDanych);
    // Cleared first because cmdanuluj_Click loads again and the printers would appear twice. The
    // list must be filled before Pokaz, so that the stored choice finds its entry.
    lstDrukarki->clear();
    lstDrukarki->addItems(w.drukarki);
    Kontrolki::Pokaz(this, w.stan);
    for (const QString &brak : w.brakiFontow)
        platform::ui::MsgBox(brak, platform::ui::vbInformation, u"Brak fontu"_s);
}

// Rebuilds the list from the database. Without a database it is left empty, since the clearing
// comes first.
void frmustawdokumenty::odczytaj_stawki_okresow()
{
    ListView1->clear();
    if (!g().BazaDanych)
        return;
    for (const OkresyStawek::Okres &okres : OkresyStawek::Wczytaj(*g().BazaDanych)) {
        auto *w = new QTreeWidgetItem(ListView1, okres.teksty());
        // The period's ID travels hidden in the first column; clicks and changes identify the
        // period by it and not by its position or texts.
        w->setData(0, Qt::UserRole, okres.ID);
        // The check box serves only as a pointer to one period and is cleared again by
        // ListView1_Click.
        w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
        w->setCheckState(0, Qt::Unchecked);
    }
}

// Locking a frame locks the controls inside it. A listed name with no widget in this window is
// skipped.
void frmustawdokumenty::BlokujRamki(bool zablokuj)
{
    for (const QString &n : Ustawienia::BlokowaneRamki())
        if (QWidget *r = findChild<QWidget *>(n))
            r->setEnabled(!zablokuj);
    // the numbering and the cash desk are changed as every other setting, after "Zmień": typed
    // before it, they would be dropped unsaid by "Koniec"
    frmNumeracja->setEnabled(!zablokuj);
}

// The controls are not read again here, so the change starts from the values loaded on opening or
// at the last cancel.
void frmustawdokumenty::Command1_Click()
{
    cmdok->setEnabled(true);
    cmdanuluj->setEnabled(true);
    Command1->setEnabled(false);
    BlokujRamki(false);
}

// Both loads are needed because the numbering comes from other rows than the rest of the settings.
// The window stays open, back in browse mode.
void frmustawdokumenty::cmdanuluj_Click()
{
    WczytajNumeracje(); // what was typed goes, as in every other field
    WczytajUstawienia();
    BlokujRamki(true);
    Command1->setEnabled(true);
    cmdok->setEnabled(false);
    cmdanuluj->setEnabled(false);
}

bool frmustawdokumenty::cmdok_Click()
{
    if (!cmdok->isEnabled() || !g().BazaDanych)
        return false;
    platform::db::Database &db = *g().BazaDanych;
    // One snapshot serves both the check and the save, so what is stored is exactly what was
    // checked.
    const StanKontrolek stan = Kontrolki::Odczytaj(this);
    if (const auto blad = Ustawienia::Sprawdz(db, stan, m_numeracja)) {
        zakladki->setCurrentIndex(blad->zakladka);
        platform::ui::MsgBox(blad->komunikat, platform::ui::vbExclamation, u"Błąd"_s);
        // If the control named by the refusal is not found, the message and its page still show
        // and only the cursor stays where it was.
        if (QWidget *p = findChild<QWidget *>(blad->kontrolka))
            basForm::Zaznacz(p);
        return false;
    }
    // Declared outside the try block because the steps after the save need it. On a database error
    // the method returns before them, and the window stays in edit mode with the input.
    Ustawienia::Wynik wynik;
    try {
        wynik = Ustawienia::Zapisz(db, stan, m_numeracja);
    } catch (const platform::db::DbError &e) {
        PokazBladZapisu(e);
        return false;
    }
    // Each callback of the main window may be unset and is tested before the call.
    if (m_glowne.PokazPanel)
        m_glowne.PokazPanel(wynik.leweMenu);
    if (!wynik.liczniki.isEmpty())
        platform::ui::MsgBox(wynik.liczniki, platform::ui::vbInformation, u"Numeracja dokumentów"_s);
    // the current warehouse again with the counters just stored; the working windows close,
    // this one too
    if (m_glowne.UstawMagazyn)
        m_glowne.UstawMagazyn(g().BiezacyMagazyn, true);
    platform::ui::closeWindow(this);
    return true;
}

// ---- fonts and periods -----------------------------------------------------------------------

void frmustawdokumenty::WybierzCzcionke(int rodzaj)
{
    // Kind 1 is the preview font; any other value means the printer font. The chosen name goes
    // through setText, so the " CE" rule applies to it too.
    QLineEdit *p = rodzaj == 1 ? lblpodglad_font : lbldruk_font;
    const QString wybrana = platform::ui::ChooseFontName(u"Wybierz font dla podglądu wydruku"_s, p->text());
    if (!wybrana.isEmpty()) // cancelled: nothing changes
        p->setText(wybrana);
}

// Copies a ticked period into the fields, remembers its ID and takes the tick off. A click that
// ticks nothing leaves the fields and the earlier choice alone; with several ticks the last one in
// the list wins.
void frmustawdokumenty::ListView1_Click()
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *w = ListView1->topLevelItem(i);
        if (w->checkState(0) != Qt::Checked)
            continue;
        ustawPolaOkresu(w->text(0), w->text(1), w->text(2));
        m_wskazanyOkres = w->data(0, Qt::UserRole).toLongLong();
        w->setCheckState(0, Qt::Unchecked);
    }
}

void frmustawdokumenty::cmdzmienokres_Click()
{
    // Picks up a tick set from the keyboard, which does not raise the click signal.
    ListView1_Click();
    QTreeWidgetItem *wskazany = nullptr;
    // An ID of 0 means that no period was pointed at, and the loop is skipped. The item is
    // searched for by ID because the list's items are deleted and made anew on each reload.
    for (int i = 0; i < ListView1->topLevelItemCount() && m_wskazanyOkres; ++i)
        if (ListView1->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == m_wskazanyOkres)
            wskazany = ListView1->topLevelItem(i);
    if (!wskazany) {
        platform::ui::MsgBox(u"Zaznacz na liście okres do zmiany."_s, platform::ui::vbExclamation, u"Z&mień okres"_s);
        return;
    }
    // The fields go back to the period as listed, so anything typed since it was picked is
    // replaced.
    ustawPolaOkresu(wskazany->text(0), wskazany->text(1), wskazany->text(2));
    // From now on the save changes this period instead of adding one, until a successful save or
    // the new-period button resets it.
    m_zmienianyOkres = m_wskazanyOkres;
    basForm::Zaznacz(nt_stawka);
}

// Program-made changes of the three fields go through here, since m_polaOkresu must match them. A
// direct setText would make wpisanoOkres take the program's text for the clerk's.
void frmustawdokumenty::ustawPolaOkresu(const QString &od, const QString &doDnia, const QString &stawka)
{
    nt_dataod->setText(od);
    nt_datado->setText(doDnia);
    nt_stawka->setText(stawka);
    m_polaOkresu = {od, doDnia, stawka};
}

// True when the fields differ from what the program put in and are not all blank. A proposed start
// date left alone gives false; the same date with the rate "8" typed gives true; clearing all
// three gives false.
bool frmustawdokumenty::wpisanoOkres() const
{
    const QStringList teraz{nt_dataod->text(), nt_datado->text(), nt_stawka->text()};
    return teraz != m_polaOkresu && !teraz.join(QString()).trimmed().isEmpty();
}

bool frmustawdokumenty::cmdnowyokres_Click()
{
    // Dropped first, so that the save below adds a period even if a change of another one had been
    // started.
    m_zmienianyOkres.reset();
    // a period typed is the new one: added as typed, never cleared away
    if (wpisanoOkres())
        return cmdzapiszokresy_Click();
    // With nothing typed, the fields are prepared with the start of the next period and blank
    // texts after it. The cursor goes to the end date, or to the start date when there is none to
    // propose, and false tells the caller that nothing was stored.
    ustawPolaOkresu(g().BazaDanych ? OkresyStawek::PoczatekNastepnego(*g().BazaDanych) : QString(), QString(),
                    QString());
    basForm::Zaznacz(nt_dataod->text().isEmpty() ? nt_dataod : nt_datado);
    return false;
}

// An empty m_zmienianyOkres means a new period; otherwise it holds the ID of the one to change. On
// a refusal or a database error it stays set and the fields keep their text, so the clerk can
// correct the input and save again.
bool frmustawdokumenty::cmdzapiszokresy_Click()
{
    if (!g().BazaDanych)
        return false;
    std::optional<QString> odmowa;
    try {
        odmowa = OkresyStawek::Zapisz(*g().BazaDanych, m_zmienianyOkres,
                                      {nt_dataod->text(), nt_datado->text(), nt_stawka->text()});
    } catch (const platform::db::DbError &e) {
        PokazBladZapisu(e);
        return false;
    }
    if (odmowa) {
        platform::ui::MsgBox(*odmowa, platform::ui::vbExclamation, u"Okresy stawek dla not odsetkowych"_s);
        return false;
    }
    // After a successful save both IDs and the fields are reset together; a leftover ID would let
    // the next save or change act on the old period. The list is then read again to show the
    // stored state.
    m_zmienianyOkres.reset();
    m_wskazanyOkres = 0;
    ustawPolaOkresu(QString(), QString(), QString());
    odczytaj_stawki_okresow();
    return true;
}

} // namespace magazyn
