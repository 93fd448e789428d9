/*
 * Lists, searches, reads, stores and deletes rows of the KONTRAHENCI table, keeping no state of
 * its own between calls. An ID from the list or the search leads through Czytaj to a Kontrahent,
 * which the caller hands back as `wczytany` when saving or deleting. Both of those read the row
 * again inside their own transaction and hand the two copies to the shared refusal checks before
 * they write. A refusal comes back as text, and the commit is then never reached.
 */
#include "przelewy/transfers/Kontrahenci.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace przelewy::Kontrahenci {

void Wczytaj(platform::db::Database &db, common::ListaNazw &l)
{
    for (platform::db::RecordSet rs = db.query(u"SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA"_s); !rs.eof();
         rs.next())
        l.dodaj(rs.getInt(0), rs.getUtf8(1));
}

std::optional<Kontrahent> Czytaj(platform::db::Database &db, qint32 id)
{
    platform::db::RecordSet rs = db.query(
        u"SELECT NAZWA, NAZWA1, ULICA, KOD, MIASTO, NIP, BANK_NAZWA, BANK_KONTO FROM KONTRAHENCI WHERE ID = ?"_s,
        {id});
    if (rs.eof())
        return std::nullopt;
    // Values go in by position, so the SELECT's column order must match the order of the struct's
    // members; the ID comes from the argument.
    return Kontrahent{id,
                      rs.getString(0),
                      rs.getString(1),
                      rs.getString(2),
                      rs.getString(3),
                      rs.getString(4),
                      rs.getString(5),
                      rs.getString(6),
                      rs.getString(7)};
}

QList<qint32> Szukaj(platform::db::Database &db, int kryterium, const QString &fragment)
{
    // Indexed by criterion minus one: 3 (Miasto) takes entry 2. The numbered ?1 lets the first
    // condition test two columns with one bound value.
    static const QString warunki[] = {u"NAZWA LIKE ?1 ESCAPE '\\' OR NAZWA1 LIKE ?1 ESCAPE '\\'"_s,
                                      u"ULICA LIKE ?1 ESCAPE '\\'"_s, u"MIASTO LIKE ?1 ESCAPE '\\'"_s,
                                      u"NIP LIKE ?1 ESCAPE '\\'"_s};
    QList<qint32> id;
    // Guards the array index below: a criterion outside 1 to 4 finds nothing and runs no query.
    if (kryterium < Nazwa || kryterium > Nip)
        return id;
    for (platform::db::RecordSet rs =
             db.query(u"SELECT ID FROM KONTRAHENCI WHERE %1 ORDER BY NAZWA"_s.arg(warunki[kryterium - 1]),
                      {platform::db::likeContains(fragment)});
         !rs.eof(); rs.next())
        id << rs.getInt(0);
    return id;
}

Zapis Zapisz(platform::db::Database &db, std::optional<qint32> id, const QList<common::InputField> &pola,
             const Kontrahent *wczytany)
{
    Zapis z;
    // the numbers stored before are kept as they are
    platform::db::FieldValues zapisane;
    if (wczytany)
        zapisane = {{u"KOD"_s, wczytany->KOD}, {u"NIP"_s, wczytany->NIP}, {u"BANK_KONTO"_s, wczytany->BANK_KONTO}};
    const common::InputResult r = common::ReadFields(db, u"KONTRAHENCI"_s, pola, &zapisane);
    if (!r.error.isEmpty()) {
        z.blad = r.error;
        z.pole = r.failed;
        return z;
    }
    const QString usuniety = u"Tego kontrahenta nie ma już w bazie: został usunięty."_s;
    platform::db::Transaction t(db);
    // Without `wczytany` there is nothing to compare, so an existing row is overwritten as it
    // stands.
    if (id && wczytany) {
        const std::optional<Kontrahent> teraz = Czytaj(db, *id);
        if (!teraz) {
            z.blad = usuniety;
            return z;
        }
        const auto opis = [](const Kontrahent &k) {
            return common::OpisZapisanego(u"Zapisany kontrahent"_s,
                                          {k.NAZWA, k.NAZWA1, k.ULICA, k.KOD + u' ' + k.MIASTO,
                                           common::CzescOpisu(u"NIP"_s, k.NIP),
                                           common::CzescOpisu(u"konto"_s, k.BANK_NAZWA + u' ' + k.BANK_KONTO)});
        };
        if (const auto o =
                common::OdmowaZmiany(*teraz, *wczytany, u"Ten kontrahent"_s, common::Rodzaj::Meski, opis)) {
            z.blad = *o;
            return z;
        }
    }
    z.id = common::StoreRow(db, u"KONTRAHENCI"_s, r.values, id);
    // StoreRow giving no ID is taken as the row being gone, which also covers a save that skipped
    // the comparison above.
    if (!z.id) {
        z.blad = usuniety;
        return z;
    }
    t.commit();
    return z;
}

QString Usun(platform::db::Database &db, qint32 id, const Kontrahent *wczytany)
{
    platform::db::Transaction t(db);
    // A row already gone reaches the check as an empty optional.
    if (const auto o =
            common::OdmowaUsuniecia(Czytaj(db, id), wczytany, u"Ten kontrahent"_s, common::Rodzaj::Meski))
        return *o;
    db.remove(u"KONTRAHENCI"_s, u"ID"_s, id);
    t.commit();
    return {};
}

} // namespace przelewy::Kontrahenci
