// The company-data window's work without the window: the row shown by field, the required
// fields in their order, and the row stored as one update.

#include "SettingsFixture.h"

#include "magazyn/settings/KartaFirmy.h"

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// Each test starts from a state that Zapisz accepts, changes what it is about, saves, and reads
// the columns back with plain SQL, so a wrong mapping between control and column cannot hide
// behind Wczytaj. Zapisz returns an empty optional when the row was stored and the refusal message
// otherwise, hence EXPECT_FALSE(...has_value()) for success.
class KartaFirmyTest : public test::SettingsTest {
protected:
    // Every required field filled.
    static StanKontrolek wypelniony()
    {
        // "x" will do where a field only has to be non-blank. The postal code, account and NIP
        // must also pass their own rules, or every test that saves would be refused. For this NIP
        // the weighted sum of the first nine digits is 118, and 118 mod 11 = 8, its last digit.
        StanKontrolek s = KartaFirmy::Poczatkowy();
        for (const char16_t *p : {u"txtnazwa", u"txtulica", u"txtnr_domu", u"txtbank_nazwa"})
            s.teksty[QString::fromUtf16(p)] = u"x"_s;
        s.teksty[u"txtkod"_s] = u"00-950"_s;
        s.teksty[u"txtbank_konto"_s] = u"61 1090 1014 0000 0712 1981 2874"_s;
        s.teksty[u"txtnip"_s] = u"123-456-32-18"_s;
        return s;
    }
    // The column name is pasted into the SQL because an identifier cannot be bound as a parameter,
    // so pass literals only. There is no WHERE: the answer is definite only while firma holds one
    // row.
    QVariant firma(const char *kolumna)
    {
        return db->scalar(u"SELECT %1 FROM firma"_s.arg(QLatin1StringView(kolumna)));
    }
    qint64 wiersze() { return db->scalar(u"SELECT count(*) FROM firma"_s).toLongLong(); }
};

TEST_F(KartaFirmyTest, AnEmptyTableStartsWithTheInitialTextsAndOneSaveAddsOneRow)
{
    // With no row, Wczytaj gives an empty optional instead of default texts; the caller has to
    // take those from Poczatkowy.
    db->execute(u"DELETE FROM firma"_s);
    EXPECT_FALSE(KartaFirmy::Wczytaj(*db).has_value());
    const StanKontrolek s = KartaFirmy::Poczatkowy();
    EXPECT_TRUE(s.zaznaczone(u"chkplatnik_vat"_s));
    EXPECT_EQ(s.tekst(u"txtKodUS"_s), u"0000"_s);
    EXPECT_EQ(s.tekst(u"txtKodKraju"_s), u"PL"_s);
    EXPECT_EQ(s.tekst(u"txtus_nazwa"_s), u"Urząd skarbowy w"_s);
    // QString compares null and empty as equal, so this holds for either.
    EXPECT_EQ(s.tekst(u"txtnazwa"_s), QString());

    StanKontrolek w = wypelniony();
    w.teksty[u"txtnazwa"_s] = u"Pierwsza"_s;
    EXPECT_FALSE(KartaFirmy::Zapisz(*db, w).has_value());
    EXPECT_EQ(wiersze(), 1);
    // The second save must find the row added by the first and update it: the count stays 1 while
    // the name changes.
    w.teksty[u"txtnazwa"_s] = u"Druga"_s;
    EXPECT_FALSE(KartaFirmy::Zapisz(*db, w).has_value());
    EXPECT_EQ(wiersze(), 1);
    EXPECT_EQ(firma("nazwa").toString(), u"Druga"_s);
    EXPECT_EQ(KartaFirmy::Wczytaj(*db)->tekst(u"txtnazwa"_s), u"Druga"_s);
}

TEST_F(KartaFirmyTest, RequiredFieldsInTheirOrderWithNipLast)
{
    // Several fields are blanked at once, listed out of order on purpose: the expected one is the
    // first in the checking order, not in the list. NIP comes after the bank fields although its
    // tab (2) precedes theirs (4).
    const struct {
        QStringList puste;
        const char *slowo;
        const char *kontrolka;
        int zakladka;
    } cases[] = {
        {{u"txtnazwa"_s, u"txtnip"_s, u"txtkod"_s}, "Nazwa firmy", "txtnazwa", 0},
        {{u"txtnip"_s, u"txtbank_konto"_s, u"txtnr_domu"_s}, "Nr domu", "txtnr_domu", 1},
        {{u"txtnip"_s, u"txtbank_nazwa"_s}, "Nazwa banku", "txtbank_nazwa", 4},
        {{u"txtnip"_s, u"txtbank_konto"_s}, "Bank - konto", "txtbank_konto", 4},
        {{u"txtnip"_s}, "NIP", "txtnip", 2},
        {{u"txtulica"_s}, "Ulica", "txtulica", 1},
    };
    for (const auto &c : cases) {
        StanKontrolek s = wypelniony();
        for (const QString &p : c.puste)
            s.teksty[p] = u"   "_s; // blanks only count as empty
        const auto brak = KartaFirmy::PierwszyBrak(s);
        // ASSERT, because brak is dereferenced below.
        ASSERT_TRUE(brak.has_value()) << c.slowo;
        EXPECT_EQ(brak->slowo, QString::fromUtf8(c.slowo));
        EXPECT_EQ(brak->kontrolka, QString::fromLatin1(c.kontrolka));
        EXPECT_EQ(brak->zakladka, c.zakladka) << c.slowo;
    }
    // The counter-check: the untouched state has no gap, so the gaps above come from the blanked
    // fields alone.
    EXPECT_FALSE(KartaFirmy::PierwszyBrak(wypelniony()).has_value());
}

