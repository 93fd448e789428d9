#pragma once
// The database service of magazyn: one object over the open company database. It reads
// record sets and pick lists, saves sales, purchase and order documents with their item
// lists, each in one transaction, and moves stock between the goods lots (rows of TOWARY)
// in the order the warehouse mode sets:
//
//   mode  receipt of a known code          issue order           total kept
//   1     into its lot (new price asked)   stored order          per row
//   2     FIFO: a lot per purchase price   oldest first, by ID   recomputed
//   3     LIFO: into its lot               newest first          recomputed
//   4     weighted average price           stored order          per row at issue
//   5, 6  as 3                             as 2, as 3            recomputed
//
// Members that move stock or write rows throw platform::db::DbError or StockError and leave
// the rollback to the caller's transaction; the saves and the list members report failure
// by their result.

#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/dbservice/PoZapisie.h"

#include "platform/db/RecordSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace platform::db {
class Database;
}

namespace magazyn {

// A stock operation that must not go on (a return larger than what the lots can take back,
// a quantity of zero or below), with its message (title "Błąd"), shown once the save's
// transaction has rolled back.
class StockError : public OdmowaZapisu {
public:
    explicit StockError(const QString &tekst)
        : OdmowaZapisu(tekst, QStringLiteral("Błąd"), platform::ui::vbCritical)
    {
    }
};

// Rows of a query, each the values of its columns in SELECT order.
using Tablica = QList<QVariantList>;

class cDatabaseServer {
public:
    cDatabaseServer();
    ~cDatabaseServer();
    cDatabaseServer(const cDatabaseServer &) = delete;
    cDatabaseServer &operator=(const cDatabaseServer &) = delete;

    // ---- company open and close --------------------------------------------------------
    // Works on `baza` until BazaClose; builds the pick lists, clears both change flags.
    bool BazaOpen(platform::db::Database &baza);
    void BazaClose();
    platform::db::Database *baza() const { return m_db; }

    // Steps of the subsystems above, filled by the shell at start-up.
    void setPoZapisie(const PoZapisie &kroki) { m_afterSave = kroki; }
    const PoZapisie &poZapisie() const { return m_afterSave; }

    // ---- record sets and rows --------------------------------------------------------------
    // A table name or a SELECT with bound values; none on any error (nothing shown).
    std::optional<platform::db::RecordSet> GetRc(const QString &nazwa, const QVariantList &parametry = {});
    // All rows of a query; empty when it finds none or fails.
    Tablica GetTablica(const QString &sql, const QVariantList &parametry = {});
    // The goods row or customer row of an ID (errors reach the caller).
    platform::db::RecordSet GetTowar(qint32 id);
    platform::db::RecordSet GetKontrahent(qint32 id);

    // ---- pick lists --------------------------------------------------------------------------
    void InitPrivTb();
    Tablica TbTowary();      // first ID and name of each goods name of the current warehouse
    Tablica TbKontrahenci(); // ID, name (and second part of the name after a change)
    Tablica TbDzialy();
    Tablica TbDzialyKontrahentow();
    Tablica SqlTowaryDzial(qint32 id);
    Tablica SqlKontrahenciDzial(qint32 id);

    bool TowaryZmiany(); // reads and clears the goods-changed flag
    bool KontrahenciZmiany() const { return m_customersChanged; }
    void setKontrahenciZmiany(bool jak) { m_customersChanged = jak; }
    void ZmianyTowarySet(); // goods changed: flag raised, goods list rebuilt when next read
    QStringList GetTableNames();

