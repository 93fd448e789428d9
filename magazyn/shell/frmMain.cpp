#include "magazyn/shell/frmMain.h"

#include "common/print/PrintState.h"
#include "common/reports/frmRaportMiesiac.h"
#include "interfaces/ICompanyList.h"
#include "interfaces/IHelpViewer.h"
#include "interfaces/ILogin.h"
#include "interfaces/IPrzelewyServer.h"
#include "magazyn/controls/BarcodeIni.h"
#include "magazyn/controls/Kody_kreskowe.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Firma.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/Prawa.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "interfaces/IKasaServer.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/core/frmMenu.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/import_export/frmimport.h"
#include "magazyn/jpk/JpkCommands.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/frmSlownik.h"
#include "magazyn/purchase/frmDokumentZakup.h"
#include "magazyn/purchase/frmZamowienie.h"
#include "magazyn/register/frmdokumenty_przegladanie.h"
#include "magazyn/register/frmnota.h"
#include "magazyn/reports/frmraport_kryteria.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/uslugi/frmUslugi.h"
#include "magazyn/schema/PoprawBaze.h"
#include "platform/shell/ServerExchange.h"
#include "platform/ui/MdiKeys.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "magazyn/schema/frmBazaBezp.h"
#include "magazyn/schema/frmdel.h"
#include "magazyn/settings/frmfirma.h"
#include "magazyn/settings/frmustawdokumenty.h"
#include "magazyn/settlements/frmuzupelnianie_zaplat.h"
#include "magazyn/settlements/noty_odsetkowe.h"
#include "magazyn/settlements/upomnienie_o_zaplate.h"
#include "magazyn/shell/Edytory.h"
#include "magazyn/shell/MaleOkna.h"
#include "magazyn/shell/NieZbudowane.h"
#include "magazyn/shell/OtwieraczeRejestru.h"
#include "magazyn/shell/Porady.h"
#include "magazyn/shell/Wejscia.h"
#include "magazyn/warehouse/frmmm.h"
#include "magazyn/warehouse/frmprot_zniszcz.h"
#include "magazyn/warehouse/frminwentura.h"
#include "magazyn/warehouse/frmprzecena.h"
#include "magazyn/warehouse/Frmmagazyny.h"
#include "magazyn/warehouse/frmbo.h"
#include "magazyn/warehouse/frmpw.h"
#include "magazyn/vat_registers/RejestryVat.h"
#include "magazyn/warehouse/frmpwrw.h"
#include "magazyn/shell/Program.h"
#include "magazyn/shell/frmstart.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QActionGroup>
#include <map>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

// A status bar panel that never runs its text past its edge: a text longer than the panel
// ends in "…" and shows whole in the panel's tooltip. The company's panel (`whole`) asks for its
// whole text, so that the warehouse's and the user's panels give way to it first; only a
// window narrower than the name cuts it.
class StatusPanel : public QLabel {
public:
    StatusPanel(bool whole, QWidget *parent) : QLabel(parent), m_whole(whole)
    {
        if (m_whole)
            parent->installEventFilter(this);
    }

    QSize minimumSizeHint() const override
    {
        const QSize least(fontMetrics().horizontalAdvance(u"W…"_s) + 2 * margin(), QLabel::minimumSizeHint().height());
        if (!m_whole || !parentWidget())
            return least;
        // room is left for the other panels' "…" and the size grip
        const int room = parentWidget()->width() - 2 * least.width() - 40;
        return {std::max(least.width(), std::min(QLabel::sizeHint().width(), room)), least.height()};
    }

protected:
    // the company's panel takes what the bar's new width leaves it
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            updateGeometry();
        return QLabel::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        const QString tip = shown == text() ? QString() : text();
        if (toolTip() != tip)
            setToolTip(tip);
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }

private:
    bool m_whole;
};

using platform::ui::TwipsPerPixel;
constexpr int MinimalnaSzerokosc = 4300 / TwipsPerPixel;

// Windows that "Zamknij wszystkie" leaves open.
const QStringList Zostaja = {u"frmMain"_s, u"frmstart"_s, u"frmglowna_img"_s, u"frmFirmaOpen"_s, u"frmporady"_s};

// A warehouse editor shown (an open one brought forward) in entry mode.
template <typename W>
std::function<void()> wpisWOknie(frmMain *glowne)
{
    return [glowne] {
        if (auto *w = qobject_cast<W *>(glowne->PokazOkno(new W)))
            w->Tryb(0);
    };
}

QString opisBledu(const platform::db::DbError &e) { return u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text()); }

// `nazwa` as a menu item's text: its first Latin letter that `zajete` (lower case) does not hold
// underlined, and then held; a "&" of the name shown as itself.
QString zLitera(const QString &nazwa, QString &zajete)
{
    QString tekst = nazwa;
    tekst.replace(u"&"_s, u"&&"_s);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i).toLower();
        if (c >= u'a' && c <= u'z' && !zajete.contains(c)) {
            zajete += c;
            return tekst.insert(i, u'&');
        }
    }
    return tekst;
}

} // namespace

frmMain::frmMain(Uslugi uslugi, QWidget *parent) : QMainWindow(parent), m_uslugi(std::move(uslugi))
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(Program::NazwaProduktu());
    setMinimumWidth(MinimalnaSzerokosc);

    auto *centre = new QWidget(this);
    auto *layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    budujPanel();
    layout->addWidget(Toolbar);
    m_mdi = new QMdiArea(centre);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    // a window activated after a maximised one (also one closed) keeps its own size
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(centre);
    platform::ui::keysOfMainWindow(this, m_mdi);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(u"StatusBar"_s);
    for (int i = 1; i <= 3; ++i) {
        auto *label = new StatusPanel(i == 1, bar);
        label->setObjectName(u"Panel%1"_s.arg(i));
        m_panele.append(label);
        bar->addWidget(label, i == 1 ? 2 : 1);
    }
    setStatusBar(bar);
    StatusBar = bar;

    budujMenu();
    // At start only "S&ystem " and "&Pomoc": the working menus come with a company.
    const bool before = true;
    for (const QString &name : {u"mnuSprzedazBar"_s, u"mnuRR"_s, u"mnudel"_s, u"mnuzakupbar"_s,
                                u"mnuMagazynBar"_s, u"mnuZamowieniaBAr"_s, u"mnuimport"_s, u"mnudanefirmy"_s,
                                u"mnuraporty"_s, u"mnuslowniki"_s, u"mnuoknabar"_s, u"mnudodatki"_s})
        ustaw(name, !before);
}

frmMain::~frmMain()
{
    if (m_baza)
        zamknijBaze();
}

QLabel *frmMain::panel(int numer) const { return m_panele.value(numer - 1); }

// ---- menus -------------------------------------------------------------------------------

QMenu *frmMain::dodajMenu(QMenu *rodzic, const QString &nazwa, const QString &tytul)
{
    QMenu *m = rodzic ? rodzic->addMenu(tytul) : menuBar()->addMenu(tytul);
    m->setObjectName(nazwa);
    m->menuAction()->setObjectName(nazwa);
    m_menu.insert(nazwa, m);
    m_akcje.insert(nazwa, m->menuAction());
    return m;
}

