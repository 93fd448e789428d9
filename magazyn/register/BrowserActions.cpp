/*
 * Carries out what the document browser's user asks for a chosen document: show, change, delete,
 * print, duplicate, correct, or make another document of it. The guards come first and explain a
 * refusal in a message box, so a caller needs no message of its own. After them the group number
 * decides which editor opens or which deletion runs. Editors learn the kind of work from a mode
 * number and from global state, the current document group and the change mark, which is therefore
 * set before the window is opened. The rows and ids come in with the selection; nothing is kept
 * here between calls.
 */
#include "magazyn/register/BrowserActions.h"

#include "magazyn/register/BrowserQuery.h"
#include "magazyn/register/DocumentOpeners.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Korekty.h"
#include "magazyn/core/Prawa.h"
#include "magazyn/controls/CWin.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"
#include "magazyn/dbservice/StanFiskalny.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include "common/print/Drukuj.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

// A null column counts as false, and a nonzero number counts as true.
bool isTrue(const QVariant &v) { return !v.isNull() && v.toLongLong() != 0; }

// Relies on the order of the group numbers: sales and sales corrections come before both purchase
// groups. It fits groups up to GroupPurchaseCorrections; for a later group it would still answer
// with the purchase table, so callers sort those out first.
QString documentTable(int grupa)
{
    return grupa <= GroupSalesCorrections ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
}

// A sales document taken into a collective is told so and left alone (its deletion, change and
// correction refuse it again inside their transactions).
bool wolnyOdZbiorczego(int grupa, qint32 id)
{
    // Collectives are made of sales documents, so the other groups pass without a query.
    if (grupa != GroupSales && grupa != GroupSalesCorrections)
        return true;
    // The refusal arrives as an exception that carries its own message. Here it is turned into a
    // box and a false result, so the action stops before an editor opens or a deletion starts. A
    // database error is not caught and goes on to the caller.
    try {
        DokumentyZbiorcze::odmowDlaUzytego(companyDb(), id);
        return true;
    } catch (const OdmowaZapisu &o) {
        platform::ui::Beep();
        o.pokaz();
        return false;
    }
}

// The slips and transfers handed over for a paid document stay in kasa and przelewy when it goes:
// said before its deletion, with where the return is made.
void powiedzOPrzekazanych(const QString &tabela, qint32 id)
{
    QString tekst;
    try {
        // Without a database server object there is no payments service to ask, and a null pointer
        // is passed in its place.
        tekst = przekazaneUsuwanego(companyDb(), tabela, id,
                                    g().SerwerBazy ? g().SerwerBazy->poZapisie().platnosci : nullptr);
    } catch (const platform::db::DbError &) {
        return; // the deletion reads the document again and says what fails
    }
    // An empty text means there is nothing to tell, so no box appears. The box informs and does
    // not ask; the deletion continues after it.
    if (!tekst.isEmpty())
        MsgBox(tekst, platform::ui::vbInformation, u"Usunięcie dokumentu"_s);
}

} // namespace

// Informs about an earlier correction and returns true on every path. A document already corrected
// may be corrected again, since correctionBase then starts from the newest correction.
bool MoznaKorygowac(int grupa, qint32 nr)
{
    // Warehouse documents, notes and orders leave here, before documentTable could give them a
    // purchase table.
    if (grupa > GroupPurchaseCorrections)
        return true;
    auto rs = companyDb().query(u"SELECT KORYGOWANY FROM %1 WHERE ID = ?"_s.arg(documentTable(grupa)), {nr});
    if (!rs.eof() && isTrue(rs.value(0))) {
        platform::ui::Beep();
        MsgBox(u"Dokument był już korygowany."_s, platform::ui::vbInformation, u"UWAGA"_s);
    }
    return true;
}

// Looks up the stored row and decides by its marks, not by what the list shows, because the list
// may have been read before another desk booked or corrected the document. The collective check
// comes last, for documents that carry neither mark.
bool MoznaZmienic(int grupa, int rodzaj, qint32 id, bool usuniecie)
{
    QString table;
    bool corrections = false;
    if (grupa <= GroupPurchaseCorrections) {
        // Sales and purchase rows carry the corrected mark as well as the booked one. Warehouse
        // tables are tested for booking alone, so KORYGOWANY is not read from them.
        table = documentTable(grupa);
        corrections = true;
    } else if (grupa == GroupWarehouse) {
        table = browserTable(grupa, rodzaj);
    } else {
        return true; // notes and orders are never booked
    }
    auto rs = companyDb().query(u"SELECT * FROM %1 WHERE ID = ?"_s.arg(table), {id});
    // A document that is no longer stored is not refused here; the editor or the deletion that
    // follows has to deal with the missing row.
    if (rs.eof())
        return true;
    const bool booked = isTrue(rs.value(u"ROZLICZONY"));
    const bool corrected = corrections && isTrue(rs.value(u"KORYGOWANY"));
    // Lets the result set go before a message box waits for the user or the collective check turns
    // to the database.
    rs = platform::db::RecordSet();
    if (!booked && !corrected)
        return wolnyOdZbiorczego(grupa, id);
    platform::ui::Beep();
    // Booked is named first when both marks are set: a document that is booked and corrected is
    // reported as "zaksięgowany".
    MsgBox((usuniecie ? u"Nie możesz usunąć tego dokumentu ponieważ jest on"_s
                      : u"Nie możesz zmienić tego dokumentu ponieważ jest on"_s) +
               (booked ? u" zaksięgowany."_s : u" dokumentem korygowanym."_s),
           platform::ui::vbInformation, u"Zabronione"_s);
    return false;
}

