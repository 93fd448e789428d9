#include "magazyn/warehouse/frmpwrw.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Wspolne.h"

#include "common/print/Drukuj.h"
#include "platform/db/RecordSet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {
const QString Program = u"Dezevov"_s;
const QString Sekcja = u"ListaPW_RW"_s;
} // namespace

frmpwrw::frmpwrw(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmpwrw"_s);
    setWindowTitle(u"Przychód/rozchód wewnętrzny - "_s);
    setFixedSize(tw(12405), tw(9225) - tw(400));
    drukuj = [](const QString &nazwa, const QVariant &parametr) { return common::basPrint::Drukuj(nazwa, parametr); };

    lstdokument = make<QComboBox>(this, "lstdokument");
    lstdokument->setGeometry(twRect(60, 0, 2025, 360));
    make<QLabel>(this, "Label7", u"Numer:"_s)->setGeometry(twRect(2190, 30, 540, 315));
    txtNumer = make<QLineEdit>(this, "txtNumer");
    txtNumer->setGeometry(twRect(2730, 30, 1395, 315));
    txtnumer_rozszerzenie = make<QLabel>(this, "txtnumer_rozszerzenie");
    txtnumer_rozszerzenie->setGeometry(twRect(4170, 30, 1275, 315));
    txtnumer_rozszerzenie->setFrameShape(QFrame::Box);
    txtnumer_rozszerzenie->setAlignment(Qt::AlignCenter);
    make<QLabel>(this, "capt", u"Rodzaj:"_s)->setGeometry(twRect(2100, 420, 660, 255));
    txtOpisDok = make<QLineEdit>(this, "txtOpisDok");
    txtOpisDok->setGeometry(twRect(2760, 420, 2715, 255));
    txtOpisDok->setMaxLength(30);
    make<QLabel>(this, "Label5", u"Data dokumentu:"_s)->setGeometry(twRect(9720, 90, 1320, 255));
    txtdata_dokumentu = make<QLineEdit>(this, "txtdata_dokumentu");
    txtdata_dokumentu->setGeometry(twRect(11040, 60, 1215, 285));
    lstrodzaj = make<QComboBox>(this, "lstrodzaj");
    lstrodzaj->setGeometry(twRect(9720, 420, 2565, 315));
    lstrodzaj->hide();
    auto *kartka = make<QWidget>(this, "kartka(1)");
    kartka->setGeometry(twRect(30, 750, 12285, 8025));
    UnbGridtowary = make<UnbGrid>(kartka, "UnbGridtowary");
    UnbGridtowary->setGeometry(twRect(60, 30, 12195, 7575));
    UnbGridtowary->SetCaption(u"Lista towarów     {F2} - słownik"_s);
    make<QLabel>(kartka, "Label1(0)", u"Razem (Cena zakupu netto):"_s)->setGeometry(twRect(8460, 7710, 2100, 255));
    txtnetto_razem = make<QLabel>(kartka, "txtnetto_razem");
    txtnetto_razem->setGeometry(twRect(10620, 7710, 1635, 255));
    txtnetto_razem->setFrameShape(QFrame::Box);
    txtnetto_razem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(60, 8450, 1095, 315));
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(1260, 8450, 1095, 315));
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Wystaw {F10}"_s);
    cmdkoniec->setGeometry(twRect(10680, 8450, 1665, 315));

    UstawKolumny();
    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &c) { UnbGridtowary_AfterColUpdate(c); });
    connect(UnbGridtowary, &UnbGrid::AfterUpdate, this, [this] { pokazSume(); });
    connect(UnbGridtowary, &UnbGrid::ButtonClick, this, [this](int &c) {
        if (c == 0)
            otworzListe();
    });
    connect(UnbGridtowary, &UnbGrid::ColResize, this, [this](int c, bool &) {
        platform::settings::SaveSetting(Program, Sekcja, u"C%1"_s.arg(c + 1),
                                        QString::number(UnbGridtowary->ColumnWidth(c)));
    });
    connect(lstdokument, &QComboBox::currentIndexChanged, this, [this] { lstdokument_Click(); });
    connect(txtNumer, &QLineEdit::editingFinished, this, [this] { txtNumer_LostFocus(); });
    connect(txtdata_dokumentu, &QLineEdit::editingFinished, this, [this] { txtdata_dokumentu_LostFocus(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Rozchodwewnetrzny"_s); });
    lstdokument->addItems({u"PW"_s, u"RW"_s});
    lstdokument->setCurrentIndex(0);
    lstdokument_Click();
    const QDate dzis = QDate::currentDate();
    txtdata_dokumentu->setText(basSprawdz::DataTekst(dzis));
    txtnumer_rozszerzenie->setText(pwrw::EtykietaNumeru(g().RozszerzenieNumeru, dzis));
}

void frmpwrw::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2)
        otworzListe();
    else if (e->key() == Qt::Key_F10)
        cmdkoniec_Click();
    else
        QWidget::keyPressEvent(e);
}

