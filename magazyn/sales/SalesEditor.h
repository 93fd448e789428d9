#pragma once
// The sales editor's document without widgets: the header state, the buyer and payer panel,
// the payment and marking fields, the title line, the reset, the picks into a line and the
// line and total computation. The window frmDokument shows this state and hands every user
// action to it; tests drive it directly over an in-memory goods grid.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/core/PrzyjeciaZamowien.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace magazyn {

// The editor's sales kind of a delivery note (WZ), also while it holds a WZ's correction.
inline constexpr qint32 TypWZ = 4;

// The goods grid as the editor's logic uses it: the current line's cells as texts, the
// drop-down list of a column and the whole table of lines.
class SalesLines {
public:
    virtual ~SalesLines() = default;
    virtual QString ColGet(int kolumna) const = 0;
    virtual void ColSet(int kolumna, const QString &tekst) = 0;
    virtual void LoadSlownik(int kolumna, const QStringList &lista) = 0;
    virtual UnbGridStore::Table MyData() const = 0;
    virtual int Rows() const = 0;
    // The current line's number in the store (Rows() on the new line).
    virtual int CurrentLine() const = 0;
    virtual void ClearFields() = 0;
    // The lines of a loaded document: `wiersze` lines of `dane`, one spare line after them.
    virtual void DataAllSet(const UnbGridStore::Table &dane, int wiersze) = 0;
};

// The goods grid in memory (tests, benchmark): typed cells as the grid keeps them, one
// current line, the lists per column.
class MemorySalesLines : public SalesLines {
public:
    MemorySalesLines();
    QString ColGet(int kolumna) const override;
    void ColSet(int kolumna, const QString &tekst) override;
    void LoadSlownik(int kolumna, const QStringList &lista) override;
    UnbGridStore::Table MyData() const override { return m_store.data(); }
    int Rows() const override { return m_store.rows(); }
    int CurrentLine() const override { return m_line; }
    void ClearFields() override;
    void DataAllSet(const UnbGridStore::Table &dane, int wiersze) override;
    // Makes line `linia` current, appending empty lines up to it.
    void setLine(int linia);
    int line() const { return m_line; }
    QStringList lista(int kolumna) const { return m_lists.value(kolumna); }

private:
    UnbGridStore m_store;
    int m_line = 0;
    QList<QStringList> m_lists;
};

// The exchange rate (kurs1: złoty for 100 units) and its date of a currency; none when the
// table has no row of that name.
struct KursWaluty {
    Currency kurs1;
    QDate data;
};
std::optional<KursWaluty> Kurs(const QString &waluta);

// One add-to-dictionary box of the panel (chkDodacKontrahenta).
struct DodacKontrahenta {
    bool Visible = false;
    bool Value = true; // ticked
    QString Caption;
    QString Tag; // the designed caption while the box says "Uaktualnić dane"
};

class SalesEditor {
public:
    SalesEditor();

    // ---- header (public variables of the window) ------------------------------------
    qint32 Numer = 0;
    QString NumerPelny;
    // The running number was typed in the header dialog: the counter does not replace it, and
    // the save refuses it when another document holds it.
    bool NumerWpisany = false;
    QDate DataDokumentu, DataTransakcji, DataTransakcjiDo;
    qint32 TypDokumentu = 1;
    bool NiePatrz = false;
    qint32 TrybDokumentu = 0;

    // ---- editor state ---------------------------------------------------------------
    qint32 IdDokumentu = 0;
    // The stored header of document IdDokumentu as it was loaded (basDokumenty::WczytajNaglowek):
    // its change or correction is saved only over that very document.
    std::optional<platform::db::FieldValues> WczytanyNaglowek;
    bool Korekta = false;
    bool NieSciagajZMagazynu = false;
    bool KierCenNetto = false; // the price column edited last (net when true)
    // The document's price direction: the setting for a new document, the stored one for a
    // loaded document. Lines and totals are computed and saved in it.
    bool CenyNettoDokumentu = true;
    // The direction the line values and totals are formed in: the document's price direction,
    // except that a receipt is always formed from gross (KwotyParagonu).
    bool KwotyOdNetto() const;
    qint32 IdZamowienia = 0;
    // The user agreed to take the order IdZamowienia though another document took it before.
    bool ZamowieniePonownie = false;
    // How far the order IdZamowienia was taken when it was loaded.
    PrzyjeciaZamowien::Stan ZamowienieWczytane;
    // The order a loaded document was taken from: a change keeps it.
    qint32 ZamowienieZapisane = 0;
    // The warehouse of the goods picked last into a line (0: none yet): a new document takes its
    // goods from the current warehouse, so one picked in another is said before the issue.
    qint32 MagazynPozycji = 0;
    // The sources of a collective document, flagged or deleted by its issue, and what they
    // counted as paid when they were read.
    QList<qint32> ZrodlaZbiorczego;
    Currency ZaplataZrodel;
    // The least the document counts as paid, whatever buyer or form is chosen: what the sources of
    // a collective (new, changed or corrected) were paid. None for any other document.
    std::optional<Currency> ZaplaconoNajmniej;
    // A collective document's first lines are its sources' goods (LinieZrodel lines of
    // DaneZrodel, as built): the editor neither replaces nor deletes them, a pick goes to a new
    // line, and clearing the list leaves them.
    int LinieZrodel = 0;
    UnbGridStore::Table DaneZrodel;
    Currency SumaIlosci;
    qint32 KierunekEdycji = 0; // 0 not chosen, 1 from net, 2 from gross; kept for the window's life

