/*
 * Lists the documents still to be paid and records a payment on one of them. The caller reads the
 * list, splits the amount paid against what is owed with splitPayment and passes the split to
 * completePayment, which has storePayment write it and tells the user of any refusal or failure.
 * storePayment reads the document again inside its transaction and compares it with the split, so
 * an amount reckoned from an outdated list is not written. The klienci flag chooses between sales
 * and purchase documents throughout.
 */
#include "magazyn/settlements/PaymentCompletion.h"

#include "magazyn/settlements/CellTexts.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/core/FormaPlatnosci.h"
#include "magazyn/core/Korekty.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/dbservice/PoZapisie.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn {

namespace {

// The name returned is also stored in the TABELA column of WPLATY_DOKUMENTOW, so it ties each
// payment to its document as well as naming the table to update.
QString tabelaZaplat(bool klienci) { return klienci ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s; }

// A document paid above its total owes nothing (one stored before that counted it paid lacks the mark).
const QString NicNadplaconego = u" AND COALESCE(ILE_ZAPLACONO, 0) <= COALESCE(WARTOSC_BRUTTO, 0)"_s;

} // namespace

// What is owed in whole grosze, halves rounded away from zero: 10.005 gives 10.01.
Currency UnpaidDocument::doZaplaty() const
{
    return (WARTOSC_BRUTTO - ILE_ZAPLACONO).roundHalfAwayFromZero(2);
}

// Reads the unpaid documents of one warehouse. Corrected documents are left out, and storePayment
// refuses one that is corrected later. The first eight columns are the same in both queries, so
// one loop can read them.
QList<UnpaidDocument> readUnpaidDocuments(Database &db, bool klienci, qint32 magazyn, bool wgNumerow)
{
    const QString porzadek = wgNumerow ? u" ORDER BY NUMER, ID"_s : u" ORDER BY DATA_platnosci, ID"_s;
    const QString sql = klienci
        ? u"SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') AS \"tekst [TEXT]\", "
          "KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO, FORMA_PLATNOSCI "
          "FROM dokumenty_sprzedazy WHERE ZAPLACONY=? AND Do_DOK_WYK=? AND NR_MAGAZYNU=? AND COALESCE(KORYGOWANY, 0)=0"_s
            + NicNadplaconego + zNaleznoscia(u"RODZAJ"_s)
        : u"SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') AS \"tekst [TEXT]\", "
          "KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO, FORMA_PLATNOSCI, "
          "NR_DOKUMENTU_DOSTAWCY FROM dokumenty_zakupu WHERE ZAPLACONY=? AND NR_MAGAZYNU=? AND COALESCE(KORYGOWANY, 0)=0"_s
            + NicNadplaconego;
    // One value for each question mark, in order; the sales query has one more, for Do_DOK_WYK.
    const QVariantList parametry = klienci ? QVariantList{false, false, magazyn} : QVariantList{false, magazyn};
    QList<UnpaidDocument> wynik;
    for (RecordSet rs = db.query(sql + porzadek, parametry); !rs.eof(); rs.next()) {
        UnpaidDocument d;
        d.ID = rs.getInt(0);
        d.tekst = rs.getString(1);
        d.KLIENT_NAZWA = rs.getString(2);
        d.DATA_DOKUMENTU = rs.getDate(3);
        d.DATA_platnosci = rs.getDate(4);
        d.WARTOSC_BRUTTO = rs.getCurrency(5);
        d.ILE_ZAPLACONO = rs.getCurrency(6);
        d.FORMA_PLATNOSCI = rs.getString(7);
        // Only the purchase query has this ninth column.
        if (!klienci)
            d.NR_DOKUMENTU_DOSTAWCY = rs.getString(8);
        wynik.append(std::move(d));
    }
    return wynik;
}

// The cells follow the order of the list's columns. The id is the ninth cell, and the supplier's
// number after it is empty for customers.
QStringList completionCells(const UnpaidDocument &d, bool klienci, CellTexts &t)
{
    return {d.tekst,
            d.KLIENT_NAZWA,
            t.data(d.DATA_DOKUMENTU),
            t.data(d.DATA_platnosci),
            t.poTerminie(d.DATA_platnosci),
            CellTexts::kwota(d.WARTOSC_BRUTTO),
            CellTexts::kwota(d.ILE_ZAPLACONO),
            CellTexts::kwota(d.WARTOSC_BRUTTO - d.ILE_ZAPLACONO),
            QString::number(d.ID),
            klienci ? QString() : d.NR_DOKUMENTU_DOSTAWCY};
}

