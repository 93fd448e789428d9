#include "magazyn/sales/SalesIssue.h"

#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PobraniaZmiany.h"
#include "magazyn/dbservice/StanFiskalny.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/RegisterSteps.h"
#include "magazyn/documents/basDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

constexpr int NajwiecejStawek = 6;

Kontrahent strona(const SalesEditor &e, int strona)
{
    const int p = strona == 0 ? 0 : 5;
    Kontrahent k;
    k.ID = e.IdKontrahenta(strona);
    k.NAZWA = e.txtKontrahent[size_t(p)];
    k.NIP2 = e.txtKontrahent[size_t(p + 1)];
    k.ULICA = e.txtKontrahent[size_t(p + 2)];
    k.KOD = e.txtKontrahent[size_t(p + 3)];
    k.MIASTO = e.txtKontrahent[size_t(p + 4)];
    k.Akcja = akcjaKontrahenta(e.AkcjaKontrahenta(strona));
    return k;
}

qint16 rodzajEksportu(const SalesEditor &e)
{
    if (!e.chkEksport)
        return 0;
    if (e.chkEksportCaption == u"Dostawa wewnątrzwspólnotowa"_s)
        return 1;
    if (e.chkEksportCaption == u"Transakcja trójstronna"_s)
        return 2;
    return 0;
}

// What an invoice's seller block lacks of the company's data: its NIP and its address (street and
// house, postal code, town). Empty when nothing is missing or there is no company row to read.
QStringList brakiDanychFirmy(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT NIP2, ULICA, NR_DOMU, KOD, MIASTO FROM firma LIMIT 1"_s);
    if (rs.eof())
        return {};
    const auto pusty = [&](int i) { return rs.isNull(i) || rs.getString(i).trimmed().isEmpty(); };
    QStringList braki;
    if (pusty(0))
        braki << u"NIP"_s;
    if ((pusty(1) && pusty(2)) || pusty(3) || pusty(4))
        braki << u"adresu"_s;
    return braki;
}

int liczbaStawek(const QList<PozycjaDokumentu> &pozycje)
{
    QSet<QString> stawki;
    for (const PozycjaDokumentu &p : pozycje)
        if (!p.VAT_STAWKA.isEmpty())
            stawki.insert(p.VAT_STAWKA);
    return int(stawki.size());
}

// A text longer than its column is named and nothing is saved.
bool dlugosciPoprawne(const DokumentSprzedazy &d)
{
    if (!g().BazaDanych)
        return true;
    const std::pair<const char16_t *, const QString *> pola[] = {
        {u"AKWIZYTOR", &d.AKWIZYTOR},          {u"WYSTAWIAJACY", &d.WYSTAWIAJACY},
        {u"FORMA_PLATNOSCI", &d.FORMA_PLATNOSCI}, {u"KOREKTA_NAZWA", &d.KOREKTA_NAZWA},
        {u"DO_DOK", &d.DO_DOK},                {u"PRZEDSTAWICIEL", &d.PRZEDSTAWICIEL},
        {u"NR_REJ", &d.NR_REJ},                {u"KLIENT_NIP2", &d.Nabywca.NIP2},
        {u"KLIENT_ULICA", &d.Nabywca.ULICA},   {u"KLIENT_KOD", &d.Nabywca.KOD},
        {u"KLIENT_MIASTO", &d.Nabywca.MIASTO}, {u"PLATNIK_NIP2", &d.Platnik.NIP2},
        {u"PLATNIK_ULICA", &d.Platnik.ULICA},  {u"PLATNIK_KOD", &d.Platnik.KOD},
        {u"PLATNIK_MIASTO", &d.Platnik.MIASTO}};
    const QList<platform::db::FieldInfo> kolumny = g().BazaDanych->fields(u"dokumenty_sprzedazy"_s);
    for (const auto &[nazwa, tekst] : pola) {
        const QString kolumna = QString::fromUtf16(nazwa);
        for (const platform::db::FieldInfo &f : kolumny)
            if (f.size > 0 && f.name.compare(kolumna, Qt::CaseInsensitive) == 0 && tekst->size() > f.size) {
                MsgBox(u"Tekst „%1” jest za długi: pole %2 mieści najwyżej %3 znaków."_s.arg(*tekst, kolumna)
                           .arg(f.size),
                       vbExclamation, u"Za długi tekst"_s);
                return false;
            }
    }
    return true;
}

