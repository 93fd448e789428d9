/*
 * Prints one saved sales document as one fiscal transaction. DrukujParagon opens the port, claims
 * the document in the company database, lets wyslij do the printing, then disconnects and records
 * the outcome. wyslij asks the printer for its VAT rates, reads the document and turns it into a
 * Paragon of converted texts and whole grosze before the header is sent, so a bad line or amount
 * leaves no transaction open. A driver call that returns 0 is a refusal. Failures are told to the
 * user where they are found, and the callers pass the false on.
 */
#include "magazyn/fiscal/DeklaracjeFunkcjiPOSNET.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/StanFiskalny.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/CodePage.h"
#include "platform/text/Currency.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QList>
#include <array>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn::DeklaracjeFunkcjiPOSNET {

namespace {

const QString TytulDrukarki = u"Drukarka fiskalna"_s;
const QString BladPortu = u"Błąd podczas otwarcia portu"_s;
constexpr qsizetype NajwiecejLinii = 255; // the line number is one byte
constexpr qsizetype DlugoscNazwy = 38;

void ostrzez(const QString &tekst) { MsgBox(tekst, platform::ui::vbExclamation, TytulDrukarki); }

// A goods line of the document as stored.
struct PozycjaParagonu {
    // The goods name, or the service name when the stored goods name is null; an empty goods name
    // still counts as a name.
    QString nazwa;
    Currency ilosc, cena;
    QString stawka;
};

struct DokumentParagonu {
    Currency brutto, zaplacono;
    QList<PozycjaParagonu> pozycje;
};

// What the printer is given, every text converted and every amount in grosze.
struct LiniaParagonu {
    QByteArray nazwa, ilosc;
    quint8 ptu = 0;
    qint32 cena = 0, wartosc = 0;
};

struct Paragon {
    quint8 liczbaNaglowkow = 0, liczbaStopek = 0;
    std::array<QByteArray, 3> naglowki, stopki;
    QList<LiniaParagonu> linie;
    qint32 wplata = 0, suma = 0;
};

// Whole grosze of an amount already rounded to 0,01; nothing when they do not fit 32 bits.
std::optional<qint32> grosze(Currency zaokraglona)
{
    // Currency keeps four decimals in raw(), so 12,34 is 123400 and gives 1234 grosze. The
    // division cuts off anything finer, which is why the argument must be rounded first.
    const qint64 g = zaokraglona.raw() / 100;
    if (g < std::numeric_limits<qint32>::min() || g > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(g);
}

// The number of the last line whose trimmed text is not empty; 0 when all are empty.
quint8 ostatniaLinia(const std::array<QString, 3> &linie)
{
    quint8 n = 0;
    for (quint8 i = 0; i < 3; ++i)
        if (!linie[i].trimmed().isEmpty())
            n = i + 1;
    return n;
}

std::array<QString, 3> ustawienia(const QString &nazwa)
{
    // The settings are numbered from 1, such as df_naglowek1 to df_naglowek3; one that is missing
    // gives an empty text.
    std::array<QString, 3> linie;
    for (int i = 0; i < 3; ++i)
        linie[size_t(i)] = basMain::GetParametr(nazwa + QString::number(i + 1), QString()).toString();
    return linie;
}

// The text in Windows-1250 through the driver's conversion to Mazovia.
bool naMazowie(IFiscalPrinter &df, const QString &tekst, QByteArray &wynik)
{
    const QByteArray win1250 = platform::text::encode(tekst, platform::text::CodePage::Windows1250).bytes;
    if (df.DfWin2Maz(win1250, wynik) != 0)
        return true;
    ostrzez(u"Drukarka fiskalna nie przyjęła tekstu „%1”."_s.arg(tekst));
    return false;
}

// Stops at the first refused text, so a single message is shown and the later results stay as they
// were.
bool naMazowie(IFiscalPrinter &df, const std::array<QString, 3> &teksty, std::array<QByteArray, 3> &wyniki)
{
    for (size_t i = 0; i < teksty.size(); ++i)
        if (!naMazowie(df, teksty[i], wyniki[i]))
            return false;
    return true;
}

bool czytajDokument(qint32 id, DokumentParagonu &dok)
{
    try {
        platform::db::Database &db = companyDb();
        auto rs = db.query(u"SELECT lista_towarowa, wartosc_brutto, ile_zaplacono FROM dokumenty_sprzedazy "
                           "WHERE id = ?"_s,
                           {id});
        if (rs.eof()) {
            ostrzez(u"Nie znaleziono dokumentu do wydrukowania na paragonie fiskalnym."_s);
            return false;
        }
        const qint32 lista = rs.getInt(0);
        dok.brutto = rs.getCurrency(1);
        dok.zaplacono = rs.getCurrency(2);
        // ORDER BY id fixes the order of the receipt's lines, and with it the numbers that the
        // refusal messages quote.
        for (auto l = db.query(u"SELECT nazwa, usluga_nazwa, ilosc, cena_sprzedazy_b, vat_stawka "
                               "FROM listy_towarowe_sprzedazy WHERE nr_listy = ? ORDER BY id"_s,
                               {lista});
             !l.eof(); l.next())
            dok.pozycje.append({l.isNull(0) ? l.getString(1) : l.getString(0), l.getCurrency(2), l.getCurrency(3),
                                l.getString(4)});
        return true;
    } catch (const platform::db::DbError &e) {
        ostrzez(u"Nie można odczytać dokumentu do paragonu fiskalnego:\r\n"_s + e.text());
        return false;
    }
}

// Every line checked and converted before anything is printed.
bool przygotujLinie(IFiscalPrinter &df, const IFiscalPrinter::PtuRates &stawki,
                    const QList<PozycjaParagonu> &pozycje, QList<LiniaParagonu> &linie)
{
    if (pozycje.isEmpty()) {
        ostrzez(u"Dokument nie ma pozycji do wydrukowania na paragonie fiskalnym."_s);
        return false;
    }
    if (pozycje.size() > NajwiecejLinii) {
        ostrzez(u"Dokument ma %1 pozycji, a paragon fiskalny mieści najwyżej %2."_s.arg(pozycje.size())
                    .arg(NajwiecejLinii));
        return false;
    }
    for (qsizetype i = 0; i < pozycje.size(); ++i) {
        const PozycjaParagonu &p = pozycje[i];
        const QString litera = LiteraPTU(stawki, p.stawka);
        if (litera.isEmpty())
            return false;
        // Both stay empty when the arithmetic throws CurrencyError or a result leaves 32 bits, so
        // one check below covers both cases. A price of 30000000 is 3000000000 grosze, over the
        // limit of 2147483647.
        std::optional<qint32> cena, wartosc;
        try {
            cena = grosze(KwotyParagonu::cena(p.cena));
            // The value is worked out from the price as rounded, although the stored price is
            // passed: 0,125 becomes 0,12, and three of them cost 0,36.
            wartosc = grosze(KwotyParagonu::wartosc(p.cena, p.ilosc));
        } catch (const CurrencyError &) {
        }
        if (!cena || !wartosc) {
            ostrzez(u"Kwota pozycji nr %1 nie mieści się w zakresie drukarki fiskalnej."_s.arg(i + 1));
            return false;
        }
        LiniaParagonu l;
        l.ptu = quint8(litera.at(0).toLatin1());
        l.cena = *cena;
        l.wartosc = *wartosc;
        // The name is cut as Unicode text, before the conversion. The quantity is sent as text too
        // and goes through the same conversion.
        if (!naMazowie(df, p.nazwa.left(DlugoscNazwy), l.nazwa)
            || !naMazowie(df, Module1::KwotaSql(p.ilosc), l.ilosc))
            return false;
        linie.append(l);
    }
    return true;
}

bool przygotuj(IFiscalPrinter &df, const IFiscalPrinter::PtuRates &stawki, const DokumentParagonu &dok,
               Paragon &paragon)
{
    const std::array<QString, 3> naglowki = ustawienia(u"df_naglowek"_s);
    paragon.liczbaNaglowkow = ostatniaLinia(naglowki);
    if (!naMazowie(df, naglowki, paragon.naglowki) || !przygotujLinie(df, stawki, dok.pozycje, paragon.linie))
        return false;
    const std::array<QString, 3> stopki = ustawienia(u"df_stopka"_s);
    paragon.liczbaStopek = ostatniaLinia(stopki);
    if (!naMazowie(df, stopki, paragon.stopki))
        return false;
    // The printer works the receipt out from its lines: the total is theirs. A document paid in
    // full pays that total.
    qint64 suma = 0;
    // Added up in 64 bits, which 255 values of 32 bits cannot overflow, so the range needs
    // checking only once, at the end.
    for (const LiniaParagonu &l : paragon.linie)
        suma += l.wartosc;
    std::optional<qint32> wplata;
    try {
        const Currency zaplacono = dok.zaplacono.roundHalfAwayFromZero(2);
        // Both sides are compared as rounded to grosze. If the document stores 33,05 as its total
        // and as paid while the lines add up to 3304, the payment sent is 3304 and agrees with the
        // sum. Any other payment is sent as stored, rounded.
        wplata = zaplacono == dok.brutto.roundHalfAwayFromZero(2) ? grosze(Currency::fromRaw(suma * 100))
                                                                  : grosze(zaplacono);
    } catch (const CurrencyError &) {
    }
    // The sum needs its own check, because a part payment can fit 32 bits when the total does not.
    if (!wplata || suma < std::numeric_limits<qint32>::min() || suma > std::numeric_limits<qint32>::max()) {
        ostrzez(u"Kwota dokumentu nie mieści się w zakresie drukarki fiskalnej."_s);
        return false;
    }
    paragon.wplata = *wplata;
    paragon.suma = qint32(suma);
    return true;
}

// A refusal inside the open transaction: it is cancelled, nothing of it is a receipt.
bool anuluj(IFiscalPrinter &df, const QString &powod)
{
    // The result is false whether or not the cancelling worked, so wyslij can end with this call
    // in one statement.
    if (df.DfTrsCancel() != 0)
        ostrzez(powod + u" Paragon został anulowany."_s);
    else
        ostrzez(powod + u" Nie udało się anulować paragonu - sprawdź drukarkę fiskalną."_s);
    return false;
}

// Everything between the connect and the disconnect.
bool wyslij(IFiscalPrinter &df, qint32 id)
{
    IFiscalPrinter::Status status;
    // The rates must come first: the letter of each line depends on the slots programmed in this
    // printer.
    if (df.DfFStRqDecode(status) == 0) {
        ostrzez(u"Nie można odczytać stanu drukarki fiskalnej."_s);
        return false;
    }
    DokumentParagonu dok;
    Paragon p;
    if (!czytajDokument(id, dok) || !przygotuj(df, status.ptu, dok, p))
        return false;

    // A refused header has opened no transaction, so there is nothing to cancel. Once it is
    // accepted, a refusal has to go through anuluj.
    if (df.DfTrsHdr(0, p.liczbaNaglowkow, p.naglowki[0], p.naglowki[1], p.naglowki[2]) == 0) {
        ostrzez(u"Drukarka fiskalna nie rozpoczęła paragonu."_s);
        return false;
    }
    for (qsizetype i = 0; i < p.linie.size(); ++i) {
        const LiniaParagonu &l = p.linie[i];
        // i + 1 fits the byte because przygotujLinie has turned away documents of more than 255
        // lines.
        if (df.DfTrsLnSmp(quint8(i + 1), l.nazwa, l.ilosc, l.ptu, l.cena, l.wartosc) == 0)
            return anuluj(df, u"Drukarka fiskalna odrzuciła pozycję nr %1 paragonu."_s.arg(i + 1));
    }
    if (df.DfTrsExitOkExt(0, p.liczbaStopek, 0, QByteArrayLiteral("00A"), p.stopki[0], p.stopki[1], p.stopki[2],
                          p.wplata, p.suma)
        == 0)
        return anuluj(df, u"Drukarka fiskalna nie zamknęła paragonu."_s);
    return true;
}

} // namespace

QString LiteraPTU(const IFiscalPrinter::PtuRates &stawki, const QString &stawka)
{
    for (size_t slot = 0; slot < 6; ++slot) {
        if (stawki[slot] == IFiscalPrinter::NoRate)
            continue;
        // Rates are in hundredths of a percent and Currency in ten-thousandths, so 550 becomes raw
        // 55000, written "5,5". The texts must be identical: "23,0" does not find 2300. When two
        // slots hold the same rate, the earlier letter is given.
        if (platform::text::formatShortest(Currency::fromRaw(qint64(stawki[slot]) * 100)) == stawka)
            return QString(QChar(char16_t(u'A' + slot)));
    }
    if (stawka == u"zw"_s)
        return u"Z"_s;
    MsgBox(u"Nie znaleziono odpowiedniej stawki VAT - "_s + stawka);
    return {};
}

bool DrukujParagon(IFiscalPrinter *drukarka, qint32 id)
{
    if (!drukarka) {
        ostrzez(BladPortu);
        return false;
    }
    IFiscalPrinter &df = *drukarka;
    const QVariant ustawienie = basMain::GetParametr(u"df_port"_s, 1);
    bool ok = false;
    const int port = ustawienie.toInt(&ok);
    // The driver takes the port as one byte; without this check the cast below would turn 300 into
    // 44.
    if (!ok || port < 0 || port > 255) {
        ostrzez(u"Nieprawidłowy numer portu drukarki fiskalnej: "_s + ustawienie.toString());
        return false;
    }
    if (df.DfConnect(quint8(port)) == 0) {
        ostrzez(BladPortu);
        df.DfDisconnect();
        return false;
    }
    // The document is this desk's to print: never one printed already, nor one another desk prints.
    StanFiskalny::Zajecie zajecie = StanFiskalny::Zajecie::Brak;
    try {
        // The claim follows the connect, so a port that does not open leaves the document's fiscal
        // state untouched.
        zajecie = StanFiskalny::zajmij(companyDb(), id);
    } catch (const platform::db::DbError &e) {
        // Disconnecting before the message keeps the port from being held while the dialog waits.
        df.DfDisconnect();
        ostrzez(u"Nie można zapisać w dokumencie, że trwa wydruk paragonu fiskalnego:\r\n"_s + e.text());
        return false;
    }
    if (zajecie == StanFiskalny::Zajecie::Wydrukowany || zajecie == StanFiskalny::Zajecie::WDruku) {
        df.DfDisconnect();
        ostrzez(zajecie == StanFiskalny::Zajecie::Wydrukowany
                    ? u"Paragon fiskalny tego dokumentu został już wydrukowany."_s
                    : u"Paragon fiskalny tego dokumentu drukuje właśnie inne stanowisko."_s);
        return true;
    }
    // (a document that is gone is told by its reading)
    const bool wydrukowany = wyslij(df, id);
    // DfDisconnect stands on the left of && so that it runs whether or not the receipt was
    // printed. Its failure is told only after a printed receipt, because in the other case wyslij
    // has already shown a message.
    if (df.DfDisconnect() == 0 && wydrukowany)
        ostrzez(u"Paragon został wydrukowany, ale nie udało się zamknąć połączenia z drukarką fiskalną."_s);
    // Printed only once the printer closed the receipt; otherwise it is due again.
    try {
        // This runs after a failed receipt too, to release the claim taken above. A DbError here
        // adds a message but leaves the result alone, since the printer has already decided it.
        StanFiskalny::zakoncz(companyDb(), id, wydrukowany);
    } catch (const platform::db::DbError &e) {
        ostrzez((wydrukowany ? u"Paragon został wydrukowany, ale nie zapisano tego w dokumencie:\r\n"_s
                             : u"Nie zapisano w dokumencie, że paragonu nie wydrukowano:\r\n"_s)
                + e.text());
    }
    return wydrukowany;
}

} // namespace magazyn::DeklaracjeFunkcjiPOSNET
