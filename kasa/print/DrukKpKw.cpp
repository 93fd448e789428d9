#include "kasa/print/BasWydruki.h"

#include "kasa/core/Globals.h"
#include "kasa/print/DaneWydrukow.h"
#include "kasa/print/basPrint.h"
#include "kasa/print/basSlownie.h"

#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"
#include "platform/print/PrintDevice.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace kasa::BasWydruki {

namespace {

// One slip as it is printed, whichever entry drew it.
struct Dowod {
    bool kp = true;
    std::optional<QString> data; // dd-mm-yyyy; none: no "Data: " line
    QString numer;               // after "KP nr: "
    QStringList klient;          // lines from 1050 + h down
    QString nip;                 // "" for none
    int wierszNip = 4;           // the customer line it stands beside
    struct Wiersz {
        QString tresc;
        std::optional<QString> kwota, konto;
    };
    QList<Wiersz> wiersze;
    std::optional<Currency> razem;
    std::optional<QString> razemTekst;
};

// Where the two entries draw differently.
struct Styl {
    std::optional<QString> czcionka; // none: the output's own face
    double xDaty = 8900;
};

constexpr double GoraDrugiego = 8222; // 145 mm
constexpr double WysokoscStopki = 1700;
constexpr double GoraTabeli = 2150;   // the rule over the slip's lines, below its top
constexpr double OdstepNadLinia = 20; // what a text keeps clear above a rule

void czcionka(PrintDevice &dev, const Styl &s, int rozmiar, bool gruba)
{
    UstawCzcionke(dev, rozmiar, gruba, false, false, s.czcionka);
}

// The line height of the 10-point regular face: the slip's row pitch.
double wysokoscWierszaDowodu(PrintDevice &dev, const Styl &s)
{
    czcionka(dev, s, 10, false);
    return double(WysokoscWiersza(dev));
}

// Bottom of the table body of a slip whose top is T: its body starts `dno` below T.
double dnoTabeli(PrintDevice &dev, const Dowod &d, const Styl &s, double T, double dno)
{
    return T + dno + double(d.wiersze.size() + 1) * wysokoscWierszaDowodu(dev, s);
}

void ramki(PrintDevice &dev, bool kp, double T, double B)
{
    DrukLinia(dev, -100, T + 1000, 10100, T + 1000);
    DrukLinia(dev, 5570, T + 1850, 10100, T + 1850);
    DrukLinia(dev, -100, T + GoraTabeli, 10100, T + GoraTabeli);
    DrukLinia(dev, -100, B, 10100, B);
    if (kp)
        DrukLinia(dev, 5570, B + 300, 7850, B + 300);
    else
        DrukLinia(dev, 7850, B + 300, 10100, B + 300);
    DrukLinia(dev, -100, B + 850, 10100, B + 850);
    if (!kp)
        DrukLinia(dev, 5570, B + 1150, 10100, B + 1150);
    DrukLinia(dev, -100, B + WysokoscStopki, 10100, B + WysokoscStopki);
    for (double x : {-100.0, 5570.0, 7850.0, 10100.0})
        DrukLinia(dev, x, T + 1000, x, B);
    for (double x : {-100.0, 5570.0, 10100.0})
        DrukLinia(dev, x, B, x, B + WysokoscStopki);
    DrukLinia(dev, 7850, B, 7850, B + 850);
    for (double x : {1150.0, 2400.0, 3650.0})
        DrukLinia(dev, x, B + 850, x, B + WysokoscStopki);
    if (!kp)
        DrukLinia(dev, 7850, B + 1150, 7850, B + WysokoscStopki);
}

// The slip from its top T (the company block is the caller's); its body ends at T + dno + R x h.
void rysujDowod(PrintDevice &dev, const Dowod &d, const Styl &s, double T, double dno)
{
    const bool kp = d.kp;
    const double h = wysokoscWierszaDowodu(dev, s);
    const double B = T + dno + double(d.wiersze.size() + 1) * h;

    czcionka(dev, s, 8, false);
    if (d.data)
        DrukTekst(dev, u"Data: "_s + *d.data, s.xDaty, T);
    czcionka(dev, s, 14, true);
    DrukTekst(dev, kp ? u"Dowód wpłaty"_s : u"Dowód wypłaty"_s, 10200, T + 250, DoPrawej);
    DrukTekst(dev, (kp ? u"KP nr: "_s : u"KW nr: "_s) + d.numer, 10200, T + 567, DoPrawej);
    czcionka(dev, s, 8, true);
    DrukTekst(dev, kp ? u"Od kogo:"_s : u"Dla kogo:"_s, 50, T + 1050);
    // the customer's lines, one a line below the caption's top; lines that would reach the table's
    // top rule start right under the caption and close up to end above the rule
    const double podNapisem = T + 1050 + double(WysokoscWiersza(dev));
    const double granica = T + GoraTabeli - OdstepNadLinia;
    const double wierszy = double(std::max<qsizetype>({d.klient.size(), d.wierszNip, 2}));
    double gora = T + 1050 + h;
    double krok = h;
    if (gora + wierszy * h > granica) {
        gora = podNapisem;
        krok = std::min(h, (granica - gora - h) / (wierszy - 1));
    }
    const auto yKlienta = [&](double wiersz) { return gora + (wiersz - 1) * krok; };
    czcionka(dev, s, 10, false);
    for (qsizetype i = 0; i < d.klient.size(); ++i)
        DrukTekst(dev, d.klient.at(i), 250, yKlienta(double(i + 1)));
    if (!d.nip.isEmpty())
        DrukTekst(dev, u"NIP: "_s + d.nip, 3700, yKlienta(d.wierszNip));

    czcionka(dev, s, 12, true);
    DrukTekst(dev, u"Winien"_s, 6350, T + 1100);
    DrukTekst(dev, u"Ma"_s, 8850, T + 1100);
    DrukTekst(dev, kp ? u"Duve"_s : u"Konto"_s, 6350, T + 1400);
    DrukTekst(dev, kp ? u"Konto"_s : u"Duve"_s, kp ? 8600 : 8750, T + 1400);
    czcionka(dev, s, 8, false);
    DrukTekst(dev, kp ? u"złotych"_s : u"Numer"_s, kp ? 6300 : 6400, T + 1900);
    DrukTekst(dev, kp ? u"Numer"_s : u"złotych"_s, 8750, T + 1900);
    czcionka(dev, s, 8, true);
    DrukTekst(dev, u"Za co:"_s, 50, T + 2200);

    // cash under "Winien" on a receipt, under "Ma" on a payment; the accounts opposite
    const double xKwoty = kp ? 7400 : 9650;
    const double xKonta = kp ? 9650 : 7400;
    for (qsizetype i = 0; i < d.wiersze.size(); ++i) {
        const Dowod::Wiersz &w = d.wiersze.at(i);
        const double y = T + 2400 + double(i) * h;
        czcionka(dev, s, 10, false);
        DrukTekst(dev, w.tresc, 100, y);
        if (w.kwota) {
            czcionka(dev, s, 10, kp);
            DrukTekst(dev, *w.kwota, xKwoty, y, DoPrawej);
        }
        if (w.konto) {
            czcionka(dev, s, 10, !kp);
            DrukTekst(dev, w.konto->left(15), xKonta, y, DoPrawej);
        }
    }

    czcionka(dev, s, 8, true);
    DrukTekst(dev, u"RAZEM"_s, kp ? 7100 : 9400, B + 65, DoPrawej);
    DrukTekst(dev, u"Słownie:"_s, 100, B + 115);
    if (d.razemTekst) {
        czcionka(dev, s, 12, true);
        DrukTekst(dev, *d.razemTekst, xKwoty, B + 415, DoPrawej);
    }
    czcionka(dev, s, 10, false);
    if (d.razem) {
        double y = B + 300;
        try {
            basSlownie::DrukSlownie(dev, *d.razem, 250, y, 5100);
        } catch (const platform::print::PrintError &) {
            // the lines printed stay; the slip goes on
        }
    }
    DrukTekst(dev, u"Wystawił"_s, 100, B + 915);
    {
        // the second signature's caption stays inside its cell (1150 - 2400), smaller when it
        // would touch the cell's edge
        const QString drugi = kp ? u"Sprawdził"_s : u"Gł. Księgowy"_s;
        for (int rozmiar = 9; rozmiar >= 7 && double(SzerokoscTekstu(dev, drugi)) > 2400 - 80 - 1300; --rozmiar)
            czcionka(dev, s, rozmiar, false);
        DrukTekst(dev, drugi, 1300, B + 915);
        czcionka(dev, s, 10, false);
    }
    DrukTekst(dev, u"Zatwierdził"_s, 2650, B + 915);
    DrukTekst(dev, u"Raport kasowy"_s, 4000, B + 915);
    DrukTekst(dev, u"Nr ..................."_s, 4000, B + 1215);
    DrukTekst(dev, u"poz. ................"_s, 4000, B + 1415);
    if (kp) {
        DrukTekst(dev, u"Kwotę powyższą otrzymałem"_s, 6700, B + 915);
        DrukTekst(dev, u"(podpis kasjera)"_s, 7100, B + 1415);
    } else {
        DrukTekst(dev, u"Kwotę powyższą"_s, 7300, B + 915);
        DrukTekst(dev, u"wypłaciłem"_s, 6300, B + 1450);
        DrukTekst(dev, u"otrzymałem"_s, 8600, B + 1450);
    }
    ramki(dev, kp, T, B);
}

Dowod zDokumentu(const DokumentKpKw &k)
{
    Dowod d;
    d.kp = k.rodzaj == u"KP"_s;
    if (k.data)
        d.data = common::basForm::DataTekst(*k.data);
    d.numer = k.numer + u'/' + k.numerR;
    d.klient = {k.nazwa, k.nazwa1, k.ulica, k.kod + u' ' + k.miasto};
    d.nip = k.nip;
    d.wierszNip = 4;
    for (const LiniaKpKw &l : k.linie) {
        Dowod::Wiersz w{l.tresc, std::nullopt, l.konto};
        if (l.wartosc)
            w.kwota = FormatKwoty(*l.wartosc);
        d.wiersze.append(w);
    }
    d.razem = k.wartosc;
    if (k.wartosc)
        d.razemTekst = FormatKwoty(*k.wartosc);
    return d;
}

platform::db::Database &bazaWydruku()
{
    if (!g().BazaDanych)
        throw common::NothingToPrint(u"Nie ma otwartej firmy."_s);
    return *g().BazaDanych;
}

// The ID of the slip or report the request names.
qint32 idWydruku(const common::PrintRequest &request)
{
    return qint32(std::lround(leadingNumber(request.ParametrWydruku)));
}

// The printout's company block at (0, T), when the company has a row.
void blokFirmy(PrintDevice &dev, const std::optional<Firma::Dane> &firma, double T)
{
    if (firma)
        basPrint::NaglowekFirmy(dev, *firma, 0, T);
}

} // namespace