    // ---- document saves: -1 saved, 0 rolled back ---------------------------------------------
    // trybDokumentu 3 new correction, 2 a saved document saved again, else new.
    // A pro forma invoice sets nieSciagajZMagazynu.
    // Each save begins a write transaction and decides inside it the number the document is
    // stored under and the counter of its kind (Liczniki::NumerWZapisie); a sale weighs again
    // the stock its check saw. What stops the save inside (a typed number taken, stock that
    // fell) is shown after the rollback of the outermost transaction.
    qint32 DokumentSprzedazyZapisz(const DokumentSprzedazy &dok, qint32 trybDokumentu, bool &nieSciagajZMagazynu);
    qint32 DokumentZakupuZapisz(const DokumentZakupu &dok, qint32 trybDokumentu);
    // Inside a change's transaction, before the stored version is removed: what sales document
    // `id` was issued with (DokumentSprzedazy::WydanieZmienianego).
    DokumentSprzedazy::Wydanie WydanieDokumentu(qint32 id);
    qint32 DokumentZamowieniaZapisz(const DokumentZamowienia &dok);
    // An order already taken into a document (a purchase or a sale whose ID_ZAMOWIENIA names it):
    // the order's number and the kind, number and date of the document that took it last,
    // "FVZ 12/2024 z dnia 05-03-2024"; none when no document took it. Errors reach the caller.
    struct PrzyjeteZamowienie {
        QString zamowienie, dokument;
        // "Zamówienie 12/2024", or "Zamówienie" for one without a number
        QString nazwa() const { return zamowienie.isEmpty() ? QStringLiteral("Zamówienie") : QStringLiteral("Zamówienie ") + zamowienie; }
    };
    std::optional<PrzyjeteZamowienie> PrzyjecieZamowienia(qint32 idZamowienia);
    // Before an order is taken into a document, outside any transaction. At its load
    // (`przedZapisem` false) `stan` receives how far it was taken (PrzyjeciaZamowien::stan): an order
    // taken whole, or by documents that took none of its goods, is named with the document that
    // took it last and the user asked whether to take it again; one taken in part is taken for
    // what is left without a question. Before the save (`przedZapisem`, `stan` what its load read)
    // an order some document took since is asked about the same way. True when it may be taken;
    // `ponownie` is set when the user agreed to take it again.
    bool ZgodaNaZamowienie(qint32 idZamowienia, bool &ponownie, PrzyjeciaZamowien::Stan &stan,
                           bool przedZapisem = false);
    // Inside a save: an order some document took since `wczytany` was read (and the user did not
    // agree to take it again) stops the save.
    void ZamowienieNiePrzyjete(qint32 idZamowienia, bool ponownie, const PrzyjeciaZamowien::Stan &wczytany);
    // The number the last save stored its document under.
    const Liczniki::NadanyNumer &OstatniNumer() const { return m_number; }
    // Once the outermost transaction has committed: tells the user when the document was stored
    // under another number than the window showed (another desk took that one meanwhile).
    void PokazNadanyNumer();

