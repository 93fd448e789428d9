/*
 * Prepares, checks and stores correction notes. A note starts from a sales document or is read
 * back from its own table, gets a proposed text for the chosen subject, and is tested for empty
 * fields before saving. Dates travel as typed text and are parsed only on saving. Saving numbers
 * and inserts the note in one transaction, and puts the shared document counters back if the
 * number is refused or the database fails.
 */
#include "magazyn/register/CorrectionNote.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/controls/CWin.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

const QString CrLf = u"\r\n"_s;

QString text(const platform::db::RecordSet &rs, QStringView column) { return Module1::BezNull(rs.value(column)); }

// A null date becomes an empty string, which dateValue turns back into a null on saving, so a
// missing date survives loading and storing.
QString dateText(const platform::db::RecordSet &rs, QStringView column)
{
    return rs.isNull(column) ? QString() : platform::text::formatDate(rs.getDate(column));
}

// A date field: empty, or a date.
std::optional<QVariant> dateValue(const QString &typed)
{
    // Three results must be told apart: no optional means the text is not a date, an optional with
    // a null QVariant means the field was left empty, and otherwise it holds the date.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QVariant();
    const auto d = platform::text::parseDate(t);
    if (!d)
        return std::nullopt;
    return QVariant(*d);
}

void notADate(const QString &typed)
{
    MsgBox(u"'"_s + typed.trimmed() + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
}

} // namespace

// The position in this list is the subject number used by correctionNoteTemplate: index 4, the
// goods name, is its case 4. Adding or moving a caption means changing the switch and its upper
// bound of 8 as well.
QStringList correctionNoteSubjects()
{
    return {u"Nazwę firmy"_s,
            u"Numer NIP"_s,
            u"Datę wystawienia, numer faktury"_s,
            u"Nazwę dokumentu"_s,
            u"Nazwę towaru"_s,
            u"Podpis osoby uprawnionej"_s,
            u"Zaokrąglenia do pełnych gr"_s,
            u"Uzupełnienie nr. tymcz. o dopisek PESEL/REGON"_s,
            u"PKWiU"_s};
}

// Copies the customer and the dates from the sales document into a new note. The number, subject
// and both texts keep their defaults. No such document gives no note.
std::optional<CorrectionNote> noteForSalesDocument(platform::db::Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT * FROM dokumenty_sprzedazy WHERE ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    CorrectionNote n;
    n.dokKorId = id;
    n.nrKlienta = rs.getInt(u"NR_KLIENTA");
    n.klientNazwa = text(rs, u"KLIENT_NAZWA");
    n.klientUlica = text(rs, u"KLIENT_ULICA");
    n.klientKod = text(rs, u"KLIENT_KOD");
    n.klientMiasto = text(rs, u"KLIENT_MIASTO");
    n.klientNip = text(rs, u"KLIENT_NIP2");
    n.regon = text(rs, u"KLIENT_REGON");
    // NR_ROZSZERZENIE is the full number ("FVS 12/2025/A"), so it stands alone
    n.dokKorNazwa = text(rs, u"RODZAJ") + u' ' + text(rs, u"NR_ROZSZERZENIE");
    n.dokKorData = dateText(rs, u"DATA_DOKUMENTU");
    n.dokKorDataTransakcji = dateText(rs, u"DATA_TRANSAKCJI");
    return n;
}

std::optional<CorrectionNote> loadCorrectionNote(platform::db::Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT * FROM noty_korygujace WHERE ID = ?"_s, {id});
    if (rs.eof())
        return std::nullopt;
    CorrectionNote n;
    n.id = rs.getInt(u"ID");
    n.numer = text(rs, u"NUMER");
    n.data = dateText(rs, u"DATA_DOKUMENTU");
    // A null subject becomes -1, since 0 is a real subject (the company name). The template
    // function returns an empty text for -1, as it does for document id 0.
    n.rodzaj = rs.isNull(u"RODZAJ") ? -1 : rs.getInt(u"RODZAJ");
    n.dokKorId = rs.isNull(u"DOK_KOR_ID") ? 0 : rs.getInt(u"DOK_KOR_ID");
    n.dokKorNazwa = text(rs, u"DOK_KOR_NAZWA");
    n.dokKorData = dateText(rs, u"DOK_KOR_DATA");
    n.dokKorDataTransakcji = dateText(rs, u"DOK_KOR_DATA_TRANSAKCJI");
    n.nrKlienta = rs.isNull(u"NR_KLIENTA") ? 0 : rs.getInt(u"NR_KLIENTA");
    n.klientNazwa = text(rs, u"KLIENT_NAZWA");
    n.klientUlica = text(rs, u"KLIENT_ULICA");
    n.klientKod = text(rs, u"KLIENT_KOD");
    n.klientMiasto = text(rs, u"KLIENT_MIASTO");
    n.klientNip = text(rs, u"KLIENT_NIP2");
    // Null is tested first, so an unset flag reads as false.
    n.nipTmp = !rs.isNull(u"KLIENT_NIP_TMP") && rs.getBool(u"KLIENT_NIP_TMP");
    n.regon = text(rs, u"KLIENT_REGON");
    n.trescDoSkorygowania = text(rs, u"TRESC_DO_SKORYGOWANIA");
    n.trescPrawidlowa = text(rs, u"TRESC_PRAWIDLOWA");
    return n;
}

