#pragma once
// What the document saves call in the subsystems above the database service: the
// document register (the return of a corrected document), the print entry, the
// fiscal receipt and the payment hand-offs. The program's shell fills PoZapisie at start-up;
// a member left null is a step that is not connected and is skipped.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

namespace magazyn {

// Document register: the stock reversal of a saved document. (A save moves its counter
// itself, inside its own transaction.)
class IRejestrDokumentow {
public:
    virtual ~IRejestrDokumentow() = default;
    // Inside the save's transaction: the goods of the saved sales document `id` go back to
    // stock (a correction). False when that failed; the save then rolls back.
    virtual bool ZwrocDokumentSprzedazy(qint32 id) = 0;
    // Inside the save's transaction: the goods of the saved purchase document `id` leave
    // stock again (a purchase correction), whatever the lots hold: the save weighs what the
    // correction changes once its own goods are in. False when that failed.
    virtual bool ZwrocDokumentZakupu(qint32 id, bool naRoznice) = 0;
};

// Print entry: a printout by name with its parameter and output mode.
class IDrukowanie {
public:
    virtual ~IDrukowanie() = default;
    virtual void Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb) = 0;
};

// Fiscal printer: true when the receipt was printed, false when it was not (a port that does
// not open, a driver that cannot be loaded, a refusal), so the save offers to try again.
class IParagonFiskalny {
public:
    virtual ~IParagonFiskalny() = default;
    virtual bool DrukujParagon(qint32 idDokumentu) = 0;
    // Once the save has committed: asks "Drukować paragon fiskalny" and, answered Yes, prints the
    // receipt, offering it again after each failure (printReceiptWithRetries).
    virtual void ZaproponujParagon(qint32 idDokumentu);
};

// Hand-offs of a payment to kasa (cash) and przelewy (transfer); each decides by itself
// whether anything is handed over and asks the user. `kwota` is in złoty (wplataWZlotych);
// `zaplacono` is what the document counts as paid once the caller's own commit stored this
// payment (a refund: once it is given back): it names the payment, however long the question
// waits and whatever another desk pays meanwhile.
class IPlatnosci {
public:
    virtual ~IPlatnosci() = default;
    virtual void WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                         Currency zaplacono, QDate data, const QString &formaPlatnosci) = 0;
    virtual void WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota, Currency zaplacono,
                                        QDate data, const QString &formaPlatnosci) = 0;
    // A change lowered the document's payment by `oIle`: nothing is handed over, and the user is
    // told which slips and transfers issued for it stay and where the return is made.
    virtual void ZaplataZmniejszona(qint32 idDokumentu, const QString &tabela, Currency oIle);
    // The desks `kasy` by their names as kasa shows them ("ODR1"), kasa asked once: a desk kasa
    // names by nothing, and every desk when kasa cannot be reached, is left out.
    virtual QMap<qint32, QString> NazwyKas(const QList<qint32> &kasy);
    // Hands over what this desk left due when it stopped (nalezne: noted by its save, never
    // confirmed), each by the identity it was noted with, which the other program stores once, and
    // tells the user. Another desk's due payments are left to that desk.
    virtual void DokonczNalezne() { }
};

inline void IPlatnosci::ZaplataZmniejszona(qint32, const QString &, Currency) { }
inline QMap<qint32, QString> IPlatnosci::NazwyKas(const QList<qint32> &) { return {}; }

struct PoZapisie {
    IRejestrDokumentow *rejestr = nullptr;
    IDrukowanie *druk = nullptr;
    IParagonFiskalny *paragon = nullptr;
    IPlatnosci *platnosci = nullptr;
};

} // namespace magazyn
