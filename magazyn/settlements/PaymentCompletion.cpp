#include "magazyn/settlements/PaymentCompletion.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/dbservice/PoZapisie.h"

#include "common/print/basPrint.h"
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
        klienci ? u"SELECT ID, RODZAJ, NR_ROZSZERZENIE, KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, "
                  "ILE_ZAPLACONO FROM dokumenty_sprzedazy WHERE ZAPLACONY=? AND Do_DOK_WYK=? AND NR_MAGAZYNU=?"_s
                : u"SELECT ID, RODZAJ, NR_ROZSZERZENIE, KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, "
                  "ILE_ZAPLACONO, NR_DOKUMENTU_DOSTAWCY FROM dokumenty_zakupu WHERE ZAPLACONY=? AND NR_MAGAZYNU=?"_s;
    const QVariantList parametry = klienci ? QVariantList{false, false, magazyn} : QVariantList{false, magazyn};
    QList<UnpaidDocument> wynik;
    for (RecordSet rs = db.query(sql + porzadek, parametry); !rs.eof(); rs.next()) {
        UnpaidDocument d;
        d.ID = rs.getInt(0);
        d.RODZAJ = rs.getString(1);
        d.NR_ROZSZERZENIE = rs.getString(2);
        d.KLIENT_NAZWA = rs.getString(3);
        d.DATA_DOKUMENTU = rs.getDate(4);
        d.DATA_platnosci = rs.getDate(5);
        d.WARTOSC_BRUTTO = rs.getCurrency(6);
        d.ILE_ZAPLACONO = rs.getCurrency(7);
        if (!klienci)
            d.NR_DOKUMENTU_DOSTAWCY = rs.getString(8);
        wynik.append(d);
    }
    return wynik;
}

QString overdueDays(QDate termin, QDate dzis)
{
    if (!termin.isValid())
        return {};
    const qint64 d = termin.daysTo(dzis) + 1;
    return QString::number(d < 0 ? 0 : d);
}

QStringList completionCells(const UnpaidDocument &d, bool klienci, QDate dzis)
{
    using common::basPrint::FormatKwoty;
    using platform::text::formatDate;
    return {d.RODZAJ + u' ' + d.NR_ROZSZERZENIE,
            d.KLIENT_NAZWA,
            formatDate(d.DATA_DOKUMENTU),
            formatDate(d.DATA_platnosci),
            overdueDays(d.DATA_platnosci, dzis),
            FormatKwoty(d.WARTOSC_BRUTTO),
            FormatKwoty(d.ILE_ZAPLACONO),
            FormatKwoty(d.WARTOSC_BRUTTO - d.ILE_ZAPLACONO),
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

bool completePayment(Database &db, IPlatnosci *platnosci, bool klienci, qint32 id, const PaymentSplit &s,
                     QDate data, const QString &formaPlatnosci)
{
    bool zapisany = false;
    {
        platform::ui::BusyPointer busy;
        try {
            zapisany = storePayment(db, klienci, id, s, data);
        } catch (const platform::db::DbError &) {
            zapisany = false;
        }
    }
    if (!zapisany) {
        platform::ui::MsgBox(u"Błąd podczas transakcji uzupełniania zapłat. Anuluję zapis"_s,
                             platform::ui::vbOKOnly);
        platform::db::Workspace *ws = db.workspace();
        if (ws && !ws->errors().isEmpty())
            Okno().ShowError(ws);
        return false;
    }
    if (platnosci) {
        const QString t = tabelaZaplat(klienci);
        platnosci->WystawDokumentPlatnosci(klienci, id, t, s.wplata, data, formaPlatnosci);
        platnosci->WystawDokumentPrzelewu(id, t, s.wplata, data, formaPlatnosci);
    }
    return true;
}

} // namespace magazyn
