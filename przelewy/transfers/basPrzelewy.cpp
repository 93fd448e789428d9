/*
 * Holds the company's accounts in the program-wide Banki and serves the transfer windows from
 * there: account lists, number labels and the search for the account a stored transfer belongs to.
 * LoadBanki must run before the lists are filled, and OdswiezListyKont refills them after Banki
 * has changed. Other functions work on the database: they change an account's balance, and delete
 * a transfer together with its effects on the balance, the home-banking file and the recurring
 * payment. The remaining helpers format amounts and break text into lines for printing.
 */
#include "przelewy/transfers/basPrzelewy.h"

#include "common/checks/FieldChecks.h"
#include "common/print/basPrint.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::DbError;
using platform::ui::TwipsPerPixel;

namespace przelewy::basPrzelewy {

// Kinds count from 1 and the array from 0, so kind 1 reads nazwy[0]; the range test keeps 0 or 7
// from reading outside it.
QString NazwaRodzaju(qint16 rodzaj)
{
    static const QString nazwy[] = {u"Przelew bankowy"_s,           u"Bankowy dowod wpłaty"_s,
                                    u"Przekaz pocztowy na konto"_s, u"Przekaz imienny"_s,
                                    u"Przelew na konto ZUS"_s,      u"Przelew na podatki"_s};
    return rodzaj >= 1 && rodzaj <= 6 ? nazwy[rodzaj - 1] : QString();
}

void LoadBanki(platform::db::Database &db)
{
    // The loop runs from 0 to IloscKont inclusive, so `konta` must hold 41 entries.
    const auto konta = Firma::Konta(db); // every entry, so nothing of another company stays
    for (int n = 0; n <= IloscKont; ++n)
        g().Banki[n] = {konta[n].nazwa, konta[n].konto, {}};
}

namespace {

// The name a new company file gives the accounts it has not named.
const QString NazwaNieustawiona = u"nazwa banku"_s;
// The property that marks a list FillBanki fills (true: with "-Wszystkie-" at its head).
constexpr const char *ListaKont = "listaKontFirmy";

} // namespace

// Unnamed accounts are skipped, so an item's position is not its account number. With only
// accounts 1 and 3 named, positions 0 and 1 carry the data 1 and 3; callers must go through the
// data, as NumerBanku does.
void FillBanki(QComboBox *lista, bool wszystkie)
{
    lista->clear();
    // The mark also remembers whether "-Wszystkie-" was wanted, so OdswiezListyKont can refill the
    // list the same way.
    lista->setProperty(ListaKont, wszystkie);
    if (wszystkie)
        lista->addItem(u"-Wszystkie-"_s, 0);
    for (int n = 1; n <= IloscKont; ++n) {
        const QString nazwa = g().Banki[n].NazwaBanku.trimmed();
        if (!nazwa.isEmpty() && nazwa != NazwaNieustawiona)
            lista->addItem(TekstKonta(n), n);
    }
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

QString TekstKonta(int n)
{
    const QString &nazwa = g().Banki[n].NazwaBanku;
    // Names are compared without surrounding blanks. If accounts 1 and 4 are both "Bank A", each
    // shows its number after the name; an account without a number keeps the bare name even then.
    for (int inne = 1; inne <= IloscKont; ++inne)
        if (inne != n && g().Banki[inne].NazwaBanku.trimmed() == nazwa.trimmed()
            && !g().Banki[n].NumerKonta.trimmed().isEmpty())
            return u"%1 – %2"_s.arg(nazwa, g().Banki[n].NumerKonta.trimmed());
    return nazwa;
}

QString NazwaBanku(const QComboBox *lstbank)
{
    const int n = NumerBanku(lstbank);
    return n >= 1 && n <= IloscKont ? g().Banki[n].NazwaBanku : lstbank->currentText();
}

void OdswiezListyKont(const QWidget *okno)
{
    for (QComboBox *lista : okno->findChildren<QComboBox *>()) {
        // A list FillBanki never filled has no such property and is left untouched.
        const QVariant wszystkie = lista->property(ListaKont);
        if (!wszystkie.isValid())
            continue;
        // The choice has to be read before FillBanki, which clears the list and selects its first
        // entry.
        const int numer = NumerBanku(lista);
        const bool dodatkowy = BankDodatkowy(lista);
        const QString tekst = lista->currentText();
        FillBanki(lista, wszystkie.toBool());
        // An extra entry exists only in the list, not in Banki, so it is put back from its text,
        // again without data.
        if (dodatkowy) {
            lista->addItem(tekst);
            lista->setCurrentIndex(lista->count() - 1);
        } else if (const int i = lista->findData(numer); i >= 0) {
            // If the account is no longer listed, findData gives -1 and the first entry stays
            // selected.
            lista->setCurrentIndex(i);
        }
        // Qt sends this signal only for a choice made by the user, so it is emitted by hand; for
        // an empty list the index is -1.
        emit lista->activated(lista->currentIndex()); // the window shows the account chosen
    }
}

// An entry without data converts to 0, the same as "-Wszystkie-". BankDodatkowy tells the two
// apart by whether the data is valid.
int NumerBanku(const QComboBox *lstbank) { return lstbank->currentData().toInt(); }

bool PokazKontoBanku(QLabel *lblbankkonto, int n)
{
    if (n < 1 || n > IloscKont)
        return false;
    lblbankkonto->setText(g().Banki[n].NumerKonta);
    return true;
}

// With `pozycja` there is no fallback: the result is that account or 0. Without it, name and
// number together win over the number alone: for "Bank A" and number 12, account 5 with both is
// found before account 2, which has number 12 under another name. Bank names must match exactly;
// only the numbers are trimmed.
int ZnajdzKonto(const QString &nazwa, const QString &konto, int pozycja)
{
    const QString numer = konto.trimmed();
    const auto nazwaKonta = [](int n) -> const QString & { return g().Banki[n].NazwaBanku; };
    const auto tenNumer = [&](int n) { return g().Banki[n].NumerKonta.trimmed() == numer; };
    if (pozycja != 0)
        return pozycja >= 1 && pozycja <= IloscKont && nazwaKonta(pozycja) == nazwa
                && (numer.isEmpty() || tenNumer(pozycja))
            ? pozycja
            : 0;
    for (int n = 1; n <= IloscKont; ++n)
        if (nazwaKonta(n) == nazwa && tenNumer(n))
            return n;
    for (int n = 1; n <= IloscKont; ++n)
        if (numer.isEmpty() ? nazwaKonta(n) == nazwa : tenNumer(n))
            return n;
    return 0;
}

void SprBank(QComboBox *lstbank, QLabel *lblbankkonto, const QString &nazwa, const QString &konto,
             QString &kontoDodatkowe, int pozycja)
{
    const int n = ZnajdzKonto(nazwa, konto, pozycja);
    int i = n > 0 ? lstbank->findData(n) : -1;
    if (n > 0 && i < 0) { // an account the list leaves out for its name, yet stored with a transfer
        lstbank->addItem(TekstKonta(n), n);
        i = lstbank->count() - 1;
    }
    // The extra entry is added without data, which is how BankDodatkowy recognises it. For an
    // account that was found, the kept number is cleared so that none from an earlier transfer
    // remains.
    if (i < 0) {
        lstbank->addItem(nazwa);
        i = lstbank->count() - 1;
        kontoDodatkowe = konto;
    } else {
        kontoDodatkowe.clear();
    }
    lstbank->setCurrentIndex(i);
    lblbankkonto->setText(konto);
}

// PokazKontoBanku refuses number 0 and leaves the label alone, and that refusal brings in the kept
// number.
void PokazWybranyBank(QComboBox *lstbank, QLabel *lblbankkonto, const QString &kontoDodatkowe)
{
    if (!PokazKontoBanku(lblbankkonto, NumerBanku(lstbank)))
        lblbankkonto->setText(kontoDodatkowe);
}

bool BankDodatkowy(const QComboBox *lstbank)
{
    return lstbank->currentIndex() >= 0 && !lstbank->currentData().isValid();
}

namespace {

void sprawdzKonto(int n)
{
    if (n < 1 || n > IloscKont)
        throw DbError(platform::db::ErrorNo::BadValue, u"Nie ma konta firmy numer %1."_s.arg(n));
}

} // namespace

// Opens no transaction of its own, so a caller with more to write must wrap the call in one, as
// UsunPrzelew does. A balance of 100,00 lowered by -25,00 becomes 125,00.
void ZmniejszStanKonta(platform::db::Database &db, int n, Currency kwota)
{
    // The number becomes part of a column name below, so it must be checked before the query is
    // built.
    sprawdzKonto(n);
    const QString stan = u"STAN_KONTA%1"_s.arg(n);
    platform::db::RecordSet rs =
        db.query(u"SELECT rowid, %1 FROM FIRMA WHERE rowid = (SELECT MIN(rowid) FROM FIRMA)"_s.arg(stan));
    if (rs.eof())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak danych firmy: tabela FIRMA jest pusta."_s);
    // The row id is kept so that the update writes the very row the balance was read from.
    const qint64 wiersz = rs.value(0).toLongLong();
    Currency nowy;
    try {
        nowy = KwotaZPola(rs.value(1)) - kwota; // counted exactly: the engine would go inexact past the range
    } catch (const CurrencyError &) {
        throw DbError(platform::db::ErrorNo::BadValue,
                      u"Stan konta %1 wyszedłby poza zakres kwot. Nic nie zapisano."_s.arg(n));
    }
    // The record set is let go before the same row is written.
    rs = {};
    db.execute(u"UPDATE FIRMA SET %1 = ? WHERE rowid = ?"_s.arg(stan), {QVariant::fromValue(nowy), wiersz});
}

void UsunPrzelew(platform::db::Database &db, qint32 id, bool poWyslaniu)
{
    platform::db::Transaction t(db);
    platform::db::RecordSet rs = db.query(u"SELECT * FROM PRZELEWY WHERE ID = ?"_s, {id});
    if (rs.eof())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Nie ma przelewu numer %1."_s.arg(id));
    // Everything needed later is copied out of the row here, before the record set is released and
    // the transfer deleted.
    const int konto = rs.isNull(u"BANKNR") ? 0 : rs.getInt(u"BANKNR");
    const Currency kwota = KwotaZPola(rs.value(rs.findColumn(u"WARTOSC")));
    const int kolumnaZaplaty = rs.findColumn(u"ID_CYKLICZNEJ");
    // A table without the recurring payment's columns leaves both values null, which skips the
    // update of CYKLICZNE at the end.
    const QVariant zaplata = kolumnaZaplaty < 0 ? QVariant() : rs.value(kolumnaZaplaty);
    const QVariant miesiac = kolumnaZaplaty < 0 ? QVariant() : rs.value(rs.findColumn(u"MIESIAC_CYKLICZNEJ"));
    rs = {};
    // the bank paid a transfer sent in the home-banking file: its money stays out of the account
    const bool wyslany = PlikElixir::WyslanyDoBanku(db, id);
    // The refusal comes before the first write, so the balance and the transfer are both as they
    // were.
    if (wyslany && !poWyslaniu)
        throw OdmowaZapisu(PlikElixir::UsuniecieWyslanego(id) + u"\r\nPrzelew nie został usunięty."_s);
    // The minus sign turns the lowering into a repayment: a transfer of 250,00 raises the balance
    // by 250,00.
    if (konto != 0 && !wyslany) // a transfer paid in cash charged no account
        ZmniejszStanKonta(db, konto, -kwota);
    // The delete must come before the update of CYKLICZNE: its NOT EXISTS would otherwise find
    // this very transfer and the month would keep its mark.
    db.execute(u"DELETE FROM PRZELEWY WHERE ID = ?"_s, {id});
    if (wyslany)
        PlikElixir::ZmienionyPoWyslaniu(db, id);
    else
        PlikElixir::Zmieniony(db, id);
    // the month the transfer marked its recurring payment issued for is due again, unless another
    // transfer issued the payment for that month too (of any year: the mark keeps the month alone)
    if (!zaplata.isNull() && !miesiac.isNull())
        db.execute(u"UPDATE CYKLICZNE SET LASTWYSTAWM = 0 WHERE ID = ? AND LASTWYSTAWM = ? AND NOT EXISTS "
                   "(SELECT 1 FROM PRZELEWY WHERE ID_CYKLICZNEJ = ? AND MIESIAC_CYKLICZNEJ = ?)"_s,
                   {zaplata, miesiac, zaplata, miesiac});
    t.commit();
}

int PolozenieOkna(int obszar, int okno) { return common::basForm::PolozenieOkna(obszar, okno); }

void UstawOkno(QWidget *okno, std::optional<int> szerokosc, std::optional<int> wysokosc)
{
    common::basForm::UstawOkno(okno, szerokosc, wysokosc);
}

Currency KwotaZPola(const QVariant &wartosc) { return common::basDrukEwid::KwotaLubZero(wartosc); }

QString TekstKwoty(Currency kwota) { return common::basPrint::FormatKwoty(kwota); }

void PokazKwoty(QWidget *okno)
{
    for (QLineEdit *pole : okno->findChildren<QLineEdit *>()) {
        if (pole->property("Tag").toString() != u"cur"_s)
            continue;
        // An empty field, a text that is no amount or one with parts of a grosz, such as 1,005, is
        // not rewritten.
        const std::optional<Currency> kwota = platform::text::parseAmount(pole->text());
        if (kwota && common::wholeGrosze(*kwota))
            pole->setText(TekstKwoty(*kwota));
    }
}

qint32 SzerokoscTekstu(platform::print::PrintDevice &dev, const QString &tekst)
{
    return qint32(common::basPrint::SzerokoscTekstu(dev, tekst));
}

// A line must be strictly narrower than the width. With each character measuring 1 and a width of
// 8, "ab, cd efgh" gives "ab, cd" and "efgh"; with a width of 6 "ab, cd" no longer fits, and the
// lines are "ab,", "cd" and "efgh". An empty text gives one empty line.
QStringList PodzialWierszy(const QString &tekst, qint32 szerokosc,
                           const std::function<qint32(const QString &)> &szerokoscTekstu)
{
    QStringList wiersze;
    QString reszta = tekst.trimmed();
    while (true) {
        if (reszta.isEmpty() || szerokoscTekstu(reszta) < szerokosc) {
            wiersze << reszta;
            return wiersze;
        }
        // the longest beginning that fits and ends at a separator: after "," or ";", before a blank
        qsizetype dlugosc = 0;
        for (qsizetype i = 0; i < reszta.size(); ++i) {
            const QChar c = reszta.at(i);
            // The end after a comma or semicolon includes the sign, the end at a blank excludes
            // it; -1 marks a character where no line may break.
            const qsizetype koniec = c == u',' || c == u';' ? i + 1 : c == u' ' ? i : -1;
            if (koniec <= 0)
                continue;
            // Later ends only make the piece longer, so the search stops at the first that does
            // not fit.
            if (szerokoscTekstu(reszta.left(koniec).trimmed()) >= szerokosc)
                break;
            dlugosc = koniec;
        }
        // a first word wider than the width alone: as much of it as fits, at least a character
        if (dlugosc == 0) {
            // One character is taken even when it does not fit; without that the rest would never
            // shrink and the outer loop would not end.
            dlugosc = 1;
            while (dlugosc < reszta.size() && szerokoscTekstu(reszta.left(dlugosc + 1)) < szerokosc)
                ++dlugosc;
        }
        wiersze << reszta.left(dlugosc).trimmed();
        reszta = reszta.mid(dlugosc).trimmed();
        // Reached with nothing left when, for instance, the last character alone is wider than the
        // width; going round again would add an empty line.
        if (reszta.isEmpty())
            return wiersze;
    }
}

void DrukTekstZawijany(platform::print::PrintDevice &dev, const QString &tekst, qint32 szerokosc, double x,
                       std::optional<double> y)
{
    // The lines are measured on the device that prints them, so the breaks follow its current
    // font.
    const QStringList wiersze =
        PodzialWierszy(tekst, szerokosc, [&](const QString &t) { return SzerokoscTekstu(dev, t); });
    for (const QString &wiersz : wiersze)
        common::basPrint::DrukTekst(dev, wiersz, x, y);
}

} // namespace przelewy::basPrzelewy
