/*
 * Loads a correction for printing and turns document fields into the Polish texts its pages show.
 * loadKorektaSprzedazy gathers the correction, the document it corrects and the oldest document
 * the links lead back to in one KorektaDoWydruku; the text functions then work on that data
 * without touching the database. TabelaStawek builds the rows of a VAT table: the constructor
 * seeds them from the configured rates, dodaj appends rates a document uses beyond these, and sumy
 * adds up a document's amounts per row. Call dodaj for a document before sumy, because sumy passes
 * over amounts whose rate has no row.
 */
#include "magazyn/print_corrections/KorektaSprzedazy.h"

#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"

#include <QSet>

using namespace Qt::StringLiterals;
using magazyn::basSprawdz::DataTekst;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukSprzedaz {

namespace {

// A Yes/No setting that equals false; empty, Null and missing do not.
bool settingIsFalse(const QString &name)
{
    const QVariant v = basMain::GetParametr(name);
    if (v.typeId() == QMetaType::Bool)
        return !v.toBool();
    bool number = false;
    const qint64 n = v.toLongLong(&number);
    // Text "0" parses and counts as false; text such as "false" does not parse, so number stays
    // false and the result is false too.
    return number && n == 0;
}

bool jestKorekta(const QString &rodzaj)
{
    static const QStringList korekty = {u"FVSK"_s, u"RUSK"_s, u"PASK"_s, u"WZSK"_s, u"FPSK"_s};
    return korekty.contains(rodzaj.trimmed());
}

// KOREKTA_DO_DOKUMENTU of a correction; 0 for any other document.
qint64 korektaDo(Database &db, qint64 id)
{
    RecordSet rs = db.query(u"SELECT RODZAJ, KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID = ?"_s, {id});
    // The eof test has to come first, since the fields can be read only from an existing row. The
    // 0 for a missing link ends the walk in loadKorektaSprzedazy.
    return !rs.eof() && jestKorekta(rs.getString(0)) && !rs.isNull(1) ? rs.getLong(1) : 0;
}

} // namespace

KorektaDoWydruku loadKorektaSprzedazy(Database &db, qint64 id)
{
    KorektaDoWydruku k;
    k.IdKorekty = id;
    {
        // The inner block destroys this record set before the loads below use db again.
        RecordSet rs = documentRow(db, u"SELECT * FROM dokumenty_sprzedazy WHERE id = ?"_s, id, u"korekta"_s);
        const int ref = rs.findColumn(u"korekta_do_dokumentu");
        // A missing column and a Null both become 0, and the load of k.korygowany then runs with
        // id 0.
        k.IdKorygowanego = ref < 0 || rs.isNull(ref) ? 0 : rs.getLong(ref);
        const int title = rs.findColumn(u"korekta_nazwa");
        k.korekta_nazwa = title < 0 || rs.isNull(title) ? QString() : rs.getString(title);
    }
    k.korekta = loadDokumentSprzedazy(db, id);
    k.korygowany = loadDokumentSprzedazy(db, k.IdKorygowanego);
    // the chain back to the document it began with; each id once, should links run in a circle
    QSet<qint64> odwiedzone = {id, k.IdKorygowanego};
    // Example: correction 30 corrects 20, itself a correction of invoice 10. The walk starts at
    // 10, stores it in pierwotny and stops, as 10 is no correction. If 20 were an invoice,
    // korektaDo would give 0 and pierwotny would stay unset.
    for (qint64 nastepny = korektaDo(db, k.IdKorygowanego); nastepny != 0 && !odwiedzone.contains(nastepny);) {
        odwiedzone.insert(nastepny);
        RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, KOREKTA_DO_DOKUMENTU "
                                "FROM dokumenty_sprzedazy WHERE ID = ?"_s,
                                {nastepny});
        if (rs.eof())
            break;
        // Each pass overwrites the last one, so the oldest document reached remains; a link to a
        // missing row keeps the one found before it.
        k.pierwotny = NazwanyDokument{rs.getString(0), rs.getString(1), rs.getDate(2)};
        nastepny = jestKorekta(k.pierwotny->rodzaj) && !rs.isNull(3) ? rs.getLong(3) : 0;
    }
    for (int slot = 1; slot <= 6; ++slot)
        k.stawki[size_t(slot - 1)] = Module1::GetStawkaVat(slot);
    // The full date needs the setting to be explicitly false; without the setting, month and year
    // are printed.
    k.pelnaDataSprzedazy = settingIsFalse(u"formatdatasprz"_s);
    return k;
}

QString TytulDokumentuKorekty(const DokumentSprzedazyDoWydruku &d)
{
    // This test comes before the kind, so a seller who is not a VAT payer gets the same title for
    // each kind of correction.
    if (d.prog.PlatnikVat != 1)
        return u"Rachunek korygujący"_s;
    // A document dated 2012-12-31 is still titled "Faktura VAT Korekta", one dated 2013-01-01
    // "Faktura Korekta".
    const bool nowy = d.data_dokumentu.year() >= 2013;
    if (d.rodzaj == u"FVSK"_s) {
        if (d.Forma_platnosci == u"Zaliczka"_s)
            return nowy ? u"Faktura końcowa"_s : u"Faktura VAT końcowa"_s;
        return nowy ? u"Faktura Korekta"_s : u"Faktura VAT Korekta"_s;
    }
    if (d.rodzaj == u"RUSK"_s)
        return u"Faktura Korekta"_s;
    if (d.rodzaj == u"PASK"_s)
        return u"Paragon Korekta"_s;
    return {};
}