    // ---- item lists and stock ------------------------------------------------------------------
    // A received line as its list stores it, for taking its goods back or receiving them again:
    // the lot that received it, the quantity, the line's unit purchase prices and, where the
    // receipt replaced the lot's purchase prices (the standard mode), the prices it replaced.
    // What an issue took from one lot: the lot, the quantity, the lot's purchase prices then. On
    // the record of a receipt into a lot that held goods also the lot's prices before and after
    // it (the average mode) and its purchase dates before and after it.
    struct Pobranie {
        qint32 lot = 0;
        Currency quantity, netPrice, grossPrice;
        std::optional<std::pair<Currency, Currency>> przed = std::nullopt, po = std::nullopt;
        std::optional<std::pair<QDate, QDate>> daty = std::nullopt;
        Currency zwrocono = Currency(); // what of it went back since
    };
    // In the average mode the prices come from the record of the receipt: those the lot held
    // before it (przedN, przedB) and those it left the lot at (poN, poB); in every mode the lot's
    // purchase date before and after it.
    struct PrzyjetaLinia {
        qint32 partia = 0;
        Currency ilosc, cenaN, cenaB;
        std::optional<Currency> przedN, przedB;
        std::optional<Currency> poN = std::nullopt, poB = std::nullopt;
        std::optional<std::pair<QDate, QDate>> daty = std::nullopt; // the lot's date before and after
        // the list table and line whose record of the receipt notes what goes back (none: the
        // lot's own move)
        QString lista = QString();
        qint32 linia = 0;
    };
    // The received lines of document `id` of table `dokumenty` (a purchase or a PW), whose
    // lines are in table `linie`, in their stored order.
    QList<PrzyjetaLinia> PrzyjeteLinie(const QString &dokumenty, const QString &linie, qint32 id);
    // The lots `linie` went into, each once, with what it holds now: before a correction, or its
    // deletion, moves their goods by what it changes.
    QList<std::pair<qint32, Currency>> StanyPartii(const QList<PrzyjetaLinia> &linie);
    // Once those goods moved: a lot that now holds less than zero and less than before (it held
    // less than what the change takes from it) refuses the change, OdmowaZapisu naming the goods
    // after `co` (what changes, e.g. "Korekta dokumentu FVZ 5/2026"), what the change takes of the
    // delivery and what is left of it (the sums over the lots its lines lay in together, a receipt
    // split between two lots by an older change being one delivery) and ending with `skutek`; so
    // does a lot of the average mode weighed to nothing with a value left (Usrednij).
    // In the modes that keep a lot per purchase price, `od` (the first record the save may write,
    // OstatniRekordPartii() + 1 taken before it; 0: none) and `linie` (the received lines taken
    // back) let a lot the save left below zero pass on what it lacks to the lot the same line (of
    // its code, in its order) was received into again at another price: the issues that took the
    // line's pieces took them at the new price, their purchase values moving by the difference, and
    // the new lot holds what is left of the line. A lowering is never made up from another line.
    // `ponownie`: the lines received again where they made no new records (the corrected purchase
    // whose correction is deleted), in place of the records from `od`.
    void WazRoznice(const QList<std::pair<qint32, Currency>> &przed, const QString &co, const QString &skutek,
                    qint64 od = 0, const QList<PrzyjetaLinia> &linie = {},
                    const QList<PrzyjetaLinia> *ponownie = nullptr);
    // The last record of lot moves stored (0 when none).
    qint64 OstatniRekordPartii();
    // Once a weighing's goods moved: a lot of the average mode it weighed to nothing with a value
    // left (beyond the rounding of its price) refuses the save, as Usrednij refuses a single move,
    // whatever lots the save moved.
    void WazUsrednione();
    // "FVZ 5/2026": the kind and the full number of purchase document `id` (of a PW, "PW 1/26",
    // with `dokumenty` "DOK_MAG_WEW").
    QString OpisZakupu(qint32 id, const QString &dokumenty = QStringLiteral("dokumenty_zakupu"));
    // A change of stored receipt `id` (a purchase or a PW of table `dokumenty`, its lines in
    // `linie`) moves each line's difference: made before the stored version is removed, whose
    // goods then leave their lots whatever was issued of them (naRoznice); weighed (Waz) once the
    // changed version's goods came in, a lot left below zero and below what it held refusing the
    // change with the goods and what is left (WazRoznice).
    class ZmianaPrzyjecia {
    public:
        ZmianaPrzyjecia(cDatabaseServer &s, const QString &dokumenty, const QString &linie, qint32 id);
        void Waz() const;

