/*
 * Copies the goods of one DOS warehouse table into TOWARY in a single pass and a single
 * transaction. One entry point opens the table from the DOS folder and hands it to the other,
 * which checks the required columns and then puts each record through a chain of tests. A record
 * that fails is counted under the first reason met; one that passes is inserted together with the
 * move of its opening quantity. Counts and sample codes gather in one WynikImportuTowarow, which
 * is turned into a message after the commit. A failure during the pass returns a blank result
 * instead.
 */
#include "magazyn/import_export/ImportTowarow.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/core/basMain.h"
#include "magazyn/import_export/DaneDos.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dbase/DbaseTable.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;
using platform::dbase::DbaseError;
using platform::dbase::Table;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

// A longer index causes the record to be skipped, since cutting could make two different codes
// equal. The other three are lengths to cut to.
constexpr int DlugoscIndeksu = 30;
constexpr int DlugoscNazwy = 30;
constexpr int DlugoscJm = 10;
constexpr int DlugoscSww = 15;

// Columns of a DOS goods record, -1 when the file lacks one.
struct KolumnyTowarow {
    int indeks, nazwa, miara, ilosc, sww, minimum, cenaSprz, cenaSpBr, cenaZak, vat, dataWe;
    // The positions are looked up once for the table, so the loop over records does not search for
    // columns by name.
    explicit KolumnyTowarow(const Table &t)
        : indeks(t.fieldIndex(u"indeks")), nazwa(t.fieldIndex(u"nazwa")), miara(t.fieldIndex(u"miara")),
          ilosc(t.fieldIndex(u"ilosc")), sww(t.fieldIndex(u"sww")), minimum(t.fieldIndex(u"minimum")),
          cenaSprz(t.fieldIndex(u"cena_sprz")), cenaSpBr(t.fieldIndex(u"cena_sp_br")),
          cenaZak(t.fieldIndex(u"cena_zak")), vat(t.fieldIndex(u"vat")), dataWe(t.fieldIndex(u"data_we"))
    { }
};

QVariant poleTowaru(const Table &t, qsizetype rekord, int kolumna)
{
    // A missing column reads as Null, just like an empty field, so the code after it treats both
    // alike.
    return kolumna < 0 ? QVariant() : t.value(rekord, kolumna);
}

QVariant kwotaTowaru(const Table &t, qsizetype rekord, int kolumna)
{
    // Text that is no amount would become 0 here as well, so a record has to pass nieczytelnePola
    // before its amounts are taken through this.
    const std::optional<Currency> k = DaneDos::Kwota(poleTowaru(t, rekord, kolumna));
    return QVariant::fromValue(k.value_or(Currency()));
}

// The company's own text of the rate a DOS record gives: the same text without regard to letter
// case, or the same number ("7" and "7,00"); nothing for a rate the company does not use.
std::optional<QString> stawkaFirmy(const QString &stawka)
{
    // A rate that is not a number, such as "zw", leaves this empty and can then match only as
    // text.
    const std::optional<Currency> liczba = platform::text::parseAmount(stawka);
    for (const QString &znana : basMain::GetListaStala(2)) {
        const QString z = znana.trimmed();
        if (z.isEmpty())
            continue;
        if (z.compare(stawka, Qt::CaseInsensitive) == 0)
            return z;
        // The test of `liczba` matters: two texts that are no numbers both give an empty optional,
        // and these compare equal, so "zw" would otherwise match any other rate written in
        // letters.
        if (liczba && platform::text::parseAmount(z) == liczba)
            return z;
    }
    return std::nullopt;
}

