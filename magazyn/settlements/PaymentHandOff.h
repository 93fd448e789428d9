#pragma once
// The hand-off of a payment to the sister programs: a cash payment becomes a KP or KW slip in
// kasa, a transfer a transfer order in przelewy. Each decides from its arguments, a setting and
// the user's answer whether to act, gathers the paid document's data and calls the program once.
// The callers (the sales and purchase saves, the payment completion) call it after their own
// commit: a program that is missing, a call that fails or a refusal is reported with the
// program's name and reason, the payment stays saved and is tried again only as a due payment
// (DokonczNalezne: by the desk that saved it, at its next start). Each call names
// the payment (TozsamoscPlatnosci: the company's own identifier, the document's table, kind, full
// number, date and id, what it counts as paid), so that the program stores the same payment once however often it is
// handed over; a call whose answer was lost is reported as of unknown outcome, with where to
// look, and a payment stored with something more to say (stored before, not printed) as issued.
// A stored slip or transfer is noted in the record of the document (PrzekazanePlatnosci). The
// amount comes in złoty, as the caller reckoned it where the payment was recorded
// (wplataWZlotych); a sales document in a foreign currency stored without a rate is refused and
// said. A refund (a sale's KW, a purchase's KP) lowers what the document counts as paid to
// `zaplacono` once stored; of a document paid by transfer it goes to przelewy instead: a transfer
// to the buyer, or a form for the supplier to pay. Money coming in by transfer (a sale's payment,
// a purchase's refund) is a pay-in form for the other party with the company as payee, which
// charges none of the company's accounts, and the question says so. Item 5 is the desk checked,
// as the warehouse holds it now. kasa is asked first whether the desk takes a slip of the day
// (SprawdzDzien), before the clerk is asked anything; what is said of the desk after names it as
// kasa answered ("w kasie ODR1"), by its number only when kasa gave no name. A cash payment kasa refuses (a day its
// balance closed or a cash report holds) is cash the document counts and no desk holds: the
// clerk is asked whether the document takes it back (cofnijZaplate, in its own transaction after
// the question, refused when the document changed meanwhile) or keeps it, and told the desk and
// the first day it takes for the slip entered by hand. A bare file name in the settings of either
// program lies in the suite's databases folder.

#include "interfaces/IKasaServer.h"
#include "interfaces/IPrzelewyServer.h"
#include "magazyn/dbservice/PoZapisie.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// How the hand-offs reach the programs: each makes the program's server for one call; a missing
// maker, or one that makes nothing, is a program that cannot be started.
struct PaymentServers {
    std::function<std::unique_ptr<IKasaServer>()> kasa;
    std::function<std::unique_ptr<IPrzelewyServer>()> przelewy;
};

class PaymentHandOff final : public IPlatnosci {
public:
    explicit PaymentHandOff(PaymentServers servers = {}) : m_servers(std::move(servers)) {}

    void WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                 Currency zaplacono, QDate data, const QString &formaPlatnosci) override;
    void WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota, Currency zaplacono,
                                QDate data, const QString &formaPlatnosci) override;
    // Names the slips and transfers the record holds for the document (nothing when it holds none).
    void ZaplataZmniejszona(qint32 idDokumentu, const QString &tabela, Currency oIle) override;
    // Asks kasa on each desk's day today (SprawdzDzien) for the names it shows.
    QMap<qint32, QString> NazwyKas(const QList<qint32> &kasy) override;
    // Each slip this desk left due goes to kasa, each transfer to przelewy, without a question, as
    // the save noted it; the user is told which were finished and which stay due.
    void DokonczNalezne() override;

private:
    PaymentServers m_servers;
};

// The document's part of the cash slip (items 6 to 12): name (for a KP with its second part),
// address, NIP, kind and "<number> z dnia: <date>", and the payment's identity, whose paid amount
// is `zaplacono`. Null texts read as empty. Nothing when the table is not a document table or the
// document is gone.
std::optional<ParametryPlatnosci> dokumentDoKasy(platform::db::Database &db, bool kp, qint32 idDokumentu,
                                                 const QString &tabela, Currency zaplacono);
// The document's part of the transfer (items 4 to 10 and the payment's identity, and the
// customer's id in `nrKlienta`).
std::optional<ParametryPrzelewu> dokumentDoPrzelewu(platform::db::Database &db, qint32 idDokumentu,
                                                    const QString &tabela, qint32 &nrKlienta, Currency zaplacono);

} // namespace magazyn