    private:
        cDatabaseServer &m_s;
        QList<PrzyjetaLinia> m_linie;
        QList<std::pair<qint32, Currency>> m_przed;
        QString m_opis;
        qint64 m_od = 0;
    };
    // Before a purchase or PW is saved, in the standard mode: asks for each line that would replace
    // a lot's purchase price ("Uaktualnić cenę zakupu"), and notes the consent on the line. False
    // when the user refused one: nothing is to be saved. `zastepowane`: the lines of the document
    // the save takes back first (a change or a correction): a lot is weighed at the price it will
    // hold once they are gone, and a replacement they made is not asked about again. The lots are
    // those of the warehouse the save stores in (MagazynZapisu: a change or correction asked about
    // under WMagazynie of its document's own).
    bool PytajOCenyZakupu(QList<PozycjaDokumentu> &dane, const QList<PrzyjetaLinia> &zastepowane = {});
    // Moves the stock of the lines by list type and appends them to `tablica` under a new list
    // number, which it returns; 0 when the list was refused (a message or the database's error
    // says why) and the caller must roll back. `exportSale`: a sales list of an export invoice.
    // `pierwsze`: per code, what the document a correction corrects, or the stored version a
    // change replaces, took from the lots; the lines take those first, at the prices they left
    // at, so what stays issued stays where it was taken from. A list that takes no stock
    // (`nieSciagajZMagazynu`) carries the purchase value its lines hold, but a line of a
    // collective takes what its sources did not issue (PozycjaDokumentu::IloscZeZrodel).
    qint32 TowaryZapiszListe(const QString &tablica, const QList<PozycjaDokumentu> &dane, QDate dataZakupu,
                             int typ, bool nieSciagajZMagazynu, bool exportSale = false,
                             QHash<QString, std::vector<Pobranie>> *pierwsze = nullptr);
    // The check of a document's lines before it is saved: 1 nothing found, 0 a warning,
    // -1 a finding that stops the save (the most severe finding of all lines). Stock is weighed
    // per code: the sum of the code's lines (IlosciTowarow), told once as for one line. `stany`
    // gets the stock each code was weighed against, for the save to weigh again; `ustalenia`
    // the text of every message and question. A quiet check (`cicho`) shows nothing and takes
    // each question as answered Yes: the check again, inside a save, of what the user answered.
    // The lines are weighed in the warehouse the save stores in (MagazynZapisu): a change or
    // correction checked under WMagazynie of its document's own.
    int TowaryListaSpr(const QList<PozycjaDokumentu> &dane, const QList<PozycjaDokumentu> *daneKorekty,
                       bool sprCeny, bool sprawdzIlosc, int typDok, QList<StanPrzySprawdzeniu> *stany = nullptr,
                       QStringList *ustalenia = nullptr, bool cicho = false);
    // Inside a save's transaction: the lines checked again, quietly, as the check before it
    // found them (`widziane`, its findings). Throws OdmowaZapisu with every finding the user
    // has not seen: the answers given before the save rested on what has changed since.
    void SprawdzListePonownie(const QList<PozycjaDokumentu> &dane, int typDok, const QStringList &widziane);
    // Inside the transaction: each code, the sum of its lines, weighed again against the
    // stock its check saw. Throws OdmowaZapisu with the findings when the stock fell so that a
    // code is now short where it was not, or shorter than the user accepted.
    void SprawdzStanPonownie(const QList<PozycjaDokumentu> &dane, const QList<StanPrzySprawdzeniu> &stany);
    // The codes the lines take more of than the check saw in stock, each as "Towar: name,code"
    // with the stock the save leaves ("stan po zapisie: -4"); empty when none goes below zero.
    static QStringList StanPonizejZera(const QList<PozycjaDokumentu> &dane, const QList<StanPrzySprawdzeniu> &stany);

    // Into one lot. With `linia`, the goods of that received line come in again and move the
    // lot's price as its receipt did: the average mode averages them in at the prices of the
    // line's record of the receipt, the standard mode replaces again the price the line replaced
    // while the lot holds that price. Each move is recorded beside the lot (LotRecords.h): on the
    // line's record of the receipt, else as the lot's own move; a price given to what the lot
    // holds, or goods taking the lot's other price, as the lot's revaluation.
    void TowarPrzychod(qint32 id, Currency ilosc, const PrzyjetaLinia *linia = nullptr);
    void TowarRozchod(qint32 id, Currency ilosc);        // out of the lots of that lot's code
    void TowarZwrotRozchodu(qint32 id, Currency ilosc);  // an issue back into its lots
    // A receipt back out of its lot. With `linia`, the price the receipt moved is undone: the
    // average mode puts back the price the lot had before the receipt when nothing moved through
    // the lot since (outside a weighing, below), else takes the line's goods out of the average
    // at the prices its record of the receipt carries (refused when that leaves a value with no
    // goods); the standard mode puts back the price the line replaced while the lot still holds
    // the line's. Recorded as TowarPrzychod says.
    void TowarZwrotPrzychodu(qint32 id, Currency ilosc, const PrzyjetaLinia *linia = nullptr);

