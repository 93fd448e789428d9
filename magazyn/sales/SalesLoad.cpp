#include "magazyn/sales/SalesLoad.h"

#include "magazyn/sales/SalesCollective.h"

#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Korekty.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/StanFiskalny.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn {

namespace {

namespace K = SalesColumn;

// Reads of one header row that never throw: a column missing or Null gives the fallback.
class Row {
public:
    explicit Row(const RecordSet &rs) : m_rs(rs) {}
    bool has(QStringView pole) const
    {
        const int i = m_rs.findColumn(pole);
        return i >= 0 && !m_rs.isNull(i);
    }
    QString text(QStringView pole) const { return has(pole) ? m_rs.getString(pole) : QString(); }
    qint32 number(QStringView pole, qint32 brak = 0) const { return has(pole) ? m_rs.getInt(pole) : brak; }
    bool yes(QStringView pole, bool brak = false) const { return has(pole) ? m_rs.getBool(pole) : brak; }
    Currency amount(QStringView pole) const { return has(pole) ? m_rs.getCurrency(pole) : Currency(); }
    QDate date(QStringView pole) const { return has(pole) ? m_rs.getDate(pole) : QDate(); }
    QString idText(QStringView pole) const { return has(pole) ? QString::number(m_rs.getInt(pole)) : QString(); }

private:
    const RecordSet &m_rs;
};

// The price columns of a lines table.
struct LineColumns {
    QStringView netto, brutto, wartNetto, wartBrutto;
    bool sprzedaz; // discount and service columns of sales lines
};

// The lines of list `lista` as the goods grid's array: one spare line after them.
UnbGridStore::Table readLines(platform::db::Database &db, const QString &tabela, qint32 lista, const LineColumns &k,
                              int &wierszy)
{
    QList<QVariantList> linie;
    const int miejsca = qBound(0, g().MiejscaIlosci, 4);
    for (RecordSet rs = db.query(u"SELECT * FROM %1 WHERE NR_LISTY=? ORDER BY ID"_s.arg(tabela), {lista}); !rs.eof();
         rs.next()) {
        const Row r(rs);
        const auto kwota = [&r](QStringView pole) {
            return r.has(pole) ? QVariant::fromValue(r.amount(pole)) : QVariant(QString());
        };
        QVariantList c(K::Liczba, QString());
        const bool usluga = k.sprzedaz && r.yes(u"USLUGA_JEST");
        const QString nazwaUslugi = usluga ? r.text(u"USLUGA_NAZWA") : QString();
        c[K::Nazwa] = nazwaUslugi.isEmpty() ? r.text(u"NAZWA") : nazwaUslugi;
        c[K::Indeks] = r.text(u"INDEKS");
        c[K::Ilosc] = QVariant::fromValue(r.amount(u"ILOSC").roundHalfAwayFromZero(miejsca));
        c[K::Jm] = r.text(u"JM");
        c[K::Netto] = kwota(k.netto);
        c[K::Vat] = r.text(u"VAT_STAWKA");
        c[K::Brutto] = kwota(k.brutto);
        c[K::WartNetto] = kwota(k.wartNetto);
        c[K::WartVat] = kwota(u"W_VAT_WARTOSC");
        c[K::WartBrutto] = kwota(k.wartBrutto);
        c[K::Rabat] = k.sprzedaz ? kwota(u"RABAT") : QVariant::fromValue(Currency());
        c[K::PKWiU] = r.text(u"SWW");
        c[K::Usluga] = usluga ? u"T"_s : QString();
        linie.append(c);
    }
    wierszy = int(linie.size());
    UnbGridStore::Table t(K::Liczba, QVariantList(wierszy + 1, QString()));
    for (int w = 0; w < wierszy; ++w)
        for (int c = 0; c < K::Liczba; ++c)
            t[c][w] = linie[w][c];
    return t;
}

bool skasowany(SalesEditor &e, SalesLines &linie)
{
    platform::ui::MsgBox(u"Ten dokument został już skasowany"_s, platform::ui::vbOKOnly);
    e.WyczyscDokument(linie);
    return false;
}

// The next free number of pro forma corrections this year: they have no counter.
qint32 nextProFormaCorrection(platform::db::Database &db)
{
    const QVariant max = db.scalar(u"SELECT MAX(NUMER) FROM dokumenty_sprzedazy WHERE Year(DATA_DOKUMENTU) = ? "
                                   "AND RODZAJ = ? COLLATE BINARY"_s,
                                   {QDate::currentDate().year(), u"FPSK"_s});
    return max.isNull() ? 1 : max.toInt() + 1;
}

const QString EksportPodpisy[] = {u"Faktura eksportowa"_s, u"Dostawa wewnątrzwspólnotowa"_s,
                                  u"Transakcja trójstronna"_s};

// Currency list, export box and the marks of the document.
void marks(SalesEditor &e, platform::db::Database &db, const Row &r)
{
    e.Waluty.clear();
    for (RecordSet rs = db.query(u"SELECT nazwa FROM Kursy_walut ORDER BY nazwa"_s); !rs.eof(); rs.next())
        e.Waluty.append(rs.getString(0));
    e.lstEksportVisible = true;
    const QString symbol = r.text(u"SYMBOL");
    e.lstEksport = e.Waluty.contains(symbol) ? symbol : u"PLN"_s;
    e.WalutaZapisana = symbol.isEmpty() ? u"PLN"_s : symbol;
    e.KursZapisany = r.amount(u"KURS");
    e.DataKursuZapisana = r.date(u"DATA_KURSU");
    if (const qint32 typ = r.number(u"TYPMARZY"); typ >= 0 && typ <= 4)
        e.lstMarza = typ;
    e.ChkOdwrotne = r.number(u"ODWROTNE") == 1;
    e.ChkMechanizm = r.number(u"MECHANIZM") == 1;
    e.chkTP = r.number(u"TP") == 1;
    if (const qint32 p = r.number(u"PROCEDURY"); p >= 0 && p <= 11)
        e.lstPROCEDURY = p;
    e.txtKontrahent[11] = r.text(u"NR_REJ");
    const qint32 rodzajEksportu = r.number(u"RODZAJ_EKSPORTU");
    if (r.number(u"EKSPORT") == 1 && rodzajEksportu >= 0 && rodzajEksportu <= 2) {
        e.chkEksport = e.chkEksportVisible = true;
        e.chkEksportCaption = EksportPodpisy[rodzajEksportu];
        g().RodzajEksportu = qint16(rodzajEksportu);
    }
    e.ChkVATmarza = e.ChkVATmarzaVisible = r.number(u"VAT_MARZA") != 0;
    e.CenyNettoDokumentu = e.KierCenNetto = r.yes(u"KIERCENNETTO", g().KierunekCenDokumentu);
}

void parties(SalesEditor &e, const Row &r)
{
    e.NiePatrz = true;
    e.KontrahentTag[0] = r.idText(u"NR_KLIENTA");
    e.txtKontrahent[0] = r.text(u"KLIENT_NAZWA") + r.text(u"KLIENT_NAZWA2");
    e.KontrahentTag[5] = r.idText(u"NR_PLATNIKA");
    e.txtKontrahent[5] = r.text(u"PLATNIK_NAZWA") + r.text(u"PLATNIK_NAZWA2");
    const QStringView klient[] = {u"KLIENT_NIP2", u"KLIENT_ULICA", u"KLIENT_KOD", u"KLIENT_MIASTO"};
    const QStringView platnik[] = {u"PLATNIK_NIP2", u"PLATNIK_ULICA", u"PLATNIK_KOD", u"PLATNIK_MIASTO"};
    for (size_t i = 0; i < 4; ++i) {
        e.txtKontrahent[i + 1] = r.text(klient[i]);
        e.txtKontrahent[i + 6] = r.text(platnik[i]);
    }
    e.txtKontrahent[10] = r.text(u"PRZEDSTAWICIEL");
    g().MiastoFirmy = r.text(u"MIASTO");
    e.NiePatrz = false;
}

} // namespace