    // ---- title line and totals ----------------------------------------------------------
    QString CommandLabel1;
    QString Netto, Vat, Brutto; // second column of LVWartosci
    bool WierszeBylo = false;   // the "Było" rows of a correction are in the list
    QString NettoBylo, VatBylo, BruttoBylo;
    QString txtIloscRazem;
    bool cmdWystaw = false; // enabled

    // ---- buyer and payer panel ----------------------------------------------------------
    std::array<QString, 12> txtKontrahent;
    std::array<QString, 12> KontrahentTag; // tags 0 and 5 hold the customer ids
    std::array<DodacKontrahenta, 2> chkDodacKontrahenta;
    int ZakladkaKontrahenta = 0; // 0 "&Nabywca", 1 "Odbior&ca"

    // ---- payment, people and marks --------------------------------------------------------
    QString lstPlatnosc, txtPlatnosc, txtZaplacono, txtAkwizytor, txtWystawiajacy;
    // The payment form and days every new document starts with (the reset), those the window
    // opened with: a document never takes over the form and days of the one before it. Empty:
    // the reset leaves them.
    QString FormaNowego, DniNowego;
    QString lstSrodekTransportu;
    // The due date a correction keeps: that of the document it corrects (a changed correction's
    // own), with that document's term in days (DniKorygowanego) shown beside it; none elsewhere.
    QDate TerminKorygowanego;
    QString DniKorygowanego;
    // The due date the document keeps whatever its transaction date: a correction's
    // (TerminKorygowanego) while its days are the term it was loaded with; none when the days
    // count from the transaction date.
    std::optional<QDate> TerminZachowany() const;
    // The transaction date set in the header dialog; a correction keeps its due date.
    void UstawDateTransakcji(const QDate &data);
    // The kind set in the header dialog; a new document is paid as the kind and form say.
    void UstawTypDokumentu(qint32 typ);
    // What the document counts as paid by its form for the total `brutto`: nothing for a
    // delivery note (WZ), which is no payment, whatever its form.
    Currency ZaplataWgFormy(Currency brutto) const;
    // What a new document counts as paid when its total is `brutto` or its form or buyer is chosen,
    // and a change or a correction when its form is: as its form says (ZaplataWgFormy), and an
    // invoice of sources, new, changed or corrected, at least ZaplaconoNajmniej.
    Currency ZaplataNowego(Currency brutto) const;
    QString txtListaDoDok;
    bool txtListaDoDokEnabled = false;
    int lstPROCEDURY = 0, lstMarza = 0;
    bool ChkVATmarzaVisible = false, ChkVATmarza = false;
    // The margin kinds are chosen on a margin invoice; reverse charge is marked on an invoice.
    bool lstMarzaVisible() const { return ChkVATmarzaVisible && ChkVATmarza; }
    bool ChkOdwrotneVisible() const { return TypDokumentu == 1; }
    bool chkEksportVisible = false, chkEksport = false;
    QString chkEksportCaption;
    QStringList Waluty; // entries of lstEksport
    QString lstEksport;
    bool lstEksportVisible = false;
    // The currency, rate and rate date a loaded document was stored with. A change keeps that
    // rate while its currency stays chosen; a correction reckons at the corrected document's.
    QString WalutaZapisana;
    Currency KursZapisany; // złoty for 100 units; 0: none stored
    QDate DataKursuZapisana;
    bool ChkOdwrotne = false, ChkMechanizm = false, chkTP = false;
    // Split payment was due at the last total (above the threshold, goods of annex 15).
    bool MechanizmWymagany = false;
    QString txtkorekta, txtkorektaTag;
    // The correction preview (second goods tab): enabled, and the lines before correction.
    bool ZakladkaKorekty = false;
    UnbGridStore::Table LinieKorekty;
    int LiczbaLiniiKorekty = 0;

    // The full number of a running number of a document of a date (the header dialog's
    // GetPelnyNumer).
    std::function<QString(qint32, QDate)> PelnyNumer;