// The other actions dereference the selection's id without a test of their own, so this must be
// called, and must succeed, before them.
bool BrowserActions::chosen(const BrowserSelection &s) const
{
    if (s.id)
        return true;
    MsgBox(u"Nie wskazałeś elementu"_s);
    return false;
}

// Expects an id that is set and a group from 0 to BrowserGroupCount - 1, because the group indexes
// the table below. Pokaz and Zmien check both before they call it.
void BrowserActions::open(const BrowserSelection &s, int tryb)
{
    const qint32 id = *s.id;
    // The code is the group number times 50, so group 4 gives 200. Orders split by kind: kind 0
    // keeps 300 and another kind takes 350. The global is written before the opener is called, so
    // the editor finds it already set.
    static constexpr qint16 codes[] = {0, 50, 100, 150, 200, 250, 300};
    g().BiezacaGrupaDokumentu = s.grupa == GroupOrders && s.rodzaj != 0 ? 350 : codes[s.grupa];
    switch (s.grupa) {
    case GroupSales:
    case GroupSalesCorrections:
        m_openers.SprzedazPokazDokument(id, tryb);
        break;
    case GroupPurchase:
    case GroupPurchaseCorrections:
        m_openers.ZakupPokazDokument(id, tryb);
        break;
    case GroupWarehouse:
        m_openers.MagazynowyPokazDokument(s.rodzaj, id, tryb);
        break;
    case GroupNotes:
        // A note is opened without a mode, as Zmien turns notes away and they arrive here just to
        // be shown.
        m_openers.NotaPokazDokument(id);
        break;
    default:
        m_openers.ZamowieniePokazDokument(id, tryb);
        break;
    }
}

void BrowserActions::Pokaz(const BrowserSelection &s)
{
    if (chosen(s) && s.grupa >= 0 && s.grupa < BrowserGroupCount)
        open(s, 1);
}

void BrowserActions::Zmien(const BrowserSelection &s)
{
    // The order matters: the right is checked first, then the choice, and MoznaZmienic comes after
    // chosen because it reads the id. The first failure ends the chain, so one refusal shows one
    // message.
    if (!Prawa::Sprawdz(g().PrawoKonfiguracja) || !chosen(s) || !MoznaZmienic(s.grupa, s.rodzaj, *s.id) ||
        s.grupa < 0 || s.grupa >= BrowserGroupCount)
        return;
    // Notes and MM transfers can be shown, printed and deleted from the browser but not changed.
    if (s.grupa == GroupNotes || (s.grupa == GroupWarehouse && s.rodzaj == KindMM)) {
        MsgBox(u"Nie można zmienić tego dokumentu"_s, platform::ui::vbInformation, u"Niemożliwe"_s);
        return;
    }
    // the editors' saves then keep the counter; the warehouse windows do not read the mark
    if (s.grupa != GroupWarehouse)
        g().ZmianaDokumentu = true;
    open(s, 2);
}

