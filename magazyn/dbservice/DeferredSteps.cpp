/*
 * Saves a document inside one outer transaction and holds back what must not happen before it
 * commits. saveAsOne puts a DeferredSteps object in place of the server's after-save services, and
 * the calls made by the inner save are queued as closures. After the commit the real services are
 * restored and the queue is replayed; without a commit the queue is simply dropped. Program flags
 * are read before the save and written back if it fails. The functions at the end report failures
 * and handle the receipt's retry question.
 */
#include "magazyn/dbservice/DeferredSteps.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace magazyn {

// Only services the server really has are replaced. One that is absent stays null, so the save
// still sees that it is absent and the forwarding methods below never meet a null real service.
DeferredSteps::DeferredSteps(cDatabaseServer &server) : m_serwer(server), m_real(server.poZapisie())
{
    // Without a register the save refuses a correction itself, after its rollback.
    PoZapisie mine = m_real;
    if (m_real.rejestr)
        mine.rejestr = this;
    if (m_real.druk)
        mine.druk = this;
    if (m_real.paragon)
        mine.paragon = this;
    if (m_real.platnosci)
        mine.platnosci = this;
    m_serwer.setPoZapisie(mine);
    m_installed = true;
}

DeferredSteps::~DeferredSteps()
{
    restore();
}

// May be called twice: saveAsOne calls it directly and the destructor calls it again, which also
// covers an exception that leaves the save.
void DeferredSteps::restore()
{
    if (m_installed)
        m_serwer.setPoZapisie(m_real);
    m_installed = false;
}

void DeferredSteps::replay()
{
    for (const auto &step : std::as_const(m_steps))
        runAfterCommit(step);
    m_steps.clear();
}

// Runs at once, because the return writes to the database and has to be committed or rolled back
// together with the document.
bool DeferredSteps::ZwrocDokumentSprzedazy(qint32 id) { return m_real.rejestr->ZwrocDokumentSprzedazy(id); }

bool DeferredSteps::ZwrocDokumentZakupu(qint32 id, bool naRoznice)
{
    return m_real.rejestr->ZwrocDokumentZakupu(id, naRoznice);
}

// The arguments are captured by value, since the caller's strings may be gone at replay. The
// service is captured as a pointer and has to live until then.
void DeferredSteps::Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb)
{
    m_steps.append([d = m_real.druk, wydruk, parametr, tryb] { d->Drukuj(wydruk, parametr, tryb); });
}

// The save is told true before anything is printed, so a printer failure can no longer undo it;
// the real result is dealt with at replay.
bool DeferredSteps::DrukujParagon(qint32 idDokumentu)
{
    m_steps.append([p = m_real.paragon, idDokumentu] { printReceiptWithRetries(*p, idDokumentu); });
    return true;
}

void DeferredSteps::ZaproponujParagon(qint32 idDokumentu)
{
    m_steps.append([p = m_real.paragon, idDokumentu] { p->ZaproponujParagon(idDokumentu); });
}

void DeferredSteps::WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                            Currency zaplacono, QDate data, const QString &formaPlatnosci)
{
    m_steps.append([p = m_real.platnosci, kp, idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci] {
        p->WystawDokumentPlatnosci(kp, idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci);
    });
}

void DeferredSteps::WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota,
                                           Currency zaplacono, QDate data, const QString &formaPlatnosci)
{
    m_steps.append([p = m_real.platnosci, idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci] {
        p->WystawDokumentPrzelewu(idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci);
    });
}

ProgramFlags ProgramFlags::read()
{
    return {g().ZmianaDokumentu, g().DokumentRR, g().WywolanieRR};
}

void ProgramFlags::write() const
{
    g().ZmianaDokumentu = ZmianaDokumentu;
    g().DokumentRR = DokumentRR;
    g().WywolanieRR = WywolanieRR;
}

bool saveAsOne(cDatabaseServer &server, const std::function<bool()> &remove, const std::function<bool()> &save)
{
    // Read before either callback runs, because the save may lower these flags even though the
    // outer transaction then fails.
    const ProgramFlags flags = ProgramFlags::read();
    DeferredSteps steps(server);
    bool saved = false;
    if (platform::db::Database *db = server.baza()) {
        try {
            // Declared inside the try block, so an uncommitted transaction ends before a handler
            // runs and no message box waits for the user while it is open.
            platform::db::Transaction t(*db);
            // A failed removal skips the save. When either returns false, the block is left
            // without a commit, so a change never leaves the old version deleted and no new one in
            // its place.
            if ((!remove || remove()) && save()) {
                t.commit();
                saved = true;
            }
        } catch (const platform::db::DbError &e) {
            reportRolledBack(e);
            if (platform::db::Workspace *ws = db->workspace())
                ws->clearErrors(); // told in the report
        } catch (const OdmowaZapisu &o) {
            o.pokaz(); // the transaction is rolled back by now
        }
    }
    steps.restore();
    // Read on both paths: after a rollback the counters in memory may be ahead of the database,
    // after a commit behind it.
    Liczniki::WczytajLiczniki();
    if (!saved) {
        flags.write();
        return false;
    }
    // The user learns the final number before the replayed steps print or ask about the document.
    server.PokazNadanyNumer();
    steps.replay();
    return true;
}

void runAfterCommit(const std::function<void()> &step)
{
    // The exception must stop here. The document is already committed, and replay has to go on to
    // the next step.
    try {
        step();
    } catch (const std::exception &e) {
        platform::ui::MsgBox(u"Dokument został zapisany, ale nie wykonano wszystkich czynności po zapisie:\r\n"_s
                                 + QString::fromStdString(e.what()),
                             platform::ui::vbExclamation);
    }
}

// Prints at least once. The question comes only after a failure, and any answer but yes ends the
// loop with the receipt unprinted.
void printReceiptWithRetries(IParagonFiskalny &receipt, qint32 id)
{
    while (!receipt.DrukujParagon(id))
        if (platform::ui::MsgBox(u"Próbować wystawić paragon powtórnie"_s, platform::ui::vbYesNo)
            != platform::ui::vbYes)
            break;
}

void IParagonFiskalny::ZaproponujParagon(qint32 idDokumentu)
{
    if (platform::ui::MsgBox(u"Drukować paragon fiskalny"_s, platform::ui::vbYesNo) == platform::ui::vbYes)
        printReceiptWithRetries(*this, idDokumentu);
}

void reportRolledBack(const platform::db::DbError &e)
{
    if (e.number() == 2448) // reported already
        return;
    platform::ui::MsgBox(u"Błąd podczas transakcji. Anuluję zapis\r\n"_s + e.text(), platform::ui::vbCritical,
                         u"Błąd"_s);
}

} // namespace magazyn