// The number and date fields of the record that hold what cannot be read, by their DOS names:
// never taken as 0 or today. The purchase price is read from its text, the others as numbers.
QStringList nieczytelnePola(const Table &t, qsizetype r, const KolumnyTowarow &k)
{
    QStringList pola;
    const auto sprawdz = [&](int kolumna, QStringView nazwa, bool czyta) {
        // A column the file lacks is not reported, and the first test also keeps its -1 from being
        // passed to the table.
        if (kolumna >= 0 && (t.unreadable(r, kolumna) || !czyta))
            pola.append(nazwa.toString());
    };
    const auto liczba = [&](int kolumna) {
        const QVariant v = poleTowaru(t, r, kolumna);
        // Null counts as readable: an empty field is a missing value, not a damaged one.
        return v.isNull() || DaneDos::Kwota(v).has_value();
    };
    QString zakup = DaneDos::Tekst(poleTowaru(t, r, k.cenaZak));
    sprawdz(k.ilosc, u"ilosc", liczba(k.ilosc));
    sprawdz(k.minimum, u"minimum", liczba(k.minimum));
    sprawdz(k.cenaSprz, u"cena_sprz", liczba(k.cenaSprz));
    sprawdz(k.cenaSpBr, u"cena_sp_br", liczba(k.cenaSpBr));
    sprawdz(k.cenaZak, u"cena_zak", basForm::KwotaZTekstu(zakup).has_value());
    // There is no parsing test for the date, so only the table's own verdict on the field decides.
    sprawdz(k.dataWe, u"data_we", true);
    return pola;
}

// The text cut to its column, counted when it was longer.
QString przytnij(const QString &tekst, int dlugosc, int &licznik)
{
    if (tekst.size() <= dlugosc)
        return tekst;
    ++licznik;
    return tekst.left(dlugosc);
}

// "A1, B2, C3" and, beyond the codes named, how many more.
QString indeksy(const QStringList &nazwane, int wszystkich)
{
    QString t = nazwane.join(u", "_s);
    // With 8 records and the first 5 codes kept, the text ends in " i 3 innych".
    if (wszystkich > nazwane.size())
        t += u" i %1 innych"_s.arg(wszystkich - nazwane.size());
    return t;
}

// The first sentence gives the count for every reason to skip; the later ones name the codes,
// rates or fields behind them. When nothing was skipped or cut, no box appears.
void pokazPodsumowanieTowarow(const WynikImportuTowarow &w)
{
    const QString pominiete = DaneDos::Wyliczenie({{u"bez stawki VAT"_s, w.bezStawki},
                                                   {u"bez indeksu"_s, w.bezIndeksu},
                                                   {u"z indeksem dłuższym niż 30 znaków"_s, w.dlugiIndeks},
                                                   {u"ze stawką VAT, której nie ma w ustawieniach"_s, w.nieznanaStawka},
                                                   {u"z nieczytelną liczbą lub datą"_s, w.nieczytelne},
                                                   {u"z indeksem, który już jest w tym magazynie"_s, w.istniejace},
                                                   {u"z indeksem powtórzonym w pliku"_s, w.powtorzone}});
    const QString skrocone = DaneDos::Wyliczenie(
        {{u"nazwy do 30 znaków"_s, w.cieteNazwy}, {u"jednostki miary do 10 znaków"_s, w.cieteJm}});
    QStringList zdania;
    if (!pominiete.isEmpty())
        zdania.append(u"Pominięte towary: "_s + pominiete + u'.');
    if (w.dlugiIndeks > 0)
        zdania.append(u"Indeksy dłuższe niż 30 znaków: "_s + indeksy(w.dlugieIndeksy, w.dlugiIndeks) + u'.');
    if (w.nieznanaStawka > 0)
        zdania.append(u"Stawki VAT, których nie ma w ustawieniach firmy: "_s + w.nieznaneStawki.join(u", "_s) + u'.');
    if (w.nieczytelne > 0)
        zdania.append(u"Towary z nieczytelną wartością (indeks i pole): "_s +
                      indeksy(w.nieczytelnePola, w.nieczytelne) + u'.');
    if (w.istniejace > 0)
        zdania.append(u"Indeksy, które już są w tym magazynie (ich stan nie został zmieniony): "_s +
                      indeksy(w.istniejaceIndeksy, w.istniejace) + u'.');
    if (w.powtorzone > 0)
        zdania.append(u"Indeksy powtórzone w pliku (bez względu na wielkość liter; przyjęto pierwszy rekord): "_s +
                      indeksy(w.powtorzoneIndeksy, w.powtorzone) + u'.');
    if (!skrocone.isEmpty())
        zdania.append(u"Skrócone: "_s + skrocone + u'.');
    if (!zdania.isEmpty())
        MsgBox(zdania.join(u"\r\n"_s), platform::ui::vbInformation);
}

} // namespace

QString PlikTowarow(qint16 numerPunktu) { return u"tow%1.dbf"_s.arg(numerPunktu, 2, 10, QChar(u'0')); }

