/*
 * Builds the wizard's window and carries values between its controls and two objects that hold the
 * state, m_kreator for the steps and m_kontrahenci for the contractors. A handler that changes
 * state goes through wykonaj: doStanu reads the controls, the action works on the objects, zeStanu
 * shows the result. During a step change the wizard's calls to ImportujTowary and
 * OtworzPlikKontrahentow run inside that same action, so they find the values just read. Controls
 * are therefore not the place to keep a result: most are written over from the state after each
 * action.
 */
#include "magazyn/import_export/frmimport.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/import_export/ImportTowarow.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

// The bold blue title line of a page.
void tytulKartki(QWidget *kartka, const QString &tekst)
{
    auto *l = make<QLabel>(kartka, "lbltytul", tekst);
    l->setGeometry(twRect(120, 60, 7900, 315));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(u"color: #000080;"_s);
}

QLabel *tekstKartki(QWidget *rodzic, const char *nazwa, const QString &tekst, QRect miejsce)
{
    auto *l = make<QLabel>(rodzic, nazwa, tekst);
    l->setGeometry(miejsce);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

using platform::text::CodePage;
// The entries of lststronakodowa.
const QList<CodePage> StronyKodowe = {CodePage::Cp852, CodePage::Mazovia, CodePage::Windows1250};

// The ID is the entry's data, not its position in the list. 0 stands for no selection, also when
// the list could not be filled.
qint32 idWpisu(const QComboBox *lista) { return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt(); }

// Row of the selected entry; -1 when none is selected.
int wybranyWiersz(const QListWidget *lista)
{
    // The current row of a list widget can be one that is not selected, so the selection itself is
    // asked.
    const QList<QListWidgetItem *> wybrane = lista->selectedItems();
    return wybrane.isEmpty() ? -1 : lista->row(wybrane.first());
}

void ustawListe(QListWidget *lista, const QStringList &wpisy)
{
    // The list is refilled only when its texts differ. This runs after each action, and clearing
    // an unchanged list would lose the user's selection and scroll position.
    QStringList teraz;
    for (int i = 0; i < lista->count(); ++i)
        teraz.append(lista->item(i)->text());
    if (teraz != wpisy) {
        lista->clear();
        lista->addItems(wpisy);
    }
}

} // namespace