// Gives, in order, the amount credited, the excess, what remains and what was owed. With 100 owed,
// paying 100 gives {100, 0, 0, 100}, paying 60 gives {60, 0, 40, 100} and paying 130 gives {100,
// 30, 0, 100}.
PaymentSplit splitPayment(Currency wplata, Currency pozostalo)
{
    if (wplata == pozostalo)
        return {wplata, Currency(), Currency(), pozostalo};
    if (wplata < pozostalo)
        return {wplata, Currency(), pozostalo - wplata, pozostalo};
    return {pozostalo, wplata - pozostalo, Currency(), pozostalo};
}

// The payments recorded for one document, oldest first; a NULL in PRZED counts as false.
QList<PaymentPart> readPaymentParts(Database &db, bool klienci, qint32 id)
{
    QList<PaymentPart> czesci;
    for (RecordSet rs = db.query(u"SELECT DATA_ZAPLATY, KWOTA, PRZED FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND "
                                 "DOKUMENT=? ORDER BY DATA_ZAPLATY, ID"_s,
                                 {tabelaZaplat(klienci), id});
         !rs.eof(); rs.next())
        czesci.append({rs.getDate(0), rs.getCurrency(1), !rs.isNull(2) && rs.getBool(2)});
    return czesci;
}

Currency StoredPayment::doZaplaty() const
{
    return (brutto - zaplacono).roundHalfAwayFromZero(2);
}

// Writes the document, its payment history and the hand-off in one transaction. Only the path
// through commit ends with Zapisana, so the caller has to look at stan as well as catch
// exceptions.
StoredPayment storePayment(Database &db, bool klienci, qint32 id, const PaymentSplit &s, QDate data,
                           const QString &formaPrzekazania)
{
    const QString t = tabelaZaplat(klienci);
    platform::db::Transaction tr(db);
    // corrected meanwhile on another desk: its correction carries what it was paid
    if (const std::optional<QString> skorygowany = dokumentSkorygowany(db, t, id))
        throw OdmowaZapisu(*skorygowany + u". Zapłatę zapisz na tej korekcie: ona rozlicza dokument korygowany "
                                          "wraz z tym, co na niego zapłacono. Płatność nie została zapisana."_s);
    StoredPayment w;
    {
        RecordSet rs = db.query(u"SELECT WARTOSC_BRUTTO, ILE_ZAPLACONO, ZAPLACONY FROM "_s + t + u" WHERE ID=?"_s, {id});
        if (rs.eof())
            return w;
        w.brutto = rs.isNull(0) ? Currency() : rs.getCurrency(0);
        w.zaplacono = rs.isNull(1) ? Currency() : rs.getCurrency(1);
        w.zaplacony = !rs.isNull(2) && rs.getBool(2);
    }
    // another desk paid on it since the split was reckoned (by a grosz or more; the list shows
    // what remains rounded): the user decides again
    const Currency roznica = w.brutto - w.zaplacono - s.doZaplaty;
    const Currency grosz = Currency::fromRaw(Currency::Scale / 100);
    if (w.zaplacony || roznica >= grosz || roznica <= Currency() - grosz) {
        w.stan = StoredPayment::Zmieniona;
        return w;
    }
    // A full payment copies the document's total, so no fraction of a grosz stays open; a part
    // payment is added to what is there and leaves the document unpaid.
    const bool calosc = s.pozostalo.isZero();
    const int n = calosc ? db.execute(u"UPDATE "_s + t +
                                          u" SET ZAPLACONY=?, ILE_ZAPLACONO=WARTOSC_BRUTTO, DATA_ZAPLATY=? WHERE ID=?"_s,
                                      {true, data, id})
                         : db.execute(u"UPDATE "_s + t +
                                          u" SET ZAPLACONY=?, ILE_ZAPLACONO=COALESCE(ILE_ZAPLACONO, 0)+?, "
                                          "DATA_ZAPLATY=? WHERE ID=?"_s,
                                      {false, QVariant::fromValue(s.wplata), data, id});
    if (n != 1)
        return w;
    // The history gets the real change of the paid amount, not the amount entered. With a total of
    // 100.004 and 40 paid before, paying the rest records 60.004, so the parts still add up to the
    // document. When nothing changed, no row is written.
    const Currency przed = w.zaplacono;
    w.przed = przed;
    w.zaplacono = calosc ? w.brutto : w.zaplacono + s.wplata;
    if (w.zaplacono != przed)
        db.insert(u"WPLATY_DOKUMENTOW"_s, {{u"TABELA"_s, t},
                                          {u"DOKUMENT"_s, id},
                                          {u"DATA_ZAPLATY"_s, data},
                                          {u"KWOTA"_s, QVariant::fromValue(w.zaplacono - przed)},
                                          {u"PRZED"_s, false}});
    // a cash payment is a slip to kasa; one by transfer a form for the buyer to pay, or the
    // transfer to the supplier; none where its amount in złoty cannot be known (a currency document
    // without its rate), which the hand-off refuses
    const bool doKasy = przekazywanaDoKasy(formaPrzekazania);
    // Cash takes precedence: KP or KW for kasa, otherwise WPLATA or PRZELEW, the first of each
    // pair for customers. An empty form of payment records no hand-off.
    if (w.zaplacono > przed && !formaPrzekazania.isEmpty() && (doKasy || przekazywanaDoPrzelewow(formaPrzekazania)))
        if (const std::optional<Currency> zl = wplataWZlotych(db, t, id, przed, w.zaplacono))
            zapiszNalezne(db, t, id, doKasy ? (klienci ? u"KP"_s : u"KW"_s) : (klienci ? u"WPLATA"_s : u"PRZELEW"_s),
                          *zl, w.zaplacono, data);
    tr.commit();
    w.stan = StoredPayment::Zapisana;
    return w;
}