    // The warehouse a save stores its document, stock and series in: the current one, unless a
    // correction or change of a stored document keeps the document's own (WMagazynie).
    qint32 MagazynZapisu() const;
    // The warehouse stored document `id` of table `tabela` (a name from the code) is in; 0 for
    // none, which WMagazynie takes as the current one.
    qint32 MagazynDokumentu(const QString &tabela, qint32 id);
    class WMagazynie {
    public:
        WMagazynie(cDatabaseServer &s, qint32 magazyn);
        ~WMagazynie();
        WMagazynie(const WMagazynie &) = delete;
        WMagazynie &operator=(const WMagazynie &) = delete;

    private:
        cDatabaseServer &m_s;
        qint32 m_byl;
    };
    // A change stores its document anew, under a new ID and list. Made inside the change's
    // transaction before the stored version is deleted, this gives the lists saved while it lives
    // that version's place in the order of movements (the KOLEJNOSC of its list), so the goods'
    // history lists the changed document where its goods first moved, not after what followed.
    class KeptOrder {
    public:
        KeptOrder(cDatabaseServer &s, const QString &dokumenty, const QString &linie, qint32 id);
        ~KeptOrder();
        KeptOrder(const KeptOrder &) = delete;
        KeptOrder &operator=(const KeptOrder &) = delete;

    private:
        cDatabaseServer &m_s;
        qint32 m_byl;
    };

    // ---- the average mode --------------------------------------------------------------------
    // Every path that moves goods through a lot at a price in the average mode (a receipt, the
    // return of an issue, a correction and its deletion, a move, the undoing of a receipt) prices
    // the lot by this one average. The lot `lot` holds `ilosc` at (`cenaN`, `cenaB`) and `ruch`
    // passes through it (below 0: goes out) at (`ruchN`, `ruchB`). Each price becomes its value
    // over the quantity, ilosc x price + ruch x its price over ilosc + ruch, exact and rounded half
    // to even at the fourth decimal, the net and the gross each from their own: goods that come
    // back at the prices they left at, or fill an emptied lot, keep both prices as they came. No average is taken
    // through a quantity of zero or below: when nothing or less is left the lot keeps its price (Zostaje), and
    // stock of zero or below before the move weighs nothing, so what comes in sets the price. A value below zero
    // has no price: OdmowaZapisu naming `towar` ("name,code"); nor has a value left where goods going out leave
    // none (beyond the rounding of the lot's price). While a weighing lives (WazenieRoznicy), the
    // lot is weighed from its state at the weighing's first move through it with every move
    // since, and what it leaves is refused by WazRoznice.
    // The price in the company's direction (net, or gross where prices are reckoned from gross) is
    // the one averaged; the other is made from it by the lot's purchase rate `stawka`
    // (otherPurchasePrice), as every receipt makes it, while everything the average weighs came at
    // that rate (the lot's prices and each move's are a pair made at it from either price). A lot that took goods at another
    // rate (the average mode keeps one lot per code) has no one rate: its other price is weighed
    // from its own values too.
    struct Srednia {
        bool zostaje = false; // nothing or less is left: the lot keeps its prices
        Currency cenaN, cenaB;
    };
    Srednia Usrednij(qint32 lot, Currency ilosc, Currency cenaN, Currency cenaB, Currency ruch, Currency ruchN,
                     Currency ruchB, const QString &towar, const QString &stawka);
    // While one lives, the average mode weighs each lot by everything the save moved through it
    // since its first move (above): a correction, or its deletion, takes out what it corrects and
    // puts in what it stands for, and is weighed by the difference, never through the quantity
    // the lot holds between. The outermost ends it.
    class WazenieRoznicy {
    public:
        explicit WazenieRoznicy(cDatabaseServer &s);
        ~WazenieRoznicy();
        WazenieRoznicy(const WazenieRoznicy &) = delete;
        WazenieRoznicy &operator=(const WazenieRoznicy &) = delete;