void frmpwrw::UstawKolumny()
{
    struct Kolumna {
        const char *nazwa;
        int szerokosc, typ, wyrownanie;
        const char *format, *domyslna;
        bool przycisk;
        int dlugosc;
    };
    const QString stawka = Module1::GetStawkaVat(Module1::GetStawkaVat(0));
    const Kolumna kolumny[] = {
        {"Nazwa", 1800, 8, 0, "", "", true, 30},          {"Indeks", 1400, 8, 0, "", "", true, 20},
        {"Ilość", 1200, 6, 1, "Standard", "0", false, 0}, {"jm", 600, 8, 2, "", "szt", true, 0},
        {"Netto", 1400, 6, 1, "Currency", "0", false, 0}, {"Vat", 600, 6, 2, "", nullptr, false, 0},
        {"Brutto", 1400, 6, 1, "Currency", "0", false, 0}, {"Wart. Netto", 1400, 6, 1, "Currency", "0", false, 0},
        {"Wart. Vat", 1400, 6, 1, "Currency", "0", false, 0},
        {"Wart. Brutto", 1400, 6, 1, "Currency", "0", false, 0}, {"PKWiU", 1800, 8, 0, "", "", true, 0},
    };
    int i = 0;
    for (const Kolumna &k : kolumny) {
        ++i;
        const int szer = platform::settings::GetSetting(Program, Sekcja, u"C%1"_s.arg(i), QString::number(k.szerokosc))
                             .toInt();
        UnbGridtowary->ColumnAdd(QString::fromUtf8(k.nazwa), szer > 0 ? szer : k.szerokosc, k.typ, k.wyrownanie,
                                 QString::fromLatin1(k.format), k.domyslna ? QString::fromLatin1(k.domyslna) : stawka,
                                 k.przycisk, k.dlugosc);
    }
    UnbGridtowary->LoadSlownik(3, basMain::GetListaStala(0));
}

void frmpwrw::Tryb(int jaki)
{
    m_tryb = jaki;
    if (jaki == 0 || jaki == 2)
        cmdkoniec->setText(u"&Wystaw"_s);
    else if (jaki == 1)
        cmdkoniec->setText(u"&Drukuj"_s);
    txtNumer->setEnabled(jaki != 2);
}

void frmpwrw::lstdokument_Click()
{
    const int rodzaj = lstdokument->currentIndex();
    m_numerMin = Liczniki::NumerDla(200, rodzaj).value_or(1);
    txtNumer->setText(QString::number(m_numerMin));
    if (g().BazaDanych && rodzaj >= 0)
        Module1::FillCombo(rodzaj == 0 ? u"pw"_s : u"rw"_s, lstrodzaj);
}

void frmpwrw::txtNumer_LostFocus()
{
    if (txtNumer->text().trimmed().isEmpty()) {
        basSprawdz::SprawdzPustePole(txtNumer);
        return;
    }
    if (Module1::LiczbaZPoczatku(txtNumer->text()) < m_numerMin) {
        MsgBox(u"Numer nie może być mniejszy niż - "_s + QString::number(m_numerMin));
        txtNumer->setFocus();
    }
}

