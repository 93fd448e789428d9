/*
 * Turns the company row and one transfer row into the plain values the payment forms print. A row
 * or value the job cannot do without is reported in a message and ends the job by an exception;
 * other missing columns or Nulls become empty text or no code. JakoZus() later swaps the payer's
 * fields for the social-security set gathered in the same read. The functions at the end translate
 * stored codes into the printed signs.
 */
#include "przelewy/print/DaneFormularza.h"

#include "common/print/PrintState.h"
#include "przelewy/core/Firma.h"
#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace przelewy::basWydruki {

namespace {

// Callers rely on this never returning: the reads that follow their checks need a row and a value
// to be there.
[[noreturn]] void przerwij(const QString &powod)
{
    platform::ui::MsgBox(powod, platform::ui::vbExclamation);
    throw common::WydrukPrzerwany();
}

// A text column; "" for Null or a column the file lacks.
QString pole(const RecordSet &rs, QStringView nazwa)
{
    const int i = rs.findColumn(nazwa);
    return i < 0 || rs.isNull(i) ? QString() : rs.getString(i);
}

// No value stays apart from 0, since 0 is a real code: as a period type it prints M, while no
// value prints nothing.
std::optional<int> kod(const RecordSet &rs, QStringView nazwa)
{
    const int i = rs.findColumn(nazwa);
    if (i < 0 || rs.isNull(i))
        return std::nullopt;
    return rs.getInt(i);
}

// Street Polna with house 5 and flat 3 gives "Polna 5 / 3". With all of them empty a single space
// is left; the caller trims it for the ordinary form and keeps it for the social-security one.
QString adres(const RecordSet &rs)
{
    QString a = pole(rs, u"ULICA") + u' ' + pole(rs, u"NR_DOMU");
    const QString lokal = pole(rs, u"NR_LOKALU");
    if (!lokal.isEmpty())
        a += u" / "_s + lokal;
    return a;
}

void czytajFirme(platform::db::Database &db, DaneFormularza &d)
{
    const RecordSet rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        przerwij(u"Brak danych firmy: tabela FIRMA jest pusta."_s);
    if (rs.isNull(u"NAZWA"))
        przerwij(u"Firma nie ma nazwy."_s);
    d.NazwaFirmy = rs.getString(u"NAZWA");
    d.NazwaFirmy1 = pole(rs, u"NAZWA1");
    const QString ulica = adres(rs);
    const QString miasto = pole(rs, u"KOD") + u' ' + pole(rs, u"MIASTO");
    d.AdresFirmy = ulica.trimmed();
    d.MiastoFirmy = miasto.trimmed();
    d.NipFirmy = pole(rs, u"firma_NIP");
    // Read without pole() because Null must stay distinct from empty text: only an unset nazwa
    // makes JakoZus() end the job.
    const int skrocona = rs.findColumn(u"NAZWA_SKROCONA");
    if (skrocona >= 0 && !rs.isNull(skrocona))
        d.firmaZus.nazwa = rs.getString(skrocona);
    d.firmaZus.nazwa1 = pole(rs, u"NAZWA_SKROCONACD");
    d.firmaZus.adres = ulica;
    d.firmaZus.miasto = miasto;
    // remove() works in place, so a copy is stripped and NipFirmy keeps its dashes.
    d.firmaZus.nip = QString(d.NipFirmy).remove(u'-');
    d.TYPIDENTPOD = kod(rs, u"TYPIDENTPOD");
    // a NIP not typed as the identifier is the company's own
    d.IDENTPOD = Firma::IdentyfikatorPodatkowy(d.TYPIDENTPOD, pole(rs, u"IDENTPOD"), d.NipFirmy);
    // Has to follow the line above, which needs the type as stored. An identifier without a type
    // then gets code 0, which TypIdentyfikatora() prints as N.
    if (!d.TYPIDENTPOD && !d.IDENTPOD.isEmpty())
        d.TYPIDENTPOD = 0;
    d.TYPIDENTZUS = kod(rs, u"TYPIDENTZUS");
    d.IDENTZUS = pole(rs, u"IDENTZUS");
    d.ustawienia = g().UstawieniaDruku;
}

// The code is a zero-based position in the list, so the order of the entries must match the stored
// values: for period types 2 gives R, while 5 or -1 gives an empty text.
QString zListy(std::optional<int> kod, std::initializer_list<const char16_t *> lista)
{
    if (!kod || *kod < 0 || *kod >= int(lista.size()))
        return QString();
    return QString::fromUtf16(*(lista.begin() + *kod));
}

} // namespace

DaneFormularza CzytajFirme(platform::db::Database &db)
{
    DaneFormularza d;
    czytajFirme(db, d);
    return d;
}

