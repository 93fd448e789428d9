#include "magazyn/settlements/PaymentCompletion.h"

#include "magazyn/settlements/CellTexts.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/core/Korekty.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/dbservice/PoZapisie.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn {

namespace {

QString tabelaZaplat(bool klienci) { return klienci ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s; }

} // namespace

Currency UnpaidDocument::doZaplaty() const
{
    return (WARTOSC_BRUTTO - ILE_ZAPLACONO).roundHalfAwayFromZero(2);
}

QList<UnpaidDocument> readUnpaidDocuments(Database &db, bool klienci, qint32 magazyn, bool wgNumerow)
{
    const QString porzadek = wgNumerow ? u" ORDER BY NUMER, ID"_s : u" ORDER BY DATA_platnosci, ID"_s;
    const QString sql =
        klienci ? u"SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') AS \"tekst [TEXT]\", "
                  "KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO FROM dokumenty_sprzedazy "
                  "WHERE ZAPLACONY=? AND Do_DOK_WYK=? AND NR_MAGAZYNU=? AND COALESCE(KORYGOWANY, 0)=0"_s
                : u"SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') AS \"tekst [TEXT]\", "
                  "KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO, NR_DOKUMENTU_DOSTAWCY "
                  "FROM dokumenty_zakupu WHERE ZAPLACONY=? AND NR_MAGAZYNU=? AND COALESCE(KORYGOWANY, 0)=0"_s;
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
        if (!klienci)
            d.NR_DOKUMENTU_DOSTAWCY = rs.getString(7);
        wynik.append(std::move(d));
    }
    return wynik;
}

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

PaymentSplit splitPayment(Currency wplata, Currency pozostalo)
{
    if (wplata == pozostalo)
        return {wplata, Currency(), Currency()};
    if (wplata < pozostalo)
        return {wplata, Currency(), pozostalo - wplata};
    return {pozostalo, wplata - pozostalo, Currency()};
}

bool storePayment(Database &db, bool klienci, qint32 id, const PaymentSplit &s, QDate data)
{
    const QString t = tabelaZaplat(klienci);
    platform::db::Transaction tr(db);
    // corrected meanwhile on another desk: its correction carries what it was paid
    if (const std::optional<QString> skorygowany = dokumentSkorygowany(db, t, id))
        throw OdmowaZapisu(*skorygowany + u". Zapłatę zapisz na tej korekcie: ona rozlicza dokument korygowany "
                                          "wraz z tym, co na niego zapłacono. Płatność nie została zapisana."_s);
    const int n = s.pozostalo.isZero()
                      ? db.execute(u"UPDATE "_s + t +
                                       u" SET ZAPLACONY=?, ILE_ZAPLACONO=WARTOSC_BRUTTO, DATA_ZAPLATY=? WHERE ID=?"_s,
                                   {true, data, id})
                      : db.execute(u"UPDATE "_s + t +
                                       u" SET ZAPLACONY=?, ILE_ZAPLACONO=COALESCE(ILE_ZAPLACONO, 0)+?, "
                                       "DATA_ZAPLATY=? WHERE ID=?"_s,
                                   {false, QVariant::fromValue(s.wplata), data, id});
    if (n != 1)
        return false;
    tr.commit();
    return true;
}

PaymentOutcome completePayment(Database &db, IPlatnosci *platnosci, bool klienci, qint32 id, const PaymentSplit &s,
                               QDate data, const QString &formaPlatnosci)
{
    bool zapisany = false;
    std::optional<OdmowaZapisu> odmowa;
    {
        platform::ui::BusyPointer busy;
        try {
            zapisany = storePayment(db, klienci, id, s, data);
        } catch (const platform::db::DbError &) {
            zapisany = false;
        } catch (const OdmowaZapisu &o) {
            odmowa = o;
        }
    }
    if (odmowa) { // said once the transaction is gone
        odmowa->pokaz();
        return PaymentOutcome::Refused;
    }
    if (!zapisany) {
        platform::ui::MsgBox(u"Błąd podczas transakcji uzupełniania zapłat. Anuluję zapis"_s,
                             platform::ui::vbOKOnly);
        platform::db::Workspace *ws = db.workspace();
        if (ws && !ws->errors().isEmpty())
            Okno().ShowError(ws);
        return PaymentOutcome::Failed;
    }
    if (platnosci) {
        const QString t = tabelaZaplat(klienci);
        platnosci->WystawDokumentPlatnosci(klienci, id, t, s.wplata, data, formaPlatnosci);
        platnosci->WystawDokumentPrzelewu(id, t, s.wplata, data, formaPlatnosci);
    }
    return PaymentOutcome::Stored;
}

} // namespace magazyn