// Returns with `ok` false and no counts when a required column is missing or the transaction
// fails. Records that are merely skipped do not prevent success.
WynikImportuTowarow ImportujTowary(const Table &towary, qint32 magazyn, platform::db::Database &db, QDate dzis)
{
    WynikImportuTowarow w;
    const KolumnyTowarow k(towary);
    // Only these two columns are required. The others may be absent: without "minimum", for
    // example, STAN_MINIMALNY is stored as 0.
    for (const auto &[kolumna, nazwa] : {std::pair{k.indeks, u"indeks"_s}, std::pair{k.vat, u"vat"_s}}) {
        if (kolumna < 0) {
            DaneDos::PokazBlad(
                DbaseError(platform::dbase::ErrorNo::NoSuchField,
                           u"Brak pola %1 w pliku %2."_s.arg(nazwa, QDir::toNativeSeparators(towary.path()))));
            return w;
        }
    }

    try {
        platform::db::Transaction t(db);
        // Kept so that a code found in the database can be told apart: one stored earlier by this
        // pass is a repetition in the file, any other was there before.
        QSet<qint64> dodane; // the rows this import added
        for (qsizetype r = 0; r < towary.recordCount(); ++r) {
            const QVariant vat = towary.value(r, k.vat);
            // Each test ends in `continue`, so a record with several faults is counted once, under
            // the first. One with neither rate nor index counts only as lacking a rate.
            if (vat.isNull()) {
                ++w.bezStawki;
                continue;
            }
            const QString stawkaDos = DaneDos::Tekst(vat).trimmed();
            const QString indeks = DaneDos::Tekst(towary.value(r, k.indeks)).trimmed();
            if (indeks.isEmpty()) {
                ++w.bezIndeksu;
                continue;
            }
            if (indeks.size() > DlugoscIndeksu) {
                // The count goes on for every such record while the list stops at the first five
                // codes; the summary works out the remainder from the two.
                if (w.dlugiIndeks++ < WynikImportuTowarow::NazwanychIndeksow)
                    w.dlugieIndeksy.append(indeks);
                continue;
            }
            const std::optional<QString> znana = stawkaFirmy(stawkaDos);
            if (!znana) {
                ++w.nieznanaStawka;
                // Each rate is listed once however many records carry it, while the count above is
                // of records.
                if (!w.nieznaneStawki.contains(stawkaDos))
                    w.nieznaneStawki.append(stawkaDos);
                continue;
            }
            // From here on the company's own spelling is used: if the file has "7,00" and the
            // settings have "7", the row stores "7".
            const QString &stawka = *znana;
            // Has to come before the amounts are converted below, where an unreadable value would
            // silently turn into 0.
            if (const QStringList pola = nieczytelnePola(towary, r, k); !pola.isEmpty()) {
                if (w.nieczytelne++ < WynikImportuTowarow::NazwanychIndeksow)
                    w.nieczytelnePola.append(u"%1 (%2)"_s.arg(indeks, pola.join(u", "_s)));
                continue;
            }
            // the code as the database compares it, in the warehouse imported into (found by the
            // code's index: the warehouse's would read every lot of the warehouse)
            if (const QVariant jest = db.scalar(u"SELECT ID FROM TOWARY WHERE INDEKS = ? AND +NR_MAGAZYNU = ? LIMIT 1"_s,
                                                {indeks, magazyn});
                jest.isValid()) {
                // The query sees rows inserted in this open transaction, so the first record with
                // a code is stored and later ones with that code end up here.
                const bool zPliku = dodane.contains(jest.toLongLong());
                ++(zPliku ? w.powtorzone : w.istniejace);
                QStringList &indeksy = zPliku ? w.powtorzoneIndeksy : w.istniejaceIndeksy;
                if (indeksy.size() < WynikImportuTowarow::NazwanychIndeksow)
                    indeksy.append(indeks);
                continue;
            }

            QString tekstZakupu = DaneDos::Tekst(poleTowaru(towary, r, k.cenaZak));
            // The net price comes from the file and the gross price is worked out from it and the
            // rate. The VAT stored below is their difference, so net and VAT always add up to
            // gross: 10,00 and 12,30 give 2,30.
            const Currency netto = basForm::NaKwote(tekstZakupu);
            const Currency brutto = otherPurchasePrice(netto, stawka, true);
            // A Null or a missing column does not have the date type, and DATA_ZAKUPU then takes
            // `dzis`.
            const QVariant dataWe = poleTowaru(towary, r, k.dataWe);
            platform::db::FieldValues v = {
                {u"INDEKS"_s, indeks},
                {u"DZIAL_TOWAROWY"_s, 1},
                {u"STAN_MINIMALNY"_s, kwotaTowaru(towary, r, k.minimum)},
                {u"RODZAJ_TOWARU"_s, u"H"_s},
                {u"NR_MAGAZYNU"_s, magazyn},
                {u"CENA_SN_1"_s, kwotaTowaru(towary, r, k.cenaSprz)},
                {u"CENA_SB_1"_s, kwotaTowaru(towary, r, k.cenaSpBr)},
                {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(netto)},
                {u"WARTOSC_VAT"_s, QVariant::fromValue(brutto - netto)},
                {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(brutto)},
                {u"DATA_ZAKUPU"_s, dataWe.metaType() == QMetaType::fromType<QDate>() ? dataWe.toDate() : dzis},
                {u"VAT_S"_s, stawka},
                {u"VAT_Z"_s, stawka},
            };
            // A Null name leaves NAZWA out of the row. A name present is trimmed before it is
            // measured, so spaces around it do not count as a cut.
            if (const QVariant nazwa = poleTowaru(towary, r, k.nazwa); !nazwa.isNull())
                v.append({u"NAZWA"_s, przytnij(DaneDos::Tekst(nazwa).trimmed(), DlugoscNazwy, w.cieteNazwy)});
            if (k.miara >= 0)
                v.append({u"JM"_s, przytnij(DaneDos::Tekst(towary.value(r, k.miara)), DlugoscJm, w.cieteJm)});
            // Both quantities start equal because nothing has been issued from the new lot yet.
            // Without a quantity in the file neither column is set, and no move is recorded
            // further down.
            if (const auto ilosc = DaneDos::Kwota(poleTowaru(towary, r, k.ilosc))) {
                v.append({u"ILOSC"_s, QVariant::fromValue(*ilosc)});
                v.append({u"ILOSC_CALKOWITA"_s, QVariant::fromValue(*ilosc)});
            }
            if (k.sww >= 0)
                v.append({u"SWW"_s, DaneDos::Tekst(towary.value(r, k.sww)).left(DlugoscSww)});
            const qint64 id = db.insert(u"TOWARY"_s, v);
            // The move refers to the new row's ID, so it can only follow the insert. It stays
            // inside the transaction so that the lot and its move are kept or dropped together.
            if (const auto ilosc = DaneDos::Kwota(poleTowaru(towary, r, k.ilosc)))
                LotRecords::recordOwnMove(db, qint32(id), true, *ilosc);
            // Must follow the insert within the same turn of the loop, or a repetition of this
            // code in the next record would be reported as held before the import.
            dodane.insert(id);
            ++w.dodane;
        }
        t.commit();
    } catch (const std::exception &e) {
        // the engine's errors are in the workspace's list; anything else joins them
        platform::db::Workspace *ws = db.workspace() ? db.workspace() : g().ObszarRoboczy;
        if (ws && !dynamic_cast<const platform::db::DbError *>(&e))
            ws->addError({0, QString::fromStdString(e.what())});
        MsgBox(u"Błąd. Anuluję transakcję."_s, platform::ui::vbInformation, u"Błąd"_s);
        Okno().ShowError(ws);
        // The counters gathered so far are thrown away, since the rows they describe were not
        // committed.
        return WynikImportuTowarow{};
    }
    // Reached only after the commit, so `ok` and the summary speak of rows that are really stored.
    w.ok = true;
    Zmiany::Towary();
    pokazPodsumowanieTowarow(w);
    return w;
}

WynikImportuTowarow ImportujTowary(const platform::dbase::Folder &dos, qint16 numerPunktu, qint32 magazyn,
                                   platform::db::Database &db, QDate dzis)
{
    // Held in an optional so that only the opening is covered by this `try`; the import runs
    // outside it and deals with its own failures.
    std::optional<Table> towary;
    try {
        towary = dos.table(PlikTowarow(numerPunktu));
    } catch (const DbaseError &e) {
        DaneDos::PokazBlad(e);
        return {};
    }
    return ImportujTowary(*towary, magazyn, db, dzis);
}

} // namespace magazyn
