/*
 * Builds the JPK_V7M (2) XML of one month: header, taxpayer, sales rows, purchase rows and the
 * control lines of each. The registers are read first, then the GTU codes of the sales, and each
 * document's amounts are written in file order into one LiniePliku. The tax totals grow in the
 * same loops that write the rows, so the control lines have to follow their loops. Purchases
 * behind margin sales are taken off a shared list as their rows are met, and what remains on it
 * becomes extra rows at the end.
 */
#include "magazyn/jpk/JpkFiles.h"

#include "magazyn/core/basMain.h"
#include "magazyn/jpk/JpkRows.h"
#include "magazyn/jpk/JpkText.h"

#include "platform/db/Database.h"

#include <QHash>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn::jpk {

namespace {

using namespace detail;

// GTU codes 1..13 of the month's sales documents `sprzedaz`, one bit each: a line takes the code
// it was issued with; a line stored without one, the code of its goods record or its service.
QHash<qint32, quint16> kodyGtu(platform::db::Database &db, const QList<DokumentMiesiaca> &sprzedaz)
{
    // The query below returns list numbers, so this map leads each goods line back to the
    // documents that name its list.
    QHash<qint32, QList<qint32>> dokumentyListy; // a list's documents
    QList<qint32> listy;
    for (const DokumentMiesiaca &d : sprzedaz) {
        dokumentyListy[d.listaTowarowa].append(d.id);
        listy.append(d.listaTowarowa);
    }
    // Without a GTU column on the sales lines, NULL fills column 4 and every line falls back to
    // its goods or service code.
    const bool stored = db.fieldExists(u"listy_towarowe_sprzedazy"_s, u"GTU"_s);
    // NR_TOWARU is joined to both tables because it names goods or a service depending on
    // USLUGA_JEST; the left joins keep lines that match neither.
    platform::db::RecordSet rs =
        db.query(u"SELECT l.NR_LISTY, l.USLUGA_JEST, t.GTU, u.GTU, %1 AS \"g [INTEGER]\" "
                 "FROM listy_towarowe_sprzedazy l "
                 "LEFT JOIN towary t ON t.ID = l.NR_TOWARU LEFT JOIN uslugi u ON u.ID = l.NR_TOWARU "
                 "WHERE l.NR_LISTY IN (SELECT value FROM json_each(?))"_s.arg(stored ? u"l.GTU"_s : u"NULL"_s),
                 {platform::db::idList(listy)});
    QHash<qint32, quint16> kody;
    for (; !rs.eof(); rs.next()) {
        // A stored code wins even when it is 0, so such a line gets no code and does not fall
        // back.
        const int kod = !rs.isNull(4) ? rs.getInt(4) : rs.getBool(1) ? rs.getInt(3) : rs.getInt(2);
        // Bit number equals code and bit 0 stays unused: codes 1 and 13 give 0x2002. Repeated
        // codes on a list merge into one bit.
        if (kod >= 1 && kod <= 13)
            for (qint32 id : dokumentyListy.value(rs.getInt(0)))
                kody[id] |= quint16(1u << kod);
    }
    return kody;
}

// The line of GTU code 1..13, "<GTU_01>1</GTU_01>", made once for the run.
const QByteArray &liniaGtu(int kod)
{
    // Slot 0 stays empty so that the code is the index; callers must keep to 1..13.
    static const std::array<QByteArray, 14> linie = [] {
        std::array<QByteArray, 14> l;
        for (int k = 1; k <= 13; ++k)
            l[k] = u"<GTU_%1>1</GTU_%1>"_s.arg(k, 2, 10, QChar(u'0')).toLatin1();
        return l;
    }();
    return linie[kod];
}

} // namespace