// What the stored version of a changed document gives back to stock before the edited one is
// issued: its goods lines, one per code with the code's whole quantity (none when it took no
// stock).
QList<PozycjaDokumentu> zapisaneIlosci(qint32 id)
{
    QList<PozycjaDokumentu> wynik;
    if (!g().BazaDanych || id == 0)
        return wynik;
    for (const basDokumenty::GoodsLine &l : basDokumenty::salesGoodsLines(*g().BazaDanych, id)) {
        const auto ten = [&l](const PozycjaDokumentu &p) { return p.INDEKS == l.indeks; };
        if (const auto it = std::find_if(wynik.begin(), wynik.end(), ten); it != wynik.end()) {
            it->ILOSC += l.quantity;
        } else {
            PozycjaDokumentu p;
            p.INDEKS = l.indeks;
            p.ILOSC = l.quantity;
            wynik.append(p);
        }
    }
    return wynik;
}

} // namespace

bool NabywcaWymagany(const SalesEditor &e)
{
    return e.TypDokumentu == 1 || e.TypDokumentu == 2 || e.TypDokumentu == 5;
}

QList<PozycjaDokumentu> PozycjeZTabeli(const UnbGridStore::Table &dane, int wiersze)
{
    using namespace SalesColumn;
    QList<PozycjaDokumentu> pozycje;
    pozycje.reserve(wiersze);
    for (int w = 0; w < wiersze; ++w) {
        PozycjaDokumentu p;
        p.NAZWA = tableText(dane, Nazwa, w);
        p.INDEKS = tableText(dane, Indeks, w);
        p.ILOSC = tableAmount(dane, Ilosc, w);
        p.JM = tableText(dane, Jm, w);
        p.CENA_N = tableAmount(dane, Netto, w);
        p.VAT_STAWKA = tableText(dane, Vat, w);
        p.CENA_B = tableAmount(dane, Brutto, w);
        p.W_CENA_N = tableAmount(dane, WartNetto, w);
        p.W_VAT_WARTOSC = tableAmount(dane, WartVat, w);
        p.W_CENA_B = tableAmount(dane, WartBrutto, w);
        p.RABAT = tableAmount(dane, Rabat, w);
        p.SWW = tableText(dane, PKWiU, w);
        p.USLUGA_JEST = tableText(dane, Usluga, w) == u"T"_s;
        p.KOD_KRESKOWY = tableText(dane, KodKreskowy, w);
        pozycje.append(p);
    }
    return pozycje;
}