    private:
        cDatabaseServer &m_s;
    };

    // An issued line as its list stores it, for the return of its goods: the line's table and
    // ID, the lot it names (NR_TOWARU) or, where it names none, its code and the warehouse it
    // left, the quantity, and the unit purchase prices it left at when the line keeps them.
    struct WydanaLinia {
        QString lista;
        qint32 linia = 0;
        qint32 partia = 0;
        QString indeks;
        qint32 magazyn = 0;
        Currency ilosc;
        std::optional<Currency> cenaN, cenaB;
    };
    // Inside a write: what the issue of a line recorded (none for a line stored before the
    // record was kept), and the record written anew (what went back of the former with it).
    std::vector<Pobranie> PobraniaLinii(const QString &lista, qint32 linia, bool przyjecie = false);
    // What the goods lines of document `id` of table `dokumenty` (its lines in `linie`; names
    // from the code) took from the lots, per code, in the order taken: what a change or a
    // correction takes first (TowaryZapiszListe's `pierwsze`).
    QHash<QString, std::vector<Pobranie>> PobraniaDokumentu(const QString &dokumenty, const QString &linie, qint32 id);
    void ZapiszPobrania(const QString &lista, qint32 linia, const std::vector<Pobranie> &pobrania,
                        bool przyjecie = false);
    // The goods of an issued line back into the lots: exactly the lots and quantities its issue
    // recorded, else the line's quantity into the lots of its code and warehouse in the reverse
    // of the mode's issue order. In the average mode a lot re-averages with the price the goods
    // left at. A lot takes back at most what was issued from it (PROG_ZWROTU): false, nothing
    // written of the line, when the lots cannot take the whole line back. What comes back is
    // noted on the line's records, or recorded as the lots' own moves where it recorded none;
    // a line whose records went back whole already gives nothing back again (false).
    bool ZwrotWydania(const WydanaLinia &linia);
    // The goods of a line whose return was undone taken out again: from the lots its issue
    // recorded, in the quantities it recorded, as far as they hold them, the rest in the mode's
    // issue order, at each lot's price of this moment (the average mode's average, never the price
    // the goods came back at); the record follows. The net and gross purchase value of what left;
    // none, nothing written of the line, when the lots hold less than the line.
    std::optional<std::pair<Currency, Currency>> WydajPonownie(const WydanaLinia &linia);
    // Whether a document of warehouse `magazyn` dated `data` stands before the warehouse's last
    // opening balance, whose stock already counts its goods: such a document moves no stock any
    // more. OdmowPrzedBilansem throws OdmowaZapisu naming the balance for one that does.
    // Given its table and ID, a document is before the balance when it was entered before the
    // balance ran, whatever its date (a balance run before that was recorded goes by the date).
    bool PrzedBilansem(QDate data, qint32 magazyn, const QString &tabela = QString(), qint32 id = 0);
    void OdmowPrzedBilansem(QDate data, qint32 magazyn, const QString &tabela = QString(), qint32 id = 0);
    // Inside a save: a document dated before its warehouse's last opening balance is refused
    // (OdmowaZapisu naming the balance): its goods would be counted twice.
    void OdmowNowegoPrzedBilansem(QDate data, qint32 magazyn);
    // Inside a move's transaction: `ilosc` out of lot `id` itself, refused (OdmowaZapisu naming
    // the lot) when it holds less; what it took.
    Pobranie WydajZPartii(qint32 id, Currency ilosc);
    // `ilosc` into lot `id` that arrives at (`cenaN`, `cenaB`): in the average mode the lot's
    // price averages with it. The record of the receipt, for ZapiszPobrania.
    Pobranie PrzyjmijPoCenie(qint32 id, Currency ilosc, Currency cenaN, Currency cenaB);
    // Writes the total of the code in the current warehouse, after a change `wartosc` of the
    // lot being edited, on every lot of the code; returns it.
    Currency UpdateIloscCalkowita(const QString &indeks, Currency wartosc);

