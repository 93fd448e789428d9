#pragma once
// A sales fixture whose payments reach kasa and przelewy through their real servers: kasa's runs
// in this process, where the box it shows as it stores a KP is answered by the test's script;
// przelewy's runs as its program. Helpers that issue, change and correct paid documents and read
// back what the other programs hold.
#include "interfaces/KasaServerProxy.h"
#include "interfaces/PaymentIdentityWire.h"
#include "kasa/server/clsSerwer.h"
#include "interfaces/PrzelewyServerProxy.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseSave.h"
#include "magazyn/register/BrowserActions.h"
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/register/tests/Recorder.h"
#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/settlements/PaymentHandOff.h"
#include "tests/handoff/KasaWProcesie.h"
#include "tests/handoff/PurchaseForms.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

namespace magazyn::test {

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace K = KolumnaZakupu;

class PaidDocumentsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        kasa = dir.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(kasa);
        przelewy = dir.filePath(u"przelewy.mdb"_s);
        przelewy_test::NowaFirma(przelewy, {u"Hurtownia"_s});
        platform::db::Database::open(przelewy)->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?"_s,
                                                        {u"Bank Śląski"_s, u"11-2222"_s});
        g().BiezacyMagazyn = 1;
        g().NrKasyMagazynu = 1;
        basMain::SetParametr(u"wystaw_kasa"_s, true);
        basMain::SetParametr(u"baza_kasa"_s, kasa);
        basMain::SetParametr(u"wystaw_przelewy"_s, true);
        basMain::SetParametr(u"baza_przelewy"_s, przelewy);
        PoZapisie kroki = serwer.poZapisie();
        kroki.platnosci = &handOff;
        serwer.setPoZapisie(kroki);
        dostawca = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Hurtownia"_s},
                                                         {u"BANK_NAZWA"_s, u"Bank Odbiorcy"_s},
                                                         {u"bank_konto"_s, u"33 4444"_s}}));
        nowy(u"Gotówka"_s);
    }

    void nowy(const QString &forma)
    {
        e.TypDokumentu = 1;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = forma;
        e.txtPlatnosc = u"7"_s;
    }

    // The answers to a hand-off's two questions (issue it, do not print it), and to kasa's box as it
    // stores a KP.
    static void wystaw(bool przelew = false, bool kp = false)
    {
        ScriptedUi::expectText(przelew ? u"Wystawić dokument przelewu?"_s : u"Wystawić dokument płatności?"_s, vbYes);
        ScriptedUi::expectText(przelew ? u"Czy wydrukować przelew?"_s : u"Czy wydrukować płatność?"_s, vbNo);
        if (kp)
            ScriptedUi::expectText(u"Zapis dokumentu KP do kasy"_s, vbOK);
    }
    static void kp() { wystaw(false, true); }
    // The answers to the questions of a form for the buyer to pay into the company's account.
    static void wplata()
    {
        ScriptedUi::expectText(u"Wystawić formularz wpłaty dla kontrahenta?"_s, vbYes);
        ScriptedUi::expectText(u"Czy wydrukować formularz wpłaty?"_s, vbNo);
    }

    // The slips in kasa's file ("KP 12,30", desk 1 unless said) and the transfers in przelewy's.
    QStringList slipy()
    {
        QStringList l;
        auto k = platform::db::Database::open(kasa);
        for (auto rs = k->query(u"SELECT RODZAJ, WARTOSC, NR_KASY FROM KPKW ORDER BY ID"_s); !rs.eof(); rs.next())
            l.append(rs.getString(0) + u' ' + platform::text::formatMoney(rs.getCurrency(1)) +
                     (rs.getInt(2) == 1 ? QString() : u" kasa %1"_s.arg(rs.getInt(2))));
        auto p = platform::db::Database::open(przelewy);
        for (auto rs = p->query(u"SELECT WARTOSC FROM PRZELEWY ORDER BY ID"_s); !rs.eof(); rs.next())
            l.append(u"przelew "_s + platform::text::formatMoney(rs.getCurrency(0)));
        return l;
    }

    qint32 ostatnia() { return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(); }
    qint32 ostatni() { return db->scalar(u"SELECT MAX(ID) FROM dokumenty_zakupu"_s).toInt(); }

    // ILE_ZAPLACONO, WARTOSC_BRUTTO and ZAPLACONY of the stored document.
    QString zaplata(const QString &tabela, qint32 id)
    {
        auto rs = db->query(u"SELECT ILE_ZAPLACONO, WARTOSC_BRUTTO, ZAPLACONY FROM %1 WHERE ID=?"_s.arg(tabela), {id});
        return platform::text::formatMoney(rs.getCurrency(0)) + u" z "_s + platform::text::formatMoney(rs.getCurrency(1)) +
               (rs.getBool(2) ? u" zapłacony"_s : u" niezapłacony"_s);
    }

    // A sale of `ilosc` of `towarId` issued, paid `zaplacono` when given (else by its form).
    qint32 sprzedaj(qint32 towarId, const QString &ilosc, const QString &zaplacono = {})
    {
        nowy(u"Gotówka"_s);
        linia(0, towarId, ilosc);
        if (!zaplacono.isEmpty())
            e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    }

    // A new export invoice in EUR paid by `forma`.
    void nowyWEuro(const QString &forma)
    {
        nowy(forma);
        e.chkEksport = e.chkEksportVisible = true;
        e.chkEksportCaption = u"Faktura eksportowa"_s;
        e.chkEksport_Click();
        e.lstEksport = u"EUR"_s;
    }

    // An export invoice of 3 x Towar E at 2,33 EUR paid 6,99 EUR in cash at the rate 4,30 of
    // 01-03-2024 (the clerk agreeing to it), its KP of 30,06 zł handed to kasa.
    qint32 sprzedazWEuro()
    {
        db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s,
                    {QVariant::fromValue(kw("430")), QDate(2024, 3, 1), u"EUR"_s});
        const qint32 t = towar(u"E1"_s, u"Towar E"_s, "50", "10.02"); // 2,33 EUR
        nowyWEuro(u"Gotówka"_s);
        linia(0, t, u"3"_s);
        EXPECT_EQ(e.txtZaplacono, u"6,99"_s);
        ScriptedUi::expectText(u"Kurs jest starszy niż dzień przed datą dokumentu"_s, vbYes);
        kp();
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatnia();
    }

    // The purchase editor's form of one line of `ilosc` at `netto` net, paid `zaplacono` by `forma`.
    PurchaseForm zakup(const QString &forma, const char *ilosc, const char *netto, const QString &zaplacono)
    {
        return formaZakupu(dostawca, forma, ilosc, netto, zaplacono);
    }
    // The same form as a change (2) or a correction (3) of the stored purchase `id`.
    static PurchaseForm jako(const PurchaseForm &f, qint32 tryb, qint32 id) { return formaJako(f, tryb, id); }

    QString kasa, przelewy;
    qint32 dostawca = 0;
    PaymentHandOff handOff{
        {[] { return std::make_unique<KasaWProcesie>(); },
         [this] { return std::make_unique<PrzelewyServerProxy>(QStringLiteral(PRZELEWY_PROGRAM), dir.path()); }}};
};

inline QString dzis() { return platform::text::formatDate(QDate::currentDate()); }

} // namespace magazyn::test
