// Sequences of documents drawn at random (a fixed seed for each warehouse mode): purchases and PW
// at several prices and VAT rates, sales across lots, RW, destruction protocols, changes that
// raise and lower, corrections and deletions, each through the save the editors and the browser
// use. After every step the company file adds up: each lot is worth what its records brought in
// less what they took out, each issuing line what its records took, to the grosz, with every other
// rule of the consistency check. A step the program refuses (a shortage, a lowering below what a
// lot still holds) is answered as a clerk would and checked the same.

#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/documents/basDokumenty.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/purchase/PurchaseSave.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Wspolne.h"
#include "tests/support/CompanyFileCheck.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

namespace K = KolumnaZakupu;

// The goods, their purchase prices and rates; a rate other than the first makes its own lot in
// the modes that keep a lot per price.
const QStringList Kody = {u"A"_s, u"B"_s, u"C"_s};
const char *const Ceny[] = {"2.00", "3.4025", "6.4081", "10.50"};
const char *const Stawki[] = {"23", "23", "23", "8"};

class StockSequences : public SalesTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        g().TrybMagazynu = GetParam();
        g().MiejscaIlosci = 2;
        g().StawkiVat = {u"1"_s, u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s, u"np"_s};
        e.WyczyscDokument(lines);
        // What the program refuses is answered as the box's harmless button; only a box shown while
        // the company is held for writing fails the test.
        ScriptedUi::setFailureHandler([this](const QString &report) {
            if (report.contains(u"inside a write transaction"_s))
                ADD_FAILURE() << report.toStdString();
            ++odmowy;
        });
    }

    int los(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    QString ilosc(int od, int doIlu) { return QString::number(od + los(doIlu - od + 1)); }
    QString nazwa(const QString &kod) const { return u"Towar "_s + kod; }
    QDate dzien() { return QDate::currentDate().addDays(-los(30)); }

    // What the code holds in whole pieces.
    int stan(const QString &kod)
    {
        return int(
            db->query(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s,
                      {kod})
                .getCurrency(0)
                .raw()
            / 10000);
    }
    // What a step did, marked when the program refused it.
    static QString wynik(const QString &co, bool zapisany) { return zapisany ? co : co + u" (odmowa)"_s; }
    QList<qint32> dokumenty(const QString &sql)
    {
        QList<qint32> ids;
        for (auto rs = db->query(sql); !rs.eof(); rs.next())
            ids << rs.getInt(0);
        return ids;
    }
    qint32 jeden(const QString &sql)
    {
        const QList<qint32> ids = dokumenty(sql);
        return ids.isEmpty() ? 0 : ids.at(los(int(ids.size())));
    }

    // ---- purchases ------------------------------------------------------------------------------

    GridLine linia(const QString &kod, const QString &ile)
    {
        const int c = los(4);
        GridLine l(K::LiczbaZakupu, QString());
        l[K::Nazwa] = nazwa(kod);
        l[K::Indeks] = kod;
        l[K::Ilosc] = ile;
        l[K::Netto] = QString::fromUtf8(Ceny[c]).replace(u'.', u',');
        l[K::Vat] = QString::fromUtf8(Stawki[c]);
        zakupy.afterColUpdate(l, K::Netto, false);
        return l;
    }
    static void naFormularz(PurchaseForm &f, const QList<GridLine> &linie)
    {
        f.linie = UnbGridStore::Table(K::LiczbaZakupu);
        for (const GridLine &l : linie)
            for (int c = 0; c < K::LiczbaZakupu; ++c)
                f.linie[c].append(l.value(c));
        f.wierszy = int(linie.size());
    }
    // The standard mode asks before a receipt replaces a lot's purchase price: the clerk agrees.
    void zgodaNaCeny(int linii)
    {
        if (g().TrybMagazynu != 1)
            return;
        for (int i = 0; i < linii; ++i) {
            ScriptedUi::expectText(u"różnych cen zakupu"_s, platform::ui::vbOK);
            ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
        }
    }
    QString zakup()
    {
        PurchaseForm f;
        f.Numer = Liczniki::NumerDla(100).value_or(0);
        f.NumerPelny = u"%1/Z"_s.arg(f.Numer);
        f.DataDokumentu = f.DataTransakcji = dzien();
        f.kontrahent = {
            u"Hurtownia"_s, u"123-456-32-18"_s, u"Polna 1"_s, u"00-001"_s, u"Łódź"_s, {}, {}, {}, {}, {}, {}};
        f.platnosc = u"Gotówka"_s;
        f.terminDni = u"14"_s;
        f.zaplacono = u"0"_s;
        QList<GridLine> linie;
        QStringList kody = Kody;
        for (int n = 1 + los(2); n > 0; --n)
            linie << linia(kody.takeAt(los(int(kody.size()))), ilosc(1, 12));
        naFormularz(f, linie);
        zgodaNaCeny(int(linie.size()));
        return wynik(u"PZ"_s, savePurchase(serwer, f));
    }
    // A stored purchase as its editor loads it for a change (2) or a correction (3), one line's
    // quantity moved by -4..4 (a correction: lowered).
    QString zmianaZakupu(int tryb)
    {
        const qint32 id =
            jeden(u"SELECT ID FROM dokumenty_zakupu WHERE RODZAJ='FVZ' AND COALESCE(KORYGOWANY,0)=0"_s);
        if (id == 0)
            return {};
        const std::optional<LoadedPurchase> p = loadPurchase(*db, id);
        PurchaseForm f;
        f.TrybEdycji = tryb;
        f.IdDokumentu = id;
        f.rodzaj = p->rodzaj;
        f.naglowek = p->naglowek;
        if (tryb == 2) {
            f.Numer = p->Numer;
            f.NumerPelny = p->NumerPelny;
            f.DataDokumentu = p->DataDokumentu;
            f.DataTransakcji = p->DataTransakcji;
        } else {
            f.Numer = Liczniki::NumerDla(150).value_or(0);
            f.NumerPelny = u"%1/ZK"_s.arg(f.Numer);
            f.DataDokumentu = f.DataTransakcji = QDate::currentDate();
            f.korektaNazwa = u"Zwrot"_s;
        }
        f.dostawcaTag = p->dostawcaTag;
        for (int i = 0; i < 5; ++i)
            f.kontrahent[std::size_t(i)] = f.kontrahent[std::size_t(i + 5)] = p->kontrahent[std::size_t(i)];
        f.kontrahent[10] = p->przedstawiciel;
        f.dokumentDostawcy = p->dokumentDostawcy;
        f.platnosc = p->platnosc;
        f.terminDni = p->terminDni;
        f.zaplacono = platform::text::formatMoney(p->zaplacono);
        QList<GridLine> linie;
        for (int r = 0; r < p->wierszy; ++r) {
            GridLine l(K::LiczbaZakupu, QString());
            for (int c = 0; c < K::LiczbaZakupu; ++c)
                l[c] = p->linie[c].value(r);
            linie << l;
        }
        GridLine &l = linie[los(int(linie.size()))];
        const Currency przed = lineAmount(l, K::Ilosc);
        const Currency po = przed + Currency::fromUnits(tryb == 3 ? -1 - los(4) : los(9) - 4);
        if (po <= Currency())
            return {};
        l[K::Ilosc] = platform::text::formatShortest(po);
        zakupy.afterColUpdate(l, K::Ilosc, false);
        naFormularz(f, linie);
        zgodaNaCeny(int(linie.size()));
        g().ZmianaDokumentu = tryb == 2;
        return wynik(tryb == 2 ? u"zmiana PZ"_s : u"korekta PZ"_s, savePurchase(serwer, f));
    }

    // ---- PW and RW ----------------------------------------------------------------------------

    PozycjaDokumentu liniaWewnetrzna(const QString &kod, const QString &ile)
    {
        const int c = los(4);
        PozycjaDokumentu p;
        p.NAZWA = nazwa(kod);
        p.INDEKS = kod;
        p.ILOSC = Currency::fromDecimalText(ile);
        p.JM = u"szt"_s;
        p.CENA_N = Currency::fromDecimalText(QString::fromUtf8(Ceny[c]));
        p.VAT_STAWKA = QString::fromUtf8(Stawki[c]);
        magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        return p;
    }
    pwrw::DokumentWewnetrzny wewnetrzny(const QString &rodzaj, QList<PozycjaDokumentu> linie)
    {
        const QDate data = dzien();
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.NAZWA = rodzaj == u"PW"_s ? u"Przyjęcie"_s : u"Wydanie"_s;
        d.numer = QString::number(Liczniki::NumerDla(200, rodzaj == u"PW"_s ? 0 : 1).value_or(1));
        d.etykieta = pwrw::EtykietaNumeru(QString(), data);
        d.data = data.toString(u"dd-MM-yyyy"_s);
        d.Pozycje = std::move(linie);
        return d;
    }
    QString pw()
    {
        const QString kod = Kody.at(los(3));
        zgodaNaCeny(1);
        return wynik(u"PW"_s, pwrw::Zapisz(wewnetrzny(u"PW"_s, {liniaWewnetrzna(kod, ilosc(1, 12))}), 0) > 0);
    }
    // An issue of what the code holds at most: an RW, a destruction protocol.
    std::optional<PozycjaDokumentu> wydanie()
    {
        const QString kod = Kody.at(los(3));
        const int jest = stan(kod);
        if (jest < 1)
            return std::nullopt;
        return liniaWewnetrzna(kod, ilosc(1, std::min(jest, 8)));
    }
    QString rw()
    {
        const std::optional<PozycjaDokumentu> l = wydanie();
        if (!l)
            return {};
        return wynik(u"RW"_s, pwrw::Zapisz(wewnetrzny(u"RW"_s, {*l}), 0) > 0);
    }
    QString zmianaWewnetrznego()
    {
        const qint32 id = jeden(u"SELECT ID FROM dok_mag_wew"_s);
        if (id == 0)
            return {};
        std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
        PozycjaDokumentu &l = d->Pozycje[0];
        const Currency po = l.ILOSC + Currency::fromUnits(los(9) - 4);
        if (po <= Currency())
            return {};
        l.ILOSC = po;
        magazynowe::PrzeliczLinie(l, magazynowe::OdNetto);
        if (d->RODZAJ == u"PW"_s)
            zgodaNaCeny(1);
        return wynik(u"zmiana "_s + d->RODZAJ, pwrw::Zapisz(*d, 2, id) > 0);
    }
    QString protokol()
    {
        std::optional<PozycjaDokumentu> l = wydanie();
        if (!l)
            return {};
        l->NR_DOWODU = u"BO"_s;
        l->PROCENT_UBYTKU = Currency::fromUnits(10);
        protokol::Protokol p;
        p.data = dzien().toString(u"dd-MM-yyyy"_s);
        p.W_OBECNOSCI = u"Komisja"_s;
        p.PRZYCZYNY = u"Zalanie"_s;
        p.USUNIETO_PRZEZ = u"Kierownik"_s;
        p.Pozycje = {*l};
        return wynik(u"protokół"_s, protokol::Zapisz(p, 0) > 0);
    }

    // ---- sales --------------------------------------------------------------------------------

    void wpisz(int nr, int kolumna, const QString &tekst)
    {
        lines.setLine(nr);
        lines.ColSet(kolumna, tekst);
        e.AfterColUpdate(kolumna, lines);
        e.AfterUpdate(lines);
    }
    QString sprzedaz()
    {
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Przelew"_s;
        e.txtPlatnosc = u"7"_s;
        int nr = 0;
        QStringList kody = Kody;
        for (int n = 1 + los(2); n > 0; --n) {
            const QString kod = kody.takeAt(los(int(kody.size())));
            const int jest = stan(kod);
            if (jest < 1)
                continue;
            const qint32 partia =
                db->scalar(u"SELECT MIN(ID) FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s, {kod}).toInt();
            SalesTest::linia(nr, partia, ilosc(1, std::min(jest, 15)));
            wpisz(nr++, SalesColumn::Netto, u"25,00"_s);
        }
        if (nr == 0)
            return {};
        return wynik(u"FVS"_s, WystawDokument(e, lines) == WynikWystawienia::Zapisany);
    }
    // A stored sale as its editor loads it for a change (2) or a correction (3) of one line's
    // quantity: raised within what is in stock, or lowered.
    QString zmianaSprzedazy(int tryb)
    {
        const qint32 id = jeden(u"SELECT ID FROM dokumenty_sprzedazy WHERE COALESCE(KORYGOWANY,0)=0"_s
                                + (tryb == 2 ? u" AND RODZAJ='FVS'"_s : QString()));
        if (id == 0 || !loadSalesDocument(e, lines, id, tryb))
            return {};
        const int nr = los(lines.Rows());
        lines.setLine(nr);
        const Currency przed = readAmount(lines.ColGet(SalesColumn::Ilosc));
        const int jest = stan(lines.ColGet(SalesColumn::Indeks));
        const Currency po = przed + Currency::fromUnits(tryb == 3 ? -1 - los(3) : los(std::min(jest, 4) + 5) - 4);
        if (po < Currency() || po == przed) {
            e.WyczyscDokument(lines);
            return {};
        }
        wpisz(nr, SalesColumn::Ilosc, platform::text::formatShortest(po));
        const bool zapisany = WystawDokument(e, lines) == WynikWystawienia::Zapisany;
        e.WyczyscDokument(lines);
        return wynik(tryb == 2 ? u"zmiana FVS"_s : u"korekta FVS"_s, zapisany);
    }

    // ---- deletions ----------------------------------------------------------------------------

    QString usuniecie()
    {
        switch (los(6)) {
        case 0:
            if (const qint32 id = jeden(
                    u"SELECT ID FROM dokumenty_sprzedazy WHERE RODZAJ='FVS' AND COALESCE(KORYGOWANY,0)=0"_s)) {
                return wynik(u"usunięcie FVS"_s, basDokumenty::UsunDokument(id, true, false));
            }
            break;
        case 1:
            if (const qint32 id = jeden(
                    u"SELECT ID FROM dokumenty_sprzedazy WHERE RODZAJ='FVSK' AND COALESCE(KORYGOWANY,0)=0"_s)) {
                return wynik(u"usunięcie FVSK"_s, basFInanse::UsunKorekteSprzedazy(id));
            }
            break;
        case 2:
            if (const qint32 id =
                    jeden(u"SELECT ID FROM dokumenty_zakupu WHERE RODZAJ='FVZ' AND COALESCE(KORYGOWANY,0)=0"_s)) {
                return wynik(u"usunięcie PZ"_s, basDokumenty::UsunDokument(id, false, false));
            }
            break;
        case 3:
            if (const qint32 id =
                    jeden(u"SELECT ID FROM dokumenty_zakupu WHERE RODZAJ='FVZK' AND COALESCE(KORYGOWANY,0)=0"_s)) {
                return wynik(u"usunięcie korekty PZ"_s, basDokumenty::UsunKorekteZakupu(id));
            }
            break;
        case 4:
            if (const qint32 id = jeden(u"SELECT ID FROM dok_mag_wew"_s)) {
                return wynik(u"usunięcie PW/RW"_s, basDokumenty::UsunDokMagWew(id));
            }
            break;
        default:
            if (const qint32 id = jeden(u"SELECT ID FROM protokol_zniszczenia"_s)) {
                return wynik(u"usunięcie protokołu"_s, basDokumenty::UsunProtokolZniszczenia(id));
            }
            break;
        }
        return {};
    }

    // One step drawn at random; what it did, none when it found nothing to do.
    QString krok()
    {
        switch (los(18)) {
        case 0:
        case 1:
        case 2: return zakup();
        case 3:
        case 4: return pw();
        case 5:
        case 6:
        case 7: return sprzedaz();
        case 8: return rw();
        case 9: return protokol();
        case 10: return zmianaZakupu(2);
        case 11: return zmianaZakupu(3);
        case 12: return zmianaWewnetrznego();
        case 13: return zmianaSprzedazy(2);
        case 14: return zmianaSprzedazy(3);
        default: return usuniecie();
        }
    }

    std::mt19937 rng{106u + unsigned(GetParam())};
    PurchaseLines zakupy;
    int odmowy = 0;
};

TEST_P(StockSequences, EveryStepLeavesEachLotAndLineWorthWhatItsRecordsSay)
{
    QStringList zrobione;
    for (int i = 0; i < 150; ++i) {
        const QString co = krok();
        ScriptedUi::clear();
        if (co.isEmpty())
            continue;
        zrobione << co;
        const QStringList naruszenia = suite_test::CheckCompanyDatabase(*db);
        ASSERT_TRUE(naruszenia.isEmpty()) << "after step " << i << " (" << co.toStdString()
                                          << "), the steps: " << zrobione.join(u", "_s).toStdString() << "\n"
                                          << naruszenia.join(u'\n').toStdString();
    }
    // the sequence stored changes of receipts and corrections, and the program refused some steps
    const auto zapisano = [&](const QStringList &co) {
        return std::any_of(co.begin(), co.end(), [&](const QString &c) { return zrobione.contains(c); });
    };
    EXPECT_TRUE(zapisano({u"zmiana PZ"_s, u"zmiana PW"_s})) << zrobione.join(u", "_s).toStdString();
    EXPECT_TRUE(zapisano({u"korekta FVS"_s, u"korekta PZ"_s})) << zrobione.join(u", "_s).toStdString();
    EXPECT_GT(odmowy, 0);
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, StockSequences, ::testing::Range(1, 7),
                         [](const auto &tc) { return "tryb" + std::to_string(tc.param); });

} // namespace
} // namespace magazyn::test
