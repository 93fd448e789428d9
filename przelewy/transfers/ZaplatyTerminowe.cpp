/*
 * Reads, saves and deletes the rows of table CYKLICZNE, using the payment's name as the key. A
 * save first checks the fields by themselves, then opens a transaction in which it rereads the
 * stored payment, compares it with the one the caller loaded, looks for another payment of the
 * same name and writes. Refusals come back as values, with the commit not reached; database errors
 * other than a duplicate key pass through to the caller.
 */
#include "przelewy/transfers/ZaplatyTerminowe.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/transfers/Przelew.h"

using namespace Qt::StringLiterals;
using platform::db::DbError;

namespace przelewy::ZaplatyTerminowe {

namespace {

const QString Tabela = u"CYKLICZNE"_s;

QString usunieta(const QString &nazwa)
{
    return u"Zapłaty „%1” nie ma już w bazie: została usunięta."_s.arg(nazwa);
}

} // namespace

QStringList Nazwy(platform::db::Database &db)
{
    QStringList nazwy;
    for (platform::db::RecordSet rs = db.query(u"SELECT NAZWA FROM CYKLICZNE ORDER BY rowid"_s); !rs.eof();
         rs.next())
        nazwy << rs.getString(0);
    return nazwy;
}

std::optional<Zaplata> Czytaj(platform::db::Database &db, const QString &nazwa)
{
    platform::db::RecordSet rs = db.query(u"SELECT * FROM CYKLICZNE WHERE NAZWA = ?"_s, {nazwa});
    if (rs.eof())
        return std::nullopt;
    Zaplata z;
    z.NAZWA = rs.getString(u"NAZWA"_s);
    z.RODZAJ = qint16(rs.getInt(u"RODZAJ"_s));
    // The array counts from 0 and the columns from 1: M[0] comes from M1, M[11] from M12.
    for (int m = 0; m < 12; ++m)
        z.M[std::size_t(m)] = rs.getBool(u"M%1"_s.arg(m + 1));
    z.DZIEN_PLATNOSCI = rs.getInt(u"DZIEN_PLATNOSCI"_s);
    z.DZIEN_ALARMU = rs.getInt(u"DZIEN_ALARMU"_s);
    // The two arrays are paired by position, and the loop takes its length from the second. A new
    // text column must go into both at the same place.
    QString *teksty[] = {&z.BANK_FIRMY,   &z.KONTO_FIRMY,  &z.KLIENT_NAZWA,     &z.KLIENT_NAZWA1,
                         &z.KLIENT_ULICA, &z.KLIENT_KOD,   &z.KLIENT_MIASTO,    &z.Klient_NIP,
                         &z.KLIENT_BANK,  &z.KLIENT_KONTO, &z.ZA_DOKUMENT_NAZWA};
    const char *kolumny[] = {"BANK_FIRMY",   "KONTO_FIRMY",  "KLIENT_NAZWA",     "KLIENT_NAZWA1",
                             "KLIENT_ULICA", "KLIENT_KOD",   "KLIENT_MIASTO",    "Klient_NIP",
                             "KLIENT_BANK",  "KLIENT_KONTO", "ZA_DOKUMENT_NAZWA"};
    for (std::size_t i = 0; i < std::size(kolumny); ++i) {
        // A table without one of these columns gives an empty text instead of an error.
        const int c = rs.findColumn(QString::fromLatin1(kolumny[i]));
        *teksty[i] = c < 0 ? QString() : rs.getString(c);
    }
    z.WARTOSC = rs.getCurrency(u"WARTOSC"_s);
    return z;
}

Zapis Zapisz(platform::db::Database &db, const std::optional<QString> &staraNazwa,
             const QList<common::InputField> &pola, const Zaplata *wczytana, const platform::db::FieldValues &numery)
{
    Zapis z;
    // Both day columns are caught by their common prefix: "31" passes, "32" is refused. A text
    // that is no number converts to 0 here, so it passes this check and is left to ReadFields.
    for (int i = 0; i < pola.size(); ++i) {
        const common::InputField &p = pola[i];
        if (p.column.startsWith(u"DZIEN_"_s, Qt::CaseInsensitive)
            && p.text.trimmed().toLongLong() > OstatniDzien) {
            z.blad = u"Miesiąc ma tylko 31 dni"_s;
            z.pole = i;
            return z;
        }
    }
    const common::InputResult r = common::ReadFields(db, Tabela, pola, &numery);
    if (!r.error.isEmpty()) {
        z.blad = r.error;
        z.pole = r.failed;
        return z;
    }
    // the payee's bank, which the transfer editor asks of the payment's kind at each issue, is
    // asked here, once
    {
        // The kind is taken from the values ReadFields has converted, not from the typed text; if
        // no such column was passed it stays 0.
        int rodzaj = 0;
        for (const auto &[kolumna, wartosc] : r.values)
            if (kolumna.compare(u"RODZAJ"_s, Qt::CaseInsensitive) == 0)
                rodzaj = wartosc.toInt();
        const UkladRodzaju u = Uklad(rodzaj).value_or(UkladRodzaju{});
        // The layout's two flags stand in the loop condition, so for a kind that does not ask for
        // both the payee and the payee's bank nothing is searched.
        for (int i = 0; u.odbiorca && u.bankOdbiorcy && i < pola.size(); ++i)
            if (pola[i].column.compare(u"KLIENT_BANK"_s, Qt::CaseInsensitive) == 0 && pola[i].text.trimmed().isEmpty()) {
                // The label is quoted without its closing colon, so "Bank:" appears in the message
                // as „Bank”.
                QString podpis = pola[i].label.trimmed();
                if (podpis.endsWith(u':'))
                    podpis.chop(1);
                z.blad = u"To pole nie może być puste: „%1”."_s.arg(podpis);
                z.pole = i;
                return z;
            }
    }
    QString nazwa;
    int poleNazwy = -1;
    for (int i = 0; i < r.values.size(); ++i)
        if (r.values[i].first.compare(u"NAZWA"_s, Qt::CaseInsensitive) == 0) {
            nazwa = r.values[i].second.toString();
            poleNazwy = i;
        }
    // From here on the reread, the name check and the write belong to one transaction; a return
    // before the commit stores nothing.
    platform::db::Transaction t(db);
    // Without `wczytana` there is nothing to compare, and a payment deleted meanwhile is noticed
    // only when the update below changes no row.
    if (staraNazwa && wczytana) {
        const std::optional<Zaplata> teraz = Czytaj(db, *staraNazwa);
        if (!teraz) {
            z.blad = usunieta(*staraNazwa);
            return z;
        }
        // Puts the stored payment into words, so that the refusal can tell the clerk what the
        // other desk saved.
        const auto opis = [](const Zaplata &p) {
            return common::OpisZapisanego(
                u"Zapisana zapłata"_s,
                {p.NAZWA, common::CzescOpisu(u"dla"_s, p.KLIENT_NAZWA),
                 common::CzescOpisu(u"tytułem"_s, p.ZA_DOKUMENT_NAZWA),
                 u"na kwotę "_s + common::basForm::KwotaTekst(QVariant::fromValue(p.WARTOSC)),
                 u"płatna %1. dnia miesiąca"_s.arg(p.DZIEN_PLATNOSCI)});
        };
        if (const auto o =
                common::OdmowaZmiany(*teraz, *wczytana, u"Ta zapłata"_s, common::Rodzaj::Zenski, opis)) {
            z.blad = *o;
            return z;
        }
    }
    // the name is the key: another payment's name (in any letter case) is refused
    const qint64 inne = staraNazwa
        ? db.scalar(u"SELECT COUNT(*) FROM CYKLICZNE WHERE NAZWA = ? AND rowid <> "
                    "COALESCE((SELECT rowid FROM CYKLICZNE WHERE NAZWA = ?), -1)"_s,
                    {nazwa, *staraNazwa})
              .toLongLong()
        : db.scalar(u"SELECT COUNT(*) FROM CYKLICZNE WHERE NAZWA = ?"_s, {nazwa}).toLongLong();
    // The payment's own row is left out of the count, so saving under an unchanged name passes.
    // COALESCE covers an old name that no longer has a row: a comparison with NULL would count
    // nothing and hide a real clash.
    if (inne > 0) {
        z.nazwaZajeta = true;
        z.pole = poleNazwy;
        return z;
    }
    try {
        if (!staraNazwa) {
            db.insert(Tabela, r.values);
        } else if (db.update(Tabela, u"NAZWA"_s, *staraNazwa, r.values) == 0) {
            z.blad = usunieta(*staraNazwa);
            return z;
        }
    } catch (const DbError &e) {
        // The table's own key can still refuse the name after the count found it free; the caller
        // gets the same answer in both cases.
        if (!platform::db::isDuplicateKey(e))
            throw;
        z.nazwaZajeta = true;
        z.pole = poleNazwy;
        return z;
    }
    t.commit();
    z.zapisana = true;
    return z;
}

// The payment is reread inside the transaction that deletes it, and an empty result is handed on
// as it is, so OdmowaUsuniecia decides about a missing payment as well as a changed one. Returning
// its text skips both the delete and the commit.
QString Usun(platform::db::Database &db, const QString &nazwa, const Zaplata *wczytana)
{
    platform::db::Transaction t(db);
    if (const auto o =
            common::OdmowaUsuniecia(Czytaj(db, nazwa), wczytana, u"Ta zapłata"_s, common::Rodzaj::Zenski))
        return *o;
    db.remove(Tabela, u"NAZWA"_s, nazwa);
    t.commit();
    return {};
}

} // namespace przelewy::ZaplatyTerminowe