// Passes the right, the choice and the stored marks, then tells about handed over payments, then
// asks, and deletes last. The clerk thus reads about the payments before answering, and No still
// leaves the document in place. Exceptions from a deletion are not caught here, so true is
// returned just when the deletion call came back normally.
bool BrowserActions::Usun(const BrowserSelection &s, const std::optional<QString> &pytanieO)
{
    if (!Prawa::Sprawdz(g().PrawoKonfiguracja) || !chosen(s) || !MoznaZmienic(s.grupa, s.rodzaj, *s.id, true))
        return false;
    const qint32 id = *s.id;
    // Points into the selection, so it holds for the length of this call. Null means that the row
    // as listed is not known.
    const platform::db::FieldValues *w = s.wiersz ? &*s.wiersz : nullptr; // compared inside the deletion
    if (s.grupa >= GroupSales && s.grupa <= GroupPurchaseCorrections)
        powiedzOPrzekazanych(documentTable(s.grupa), id);
    // The space belongs to the inserted name, so both forms read well: "PW 3/2026" gives "dokument
    // PW 3/2026 z bazy", and an empty name gives "dokument z bazy". Without a value in pytanieO no
    // question is put.
    if (pytanieO && s.grupa >= 0 && s.grupa < BrowserGroupCount
        && MsgBox(u"Czy usunąć dokument %1z bazy ?"_s.arg(pytanieO->isEmpty() ? QString() : *pytanieO + u' '),
                  platform::ui::vbYesNo | platform::ui::vbQuestion)
               != platform::ui::vbYes)
        return false;
    switch (s.grupa) {
    case GroupSales:
        // Sales and purchase documents share this deletion; the second argument tells them apart,
        // true here and false for a purchase.
        basDokumenty::UsunDokument(id, true, false, false, false, w);
        break;
    case GroupSalesCorrections:
        basFInanse::UsunKorekteSprzedazy(id, false, w);
        break;
    case GroupPurchase:
        basDokumenty::UsunDokument(id, false, false, false, false, w);
        break;
    case GroupPurchaseCorrections:
        basDokumenty::UsunKorekteZakupu(id, false, w);
        break;
    case GroupWarehouse:
        // Warehouse kinds are stored in three tables, so protocols and MM transfers have deletions
        // of their own, while PW and RW share the last one.
        if (s.rodzaj == KindProtocol)
            basDokumenty::UsunProtokolZniszczenia(id, w);
        else if (s.rodzaj == KindMM)
            basFInanse::UsunMM(id, false, w);
        else
            basDokumenty::UsunDokMagWew(id, false, w);
        break;
    case GroupNotes:
        basDokumenty::UsunNote(id, w);
        break;
    case GroupOrders:
        basDokumenty::UsunZamowienie(id, false, w);
        break;
    default:
        // An unknown group deletes nothing and returns false, so the caller has no reason to read
        // the list again.
        MsgBox(u"Nie potrafię usunąć takiego typu dokumentów"_s, platform::ui::vbInformation, u"Niemożliwe"_s);
        return false;
    }
    return true;
}

QString BrowserActions::printoutName(int grupa, int rodzaj)
{
    switch (grupa) {
    case GroupSales:
        return u"FVS"_s;
    case GroupSalesCorrections:
        return u"FVSK"_s;
    case GroupPurchase:
        return u"FVZ"_s;
    case GroupPurchaseCorrections:
        return u"FVZK"_s;
    case GroupWarehouse:
        // The kind is the position in this list: PW (1) and RW (2) share one printout. A kind
        // outside the list gives an empty name, and Drukuj then prints nothing.
        return QStringList{u"protokol zniszczenia"_s, u"pwrw"_s, u"pwrw"_s, u"mm"_s}.value(rodzaj);
    case GroupNotes:
        return u"nota_kor"_s;
    case GroupOrders:
        return u"zamowienie"_s;
    default:
        return QString();
    }
}

void BrowserActions::Drukuj(const BrowserSelection &s)
{
    if (!chosen(s))
        return;
    const QString name = printoutName(s.grupa, s.rodzaj);
    if (!name.isEmpty())
        common::basPrint::Drukuj(name, QString::number(*s.id));
}

