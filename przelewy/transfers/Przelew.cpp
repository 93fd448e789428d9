/*
 * Converts transfers between the Przelew struct and rows of PRZELEWY, and keeps the balances of
 * the company accounts in step with those rows. Uklad says which parts a kind has, and its payer
 * flag decides in both the save and the balance forecast whether an account is charged.
 * ZapiszPrzelew ties the rest together: it takes the file lock, opens the transaction, and inside
 * it checks the recurring payment, resolves the payee, writes the row and moves the balance. A
 * refusal is thrown as OdmowaZapisu and so skips the commit; the home-banking entry is written
 * after the commit.
 */
#include "przelewy/transfers/Przelew.h"
#include "common/procedures/SentenceAmount.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/core/Firma.h"
#include "common/checks/FieldChecks.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldValues;
using platform::db::RecordSet;

namespace przelewy {

// The table is indexed by kind minus one, so kind 4 reads the fourth entry: payee and title, no
// payer and no payee's bank. The range test must come before the index, and a new kind needs both
// an entry and a wider bound.
std::optional<UkladRodzaju> Uklad(int rodzaj)
{
    //                          payer  payee  bank   title  ZUS    tax
    static const UkladRodzaju uklady[] = {
        {true, true, true, true, false, false},   {false, true, true, true, false, false},
        {false, true, true, true, false, false},  {false, true, false, true, false, false},
        {true, false, false, false, true, false}, {true, true, true, false, false, true}};
    if (rodzaj < 1 || rodzaj > 6)
        return std::nullopt;
    return uklady[rodzaj - 1];
}

// Unlike Uklad this refuses no kind: 0 or 7 falls through to "dprzelew" in portrait.
WydrukPrzelewu WydrukRodzaju(int rodzaj, bool podatekPoziomo)
{
    if (rodzaj == 5)
        return {u"dprzelewZus"_s, 1};
    const bool poziomo = rodzaj == 1 || rodzaj == 3 || (rodzaj == 6 && podatekPoziomo);
    return {u"dprzelew"_s, poziomo ? 2 : 1};
}

Kontrahenci::Kontrahent Przelew::odbiorca() const
{
    // Filled by position, so the order must follow the fields of Kontrahent. Nearly all are texts,
    // and two swapped ones would still compile.
    return {0,          KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO,
            Klient_NIP, KLIENT_BANK,  KLIENT_KONTO};
}

namespace {

// A column the table lacks reads as an empty text instead of an error.
QString tekst(const RecordSet &rs, QStringView kolumna)
{
    const int i = rs.findColumn(kolumna);
    return i < 0 ? QString() : rs.getString(i);
}

// A missing column and a Null both read as 0. The result is narrowed to 16 bits, so wider values
// such as KLIENT_ID must not be read through it.
qint16 liczba(const RecordSet &rs, QStringView kolumna)
{
    const int i = rs.findColumn(kolumna);
    return i < 0 || rs.isNull(i) ? qint16(0) : qint16(rs.getInt(i));
}

// The columns of the row as written; the social-security and tax ones only when the record holds them.
FieldValues wartosci(const Przelew &p)
{
    // ID is left out: an insert returns it and an update takes it as the key. The columns of the
    // recurring payment are left out too, since ZapiszPrzelew writes them by a statement of its
    // own.
    FieldValues v = {{u"RODZAJ"_s, p.RODZAJ},
                     {u"BANKNR"_s, p.BANKNR},
                     {u"BANK_FIRMY"_s, p.BANK_FIRMY},
                     {u"KONTO_FIRMY"_s, p.KONTO_FIRMY},
                     {u"KLIENT_ID"_s, p.KLIENT_ID},
                     {u"KLIENT_NAZWA"_s, p.KLIENT_NAZWA},
                     {u"KLIENT_NAZWA1"_s, p.KLIENT_NAZWA1},
                     {u"KLIENT_ULICA"_s, p.KLIENT_ULICA},
                     {u"KLIENT_KOD"_s, p.KLIENT_KOD},
                     {u"KLIENT_MIASTO"_s, p.KLIENT_MIASTO},
                     {u"Klient_NIP"_s, p.Klient_NIP},
                     {u"KLIENT_BANK"_s, p.KLIENT_BANK},
                     {u"KLIENT_KONTO"_s, p.KLIENT_KONTO},
                     {u"ZA_DOKUMENT_NAZWA"_s, p.ZA_DOKUMENT_NAZWA},
                     {u"WARTOSC"_s, QVariant::fromValue(p.WARTOSC)},
                     {u"DATA_DOKUMENTU"_s, p.DATA_DOKUMENTU},
                     {u"DATA_SESJI"_s, p.DATA_SESJI}};
    // CzytajPrzelew leaves `zus` empty for a table without these columns, so a transfer read from
    // there is written back without naming them.
    if (const std::optional<ZusPodatki> &z = p.zus)
        v += FieldValues{{u"ZUS_NrRachunku"_s, z->ZUS_NrRachunku},
                         {u"ZUS_TypWplaty"_s, z->ZUS_TypWplaty},
                         {u"ZUS_Rok"_s, z->ZUS_Rok},
                         {u"ZUS_Miesiac"_s, z->ZUS_Miesiac},
                         {u"ZUS_NrDeklaracji"_s, z->ZUS_NrDeklaracji},
                         {u"ZUS_CzyZus"_s, z->ZUS_CzyZus},
                         {u"POD_Rok"_s, z->POD_Rok},
                         {u"POD_TypOkresu"_s, z->POD_TypOkresu},
                         {u"POD_NrOkresu"_s, z->POD_NrOkresu},
                         {u"POD_Symbol"_s, z->POD_Symbol},
                         {u"POD_Identyfikacja"_s, z->POD_Identyfikacja},
                         {u"POD_CzyPodatki"_s, z->POD_CzyPodatki}};
    return v;
}

} // namespace

std::optional<Przelew> CzytajPrzelew(Database &db, qint32 id)
{
    // The star keeps the query valid on a table without the social-security and tax columns;
    // naming them here would make it fail there.
    const RecordSet rs = db.query(u"SELECT * FROM PRZELEWY WHERE ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    Przelew p;
    p.ID = id;
    p.RODZAJ = liczba(rs, u"RODZAJ");
    p.BANKNR = liczba(rs, u"BANKNR");
    p.BANK_FIRMY = tekst(rs, u"BANK_FIRMY");
    p.KONTO_FIRMY = tekst(rs, u"KONTO_FIRMY");
    p.DATA_DOKUMENTU = rs.isNull(u"DATA_DOKUMENTU") ? QDate() : rs.getDate(u"DATA_DOKUMENTU");
    p.KLIENT_ID = rs.isNull(u"KLIENT_ID") ? 0 : rs.getInt(u"KLIENT_ID");
    p.KLIENT_NAZWA = tekst(rs, u"KLIENT_NAZWA");
    p.KLIENT_NAZWA1 = tekst(rs, u"KLIENT_NAZWA1");
    p.KLIENT_ULICA = tekst(rs, u"KLIENT_ULICA");
    p.KLIENT_KOD = tekst(rs, u"KLIENT_KOD");
    p.KLIENT_MIASTO = tekst(rs, u"KLIENT_MIASTO");
    p.Klient_NIP = tekst(rs, u"Klient_NIP");
    p.KLIENT_BANK = tekst(rs, u"KLIENT_BANK");
    p.KLIENT_KONTO = tekst(rs, u"KLIENT_KONTO");
    p.ZA_DOKUMENT_NAZWA = tekst(rs, u"ZA_DOKUMENT_NAZWA");
    p.WARTOSC = basPrzelewy::KwotaZPola(rs.value(rs.findColumn(u"WARTOSC")));
    p.DATA_SESJI = rs.isNull(u"DATA_SESJI") ? QDate() : rs.getDate(u"DATA_SESJI");
    // One column stands for the whole group: when it is there, `zus` is filled, and any other
    // column of the group that is missing reads as 0 or "".
    if (rs.findColumn(u"ZUS_CzyZus") >= 0) {
        ZusPodatki z;
        z.ZUS_NrRachunku = liczba(rs, u"ZUS_NrRachunku");
        z.ZUS_TypWplaty = liczba(rs, u"ZUS_TypWplaty");
        z.ZUS_Rok = liczba(rs, u"ZUS_Rok");
        z.ZUS_Miesiac = liczba(rs, u"ZUS_Miesiac");
        z.ZUS_NrDeklaracji = tekst(rs, u"ZUS_NrDeklaracji");
        z.ZUS_CzyZus = liczba(rs, u"ZUS_CzyZus");
        z.POD_Rok = liczba(rs, u"POD_Rok");
        z.POD_TypOkresu = liczba(rs, u"POD_TypOkresu");
        z.POD_NrOkresu = tekst(rs, u"POD_NrOkresu");
        z.POD_Symbol = tekst(rs, u"POD_Symbol");
        z.POD_Identyfikacja = tekst(rs, u"POD_Identyfikacja");
        z.POD_CzyPodatki = liczba(rs, u"POD_CzyPodatki");
        p.zus = z;
    }
    return p;
}

// The lookup gives 0 when no counterparty matches, and that alone leads to the insert.
// ZapiszPrzelew calls this inside its transaction, so a payee added here is not kept when the save
// is refused later.
qint32 IdKontrahenta(Database &db, const Kontrahenci::Kontrahent &o, bool *dodany)
{
    const qint32 id = Firma::KartaOdbiorcy(db, o.NAZWA, o.BANK_KONTO);
    if (dodany)
        *dodany = id == 0;
    if (id != 0)
        return id;
    return qint32(db.insert(u"KONTRAHENCI"_s,
                            {{u"NAZWA"_s, o.NAZWA},
                             {u"NAZWA1"_s, o.NAZWA1},
                             {u"ULICA"_s, o.ULICA},
                             {u"KOD"_s, o.KOD},
                             {u"MIASTO"_s, o.MIASTO},
                             {u"BANK_NAZWA"_s, o.BANK_NAZWA},
                             {u"BANK_KONTO"_s, o.BANK_KONTO},
                             {u"NIP"_s, o.NIP}}));
}

namespace {

QString opisPrzelewu(const Przelew &z)
{
    // All texts go into one arg call, which fills the markers in a single pass; a "%1" typed into
    // a title or name is therefore not replaced by the next value.
    return u"Zapisany przelew: z dnia %1 dla %2, tytułem %3, na kwotę %4, z konta %5."_s.arg(
        common::basForm::DataTekst(z.DATA_DOKUMENTU), z.KLIENT_NAZWA, z.ZA_DOKUMENT_NAZWA,
        common::basForm::KwotaTekst(QVariant::fromValue(z.WARTOSC)), z.KONTO_FIRMY);
}

// The recurring payment the transfer issues, refused when it was issued for that month already.
QVariant zaplataDoWystawienia(Database &db, const ZapisPrzelewu &zapis)
{
    // An invalid QVariant tells the save that there is no recurring payment to mark.
    if (zapis.zaplataTerminowa.isEmpty())
        return {};
    const QVariant zaplata = db.scalar(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = ?"_s, {zapis.zaplataTerminowa});
    // A name not found in CYKLICZNE does not stop the save; the transfer is stored without marking
    // a payment.
    if (!zaplata.isValid() || zaplata.isNull())
        return {};
    const std::optional<qint32> wystawiona = basPrint::WystawionaZa(db, zaplata.toInt(), zapis.miesiac, zapis.rok,
                                                                    zapis.poprawiany.value_or(0));
    if (wystawiona) {
        const QString okres =
            u"%1 %2"_s.arg(common::basSprawdz::NazwaMiesiaca(zapis.miesiac).toLower()).arg(zapis.rok);
        // The payment can count as issued while its transfer cannot be shown: with an ID of 0, or
        // a transfer no longer in the register, the refusal leaves the description out.
        const std::optional<Przelew> przelew = *wystawiona ? CzytajPrzelew(db, *wystawiona) : std::nullopt;
        throw OdmowaZapisu(u"Zapłata terminowa „%1” jest już wystawiona za %2.%3\r\nPrzelew nie został zapisany."_s.arg(
            zapis.zaplataTerminowa, okres, przelew ? u"\r\n"_s + opisPrzelewu(*przelew) : QString()));
    }
    return zaplata;
}

} // namespace

std::optional<QString> OdmowaPoprawki(Database &db, qint32 id, const Przelew *wczytany)
{
    // Read by the same function as `wczytany`, so a Null or a missing column turns into the same
    // value on both sides and does not look like a change.
    const std::optional<Przelew> teraz = CzytajPrzelew(db, id);
    if (!teraz)
        return u"Poprawianego przelewu nie ma już w rejestrze: został usunięty."_s;
    if (!wczytany)
        return std::nullopt;
    return common::OdmowaZmiany(*teraz, *wczytany, u"Ten przelew"_s, common::Rodzaj::Meski, opisPrzelewu);
}

QString OpisKonta(const Przelew &p)
{
    // A number made of blanks counts as no number.
    const QString numer = p.KONTO_FIRMY.trimmed();
    return numer.isEmpty() ? p.BANK_FIRMY : u"%1 nr %2"_s.arg(p.BANK_FIRMY, numer);
}

std::optional<Currency> StanKontaPoZapisie(Database &db, const Przelew &p, std::optional<qint32> poprawiany)
{
    // BANKNR becomes part of a column name below (3 reads STAN_KONTA3) and cannot be bound as a
    // parameter, so its range is checked first. A kind outside 1..6 has no layout and is judged by
    // BANKNR alone.
    if (const std::optional<UkladRodzaju> u = Uklad(p.RODZAJ); (u && !u->platnik) || p.BANKNR < 1
                                                              || p.BANKNR > basPrzelewy::IloscKont)
        return std::nullopt;
    Currency stan = basPrzelewy::KwotaZPola(
        db.scalar(u"SELECT STAN_KONTA%1 FROM FIRMA ORDER BY rowid LIMIT 1"_s.arg(p.BANKNR)));
    // With a balance of 1000, a stored amount of 200 and a corrected one of 250, the same account
    // gives 1000 + 200 - 250 = 950. If the stored transfer was charged to another account, nothing
    // is given back here and the result is 750.
    if (poprawiany) {
        const RecordSet stary = db.query(u"SELECT BANKNR, WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {*poprawiany});
        if (!stary.eof() && !stary.isNull(0) && stary.getInt(0) == p.BANKNR)
            stan += basPrzelewy::KwotaZPola(stary.value(1));
    }
    return stan - p.WARTOSC;
}

WynikZapisu ZapiszPrzelew(Database &db, Przelew &p, const ZapisPrzelewu &zapis, const Przelew *wczytany)
{
    WynikZapisu wynik;
    // Tested before the file lock and the transaction, so this refusal has nothing to undo.
    if (!common::wholeGrosze(p.WARTOSC))
        throw OdmowaZapisu(common::beyondGrosze(p.WARTOSC.toPlainString()));
    // a kind paid in cash at a bank or post office (no payer's account on its form) charges no account
    if (const std::optional<UkladRodzaju> u = Uklad(p.RODZAJ); u && !u->platnik) {
        // From here on BANKNR 0 means "no account": the charge and the check for a balance below
        // zero both skip it. The caller's object is changed, and stays so even if the save is
        // refused later.
        p.BANKNR = 0;
        p.BANK_FIRMY.clear();
        p.KONTO_FIRMY.clear();
    }
    // A negative amount raises the balance, which is how a correction gives money back.
    const auto obciaz = [&db](int konto, Currency kwota) {
        if (konto != 0)
            basPrzelewy::ZmniejszStanKonta(db, konto, kwota);
    };
    // a new bank transfer's record goes to the end of the home-banking file, under the file's lock
    // taken before the transaction
    std::optional<PlikElixir::Dopisanie> dopisanie;
    if (!zapis.poprawiany && zapis.doPliku && PlikElixir::Przyjmuje(p.RODZAJ))
        dopisanie.emplace(db);
    // Declared after `dopisanie` and so destroyed before it: when a refusal leaves the function,
    // the transaction ends while the file lock is still held.
    platform::db::Transaction t(db);
    // Asked before anything is written, so a payment already issued stops the save before a payee
    // is added.
    const QVariant zaplata = zaplataDoWystawienia(db, zapis);
    // Must precede wartosci(p), which writes KLIENT_ID into the row.
    p.KLIENT_ID = IdKontrahenta(db, p.odbiorca(), &wynik.kontrahentDodany);
    if (zapis.poprawiany) {
        // The old account and amount are needed for the balance and have to be read before the
        // update overwrites them. A Null account becomes 0, which is not charged.
        RecordSet stary = db.query(u"SELECT BANKNR, WARTOSC FROM PRZELEWY WHERE ID = ?"_s, {*zapis.poprawiany});
        if (stary.eof())
            throw OdmowaZapisu(u"Poprawianego przelewu nie ma już w rejestrze: został usunięty."_s);
        const int staryBank = stary.isNull(0) ? 0 : stary.getInt(0);
        const Currency staraKwota = basPrzelewy::KwotaZPola(stary.value(1));
        // Both values are copied out, so the result set is dropped before the same row is read
        // again and updated.
        stary = {};
        if (const std::optional<QString> o = OdmowaPoprawki(db, *zapis.poprawiany, wczytany))
            throw OdmowaZapisu(*o);
        p.ID = *zapis.poprawiany;
        // Kept in a variable because it decides twice: whether the clerk's word is needed, and
        // which notice PlikElixir gets after the update.
        const bool wyslany = PlikElixir::WyslanyDoBanku(db, p.ID);
        if (wyslany && !zapis.poWyslaniu)
            throw OdmowaZapisu(PlikElixir::PoprawkaPoWyslaniu(p.ID) + u"\r\nPoprawka nie została zapisana."_s);
        db.update(u"PRZELEWY"_s, u"ID"_s, p.ID, wartosci(p));
        if (wyslany)
            PlikElixir::ZmienionyPoWyslaniu(db, p.ID);
        else
            PlikElixir::Zmieniony(db, p.ID);
        // On the same account, 200 corrected to 250 charges 50, and 200 corrected to 150 charges
        // -50. Moved from account 2 to 3, account 2 gets 200 back and account 3 is charged 250. If
        // the new kind charges no account, the second call does nothing.
        if (staryBank == p.BANKNR) {
            obciaz(p.BANKNR, p.WARTOSC - staraKwota);
        } else {
            obciaz(staryBank, -staraKwota);
            obciaz(p.BANKNR, p.WARTOSC);
        }
    } else {
        // The insert comes first, so that `dodaj` receives the transfer with its ID.
        p.ID = qint32(db.insert(u"PRZELEWY"_s, wartosci(p)));
        obciaz(p.BANKNR, p.WARTOSC);
        if (dopisanie)
            dopisanie->dodaj(p);
    }
    // Read after the charge and inside the transaction, so it is the balance the commit would
    // leave. Exactly zero passes. An account at -80 that a correction raises to -50 is still
    // refused, because the result counts and not the direction.
    if (!zapis.ponizejZera && p.BANKNR != 0) {
        const Currency stan = basPrzelewy::KwotaZPola(
            db.scalar(u"SELECT STAN_KONTA%1 FROM FIRMA ORDER BY rowid LIMIT 1"_s.arg(p.BANKNR)));
        if (stan < Currency())
            throw OdmowaZapisu(u"Po zapisaniu przelewu stan konta %1 wyniósłby %2 (w międzyczasie zmienił się na "
                               "innym stanowisku). Przelew nie został zapisany."_s.arg(
                                   OpisKonta(p), common::basForm::KwotaWZdaniu(stan)));
    }
    // Valid when zaplataDoWystawienia found the payment. The transfer is marked here because a new
    // one has no ID before its insert.
    if (zaplata.isValid()) {
        db.execute(u"UPDATE CYKLICZNE SET LASTWYSTAWM = ? WHERE ID = ?"_s, {zapis.miesiac, zaplata});
        db.execute(u"UPDATE PRZELEWY SET ID_CYKLICZNEJ = ?, MIESIAC_CYKLICZNEJ = ?, ROK_CYKLICZNEJ = ? WHERE ID = ?"_s,
                   {zaplata, zapis.miesiac, zapis.rok, p.ID});
    }
    t.commit();
    // Comes after the commit, so a save refused above does not reach the file.
    if (dopisanie)
        dopisanie->dopisz();
    wynik.id = p.ID;
    return wynik;
}

} // namespace przelewy