QAction *frmMain::dodaj(QMenu *menu, const QString &nazwa, const QString &tytul, std::function<void()> akcja,
                        const QKeySequence &skrot)
{
    QAction *a = menu->addAction(tytul);
    a->setObjectName(nazwa);
    if (!skrot.isEmpty())
        a->setShortcut(skrot);
    if (akcja)
        connect(a, &QAction::triggered, this, [this, a, akcja = std::move(akcja)] {
            const QPointer<QAction> przed = m_polecenie;
            m_polecenie = a;
            akcja();
            m_polecenie = przed;
        });
    m_akcje.insert(nazwa, a);
    return a;
}

QString frmMain::nazwaPolecenia(const QString &inaczej) const
{
    if (!m_polecenie)
        return inaczej;
    const auto podpis = [](const QAction *a) { return a->text().remove(u'&').trimmed(); };
    QString nazwa = podpis(m_polecenie);
    for (QObject *o : m_polecenie->associatedObjects()) {
        const auto *podmenu = qobject_cast<QMenu *>(o);
        if (!podmenu)
            continue;
        bool wPasku = false; // a menu of the menu bar itself names no item
        for (QObject *nad : podmenu->menuAction()->associatedObjects())
            wPasku = wPasku || qobject_cast<QMenuBar *>(nad);
        if (!wPasku)
            nazwa = podpis(podmenu->menuAction()) + u" – "_s + nazwa;
        break;
    }
    return nazwa;
}

void frmMain::separator(QMenu *menu, const QString &nazwa)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(nazwa);
    m_akcje.insert(nazwa, a);
}

void frmMain::ustaw(const QString &nazwa, bool widoczny)
{
    if (QAction *a = akcja(nazwa))
        a->setVisible(widoczny);
}

namespace {

// A window opened only with the right the table of windows names for it.
std::function<void()> wOknie(Okno okno, std::function<void()> dalej)
{
    return [okno, dalej = std::move(dalej)] {
        if (WolnoOtworzyc(okno))
            dalej();
    };
}

} // namespace

std::function<void()> frmMain::zPrawem(bool Globals::*prawo, std::function<void()> dalej)
{
    return [prawo, dalej = std::move(dalej)] {
        if (Prawa::Sprawdz(g().*prawo))
            dalej();
    };
}

OknoGlowne frmMain::oknoGlowne()
{
    OknoGlowne o;
    o.InitMagazyny = [this] { InitMagazyny(); };
    o.UstawMagazyn = [this](qint32 n, bool z) { UstawMagazyn(n, z); };
    o.RefreshAll = [this] { RefreshAll(); };
    o.InitFirma = [this] { InitFirma(); };
    o.UstawStatus = [this](const QString &tekst) { panel(1)->setText(tekst); };
    o.UstawTytulFaktury = [this](const QString &tytul) { akcja(u"mnufaktura(0)"_s)->setText(u"&"_s + tytul); };
    o.PokazPanel = [this](bool widoczny) { Toolbar->setVisible(widoczny); };
    o.ZmienNazweFirmy = [this](const QString &baza, const QString &nazwa) {
        if (std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr) {
            firmy->UstawKatalog(g().KatalogAplikacji);
            firmy->ZmienNazweFirmy(baza, nazwa);
        }
    };
    return o;
}

