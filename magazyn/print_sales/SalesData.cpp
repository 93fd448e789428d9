/*
 * Gathers what a printed sales document needs into one DokumentSprzedazyDoWydruku value. The
 * header row is read first, because its lista_towarowa selects the lines; goods and service cards
 * then supply what the lines do not hold, and the firm's data, the print settings and the program
 * globals are added last. The small readers ahead of the loader turn a missing column or a Null
 * into a default, so databases with differing columns go through the same path.
 */
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include "common/print/basPrint.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QHash>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukSprzedaz {

namespace {

// Columns an older database may lack, or that may hold Null, read as empty or 0.
QString str(const RecordSet &rs, QStringView column)
{
    const int i = rs.findColumn(column);
    return i < 0 || rs.isNull(i) ? QString() : rs.getString(i);
}

// Reduces a column to an int whatever type the driver delivers. Fractions are cut, not rounded,
// for text and Currency: a Currency of 12.75 gives 12. A true Boolean gives -1, so a test such as
// == 1 on the result does not hold for it.
int num(const RecordSet &rs, QStringView column)
{
    const int i = rs.findColumn(column);
    if (i < 0 || rs.isNull(i))
        return 0;
    const QVariant v = rs.value(i);
    // Text is handled before the final toInt(), which returns 0 for a string that is not wholly a
    // number.
    if (v.typeId() == QMetaType::QString)
        return int(common::basPrint::leadingNumber(v.toString()));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>())
        return int(v.value<Currency>().toDouble());
    return v.toInt();
}

Currency cur(const RecordSet &rs, QStringView column)
{
    const int i = rs.findColumn(column);
    return i < 0 || rs.isNull(i) ? Currency() : rs.getCurrency(i);
}

QDate date(const RecordSet &rs, QStringView column)
{
    const int i = rs.findColumn(column);
    return i < 0 || rs.isNull(i) ? QDate() : rs.getDate(i);
}

// `missing` is the answer both for an absent column and for a Null; a stored false is still
// returned as false.
bool yes(const RecordSet &rs, QStringView column, bool missing = false)
{
    const int i = rs.findColumn(column);
    if (i < 0 || rs.isNull(i))
        return missing;
    return rs.getBool(i);
}

// A Boolean setting is on only when true (-1); the integer ones at 1.
bool settingIs(const QString &name, int value)
{
    // The type is checked first because QVariant would convert true to 1. With a Boolean true,
    // value -1 matches and value 1 does not; with false only 0 matches. An unset or non-numeric
    // setting fails the conversion and matches nothing.
    const QVariant v = basMain::GetParametr(name);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? value == -1 : value == 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && n == value;
}

// Number 0 stands for no customer and is answered without a query; a number with no card gives an
// empty text as well.
QString regonOf(Database &db, qint64 customer)
{
    if (customer == 0)
        return {};
    RecordSet rs = db.query(u"SELECT * FROM kontrahenci WHERE id = ?"_s, {customer});
    return rs.eof() ? QString() : str(rs, u"REGON").trimmed();
}

// A party's REGON as its document stored it; a document stored without one (Null) reads the
// customer's card.
QString storedRegon(Database &db, const RecordSet &rs, QStringView column, QStringView customer)
{
    // Only a missing column or a Null falls through to the customer's card. An empty text counts
    // as stored and is returned empty, so a later change on the card does not show up on such a
    // document.
    const int i = rs.findColumn(column);
    if (i >= 0 && !rs.isNull(i))
        return rs.getString(i).trimmed();
    return regonOf(db, num(rs, customer));
}

// Second name line: the stored one, the older column where that is empty.
QString secondLine(const RecordSet &rs, QStringView column, QStringView older)
{
    // Trimming comes before the test, so a line made of spaces also gives way to the older column.
    const QString line = str(rs, column).trimmed();
    return line.isEmpty() ? str(rs, older).trimmed() : line;
}

// What one goods or service card adds to a line. The defaults double as the answer for a line
// whose card is not found: no group and no further names.
struct Lookup {
    int gtu = 0;
    QString opis[3], nazwa[3];
};

} // namespace