UnbGridStore::Table correctionPreview(const UnbGridStore::Table &linie)
{
    UnbGridStore::Table t = linie;
    if (t.size() > K::Usluga)
        t.removeAt(K::Usluga);
    return t;
}

bool loadSalesDocument(SalesEditor &e, SalesLines &linie, qint32 id, qint32 tryb)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return false;
    // A document corrected before is corrected in its latest state: its last correction.
    if (tryb == TrybSprzedazy::Korekta)
        if (const std::optional<Korekta> ostatnia = ostatniaKorekta(*db, u"dokumenty_sprzedazy"_s, id))
            id = ostatnia->id;
    RecordSet rs = db->query(u"SELECT * FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    if (rs.eof())
        return skasowany(e, linie);
    const Row r(rs);
    e.resetWithoutNumber(linie);
    e.TrybDokumentu = tryb;
    e.IdDokumentu = id;
    e.WczytanyNaglowek = basDokumenty::WczytajNaglowek(*db, u"dokumenty_sprzedazy"_s, id);
    marks(e, *db, r);

    // A code of a correction is shown as its plain kind with the correction mark; a new
    // correction of a correction corrects that correction.
    const qint32 kod = basMain::KodRodzajuSprzedazy(r.text(u"RODZAJ"));
    e.TypDokumentu = kod > 10 ? kod - 10 : kod;
    const bool korekta = tryb == TrybSprzedazy::Korekta;
    if (korekta) {
        e.Korekta = true;
        const std::optional<qint32> numer = Liczniki::NumerDla(50, e.TypDokumentu);
        e.Numer = numer ? *numer : nextProFormaCorrection(*db);
        e.ZakladkaKorekty = true;
        e.NiePatrz = true;
        e.UpdateCommandLabel();
    } else {
        e.Korekta = kod > 10;
        e.DataDokumentu = r.date(u"DATA_DOKUMENTU");
        e.DataTransakcji = r.date(u"DATA_TRANSAKCJI");
        e.DataTransakcjiDo = r.date(u"DATA_TRANSAKCJI_DO");
        e.Numer = r.number(u"NUMER");
        e.NumerPelny = r.text(u"NR_ROZSZERZENIE");
        e.NiePatrz = true;
        e.UpdateCommandLabel(e.NumerPelny);
    }

    // a correction of a collective gives back and takes the goods its sources issued
    e.NieSciagajZMagazynu =
        !r.yes(u"SCIAGA_Z_MAG", true) && (!korekta || DokumentyZbiorcze::zrodlaKorygowanego(*db, id).isEmpty());
    e.ZamowienieZapisane = korekta ? 0 : r.number(u"ID_ZAMOWIENIA");
    parties(e, r);
    e.txtAkwizytor = r.text(u"AKWIZYTOR");
    e.txtWystawiajacy = r.text(u"WYSTAWIAJACY");
    // the loaded document's form and days are its own: a new document starts with those the clerk
    // chose last, never with these
    e.lstPlatnosc = r.text(u"FORMA_PLATNOSCI");
    e.txtPlatnosc = r.idText(u"W_CIAGU_DNI");
    // A correction is due when the document it corrects is and shows that document's term, the
    // due date beside it; a stored correction changed keeps the due date it was stored with.
    if (korekta || r.number(u"KOREKTA_DO_DOKUMENTU") != 0) {
        e.TerminKorygowanego = r.date(u"DATA_PLATNOSCI");
        e.DniKorygowanego = e.txtPlatnosc;
    }
    e.lstSrodekTransportu = r.text(u"SRODEK_TRANSPORTU");
    e.Netto = amountText(r.amount(u"WARTOSC_NETTO"));
    e.Vat = amountText(r.amount(u"WARTOSC_VAT"));
    e.Brutto = amountText(r.amount(u"WARTOSC_BRUTTO"));
    e.txtZaplacono = amountText(r.amount(u"ILE_ZAPLACONO"));
    // a changed or corrected invoice of sources keeps what they were paid, as far as it still counts it
    if (tryb == TrybSprzedazy::Zmiana || korekta)
        if (const std::optional<Currency> zrodel = DokumentyZbiorcze::zaplataZrodelZapisanego(*db, id))
            e.ZaplaconoNajmniej = std::min(*zrodel, r.amount(u"ILE_ZAPLACONO"));
    e.txtkorekta = r.text(u"KOREKTA_NAZWA");
    // A changed correction keeps the document it corrects; a new correction corrects this one.
    e.txtkorektaTag = korekta ? QString() : QString::number(r.number(u"KOREKTA_DO_DOKUMENTU"));
    const QStringView opisy[] = {u"DODOPIS", u"DODOPIS2", u"DODOPIS3", u"DODOPIS4", u"DODOPIS5"};
    for (size_t i = 0; i < 5; ++i)
        g().DodatkowyOpis[i] = r.text(opisy[i]);
    if (korekta) {
        e.WierszeBylo = true;
        e.NettoBylo = e.Netto;
        e.VatBylo = e.Vat;
        e.BruttoBylo = e.Brutto;
    }
    // only a collective document lists its sources
    e.txtListaDoDok = r.text(u"DO_DOK");
    e.txtListaDoDokEnabled = !e.txtListaDoDok.isEmpty();

    int wierszy = 0;
    const UnbGridStore::Table t =
        readLines(*db, u"listy_towarowe_sprzedazy"_s, r.number(u"LISTA_TOWAROWA"),
                  {u"CENA_SPRZEDAZY_N", u"CENA_SPRZEDAZY_B", u"W_CENA_SPRZEDAZY_N", u"W_CENA_SPRZEDAZY_B", true},
                  wierszy);
    linie.DataAllSet(t, wierszy);
    // the stored totals stay as they are; the quantity total is the lines' own
    e.UstawIloscRazem(computeTotals(t, wierszy, e.KwotyOdNetto(), e.chkEksport).sumaIlosci);
    // the stored split-payment mark stays as the user left it: an edit ticks it only when it becomes due
    e.MechanizmWymagany = readAmount(e.Brutto) > SplitPaymentThreshold && e.TowaryZalacznika15(linie);
    if (korekta) {
        e.LinieKorekty = t;
        e.LiczbaLiniiKorekty = wierszy;
        e.lstEksportVisible = false;
    }
    e.cmdWystaw = tryb != TrybSprzedazy::Przegladanie;
    if (tryb == TrybSprzedazy::Zmiana)
        ZachowajLinieZrodel(e, linie, id);
    if (tryb == TrybSprzedazy::Zmiana && StanFiskalny::odczytaj(*db, id) == StanFiskalny::Wydrukowany)
        platform::ui::MsgBox(StanFiskalny::tekstZmiany(), platform::ui::vbInformation, u"Paragon fiskalny"_s);
    return true;
}