// The company's postal codes, NIP and accounts are checked by their rules: a refused one is named,
// its control given and nothing stored; a NIP marked temporary is none, and a number stored
// before is kept as it is.
TEST_F(KartaFirmyTest, NumbersAgainstTheirRulesAreRefusedWithTheirControl)
{
    // Accounts are counted in digits without the spaces: "11 1111" has 6, and the last case has
    // 25, one short. The NIP and the first account differ from the valid ones only in their last
    // digit. Fields that wypelniony() does not fill are checked too once they hold a text.
    const struct {
        const char *kontrolka, *tekst, *komunikat;
    } przypadki[] = {
        {"txtnip", "123-456-32-19", "Pole „NIP” – '123-456-32-19' nie jest numerem NIP-u: błędna cyfra kontrolna."},
        {"txtkod", "00950", "Pole „Kod pocztowy” – '00950' nie jest kodem pocztowym (wzór: NN-NNN)."},
        {"txtzus_kod", "0-0950", "Pole „Kod pocztowy” – '0-0950' nie jest kodem pocztowym (wzór: NN-NNN)."},
        {"txtbank_konto", "61 1090 1014 0000 0712 1981 2875",
         "Pole „Konto” – nieprawidłowy numer rachunku: błędne cyfry kontrolne."},
        {"txtus_bank_konto", "11 1111", "Pole „Konto” – numer rachunku ma 26 cyfr, wpisano 6."},
        {"txtbank_konto2", "61 1090 1014 0000 0712 1981 287", "Pole „Konto 2” – numer rachunku ma 26 cyfr, wpisano 25."},
    };
    // The refused states carry the name "x", so a partial store would show as a changed name.
    const QString nazwa = firma("nazwa").toString();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.kontrolka);
        StanKontrolek s = wypelniony();
        s.teksty[QString::fromLatin1(p.kontrolka)] = QString::fromUtf8(p.tekst);
        QString odrzucone;
        // nullptr means that no earlier loaded row is given, so the numbers count as newly typed.
        EXPECT_EQ(KartaFirmy::Zapisz(*db, s, nullptr, &odrzucone), QString::fromUtf8(p.komunikat));
        EXPECT_EQ(odrzucone, QString::fromLatin1(p.kontrolka));
        EXPECT_EQ(firma("nazwa").toString(), nazwa) << "nothing stored";
    }
    StanKontrolek s = wypelniony();
    s.teksty[u"txtnip"_s] = u"85010112345"_s;
    s.pola[u"chknip_tmp"_s] = true;
    EXPECT_FALSE(KartaFirmy::Zapisz(*db, s).has_value()) << "a PESEL in a temporary NIP's place";

    // Written by SQL to get past the checks in Zapisz. nip_tmp is cleared so that the temporary
    // mark cannot be what lets the NIP through.
    db->execute(u"UPDATE firma SET nip2 = '1', nip_tmp = 0, zus_bank_konto = '22'"_s);
    platform::db::FieldValues wczytany;
    // Wczytaj also fills wczytany with the row as loaded; handing it back to Zapisz lets unchanged
    // numbers be told from typed ones.
    StanKontrolek zapisany = *KartaFirmy::Wczytaj(*db, &wczytany);
    zapisany.teksty[u"txtmiasto"_s] = u"Opole"_s;
    EXPECT_FALSE(KartaFirmy::Zapisz(*db, zapisany, &wczytany).has_value()) << "numbers stored before are kept";
    EXPECT_EQ(firma("miasto").toString(), u"Opole"_s);
    EXPECT_EQ(firma("zus_bank_konto").toString(), u"22"_s);
}