void DrukKpKw(const common::PrintRequest &request, PrintDevice &dev)
{
    if (common::printState().ZapisPol == -1)
        return;
    UstawOrientacje(dev, 1);
    UstawMarginesy(400, 200);
    UstawCzcionke(dev, 8, false, false, false);
    platform::db::Database &db = bazaWydruku();
    const Dowod d = zDokumentu(CzytajKpKw(db, idWydruku(request)));
    const std::optional<Firma::Dane> firma = Firma::CzytajDane(db);
    const bool dwaNaStronie = Firma::DwaNaStr(db) == 1;
    const Styl styl;

    blokFirmy(dev, firma, 0);
    rysujDowod(dev, d, styl, 0, 2300);
    if (dwaNaStronie) {
        // the second copy keeps to its half only when neither runs into the other or off the sheet
        const double dolPierwszego = dnoTabeli(dev, d, styl, 0, 2300) + WysokoscStopki;
        const double dolDrugiego = dnoTabeli(dev, d, styl, GoraDrugiego, 2400) + WysokoscStopki;
        if (dolPierwszego > GoraDrugiego || dolDrugiego > WysokoscStrony(dev)) {
            NowaStrona(dev);
            blokFirmy(dev, firma, 0);
            rysujDowod(dev, d, styl, 0, 2300);
        } else {
            blokFirmy(dev, firma, GoraDrugiego);
            rysujDowod(dev, d, styl, GoraDrugiego, 2400);
        }
    }
    KoniecWydruku(dev);
}