DokumentSprzedazy RekordDokumentu(const SalesEditor &e, const UnbGridStore::Table &dane, int wiersze)
{
    DokumentSprzedazy d;
    d.NUMER = e.Numer;
    d.NR_ROZSZERZENIE = e.NumerPelny;
    d.DATA_DOKUMENTU = e.DataDokumentu;
    d.DATA_TRANSAKCJI = e.DataTransakcji;
    d.AKWIZYTOR = e.txtAkwizytor;
    d.FORMA_PLATNOSCI = e.lstPlatnosc;
    d.W_CIAGU_DNI = basSprawdz::DniTerminu(e.txtPlatnosc).value_or(0); // the editor refuses a term it does not read
    d.keptDueDate = e.TerminZachowany();
    QString zaplacono = e.txtZaplacono;
    // a delivery note is no payment: its goods are paid with the invoice made of it
    d.ILE_ZAPLACONO = e.TypDokumentu == TypWZ ? Currency() : readAmount(zaplacono);
    d.dokumentWEdytorze = e.IdDokumentu;
    d.KOREKTA_NAZWA = e.txtkorekta;
    d.korektaDokumentuWEdytorze = e.txtkorektaTag.trimmed().toInt();
    d.TypDokumentu = e.TypDokumentu;
    d.SRODEK_TRANSPORTU = e.lstSrodekTransportu.left(30);
    d.WYSTAWIAJACY = e.txtWystawiajacy;
    d.DO_DOK = e.txtListaDoDok;
    d.PRZEDSTAWICIEL = e.txtKontrahent[10];
    d.KierCenNetto = e.CenyNettoDokumentu;
    d.EKSPORT = e.chkEksport ? 1 : 0;
    d.SYMBOL = e.lstEksport;
    if (const auto kurs = e.KursDokumentu(e.lstEksport.isEmpty() && !e.chkEksport ? u"PLN"_s : e.lstEksport)) {
        d.DATA_KURSU = kurs->data;
        d.KURS = toGrosz(kurs->kurs1);
    }
    d.DATA_TRANSAKCJI_DO = e.DataTransakcjiDo;
    d.RODZAJ_EKSPORTU = rodzajEksportu(e);
    d.VAT_MARZA = e.ChkVATmarza ? 1 : 0;
    d.DODOPIS = g().DodatkowyOpis;
    d.TYPMARZY = qint16(e.lstMarza);
    d.ODWROTNE = e.ChkOdwrotne ? 1 : 0;
    d.MECHANIZM = e.ChkMechanizm ? 1 : 0;
    d.NR_REJ = e.txtKontrahent[11];
    d.TP = e.chkTP ? 1 : 0;
    d.PROCEDURY = qint16(e.lstPROCEDURY);
    // A change keeps the order its stored version was taken from and takes nothing anew; a pro forma
    // invoice or a correction takes no order.
    d.ID_ZAMOWIENIA = e.TrybDokumentu == 2 ? e.ZamowienieZapisane
        : e.Korekta || e.TypDokumentu == 5  ? 0
                                            : e.IdZamowienia;
    d.ZamowieniePonownie = e.ZamowieniePonownie || e.TrybDokumentu == 2;
    d.ZamowienieWczytane = e.ZamowienieWczytane;
    d.Nabywca = strona(e, 0);
    d.Platnik = strona(e, 1);
    d.Pozycje = PozycjeZTabeli(dane, wiersze);
    d.Zrodla = e.ZrodlaZbiorczego;
    if (!d.Zrodla.isEmpty())
        d.ZaplataZrodel = e.ZaplataZrodel;
    using Zrodlo = Liczniki::ZrodloNumeru;
    d.Numeracja = {e.TrybDokumentu == 2 ? Zrodlo::Zachowany : e.NumerWpisany ? Zrodlo::Wpisany : Zrodlo::Licznik,
                   [pelny = e.PelnyNumer, data = e.DataDokumentu](qint32 n) { return pelny(n, data); }};
    return d;
}

