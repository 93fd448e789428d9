#include "magazyn/settlements/PaymentHandOff.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/schema/IdentyfikatorFirmy.h"

#include "common/checks/FieldChecks.h"

#include "platform/db/Database.h"
#include "platform/shell/Folders.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <cstdlib>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

const QString Kasa = ProgramKasy.toString();
const QString Przelewy = ProgramPrzelewow.toString();

// The two document tables a payment can belong to, as SQL names (never taken from the caller).
QString tabelaDokumentow(const QString &tabela)
{
    for (const QString &t : {u"dokumenty_sprzedazy"_s, u"dokumenty_zakupu"_s})
        if (tabela.compare(t, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

// A text column; Null and a column the table lacks read as the empty text.
QString tekst(const RecordSet &rs, QStringView kolumna)
{
    const int i = rs.findColumn(kolumna);
    return i < 0 ? QString() : rs.getString(i);
}

// "<number> z dnia: dd-mm-yyyy".
QString dokumentZDnia(const QString &numer, const RecordSet &rs)
{
    const int i = rs.findColumn(u"DATA_DOKUMENTU");
    return numer + u" z dnia: "_s + platform::text::formatDate(i < 0 ? QDate() : rs.getDate(i));
}

// The company file of the other program as the settings name it: a bare name lies in the suite's
// databases folder, where the other program makes its companies (as it is without a suite
// folder known).
QString bazaProgramu(const QString &ustawienie)
{
    const QString nazwa = ustawienie.trimmed();
    if (nazwa.isEmpty() || nazwa.contains(u'/') || nazwa.contains(u'\\') || g().KatalogProgramu.isEmpty())
        return ustawienie;
    return platform::shell::databasesFolder(g().KatalogProgramu) + nazwa;
}

// A hand-off that did not reach the other program: said once, the payment stays saved.
void niePrzekazano(const QString &program, const QString &powod)
{
    MsgBox(powod + u"\r\nPłatność pozostaje zapisana."_s, platform::ui::vbExclamation, program);
}

bool pytanie(const QString &tekst, const QString &program)
{
    return MsgBox(tekst, platform::ui::vbYesNo, program) == platform::ui::vbYes;
}

// The program's server for one call; a program that cannot be started is said here (`co`: what
// would have been issued).
template <class S>
std::unique_ptr<S> serwerProgramu(const std::function<std::unique_ptr<S>()> &utworz, const QString &program,
                                  const QString &co)
{
    std::unique_ptr<S> s = utworz ? utworz() : nullptr;
    if (!s)
        niePrzekazano(program, u"Nie można uruchomić programu %1. %2 nie został wystawiony."_s.arg(program, co));
    return s;
}

void nieOdczytano(const QString &program, const QString &co)
{
    niePrzekazano(program, u"Nie można odczytać zapłaconego dokumentu. %1 nie został wystawiony."_s.arg(co));
}

// What the user is told after the one call of a hand-off.
struct Teksty {
    QString odmowa;     // the program refused or could not be called
    QString wystawiony; // it stored the payment and said something more
    QString nieznany;   // its answer was lost
    QString sprawdz;    // how to find out what it did
};

// The one call to the program. A refusal, and a call that fails, is said with the program's reason
// when it gave one; a call whose answer was lost is said as unknown with the way to check it,
// never as not issued; a payment stored with something more to say (stored before, not printed)
// is said as issued.
template <class S>
bool wywolaj(const QString &program, const Teksty &t, S &serwer, const std::function<bool()> &wywolanie,
             const std::function<void(const QString &odmowa)> &poOdmowie = {})
{
    bool zapisany = false;
    bool nieznany = false;
    QString dlaczego;
    try {
        zapisany = wywolanie();
        dlaczego = serwer.Powod();
        nieznany = !zapisany && serwer.WynikNieznany();
    } catch (const std::exception &e) {
        dlaczego = QString::fromUtf8(e.what());
    }
    const auto zPowodem = [&](const QString &tekst) { return dlaczego.isEmpty() ? tekst : tekst + u"\r\n"_s + dlaczego; };
    if (zapisany) {
        if (!dlaczego.isEmpty())
            MsgBox(zPowodem(t.wystawiony), platform::ui::vbInformation, program);
    } else if (nieznany) {
        niePrzekazano(program, zPowodem(t.nieznany) + u"\r\n"_s + t.sprawdz);
    } else if (poOdmowie) {
        poOdmowie(zPowodem(t.odmowa));
    } else {
        niePrzekazano(program, zPowodem(t.odmowa));
    }
    return zapisany;
}

// A slip or transfer the other program stored, noted with the document. The payment is in the other
// program whatever happens here: a record that cannot be written only leaves it out of what later
// messages about the document name.
void zanotuj(const QString &tabela, qint32 idDokumentu, const PrzekazanaPlatnosc &p)
{
    try {
        zapiszPrzekazanie(companyDb(), tabela, idDokumentu, p);
    } catch (const platform::db::DbError &) {
    }
}

// The currency of a sales document in a foreign currency stored without a rate, whose payment in
// złoty cannot be known; none for any other document.
std::optional<QString> walutaBezKursu(Database &db, const QString &tabela, qint32 idDokumentu)
{
    if (wplataWZlotych(db, tabela, idDokumentu, Currency(), Currency()))
        return std::nullopt;
    return db.scalar(u"SELECT SYMBOL FROM dokumenty_sprzedazy WHERE ID=?"_s, {idDokumentu}).toString().trimmed();
}

// Whether the payment taking the document from `zaplacono` - `kwota` to `zaplacono` is `kwota` in
// złoty too (a document in złoty, or one of another currency stored at a rate of 1).
bool platnoscWZlotych(const QString &tabela, qint32 idDokumentu, Currency zaplacono, Currency kwota)
{
    try {
        return wplataWZlotych(companyDb(), tabelaDokumentow(tabela), idDokumentu, zaplacono - kwota, zaplacono) == kwota;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// The desk of the current warehouse as it is stored now; the column's default 1 when it holds
// none. Any number: the caller checks its range.
qint64 kasaMagazynu(Database &db)
{
    const QVariant v = db.scalar(u"SELECT nr_kasy FROM magazyny WHERE id=?"_s, {g().BiezacyMagazyn});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 1;
}

// The payment the save noted as due is due no more, whatever ends its hand-off, but an answer
// lost: that one stays for the next start to finish.
struct Nalezny {
    const QString tabela, rodzaj;
    const qint32 id;
    const Currency kwota, zaplacono;
    bool zostaje = false;
    ~Nalezny()
    {
        if (zostaje || tabela.isEmpty())
            return;
        try {
            usunNalezne(companyDb(), tabela, id, rodzaj, kwota, zaplacono);
        } catch (const platform::db::DbError &) {
        }
    }
};

// The bank and account of card `nrKlienta` onto the transfer; false when there is no such card. A
// full account number goes over as its 26 digits, as the form has a cell for each.
bool bankKontrahenta(Database &db, qint32 nrKlienta, ParametryPrzelewu &p)
{
    RecordSet rs = db.query(u"SELECT bank_nazwa, bank_konto FROM kontrahenci WHERE id=?"_s, {nrKlienta});
    if (rs.eof())
        return false;
    p.bank = rs.getString(0);
    const QString konto = rs.getString(1);
    const QString cyfry = common::accountDigits(konto);
    p.konto = cyfry.isEmpty() ? konto : cyfry;
    return true;
}

// Tests stand in for a desk that stops after its save's commit and before kasa or przelewy stored
// its payment.
void koniecPrzedPrzekazaniemWTestach()
{
    if (qEnvironmentVariableIsSet("SUITE_DESK_EXIT_BEFORE_HANDOFF"))
        std::_Exit(3);
}

// The desk as kasa shows it: its name when kasa gave one ("w kasie ODR1"), else its number ("w kasie
// nr 1").
QString opisKasy(const QString &nazwa, qint64 kasa)
{
    return nazwa.isEmpty() ? u"nr %1"_s.arg(kasa) : nazwa;
}

// Who the payment of the document is: the company by its own identifier, the document by its
// table and kind, its full number, date and id (read from the row), and what it counts as paid
// with this payment stored (as the caller's commit left it, not as the row holds it now).
TozsamoscPlatnosci tozsamosc(Database &db, const QString &tabela, qint32 idDokumentu, const RecordSet &rs,
                             Currency zaplacono)
{
    const int data = rs.findColumn(u"DATA_DOKUMENTU");
    return {IdentyfikatorFirmy(db),
            tabela + u'/' + tekst(rs, u"Rodzaj"),
            tekst(rs, u"NR_ROZSZERZENIE"),
            data < 0 || rs.isNull(data) ? QDate() : rs.getDate(data),
            idDokumentu,
            zaplacono};
}

} // namespace

std::optional<ParametryPlatnosci> dokumentDoKasy(Database &db, bool kp, qint32 idDokumentu, const QString &tabela,
                                                 Currency zaplacono)
{
    const QString t = tabelaDokumentow(tabela);
    if (t.isEmpty())
        return std::nullopt;
    RecordSet rs = db.query(u"SELECT * FROM "_s + t + u" WHERE id=?"_s, {idDokumentu});
    if (rs.eof())
        return std::nullopt;
    ParametryPlatnosci p;
    p.nazwa = tekst(rs, u"klient_nazwa") + (kp ? tekst(rs, u"klient_nazwa2") : QString());
    p.ulica = tekst(rs, u"klient_ulica");
    p.kod = tekst(rs, u"klient_kod");
    p.miasto = tekst(rs, u"klient_miasto");
    p.nip = tekst(rs, u"klient_nip2");
    p.rodzajDokumentu = tekst(rs, u"Rodzaj");
    const QString numer = tekst(rs, p.rodzajDokumentu == u"FVZ"_s ? u"NR_DOKUMENTU_DOSTAWCY" : u"NR_ROZSZERZENIE");
    p.dokument = dokumentZDnia(numer, rs);
    p.platnosc = tozsamosc(db, t, idDokumentu, rs, zaplacono);
    return p;
}

std::optional<ParametryPrzelewu> dokumentDoPrzelewu(Database &db, qint32 idDokumentu, const QString &tabela,
                                                    qint32 &nrKlienta, Currency zaplacono)
{
    const QString t = tabelaDokumentow(tabela);
    if (t.isEmpty())
        return std::nullopt;
    RecordSet rs = db.query(u"SELECT * FROM "_s + t + u" WHERE id=?"_s, {idDokumentu});
    if (rs.eof())
        return std::nullopt;
    ParametryPrzelewu p;
    p.nazwa = tekst(rs, u"klient_nazwa");
    p.ulica = tekst(rs, u"klient_ulica");
    p.kod = tekst(rs, u"klient_kod");
    p.miasto = tekst(rs, u"klient_miasto");
    p.nip = tekst(rs, u"klient_nip2");
    p.rodzajDokumentu = tekst(rs, u"Rodzaj");
    const QString numer = tekst(rs, t == u"dokumenty_zakupu"_s ? u"NR_DOKUMENTU_DOSTAWCY" : u"NR_ROZSZERZENIE");
    p.dokument = dokumentZDnia(numer, rs);
    p.platnosc = tozsamosc(db, t, idDokumentu, rs, zaplacono);
    nrKlienta = rs.getInt(u"NR_KLIENTa");
    return p;
}

namespace {

// The transfer from the company's account or, `wplata`, the form for the other party to pay into
// it, which charges none of the company's accounts; true when przelewy stored it.
bool przelew(const PaymentServers &servers, qint32 idDokumentu, const QString &tabela, Currency kwota,
             Currency zaplacono, QDate data, const QString &formaPlatnosci, bool wplata)
{
    Nalezny nalezny{tabelaDokumentow(tabela), wplata ? u"WPLATA"_s : u"PRZELEW"_s, idDokumentu, kwota, zaplacono};
    if (kwota <= Currency())
        return false;
    if (formaPlatnosci.toUpper() != u"PRZELEW"_s)
        return false;
    if (!basMain::GetParametr(u"wystaw_przelewy"_s, false).toBool())
        return false;
    // money coming in is no transfer of ours: the form is the other party's to pay
    if (!pytanie(wplata ? u"Wystawić formularz wpłaty dla kontrahenta?\r\nKontrahent wpłaci %1 zł na konto firmy; "
                          "żadne konto firmy nie zostanie obciążone."_s.arg(platform::text::formatMoney(kwota))
                        : u"Wystawić dokument przelewu?\r\nPrzelew na %1 zł"_s.arg(platform::text::formatMoney(kwota)),
                 Przelewy))
        return false;
    const std::unique_ptr<IPrzelewyServer> serwer =
        serwerProgramu(servers.przelewy, Przelewy, wplata ? u"Formularz wpłaty"_s : u"Przelew"_s);
    if (!serwer)
        return false;
    const QString baza = bazaProgramu(basMain::GetParametr(u"baza_przelewy"_s, QString()).toString());
    const bool drukuj = MsgBox(wplata ? u"Czy wydrukować formularz wpłaty?"_s : u"Czy wydrukować przelew?"_s,
                               platform::ui::vbYesNo, Przelewy)
        != platform::ui::vbNo;
    std::optional<ParametryPrzelewu> p;
    bool klientJest = false;
    std::optional<QString> bezKursu;
    try {
        Database &db = companyDb();
        qint32 nrKlienta = 0;
        p = dokumentDoPrzelewu(db, idDokumentu, tabela, nrKlienta, zaplacono);
        if (p)
            bezKursu = walutaBezKursu(db, tabelaDokumentow(tabela), idDokumentu);
        if (p) {
            klientJest = bankKontrahenta(db, nrKlienta, *p);
        }
    } catch (const platform::db::DbError &) {
        p.reset();
    }
    if (!p) {
        nieOdczytano(Przelewy, u"Przelew"_s);
        return false;
    }
    if (bezKursu) {
        niePrzekazano(Przelewy, u"Dokument jest wystawiony w walucie %1 bez zapisanego kursu, więc kwoty zapłaty w "
                                "złotych nie można ustalić. Przelew nie został wystawiony."_s.arg(*bezKursu));
        return false;
    }
    // the other party's bank is needed only where the company pays into it
    if (!klientJest && !wplata) {
        MsgBox(u"Brak informacji o banku i koncie klienta"_s, platform::ui::vbOKOnly);
        return false;
    }
    p->baza = baza;
    p->zapisz = true;
    p->drukuj = drukuj;
    p->kwota = kwota;
    p->data = data;
    p->wplata = wplata;
    const Teksty t{u"Program Dadudude nie wystawił przelewu."_s, u"Program Dadudude wystawił przelew."_s,
                   u"Nie wiadomo, czy program Dadudude wystawił przelew: nie otrzymano jego odpowiedzi."_s,
                   u"Sprawdź w programie Dadudude, w przeglądaniu przelewów, czy jest przelew z dnia %1 na kwotę %2 "
                   "z tytułem „Zapłata za: %3”, zanim wystawisz go ponownie."_s.arg(
                       platform::text::formatDate(data), platform::text::formatMoney(kwota), p->dokument)};
    koniecPrzedPrzekazaniemWTestach();
    if (!wywolaj(Przelewy, t, *serwer, [&] { return serwer->WystawPrzelew(*p); })) {
        nalezny.zostaje = serwer->WynikNieznany();
        return false;
    }
    zanotuj(tabelaDokumentow(tabela), idDokumentu,
            {wplata ? u"WPLATA"_s : u"PRZELEW"_s, kwota, data, 0, p->platnosc.zaplacono});
    return true;
}

// A refund no hand-off issues (the setting for it is off, or the form goes to neither
// program): the clerk is told that the overpayment stays with the document and where the
// refund is issued.
void nadplataZostaje(bool sprzedaz, Currency kwota, bool gotowka, bool przelewem)
{
    QString gdzie;
    if (gotowka)
        gdzie = u"Wystawianie dokumentów płatności jest wyłączone (Dodatki > Ustawienia, zakładka „Inne”, „Wystawiać "
                "dokumenty płatności”).\r\n"
                "Zwrot wystaw w programie %1 jako dokument %2."_s.arg(Kasa, sprzedaz ? u"KW"_s : u"KP"_s);
    else if (przelewem)
        gdzie = u"Wystawianie przelewów jest wyłączone (Dodatki > Ustawienia, zakładka „Inne”, „Wystawiać przelewy”).\r\n"
                "Zwrot wystaw w programie %1 jako %2."_s.arg(
                    Przelewy, sprzedaz ? u"przelew dla kontrahenta"_s : u"formularz wpłaty dla kontrahenta"_s);
    else
        gdzie = u"Zwrot rozlicz z kontrahentem poza programem."_s;
    MsgBox(u"Dokument jest zapłacony o %1 zł więcej, niż wynosi jego wartość. Nadpłata pozostaje w dokumencie.\r\n"_s
               .arg(platform::text::formatMoney(kwota))
               + gdzie,
           platform::ui::vbInformation, u"Nadpłata"_s);
}

} // namespace

void PaymentHandOff::WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                             Currency zaplacono, QDate data, const QString &formaPlatnosci)
{
    Nalezny nalezny{tabelaDokumentow(tabela), kp ? u"KP"_s : u"KW"_s, idDokumentu, kwota, zaplacono};
    // a sale's KW, a purchase's KP: money given back, which the document no longer counts as paid
    const bool sprzedaz = tabelaDokumentow(tabela) == u"dokumenty_sprzedazy"_s;
    const bool zwrot = kp != sprzedaz;
    if (zwrot && kwota > Currency()) {
        // a refund no setting hands over stays as an overpayment, and the clerk is told so
        const QString forma = formaPlatnosci.toUpper();
        const bool gotowka = forma == u"GOTOWKA"_s || forma == u"GOTÓWKA"_s;
        const bool przelewem = forma == u"PRZELEW"_s;
        if ((!gotowka && !przelewem)
            || !basMain::GetParametr(gotowka ? u"wystaw_kasa"_s : u"wystaw_przelewy"_s, false).toBool()) {
            nadplataZostaje(sprzedaz, kwota, gotowka, przelewem);
            return;
        }
    }
    if (zwrot && formaPlatnosci.toUpper() == u"PRZELEW"_s) {
        // paid by transfer, given back by transfer: to the buyer, or by a form for the supplier to pay
        if (!przelew(m_servers, idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci, kp))
            return;
        try {
            zapiszZwrot(companyDb(), tabelaDokumentow(tabela), idDokumentu, zaplacono, data);
        } catch (const platform::db::DbError &e) {
            niePrzekazano(Przelewy,
                          u"Przelew na kwotę %1 zł wystawiono, ale zwrotu nie zapisano w dokumencie: %2"_s.arg(
                              platform::text::formatMoney(kwota), e.text()));
        }
        return;
    }
    if (kwota <= Currency()) // kasa takes no slip of nothing
        return;
    const QString forma = formaPlatnosci.toUpper();
    if (forma != u"GOTOWKA"_s && forma != u"GOTÓWKA"_s)
        return;
    if (!basMain::GetParametr(u"wystaw_kasa"_s, false).toBool())
        return;
    const QString baza = bazaProgramu(basMain::GetParametr(u"baza_kasa"_s, QString()).toString());
    // the document as the caller's commit left it, its desk as the warehouse holds it now
    std::optional<ParametryPlatnosci> p;
    qint64 kasa = 0;
    std::optional<QString> bezKursu;
    const auto czytaj = [&] {
        try {
            Database &db = companyDb();
            p = dokumentDoKasy(db, kp, idDokumentu, tabela, zaplacono);
            kasa = kasaMagazynu(db);
            if (p)
                bezKursu = walutaBezKursu(db, tabelaDokumentow(tabela), idDokumentu);
        } catch (const platform::db::DbError &) {
            p.reset();
        }
    };
    czytaj();
    const bool kasaWZakresie = kasa >= PierwszaKasa && kasa <= OstatniaKasa;
    std::unique_ptr<IKasaServer> serwer = m_servers.kasa ? m_servers.kasa() : nullptr;
    QString nazwaKasy; // as kasa named the desk when it was asked about the day
    // a payment kasa refused is cash the document counts and no desk holds: the clerk says whether
    // the document takes it back (its own transaction, after the question) or keeps it, and is
    // told a day the desk takes for the slip entered by hand
    const auto poOdmowie = [&](const QString &odmowa, std::optional<QDate> dzien) {
        if (!dzien && serwer && kasaWZakresie) {
            const DzienKasy d = serwer->SprawdzDzien(baza, qint32(kasa), data);
            if (d.odmowa)
                dzien = d.odmowa->pierwszyDzien;
            if (!d.nazwaKasy.isEmpty())
                nazwaKasy = d.nazwaKasy;
        }
        const QString rodzaj = kp ? u"KP"_s : u"KW"_s;
        const QString naKwote = platform::text::formatMoney(kwota);
        const QString wpisz = u"dokument %1 na %2 zł wpisz sam w programie Duve, w kasie %3%4."_s.arg(
            rodzaj, naKwote, opisKasy(nazwaKasy, kasa),
            dzien && dzien->isValid() ? u", z datą %1 (wcześniejszych dni ta kasa już nie przyjmuje)"_s.arg(
                                            platform::text::formatDate(*dzien))
                                      : QString());
        if (zwrot || zaplacono < kwota || !platnoscWZlotych(tabela, idDokumentu, zaplacono, kwota)) {
            niePrzekazano(Kasa, odmowa + u"\r\nD"_s + wpisz.mid(1));
            return;
        }
        const QString opisDokumentu = p->rodzajDokumentu + u' ' + p->platnosc.numer;
        if (MsgBox(odmowa + u"\r\nDokument %1 liczy zapłatę %2 zł, której nie ma w żadnej kasie.\r\nCofnąć tę zapłatę "
                            "w dokumencie?\r\nTak: dokument wróci do stanu sprzed zapłaty (zapłacono %3 zł); zapłatę "
                            "wprowadź ponownie w uzupełnianiu płatności, gdy kasa ją przyjmie.\r\nNie: zapłata "
                            "zostaje w dokumencie; %4"_s
                                .arg(opisDokumentu, naKwote, platform::text::formatMoney(zaplacono - kwota), wpisz),
                   platform::ui::vbYesNo | platform::ui::vbQuestion, Kasa)
            != platform::ui::vbYes)
            return;
        std::optional<QString> nie;
        try {
            nie = cofnijZaplate(companyDb(), tabelaDokumentow(tabela), idDokumentu, zaplacono, kwota, data);
        } catch (const platform::db::DbError &e) {
            nie = e.text();
        }
        if (nie)
            MsgBox(u"Zapłaty nie cofnięto: %1\r\nZapłata %2 zł pozostaje w dokumencie %3; %4"_s.arg(*nie, naKwote,
                                                                                                  opisDokumentu, wpisz),
                   platform::ui::vbExclamation, Kasa);
    };
    const QString nieWystawil = u"Program Duve nie wystawił dokumentu płatności."_s;
    // kasa first: a day it does not take is said before the clerk is asked anything
    if (serwer && p && !bezKursu && kasaWZakresie) {
        const DzienKasy d = serwer->SprawdzDzien(baza, qint32(kasa), data);
        nazwaKasy = d.nazwaKasy;
        if (d.odmowa) {
            poOdmowie(nieWystawil + u"\r\n"_s + d.odmowa->powod, d.odmowa->pierwszyDzien);
            return;
        }
    }
    // the question names the slip: a sale's KP and a correction's refund KW are asked alike
    if (!pytanie(u"Wystawić dokument płatności?\r\n%1 na %2 zł"_s.arg(kp ? u"KP"_s : u"KW"_s,
                                                                        platform::text::formatMoney(kwota)),
                 Kasa))
        return;
    if (!serwer) {
        niePrzekazano(Kasa, u"Nie można uruchomić programu %1. %2 nie został wystawiony."_s.arg(Kasa, u"Dokument płatności"_s));
        return;
    }
    const bool drukuj = pytanie(u"Czy wydrukować płatność?"_s, Kasa);
    if (!p) {
        nieOdczytano(Kasa, u"Dokument płatności"_s);
        return;
    }
    if (bezKursu) {
        niePrzekazano(Kasa, u"Dokument jest wystawiony w walucie %1 bez zapisanego kursu, więc kwoty zapłaty w złotych "
                            "nie można ustalić. Dokument płatności nie został wystawiony."_s.arg(*bezKursu));
        return;
    }
    if (!kasaWZakresie) {
        niePrzekazano(Kasa, u"Numer kasy bieżącego magazynu (%1) jest spoza zakresu od %2 do %3, który przyjmuje "
                            "program Duve; popraw go w słowniku magazynów. Dokument płatności nie został wystawiony."_s
                                .arg(kasa)
                                .arg(PierwszaKasa)
                                .arg(OstatniaKasa));
        return;
    }
    p->kasa = qint32(kasa);
    p->baza = baza;
    p->zapisz = true;
    p->drukuj = drukuj;
    p->rodzaj = kp ? u"KP"_s : u"KW"_s;
    p->nrKasyMagazynu = p->kasa; // the desk checked above, as the warehouse holds it now
    p->kwota = kwota;
    p->data = data;
    const Teksty t{
        nieWystawil,
        u"Program Duve wystawił dokument płatności."_s,
        u"Nie wiadomo, czy program Duve wystawił dokument płatności: nie otrzymano jego odpowiedzi."_s,
        u"Sprawdź w programie Duve, w dokumentach KP i KW kasy %1, czy jest dokument %2 z dnia %3 na kwotę %4 "
        "dotyczący „%5”, zanim wystawisz go ponownie."_s.arg(opisKasy(nazwaKasy, p->kasa), p->rodzaj,
                                                             platform::text::formatDate(data),
                                                             platform::text::formatMoney(p->kwota), p->dokument)};
    koniecPrzedPrzekazaniemWTestach();
    if (!wywolaj(Kasa, t, *serwer, [&] { return serwer->WystawPlatnosc(*p); },
                 [&](const QString &odmowa) { poOdmowie(odmowa, std::nullopt); })) {
        nalezny.zostaje = serwer->WynikNieznany();
        return;
    }
    zanotuj(tabelaDokumentow(tabela), idDokumentu, {p->rodzaj, p->kwota, data, p->kasa, p->platnosc.zaplacono});
    if (zwrot) {
        try {
            zapiszZwrot(companyDb(), tabelaDokumentow(tabela), idDokumentu, zaplacono, data);
        } catch (const platform::db::DbError &e) {
            niePrzekazano(Kasa, u"Dokument %1 na kwotę %2 zł wystawiono, ale zwrotu nie zapisano w dokumencie: %3"_s.arg(
                                    p->rodzaj, platform::text::formatMoney(p->kwota), e.text()));
        }
    }
}

void PaymentHandOff::DokonczNalezne()
{
    QList<NaleznaPlatnosc> lista;
    try {
        lista = nalezne(companyDb());
    } catch (const platform::db::DbError &) {
        return;
    }
    if (lista.isEmpty())
        return;
    // each program made once, when a payment due goes to it
    std::optional<std::unique_ptr<IKasaServer>> kasaSerwer;
    std::optional<std::unique_ptr<IPrzelewyServer>> przelewySerwer;
    QMap<QString, QStringList> dokonczone, pozostale; // by program
    for (const NaleznaPlatnosc &n : std::as_const(lista)) {
        const PrzekazanaPlatnosc &z = n.platnosc;
        const bool przelewem = z.rodzaj == u"PRZELEW"_s || z.rodzaj == u"WPLATA"_s;
        const QString program = przelewem ? Przelewy : Kasa;
        const QString opis = u"%1 na kwotę %2 zł z dnia %3 za dokument %4"_s.arg(
            z.rodzaj == u"WPLATA"_s ? u"Formularz wpłaty"_s : z.rodzaj == u"PRZELEW"_s ? u"Przelew"_s : z.rodzaj,
            platform::text::formatMoney(z.kwota), platform::text::formatDate(z.data),
            (n.dokument.section(u'/', 1) + u' ' + n.numer).trimmed());
        bool zapisany = false;
        qint32 kasa = 0;
        QString powod;
        try {
            Database &db = companyDb();
            // the payment as it was noted: what another try of it names, so the program stores it once
            const TozsamoscPlatnosci tozsamosc{IdentyfikatorFirmy(db), n.dokument,     n.numer,
                                               n.dataDokumentu,        n.idWystawienia, z.zaplacono};
            if (przelewem) {
                if (!przelewySerwer)
                    przelewySerwer = m_servers.przelewy ? m_servers.przelewy() : nullptr;
                qint32 nrKlienta = 0;
                std::optional<ParametryPrzelewu> p = dokumentDoPrzelewu(db, n.idDokumentu, n.tabela, nrKlienta, z.zaplacono);
                const bool klientJest = p && bankKontrahenta(db, nrKlienta, *p);
                if (!*przelewySerwer)
                    powod = u"Nie można uruchomić programu %1."_s.arg(Przelewy);
                else if (!p || (!klientJest && z.rodzaj == u"PRZELEW"_s))
                    powod = u"Nie można odczytać dokumentu."_s;
                else {
                    p->platnosc = tozsamosc;
                    p->baza = bazaProgramu(basMain::GetParametr(u"baza_przelewy"_s, QString()).toString());
                    p->zapisz = true;
                    p->drukuj = false;
                    p->kwota = z.kwota;
                    p->data = z.data;
                    p->wplata = z.rodzaj == u"WPLATA"_s;
                    zapisany = (*przelewySerwer)->WystawPrzelew(*p);
                    powod = (*przelewySerwer)->Powod();
                }
            } else {
                if (!kasaSerwer)
                    kasaSerwer = m_servers.kasa ? m_servers.kasa() : nullptr;
                std::optional<ParametryPlatnosci> p =
                    dokumentDoKasy(db, z.rodzaj == u"KP"_s, n.idDokumentu, n.tabela, z.zaplacono);
                const qint64 nr = z.kasa != 0 ? z.kasa : kasaMagazynu(db);
                if (!*kasaSerwer)
                    powod = u"Nie można uruchomić programu %1."_s.arg(Kasa);
                else if (!p || nr < PierwszaKasa || nr > OstatniaKasa)
                    powod = u"Nie można odczytać dokumentu."_s;
                else {
                    kasa = qint32(nr);
                    p->platnosc = tozsamosc;
                    p->kasa = p->nrKasyMagazynu = kasa;
                    p->baza = bazaProgramu(basMain::GetParametr(u"baza_kasa"_s, QString()).toString());
                    p->zapisz = true;
                    p->drukuj = false;
                    p->rodzaj = z.rodzaj;
                    p->kwota = z.kwota;
                    p->data = z.data;
                    zapisany = (*kasaSerwer)->WystawPlatnosc(*p);
                    powod = (*kasaSerwer)->Powod();
                }
            }
        } catch (const platform::db::DbError &e) {
            powod = e.text();
        } catch (const std::exception &e) {
            powod = QString::fromUtf8(e.what());
        }
        if (zapisany) {
            zanotuj(n.tabela, n.idWystawienia, {z.rodzaj, z.kwota, z.data, kasa, z.zaplacono});
            dokonczone[program] << opis;
        } else {
            pozostale[program] << (powod.isEmpty() ? opis : opis + u": "_s + powod);
        }
    }
    QStringList czesci;
    for (auto it = dokonczone.cbegin(); it != dokonczone.cend(); ++it)
        czesci << u"Dokończono przekazanie płatności, których przekazania nie potwierdzono przed przerwaniem pracy "
                  "programu. Program %1 zapisał każdą z nich raz:\r\n%2"_s.arg(it.key(), it.value().join(u"\r\n"_s));
    for (auto it = pozostale.cbegin(); it != pozostale.cend(); ++it)
        czesci << u"Nie dokończono przekazania płatności do programu %1; pozostają do przekazania przy następnym "
                  "uruchomieniu i w uzupełnianiu płatności:\r\n%2"_s.arg(it.key(), it.value().join(u"\r\n"_s));
    MsgBox(czesci.join(u"\r\n\r\n"_s), pozostale.isEmpty() ? platform::ui::vbInformation : platform::ui::vbExclamation,
           pozostale.isEmpty() && dokonczone.size() == 1 ? dokonczone.firstKey()
           : pozostale.size() == 1 && dokonczone.isEmpty() ? pozostale.firstKey()
                                                           : Kasa + u" i "_s + Przelewy);
}

void PaymentHandOff::WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota,
                                            Currency zaplacono, QDate data, const QString &formaPlatnosci)
{
    przelew(m_servers, idDokumentu, tabela, kwota, zaplacono, data, formaPlatnosci,
            tabelaDokumentow(tabela) == u"dokumenty_sprzedazy"_s);
}

QMap<qint32, QString> PaymentHandOff::NazwyKas(const QList<qint32> &kasy)
{
    QMap<qint32, QString> nazwy;
    std::unique_ptr<IKasaServer> serwer = m_servers.kasa ? m_servers.kasa() : nullptr;
    if (!serwer)
        return nazwy;
    const QString baza = bazaProgramu(basMain::GetParametr(u"baza_kasa"_s, QString()).toString());
    for (const qint32 kasa : kasy) {
        if (kasa < PierwszaKasa || kasa > OstatniaKasa)
            continue;
        const QString nazwa = serwer->SprawdzDzien(baza, kasa, QDate::currentDate()).nazwaKasy;
        if (nazwa.isEmpty())
            break; // kasa not reached: the rest are named by their numbers without asking again
        nazwy.insert(kasa, nazwa);
    }
    return nazwy;
}

void PaymentHandOff::ZaplataZmniejszona(qint32 idDokumentu, const QString &tabela, Currency oIle)
{
    QList<PrzekazanaPlatnosc> wystawione;
    try {
        wystawione = przekazanePlatnosci(companyDb(), tabelaDokumentow(tabela), idDokumentu);
    } catch (const platform::db::DbError &) {
        return;
    }
    if (wystawione.isEmpty())
        return;
    const QString program = programyPrzekazan(wystawione);
    MsgBox(u"Zapłata dokumentu zmniejszyła się o %1; nic nie zostało przekazane.\r\nWystawione dla niego wcześniej:\r\n%2"
           "\r\npozostają bez zmian w programie %3. Zwrot wystaw w programie %3."_s.arg(
               platform::text::formatMoney(oIle), opisPrzekazan(wystawione, this), program),
           platform::ui::vbInformation, program);
}

} // namespace magazyn