void DrukujKpKwSerwera(PrintDevice &drukarka, const DokumentSerwera &s)
{
    common::PrintState &st = common::printState();
    const int tryb = st.TrybDruku;
    st.TrybDruku = 0; // straight on the printer, whatever the windows print on
    try {
        UstawMarginesy(200, 200);
        UstawOrientacje(drukarka, 1);
        const Styl styl{u"Arial CE"_s, 7900};
        czcionka(drukarka, styl, 8, false);
        try {
            if (s.firma)
                basPrint::NaglowekFirmyArial(drukarka, *s.firma, 200, 200);
            Dowod d;
            d.kp = s.rodzaj == u"KP"_s;
            d.data = common::basForm::DataTekst(s.data.isValid() ? s.data : QDate(1899, 12, 30));
            d.numer = QString::number(s.numer) + u'/' + s.sufiks;
            d.klient = {s.nazwa + s.nazwa1, s.ulica, s.kod + u' ' + s.miasto};
            d.nip = s.nip;
            d.wierszNip = 3;
            d.wiersze = {{s.tresc, common::basForm::KwotaTekst(QVariant::fromValue(s.kwota)), std::nullopt}};
            d.razem = s.kwota;
            d.razemTekst = common::basForm::KwotaTekst(QVariant::fromValue(s.kwota));
            rysujDowod(drukarka, d, styl, 0, 2300);
        } catch (const std::exception &) {
            // what was drawn goes out; the document is ended below
        }
        drukarka.endDoc();
    } catch (...) {
        st.TrybDruku = tryb;
        throw;
    }
    st.TrybDruku = tryb;
}

