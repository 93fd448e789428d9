#pragma once
// The steps a document save runs after its commit (printout, fiscal receipt, hand-offs),
// held back while the save runs inside an outer transaction and run once that one has
// committed.

#include "magazyn/dbservice/PoZapisie.h"

#include <QList>
#include <functional>

namespace platform::db {
class DbError;
}

namespace magazyn {

class cDatabaseServer;

// While alive (until restore()), the server's after-save steps are recorded instead of run;
// the returns of a correction, which belong inside the transaction, pass straight through (a
// server without a register keeps none, and the save refuses a correction after its rollback).
class DeferredSteps final : public IRejestrDokumentow, public IDrukowanie, public IParagonFiskalny, public IPlatnosci {
public:
    explicit DeferredSteps(cDatabaseServer &server);
    ~DeferredSteps() override;
    DeferredSteps(const DeferredSteps &) = delete;
    DeferredSteps &operator=(const DeferredSteps &) = delete;

    // Gives the server its own steps back; the recorded ones stay.
    void restore();
    // Runs the recorded steps on the real ones, in their order; a failure is reported and
    // the steps after it still run.
    void replay();

    bool ZwrocDokumentSprzedazy(qint32 id) override;
    bool ZwrocDokumentZakupu(qint32 id, bool naRoznice) override;
    void Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb) override;
    // Recorded as done; the receipt runs after the commit, with the retry question.
    bool DrukujParagon(qint32 idDokumentu) override;
    // Recorded: the question and the receipt come after the commit.
    void ZaproponujParagon(qint32 idDokumentu) override;
    void WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                 Currency zaplacono, QDate data, const QString &formaPlatnosci) override;
    void WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota, Currency zaplacono,
                                QDate data, const QString &formaPlatnosci) override;
    void ZaplataZmniejszona(qint32 idDokumentu, const QString &tabela, Currency oIle) override;
    // a question, not a step: asked of the real hand-off at once
    QMap<qint32, QString> NazwyKas(const QList<qint32> &kasy) override
    {
        return m_real.platnosci ? m_real.platnosci->NazwyKas(kasy) : QMap<qint32, QString>();
    }

private:
    cDatabaseServer &m_serwer;
    PoZapisie m_real;
    bool m_installed = false;
    QList<std::function<void()>> m_steps;
};

// Program-wide flags a save lowers after its inner commit; put back when the outer
// transaction did not commit after all.
struct ProgramFlags {
    bool ZmianaDokumentu = false;
    bool DokumentRR = false;
    bool WywolanieRR = false;
    static ProgramFlags read();
    void write() const;
};

// One save in one write transaction: `remove` (a change deletes the saved version first; none
// for a new document) and `save`, each true when it succeeded. Once the transaction has
// committed, the user learns a number the document got instead of the window's, and the
// after-save steps run; on failure nothing is changed, a refusal from inside is shown after the
// rollback and the program's flags are put back. Either way the desk's counters are read again.
// True when committed.
bool saveAsOne(cDatabaseServer &server, const std::function<bool()> &remove, const std::function<bool()> &save);

// "Błąd podczas transakcji. Anuluję zapis" with the engine's error.
void reportRolledBack(const platform::db::DbError &e);

// One step after a commit: its failure is reported and changes nothing of the saved document.
void runAfterCommit(const std::function<void()> &step);

// The fiscal receipt of the saved document `id`, offered again ("Próbować wystawić paragon
// powtórnie") after every failure until it is printed or the user declines.
void printReceiptWithRetries(IParagonFiskalny &receipt, qint32 id);

} // namespace magazyn
