#include "magazyn/sales/SalesCollective.h"

#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesIssue.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/ZachowaneDokumenty.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn {

namespace {

namespace K = SalesColumn;

QString tekst(const RecordSet &rs, QStringView pole)
{
    const QVariant v = rs.value(pole);
    return v.isNull() ? QString() : v.toString();
}

Currency kwota(const RecordSet &rs, QStringView pole) { return rs.isNull(pole) ? Currency() : rs.getCurrency(pole); }

// "?,?,?" for n values.
QString znaki(qsizetype n)
{
    QStringList z(n, u"?"_s);
    return z.join(u',');
}

QVariantList wartosci(const QList<qint32> &ids)
{
    QVariantList v;
    v.reserve(ids.size());
    for (qint32 id : ids)
        v.append(id);
    return v;
}

struct Zrodlo {
    qint32 id = 0;
    QString lista; // kind and number for "Do dokumentów"
};

// The chosen documents that still exist, in the browser's order, each once.
QList<Zrodlo> zrodla(platform::db::Database &db, const QList<qint32> &ids)
{
    QList<Zrodlo> wynik;
    QSet<qint32> byly;
    for (qint32 id : ids) {
        if (byly.contains(id))
            continue;
        byly.insert(id);
        RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE id=?"_s, {id});
        if (!rs.eof())
            wynik.append({id, tekst(rs, u"RODZAJ") + u" "_s + tekst(rs, u"NR_ROZSZERZENIE") + u";"_s});
    }
    return wynik;
}

// One side of the panel from the row: the customer id in the tag, the name joined from its two
// parts, NIP, street, postal code and town.
void strona(SalesEditor &e, const RecordSet &rs, size_t pole, const QString &id, const QString &prefiks)
{
    e.KontrahentTag[pole] = tekst(rs, id);
    e.txtKontrahent[pole] = tekst(rs, prefiks + u"_NAZWA"_s) + tekst(rs, prefiks + u"_NAZWA2"_s);
    const QString reszta[] = {u"_NIP2"_s, u"_ULICA"_s, u"_KOD"_s, u"_MIASTO"_s};
    for (size_t i = 0; i < 4; ++i)
        e.txtKontrahent[pole + 1 + i] = tekst(rs, prefiks + reszta[i]);
}

// The first of the sources `ids` that names a buyer, else the first.
qint32 naglowkowy(platform::db::Database &db, const QList<qint32> &ids)
{
    for (qint32 id : ids) {
        RecordSet rs = db.query(u"SELECT NR_KLIENTA, KLIENT_NAZWA FROM dokumenty_sprzedazy WHERE id=?"_s, {id});
        if (!rs.eof() && ((!rs.isNull(u"NR_KLIENTA") && rs.getInt(u"NR_KLIENTA") > 0)
                          || !tekst(rs, u"KLIENT_NAZWA").trimmed().isEmpty()))
            return id;
    }
    return ids.first();
}

void naglowek(SalesEditor &e, const RecordSet &rs)
{
    e.NiePatrz = true;
    strona(e, rs, 0, u"NR_KLIENTA"_s, u"KLIENT"_s);
    strona(e, rs, 5, u"NR_PLATNIKA"_s, u"PLATNIK"_s);
    e.txtKontrahent[10] = tekst(rs, u"PRZEDSTAWICIEL");
    e.NiePatrz = false;

    e.txtAkwizytor = tekst(rs, u"AKWIZYTOR");
    e.txtWystawiajacy = tekst(rs, u"WYSTAWIAJACY");
    e.lstPlatnosc = tekst(rs, u"FORMA_PLATNOSCI");
    e.txtPlatnosc = tekst(rs, u"W_CIAGU_DNI");
    e.lstSrodekTransportu = tekst(rs, u"SRODEK_TRANSPORTU");
    e.txtkorekta.clear();
    e.txtkorektaTag.clear();
}

void ustaw(UnbGridStore::Table &dane, int kolumna, int wiersz, const QVariant &v) { dane[kolumna][wiersz] = v; }

// The sources' lines grouped by their eight describing values, quantities summed, in the
// order each group first occurs; sources in the register or kept by a collective invoice.
UnbGridStore::Table linie(platform::db::Database &db, const QList<qint32> &ids, bool netto, int &wiersze)
{
    RecordSet rs = db.query(
        u"SELECT l.NAZWA, l.INDEKS, SUM(l.ILOSC) AS \"Silosc [CURRENCY]\", l.JM, l.CENA_SPRZEDAZY_N, l.CENA_SPRZEDAZY_B, "
        "l.VAT_STAWKA, l.SWW, l.USLUGA_JEST "
        "FROM %2 d INNER JOIN listy_towarowe_sprzedazy l ON d.LISTA_TOWAROWA = l.NR_LISTY "
        "WHERE d.ID IN (%1) "
        "GROUP BY l.NAZWA, l.INDEKS, l.JM, l.CENA_SPRZEDAZY_N, l.VAT_STAWKA, l.CENA_SPRZEDAZY_B, l.SWW, "
        "l.USLUGA_JEST ORDER BY MIN(l.ID)"_s.arg(znaki(ids.size()),
                                                ZachowaneDokumenty::wszystkie(db, {u"ID"_s, u"LISTA_TOWAROWA"_s})),
        wartosci(ids));
    QList<QVariantList> grupy;
    for (; !rs.eof(); rs.next())
        grupy.append(rs.values());
    rs = RecordSet();

    wiersze = int(grupy.size());
    UnbGridStore::Table dane(K::Liczba, QVariantList(wiersze + 1));
    const auto cur = [](Currency c) { return QVariant::fromValue(c); };
    const auto txt = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    const auto amt = [](const QVariant &v) { return cellAmount(v).value_or(Currency()); };
    for (int w = 0; w < wiersze; ++w) {
        const QVariantList &g = grupy[w];
        const Currency q = amt(g[2]).roundHalfAwayFromZero(magazyn::g().MiejscaIlosci);
        const Currency n = amt(g[4]), b = amt(g[5]);
        const QString stawka = txt(g[6]);
        QString nazwa = txt(g[0]);
        const bool usluga = !g[8].isNull() && g[8].toBool();
        if (usluga) {
            // the dictionary's name; a service gone from it keeps the line's name
            RecordSet u = db.query(u"SELECT NAZWA FROM uslugi WHERE INDEKS=?"_s, {txt(g[1])});
            if (!u.eof())
                nazwa = tekst(u, u"NAZWA");
        }
        ustaw(dane, K::Nazwa, w, nazwa);
        ustaw(dane, K::Indeks, w, txt(g[1]));
        ustaw(dane, K::Ilosc, w, cur(q));
        ustaw(dane, K::Jm, w, txt(g[3]));
        ustaw(dane, K::Netto, w, cur(n));
        ustaw(dane, K::Vat, w, stawka);
        ustaw(dane, K::Brutto, w, cur(b));
        if (netto) {
            const Currency wn = q * n;
            const Currency wv = basMain::ObliczVat(stawka, wn, 0);
            ustaw(dane, K::WartNetto, w, cur(wn));
            ustaw(dane, K::WartVat, w, cur(wv));
            ustaw(dane, K::WartBrutto, w, cur(toGrosz(wv + wn)));
        } else {
            const Currency wb = q * b;
            const Currency wv = basMain::ObliczVat(stawka, wb, 1);
            ustaw(dane, K::WartBrutto, w, cur(wb));
            ustaw(dane, K::WartVat, w, cur(wv));
            ustaw(dane, K::WartNetto, w, cur(toGrosz(wb - wv)));
        }
        ustaw(dane, K::Rabat, w, cur(Currency()));
        ustaw(dane, K::PKWiU, w, txt(g[7]));
        ustaw(dane, K::Usluga, w, usluga ? u"T"_s : QString());
        ustaw(dane, K::KodKreskowy, w, QString());
    }
    return dane;
}

} // namespace