// Runs storePayment and turns its result into messages and an outcome. Exceptions are only noted
// inside the block, so the busy pointer is gone before a message box opens.
PaymentOutcome completePayment(Database &db, IPlatnosci *platnosci, bool klienci, qint32 id, const PaymentSplit &s,
                               QDate data, const QString &formaPlatnosci, UnpaidDocument *teraz)
{
    StoredPayment zapis;
    bool blad = false;
    std::optional<OdmowaZapisu> odmowa;
    {
        platform::ui::BusyPointer busy;
        try {
            // Without platnosci the form of payment is passed empty, so the payment is stored but
            // nothing is handed on.
            zapis = storePayment(db, klienci, id, s, data, platnosci ? formaPlatnosci : QString());
        } catch (const platform::db::DbError &) {
            blad = true;
        } catch (const OdmowaZapisu &o) {
            odmowa = o;
        }
    }
    // each said once the transaction is gone
    if (odmowa) {
        odmowa->pokaz();
        return PaymentOutcome::Refused;
    }
    if (blad) {
        platform::ui::MsgBox(u"Błąd podczas transakcji uzupełniania zapłat. Anuluję zapis"_s,
                             platform::ui::vbOKOnly);
        platform::db::Workspace *ws = db.workspace();
        if (ws && !ws->errors().isEmpty())
            Okno().ShowError(ws);
        return PaymentOutcome::Failed;
    }
    switch (zapis.stan) {
    case StoredPayment::Zapisana: break;
    case StoredPayment::Brak:
        platform::ui::MsgBox(u"Dokumentu nie ma już w bazie: został usunięty albo zmieniony na innym stanowisku. "
                             "Płatność nie została zapisana."_s,
                             platform::ui::vbExclamation);
        return PaymentOutcome::Refused;
    case StoredPayment::Zmieniona:
        // Nothing is left to pay, so there is no amount to decide on again and the outcome is
        // Refused rather than Changed.
        if (zapis.zaplacony || zapis.doZaplaty() <= Currency()) {
            platform::ui::MsgBox(u"Dokument został w międzyczasie zapłacony w całości na innym stanowisku. "
                                 "Płatność nie została zapisana."_s,
                                 platform::ui::vbExclamation);
            return PaymentOutcome::Refused;
        }
        platform::ui::MsgBox(u"Zapłata dokumentu zmieniła się od odczytania listy: na innym stanowisku zapisano "
                             "wpłatę. Do zapłaty pozostało teraz %1 zł (było %2 zł).\r\nPłatność nie została "
                             "zapisana: sprawdź kwotę wpłaty i zatwierdź ją ponownie."_s.arg(
                                 platform::text::formatMoney(zapis.doZaplaty()),
                                 platform::text::formatMoney(s.doZaplaty)),
                             platform::ui::vbExclamation);
        // Gives the caller the current amounts, from which a new split can be made.
        if (teraz) {
            teraz->WARTOSC_BRUTTO = zapis.brutto;
            teraz->ILE_ZAPLACONO = zapis.zaplacono;
        }
        return PaymentOutcome::Changed;
    }
    if (platnosci) {
        const QString t = tabelaZaplat(klienci);
        // in złoty once, here: the parts of a currency document add up to its złoty value
        Currency kwota = s.wplata;
        // The payment is already committed here, so a failed read must not turn the outcome into a
        // failure; the amount as entered is used instead.
        try {
            kwota = wplataWZlotych(db, t, id, zapis.przed, zapis.zaplacono).value_or(s.wplata);
        } catch (const platform::db::DbError &) {
        }
        platnosci->WystawDokumentPlatnosci(klienci, id, t, kwota, zapis.zaplacono, data, formaPlatnosci);
        platnosci->WystawDokumentPrzelewu(id, t, kwota, zapis.zaplacono, data, formaPlatnosci);
    }
    return PaymentOutcome::Stored;
}

} // namespace magazyn
