#include "magazyn/warehouse/BilansOtwarcia.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn::bo {

const QStringList ZerowaneLiczniki = {u"paragon"_s, u"rachunek"_s, u"faktura"_s, u"paragon_kor"_s,
                                      u"rachunek_kor"_s, u"faktura_kor"_s, u"zakup"_s, u"zakup_kor"_s,
                                      u"wz"_s, u"wz_Kor"_s, u"fakturaproforma"_s, u"pw"_s, u"rw"_s, u"mm"_s};

Currency WierszBO::wartoscVat(bool cenyOdNetto) const
{
    return cenyOdNetto ? basMain::ObliczVat(vat, wartoscN(), 0) : basMain::ObliczVat(vat, wartoscB(), 1);
}

QStringList WierszBO::komorki(int lp, bool cenyOdNetto) const
{
    return {QString::number(lp),
            QString::number(id),
            nazwa,
            indeks,
            basForm::FormatLiczby(ilosc, g().MiejscaIlosci),
            jm,
            platform::text::formatAmountZl(cenaN),
            vat,
            platform::text::formatAmountZl(cenaB),
            platform::text::formatMoneyZl(wartoscN()),
            platform::text::formatShortest(wartoscVat(cenyOdNetto)),
            platform::text::formatMoneyZl(wartoscB())};
}

QList<WierszBO> Lista(platform::db::Database &db, qint32 magazyn, bool stanyZerowe)
{
    QList<WierszBO> wynik;
    const QString sql = u"SELECT ID, NAZWA, INDEKS, JM, VAT_Z, ILOSC, CENA_ZAKUPU_N, CENA_ZAKUPU_B FROM towary "
                        u"WHERE nr_magazynu=?"_s
                        + (stanyZerowe ? QString() : u" AND ilosc>0"_s) + u" ORDER BY nazwa, ID"_s;
    for (auto rs = db.query(sql, {magazyn}); !rs.eof(); rs.next())
        wynik.append({rs.getInt(0), rs.getString(1), rs.getString(2), rs.getString(3), rs.getString(4),
                      rs.isNull(5) ? Currency() : rs.getCurrency(5), rs.isNull(6) ? Currency() : rs.getCurrency(6),
                      rs.isNull(7) ? Currency() : rs.getCurrency(7)});
    return wynik;
}

bool WykonajBilans(platform::db::Database &db, bool zerujNumeracje, bool kasujZerowe)
{
    bool ok = false;
    try {
        platform::db::Transaction t(db);
        if (zerujNumeracje) {
            QStringList set;
            for (const QString &k : ZerowaneLiczniki)
                set << k + u" = 1"_s;
            db.execute(u"UPDATE magazyny SET "_s + set.join(u',')); // names from the code only
        }
        if (kasujZerowe)
            db.execute(u"DELETE FROM towary WHERE ilosc = 0"_s);
        db.execute(u"UPDATE towary SET prog_zwrotu = 0"_s);
        // The run clears what every warehouse's documents could give back: from now on those
        // dated before it move no stock.
        // The documents entered before it, of any date, are those up to the highest of each kind.
        db.execute(u"INSERT INTO BILANSE_OTWARCIA (NR_MAGAZYNU, DATA_BILANSU, OSTATNIA_SPRZEDAZ, OSTATNI_ZAKUP, "
                   u"OSTATNI_MAG_WEW, OSTATNIE_MM, OSTATNI_PROTOKOL) SELECT ID, ?, "
                   u"(SELECT COALESCE(MAX(ID), 0) FROM dokumenty_sprzedazy), "
                   u"(SELECT COALESCE(MAX(ID), 0) FROM dokumenty_zakupu), (SELECT COALESCE(MAX(ID), 0) FROM DOK_MAG_WEW), "
                   u"(SELECT COALESCE(MAX(ID), 0) FROM MM), (SELECT COALESCE(MAX(ID), 0) FROM PROTOKOL_ZNISZCZENIA) "
                   u"FROM magazyny"_s,
                   {QDate::currentDate()});
        // Each lot's records start again from what it holds now; those of lots deleted go with them.
        // A document line that took from a deleted lot was entered before this run and moves no
        // stock any more: its whole record goes, so no line keeps a part of what it moved.
        const QString lotGone = u"NOT EXISTS (SELECT 1 FROM towary t WHERE t.ID = p.NR_TOWARU)"_s;
        db.execute(u"DELETE FROM POBRANIA_PARTII WHERE LISTA NOT IN (?, ?) AND (LISTA, LINIA) IN "
                   u"(SELECT p.LISTA, p.LINIA FROM POBRANIA_PARTII p WHERE "_s
                       + lotGone + u")"_s,
                   {LotRecords::OwnMoves, LotRecords::Balance});
        db.execute(u"DELETE FROM POBRANIA_PARTII AS p WHERE "_s + lotGone);
        db.execute(u"INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, ZWROCONO) "
                   u"SELECT ?, b.ID, t.ID, COALESCE(t.ILOSC, 0), COALESCE(t.CENA_ZAKUPU_N, 0), "
                   u"COALESCE(t.CENA_ZAKUPU_B, 0), ?, 0 FROM towary t JOIN BILANSE_OTWARCIA b ON b.NR_MAGAZYNU = "
                   u"t.NR_MAGAZYNU AND b.ID = (SELECT MAX(ID) FROM BILANSE_OTWARCIA WHERE NR_MAGAZYNU = t.NR_MAGAZYNU) "
                   u"ORDER BY t.ID"_s,
                   {LotRecords::Balance, true});
        t.commit();
        ok = true;
    } catch (const platform::db::DbError &) {
        MsgBox(u"Błąd podczas transakcji - anuluję operacje"_s, vbInformation, u"Błąd"_s);
    }
    // The counters in memory follow the table, whether the run was kept or not.
    try {
        Liczniki::UstawMagazyn(g().BiezacyMagazyn);
    } catch (const platform::db::DbError &) {
    }
    return ok;
}

} // namespace magazyn::bo