frmimport::frmimport(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmimport"_s);
    setWindowTitle(m_kreator.Tytul);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(tw(8400), tw(4905) - tw(400));

    // The pages come before the connections below, which use buttons and lists created in them.
    budujKartki();

    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(60, 3960, 1095, 375));
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(1200, 3960, 1095, 375));
    cmdwstecz = make<QPushButton>(this, "cmdwstecz", u"< &Wstecz"_s);
    cmdwstecz->setGeometry(twRect(5940, 3960, 1095, 375));
    cmddalej = make<QPushButton>(this, "cmddalej", u"&Dalej >"_s);
    cmddalej->setGeometry(twRect(7080, 3960, 1095, 375));
    cmddalej->setDefault(true);

    connect(cmdpomoc, &QPushButton::clicked, this, [this] { cmdpomoc_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { cmdwstecz_Click(); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { cmddalej_Click(); });
    connect(CmdSzukaj, &QPushButton::clicked, this, [this] { CmdSzukaj_Click(); });
    connect(cmdnastepny, &QPushButton::clicked, this, [this] { cmdnastepny_Click(); });
    connect(cmdpomin, &QPushButton::clicked, this, [this] { cmdpomin_Click(); });
    connect(cmdwszyscy, &QPushButton::clicked, this, [this] { cmdwszyscy_Click(); });
    connect(cmdsprawdz, &QPushButton::clicked, this, [this] { cmdsprawdz_Click(); });
    connect(AddItem, &QPushButton::clicked, this, [this] { AddItem_Click(); });
    // activated is sent for a choice made by the user, not for setCurrentIndex. zeStanu can
    // therefore set the entry without starting another change of the code page.
    connect(lststronakodowa, &QComboBox::activated, this, [this] { lststronakodowa_Click(); });
    connect(Clear, &QPushButton::clicked, this, [this] { Clear_Click(); });

    // The lists are filled first, so that the first doStanu already reads the IDs of their
    // selected entries.
    Odswiez();
    wykonaj([this] { m_kreator.Zaladuj(); });
}

void frmimport::budujKartki()
{
    // The six pages lie on one another in the same rectangle, page i belonging to step i + 1. All
    // start hidden; zeStanu shows the one of the current step.
    for (int i = 0; i < 6; ++i) {
        kartka[i] = make<QWidget>(this, QStringLiteral("kartka(%1)").arg(i).toLatin1().constData());
        kartka[i]->setGeometry(twRect(60, 60, 8160, 3780));
        kartka[i]->hide();
    }

    tytulKartki(kartka[0], u"Witaj w kreatorze importu"_s);
    tekstKartki(kartka[0], "lblopis",
                u"Kreator ten ułatwi import danych o kontrahentach i towarach z programu Dezevov Trawers dla DOS "
                u"firmy Orvat S.A. od wersji 2.22b."_s,
                twRect(120, 600, 7800, 900));

    tytulKartki(kartka[1], u"Podaj sciężkę dostępu do programu Dezevov firmy Orvat."_s);
    tekstKartki(kartka[1], "lblopis",
                u"Wpisz ścieżkę dostępu do programu Dezevov firmy Orvat sam lub naciśnij przycisk szukaj. "
                u"Ścieżka ma wskazywać plik lokale.dbf w folderze danych programu, np. "
                u"C:\\DEZEVOV\\lokale.dbf."_s,
                twRect(120, 600, 7800, 900));
    txtpath = make<QLineEdit>(kartka[1], "txtpath");
    txtpath->setGeometry(twRect(120, 1620, 6600, 315));
    CmdSzukaj = make<QPushButton>(kartka[1], "CmdSzukaj", u"&Szukaj"_s);
    CmdSzukaj->setGeometry(twRect(6840, 1590, 1095, 375));

    tytulKartki(kartka[2], u"Jakie dane chcesz importować ?"_s);
    chkTowary = make<QCheckBox>(kartka[2], "chkTowary", u"Towary"_s);
    chkTowary->setGeometry(twRect(480, 660, 2400, 255));
    auto *fraKontrahenci = make<QGroupBox>(kartka[2], "fraKontrahenci", u" Kontrahenci "_s);
    fraKontrahenci->setGeometry(twRect(360, 1080, 3600, 1095));
    Chkdostawcy = make<QCheckBox>(fraKontrahenci, "Chkdostawcy", u"Dostawcy"_s);
    Chkdostawcy->setGeometry(twRect(240, 330, 2400, 255));
    chkodbiorcy = make<QCheckBox>(fraKontrahenci, "chkodbiorcy", u"Odbiorcy"_s);
    chkodbiorcy->setGeometry(twRect(240, 690, 2400, 255));
    // The boxes must start ticked like the wizard's own defaults: the first doStanu copies them
    // over Towary, Dostawcy and Odbiorcy.
    for (QCheckBox *c : {chkTowary, Chkdostawcy, chkodbiorcy})
        c->setChecked(true);
    tekstKartki(kartka[2], "lbluwaga",
                u" Pamiętaj że ten program dysponuje większą ilością danych o kontrahentach i towarach dlatego "
                u"powinieneś uzupełnić później kartoteki, aby w pełni wykorzystywać zalety programu."_s,
                twRect(4200, 660, 3800, 1800));
    make<QLabel>(kartka[2], "lblstronakodowa", u"Strona kodowa danych:"_s)->setGeometry(twRect(360, 2340, 1900, 255));
    lststronakodowa = make<QComboBox>(kartka[2], "lststronakodowa");
    lststronakodowa->setGeometry(twRect(2280, 2310, 1680, 315));
    // Entries are added in the order of StronyKodowe, because zeStanu and lststronakodowa_Click
    // turn a position in this list into a code page and back by that order.
    for (const CodePage strona : StronyKodowe)
        lststronakodowa->addItem(platform::text::codePageName(strona));
    tekstKartki(kartka[2], "lblpodglad",
                u"Tak wyglądają nazwy z pierwszych rekordów. Jeśli polskie litery są źle odczytane, wybierz inną "
                u"stronę kodową."_s,
                twRect(360, 2700, 3600, 900));
    lstpodglad = make<QListWidget>(kartka[2], "lstpodglad");
    lstpodglad->setGeometry(twRect(4080, 2310, 3960, 1400));

    tytulKartki(kartka[3], u"Skąd i dokąd importujemy towary."_s);
    auto *fraDos = make<QGroupBox>(kartka[3], "fraDos", u"Dezevov-Trawers - Orvat S.A."_s);
    fraDos->setGeometry(twRect(120, 480, 3840, 1575));
    // Filled by zeStanu from PunktyDos, as the warehouses are known only once the DOS data are
    // open.
    lstmagazynyorvat = make<QComboBox>(fraDos, "lstmagazynyorvat");
    lstmagazynyorvat->setGeometry(twRect(120, 420, 3600, 315));
    auto *fraNasz = make<QGroupBox>(kartka[3], "fraNasz", u"Dezevov - Orvat Welkarion Sp. z o.o."_s);
    fraNasz->setGeometry(twRect(4080, 480, 3960, 1575));
    make<QLabel>(fraNasz, "lblmagazyn", u"Dezevov:"_s)->setGeometry(twRect(120, 450, 900, 255));
    lstmagazyny = make<QComboBox>(fraNasz, "lstmagazyny");
    lstmagazyny->setGeometry(twRect(1080, 420, 2760, 315));
    make<QLabel>(fraNasz, "lbldzial", u"Dział:"_s)->setGeometry(twRect(120, 870, 900, 255));
    tekstKartki(fraNasz, "lbldzialopis",
                u"Wszystkie towary trafią do działu numer 1 (w nowej firmie „Podstawowa”)."_s,
                twRect(1080, 870, 2760, 600));
    tekstKartki(kartka[3], "lbluwaga",
                u"Uwaga: nasz program stosuje całkowicie odmienny system przechowywania danych o towarach.Dlatego "
                u"obejrzyj kartotekę towarów po dokonaniu importu."_s,
                twRect(120, 2160, 7900, 600));
    lblimport_towarow = make<QLabel>(kartka[3], "lblimport_towarow", u"Importuję towary"_s);
    lblimport_towarow->setGeometry(twRect(120, 2880, 7900, 375));
    lblimport_towarow->setAlignment(Qt::AlignCenter);
    QFont czerwony = lblimport_towarow->font();
    czerwony.setBold(true);
    czerwony.setPointSizeF(12);
    lblimport_towarow->setFont(czerwony);
    lblimport_towarow->setStyleSheet(u"color: #FF0000;"_s);
    // Shown only while ImportujTowary is at work.
    lblimport_towarow->hide();

    tytulKartki(kartka[4], u"Do jakiej grupy dołączyć kontrahentów."_s);
    lstgrupy_kontrahentow = make<QComboBox>(kartka[4], "lstgrupy_kontrahentow");
    lstgrupy_kontrahentow->setGeometry(twRect(480, 720, 3600, 315));
    tekstKartki(
        kartka[4], "lbluwaga",
        u"Ponieważ magazyn firmy Orvat w odróżnieniu do naszego programu nie dzieli  adresu kontrahenta na "
        u"ulicę, kod i miasto, musisz dokonać tego podziału sam korzystając z ułatwień kreatora."_s,
        twRect(120, 1320, 7900, 900));

    tytulKartki(kartka[5], u"Podział adresu podczas importu kontrahentów."_s);
    budujKontrahentow(kartka[5]);

    pickoniec = make<QWidget>(this, "pickoniec");
    // The end page takes the pages' rectangle but is a child of the window, so hiding a step does
    // not hide it. Its background is filled because the step beneath stays visible and would show
    // through.
    pickoniec->setGeometry(twRect(60, 60, 8160, 3780));
    pickoniec->setAutoFillBackground(true);
    auto *koniec = make<QLabel>(pickoniec, "lblkoniec", u"Koniec importu"_s);
    koniec->setGeometry(twRect(0, 1200, 8160, 900));
    koniec->setAlignment(Qt::AlignCenter);
    QFont duzy = koniec->font();
    duzy.setBold(true);
    duzy.setPointSize(24);
    koniec->setFont(duzy);
    pickoniec->hide();
}

void frmimport::budujKontrahentow(QWidget *strona)
{
    lblkto = make<QLabel>(strona, "lblkto");
    lblkto->setGeometry(twRect(120, 360, 3000, 300));
    QFont zielony = lblkto->font();
    zielony.setBold(true);
    zielony.setPointSize(12);
    lblkto->setFont(zielony);
    lblkto->setStyleSheet(u"color: #008000;"_s);

    make<QLabel>(strona, "lblfirmaopis", u"Firma:"_s)->setGeometry(twRect(120, 720, 660, 255));
    const auto ramka = [strona](const char *nazwa, int y) {
        auto *l = make<QLabel>(strona, nazwa);
        l->setGeometry(twRect(780, y, 3600, 285));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        return l;
    };
    lblfirma = ramka("lblfirma", 690);
    lblfirma2 = ramka("lblfirma2", 990);

    auto *fraPrzed = make<QGroupBox>(strona, "fraPrzed", u"Adres przed podziałem:"_s);
    fraPrzed->setGeometry(twRect(120, 1320, 4260, 615));
    txtadres = make<QLineEdit>(fraPrzed, "txtadres");
    txtadres->setGeometry(twRect(120, 270, 4020, 285));

    auto *fraPo = make<QGroupBox>(strona, "fraPo", u"Adres po podziale."_s);
    fraPo->setGeometry(twRect(120, 1965, 4260, 1410));
    const auto pole = [fraPo](const char *nazwaOpisu, const QString &opis, const char *nazwa, int y, int szerokosc,
                              int dlugosc) {
        make<QLabel>(fraPo, nazwaOpisu, opis)->setGeometry(twRect(120, y + 15, 1260, 255));
        auto *t = make<QLineEdit>(fraPo, nazwa);
        t->setGeometry(twRect(1380, y, szerokosc, 285));
        // The limits 40, 6 and 30 are those PodzielAdres cuts its parts to, so a split part fits
        // its field whole and a correction typed by hand keeps to the same length.
        t->setMaxLength(dlugosc);
        return t;
    };
    txtulica = pole("lblulica", u"Ulica :"_s, "txtulica", 300, 2760, 40);
    txtkod = pole("lblkod", u"Kod pocztowy :"_s, "txtkod", 660, 900, 6);
    txtmiasto = pole("lblmiasto", u"Miasto :"_s, "txtmiasto", 1020, 2760, 30);
    tekstKartki(strona, "lblpopraw", u"Jeśli program źle podzielił adres, popraw dane sam"_s,
                twRect(120, 3420, 4260, 255));

    auto *fraAuto = make<QGroupBox>(strona, "fraAuto", u" Podział automatyczny "_s);
    fraAuto->setGeometry(twRect(4500, 360, 3600, 2880));
    ListaProp = make<QListWidget>(fraAuto, "ListaProp");
    ListaProp->setGeometry(twRect(120, 300, 1260, 900));
    AddItem = make<QPushButton>(fraAuto, "AddItem", u">"_s);
    AddItem->setGeometry(twRect(1470, 360, 585, 315));
    Clear = make<QPushButton>(fraAuto, "Clear", u"<"_s);
    Clear->setGeometry(twRect(1470, 780, 585, 315));
    ListaWyb = make<QListWidget>(fraAuto, "ListaWyb");
    ListaWyb->setGeometry(twRect(2160, 300, 1260, 900));
    cmdsprawdz = make<QPushButton>(fraAuto, "cmdsprawdz", u"&Sprawdż"_s);
    cmdsprawdz->setGeometry(twRect(120, 1320, 1260, 375));
    tekstKartki(fraAuto, "lblprzenies",
                u"  Przenieś elementy  adresu do      prawej listy   w takiej kolejności   w jakiej ma być "
                u"wykonywany podział automatyczny"_s,
                twRect(1470, 1290, 1950, 1500));

    cmdpomin = make<QPushButton>(strona, "cmdpomin", u"Po&miń"_s);
    cmdpomin->setGeometry(twRect(4320, 3360, 1095, 375));
    cmdnastepny = make<QPushButton>(strona, "cmdnastepny", u"&Następny"_s);
    cmdnastepny->setGeometry(twRect(5460, 3360, 1095, 375));
    cmdwszyscy = make<QPushButton>(strona, "cmdwszyscy", u"Wszyscy do &końca"_s);
    cmdwszyscy->setGeometry(twRect(6600, 3360, 1500, 375));
}

void frmimport::Odswiez()
{
    // With no company database open the lists stay empty, and idWpisu then gives 0 for both the
    // warehouse and the group.
    if (!g().BazaDanych)
        return;
    try {
        // Both lists share one try: if the groups fail, the warehouses are not read either.
        Module1::FillCombo(u"grupy_kontrahentow"_s, lstgrupy_kontrahentow);
        Module1::FillCombo(u"magazyny"_s, lstmagazyny);
    } catch (const platform::db::DbError &) {
        Okno().ShowError();
    }
}

void frmimport::wykonaj(const std::function<void()> &akcja)
{
    // The order matters. Without doStanu first the action would work on old values, and zeStanu
    // would then write those over what the user has just typed. An action must leave its results
    // in m_kreator or m_kontrahenci, since zeStanu takes them from there.
    doStanu();
    akcja();
    zeStanu();
}

void frmimport::doStanu()
{
    KreatorImportu &k = m_kreator;
    k.Sciezka = txtpath->text();
    k.Towary = chkTowary->isChecked();
    k.Dostawcy = Chkdostawcy->isChecked();
    k.Odbiorcy = chkodbiorcy->isChecked();
    // An empty list gives -1, the wizard's own value for no warehouse chosen.
    k.WybranyPunkt = lstmagazynyorvat->currentIndex();
    k.MagazynId = idWpisu(lstmagazyny);
    k.GrupaId = idWpisu(lstgrupy_kontrahentow);
    // The three address parts are read back so that the contractor actions get them as the user
    // corrected them, not as the split left them.
    m_kontrahenci.Ulica = txtulica->text();
    m_kontrahenci.Kod = txtkod->text();
    m_kontrahenci.Miasto = txtmiasto->text();
}

void frmimport::zeStanu()
{
    const KreatorImportu &k = m_kreator;
    setWindowTitle(k.Tytul);
    cmdwstecz->setEnabled(k.Wstecz);
    cmddalej->setEnabled(k.Dalej);
    cmdanuluj->setText(k.AnulujKoniec ? u"Koniec"_s : u"&Anuluj"_s);
    // Step 4 shows kartka[3], and the other five are hidden.
    for (int i = 0; i < 6; ++i)
        kartka[i]->setVisible(i == k.BiezacaKartka - 1);
    pickoniec->setVisible(k.Koniec);
    // The step's page stays visible under the end page, so the end page has to be brought to the
    // front.
    if (k.Koniec)
        pickoniec->raise();

    // As in ustawListe, the entries are replaced only when they differ from the state, here for a
    // combo box.
    QStringList punkty;
    for (int i = 0; i < lstmagazynyorvat->count(); ++i)
        punkty.append(lstmagazynyorvat->itemText(i));
    if (punkty != k.PunktyDos) {
        lstmagazynyorvat->clear();
        lstmagazynyorvat->addItems(k.PunktyDos);
    }
    // Set after the entries, because filling an empty combo box selects its first entry by itself.
    // -1 leaves it without a selection.
    lstmagazynyorvat->setCurrentIndex(k.WybranyPunkt);
    // A page missing from StronyKodowe gives -1 and leaves the box without a selection.
    lststronakodowa->setCurrentIndex(int(StronyKodowe.indexOf(k.StronaPokazana)));
    ustawListe(lstpodglad, k.Podglad);

    const ImportKontrahentow &kk = m_kontrahenci;
    lblkto->setText(kk.Kto);
    lblfirma->setText(kk.Firma);
    lblfirma2->setText(kk.Firma2);
    txtadres->setText(kk.Adres);
    txtulica->setText(kk.Ulica);
    txtkod->setText(kk.Kod);
    txtmiasto->setText(kk.Miasto);
    ustawListe(ListaProp, kk.ListaProp);
    ustawListe(ListaWyb, kk.ListaWyb);
    // The buttons follow m_kontrahenci, so they are set anew after each action that may have moved
    // an entry between the two lists.
    AddItem->setEnabled(kk.AddItemWlaczony());
    Clear->setEnabled(kk.ClearWlaczony());
    cmdsprawdz->setEnabled(kk.SprawdzWlaczony());
}

void frmimport::ZmienKartke(qint16 z, qint16 na)
{
    wykonaj([this, z, na] { m_kreator.ZmienKartke(z, na); });
}

void frmimport::PokazKoniec()
{
    wykonaj([this] { m_kreator.PokazKoniec(); });
}

void frmimport::cmddalej_Click()
{
    wykonaj([this] { m_kreator.Dalej_Click(); });
}
void frmimport::cmdwstecz_Click()
{
    wykonaj([this] { m_kreator.Wstecz_Click(); });
}
// The same button cancels and, once it reads "Koniec", finishes. Either way the window is closed
// without an action on the state.
void frmimport::cmdanuluj_Click() { closeWindow(this); }
void frmimport::cmdpomoc_Click() { basMagazyn::PokazPomoc(this, QString()); }

void frmimport::CmdSzukaj_Click()
{
    FileDialog d;
    d.title = u"Wskaż plik lokale.dbf"_s;
    d.filter = u"lokale.dbf|lokale.dbf"_s;
    d.filterIndex = 0;
    const QString wybrany = GetOpenFileName(d);
    if (wybrany.isEmpty())
        return; // cancelled
    // Only the name is checked here. Whether the file exists is left to SprawdzSciezke, which runs
    // on the way to step 3 and also covers a path typed by hand.
    if (!NazwaPlikuLokale(wybrany)) {
        OdmowaPlikuLokale();
        return;
    }
    // The path goes into the control itself, because zeStanu does not write txtpath. The next
    // action takes it from there into Sciezka.
    txtpath->setText(wybrany);
}

void frmimport::cmdnastepny_Click()
{
    wykonaj([this] { m_kontrahenci.cmdnastepny_Click(); });
}
void frmimport::cmdpomin_Click()
{
    wykonaj([this] { m_kontrahenci.cmdpomin_Click(); });
}
void frmimport::cmdwszyscy_Click()
{
    wykonaj([this] { m_kontrahenci.cmdwszyscy_Click(); });
}
void frmimport::lststronakodowa_Click()
{
    const int i = lststronakodowa->currentIndex();
    // The index is taken before the action and passed by value, as zeStanu sets the box again
    // afterwards. The range check keeps -1, an empty selection, away from StronyKodowe.
    if (i >= 0 && i < StronyKodowe.size())
        wykonaj([this, i] { m_kreator.WybierzStroneKodowa(StronyKodowe[i]); });
}

void frmimport::cmdsprawdz_Click()
{
    wykonaj([this] { m_kontrahenci.cmdsprawdz_Click(); });
}
void frmimport::AddItem_Click()
{
    // The row is read inside the action, before zeStanu can refill the list and drop the
    // selection. -1 is passed on when nothing is selected.
    wykonaj([this] { m_kontrahenci.AddItem_Click(wybranyWiersz(ListaProp)); });
}
void frmimport::Clear_Click()
{
    wykonaj([this] { m_kontrahenci.Clear_Click(wybranyWiersz(ListaWyb)); });
}

bool frmimport::ImportujTowary()
{
    const KreatorImportu &k = m_kreator;
    // The number is looked up by the position in the list, so the index must fit NumeryPunktow:
    // with two warehouses 0 and 1 pass. False keeps the wizard on step 4.
    if (!k.BazaDos || k.WybranyPunkt < 0 || k.WybranyPunkt >= k.NumeryPunktow.size())
        return false;
    lblimport_towarow->show();
    // Painted at once: the import holds this thread until it is done, and an ordinary update would
    // wait for the event loop, by which time the label is hidden again.
    repaint();
    basForm::Klepsydra(0);
    // The namespace has to be written out, as the plain name would find this class's own
    // ImportujTowary, which takes no arguments. The DOS warehouse goes in by its number, not its
    // position: with numbers 3 and 7 and the second entry chosen, 7 is passed.
    const WynikImportuTowarow w = magazyn::ImportujTowary(*k.BazaDos, k.NumeryPunktow[k.WybranyPunkt], k.MagazynId,
                                                          companyDb(), QDate::currentDate());
    basForm::Klepsydra(-1);
    lblimport_towarow->hide();
    return w.ok;
}

// The wizard calls this once step 6 is set, still inside wykonaj, so what m_kontrahenci loads is
// shown by the zeStanu that ends the same action.
void frmimport::OtworzPlikKontrahentow() { m_kontrahenci.OtworzPlikKontrahentow(); }

} // namespace magazyn