// Builds the whole value for document `id`. The header's record set lives in its own block, so it
// is closed before the lines are queried and the name `rs` is free for them.
DokumentSprzedazyDoWydruku loadDokumentSprzedazy(Database &db, qint64 id)
{
    DokumentSprzedazyDoWydruku d;
    d.id = id;
    {
        RecordSet rs =
            documentRow(db, u"SELECT * FROM dokumenty_sprzedazy WHERE id = ?"_s, id, u"dokument sprzedaży"_s);
        d.rodzaj = str(rs, u"rodzaj");
        d.nr_rozszerzenie = str(rs, u"nr_rozszerzenie");
        d.data_dokumentu = date(rs, u"data_dokumentu");
        d.data_transakcji = date(rs, u"data_transakcji");
        d.data_transakcji_do = date(rs, u"data_transakcji_do");
        d.Forma_platnosci = str(rs, u"Forma_platnosci");
        d.w_ciagu_dni = num(rs, u"w_ciagu_dni");
        d.data_platnosci = date(rs, u"data_platnosci");
        d.Miasto = str(rs, u"Miasto");
        d.PRZEDSTAWICIEL = str(rs, u"PRZEDSTAWICIEL");
        d.WYSTAWIAJACY = str(rs, u"WYSTAWIAJACY");
        d.do_dok = str(rs, u"do_dok");
        d.lista_towarowa = num(rs, u"lista_towarowa");
        d.nabywca1 = str(rs, u"klient_nazwa");
        d.nabywca2 = secondLine(rs, u"klient_nazwa2", u"KLIENT_NAZWA1");
        d.klient_ulica = str(rs, u"klient_ulica");
        d.klient_kod = str(rs, u"klient_kod");
        d.klient_miasto = str(rs, u"klient_miasto");
        d.klient_nip2 = str(rs, u"klient_nip2");
        d.platnik1 = str(rs, u"platnik_nazwa");
        d.platnik2 = secondLine(rs, u"platnik_nazwa2", u"platnik_nazwa1");
        d.platnik_ulica = str(rs, u"platnik_ulica");
        d.platnik_kod = str(rs, u"platnik_kod");
        d.platnik_miasto = str(rs, u"platnik_miasto");
        d.platnik_nip2 = str(rs, u"platnik_nip2");
        d.nr_rej = str(rs, u"nr_rej");
        d.srodek_transportu = str(rs, u"srodek_transportu");
        d.wartosc_netto = cur(rs, u"wartosc_netto");
        d.wartosc_vat = cur(rs, u"wartosc_vat");
        d.wartosc_brutto = cur(rs, u"wartosc_brutto");
        d.ile_zaplacono = cur(rs, u"ile_zaplacono");
        // Six rate slots, stored in numbered columns: k = 0 reads vat1, netto1, vat1_w and
        // brutto1, and k = 5 reads vat6, netto6, vat6_w and brutto6.
        for (int k = 0; k < 6; ++k) {
            const QString n = QString::number(k + 1);
            d.sloty[k] = {str(rs, u"vat"_s + n), cur(rs, u"netto"_s + n), cur(rs, u"vat"_s + n + u"_w"_s),
                          cur(rs, u"brutto"_s + n)};
        }
        d.eksport = num(rs, u"eksport");
        d.RODZAJ_EKSPORTU = num(rs, u"RODZAJ_EKSPORTU");
        d.VAT_MARZA = num(rs, u"VAT_MARZA");
        d.TYPMARZY = num(rs, u"TYPMARZY");
        d.odwrotne = num(rs, u"odwrotne");
        d.mechanizm = num(rs, u"mechanizm");
        d.TP = num(rs, u"TP");
        d.PROCEDURY = num(rs, u"PROCEDURY");
        d.SYMBOL = str(rs, u"SYMBOL");
        // str() makes Null and empty text look alike, but Waluta() treats them differently, so the
        // Null is recorded apart. A missing SYMBOL column does not count as Null. The column test
        // must stay first, as isNull() is asked by name only once the column is known to exist.
        d.SYMBOL_null = rs.findColumn(u"SYMBOL") >= 0 && rs.isNull(u"SYMBOL");
        d.KURS = cur(rs, u"KURS");
        d.DATA_KURSU = date(rs, u"DATA_KURSU");
        // Documents without their own price direction take the program's current one.
        d.KierCenNetto = yes(rs, u"KierCenNetto", g().CenyOdNetto);
        d.DodOpis = {str(rs, u"DodOpis"), str(rs, u"DodOpis2"), str(rs, u"DodOpis3"), str(rs, u"DodOpis4"),
                     str(rs, u"DodOpis5")};
        // REGON is looked up only when there is no NIP, which spares the query on the customer's
        // card; the header prints it only in that case too.
        d.klient_regon = d.klient_nip2.isEmpty() ? storedRegon(db, rs, u"klient_regon", u"nr_klienta") : QString();
        d.platnik_regon =
            d.platnik_nip2.isEmpty() ? storedRegon(db, rs, u"platnik_regon", u"nr_platnika") : QString();
    }

    QHash<QString, Lookup> seen; // one lookup per goods or service
    // Ordering by id fixes the sequence of d.pozycje, and with it the printed line numbers and the
    // split into pages.
    RecordSet rs = db.query(u"SELECT * FROM listy_towarowe_sprzedazy WHERE nr_listy = ? ORDER BY id"_s,
                            {d.lista_towarowa});
    for (; !rs.eof(); rs.next()) {
        PozycjaSprzedazy p;
        p.nazwa = str(rs, u"nazwa");
        p.indeks = str(rs, u"indeks");
        p.jm = str(rs, u"jm");
        p.sww = str(rs, u"sww");
        p.sww2 = str(rs, u"sww2");
        p.vat_stawka = str(rs, u"vat_stawka");
        p.USLUGA_JEST = yes(rs, u"USLUGA_JEST");
        p.USLUGA_NAZWA = str(rs, u"USLUGA_NAZWA");
        p.ilosc = cur(rs, u"ilosc");
        p.cena_sprzedazy_n = cur(rs, u"cena_sprzedazy_n");
        p.cena_sprzedazy_b = cur(rs, u"cena_sprzedazy_b");
        p.W_CENA_SPRZEDAZY_N = cur(rs, u"W_CENA_SPRZEDAZY_N");
        p.W_CENA_SPRZEDAZY_B = cur(rs, u"W_CENA_SPRZEDAZY_B");
        p.W_VAT_WARTOSC = cur(rs, u"W_VAT_WARTOSC");
        p.Rabat = cur(rs, u"Rabat");

        const QString name = p.USLUGA_JEST ? p.USLUGA_NAZWA : p.nazwa;
        // The U or T prefix keeps a service apart from goods of the same name. The zero character
        // separates name from index, so name "AB" with index "C" and name "A" with index "BC" do
        // not share a key.
        const QString key = (p.USLUGA_JEST ? u"U"_s : u"T"_s) + name + QChar(0) + p.indeks;
        auto it = seen.find(key);
        if (it == seen.end()) {
            Lookup l;
            // The two queries name their conditions in opposite order, so the parameter lists
            // differ too; keep each list in step with its own placeholders.
            RecordSet found = db.query(p.USLUGA_JEST ? u"SELECT * FROM uslugi WHERE nazwa = ? AND indeks = ? LIMIT 1"_s
                                                     : u"SELECT * FROM towary WHERE indeks = ? AND nazwa = ? LIMIT 1"_s,
                                       p.USLUGA_JEST ? QVariantList{name, p.indeks} : QVariantList{p.indeks, name});
            if (!found.eof()) {
                l.gtu = num(found, u"gtu");
                if (p.USLUGA_JEST) {
                    for (int k = 0; k < 3; ++k) {
                        // The further names are numbered from 2: k = 0 reads NAZWA_2 and
                        // NAZWA_2_OPIS, k = 2 reads NAZWA_4 and NAZWA_4_OPIS.
                        const QString n = QString::number(k + 2);
                        l.opis[k] = str(found, u"NAZWA_"_s + n + u"_OPIS"_s);
                        l.nazwa[k] = str(found, u"NAZWA_"_s + n);
                    }
                }
            }
            // A card that was not found is stored as well, so repeated lines do not query for it
            // again.
            it = seen.insert(key, l);
        }
        // the group the line was issued with; a line stored without one takes its card's
        const int gtu = rs.findColumn(u"GTU");
        // A stored 0 is kept as it is; only a Null or a missing column takes the card's group.
        p.gtu = gtu >= 0 && !rs.isNull(gtu) ? rs.getInt(gtu) : it->gtu;
        p.NAZWA_2_OPIS = it->opis[0];
        p.NAZWA_2 = it->nazwa[0];
        p.NAZWA_3_OPIS = it->opis[1];
        p.NAZWA_3 = it->nazwa[1];
        p.NAZWA_4_OPIS = it->opis[2];
        p.NAZWA_4 = it->nazwa[2];
        d.pozycje.append(p);
    }

    d.firma = loadFirma(db);
    {
        RecordSet f = db.query(u"SELECT * FROM firma"_s);
        d.zaklad_chroniony = yes(f, u"zaklad_chroniony");
        d.METODAKASOWA = num(f, u"METODAKASOWA");
    }

    UstawieniaSprzedazy &u = d.ust;
    u.print_druk_org_kop = settingIs(u"print_druk_org_kop"_s, -1);
    u.print_druk_indeks = settingIs(u"print_druk_indeks"_s, -1);
    u.print_druk_linii = settingIs(u"print_druk_linii"_s, -1);
    u.print_druk_platnika = settingIs(u"print_druk_platnika"_s, -1);
    u.print_paragon_prosty = settingIs(u"print_paragon_prosty"_s, -1);
    u.formatdatasprz = settingIs(u"formatdatasprz"_s, -1);
    u.druksrodektransportu = settingIs(u"druksrodektransportu"_s, -1);
    u.druk_iloscrazem = settingIs(u"druk_iloscrazem"_s, -1);
    // These two are compared with 1, unlike the settings above: a value of -1 or a Boolean true
    // leaves them off.
    u.druk_nettobrutto = settingIs(u"druk_nettobrutto"_s, 1);
    u.druk_wartoscbrutto = settingIs(u"druk_wartoscbrutto"_s, 1);
    for (int k = 0; k < 7; ++k)
        u.print_tekst[k] = basMain::GetParametr(u"print_tekst"_s + QString::number(k)).toString();

    const Globals &gl = g();
    // Filled by position, so the values must stay in the order in which the struct declares its
    // fields.
    d.prog = {gl.PlatnikVat, gl.MalyPodatnik, gl.NumerTekstowy, gl.MarginesGornyDokumentu, gl.DrukLogo,
              int(gl.MiejscaIlosci), QDir(gl.KatalogAplikacji).filePath(u"logo.jpg"_s)};
    return d;
}

} // namespace magazyn::basDrukSprzedaz