    // ---- title line and reset ---------------------------------------------------------
    void UpdateCommandLabel(const std::optional<QString> &newNumerPelny = std::nullopt);
    void WyczyscDokument(SalesLines &linie);
    // Every line goes (a collective's sources' lines stay); the totals, the quantity total and
    // what is paid follow as after a deletion.
    void WyczyscListe(SalesLines &linie);
    // A clean editor without a number or title line: every value and mark of the document
    // before is gone (parties and their ids, order reference, correction lines and totals,
    // export, margin and VAT-margin marks, price direction back to the setting). The loads
    // start here; WyczyscDokument adds the standing customer and the next number.
    void resetWithoutNumber(SalesLines &linie);

    // ---- standing customer ---------------------------------------------------------
    // Nothing stored leaves the fields empty (their captions show; see PodpisPola).
    void LadujStalegoKontrahenta();
    void ZapiszStalegoKontrahenta() const;

    // ---- panel ----------------------------------------------------------------------------
    // The caption txtKontrahent(indeks) shows while it is empty; it is never its text.
    QString PodpisPola(int indeks) const;
    // A customer picked on the current tab, with its payment form and days; false when there is no
    // such customer. A new document paid later ("Przelew") is paid as ZaplataNowego says; a change or
    // a correction keeps what its document counts as paid.
    bool WybranoKontrahenta(qint32 id);
    void txtKontrahent_Change(int indeks);
    void txtKontrahent_LostFocus(int indeks);
    void sstabkontrahenci_Click(int zakladka);
    void lstPlatnosc_Change();
    void lstPlatnosc_Click();
    void txtPlatnosc_Change();
    // "do dnia: 29-01-2027": the due date the document is saved with, the transaction date plus
    // the payment days; empty while the days are no whole number.
    QString TerminPlatnosciTekst() const;
    void chkEksport_Click();
    // The action issuing passes for a side (0 buyer, 1 payer): "ADD", "UPDATE" or "NONE".
    QString AkcjaKontrahenta(int strona) const;
    // The customer id of a side's tag, 0 when empty.
    qint32 IdKontrahenta(int strona) const;

    // The rate (złoty for 100 units) and its date the document is reckoned at in `waluta`: the
    // stored one while the document keeps its stored currency, else the rate table's; none when
    // the table has no row of that name.
    std::optional<KursWaluty> KursDokumentu(const QString &waluta) const;
    // Whether a line of the rate `stawka` shows 0 %: an export document takes every rate that is a
    // number at 0 %, as it is stored (an exempt or outside-VAT rate stays).
    bool stawkaEksportu(const QString &stawka) const;
    // The rate a foreign-currency export document is reckoned at, shown before the save whatever
    // its age: "Kurs EUR: 3,84 zł za 1 EUR z dnia 31-12-2010", or that the rate table has none;
    // empty for a document in zloty.
    QString OpisKursu() const;
    // The rate the window showed last (OpisKursu then): a rate the table changed since is said
    // before the save.
    QString KursPokazany;
    // The lines typed before the document became an export one show its 0 % too: every line of a
    // rate that is a number takes 0 % and a gross price equal to its net.
    void StawkaEksportuLinii(SalesLines &linie) const;

    // ---- goods grid -------------------------------------------------------------------
    // A goods row into the current line; false when nothing was written.
    bool WybranoTowar(qint32 id, SalesLines &linie);
    // A service row into the current line; its values stay as they were.
    bool WybranoUsluge(qint32 id, SalesLines &linie);
    // A cell of the current line was changed. An index typed takes the goods of that index in the
    // current warehouse, else the service of that index, keeping the quantity the line had.
    void AfterColUpdate(int kolumna, SalesLines &linie);
    // The refusal of an index typed into a line: empty when goods of the current warehouse or a
    // service have that index (or nothing was typed), else the message saying none has.
    QString IndeksNieznany(const QString &indeks) const;
    // A line was changed: the totals; split payment ticked when it becomes due.
    void AfterUpdate(const SalesLines &linie);
    // The current line of a margin invoice shows what its save stores: its VAT worked back from
    // its margin over what its goods take from the lots today, its net the gross less that VAT.
    // Nothing for another document.
    void MarzaLinii(SalesLines &linie) const;
    // Every line's values again at its rate, then as MarzaLinii on a margin invoice: the margin
    // box ticked or unticked.
    void PrzeliczLinie(SalesLines &linie) const;
    // Whether a line sells goods of annex 15 to the VAT act, by the GTU group of its goods or
    // service card (GrupaZalacznika15).
    bool TowaryZalacznika15(const SalesLines &linie) const;
    // The quantity total under the lines ("Ilość razem: ").
    void UstawIloscRazem(Currency suma);

    // ---- program-wide additional description -----------------------------------------
    // F8 and F9 boxes; an empty answer (the box cannot tell it from Cancel) keeps the value,
    // a blank answer empties it.
    static void PodajMiasto();
    static void PodajOpisy();

private:
    void ustawLiczniki();
};

// The kind name of the title line.
QString NazwaRodzaju(qint32 typDokumentu, bool platnikVat);

} // namespace magazyn