void frmMain::budujMenu()
{
    // a command of a part not built yet says so, naming its menu item
    const auto later = [this](const QString &name) { return [this, name] { NieZbudowane(nazwaPolecenia(name)); }; };
    const auto komunikat = [](qint16 kod, std::function<void()> dalej) {
        return [kod, dalej = std::move(dalej)] {
            basFInanse::Komunikat(kod);
            dalej();
        };
    };
    const auto bladSiatki = [] {
        MsgBox(u"Error loading DBGRID32.oca"_s, platform::ui::vbOKOnly, u"Error"_s);
    };

    // System
    QMenu *sys = dodajMenu(nullptr, u"mnuSystem"_s, u"S&ystem "_s);
    dodaj(sys, u"mnufirmabiz(0)"_s, u"&Nowa firma"_s, [this] { Firma_Nowa(); });
    dodaj(sys, u"mnufirmabiz(1)"_s, u"&Otwórz firmę"_s, [this] { Firma_Otworz(); });
    dodaj(sys, u"mnudanefirmy"_s, u"&Dane firmy"_s,
          wOknie(Okno::DaneFirmy, [this] { PokazOkno(new frmfirma(oknoGlowne())); }));
    dodaj(sys, u"mnudbclose"_s, u"&Zamknij firmę"_s, [this] { mnudbclose_Click(); });
    separator(sys, u"mnuseparator1"_s);
    QMenu *import = dodajMenu(sys, u"mnuimport"_s, u"&Import"_s);
    dodaj(import, u"mnuimportorvat"_s, u"&Z Magazynu Trawers dla DOS Orvat"_s,
          zPrawem(&Globals::PrawoKonfiguracja, [this] { PokazOkno(new frmimport); }));
    dodaj(sys, u"mnudel"_s, u"&Kasowanie danych"_s, zPrawem(&Globals::PrawoKonfiguracja, [this] { mnudel_Click(); }));
    dodaj(sys, u"mnuNaprawB"_s, u"Napr&aw baze"_s, [this] { mnuNaprawB_Click(); });
    dodaj(sys, u"mnuochrona"_s, u"O&chrona"_s, [this] { mnuochrona_Click(); });
    dodaj(sys, u"mnuuser"_s, u"Zmień &użytkownika"_s, [this] { mnuuser_Click(); });
    separator(sys, u"mnuseparator4"_s);
    dodaj(sys, u"mnukoniec"_s, u"Koni&ec"_s, [this] { mnukoniec_Click(); });

    // Zakup
    QMenu *zak = dodajMenu(nullptr, u"mnuzakupbar"_s, u"&Zakup"_s);
    dodaj(zak, u"mnuzakup"_s, u"&PZ"_s, [this] { mnuzakup_Click(); }, QKeySequence(u"Ctrl+Z"_s));
    dodaj(zak, u"mnuRR"_s, u"&Faktura RR"_s, [this] { mnuRR_Click(); });
    dodaj(zak, u"mnuprzegladanieZak"_s, u"P&rzeglądanie zakupów"_s, [this] { przegladanie(2); });
    QMenu *zakKor = dodajMenu(zak, u"mnukorektyzakupu"_s, u"&Korekty"_s);
    dodaj(zakKor, u"mnuzwrotdodostawcy"_s, u"&PZ korygujący"_s,
          zPrawem(&Globals::PrawoZakup, komunikat(9, [this] { przegladanie(2); })));
    dodaj(zakKor, u"mnuprzegladaniekorektzakupow"_s, u"P&rzeglądanie korekt"_s, [this] { przegladanie(3); });
    separator(zak, u"mnuseparator7"_s);
    dodaj(zak, u"mnukwm"_s, u"&Uzupełnienie zapłat własnych"_s,
          wOknie(Okno::RozliczeniaZakupu, [this] { uzupelnianieZaplat(0); }));

    // Sprzedaż
    QMenu *spr = dodajMenu(nullptr, u"mnuSprzedazBar"_s, u"&Sprzedaż"_s);
    const QString sprzedaz[] = {u"&Faktura"_s, u"Faktura VAT f&iskalna"_s, u"&Paragon"_s, u"&WZ"_s,
                                u"Faktura Pr&oforma"_s, u"Faktura VAT &marża"_s};
    for (int i = 0; i < 6; ++i)
        dodaj(spr, u"mnufaktura(%1)"_s.arg(i), sprzedaz[i], [this, i] { mnufaktura_Click(i); },
              i == 0 ? QKeySequence(u"Ctrl+S"_s) : QKeySequence());
    separator(spr, u"mnusewwegl"_s);
    dodaj(spr, u"mnufakturaW"_s, u"Faktura VAT + &dokument dostawy"_s, zPrawem(&Globals::PrawoSprzedaz, bladSiatki));
    separator(spr, u"mnusepeksport2"_s);
    const QString eksport[] = {u"Faktura &Eksportowa"_s, u"Dos&tawa Wewnątrzwspólnotowa"_s, u"Transakcja Tró&jstronna"_s};
    for (int i = 5; i <= 7; ++i)
        dodaj(spr, u"mnufakturaE(%1)"_s.arg(i), eksport[i - 5], [this, i] { mnufakturaE_Click(i); });
    separator(spr, u"mnusepeksport"_s);
    QMenu *fakdo = dodajMenu(spr, u"mnufakdobar"_s, u"Faktura &VAT do ..."_s);
    // The browser's sales list is named by kind: receipts, and WZ notes (not pro forma invoices).
    dodaj(fakdo, u"mnufakturado(0)"_s, u"&Paragonu"_s, komunikat(11, [this] { przegladanie(0, u"Paragon"_s); }));
    dodaj(fakdo, u"mnufakturado(1)"_s, u"&WZ"_s, komunikat(11, [this] { przegladanie(0, u"WZ"_s); }));
    separator(spr, u"mnuseopsprzedaz"_s);
    dodaj(spr, u"mnuprzegladanieSprz"_s, u"Przeglądanie &sprzedaży"_s, [this] { przegladanie(0); });
    QMenu *sprKor = dodajMenu(spr, u"mnukorektysprzedazy"_s, u"&Korekty"_s);
    dodaj(sprKor, u"mnufakturakorygujaca"_s, u"&Faktura VAT korygująca"_s,
          zPrawem(&Globals::PrawoSprzedaz, komunikat(9, [this] { przegladanie(0); })));
    dodaj(sprKor, u"mnuprzegladaniekorekt"_s, u"&Przeglądanie korekt"_s, [this] { przegladanie(1); });
    dodaj(spr, u"mnunota"_s, u"&Nota korygująca"_s,
          wOknie(Okno::NotaKorygujaca, [this] { frmnota::Otworz(m_mdi, true); }));
    separator(spr, u"mnuseparator5"_s);
    dodaj(spr, u"mnukpm"_s, u"&Uzupełnienie zapłat kontrahentów"_s,
          wOknie(Okno::Rozliczenia, [this] { uzupelnianieZaplat(-1); }));
    dodaj(spr, u"mnuNotyodset"_s, u"Nota odsetkow&a"_s,
          wOknie(Okno::Rozliczenia, [this] { PokazOkno(new noty_odsetkowe); }));
    dodaj(spr, u"mnuUpom"_s, u"We&zwanie do zapłaty"_s,
          wOknie(Okno::Rozliczenia, [this] { PokazOkno(new upomnienie_o_zaplate); }));

    // Zamówienia
    QMenu *zam = dodajMenu(nullptr, u"mnuZamowieniaBAr"_s, u"Z&amówienia"_s);
    dodaj(zam, u"mnuZamowieniaDoDostawcy"_s, u"Zamówienia do dostawcy"_s,
          wOknie(Okno::EdytorZamowien, [this] { frmZamowienie::Pokaz(m_mdi, 1); }));
    dodaj(zam, u"mnuZamowieniaDlaOdbiorcy"_s, u"Zamówienia dla odbiorców"_s,
          wOknie(Okno::EdytorZamowien, [this] { frmZamowienie::Pokaz(m_mdi, 2); }));
    separator(zam, u"mnuzakupsep"_s);
    dodaj(zam, u"mnuZamowieniaPrzegladanie"_s, u"Przeglądanie"_s, [this] { przegladanie(6); });

    // Magazyn
    QMenu *mag = dodajMenu(nullptr, u"mnuMagazynBar"_s, u"&Dezevov"_s);
    QAction *glowny = dodaj(mag, u"mnumagazynylst(0)"_s, u"&Główny"_s);
    glowny->setCheckable(true);
    glowny->setChecked(true);
    glowny->setData(u"1"_s);
    connect(glowny, &QAction::triggered, this, [this, glowny] { mnumagazynylst_Click(glowny); });
    separator(mag, u"mnuseparator20"_s);
    const std::pair<QString, QString> magazynowe[] = {
        {u"mnubilansotwarcia"_s, u"&Bilans otwarcia"_s}, {u"mnudokumentprzeceny"_s, u"&Przecena"_s},
        {u"mnuprotokolzniszczenia"_s, u"Protokół &zniszczenia"_s}, {u"mnuinwentaryzacja"_s, u"&Inwentaryzacja"_s},
        {u"mnurw_s"_s, u"&RW / PW"_s}, {u"mnumm"_s, u"&MM"_s}};
    const auto glowne = [this] { return oknoGlowne(); };
    const std::map<QString, std::function<void()>> zbudowane = {
        {u"mnurw_s"_s, wpisWOknie<frmpwrw>(this)},
        {u"mnumm"_s, wpisWOknie<frmmm>(this)},
        {u"mnuprotokolzniszczenia"_s, wpisWOknie<frmprot_zniszcz>(this)},
        {u"mnudokumentprzeceny"_s, [this] { PokazOkno(new frmprzecena); }},
        {u"mnuinwentaryzacja"_s, [this] { PokazOkno(new frminwentura); }},
        {u"mnubilansotwarcia"_s, [this, glowne] { PokazOkno(new frmbo(glowne())); }}};
    for (const auto &[name, caption] : magazynowe) {
        const auto it = zbudowane.find(name);
        dodaj(mag, name, caption,
              wOknie(Okno::DokumentMagazynowy,
                     it != zbudowane.end() ? it->second : std::function<void()>(later(caption))));
    }
    separator(mag, u"mnusep50"_s);
    dodaj(mag, u"mnuPrzegladanieDokMag"_s, u"Prz&eglądanie"_s, [this] { przegladanie(4); });

    // Raporty
    QMenu *rap = dodajMenu(nullptr, u"mnuraporty"_s, u"&Raporty"_s);
    const auto raport = [this](qint16 kind) { return [this, kind] { OtworzRaport(kind); }; };
    QMenu *oTow = dodajMenu(rap, u"mnuotowarach"_s, u"O &towarach"_s);
    QMenu *stan = dodajMenu(oTow, u"mnustanmagazynu"_s, u"&Stan magazynu"_s);
    dodaj(stan, u"mnustanwcenachzakupu"_s, u"W cenach &zakupu"_s, raport(0));
    dodaj(stan, u"mnustanwcenachsprzedazy"_s, u"W cenach &sprzedaży"_s, raport(1));
    dodaj(oTow, u"mnuprzychodywewnetrzne"_s, u"&Przychody Wewnętrzne"_s, raport(3));
    dodaj(oTow, u"mnurozchodywewnetrzne"_s, u"&Rozchody Wewnętrzne"_s, raport(4));
    QMenu *oObr = dodajMenu(rap, u"mnuoobrotach"_s, u"O o&brotach"_s);
    dodaj(oObr, u"mnuzestsprzedazywcenachsprzedazy"_s, u"&Zestawienie sprzedaży "_s, raport(5));
    dodaj(oObr, u"mnusprzedazwartosciowozakup"_s, u"Zestawienie sprzedaży w cenach z&akupu"_s, raport(50));
    dodaj(oObr, u"mnusprzedazwartosciowo"_s, u"&Sprzedaż wartościowo"_s, raport(6));
    dodaj(oObr, u"mnuzestzakupowwcenachsprzedazy"_s, u"Zestawienie za&kupów"_s, raport(7));
    dodaj(oObr, u"mnuzakupywartosciowo"_s, u"Zak&upy wartościowo"_s, raport(8));
    QMenu *kor = dodajMenu(oObr, u"mnudokumentykorygujace"_s, u"&Dokumenty korygujące"_s);
    dodaj(kor, u"mnukorygujacesp"_s, u"&Sprzedaż"_s, raport(9));
    dodaj(kor, u"mnukorygujacesk"_s, u"&Zakup"_s, raport(10));
    QMenu *oKon = dodajMenu(rap, u"mnuokontrahentach"_s, u"O &kontrahentach"_s);
    dodaj(oKon, u"mnuzyskzkontrahenta"_s, u"&Zysk z kontrahenta"_s, raport(11));
    dodaj(oKon, u"mnubilanszaplat"_s, u"&Bilans zapłat odbiorców"_s, raport(12));
    dodaj(oKon, u"mnubilanszaplatdostawcow"_s, u"Bilans zapłat &dostawców"_s, raport(16));
    dodaj(oKon, u"mnurap_kuptow"_s, u"&Kupujący towar"_s, raport(13));
    dodaj(rap, u"mnucennikofertahandlowa"_s, u"&Cennik / Oferta handlowa"_s, raport(2));
    QMenu *inne = dodajMenu(rap, u"mnuseparator9"_s, u"&Inne"_s);
    dodaj(inne, u"mnuruchtow"_s, u"&Ruch towaru"_s, raport(100));
    dodaj(inne, u"mnurap_zestogol"_s, u"&Zestawienie ogólne"_s, raport(15));
    dodaj(inne, u"mnurap_donosiciel"_s, u"&Donosiciel"_s, raport(14));
    dodaj(rap, u"mnudokumenty_dostawy"_s, u"&Dokumenty dostawy"_s, zPrawem(&Globals::PrawoSprzedaz, bladSiatki));
    separator(rap, u"mnusep51"_s);
    dodaj(rap, u"mnuEwidencjaSprzedazy"_s, u"&Ewidencja sprzedaży [w]"_s, [this] { mnuEwidencjaSprzedazy_Click(); });
    separator(rap, u"mnusep52"_s);
    dodaj(rap, u"mnuJPKVAT"_s, u"JPK-&VAT (3)"_s, [this] { mnuJPK_Click(jpk::RodzajPliku::Vat); });
    dodaj(rap, u"mnuJPKFA"_s, u"JPK-&FA"_s, [this] { mnuJPK_Click(jpk::RodzajPliku::Fa); });
    dodaj(rap, u"mnuJPK_V7M"_s, u"JPK_V7&M - tylko część ewidencyjna"_s, [this] { mnuJPK_Click(jpk::RodzajPliku::V7M); });

    // Słowniki
    QMenu *slo = dodajMenu(nullptr, u"mnuslowniki"_s, u"Sło&wniki"_s);
    QMenu *tow = dodajMenu(slo, u"mnutowarowe"_s, u"&Towarowe"_s);
    dodaj(tow, u"mnulistatowarow"_s, u"&Kartoteka towarów"_s, wOknie(Okno::Slownik, [this] { PokazKartotekeTowarow(m_mdi); }), QKeySequence(u"Ctrl+T"_s));
    dodaj(tow, u"mnudzialytowarowe"_s, u"&Działy towarowe"_s, wOknie(Okno::Slownik, [this] { PokazSlownik(m_mdi, RodzajSlownika::DzialyTowarowe); }));
    dodaj(slo, u"mnuUslugi"_s, u"&Usługi"_s, wOknie(Okno::Slownik, [this] { PokazUslugi(m_mdi); }),
          QKeySequence(u"Ctrl+U"_s));
    QMenu *magSl = dodajMenu(slo, u"mnumagazynowe"_s, u"&Magazynowe"_s);
    dodaj(magSl, u"mnumagazyny"_s, u"&Magazyny"_s,
          wOknie(Okno::Slownik, [this, glowne] { PokazOkno(new Frmmagazyny(glowne())); }));
    dodaj(magSl, u"mnupws"_s, u"&PW"_s, wOknie(Okno::Slownik, [this] { PokazOkno(new frmpw); }));
    dodaj(magSl, u"mnurws"_s, u"&RW"_s, wOknie(Okno::Slownik, [this] { PokazOkno(new frmrw); }));
    QMenu *kon = dodajMenu(slo, u"mnukontrahenci"_s, u"&Kontrahenci"_s);
    dodaj(kon, u"mnuodbiorcy"_s, u"&Kartoteka kontrahentów"_s,
          wOknie(Okno::Slownik, [this] { PokazKartotekeKontrahentow(m_mdi); }), QKeySequence(u"Ctrl+K"_s));
    dodaj(kon, u"mnugrupykontrahentow"_s, u"&Grupy kontrahentów"_s,
          wOknie(Okno::Slownik, [this] { PokazSlownik(m_mdi, RodzajSlownika::GrupyKontrahentow); }));
    dodaj(slo, u"mnukursywalut"_s, u"Kursy &walut"_s,
          wOknie(Okno::Slownik, [this] { PokazSlownik(m_mdi, RodzajSlownika::KursyWalut); }));
    separator(slo, u"mnusep25"_s);
    dodaj(slo, u"mnuKalkulator"_s, u"K&alkulator"_s, [this] { mnuKalkulator_Click(); }, QKeySequence(Qt::Key_F12));

    // Dodatki
    QMenu *dod = dodajMenu(nullptr, u"mnudodatki"_s, u"Dodat&ki"_s);
    dodaj(dod, u"mnuustawieniabar"_s, u"&Ustawienia"_s,
          wOknie(Okno::Ustawienia, [this] { PokazOkno(new frmustawdokumenty(oknoGlowne())); }));
    dodaj(dod, u"mnuetykiety"_s, u"&Etykiety towarowe"_s, zPrawem(&Globals::PrawoSprzedaz, raport(101)));
    dodaj(dod, u"mnunotki"_s, u"&Notatnik/Przypominacz"_s, [this] { pokazNotatki(); });
    separator(dod, u"mnusep2dod"_s);
    dodaj(dod, u"mnuserwis"_s, u"Napr&awa (serwis)"_s, [this] { mnuserwis_Click(); });
    dodaj(dod, u"mnuBARCODE"_s, u"&Konfiguracja czytników kodów kreskowych"_s, [this] { mnuBARCODE_Click(); });
    separator(dod, u"mnusepdodatki"_s);
    dodaj(dod, u"mnuServer(0)"_s, u"&Dadudude"_s, [this] { mnuServer_Click(0); });
    dodaj(dod, u"mnuServer(1)"_s, u"Du&ve"_s, [this] { mnuServer_Click(1); });

    // Okna
    QMenu *okna = dodajMenu(nullptr, u"mnuoknabar"_s, u"&Okna"_s);
    QAction *status = dodaj(okna, u"mnustatus"_s, u"Status"_s, [this] { mnustatus_Click(); });
    status->setCheckable(true);
    QAction *tlo = dodaj(okna, u"mnutlo"_s, u"Tło"_s, [this] { mnutlo_Click(); });
    tlo->setCheckable(true);
    separator(okna, u"mnuseparator2"_s);
    dodaj(okna, u"mnuokno(0)"_s, u"Kaskada"_s, [this] { kaskada(); });
    dodaj(okna, u"mnuokno(1)"_s, u"Uporządkuj ikony"_s, [this] { uporzadkujIkony(); });
    separator(okna, u"mnuseparator13"_s);
    dodaj(okna, u"mnuminall"_s, u"Zminimalizuj wszystkie"_s, [this] { zminimalizujWszystkie(); });
    dodaj(okna, u"mnuzamknijall"_s, u"Zamknij wszystkie"_s, [this] { mnuzamknijall_Click(); });
    // the open child windows at the end of the menu
    connect(okna, &QMenu::aboutToShow, this, [this, okna] {
        for (QAction *a : okna->actions())
            if (a->property("okno").isValid())
                okna->removeAction(a), a->deleteLater();
        const auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
        bool first = true;
        for (QMdiSubWindow *sub : windows) {
            if (!sub->isVisible() || sub->widget()->objectName() == u"frmglowna_img"_s)
                continue;
            if (first) {
                QAction *sep = okna->addSeparator();
                sep->setProperty("okno", true);
                first = false;
            }
            QAction *a = okna->addAction(sub->windowTitle());
            a->setProperty("okno", true);
            a->setCheckable(true);
            a->setChecked(sub == m_mdi->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, sub] { m_mdi->setActiveSubWindow(sub); });
        }
    });

    // Pomoc
    QMenu *pom = dodajMenu(nullptr, u"mnupomoc"_s, u"&Pomoc"_s);
    dodaj(pom, u"mnuhelp1"_s, u"Spis treści"_s, [this] { basMagazyn::PokazPomoc(this, QString()); });
    dodaj(pom, u"mnuporady"_s, u"Porady"_s, [this] { pokazPorady(); });
    dodaj(pom, u"mnuhotline"_s, u"Gorąca linia"_s, [this] { PokazOkno(new frmhotline); });
    separator(pom, u"mnuseparator17"_s);
    dodaj(pom, u"mnuinfo"_s, u"Info"_s, [this] { PokazOkno(new frmo); });
}

