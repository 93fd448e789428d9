/*
 * Searches the register, shows the rows found as texts, deletes a transfer and gathers the amounts
 * of a day's batch. Szukaj turns the criteria into one query, and ModelRejestru holds its rows and
 * builds each text through TekstWiersza on request. Deletion takes two steps: Pytanie words the
 * question by where the transfer stands in the home-banking file, then Usun compares the listed
 * row with the stored one before deleting. A Wiersz is thus both a line of the list and the record
 * of what the clerk saw.
 */
#include "przelewy/transfers/Rejestr.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/basPrzelewy.h"

using namespace Qt::StringLiterals;

namespace przelewy::Rejestr {

namespace {

// Ends in WHERE, so every user must append a condition. `wiersz` reads the columns by position, so
// their order here and there must change together.
const QString KolumnyWiersza = u"SELECT ID, RODZAJ, DATA_DOKUMENTU, WARTOSC, KLIENT_NAZWA FROM PRZELEWY WHERE "_s;

Wiersz wiersz(const platform::db::RecordSet &rs)
{
    return {rs.getInt(0), qint16(rs.getInt(1)), rs.getDate(2), rs.getCurrency(3), rs.getString(4)};
}

} // namespace

// Builds the row just as Szukaj does, which lets Usun compare the two directly.
std::optional<Wiersz> Czytaj(platform::db::Database &db, qint32 id)
{
    platform::db::RecordSet rs = db.query(KolumnyWiersza + u"ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    return wiersz(rs);
}

PytanieUsuniecia Pytanie(platform::db::Database &db, const Wiersz &w, const QString &tekst)
{
    PytanieUsuniecia p{common::basResource::LoadResString(56) + tekst};
    const PlikElixir::Miejsce miejsce = PlikElixir::MiejscePrzelewu(db, w.ID);
    // The listed row carries no account, so the whole transfer is read for it. If it is gone
    // meanwhile, the plain question is asked and Usun refuses afterwards.
    const std::optional<Przelew> przelew = CzytajPrzelew(db, w.ID);
    if (miejsce == PlikElixir::Miejsce::Poza || !przelew)
        return p;
    const QString kwota = common::basForm::KwotaTekst(QVariant::fromValue(przelew->WARTOSC));
    const QString konto = OpisKonta(*przelew);
    const QString plik = PlikElixir::Plik(db.path());
    // Poza has already returned above, so its case does nothing.
    switch (miejsce) {
    case PlikElixir::Miejsce::Wyslany:
        p.poWyslaniu = true;
        // arg applies to the second literal alone; the text from PlikElixir is joined on
        // untouched.
        p.tekst += u"\r\n"_s + PlikElixir::UsuniecieWyslanego(w.ID)
            + u" Usunięcie go z rejestru nie cofnie przelewu, a jego kwota %1 nie wróci na konto %2."_s.arg(kwota, konto);
        break;
    case PlikElixir::Miejsce::WPliku:
        p.tekst += u"\r\nPrzelew zostanie usunięty z pliku „%1”, a jego kwota %2 wróci na konto %3."_s.arg(plik, kwota,
                                                                                                        konto);
        break;
    case PlikElixir::Miejsce::Czeka:
        p.tekst += u"\r\nPrzelew nie trafi do pliku „%1”, a jego kwota %2 wróci na konto %3."_s.arg(plik, kwota, konto);
        break;
    case PlikElixir::Miejsce::Poza:
        break;
    }
    return p;
}

void Usun(platform::db::Database &db, const Wiersz &wczytany, bool poWyslaniu)
{
    // Opened before the comparison, so that the check and the deletion belong to one transaction.
    // A refusal leaves without the commit.
    platform::db::Transaction t(db);
    // Only the fields of Wiersz are compared: a new amount or date stops the deletion, a new title
    // alone does not.
    if (const auto o = common::OdmowaUsuniecia(Czytaj(db, wczytany.ID), &wczytany, u"Ten przelew"_s,
                                               common::Rodzaj::Meski))
        throw OdmowaZapisu(*o);
    basPrzelewy::UsunPrzelew(db, wczytany.ID, poWyslaniu);
    t.commit();
}

QList<Wiersz> Szukaj(platform::db::Database &db, const Kryteria &k)
{
    // Each period adds the first condition without AND, which is why the later ones can all begin
    // with it. Values must be appended in the order of their question marks.
    QString sql = KolumnyWiersza;
    QVariantList p;
    switch (k.okres) {
    case Okres::Rok:
        // The end is exclusive: 2024 runs from 1 January 2024 to before 1 January 2025, so a time
        // of day on 31 December is still included.
        sql += u"DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?"_s;
        p << QDate(k.rok, 1, 1) << QDate(k.rok + 1, 1, 1);
        break;
    case Okres::Miesiac:
        sql += u"MONTH(DATA_DOKUMENTU) = ?"_s;
        p << k.miesiac;
        break;
    case Okres::Dni:
        if (!k.od.isValid() || !k.do_.isValid())
            return {};
        // a stored time of day on the last day still counts
        sql += u"DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?"_s;
        // 1 to 3 March is searched as from 1 March to before 4 March. A last day before the first
        // finds nothing.
        p << k.od << k.do_.addDays(1);
        break;
    }
    if (k.rodzaj != 0) {
        sql += u" AND RODZAJ = ?"_s;
        p << k.rodzaj;
    }
    if (k.kontrahent) {
        sql += u" AND KLIENT_ID = ?"_s;
        p << *k.kontrahent;
    }
    // An optional, because 0 is a real value here: transfers of the kinds that charge no account
    // are stored with BANKNR 0.
    if (k.konto) {
        sql += u" AND BANKNR = ?"_s;
        p << *k.konto;
    }
    if (k.bank) {
        sql += u" AND BANK_FIRMY = ?"_s;
        p << *k.bank;
    }
    // The ID settles the order of transfers with the same date.
    sql += u" ORDER BY DATA_DOKUMENTU, ID"_s;

    QList<Wiersz> w;
    for (platform::db::RecordSet rs = db.query(sql, p); !rs.eof(); rs.next())
        w.append(wiersz(rs));
    return w;
}

void ModelRejestru::Ustaw(QList<Wiersz> wiersze, bool nazwyRodzajow)
{
    // The rows change between the two reset calls, as Qt requires, so that attached views drop
    // their old indexes.
    beginResetModel();
    m_wiersze = std::move(wiersze);
    m_nazwy = nazwyRodzajow;
    endResetModel();
}

QString ModelRejestru::Tekst(int wiersz) const
{
    // A row outside the list gives an empty text, so callers may pass a missing selection such as
    // -1.
    return wiersz >= 0 && wiersz < m_wiersze.size() ? TekstWiersza(m_wiersze[wiersz], m_nazwy) : QString();
}

int ModelRejestru::rowCount(const QModelIndex &parent) const
{
    // A flat list: items have no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(m_wiersze.size());
}

QVariant ModelRejestru::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return Tekst(index.row());
}

QString TekstWiersza(const Wiersz &w, bool nazwaRodzaju)
{
    // Each part brings its own trailing blank, and recipient and amount their leading dash, so a
    // part left out leaves no stray separator. A name of blanks counts as none.
    QString t = common::basForm::DataTekst(w.DATA_DOKUMENTU) + u' ';
    if (nazwaRodzaju)
        t += basPrzelewy::NazwaRodzaju(w.RODZAJ) + u' ';
    if (const QString odbiorca = w.KLIENT_NAZWA.trimmed(); !odbiorca.isEmpty())
        t += u"- "_s + odbiorca + u' ';
    return t + u"- "_s + common::basForm::KwotaTekst(QVariant::fromValue(w.WARTOSC));
}

QList<Currency> KwotyDnia(platform::db::Database &db, int banknr, const QDate &dzien)
{
    QList<Currency> kwoty;
    if (!dzien.isValid())
        return kwoty;
    for (platform::db::RecordSet rs =
             db.query(u"SELECT WARTOSC FROM PRZELEWY WHERE RODZAJ = 1 AND BANKNR = ? AND DATA_DOKUMENTU >= ? "
                      "AND DATA_DOKUMENTU < ? ORDER BY ID"_s,
                      {banknr, dzien, dzien.addDays(1)});
         !rs.eof(); rs.next())
        kwoty << KwotaWiersza(rs.getCurrency(0)); // Null counts as 0
    return kwoty;
}

// Halves move away from zero: 2.345 becomes 2.35 and -2.345 becomes -2.35.
Currency KwotaWiersza(Currency kwota) { return kwota.roundHalfAwayFromZero(2); }

Currency Razem(const QList<Currency> &kwoty)
{
    // Adds the amounts as given. With rows already rounded, 0.005 twice is 0.01 + 0.01 = 0.02,
    // matching the rows shown; an empty list gives zero.
    Currency suma;
    for (const Currency &k : kwoty)
        suma += k;
    return suma;
}

// The flag is inverted: a group print means that tax transfers are not turned to landscape.
WydrukPrzelewu WydrukWiersza(qint16 rodzaj, bool grupa) { return WydrukRodzaju(rodzaj, !grupa); }

} // namespace przelewy::Rejestr