// Builds the proposed text from the corrected document, the company's own record and, for subjects
// 4 and 8, the document's goods list. An unknown subject, id 0 or a document that does not exist
// gives an empty string.
QString correctionNoteTemplate(platform::db::Database &db, qint32 dokKorId, int rodzaj)
{
    if (dokKorId == 0 || rodzaj < 0 || rodzaj > 8)
        return QString();
    auto doc = db.query(u"SELECT * FROM dokumenty_sprzedazy WHERE ID = ?"_s, {dokKorId});
    if (doc.eof())
        return QString();
    auto firma = db.query(u"SELECT * FROM firma"_s);
    // Without a company row its fields are left blank and the rest of the text is still built.
    const auto f = [&](QStringView column) { return firma.eof() ? QString() : text(firma, column); };
    const auto d = [&](QStringView column) { return text(doc, column); };
    // Joins one column of the document's goods in ID order. The separator follows each item, the
    // last one too: goods A and B with ", " give "A, B, ". The query runs only when a case calls
    // this.
    const auto lines = [&](QStringView column, const QString &after) {
        QString s;
        auto rs = db.query(u"SELECT NAZWA, SWW FROM listy_towarowe_sprzedazy WHERE NR_LISTY = ? ORDER BY ID"_s,
                           {doc.value(u"LISTA_TOWAROWA")});
        for (; !rs.eof(); rs.next())
            s += text(rs, column) + after;
        return s;
    };

    QString t;
    switch (rodzaj) {
    case 0:
        t = u"Nazwa firmy:"_s + CrLf + d(u"KLIENT_NAZWA") + CrLf + u"lub "_s + f(u"NAZWA");
        break;
    case 1:
        t = u"NIP, REGON:"_s + CrLf + d(u"KLIENT_NIP2") + u", "_s + d(u"KLIENT_REGON") + CrLf + u"lub "_s +
            f(u"NIP2") + u", "_s + f(u"REGON");
        break;
    case 2:
        t = u"Data dokumentu, sprzedaży, numer:"_s + CrLf + dateText(doc, u"DATA_DOKUMENTU") + u", "_s +
            dateText(doc, u"DATA_TRANSAKCJI") + u", "_s + d(u"NR_ROZSZERZENIE");
        break;
    case 3:
        t = u"Nazwa dokumentu:"_s + CrLf + d(u"RODZAJ");
        break;
    case 4:
        t = u"Nazwa towaru:"_s + CrLf + lines(u"NAZWA", u", "_s);
        break;
    case 5:
        t = u"Podpis osoby uprawnionej"_s + CrLf + d(u"WYSTAWIAJACY");
        break;
    case 6:
        t = u"Zaokrąglenia do pełnych groszy"_s + CrLf;
        break;
    case 7:
        t = u"Uzupełnienie numeru o dopisek:"_s + CrLf + d(u"KLIENT_NIP2") + u"PESEL/REGON"_s + CrLf + u"lub "_s +
            f(u"NIP2") + u"PESEL/REGON"_s;
        break;
    // Only subject 8 gets here, because the check at the top turns away numbers outside 0 to 8.
    default:
        t = u"PKWiU towaru:"_s + CrLf + lines(u"SWW", u" "_s);
        break;
    }
    // Long goods lists are cut at 255 characters, heading included, and each line break counts as
    // two.
    return t.left(255);
}

// Returns the caption of the first blank field in the order listed, or an empty string when all
// are filled. Spaces alone count as blank. Only presence is tested: a date that cannot be parsed
// passes here and is stopped by saveCorrectionNote.
QString missingStepOneField(const CorrectionNote &n)
{
    const std::pair<const QString *, const char16_t *> fields[] = {
        {&n.klientNazwa, u"Nazwa kontrahenta"},     {&n.klientUlica, u"Ulica"},
        {&n.klientKod, u"Kod"},                     {&n.klientMiasto, u"Miasto"},
        {&n.klientNip, u"NIP"},                     {&n.dokKorNazwa, u"Nazwa dokumentu"},
        {&n.dokKorData, u"Data dokumentu"},         {&n.dokKorDataTransakcji, u"Data transakcji"},
    };
    for (const auto &[value, name] : fields)
        if (value->trimmed().isEmpty())
            return QString::fromUtf16(name);
    return QString();
}

// The text to be corrected is asked for before the correct one, so with both blank the first is
// named.
QString missingText(const CorrectionNote &n)
{
    if (n.trescDoSkorygowania.trimmed().isEmpty())
        return u"Treść do skorygowania"_s;
    if (n.trescPrawidlowa.trimmed().isEmpty())
        return u"Treść prawidłowa"_s;
    return QString();
}