namespace {

// An export document priced in a foreign currency: its amounts become zloty at its rate.
bool walutaObca(const DokumentSprzedazy &d)
{
    const QString symbol = d.SYMBOL.trimmed();
    return d.EKSPORT == 1 && !symbol.isEmpty() && symbol != u"PLN"_s && symbol != u"zł"_s && !d.KURS.isZero();
}

// The lines with their prices in zloty, as the check weighs them against the purchase prices: a
// foreign-currency document's at its rate.
QList<PozycjaDokumentu> wZlotych(const DokumentSprzedazy &d)
{
    if (!walutaObca(d))
        return d.Pozycje;
    QList<PozycjaDokumentu> linie = d.Pozycje;
    for (PozycjaDokumentu &p : linie) {
        p.CENA_N = basMain::WZlotych(p.CENA_N, d.KURS);
        p.CENA_B = basMain::WZlotych(p.CENA_B, d.KURS);
    }
    return linie;
}

// The rate a foreign-currency document takes from the table is named before the save, with its
// date, and asked about when it is older than the day before the document's date. A document
// that keeps the rate it was stored with (a change, a correction in its currency) is not asked.
bool kursPrzyjety(const SalesEditor &e, const DokumentSprzedazy &d)
{
    if (!walutaObca(d) || (!e.KursZapisany.isZero() && d.SYMBOL == e.WalutaZapisana))
        return true;
    // the table changed since the window showed its rate: the save takes the rate it holds now
    if (const QString teraz = e.OpisKursu(); !e.KursPokazany.isEmpty() && teraz != e.KursPokazany)
        return MsgBox(u"Kurs w tabeli kursów walut zmienił się, odkąd okno go pokazało.\r\nByło: %1\r\nJest: %2"
                      "\r\n\r\nWystawić dokument po kursie, który jest teraz w tabeli?"_s
                          .arg(e.KursPokazany, teraz),
                      vbYesNo | vbQuestion | vbDefaultButton2, u"Kurs waluty"_s)
            == vbYes;
    if (d.DATA_KURSU.isValid() && d.DATA_KURSU >= d.DATA_DOKUMENTU.addDays(-1))
        return true;
    const QString symbol = d.SYMBOL.trimmed();
    const QString data = d.DATA_KURSU.isValid() ? platform::text::formatDate(d.DATA_KURSU) : u"bez daty"_s;
    return MsgBox(u"Kurs %1 w tabeli kursów walut: %2 zł za 1 %1 z dnia %3.\r\n"
                  "Kurs jest starszy niż dzień przed datą dokumentu (%4).\r\n\r\n"
                  "Wystawić dokument po tym kursie?"_s
                      .arg(symbol, platform::text::formatAmount(d.KURS / Currency::fromUnits(100)), data,
                           platform::text::formatDate(d.DATA_DOKUMENTU)),
                  vbYesNo | vbQuestion | vbDefaultButton2, u"Kurs waluty"_s)
        == vbYes;
}

// The numbers of a kind follow its documents' dates: a document dated before the one numbered
// last before it is said before the save, and the user decides.
bool kolejnoscDat(const SalesEditor &e, const DokumentSprzedazy &d)
{
    qint32 magazyn = 0;
    try {
        if (e.TrybDokumentu == 2 || e.Korekta)
            magazyn = g().SerwerBazy->MagazynDokumentu(u"dokumenty_sprzedazy"_s, e.IdDokumentu);
    } catch (const platform::db::DbError &) {
        return true; // nothing to compare with: the save numbers as it always does
    }
    return Liczniki::KolejnoscDat(rodzajSprzedazy(d, e.TrybDokumentu).kod, d.NUMER, d.NR_ROZSZERZENIE,
                                  d.DATA_DOKUMENTU, magazyn);
}

// "Kontynuować" after the check's warnings, saying first what Yes does to a stock it takes
// below zero. A document that takes no goods from stock (a pro forma, "nie ściągaj") moves none.
QString pytanieKontynuowac(const DokumentSprzedazy &d)
{
    const QStringList ponizej = d.TypDokumentu == 5 ? QStringList()
                                                      : cDatabaseServer::StanPonizejZera(d.Pozycje, d.StanyPrzySprawdzeniu);
    if (ponizej.isEmpty())
        return u"Kontynuować"_s;
    return u"Tak zapisze dokument i zdejmie z magazynu więcej, niż w nim jest:\r\n"_s + ponizej.join(u"\r\n"_s)
        + u"\r\n\r\nKontynuować"_s;
}

// A new document takes its goods from the current warehouse: goods picked in another one (the
// warehouse switched meanwhile) are said first, before any other question, and nothing is saved.
// A change or a correction stores in its own document's warehouse.
bool magazynPozycji(const SalesEditor &e)
{
    if (e.TrybDokumentu == 2 || e.Korekta || e.MagazynPozycji == 0 || e.MagazynPozycji == g().BiezacyMagazyn)
        return true;
    const QString pozycji = Module1::GetNazwa(e.MagazynPozycji, u"magazyny"_s);
    MsgBox(u"Towary tego dokumentu wybrano w magazynie „%1”, a bieżący jest magazyn „%2”.\r\n"
           "Dokument zdejmuje towary z bieżącego magazynu: przełącz magazyn na „%1” (menu Magazyn) i wystaw "
           "dokument ponownie albo wybierz towary magazynu „%2”."_s
               .arg(pozycji, g().NazwaMagazynu),
           vbExclamation, u"Magazyn"_s);
    return false;
}

} // namespace