bool PokazDokumentZbiorczy(SalesEditor &e, SalesLines &l, qint32 Typ, const QList<qint32> &ids)
{
    platform::db::Database *db = g().BazaDanych;
    const QList<Zrodlo> wybrane = db ? zrodla(*db, ids) : QList<Zrodlo>();
    if (wybrane.isEmpty()) {
        platform::ui::MsgBox(u"Nie wybrano żadnych dokumentów"_s);
        e.WyczyscDokument(l);
        return false;
    }
    QList<qint32> idZrodel;
    for (const Zrodlo &z : wybrane)
        idZrodel.append(z.id);
    // A document taken into a collective already, or corrected, is no source: nothing is built.
    // (The save checks them again inside its transaction.)
    if (const QStringList przeszkody = DokumentyZbiorcze::przeszkody(*db, idZrodel); !przeszkody.isEmpty()) {
        platform::ui::MsgBox(przeszkody.join(u"\r\n"_s), platform::ui::vbExclamation, u"Dokument zbiorczy"_s);
        e.WyczyscDokument(l);
        return false;
    }

    // A new document, clean of whatever the editor held.
    e.resetWithoutNumber(l);
    RecordSet pierwszy = db->query(u"SELECT * FROM dokumenty_sprzedazy WHERE id=?"_s, {idZrodel.first()});
    // The first source's price direction, for this document only; a receipt is reckoned from
    // gross whatever direction its prices were typed in.
    const bool kierNetto = pierwszy.isNull(u"KierCenNetto") ? g().CenyOdNetto : pierwszy.getBool(u"KierCenNetto");
    e.CenyNettoDokumentu = !KwotyParagonu::odBrutto(tekst(pierwszy, u"RODZAJ"), kierNetto);
    e.TrybDokumentu = 0;
    e.IdDokumentu = 0;
    e.DataDokumentu = e.DataTransakcji = QDate::currentDate();
    if (Typ == 0 || Typ == 3)
        e.TypDokumentu = 1;
    else if (Typ == 1)
        e.TypDokumentu = 2;
    e.NieSciagajZMagazynu = true;
    e.Korekta = false;
    e.NiePatrz = false;
    e.UpdateCommandLabel();
    pierwszy = RecordSet();
    // the buyer and the header of the first source that names a buyer (a receipt may name none)
    RecordSet zNabywca = db->query(u"SELECT * FROM dokumenty_sprzedazy WHERE id=?"_s, {naglowkowy(*db, idZrodel)});
    naglowek(e, zNabywca);
    zNabywca = RecordSet();

    e.txtListaDoDok.clear();
    for (const Zrodlo &z : wybrane)
        e.txtListaDoDok += z.lista;
    e.txtListaDoDokEnabled = true;

    int wiersze = 0;
    UnbGridStore::Table dane = linie(*db, idZrodel, e.CenyNettoDokumentu, wiersze);

    // The totals the lines give, as the save stores them; paid what the sources were paid.
    const EditorTotals razem = computeTotals(dane, wiersze, e.KwotyOdNetto(), e.chkEksport);
    e.UstawIloscRazem(razem.sumaIlosci);
    e.Netto = amountText(razem.netto);
    e.Brutto = amountText(razem.brutto);
    e.Vat = amountText(razem.vat);
    // what the sources stated, to the grosz, as the save stores it
    const QList<PozycjaDokumentu> pozycje = PozycjeZTabeli(dane, wiersze);
    const bool odNetto = e.CenyNettoDokumentu;
    if (const std::optional<SumyDokumentu> s =
            DokumentyZbiorcze::sumyZrodel(*db, idZrodel, pozycje, sumySprzedazy(pozycje, odNetto, odNetto))) {
        e.Netto = amountText(s->WARTOSC_NETTO);
        e.Brutto = amountText(s->WARTOSC_BRUTTO);
        e.Vat = amountText(s->WARTOSC_VAT);
        // the merged lines show what the save stores: the last line of each rate takes what the
        // rate's lines differ from the sources' figures
        QList<DokumentyZbiorcze::KwotyLinii> kwoty;
        const auto amt = [&](int kolumna, int w) { return cellAmount(dane[kolumna][w]).value_or(Currency()); };
        for (int w = 0; w < wiersze; ++w)
            kwoty.append({dane[K::Vat][w].toString(), amt(K::WartNetto, w), amt(K::WartVat, w), amt(K::WartBrutto, w)});
        for (const auto &[w, roznica] : DokumentyZbiorcze::wyrownanieLinii(kwoty, *s)) {
            const int wiersz = int(w);
            ustaw(dane, K::WartNetto, wiersz, QVariant::fromValue(amt(K::WartNetto, wiersz) + roznica.netto));
            ustaw(dane, K::WartVat, wiersz, QVariant::fromValue(amt(K::WartVat, wiersz) + roznica.vat));
            ustaw(dane, K::WartBrutto, wiersz, QVariant::fromValue(amt(K::WartBrutto, wiersz) + roznica.brutto));
        }
    }
    l.DataAllSet(dane, wiersze);
    e.LinieZrodel = wiersze;
    e.DaneZrodel = dane;
    RecordSet sumy = db->query(u"SELECT SUM(ILE_ZAPLACONO) AS Z FROM dokumenty_sprzedazy WHERE id IN (%1)"_s.arg(
                                   znaki(idZrodel.size())),
                               wartosci(idZrodel));
    e.ZaplataZrodel = kwota(sumy, u"Z");
    e.ZaplaconoNajmniej = e.ZaplataZrodel;
    e.txtZaplacono = amountText(e.ZaplataZrodel);
    e.ZrodlaZbiorczego = idZrodel;
    e.cmdWystaw = true;
    return true;
}

void ZachowajLinieZrodel(SalesEditor &e, const SalesLines &l, qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    const QList<qint32> zrodla = db ? DokumentyZbiorcze::zrodlaZbiorczego(*db, id) : QList<qint32>();
    if (zrodla.isEmpty())
        return;
    int wiersze = 0;
    linie(*db, zrodla, e.CenyNettoDokumentu, wiersze);
    e.LinieZrodel = std::min(wiersze, l.Rows());
    e.DaneZrodel = l.MyData();
    for (QVariantList &kolumna : e.DaneZrodel) { // those lines and a spare one
        kolumna.resize(e.LinieZrodel);
        kolumna.append(QVariant());
    }
}

} // namespace magazyn