void frmpwrw::txtdata_dokumentu_LostFocus()
{
    if (!basSprawdz::SprawdzDate(txtdata_dokumentu) || txtdata_dokumentu->text().trimmed().isEmpty())
        return;
    if (const auto d = platform::text::parseDate(txtdata_dokumentu->text().trimmed()))
        txtnumer_rozszerzenie->setText(pwrw::EtykietaPoDacie(txtnumer_rozszerzenie->text(), *d));
}

QList<PozycjaDokumentu> frmpwrw::Linie() const
{
    QList<PozycjaDokumentu> linie;
    const UnbGrid &s = *UnbGridtowary;
    const auto kwota = [&s](int c, int l) { return s.Amount(c, l).value_or(Currency()); };
    for (int l = 0; l < s.Rows(); ++l) {
        PozycjaDokumentu p;
        p.NAZWA = s.Cell(0, l).toString();
        p.INDEKS = s.Cell(1, l).toString();
        p.ILOSC = kwota(2, l);
        p.JM = s.Cell(3, l).toString();
        p.CENA_N = kwota(4, l);
        p.VAT_STAWKA = s.Cell(5, l).metaType() == QMetaType::fromType<Currency>()
                           ? platform::text::formatShortest(s.Cell(5, l).value<Currency>())
                           : s.Cell(5, l).toString();
        p.CENA_B = kwota(6, l);
        p.W_CENA_N = kwota(7, l);
        p.W_VAT_WARTOSC = kwota(8, l);
        p.W_CENA_B = kwota(9, l);
        p.SWW = s.Cell(10, l).toString();
        linie.append(p);
    }
    return linie;
}

bool frmpwrw::WybranoTowar(qint32 id)
{
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!serwer)
        return false;
    try {
        platform::db::RecordSet rs = serwer->GetTowar(id);
        if (rs.eof())
            return false;
        const auto tekst = [&rs](const char *pole) { return rs.getString(QString::fromLatin1(pole)); };
        const auto kwota = [&rs](const char *pole) {
            return rs.isNull(QString::fromLatin1(pole))
                       ? QString()
                       : platform::text::formatShortest(rs.getCurrency(QString::fromLatin1(pole)));
        };
        UnbGridtowary->ColSet(0, tekst("NAZWA"));
        UnbGridtowary->ColSet(1, tekst("INDEKS"));
        UnbGridtowary->ColSet(2, u"0"_s);
        UnbGridtowary->ColSet(3, tekst("JM"));
        UnbGridtowary->ColSet(4, kwota("CENA_ZAKUPU_N"));
        UnbGridtowary->ColSet(5, tekst("VAT_Z"));
        UnbGridtowary->ColSet(6, kwota("CENA_ZAKUPU_B"));
        UnbGridtowary->ColSet(10, tekst("SWW"));
    } catch (const std::exception &) {
        // a goods row that cannot be read leaves the line as it was
    }
    activateWindow();
    UnbGridtowary->setFocus();
    return true;
}

void frmpwrw::UnbGridtowary_AfterColUpdate(int kolumna)
{
    if (kolumna == 0) {
        // The codes of that name become the list of the code column.
        QStringList indeksy;
        if (cDatabaseServer *serwer = g().SerwerBazy)
            for (const QVariantList &w : serwer->GetTablica(
                     u"SELECT MIN(id), indeks FROM towary WHERE nazwa=? GROUP BY indeks ORDER BY indeks"_s,
                     {UnbGridtowary->ColGet(0)}))
                indeksy << w.value(1).toString();
        UnbGridtowary->LoadSlownik(1, indeksy);
        return;
    }
    if (kolumna == 1) {
        if (cDatabaseServer *serwer = g().SerwerBazy) {
            const Tablica t =
                serwer->GetTablica(u"SELECT MIN(id) FROM towary WHERE indeks=?"_s, {UnbGridtowary->ColGet(1)});
            if (!t.isEmpty() && !t[0].value(0).isNull() && t[0].value(0).isValid())
                WybranoTowar(t[0].value(0).toInt());
        }
        return;
    }
    if (kolumna != 2 && kolumna != 4 && kolumna != 5 && kolumna != 6)
        return;
    m_kierunek = magazynowe::KierunekPoEdycji(m_kierunek, kolumna, g().CenyOdNetto);
    const int linia = UnbGridtowary->CurrentLine();
    QList<PozycjaDokumentu> linie = Linie();
    if (linia < 0 || linia >= linie.size())
        return;
    PozycjaDokumentu p = linie[linia];
    magazynowe::PrzeliczLinie(p, m_kierunek);
    const std::pair<int, Currency> komorki[] = {{4, p.CENA_N}, {6, p.CENA_B}, {7, p.W_CENA_N},
                                                {8, p.W_VAT_WARTOSC}, {9, p.W_CENA_B}};
    for (const auto &[k, v] : komorki)
        UnbGridtowary->ColSet(k, platform::text::formatShortest(v));
    pokazSume();
}

