/*
 * Turns a chosen period into report criteria and supplies what the reports share: the print call,
 * the company's details and the heading text. The criteria carry the period for the SQL condition
 * and, beside it, the words that describe it. NaglowekListy only joins the values it is given and
 * reads no database; PolaFirmy can fetch the company's columns for it.
 */
#include "common/reports/RaportyProgramu.h"

#include "common/procedures/StreetAddress.h"

#include "common/print/FormsEntry.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"

using namespace Qt::StringLiterals;

namespace common {

KryteriaRaportu KryteriaRaportu::zOkresu(const ReportPeriod &okres)
{
    KryteriaRaportu k;
    k.okres = okres;
    k.SqlDatyOpis = okres.description();
    k.SQLKontrahenci = u"wszyscy"_s;
    return k;
}

// The month 1 and the empty day fields only fill the struct; a period of kind Rok reads none of
// them.
KryteriaRaportu KryteriaRaportu::zRoku(int rok) { return zOkresu({ReportPeriod::Rok, rok, 1, {}, {}}); }

SqlFragment KryteriaRaportu::SqlDaty(const QString &pole) const
{
    return okres ? okres->condition(pole) : SqlFragment{};
}

void RaportyProgramu::PokazBlad(const std::exception &blad) { basMsg::PokazBlad(blad); }

bool RaportyFormularzy::DrukujPrzezWejscie(const QString &nazwa, const QVariant &parametr,
                                           std::shared_ptr<const PrintSnapshot> dane)
{
    namespace entry = forms::basPrint;
    return entry::Drukuj(nazwa, parametr, entry::Pionowo, entry::NaPodglad, false, std::move(dane));
}

void RaportyFormularzy::Drukuj(int orientacja, std::shared_ptr<const RaportSnapshot> dane)
{
    // drukuj is a replaceable std::function, so the print entry can be swapped without overriding
    // this method; it must not be left empty, or the call throws std::bad_function_call.
    drukuj(u"raport"_s, orientacja, std::move(dane)); // what it answers does not matter here
}

platform::db::Database &OtwartaFirma(platform::db::Database *baza)
{
    // Callers get a reference and need no null check of their own; a missing database reaches them
    // as a DbError.
    if (!baza)
        throw platform::db::DbError(3420, u"Nie ma otwartej firmy."_s);
    return *baza;
}

QStringList PolaFirmy(platform::db::Database &db, const QStringList &kolumny)
{
    // Sized before the query, so the result has one entry per requested column even when the table
    // is empty or the query throws.
    QStringList pola(kolumny.size());
    try {
        auto rs = db.query(u"SELECT %1 FROM FIRMA ORDER BY rowid LIMIT 1"_s.arg(kolumny.join(u", "_s)));
        for (int i = 0; !rs.eof() && i < pola.size(); ++i)
            pola[i] = rs.getString(i);
    } catch (const platform::db::DbError &) {
        // the heading is built all the same
    }
    return pola;
}

QString NaglowekListy(const QString &firma, const QStringList &adres, const QString &tytul, QDate dzis,
                      const KryteriaRaportu &k)
{
    static const QString Crlf = u"\r\n"_s;
    static const QString Odstep = QString(20, u' ');
    // value(i) gives an empty string past the end, so a short address list is allowed.
    const auto pole = [&adres](int i) { return adres.value(i); };
    QString t = firma + Crlf;
    // the town and the street joined by a comma and a blank when the company has both: no lone
    // comma without them; the flat after a "/" only when there is one
    const QString miejsce = (pole(0).trimmed() + u' ' + pole(1).trimmed()).trimmed();
    const QString ulica = basCommon::UlicaZNumerem(pole(2), pole(3), pole(4));
    const bool oba = !miejsce.isEmpty() && !ulica.isEmpty();
    t += (oba ? miejsce + u", "_s + ulica : miejsce + ulica) + Crlf + Crlf + Odstep;
    // a title that names the report itself ("Raporty kasowe") stands as it is
    if (!tytul.isEmpty())
        t += tytul.startsWith(u"Raport"_s) ? tytul : u"Raport "_s + tytul;
    t += Odstep + u"Na dzień "_s + basForm::DataTekst(dzis) + Crlf;
    t += u"KRYTERIA: "_s + Crlf;
    if (!k.SqlDatyOpis.isEmpty())
        t += u"  (OKRES - "_s + k.SqlDatyOpis + u')';
    if (!k.SQLKontrahenci.isEmpty())
        t += Crlf + u"  (Kontrahenci - "_s + k.SQLKontrahenci + u')';
    return t;
}

void OdznaczKontrahentow(platform::db::Database &db)
{
    // The WHERE clause keeps rows that are already unmarked from being written again.
    db.execute(u"UPDATE KONTRAHENCI SET WYBRANY = ? WHERE WYBRANY <> ?"_s, {false, false});
}

} // namespace common