// Works for sales documents alone; another group returns without a message. Today's date is
// offered as the default.
void BrowserActions::Duplikat(const BrowserSelection &s)
{
    if (!chosen(s) || s.grupa != GroupSales)
        return;
    const QString answer = platform::ui::InputBox(u"Podaj datę duplikatu:"_s, u"Duplikat"_s,
                                                  platform::text::formatDate(QDate::currentDate()))
                               .trimmed();
    if (answer.isEmpty())
        return; // cancelled: nothing is printed
    // The answer is free text, so it may be no date; the box then quotes it and nothing is
    // printed.
    const auto date = platform::text::parseDate(answer);
    if (!date) {
        MsgBox(u"'"_s + answer + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
        return;
    }
    // the request carries the mark, so a reprint from the preview is a duplicate too
    common::PrintRequest request;
    request.NazwaWydruku = u"FVS"_s;
    request.ParametrWydruku = QString::number(*s.id);
    request.DrukDuplikatu = 1;
    request.DataDuplikatu = *date;
    common::basPrint::Drukuj(request);
}

// With invoice 10 corrected by 11 and then by 12, the result is 12, so the next correction starts
// from the latest state. An uncorrected invoice 10 gives 10.
qint32 BrowserActions::correctionBase(int grupa, qint32 id)
{
    const std::optional<magazyn::Korekta> korekta = ostatniaKorekta(companyDb(), documentTable(grupa), id);
    return korekta ? korekta->id : id;
}

void BrowserActions::Korekta(const BrowserSelection &s)
{
    if (!chosen(s) || s.grupa > GroupPurchaseCorrections)
        return;
    // The result is ignored on purpose of its contract: the call informs and does not refuse. The
    // collective check after it does stop the correction.
    MoznaKorygowac(s.grupa, *s.id);
    if (!wolnyOdZbiorczego(s.grupa, *s.id))
        return;
    if (s.grupa == GroupSales) {
        // The window opens on a sales document but is to make a correction, so the group code is
        // that of sales corrections (50), not of the chosen group. Purchases do the same with 150.
        // That is why open(), which takes the code from the selection, is not used; mode 3 marks
        // the new correction.
        g().BiezacaGrupaDokumentu = 50;
        m_openers.SprzedazPokazDokument(correctionBase(s.grupa, *s.id), 3);
    } else if (s.grupa == GroupPurchase) {
        g().BiezacaGrupaDokumentu = 150;
        m_openers.ZakupPokazDokument(correctionBase(s.grupa, *s.id), 3);
    }
}

void BrowserActions::Nota(const BrowserSelection &s)
{
    if (!chosen(s))
        return;
    m_openers.NotaPokazDokumentKor(*s.id);
}

// Index 2 makes a document from the one chosen order; other indexes make one collective document
// from the ticked items. A chosen item is required in both cases, even when the ticked ones are
// what is used.
void BrowserActions::DoDok(int indeks, const BrowserSelection &s)
{
    if (!chosen(s))
        return;
    if (indeks == 2) {
        // Order kind 0 comes from a customer and becomes a sale; the other kind goes to a supplier
        // and becomes a purchase.
        if (s.rodzaj == 0)
            m_openers.SprzedazPokazZamowienie(*s.id);
        else
            m_openers.ZakupPokazZamowienie(*s.id);
        return;
    }
    if (s.ticked.isEmpty()) {
        MsgBox(u"Nie zaznaczyłeś żadnego dokumentu"_s, platform::ui::vbCritical);
        return;
    }
    m_openers.SprzedazPokazDokumentZbiorczy(indeks, s.ticked);
}

// Reads the stored fiscal state afresh and lets two states through: due, and marked as being
// printed. The printer is looked up before any question, so the user is not asked about a receipt
// that cannot be printed.
bool BrowserActions::ParagonFiskalny(const BrowserSelection &s)
{
    using platform::ui::vbInformation;
    if (!chosen(s) || s.grupa != GroupSales)
        return false;
    const qint32 id = *s.id;
    platform::db::Database &db = companyDb();
    const QString dokument = DokumentyZbiorcze::opisDokumentu(db, id);
    const std::optional<qint32> stan = StanFiskalny::odczytaj(db, id);
    const QString tytul = u"Paragon fiskalny"_s;
    if (stan == StanFiskalny::Wydrukowany) {
        MsgBox(u"Paragon fiskalny dokumentu %1 został już wydrukowany."_s.arg(dokument), vbInformation, tytul);
        return false;
    }
    // A document without a stored state ends here too, because an empty optional equals neither
    // value.
    if (stan != StanFiskalny::Nalezny && stan != StanFiskalny::WDruku) {
        MsgBox(u"Dokument %1 nie czeka na paragon fiskalny."_s.arg(dokument), vbInformation, tytul);
        return false;
    }
    IParagonFiskalny *paragon = g().SerwerBazy ? g().SerwerBazy->poZapisie().paragon : nullptr;
    if (!paragon) {
        MsgBox(u"Drukarka fiskalna nie jest dostępna."_s, platform::ui::vbExclamation, tytul);
        return false;
    }
    if (stan == StanFiskalny::WDruku) {
        // The mark alone cannot tell a print running at another desk from one that broke off, so
        // the user has to decide. No is the default button, as a careless Enter could otherwise
        // print a second receipt.
        if (MsgBox(u"Paragon fiskalny dokumentu %1 drukuje inne stanowisko albo jego wydruk przerwano. Drukuj go "
                   "ponownie tylko wtedy, gdy drukarka fiskalna go nie wydrukowała. Wydrukować paragon?"_s
                       .arg(dokument),
                   platform::ui::vbYesNo | platform::ui::vbDefaultButton2 | platform::ui::vbExclamation, tytul)
            != platform::ui::vbYes)
            return false;
        // The old printing mark is settled before a new try. If that cannot be written, no receipt
        // is sent to the printer.
        try {
            StanFiskalny::zakoncz(db, id, false);
        } catch (const platform::db::DbError &e) {
            MsgBox(u"Nie można zapisać stanu paragonu fiskalnego:\r\n"_s + e.text(), platform::ui::vbCritical, tytul);
            return false;
        }
    } else if (MsgBox(u"Wydrukować paragon fiskalny dokumentu %1?"_s.arg(dokument), platform::ui::vbYesNo, tytul)
               != platform::ui::vbYes) {
        return false;
    }
    printReceiptWithRetries(*paragon, id);
    return true;
}

} // namespace magazyn