QString DataSprzedazyKorekty(const DokumentSprzedazyDoWydruku &d, bool pelnaData)
{
    // The label follows the document date but the value the transaction date: a document of
    // 2013-01-03 for a sale of 2012-12-28 gets the newer label with a 2012 date.
    const QString label =
        d.data_dokumentu.year() >= 2013 ? u"Data zakończenia dostawy/wykonania usługi: "_s : u"Data sprzedaży: "_s;
    const QDate &t = d.data_transakcji;
    if (pelnaData)
        return label + DataTekst(t);
    return label + basSprawdz::NazwaMiesiaca(t.month()) + u'/'
        + (t.isValid() ? QString::number(t.year()) : QString());
}

QString TerminPlatnosciKorekty(const DokumentSprzedazyDoWydruku &d)
{
    const int dni = d.w_ciagu_dni;
    // a correction keeps the due date of the document it corrects, which may have passed, and
    // that document's term
    const QDate termin = d.data_platnosci.isValid() ? d.data_platnosci : d.data_dokumentu.addDays(dni);
    if (dni < 0)
        return u"Termin płatności:  do dnia: "_s + DataTekst(termin);
    // With no stored payment date, a document of 2024-03-01 and 14 days gives "14 dni" and the due
    // date 2024-03-15. Only 1 takes "dzień"; 0 takes "dni".
    return u"Termin płatności:  "_s + QString::number(dni) + (dni == 1 ? u" dzień"_s : u" dni"_s)
        + u"     (do dnia: "_s + DataTekst(termin) + u')';
}

namespace {

QString nazwa(const QString &rodzaj, const QString &numer, qint16 numerTekstowy)
{
    return rodzaj.trimmed() + u' ' + (numerTekstowy == 1 ? rebuiltNumber(numer) : numer.trimmed());
}

} // namespace

QString NumerKorygowanegoTekst(const DokumentSprzedazyDoWydruku &d)
{
    return nazwa(d.rodzaj, d.nr_rozszerzenie, d.prog.NumerTekstowy);
}

QString DokumentKorygowanyTekst(const NazwanyDokument &d, qint16 numerTekstowy)
{
    return u"Dokument korygowany: "_s + nazwa(d.rodzaj, d.nr_rozszerzenie, numerTekstowy) + u" z dnia: "_s
        + DataTekst(d.data_dokumentu);
}

QString WalutaKorekty(const DokumentSprzedazyDoWydruku &d)
{
    // SYMBOL "EUR" prints as "[EUR]" whatever eksport holds; "zł" needs both an empty symbol and
    // eksport other than 1.
    if (d.eksport != 1 && d.SYMBOL.isEmpty())
        return u"zł"_s;
    return u'[' + d.SYMBOL + u']';
}

QString SlowoRodzaju(const QString &rodzaj)
{
    if (rodzaj == u"FVSK"_s || rodzaj == u"FPSK"_s)
        return u"faktury"_s;
    if (rodzaj == u"WZSK"_s)
        return u"WZ"_s;
    if (rodzaj == u"RUSK"_s)
        return u"rachunku"_s;
    if (rodzaj == u"PASK"_s)
        return u"paragonu"_s;
    return {};
}

// Negative when more was paid than the corrected total: 80 less 100 gives -20.
Currency PozostaloKorekty(Currency bruttoPo, Currency zaplacono) { return bruttoPo - zaplacono; }

// ---- the VAT-rate table -----------------------------------------------------------------

TabelaStawek::TabelaStawek(const std::array<QString, 6> &stawki)
{
    const bool rate2 = stawki[1] == u"17"_s;
    for (size_t r = 0; r < 6; ++r) {
        // The second configured rate gets a row up front only when it is "17"; otherwise dodaj
        // adds its row if a document uses it. Labels and keys are appended in pairs, so one index
        // serves both lists.
        if (r == 1 && !rate2)
            continue;
        m_etykiety.append(stawki[r]);
        // Rates 1 to 5 match as configured, rate 6 in upper case.
        m_klucze.append(r == 5 ? stawki[r].toUpper() : stawki[r]);
    }
}

qsizetype TabelaStawek::wiersz(const QString &stawka) const { return m_klucze.indexOf(stawka.toUpper()); }

void TabelaStawek::dodaj(const DokumentSprzedazyDoWydruku &doc)
{
    for (const SlotVat &s : doc.sloty) {
        // The lookup also sees rows appended earlier in this loop, so a rate held by two slots
        // gets one row. Slots with zero netto are skipped here and in sumy alike.
        if (s.netto.isZero() || wiersz(s.stawka) >= 0)
            continue;
        m_etykiety.append(s.stawka);
        m_klucze.append(s.stawka.toUpper());
    }
}

QList<TabelaStawek::Sumy> TabelaStawek::sumy(const DokumentSprzedazyDoWydruku &doc) const
{
    QList<Sumy> rows(m_etykiety.size());
    for (const SlotVat &s : doc.sloty) {
        const qsizetype r = s.netto.isZero() ? -1 : wiersz(s.stawka);
        if (r < 0)
            continue;
        rows[r].netto += s.netto;
        rows[r].vat += s.vat;
        rows[r].brutto += s.brutto;
        // Marks the row as used even if its amounts cancel out, as 100 and -100 would.
        rows[r].uzyty = true;
    }
    return rows;
}

} // namespace magazyn::basDrukSprzedaz