void frmMain::budujPanel()
{
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(u"Toolbar"_s);
    Toolbar->setFixedWidth(2640 / TwipsPerPixel);
    Toolbar->setAutoFillBackground(true);
    QPalette palette = Toolbar->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    Toolbar->setPalette(palette);
    Toolbar->hide();
    const auto nowy = [this](std::function<void()> akcja) {
        return [this, akcja = std::move(akcja)] {
            ZamknijOkno(u"frmDokument"_s);
            akcja();
        };
    };
    const auto sprzedaz = [](std::function<void()> dalej) { return wOknie(Okno::EdytorSprzedazy, std::move(dalej)); };
    const struct {
        const char16_t *name;
        const char16_t *caption;
        int top;
        std::function<void()> action;
    } buttons[] = {
        {u"Faktura", u"Faktura", 720, sprzedaz(nowy([this] { mnufaktura_Click(0); }))},
        {u"Paragon", u"Paragon", 1200, sprzedaz([this] { mnufaktura_Click(2); })},
        {u"FakturaKorekta", u"Korekta", 1650,
         [this] {
             ZamknijOkno(u"frmdokumenty_przegladanie"_s);
             if (Prawa::Sprawdz(g().PrawoSprzedaz)) {
                 basFInanse::Komunikat(9);
                 przegladanie(0);
             }
         }},
        {u"FakturaEksport", u"Faktura eksportowa", 2130, sprzedaz(nowy([this] { mnufakturaE_Click(5); }))},
        {u"fakturaWDT", u"WDT", 2640, sprzedaz(nowy([this] { mnufakturaE_Click(6); }))},
        {u"FakturaProforma", u"Faktura Proforma", 3150, sprzedaz(nowy([this] { mnufaktura_Click(4); }))},
        {u"FakturaTrojstronna", u"Transakcja trójstronna", 3660, sprzedaz(nowy([this] { mnufakturaE_Click(7); }))},
        {u"FakturaVATMarza", u"Faktura VAT marża", 4140, sprzedaz(nowy([this] { mnufaktura_Click(5); }))},
        {u"WystawioneFaktury", u"Wystawione faktury", 5280,
         [this] {
             ZamknijOkno(u"frmdokumenty_przegladanie"_s);
             przegladanie(0);
         }},
        {u"KartotekaKontrahentow", u"Kontrahenci", 5820,
         wOknie(Okno::Slownik, [this] { PokazKartotekeKontrahentow(m_mdi); })},
        {u"SlownikTowarow", u"Usługi", 6330, wOknie(Okno::Slownik, [this] { PokazUslugi(m_mdi); })},
        {u"Platnosci", u"Płatności", 6870, wOknie(Okno::Rozliczenia, [this] { uzupelnianieZaplat(-1); })},
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(Toolbar);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setText(QString::fromUtf16(b.caption));
        button->setAutoRaise(true);
        button->setGeometry(120 / TwipsPerPixel, b.top / TwipsPerPixel, 2390 / TwipsPerPixel, 450 / TwipsPerPixel);
        connect(button, &QToolButton::clicked, this, [action = b.action] { action(); });
    }
}