void JakoZus(DaneFormularza &d)
{
    if (!d.firmaZus.nazwa)
        przerwij(u"Firma nie ma nazwy skróconej."_s);
    d.NazwaFirmy = *d.firmaZus.nazwa;
    d.NazwaFirmy1 = d.firmaZus.nazwa1;
    d.AdresFirmy = d.firmaZus.adres;
    d.MiastoFirmy = d.firmaZus.miasto;
    d.NipFirmy = d.firmaZus.nip;
}

DaneFormularza CzytajPrzelew(platform::db::Database &db, qint32 id)
{
    DaneFormularza d;
    czytajFirme(db, d);
    d.id = id;
    const RecordSet rs = db.query(u"SELECT * FROM PRZELEWY WHERE ID = ?"_s, {id});
    if (rs.eof())
        przerwij(u"Nie ma przelewu nr %1: mógł zostać usunięty."_s.arg(id));
    // Only Null stops the job; an amount of 0 goes on.
    if (rs.isNull(u"WARTOSC"))
        przerwij(u"Przelew nr %1 nie ma kwoty."_s.arg(id));
    if (rs.isNull(u"DATA_DOKUMENTU"))
        przerwij(u"Przelew nr %1 nie ma daty."_s.arg(id));
    d.rodzaj = kod(rs, u"RODZAJ").value_or(0);
    d.PrzelewPodatkowy = d.rodzaj == 6;
    d.BankFirmy = pole(rs, u"BANK_FIRMY");
    d.KontoFirmy = pole(rs, u"KONTO_FIRMY");
    d.NazwaKlienta = pole(rs, u"KLIENT_NAZWA");
    d.NazwaKlienta1 = pole(rs, u"KLIENT_NAZWA1");
    d.UlicaKlienta = pole(rs, u"KLIENT_ULICA");
    d.MiastoKlienta = (pole(rs, u"KLIENT_KOD") + u' ' + pole(rs, u"KLIENT_MIASTO")).trimmed();
    d.BankKlienta = pole(rs, u"KLIENT_BANK");
    d.NipKlienta = pole(rs, u"Klient_NIP");
    d.KontoKlienta = pole(rs, u"KLIENT_KONTO");
    d.TytulPrzelewu = pole(rs, u"ZA_DOKUMENT_NAZWA");
    d.KwotaPrzelewu = rs.getCurrency(rs.columnIndex(u"WARTOSC"));
    d.DataPrzelewu = platform::text::formatDate(rs.getDate(u"DATA_DOKUMENTU"));
    d.POD_Rok = kod(rs, u"POD_Rok");
    d.POD_TypOkresu = kod(rs, u"POD_TypOkresu");
    d.POD_NrOkresu = pole(rs, u"POD_NrOkresu");
    d.POD_Symbol = pole(rs, u"POD_Symbol");
    d.POD_Identyfikacja = pole(rs, u"POD_Identyfikacja");
    d.ZUS_NrRachunku = kod(rs, u"ZUS_NrRachunku");
    d.ZUS_TypWplaty = kod(rs, u"ZUS_TypWplaty");
    d.ZUS_Rok = kod(rs, u"ZUS_Rok");
    d.ZUS_Miesiac = kod(rs, u"ZUS_Miesiac");
    d.ZUS_NrDeklaracji = pole(rs, u"ZUS_NrDeklaracji");
    return d;
}

// Code 6 is the year 2005, whose remainder 5 is padded to 05. The century is lost, so codes 0 and
// 100 both print 99.
QString RokPodatku(std::optional<int> kod)
{
    if (!kod || *kod < 0)
        return QString();
    return QString::number((1999 + *kod) % 100).rightJustified(2, u'0');
}

QString TypOkresu(std::optional<int> kod) { return zListy(kod, {u"M", u"P", u"R", u"K", u"D"}); }

QString TypIdentyfikatora(std::optional<int> kod) { return zListy(kod, {u"N", u"R", u"P", u"1", u"2"}); }

QString KontoZus(std::optional<int> kod)
{
    return zListy(kod, {u"83101010230000261395100000", u"78101010230000261395200000", u"73101010230000261395300000",
                        u"68101010230000261395400000"});
}

QString TypWplatyZus(std::optional<int> kod) { return zListy(kod, {u"S", u"M", u"U", u"T", u"D", u"E", u"A"}); }

// This list has no N, so its codes are shifted against TypIdentyfikatora(): 0 is R here and N
// there. The two kinds of code must not be mixed.
QString TypIdentyfikatoraZus(std::optional<int> kod) { return zListy(kod, {u"R", u"P", u"1", u"2"}); }

QString RokZus(std::optional<int> kod)
{
    if (!kod || *kod < -4)
        return QString();
    return QString::number(1999 + *kod);
}

// Stored months count from 0, so 8 is printed as 09.
QString MiesiacZus(std::optional<int> kod)
{
    if (!kod || *kod < 0 || *kod > 11)
        return QString();
    return QString::number(*kod + 1).rightJustified(2, u'0');
}

} // namespace przelewy::basWydruki