    // One statement; false on failure (the error is in the workspace's list).
    bool ExecuteSQl(const QString &sql, const QVariantList &parametry = {});

    // A customer added or updated by a save (errors reach the caller).
    qint32 KontrahentDodaj(const Kontrahent &k, const QString &przedstawiciel, bool odbiorca);
    qint32 KontrahentZmien(const Kontrahent &k, const QString &przedstawiciel);

    // The lot a line refers to, as the stock members hand it to the list writer.
    struct ListRow {
        qint32 id = 0;
        QString name, code, unit;
        Currency netCost, grossCost; // purchase value of what an issue took
        WideAmount netExact = 0, grossExact = 0; // the same made exactly, in hundred-millionths
        Currency grossAtRate = {};   // a sale's: its gross purchase value (LotRecords::grossCost)
        // A receipt that replaced the lot's purchase prices: those it replaced.
        std::optional<Currency> priorNet = std::nullopt, priorGross = std::nullopt;
        std::vector<Pobranie> taken = {}; // the lots an issue took it from
        std::optional<Pobranie> received = std::nullopt; // the record of the lot it went into
    };

private:
    platform::db::Database &db() const;
    bool TowaryRozchodLista(const QList<PozycjaDokumentu> &dane, int typ, bool nieSciagajZMagazynu,
                            QList<ListRow> &rows, QHash<QString, std::vector<Pobranie>> *pierwsze = nullptr);
    bool TowaryPrzychodLista(const QList<PozycjaDokumentu> &dane, QDate dataZakupu, bool skipQuantities,
                             QList<ListRow> &rows);
    QVariant MaksimumPola(const QString &tabela, const QString &pole);
    qint32 customerId(const Kontrahent &k, const QString &przedstawiciel);
    int fieldSize(const QString &table, const QString &field);
    // One save in one transaction: true when committed; otherwise rolled back and reported.
    enum class Outcome { Saved, ListRefused, Failed };
    bool inTransaction(const std::function<Outcome()> &save);
    // The steps of one sales or purchase save inside its transaction, by mode (Zapisy.cpp).
    class SalesSave;
    class PurchaseSave;
    // The number of a new document inside its save (none for a document saved again), in the
    // series of `warehouse` (0: the current one).
    Liczniki::NadanyNumer numberInSave(const QString &code, qint32 number, const QString &fullNumber,
                                       const Liczniki::Numeracja &numbering, bool kept, QDate date,
                                       qint32 warehouse = 0);

    // The weighing (WazenieRoznicy): how deep, and each lot's state at its first move with
    // the moves since (quantity, net, gross).
    struct WazonaPartia {
        Currency ilosc, cenaN, cenaB;
        std::vector<std::tuple<Currency, Currency, Currency>> ruchy;
    };
    int m_wazenie = 0;
    qint32 m_magazynZapisu = 0; // WMagazynie; 0: the current warehouse
    qint32 m_keptOrder = 0;     // KeptOrder; 0: the next movement's
    QHash<qint32, WazonaPartia> m_wazone;

    platform::db::Database *m_db = nullptr;
    PoZapisie m_afterSave;
    Liczniki::NadanyNumer m_number;
    bool m_goodsChanged = false;
    bool m_customersChanged = false;
    bool m_goodsListStale = true;
    Tablica m_goodsList;
    Tablica m_customerList;
    QHash<QString, int> m_fieldSizes; // "table.field" -> Text size, 0 for other types or none
};

} // namespace magazyn