// ---- start and end ---------------------------------------------------------------------

void frmMain::Form_Load()
{
    platform::ui::BusyPointer busy;
    loadOrCreateBarcodeIni(g().KatalogAplikacji, QDate::currentDate());
    setWindowTitle(Program::NazwaProgramu());
    platform::ui::showMaximisedOnScreen(this);
    ustaw(u"mnumm"_s, false);
    const bool picture = Program::Przelacznik(u"show_picture"_s);
    akcja(u"mnutlo"_s)->setChecked(picture);
    pokazTlo(picture);
    // an empty tips window at every start helps nobody: only shown when there is a tip
    if (Program::Przelacznik(u"show_porady"_s) && Porady::Ilosc(Porady::Wczytaj(g().KatalogAplikacji)) > 0)
        pokazPorady();
    g().DataRobocza = QDate::currentDate();
    std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr;
    if (firmy) {
        firmy->UstawKatalog(g().KatalogAplikacji);
        const QString path = firmy->FirmaStartowa();
        if (!path.isEmpty())
            OpenDb(QString(), path);
    }
}

void frmMain::mnukoniec_Click()
{
    if (MsgBox(u"Zakończyć pracę ?"_s, platform::ui::vbQuestion | platform::ui::vbYesNo, u"KONIEC ?"_s) !=
        platform::ui::vbYes)
        return;
    m_zamykanieProgramu = true;
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_zamykanieProgramu &&
        MsgBox(u"Zakończyć pracę ?"_s, platform::ui::vbQuestion | platform::ui::vbYesNo, u"Koniec?"_s) !=
            platform::ui::vbYes) {
        event->ignore();
        return;
    }
    m_zamykanieProgramu = false;
    zakonczenie();
    event->accept();
    QCoreApplication::quit(); // the help viewer's windows end with the program
}

void frmMain::zakonczenie()
{
    platform::ui::BusyPointer busy;
    mnuzamknijall_Click();
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        sub->close();
    if (FirmaOtwarta() || m_baza)
        zamknijBaze();
}