QByteArray PlikJpkV7M(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p)
{
    const Rejestry r = czytajRejestry(db, firma, p);
    const QList<DokumentMiesiaca> &sprzedaz = r.sprzedaz;
    const QList<DokumentMiesiaca> &zakupy = r.zakupy;
    // Parallel to sprzedaz by position: dowody[i] belongs to sprzedaz[i], so neither list may be
    // filtered or sorted alone.
    const QStringList &dowody = r.dowody;
    const QHash<qint32, quint16> gtu = kodyGtu(db, sprzedaz);

    LiniePliku f;
    f.zarezerwuj(2048 + 600 * sprzedaz.size() + 300 * zakupy.size());
    f.poczatek("http://crd.gov.pl/wzor/2021/12/27/11148/",
               "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/");
    f.linia("<Naglowek>");
    // The delimiter x is needed because the text itself contains a bracket followed by a quote,
    // which would end a plain raw string.
    f.linia(R"x(<KodFormularza kodSystemowy="JPK_V7M (2)" wersjaSchemy="1-0E">JPK_VAT</KodFormularza>)x");
    f.element("WariantFormularza", 2);
    f.dataWytworzenia(p.chwilaWytworzenia());
    f.element("NazwaSystemu", NazwaSystemu);
    f.linia(R"(<CelZlozenia poz="P_7">1</CelZlozenia>)");
    f.element("KodUrzedu", firma.kodUs.toLatin1());
    f.element("Rok", p.rok);
    f.element("Miesiac", p.miesiac);
    f.linia("</Naglowek>");
    f.linia(R"(<Podmiot1 rola="Podatnik">)");
    f.linia("<OsobaNiefizyczna>");
    f.element("NIP", firma.nip.toLatin1());
    f.tekst("PelnaNazwa", firma.nazwa);
    f.tekst("Email", p.email);
    // A number that is empty or longer than 16 characters after token() is left out whole, not
    // cut.
    const QString telefon = token(firma.telefon);
    if (!telefon.isEmpty() && telefon.size() <= 16)
        f.tekst("Telefon", telefon);
    f.linia("</OsobaNiefizyczna>");
    f.linia("</Podmiot1>");
    f.linia("<Ewidencja>");

    Currency nalezny;
    for (qsizetype i = 0; i < sprzedaz.size(); ++i) {
        const DokumentMiesiaca &d = sprzedaz[i];
        const KSprzedazy k = kSprzedazy(d);
        poczatekSprzedazy(f, i + 1, d, dowody[i], false);
        if (!d.oznaczenie.isEmpty())
            f.element("TypDokumentu", d.oznaczenie.toLatin1());
        // the schema's sequence: code order, each once
        const quint16 kody = gtu.value(d.id);
        for (int kod = 1; kod <= 13; ++kod)
            if (kody & (1u << kod))
                f.linia(liniaGtu(kod));
        // The order of the marks is set in znacznikiProcedur; this loop writes them as the list
        // holds them.
        for (const QString &znak : d.znaczniki)
            f.element(znak.toLatin1().constData(), 1);
        f.kwota("K_10", k.k10);
        kwotyPozaKrajem(f, k);
        f.kwota("K_13", k.k13);
        kwotyStawek(f, k);
        kwotyWywozu(f, k);
        if (d.marza)
            f.kwota("SprzedazVAT_Marza", d.wartoscBrutto);
        f.linia("</SprzedazWiersz>");
        // an invoice made of receipts is reported, its tax left out: the receipts carry it
        if (d.wSumach())
            nalezny += k.podatek();
    }
    // The count covers all sales rows, also those whose tax was kept out of nalezny.
    kontrolaSprzedazy(f, sprzedaz.size(), nalezny);

    // the purchase of what the margin sales sold: on the row of a purchase of this month, else a
    // row of its own after them
    QList<ZakupMarzy> marza = ZakupyMarzy(db, sprzedaz);
    // Takes the match out of marza, so that after the purchase loop only purchases without a row
    // here remain.
    const auto marzaZakupu = [&](qint32 id) {
        for (qsizetype j = 0; j < marza.size(); ++j)
            if (marza[j].zakup.id == id)
                return std::optional<Currency>(marza.takeAt(j).kwota);
        return std::optional<Currency>();
    };
    Currency naliczony;
    for (qsizetype i = 0; i < zakupy.size(); ++i) {
        const DokumentMiesiaca &d = zakupy[i];
        const KZakupu k = kZakupu(d);
        poczatekZakupu(f, i + 1, d, false);
        if (!d.oznaczenie.isEmpty())
            f.element("DokumentZakupu", d.oznaczenie.toLatin1());
        f.kwota("K_42", k.netto);
        f.kwota("K_43", k.vat);
        if (const std::optional<Currency> m = marzaZakupu(d.id))
            f.kwota("ZakupVAT_Marza", *m);
        f.linia("</ZakupWiersz>");
        // Rounded row by row, so the total agrees with the printed amounts: two rows of 1.005
        // print as 1.01 each and need 2.02, not 2.01.
        naliczony += zaokraglona(k.vat);
    }
    // Numbering goes on from the purchases: after 12 of them the first extra row is 13. These rows
    // carry no K_43 and add nothing to naliczony.
    for (qsizetype j = 0; j < marza.size(); ++j) {
        poczatekZakupu(f, zakupy.size() + j + 1, marza[j].zakup, false);
        f.kwota("ZakupVAT_Marza", marza[j].kwota);
        f.linia("</ZakupWiersz>");
    }
    kontrolaZakupow(f, zakupy.size() + marza.size(), naliczony);
    f.linia("</Ewidencja>");
    f.linia("</JPK>");
    return f.dane();
}

} // namespace magazyn::jpk
