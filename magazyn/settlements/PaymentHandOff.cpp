#include "magazyn/settlements/PaymentHandOff.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

const QString Kasa = u"Duve"_s;
const QString Przelewy = u"Dadudude"_s;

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

// The one call to the program; a call that fails counts as a refusal, and a refusal is said with
// the program's reason when it gave one (`powod`).
void wywolaj(const QString &program, const QString &odmowa, const std::function<bool()> &wywolanie,
             const std::function<QString()> &powod = {})
{
    bool zapisany = false;
    QString dlaczego;
    try {
        zapisany = wywolanie();
        if (!zapisany && powod)
            dlaczego = powod();
    } catch (const std::exception &e) {
        zapisany = false;
        dlaczego = QString::fromUtf8(e.what());
    }
    if (!zapisany)
        niePrzekazano(program, dlaczego.isEmpty() ? odmowa : odmowa + u"\r\n"_s + dlaczego);
}

// The desk of the current warehouse as it is stored now; the column's default 1 when it holds none.
qint16 kasaMagazynu(Database &db)
{
    const QVariant v = db.scalar(u"SELECT nr_kasy FROM magazyny WHERE id=?"_s, {g().BiezacyMagazyn});
    return v.isValid() ? qint16(v.toInt()) : qint16(1);
}

} // namespace

std::optional<ParametryPlatnosci> dokumentDoKasy(Database &db, bool kp, qint32 idDokumentu, const QString &tabela)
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
    return p;
}

std::optional<ParametryPrzelewu> dokumentDoPrzelewu(Database &db, qint32 idDokumentu, const QString &tabela,
                                                    qint32 &nrKlienta)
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
    nrKlienta = rs.getInt(u"NR_KLIENTa");
    return p;
}

void PaymentHandOff::WystawDokumentPlatnosci(bool kp, qint32 idDokumentu, const QString &tabela, Currency kwota,
                                             QDate data, const QString &formaPlatnosci)
{
    if (kwota < Currency())
        return;
    const QString forma = formaPlatnosci.toUpper();
    if (forma != u"GOTOWKA"_s && forma != u"GOTÓWKA"_s)
        return;
    if (!basMain::GetParametr(u"wystaw_kasa"_s, false).toBool())
        return;
    if (!pytanie(u"Wystawić dokument płatności?"_s, Kasa))
        return;
    const std::unique_ptr<IKasaServer> serwer = serwerProgramu(m_servers.kasa, Kasa, u"Dokument płatności"_s);
    if (!serwer)
        return;
    const QString baza = basMain::GetParametr(u"baza_kasa"_s, QString()).toString();
    const bool drukuj = pytanie(u"Czy wydrukować płatność?"_s, Kasa);
    std::optional<ParametryPlatnosci> p;
    try {
        Database &db = companyDb();
        p = dokumentDoKasy(db, kp, idDokumentu, tabela);
        if (p)
            p->kasa = kasaMagazynu(db);
    } catch (const platform::db::DbError &) {
        p.reset();
    }
    if (!p) {
        nieOdczytano(Kasa, u"Dokument płatności"_s);
        return;
    }
    p->baza = baza;
    p->zapisz = true;
    p->drukuj = drukuj;
    p->rodzaj = kp ? u"KP"_s : u"KW"_s;
    p->nrKasyMagazynu = g().NrKasyMagazynu;
    p->kwota = kwota;
    p->data = data;
    wywolaj(Kasa, u"Program Duve nie wystawił dokumentu płatności."_s, [&] { return serwer->WystawPlatnosc(*p); });
}

void PaymentHandOff::WystawDokumentPrzelewu(qint32 idDokumentu, const QString &tabela, Currency kwota, QDate data,
                                            const QString &formaPlatnosci)
{
    if (kwota <= Currency())
        return;
    if (formaPlatnosci.toUpper() != u"PRZELEW"_s)
        return;
    if (!basMain::GetParametr(u"wystaw_przelewy"_s, false).toBool())
        return;
    if (!pytanie(u"Wystawić dokument przelewu?"_s, Przelewy))
        return;
    const std::unique_ptr<IPrzelewyServer> serwer = serwerProgramu(m_servers.przelewy, Przelewy, u"Przelew"_s);
    if (!serwer)
        return;
    const QString baza = basMain::GetParametr(u"baza_przelewy"_s, QString()).toString();
    const bool drukuj = MsgBox(u"Czy wydrukować przelew?"_s, platform::ui::vbYesNo, Przelewy) != platform::ui::vbNo;
    std::optional<ParametryPrzelewu> p;
    bool klientJest = false;
    try {
        Database &db = companyDb();
        qint32 nrKlienta = 0;
        p = dokumentDoPrzelewu(db, idDokumentu, tabela, nrKlienta);
        if (p) {
            RecordSet rs = db.query(u"SELECT bank_nazwa, bank_konto FROM kontrahenci WHERE id=?"_s, {nrKlienta});
            klientJest = !rs.eof();
            if (klientJest) {
                p->bank = rs.getString(0);
                p->konto = rs.getString(1);
            }
        }
    } catch (const platform::db::DbError &) {
        p.reset();
    }
    if (!p) {
        nieOdczytano(Przelewy, u"Przelew"_s);
        return;
    }
    if (!klientJest) {
        MsgBox(u"Brak informacji o banku i koncie klienta"_s, platform::ui::vbOKOnly);
        return;
    }
    p->baza = baza;
    p->zapisz = true;
    p->drukuj = drukuj;
    p->kwota = kwota;
    p->data = data;
    wywolaj(
        Przelewy, u"Program Dadudude nie wystawił przelewu."_s, [&] { return serwer->WystawPrzelew(*p); },
        [&] { return serwer->Powod(); });
}

} // namespace magazyn