void frmMain::zamknijBaze()
{
    if (cDatabaseServer *serwer = g().SerwerBazy; serwer && serwer->baza() == m_baza.get())
        serwer->BazaClose();
    if (g().BazaDanych == m_baza.get())
        g().BazaDanych = nullptr;
    m_baza.reset();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    przesunTlo();
}

// ---- company ------------------------------------------------------------------------------

bool frmMain::FirmaOtwarta() const { return akcja(u"mnuoknabar"_s)->isVisible() && akcja(u"mnuSprzedazBar"_s)->isVisible(); }

QString frmMain::databasePath() const { return m_baza ? m_sciezkaBazy : QString(); }

bool frmMain::openCompany(const QString &sciezka) { return OpenDb(QString(), sciezka); }

bool frmMain::OpenDb(const QString &, const QString &nazwaBazy)
{
    platform::ui::BusyPointer busy;
    if (m_bazaOtwierana && FirmaOtwarta())
        zamknijBaze();
    QString problem;
    try {
        m_baza = common::schema::otworzPlikFirmy(nazwaBazy, OpisPliku(), g().ObszarRoboczy);
        m_sciezkaBazy = nazwaBazy;
        g().BazaDanych = m_baza.get();
        m_bazaOtwierana = true;
        const UpgradeResult upgrade = PoprawBaze(*m_baza);
        if (!upgrade.ok)
            throw platform::db::DbError(0, upgrade.errors.join(u"\r\n"_s));
        if (!upgrade.uwagi.isEmpty())
            platform::ui::MsgBox(upgrade.uwagi.join(u"\r\n"_s), platform::ui::vbInformation,
                                 u"Aktualizacja bazy danych"_s);
        Toolbar->show();
        InitMagazyny();
        const Firma::Otwarcie o = Firma::WczytajFirme();
        panel(1)->setText(o.nazwaFirmy);
        panel(2)->setText(g().NazwaMagazynu);
        mnuzamknijall_Click();
        akcja(u"mnufaktura(0)"_s)->setText(u"&"_s + o.parametry.captionFaktury);
        common::PrintState &druk = common::printState();
        druk.CzcionkaDruku = o.parametry.czcionkaDruku;
        druk.CzcionkaPodgladu = o.parametry.czcionkaPodgladu;
        Toolbar->setVisible(o.parametry.leweMenu);
        if (g().SerwerBazy)
            g().SerwerBazy->BazaOpen(*m_baza);
        UkryjMenu(false);
        // what this desk, stopped after a save and before kasa confirmed its slip, left due
        if (IPlatnosci *platnosci = g().SerwerBazy ? g().SerwerBazy->poZapisie().platnosci : nullptr)
            platnosci->DokonczNalezne();
        m_brakDrukarki = !o.parametry.drukarkaUstawiona;
        if (m_zalogowany)
            pokazBrakDrukarki();
        return true;
    } catch (const platform::db::DbError &e) {
        problem = e.number() ? opisBledu(e) : e.text();
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    }
    zamknijBaze();
    if (g().ObszarRoboczy)
        g().ObszarRoboczy->clearErrors();
    Toolbar->hide();
    UkryjMenu(true);
    MsgBox(u"Nie można otworzyć firmy:\r\n%1\r\n\r\n%2"_s.arg(nazwaBazy, problem), platform::ui::vbCritical,
           u"Otwórz firmę"_s);
    return false;
}

void frmMain::ZamknijFirme()
{
    Toolbar->hide();
    mnuzamknijall_Click();
    if (FirmaOtwarta() || m_baza)
        zamknijBaze();
    UkryjMenu(true);
}

void frmMain::mnudbclose_Click()
{
    if (FirmaOtwarta())
        ZamknijFirme();
}

// The open company is closed only once another is chosen or made: a choice given up keeps it.
void frmMain::Firma_Nowa()
{
    std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr;
    if (!firmy)
        return;
    clsStrukturaBazy struktura;
    firmy->UstawKatalog(g().KatalogAplikacji);
    const QString path = firmy->NowaFirma({Program::NazwaProgramu()}, struktura);
    if (path.isEmpty())
        return;
    mnudbclose_Click();
    OpenDb(QString(), path);
}

void frmMain::Firma_Otworz()
{
    std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr;
    if (!firmy)
        return;
    firmy->UstawKatalog(g().KatalogAplikacji);
    const QString path = firmy->WybierzFirme();
    if (path.isEmpty())
        return;
    mnudbclose_Click();
    OpenDb(QString(), path);
}

void frmMain::InitFirma() { panel(1)->setText(Firma::InitFirma()); }

void frmMain::UkryjMenu(bool jak)
{
    const bool shown = !jak;
    for (const QString &name :
         {u"mnuSprzedazBar"_s, u"mnuRR"_s, u"mnudel"_s, u"mnuzakupbar"_s, u"mnuMagazynBar"_s, u"mnuZamowieniaBAr"_s,
          u"mnutowarowe"_s, u"mnumagazynowe"_s, u"mnufaktura(3)"_s, u"mnufakturado(1)"_s, u"mnuseparator9"_s,
          u"mnuotowarach"_s, u"mnusprzedazwartosciowozakup"_s, u"mnuzestsprzedazywcenachsprzedazy"_s,
          u"mnuzakupywartosciowo"_s, u"mnukorygujacesk"_s, u"mnuzyskzkontrahenta"_s, u"mnurap_kuptow"_s,
          u"mnuetykiety"_s, u"mnubilanszaplatdostawcow"_s, u"mnuimport"_s, u"mnudanefirmy"_s, u"mnuraporty"_s,
          u"mnuslowniki"_s, u"mnuustawieniabar"_s, u"mnuoknabar"_s, u"mnudodatki"_s})
        ustaw(name, shown);
    ustaw(u"mnuBARCODE"_s, true);
    akcja(u"mnuUslugi"_s)->setText(u"&Usługi"_s);
    for (const QString &name : {u"mnuporady"_s, u"mnudanefirmy"_s, u"mnuochrona"_s, u"mnuuser"_s, u"mnudbclose"_s})
        akcja(name)->setEnabled(shown);
    if (jak) {
        panel(1)->setText(u"Nie została otworzona żadna firma"_s);
    } else {
        const Firma::UstawieniaWidoku widok = Firma::WczytajUstawieniaWidoku();
        common::PrintState &druk = common::printState();
        druk.CzcionkaDruku = widok.czcionkaDruku;
        druk.CzcionkaPodgladu = widok.czcionkaPodgladu;
        druk.TrybDruku = widok.trybDruku;
        if (widok.notatki)
            pokazNotatki();
        show();
    }
    const bool status = Program::Przelacznik(u"status"_s);
    StatusBar->setVisible(status);
    akcja(u"mnustatus"_s)->setChecked(status);
    przesunTlo();
}

void frmMain::Refresh()
{
    platform::ui::BusyPointer busy;
    if (QMdiSubWindow *sub = m_mdi->activeSubWindow())
        QMetaObject::invokeMethod(sub->widget(), "Odswiez");
}

void frmMain::RefreshAll()
{
    platform::ui::BusyPointer busy;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        QWidget *w = sub->widget();
        if (sub->isVisible() && w->objectName() != u"frmglowna_img"_s &&
            w->metaObject()->indexOfMethod("Odswiez()") >= 0)
            QMetaObject::invokeMethod(w, "Odswiez");
    }
}