void frmpwrw::pokazSume()
{
    txtnetto_razem->setText(basForm::KwotaTekst(QVariant::fromValue(UnbGridtowary->ColSum(7))));
}

void frmpwrw::otworzListe() { PokazListeTowarow(parentWidget() ? parentWidget() : this, this); }

bool frmpwrw::ZapiszDokument()
{
    pwrw::DokumentWewnetrzny d;
    d.RODZAJ = lstdokument->currentText();
    d.NAZWA = lstrodzaj->currentText();
    d.numer = txtNumer->text();
    if (!txtnumer_rozszerzenie->text().startsWith(u'/'))
        txtnumer_rozszerzenie->setText(u'/' + txtnumer_rozszerzenie->text());
    d.etykieta = txtnumer_rozszerzenie->text();
    d.data = txtdata_dokumentu->text();
    d.OPIS_DOK = txtOpisDok->text();
    d.Pozycje = Linie();
    const qint32 id = pwrw::Zapisz(d, m_tryb, m_id);
    if (id == 0)
        return false;
    m_id = id;
    return true;
}

void frmpwrw::cmdkoniec_Click()
{
    if (m_tryb == 1) {
        drukuj(u"pwrw"_s, m_id);
        return;
    }
    if (UnbGridtowary->Rows() <= 0) {
        MsgBox(u"Nie podałeś towarów"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    if (!ZapiszDokument())
        return;
    drukuj(u"pwrw"_s, m_id);
    if (cDatabaseServer *serwer = g().SerwerBazy)
        serwer->ZmianyTowarySet();
    NowyDokument();
}

void frmpwrw::NowyDokument()
{
    lstdokument_Click();
    const QDate dzis = QDate::currentDate();
    txtdata_dokumentu->setText(basSprawdz::DataTekst(dzis));
    txtnumer_rozszerzenie->setText(pwrw::EtykietaNumeru(g().RozszerzenieNumeru, dzis));
    Tryb(0);
    UnbGridtowary->ClearFields();
    txtOpisDok->clear();
    pokazSume();
}

void frmpwrw::PokazDokument(qint32 ktory)
{
    const std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(ktory);
    if (!d)
        return;
    m_id = ktory;
    lstdokument->setCurrentIndex(d->RODZAJ == u"RW"_s ? 1 : 0);
    lstdokument_Click();
    txtOpisDok->setText(d->OPIS_DOK);
    lstrodzaj->setCurrentText(d->NAZWA);
    txtNumer->setText(d->numer);
    txtnumer_rozszerzenie->setText(d->etykieta);
    txtdata_dokumentu->setText(d->data);
    UnbGridStore::Table t(22);
    for (const PozycjaDokumentu &p : d->Pozycje) {
        const QVariant w[] = {p.NAZWA,
                              p.INDEKS,
                              QVariant::fromValue(p.ILOSC),
                              p.JM,
                              QVariant::fromValue(p.CENA_N),
                              p.VAT_STAWKA,
                              QVariant::fromValue(p.CENA_B),
                              QVariant::fromValue(p.W_CENA_N),
                              QVariant::fromValue(p.W_VAT_WARTOSC),
                              QVariant::fromValue(p.W_CENA_B),
                              p.SWW};
        for (int c = 0; c < 22; ++c)
            t[c].append(c < 11 ? w[c] : (c < 21 ? QVariant(0) : QVariant()));
    }
    UnbGridtowary->DataAllSet(t, int(d->Pozycje.size()));
    pokazSume();
}

} // namespace magazyn