TEST_F(KartaFirmyTest, TextsAreStoredTrimmedExceptTheSixKeptAsTyped)
{
    StanKontrolek s = wypelniony();
    // zapisane is the text expected in the column; what is typed is derived from it below.
    const struct {
        const char *kontrolka;
        const char *kolumna;
        QString zapisane;
    } cases[] = {
        {"txtnazwa", "nazwa", u"Hurtownia „Żółw” O'Brien"_s},
        {"txtmiasto", "miasto", u"Łódź"_s},
        {"txtus_miasto", "us_miasto", u"Kraków"_s},     // on a hidden tab
        {"txtzus_nkp", "zus_nkp", u"NKP 1"_s},          // on a hidden tab
        {"txtPowiat", "powiat", u"  łódzki  "_s},
        {"txtBDO", "BDO", u" 000123 "_s},
        {"txtKodUS", "kod_us", u" 14 "_s},
        {"txtKodKraju", "kodkraju", u"P "_s},
        {"txtbank_nazwa2", "bank_nazwa2", u" Bank "_s},
        {"txtbank_konto2", "bank_konto2", u" 60 1020 1026 0000 0422 7020 1111 "_s},
    };
    for (const auto &c : cases) {
        QString wpisany = c.zapisane;
        // Outer blanks in the expected text mark a field kept as typed: " 14 " is entered
        // unchanged, while "Łódź" is entered as "  Łódź ". An example for a kept field therefore
        // needs such blanks, or it would be tested as a trimmed one.
        if (c.zapisane == c.zapisane.trimmed())
            wpisany = u"  "_s + c.zapisane + u" "_s; // trimmed when stored
        s.teksty[QString::fromLatin1(c.kontrolka)] = wpisany;
    }
    ASSERT_FALSE(KartaFirmy::Zapisz(*db, s).has_value());
    for (const auto &c : cases)
        EXPECT_EQ(firma(c.kolumna).toString(), c.zapisane) << c.kolumna;
    // Loading must not trim either, or the next save would alter the kept texts.
    const StanKontrolek wczytany = *KartaFirmy::Wczytaj(*db);
    EXPECT_EQ(wczytany.tekst(u"txtnazwa"_s), u"Hurtownia „Żółw” O'Brien"_s);
    EXPECT_EQ(wczytany.tekst(u"txtPowiat"_s), u"  łódzki  "_s);
}

TEST_F(KartaFirmyTest, DatesBoxesAndFlags)
{
    // NULL flags have to load as unticked. platnik_vat is set to 0 because Poczatkowy ticks that
    // box, so an unticked one proves that the row was read.
    db->execute(u"UPDATE firma SET maly_podatnik = NULL, METODAKASOWA = NULL, platnik_vat = 0"_s);
    StanKontrolek s = *KartaFirmy::Wczytaj(*db);
    EXPECT_FALSE(s.zaznaczone(u"chkMalyPodatnik"_s));
    EXPECT_FALSE(s.zaznaczone(u"chkKasowa"_s));
    EXPECT_FALSE(s.zaznaczone(u"chkplatnik_vat"_s));
    s = wypelniony();
    // Day first: 05-03-2020 is 5 March, and a swapped reading would give 3 May. The empty date
    // below must become NULL.
    s.teksty[u"txtorg_rej_data_rejestracji"_s] = u"05-03-2020"_s;
    s.teksty[u"txtdata_rozpoczecia"_s] = QString();
    s.pola[u"chkplatnik_vat"_s] = false;
    s.pola[u"chkMalyPodatnik"_s] = true;
    s.pola[u"chkKasowa"_s] = true;
    s.pola[u"chkdrukkonta1"_s] = false;
    s.pola[u"chknip_tmp"_s] = true;
    ASSERT_FALSE(KartaFirmy::Zapisz(*db, s).has_value());
    EXPECT_EQ(firma("org_rej_data_rejestracji").toDate(), QDate(2020, 3, 5));
    EXPECT_TRUE(firma("data_rozpoczecia").isNull());
    EXPECT_EQ(firma("platnik_vat").toBool(), false);
    EXPECT_EQ(firma("maly_podatnik").toInt(), 1);
    EXPECT_EQ(firma("METODAKASOWA").toInt(), 1);
    EXPECT_EQ(firma("druk_konto1").toInt(), 0);
    EXPECT_EQ(firma("nip_tmp").toBool(), true);
    const StanKontrolek w = *KartaFirmy::Wczytaj(*db);
    EXPECT_EQ(w.tekst(u"txtorg_rej_data_rejestracji"_s), u"05-03-2020"_s);
    EXPECT_EQ(w.tekst(u"txtdata_rozpoczecia"_s), QString());
    EXPECT_TRUE(w.zaznaczone(u"chkMalyPodatnik"_s));
}

TEST_F(KartaFirmyTest, AFieldItsColumnRefusesIsNamedAndNothingIsStored)
{
    StanKontrolek s = wypelniony();
    s.teksty[u"txtnazwa"_s] = u"Nowa"_s;
    // One character over the column's 50. The changed name, valid in itself, shows whether
    // anything was stored despite the refusal.
    s.teksty[u"txtgmina"_s] = QString(51, u'g');
    EXPECT_EQ(KartaFirmy::Zapisz(*db, s), u"Pole „Gmina” – tekst za długi (najwyżej 50 znaków)."_s);
    EXPECT_NE(firma("nazwa").toString(), u"Nowa"_s);
}

} // namespace