// ---- warehouse ---------------------------------------------------------------------------

void frmMain::UstawMagazyn(qint32 numer, bool zamknijWszystkie)
{
    platform::ui::BusyPointer busy;
    const bool inny = numer != g().BiezacyMagazyn;
    const QString opuszczony = u" ["_s + g().NazwaMagazynu + u"]"_s;
    Liczniki::UstawMagazyn(numer);
    panel(2)->setText(g().NazwaMagazynu);
    // the company's panel names the warehouse in brackets once its data are saved: the new one now
    if (const QString firma = panel(1)->text(); firma.endsWith(opuszczony))
        panel(1)->setText(firma.chopped(opuszczony.size()) + u" ["_s + g().NazwaMagazynu + u"]"_s);
    QList<QAction *> pozycje{akcja(u"mnumagazynylst(0)"_s)};
    pozycje += m_magazyny;
    for (QAction *a : std::as_const(pozycje))
        a->setChecked(a->data().toInt() == numer);
    if (zamknijWszystkie)
        mnuzamknijall_Click();
    if (inny)
        Zmiany::Towary(); // the goods lists follow the new warehouse
}

void frmMain::InitMagazyny()
{
    QMenu *mag = menu(u"mnuMagazynBar"_s);
    for (QAction *a : std::as_const(m_magazyny)) {
        mag->removeAction(a);
        m_akcje.remove(a->objectName());
        a->deleteLater();
    }
    m_magazyny.clear();
    QAction *before = akcja(u"mnuseparator20"_s);
    // each warehouse by a letter of its name that the menu's other items leave free
    QString zajete;
    for (const QAction *a : mag->actions())
        zajete += QKeySequence::mnemonic(a->text()).toString(QKeySequence::PortableText).right(1).toLower();
    auto rs = g().BazaDanych->query(u"SELECT id, nazwa FROM magazyny ORDER BY id"_s);
    for (int k = 1; !rs.eof(); rs.next()) {
        if (rs.getInt(0) == 1)
            continue;
        auto *item = new QAction(zLitera(rs.getString(1), zajete), mag);
        item->setObjectName(u"mnumagazynylst(%1)"_s.arg(k++));
        item->setCheckable(true);
        item->setData(QString::number(rs.getInt(0)));
        mag->insertAction(before, item);
        connect(item, &QAction::triggered, this, [this, item] { mnumagazynylst_Click(item); });
        m_akcje.insert(item->objectName(), item);
        m_magazyny.append(item);
    }
}

void frmMain::mnumagazynylst_Click(QAction *pozycja)
{
    if (pozycja->data().toInt() == g().BiezacyMagazyn) {
        pozycja->setChecked(true);
        return;
    }
    UstawMagazyn(pozycja->data().toInt());
}

// ---- login and rights -------------------------------------------------------------------

void frmMain::SprLogowanie(const QString &user)
{
    panel(3)->setText(g().NazwaUzytkownika);
    QList<bool> prawa;
    if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        login->PobierzPrawa(user, prawa);
    }
    Prawa::UstawPrawa(prawa);
    const Globals &s = g();
    akcja(u"mnuSprzedazBar"_s)->setEnabled(s.PrawoSprzedaz);
    akcja(u"mnuraporty"_s)->setEnabled(s.PrawoRaporty);
    akcja(u"mnuslowniki"_s)->setEnabled(s.PrawoSlowniki);
    akcja(u"mnuustawieniabar"_s)->setEnabled(s.PrawoKonfiguracja);
}

void frmMain::MsgOchrona() { Prawa::MsgOchrona(); }

void frmMain::mnuochrona_Click()
{
    if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        login->AdministrujUzytkownikami(g().NazwaUzytkownika, Prawa::ListaPraw());
    }
}

void frmMain::Zaloguj()
{
    if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        g().NazwaUzytkownika = login->Zaloguj();
    }
    m_zalogowany = true;
    pokazBrakDrukarki();
}

void frmMain::pokazBrakDrukarki()
{
    if (!m_brakDrukarki || !FirmaOtwarta())
        return;
    m_brakDrukarki = false;
    Firma::BrakDrukarki();
}

void frmMain::mnuuser_Click()
{
    mnuzamknijall_Click();
    Zaloguj();
    SprLogowanie(g().NazwaUzytkownika);
}

void frmMain::OtworzRaport(qint16 rodzaj)
{
    if (!Prawa::Sprawdz(g().PrawoRaporty))
        return;
    // the one criteria dialog, loaded on first use and kept while its reports are open
    auto *kryteria = qobject_cast<frmraport_kryteria *>(Okno(u"frmraport_kryteria"_s));
    if (kryteria)
        basForm::PokazOkno(kryteria);
    else
        kryteria = qobject_cast<frmraport_kryteria *>(PokazOkno(new frmraport_kryteria));
    kryteria->InitRaport(rodzaj);
}

// ---- editors -----------------------------------------------------------------------------

void frmMain::mnufaktura_Click(int indeks)
{
    if (!WolnoOtworzyc(Okno::EdytorSprzedazy))
        return;
    PokazEdytorSprzedazy(Edytory::Sprzedaz(indeks));
}

void frmMain::mnufakturaE_Click(int indeks)
{
    if (!WolnoOtworzyc(Okno::EdytorSprzedazy))
        return;
    PokazEdytorSprzedazy(Edytory::Eksport(indeks));
}

void frmMain::PokazEdytorSprzedazy(const Edytory::UstawieniaSprzedazy &u)
{
    auto *edytor = qobject_cast<frmDokument *>(Okno(u"frmDokument"_s));
    if (!edytor)
        edytor = qobject_cast<frmDokument *>(PokazOkno(new frmDokument));
    g().RodzajEksportu = u.RodzajEksportu;
    edytor->NowyDokument(u.TypDokumentu, u.VatMarza, u.Eksport, u.CaptionEksportu, u.Waluta);
    basMagazyn::AktywujForme(edytor);
}

void frmMain::mnuzakup_Click()
{
    if (!WolnoOtworzyc(Okno::EdytorZakupu))
        return;
    g().BiezacaGrupaDokumentu = 100;
    frmDokumentZakup::Pokaz(m_mdi);
}

void frmMain::mnuRR_Click()
{
    if (!WolnoOtworzyc(Okno::EdytorZakupu))
        return;
    g().BiezacaGrupaDokumentu = 100;
    // an RR invoice's lines take the flat-rate refund of 7 % themselves: no rate slot needs it
    frmDokumentZakup::Pokaz(m_mdi)->WejdzRR();
}

void frmMain::przegladanie(int grupa, const QString &rodzaj)
{
    auto *w = frmdokumenty_przegladanie::Otworz(
        m_mdi, std::make_unique<OtwieraczeRejestru>(
                   m_mdi, [this](QWidget *okno) { return PokazOkno(okno); }, [](const QString &f) { NieZbudowane(f); }));
    std::optional<int> typ1;
    if (const int i = browserKinds(grupa).indexOf(rodzaj); !rodzaj.isEmpty() && i >= 0)
        typ1 = i;
    w->WejdzDalej(grupa, typ1);
}

void frmMain::uzupelnianieZaplat(qint16 tryb)
{
    ZamknijOkno(u"frmuzupelnianie_zaplat"_s);
    if (auto *w = qobject_cast<frmuzupelnianie_zaplat *>(PokazOkno(new frmuzupelnianie_zaplat)))
        w->TrybIch(tryb);
}