bool noteNumberUsed(platform::db::Database &db, qint32 numer)
{
    return !db.query(u"SELECT ID FROM noty_korygujace WHERE NUMER = ?"_s, {numer}).eof();
}

// Returns the id of the new row, or 0 when nothing was stored; by then the user has already been
// told why. The checks that need no database come first, so a mistyped field never opens a
// transaction.
qint32 saveCorrectionNote(platform::db::Database &db, const CorrectionNote &n)
{
    bool whole = false;
    const qint32 numer = n.numer.trimmed().toInt(&whole);
    // "12" passes; "12/2025", an empty field, 0, negative numbers and values too large for an int
    // are refused.
    if (!whole || numer <= 0) {
        MsgBox(u"'"_s + n.numer.trimmed() + u"' nie jest liczbą całkowitą."_s, platform::ui::vbExclamation,
               u"Numer noty"_s);
        return 0;
    }
    // The note's own date is required, because numbering takes it below. The two dates of the
    // corrected document may stay empty and are then stored as null.
    if (n.data.trimmed().isEmpty()) {
        MsgBox(u"Nie wypełniłeś pola 'Data'."_s, platform::ui::vbExclamation, u"Brak danych"_s);
        return 0;
    }
    const auto data = dateValue(n.data);
    const auto dokData = dateValue(n.dokKorData);
    const auto dokDataTr = dateValue(n.dokKorDataTransakcji);
    // Stops at the first text that is not a date and quotes it. After this loop all three
    // optionals can be dereferenced.
    for (const auto &[value, typed] : {std::pair{&data, &n.data}, std::pair{&dokData, &n.dokKorData},
                                       std::pair{&dokDataTr, &n.dokKorDataTransakcji}})
        if (!*value) {
            notADate(*typed);
            return 0;
        }

    // A database rollback does not touch memory, so both handlers restore the counters from this
    // copy.
    const LicznikiDokumentow before = g().Liczniki;
    Liczniki::NadanyNumer nr;
    qint64 id = 0;
    try {
        // Declared inside the try block so that it is destroyed, and the work undone, before a
        // handler opens a message box. Otherwise the transaction would stay open until the user
        // closed the box.
        platform::db::Transaction t(db);
        // Decided here, with the company held for writing: no other desk stores a note meanwhile.
        if (n.numerWpisany && noteNumberUsed(db, numer))
            throw OdmowaZapisu(u"Taki numer noty już istnieje"_s, u"Numer noty"_s, platform::ui::vbOKOnly);
        // The source tells a number typed by the user from one taken from the counter. The number
        // that counts from here on is the one in the result, not the one parsed above.
        nr = Liczniki::NumerWZapisie(
            u"Nota korygująca"_s, numer, QString::number(numer),
            {n.numerWpisany ? Liczniki::ZrodloNumeru::Wpisany : Liczniki::ZrodloNumeru::Licznik,
             [](qint32 wolny) { return QString::number(wolny); }},
            data->toDate());
        // The note's own id is not among the values, so each save adds a new row, even for a note
        // that was loaded earlier.
        id = db.insert(u"noty_korygujace"_s,
                       {{u"NUMER"_s, nr.numer},
                        {u"DATA_DOKUMENTU"_s, *data},
                        {u"RODZAJ"_s, n.rodzaj},
                        {u"DOK_KOR_ID"_s, n.dokKorId},
                        {u"DOK_KOR_NAZWA"_s, n.dokKorNazwa},
                        {u"DOK_KOR_DATA"_s, *dokData},
                        {u"DOK_KOR_DATA_TRANSAKCJI"_s, *dokDataTr},
                        {u"NR_KLIENTA"_s, n.nrKlienta},
                        {u"KLIENT_NAZWA"_s, n.klientNazwa},
                        {u"KLIENT_ULICA"_s, n.klientUlica},
                        {u"KLIENT_KOD"_s, n.klientKod},
                        {u"KLIENT_MIASTO"_s, n.klientMiasto},
                        {u"KLIENT_NIP2"_s, n.klientNip},
                        {u"KLIENT_NIP_TMP"_s, n.nipTmp},
                        {u"KLIENT_REGON"_s, n.regon},
                        {u"TRESC_DO_SKORYGOWANIA"_s, n.trescDoSkorygowania},
                        {u"TRESC_PRAWIDLOWA"_s, n.trescPrawidlowa}});
        t.commit();
    } catch (const OdmowaZapisu &o) {
        g().Liczniki = before;
        o.pokaz(); // rolled back by now
        return 0;
    } catch (const platform::db::DbError &) {
        g().Liczniki = before;
        MsgBox(u"Błąd podczas transakcji. Anuluję zapis"_s, platform::ui::vbInformation, u"Błąd"_s);
        Okno().ShowError();
        return 0;
    }
    // Reached only after the commit, so the user is not shown a number whose note was rolled back.
    Liczniki::PokazNadanyNumer(nr);
    return qint32(id);
}

} // namespace magazyn