bool loadSalesOrder(SalesEditor &e, SalesLines &linie, qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return false;
    bool ponownie = false;
    PrzyjeciaZamowien::Stan wczytany;
    if (g().SerwerBazy && !g().SerwerBazy->ZgodaNaZamowienie(id, ponownie, wczytany))
        return false;
    if (e.TypDokumentu == 0)
        e.TypDokumentu = 1;
    e.WyczyscDokument(linie);
    RecordSet rs = db->query(u"SELECT * FROM DOKUMENTY_ZAMOWIENIA WHERE ID=?"_s, {id});
    if (rs.eof())
        return skasowany(e, linie);
    const Row r(rs);
    e.NiePatrz = true;
    const QString tag = r.idText(u"NR_KLIENTA");
    const QStringView kolumny[] = {u"KLIENT_NAZWA", u"KLIENT_NIP2", u"KLIENT_ULICA", u"KLIENT_KOD", u"KLIENT_MIASTO"};
    for (int i = 0; i < 5; ++i)
        e.txtKontrahent[size_t(i)] = e.txtKontrahent[size_t(i + 5)] = r.text(kolumny[i]);
    e.KontrahentTag[0] = e.KontrahentTag[5] = tag;
    e.txtKontrahent[10] = r.text(u"PRZEDSTAWICIEL");
    e.NiePatrz = false;

    int wierszy = 0;
    UnbGridStore::Table t = readLines(*db, u"LISTY_TOWAROWE_ZAMOWIENIA"_s, r.number(u"LISTA_TOWAROWA"),
                                      {u"CENA_N", u"CENA_B", u"W_CENA_N", u"W_CENA_B", false}, wierszy);
    // an order taken in part is taken for what is left; one taken again (the user agreed) whole
    if (!ponownie)
        PrzyjeciaZamowien::zostaloWSiatce(t, wierszy, K::Ilosc, PrzyjeciaZamowien::linie(*db, id));
    // Each line reckoned as the editor reckons a line it is given, from its price.
    const bool odNetto = e.KwotyOdNetto();
    for (int w = 0; w < wierszy; ++w) {
        const auto kwota = [&](int k) { return cellAmount(t[k][w]).value_or(Currency()); };
        LineCells c;
        c.ilosc = plainText(kwota(K::Ilosc));
        c.netto = amountText(kwota(K::Netto));
        c.stawka = t[K::Vat][w].toString();
        c.brutto = amountText(kwota(K::Brutto));
        recomputeLine(c, odNetto ? 1 : 2, odNetto);
        const std::pair<int, const QString *> komorki[] = {{K::Netto, &c.netto},         {K::Brutto, &c.brutto},
                                                           {K::WartNetto, &c.wartNetto}, {K::WartVat, &c.wartVat},
                                                           {K::WartBrutto, &c.wartBrutto}};
        for (const auto &[k, v] : komorki)
            t[k][w] = QVariant::fromValue(readAmount(*v));
    }
    linie.DataAllSet(t, wierszy);
    e.AfterUpdate(linie);
    e.IdZamowienia = id;
    e.ZamowieniePonownie = ponownie;
    e.ZamowienieWczytane = wczytany;
    return true;
}

} // namespace magazyn