void frmMain::mnuEwidencjaSprzedazy_Click()
{
    if (Module1::GetStawkaVat(1) != u"23"_s) {
        MsgBox(u"Przed wydrukiem ewidencji z 2011 roku należy zmienić stawki VAT w ustawianiach programu"_s,
               platform::ui::vbOKOnly, u"Wydruk ewidencji VAT"_s);
        return;
    }
    if (WybierzMiesiac())
        BasWydruki::DrukujRejestrMiesiaca(g().WybranyMiesiac);
}

bool frmMain::WybierzMiesiac()
{
    if (!m_miesiac) {
        m_miesiac = new common::frmRaportMiesiac(g().DataRobocza, this);
        connect(m_miesiac, &common::frmRaportMiesiac::miesiacWybrany, this,
                [](int miesiac) { g().WybranyMiesiac = qint16(miesiac); });
    }
    return m_miesiac->Pokaz();
}

void frmMain::mnuJPK_Click(jpk::RodzajPliku rodzaj)
{
    if (WybierzMiesiac())
        jpk::ZapiszPlikJPK(rodzaj, g().WybranyMiesiac);
}

// ---- administrative tools ---------------------------------------------------------------

void frmMain::mnuNaprawB_Click() { Naprawa::repairCompany(*this, g().PrawoAdmin); }

void frmMain::mnudel_Click()
{
    frmdel::Context k;
    k.workspace = g().ObszarRoboczy;
    k.database = g().BazaDanych;
    k.reselectWarehouse = [this] { UstawMagazyn(g().BiezacyMagazyn, false); };
    k.refreshAll = [this] { RefreshAll(); };
    k.programFolder = g().KatalogAplikacji;
    if (frmdel *w = frmdel::create(g().PrawoAdmin, k))
        PokazOkno(w);
}

void frmMain::mnuserwis_Click()
{
    if (frmBazaBezp *w = frmBazaBezp::Utworz(g().PrawoAdmin, g().BazaDanych))
        PokazOkno(w);
}

// ---- windows -----------------------------------------------------------------------------

QWidget *frmMain::Okno(const QString &nazwa) const { return platform::ui::childNamed(m_mdi, nazwa); }

void frmMain::ZamknijOkno(const QString &nazwa)
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == nazwa) {
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->close();
        }
}

QWidget *frmMain::dodajOkno(QWidget *okno)
{
    if (QWidget *open = Okno(okno->objectName()); open && !okno->objectName().isEmpty()) {
        delete okno;
        return open;
    }
    platform::ui::keepFixedSizeNormal(platform::ui::addChild(m_mdi, okno));
    return okno;
}

QWidget *frmMain::PokazOkno(QWidget *okno)
{
    okno = dodajOkno(okno);
    basForm::PokazOkno(okno);
    basMagazyn::AktywujForme(okno);
    return okno;
}

void frmMain::mnuBARCODE_Click()
{
    // shown as it is, not centred
    QWidget *okno = dodajOkno(new Kody_kreskowe(g().KatalogAplikacji));
    okno->parentWidget()->show();
    platform::ui::keepInWorkArea(okno);
    basMagazyn::AktywujForme(okno);
}

void frmMain::mnuzamknijall_Click()
{
    g().Menu.reset(); // the popup menus are loaded again on their next use
    platform::ui::closeChildren(m_mdi, Zostaja);
}

void frmMain::kaskada() { platform::ui::cascadeWindows(m_mdi, u"frmglowna_img"_s); }

void frmMain::uporzadkujIkony() { platform::ui::arrangeIcons(m_mdi); }

void frmMain::zminimalizujWszystkie() { platform::ui::minimiseWindows(m_mdi, u"frmglowna_img"_s); }

void frmMain::mnustatus_Click()
{
    QAction *a = akcja(u"mnustatus"_s);
    StatusBar->setVisible(a->isChecked());
    Program::UstawPrzelacznik(u"status"_s, a->isChecked());
}

void frmMain::mnutlo_Click()
{
    QAction *a = akcja(u"mnutlo"_s);
    pokazTlo(a->isChecked());
    Program::UstawPrzelacznik(u"show_picture"_s, a->isChecked());
}

void frmMain::pokazTlo(bool pokaz)
{
    if (!pokaz) {
        if (m_tlo)
            m_tlo->parentWidget()->close();
        return;
    }
    if (m_tlo)
        return;
    m_tlo = new frmglowna_img;
    platform::ui::addBackgroundWindow(m_mdi, m_tlo);
    // the work area changes with the toolbar and the status bar too, not only with the window
    m_mdi->viewport()->installEventFilter(this);
    przesunTlo();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_mdi->viewport())
        przesunTlo();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::przesunTlo()
{
    if (!m_tlo || !m_tlo->isVisible())
        return;
    QWidget *sub = m_tlo->parentWidget();
    const QSize client = m_mdi->viewport()->size();
    sub->move(std::max(0, client.width() - sub->width()), std::max(0, client.height() - sub->height()));
    sub->lower();
}

void frmMain::pokazPorady() { PokazOkno(new frmporady); }

void frmMain::pokazNotatki()
{
    if (g().BazaDanych)
        PokazOkno(new frmnotatki);
}

void frmMain::mnuServer_Click(int indeks)
{
    try {
        const bool przelewy = indeks == 0;
        const QString baza = basMain::GetParametr(przelewy ? u"baza_przelewy"_s : u"baza_kasa"_s, QString()).toString();
        if (przelewy) {
            const std::unique_ptr<IPrzelewyServer> serwer = m_uslugi.przelewy ? m_uslugi.przelewy() : nullptr;
            if (!serwer)
                throw std::runtime_error("no przelewy");
            serwer->UruchomZBaza(baza);
        } else {
            const std::unique_ptr<IKasaServer> serwer = m_uslugi.kasa ? m_uslugi.kasa() : nullptr;
            if (!serwer)
                throw std::runtime_error("no kasa");
            serwer->UruchomZBaza(baza);
        }
    } catch (const platform::shell::ServerError &e) {
        // a program that ran and refused the company says why (a file it cannot work on)
        if (e.number() == platform::shell::ServerErrors::Failed)
            MsgBox(e.text(), platform::ui::vbExclamation);
        else
            MsgBox(u"Brak zainstalowanego programu Dadudude/Duve"_s, platform::ui::vbOKOnly);
    } catch (const std::exception &) {
        MsgBox(u"Brak zainstalowanego programu Dadudude/Duve"_s, platform::ui::vbOKOnly);
    }
}

void frmMain::mnuKalkulator_Click()
{
#ifdef Q_OS_WIN
    const QString paths[] = {u"C:\\Windows\\calc.exe"_s, u"C:\\Windows\\system32\\calc.exe"_s};
#else
    const QString paths[] = {u"/usr/bin/gnome-calculator"_s, u"/usr/bin/galculator"_s};
#endif
    bool failed = false;
    for (const QString &path : paths)
        failed = !(m_uslugi.uruchomIZaczekaj && m_uslugi.uruchomIZaczekaj(path));
    if (failed)
        MsgBox(u"Nie ma kalkulatora w katalogu z Windows\r\nChcesz zrezygnować z uruchomienia programu?"_s,
               platform::ui::vbYesNo | platform::ui::vbExclamation);
}

} // namespace magazyn