void LiczbaStron(qint64 ile, int naStronie, int &stron, int &naOstatniej)
{
    common::basDrukEwid::LiczbaStron(ile, naStronie, stron, naOstatniej);
    if (naOstatniej == 0)
        naOstatniej = naStronie;
}

void DrukRaport(const common::PrintRequest &request, PrintDevice &dev)
{
    common::basPrint::UkladRaportu uklad;
    uklad.szerokosc = SzerokoscStrony; // kasa rules its pages to the usable width
    common::basPrint::DrukRaportUkladem(request, dev, uklad);
}

QString TytulKpKw(const common::PrintRequest &request)
{
    const Dowod d = zDokumentu(CzytajKpKw(bazaWydruku(), idWydruku(request)));
    return (d.kp ? u"KP "_s : u"KW "_s) + d.numer;
}

QString TytulRaportuKasowego(const common::PrintRequest &request)
{
    const RaportKasowy r = CzytajRaport(bazaWydruku(), idWydruku(request));
    return u"Raport kasowy "_s + r.numer + u'/' + r.numerR;
}

void ZarejestrujWydruki()
{
    common::registerPrintout(u"kpkw"_s, DrukKpKw);
    common::registerPrintout(u"rk"_s, DrukRaportKasowy);
    common::registerDocumentTitle(u"kpkw"_s, TytulKpKw);
    common::registerDocumentTitle(u"rk"_s, TytulRaportuKasowego);
    common::registerPrintout(u"raport"_s, DrukRaport);
    common::registerPrintout(WydrukSerwera, [](const common::PrintRequest &request, PrintDevice &dev) {
        const auto *d = request.data<DokumentSerwera>();
        if (!d)
            throw common::NothingToPrint(u"Brak dokumentu serwera do wydruku."_s);
        DrukujKpKwSerwera(dev, *d);
    });
}

} // namespace kasa::BasWydruki