WynikWystawienia WystawDokument(SalesEditor &e, SalesLines &linie, const UnbGridStore::Table *korekta,
                                int wierszeKorekty)
{
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!serwer || e.TrybDokumentu == 1)
        return WynikWystawienia::Przerwane;
    const qint32 tryb = e.TrybDokumentu;
    const UnbGridStore::Table dane = linie.MyData();
    DokumentSprzedazy dok = RekordDokumentu(e, dane, linie.Rows());
    if (!MaPozycje(dok.Pozycje))
        return WynikWystawienia::Przerwane;
    if (!magazynPozycji(e))
        return WynikWystawienia::Przerwane;
    if (NabywcaWymagany(e) && e.txtKontrahent[0].trimmed().isEmpty()) {
        MsgBox(u"Podaj nazwę nabywcy. Faktura bez nabywcy nie może być wystawiona."_s, vbExclamation,
               u"Brak danych"_s);
        return WynikWystawienia::BrakNabywcy;
    }
    // An invoice prints the company as its seller: one missing its NIP or address is said before
    // the save, and the user may go on.
    if (NabywcaWymagany(e)) {
        const QStringList braki = brakiDanychFirmy(*serwer->baza());
        if (!braki.isEmpty() &&
            MsgBox(u"W danych firmy brak %1: faktura wydrukuje sprzedawcę bez nich.\r\n"
                   "Uzupełnij dane firmy (System - Dane firmy).\r\n\r\nWystawić dokument mimo to?"_s
                       .arg(braki.join(u" i "_s)),
                   vbYesNo | vbQuestion, u"Dane firmy"_s) != vbYes)
            return WynikWystawienia::Przerwane;
    }
    if (!dlugosciPoprawne(dok))
        return WynikWystawienia::Przerwane;
    if (e.ZaplaconoNajmniej)
        if (const QString mniej = DokumentyZbiorcze::zaplataPonizejZrodel(dok.ILE_ZAPLACONO, *e.ZaplaconoNajmniej);
            !mniej.isEmpty()) {
            MsgBox(mniej, vbExclamation, u"Dokument zbiorczy"_s);
            return WynikWystawienia::Przerwane;
        }
    if (liczbaStawek(dok.Pozycje) > NajwiecejStawek) {
        MsgBox(u"Dokument ma więcej niż sześć różnych stawek VAT. Towary o pozostałych stawkach wystaw na "
               "osobnym dokumencie."_s,
               vbExclamation, u"Stawki VAT"_s);
        return WynikWystawienia::Przerwane;
    }
    if (!kursPrzyjety(e, dok))
        return WynikWystawienia::Przerwane;
    if (!kolejnoscDat(e, dok))
        return WynikWystawienia::Przerwane;
    // A change is weighed like a new document against the stock plus what its stored version
    // gives back; a correction against the stock plus what the corrected document gives back.
    const bool zmiana = tryb == 2;
    if (!korekta) {
        korekta = &e.LinieKorekty;
        wierszeKorekty = e.LiczbaLiniiKorekty;
    }
    QList<PozycjaDokumentu> przed, zeZrodel;
    try {
        przed = zmiana ? zapisaneIlosci(e.IdDokumentu)
            : e.Korekta ? PozycjeZTabeli(*korekta, wierszeKorekty)
                        : QList<PozycjaDokumentu>();
        // A collective's lines take from stock only what its sources did not issue.
        platform::db::Database &db = *serwer->baza();
        zeZrodel = DokumentyZbiorcze::towaryDokumentow(
            db, !dok.Zrodla.isEmpty() ? dok.Zrodla
                : zmiana              ? DokumentyZbiorcze::zrodlaZbiorczego(db, e.IdDokumentu)
                                      : QList<qint32>());
    } catch (const platform::db::DbError &) {
        // a stored version gone meanwhile: its removal inside the save says so
    }
    const bool sprawdzIlosc = !e.NieSciagajZMagazynu || !zeZrodel.isEmpty();
    // The save weighs the lines again against the stock this check saw, in the warehouse it stores
    // in: a change's or correction's own, whatever warehouse is current now.
    int wynik = -1;
    {
        const cDatabaseServer::WMagazynie wlasny(
            *serwer, zmiana || e.Korekta ? serwer->MagazynDokumentu(u"dokumenty_sprzedazy"_s, e.IdDokumentu) : 0);
        const QList<PozycjaDokumentu> oddawane = przed + zeZrodel;
        wynik = serwer->TowaryListaSpr(wZlotych(dok), zmiana || e.Korekta || !zeZrodel.isEmpty() ? &oddawane : nullptr,
                                       true, sprawdzIlosc, 0, &dok.StanyPrzySprawdzeniu);
    }
    // Inside the save of a change the stored version has given its goods back before the
    // weighing: what it gives is part of the stock the weighing then reads (what the sources of a
    // collective issued is not).
    if (zmiana) {
        const IlosciTowarow zwracane(przed);
        for (StanPrzySprawdzeniu &s : dok.StanyPrzySprawdzeniu) {
            const Currency q = s.linia < dok.Pozycje.size() ? zwracane.ilosc(dok.Pozycje[s.linia]) : s.zKorekty;
            s.stan += q;
            s.zKorekty -= q;
        }
    }
    if (wynik == -1)
        return WynikWystawienia::Przerwane;
    if (wynik == 0 && MsgBox(pytanieKontynuowac(dok), vbYesNo | vbDefaultButton2) != vbYes)
        return WynikWystawienia::Przerwane;
    // An order another desk took since it was loaded: asked before the save holds the company.
    if (dok.ID_ZAMOWIENIA != 0 && !dok.ZamowieniePonownie
        && !serwer->ZgodaNaZamowienie(dok.ID_ZAMOWIENIA, dok.ZamowieniePonownie, dok.ZamowienieWczytane, true))
        return WynikWystawienia::Przerwane;

    // A change keeps its number: the counter moves only for a new document or correction.
    g().ZmianaDokumentu = tryb == 2;
    const auto zapisz = [&] { return serwer->DokumentSprzedazyZapisz(dok, tryb, e.NieSciagajZMagazynu) == -1; };
    // A change removes the saved version and saves the edited one as one: on any failure the
    // saved document, its stock and the editor's input stay. What the changed version keeps of
    // the stored one (its fiscal mark, the purchase value its lines carried) is read inside.
    // Both inside the save's transaction: the stored document is still the one loaded.
    const auto wczytany = [&] {
        if (e.WczytanyNaglowek)
            basDokumenty::SprawdzWczytany(*serwer->baza(), u"dokumenty_sprzedazy"_s, e.IdDokumentu,
                                          *e.WczytanyNaglowek);
        return true;
    };
    // the changed version keeps the stored one's place among the movements
    std::optional<cDatabaseServer::KeptOrder> miejsce;
    const auto usunZapisany = [&] {
        platform::db::Database &db = *serwer->baza();
        wczytany();
        dok.FiskalnyZmienianego = StanFiskalny::sprawdzZmiane(db, e.IdDokumentu, dok.Pozycje);
        dok.KosztyZmienianego = DokumentyZbiorcze::kosztyDokumentow(db, {e.IdDokumentu});
        dok.ZaplataZmienianego = stanZaplaty(db, u"dokumenty_sprzedazy"_s, e.IdDokumentu);
        dok.WydanieZmienianego = serwer->WydanieDokumentu(e.IdDokumentu);
        PobraniaZmiany::zachowaj(db, e.IdDokumentu);
        miejsce.emplace(*serwer, u"dokumenty_sprzedazy"_s, u"listy_towarowe_sprzedazy"_s, e.IdDokumentu);
        return basDokumenty::UsunDokument(e.IdDokumentu, true, true, true);
    };
    // The stored version's goods come back and the changed one's leave as one move, the average
    // mode weighing each lot by the difference only.
    std::optional<cDatabaseServer::WazenieRoznicy> wazenie;
    if (tryb == 2)
        wazenie.emplace(*serwer);
    // A collective document flags (an invoice takes) exactly its own sources, in its own save.
    const bool zapisany = tryb == 2 ? saveAsOne(*serwer, usunZapisany, zapisz)
        : tryb == 3                 ? saveAsOne(*serwer, wczytany, zapisz)
        : !dok.Zrodla.isEmpty()     ? saveAsOne(*serwer, {}, zapisz)
                                    : zapisz();
    if (!zapisany) {
        // a collective refused because its sources were paid meanwhile shows what they are paid now
        if (!dok.Zrodla.isEmpty())
            try {
                const Currency teraz = zaplataDokumentow(*serwer->baza(), u"dokumenty_sprzedazy"_s, dok.Zrodla).zaplacono;
                if (teraz != e.ZaplataZrodel) {
                    e.txtZaplacono = amountText(readAmount(e.txtZaplacono) + teraz - e.ZaplataZrodel);
                    e.ZaplataZrodel = teraz;
                    e.ZaplaconoNajmniej = teraz;
                }
            } catch (const platform::db::DbError &) {
            }
        return WynikWystawienia::NieZapisany;
    }

    // Committed: whatever follows does not undo the document.
    const qint32 zamowienie = e.IdZamowienia;
    e.WyczyscDokument(linie);
    if (zamowienie != 0 && MsgBox(u"Usunąć zamówienie ?"_s, vbYesNo) == vbYes)
        basDokumenty::UsunZamowienie(zamowienie);
    e.IdZamowienia = 0;
    e.ChkMechanizm = false;
    return WynikWystawienia::Zapisany;
}

} // namespace magazyn
