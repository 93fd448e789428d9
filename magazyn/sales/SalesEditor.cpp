/*
 * Keeps the sales document being edited as plain fields and recomputes them as the user changes
 * parties, payment, currency or goods lines. For a line, AfterColUpdate recomputes the cells of
 * the current line, and AfterUpdate then derives the totals, the amount paid, the split payment
 * box and the issue flag from the whole grid. TrybDokumentu, Korekta and TypDokumentu decide which
 * of these may be replaced and which stay as stored. NiePatrz marks changes made by the code
 * itself, so that they neither offer a dictionary update nor fetch a number. The rates, goods and
 * costs come from the global database and service when these are open.
 */
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/SalesComputation.h"

#include "magazyn/core/FormaPlatnosci.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/PartyFields.h"
#include "magazyn/dbservice/Wydania.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/sales/SalesIssue.h"

#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using platform::settings::GetSetting;
using platform::settings::SaveSetting;
using namespace platform::ui;

namespace magazyn {

namespace {

const QString Uaktualnic = u"Uaktualnić dane"_s;
// Index 0 belongs to the buyer and 1 to the payer. The reset needs these texts again, because
// txtKontrahent_Change overwrites a box's caption with the update one.
const std::array<QString, 2> PodpisyDodaj = {u"Dodać do słownika"_s, u"Dodać kontrahenta do słownika"_s};

// txtKontrahent holds the buyer in 0 to 4, the payer in 5 to 9 in the same order (name, tax
// number, street, postal code, town) and the representative in 10. KontrahentTag keeps the
// customer ids at 0 and 5. Code that copies a buyer field to the payer relies on this offset of 5.
constexpr int PoleNabywcy = 0;
constexpr int PolePlatnika = 5;
constexpr int PolePrzedstawiciela = 10;

QString data(const QDate &d) { return platform::text::formatDate(d); }

// The side (0 buyer, 1 payer) whose box a change of a party field shows.
int stronaPola(int indeks)
{
    // The representative, 10, lies past the payer's fields but belongs to the buyer's box.
    switch (indeks) {
    case 0: case 1: case 2: case 3: case 4: case 10: return 0;
    default: return 1;
    }
}

// A goods or customer row of the service; an empty record set when it cannot be read.
platform::db::RecordSet wiersz(platform::db::RecordSet (cDatabaseServer::*odczyt)(qint32), qint32 id)
{
    if (!g().SerwerBazy)
        return {};
    try {
        return (g().SerwerBazy->*odczyt)(id);
    } catch (const std::exception &) {
        // To the callers a failed read looks like a missing row: both reach their eof() test, and
        // they return false without changing the document.
        return {};
    }
}

QString tekstPola(const platform::db::RecordSet &rs, const QString &pole)
{
    const QVariant v = rs.value(pole);
    return v.isNull() ? QString() : v.toString();
}

Currency kwotaPola(const platform::db::RecordSet &rs, const QString &pole)
{
    const QVariant v = rs.value(pole);
    return v.isNull() ? Currency() : rs.getCurrency(pole);
}

} // namespace

// ---- in-memory goods grid -------------------------------------------------------------------

namespace {
// The VAT rate stays text although it often looks like a number: totals are grouped by that text,
// and a rate need not be numeric.
int typKolumny(int kolumna)
{
    switch (kolumna) {
    case SalesColumn::Ilosc: case SalesColumn::Netto: case SalesColumn::Brutto: case SalesColumn::WartNetto:
    case SalesColumn::WartVat: case SalesColumn::WartBrutto: case SalesColumn::Rabat:
        return TypCurrency;
    default:
        return TypText;
    }
}
} // namespace

MemorySalesLines::MemorySalesLines() { ClearFields(); }

QString MemorySalesLines::ColGet(int kolumna) const
{
    const QVariant v = m_store.cell(kolumna, m_line);
    // An amount comes back in its shortest form, so a cell holding 12,30 reads "12,3". Compare
    // such cells as amounts, not as texts.
    if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return plainText(v.value<Currency>());
    return v.toString();
}

void MemorySalesLines::ColSet(int kolumna, const QString &tekst)
{
    // Creates the current line first if the grid is still shorter, which is how writing to the
    // empty line after the last one adds it.
    setLine(m_line);
    // Text that cannot be turned into the column's type is kept as typed rather than dropped.
    m_store.setCell(kolumna, m_line, typedCell(typKolumny(kolumna), tekst).value_or(QVariant(tekst)));
}

void MemorySalesLines::LoadSlownik(int kolumna, const QStringList &lista)
{
    while (m_lists.size() <= kolumna)
        m_lists.append(QStringList());
    m_lists[kolumna] = lista;
}

void MemorySalesLines::ClearFields()
{
    m_store.clear(SalesColumn::Liczba);
    m_line = 0;
}

void MemorySalesLines::DataAllSet(const UnbGridStore::Table &dane, int wiersze)
{
    m_store.setData(dane, wiersze);
    // Replacing the lines moves the current line to the first one, so a caller that still needs
    // its position must set it again.
    m_line = 0;
}

void MemorySalesLines::setLine(int linia)
{
    while (m_store.rows() <= linia)
        m_store.addLine(QVariantList(SalesColumn::Liczba), QVariantList(SalesColumn::Liczba));
    m_line = linia;
}

// ---- editor -----------------------------------------------------------------------------

SalesEditor::SalesEditor()
{
    for (int i = 0; i < 2; ++i)
        chkDodacKontrahenta[size_t(i)].Caption = PodpisyDodaj[size_t(i)];
    chkEksportCaption = u"Faktura eksportowa"_s;
    lstSrodekTransportu = u"Własny odbiorcy"_s;
    Netto = Vat = Brutto = amountText(Currency());
    // The formatting of the full number is a replaceable callable, so UpdateCommandLabel does not
    // depend on DokProp directly.
    PelnyNumer = [](qint32 numer, QDate data) { return DokProp::GetPelnyNumer(numer, data); };
}

QString NazwaRodzaju(qint32 typDokumentu, bool platnikVat)
{
    switch (typDokumentu) {
    case 1: return platnikVat ? u"Faktura VAT"_s : u"Rachunek"_s;
    case 2: return u"Faktura VAT fiskalna"_s;
    case 3: return u"Paragon"_s;
    case 4: return u"WZ"_s;
    case 5: return u"Faktura Proforma"_s;
    default: return QString();
    }
}

void SalesEditor::ustawLiczniki()
{
    // A number typed by the user is kept, and nothing is fetched while the code itself is filling
    // the document. Modes other than 0 and 3 keep the number they have, as does a counter that
    // gives none.
    if (NiePatrz || NumerWpisany)
        return;
    std::optional<qint32> numer;
    if (TrybDokumentu == 0)
        numer = Liczniki::NumerDla(0, TypDokumentu, DataDokumentu);
    else if (TrybDokumentu == 3)
        numer = Liczniki::NumerDla(50, TypDokumentu, DataDokumentu);
    if (numer)
        Numer = *numer;
}

void SalesEditor::UpdateCommandLabel(const std::optional<QString> &newNumerPelny)
{
    // Comes first because the full number and the title are both built from Numer, which this may
    // change.
    ustawLiczniki();
    QString numer;
    // A number passed in goes into the title alone; NumerPelny keeps its value.
    if (newNumerPelny) {
        numer = *newNumerPelny;
    } else {
        NumerPelny = PelnyNumer(Numer, DataDokumentu);
        numer = NumerPelny;
    }
    const bool platnikVat = g().PlatnikVat == 1;
    QString t = NazwaRodzaju(TypDokumentu, platnikVat);
    if (Korekta)
        t += u" korekta"_s;
    t += u" nr "_s + numer + u" z dnia "_s + data(DataDokumentu) + u" (trans: "_s + data(DataTransakcji);
    // The end of the transaction period appears just for a VAT payer and when it differs from the
    // start.
    if (platnikVat && DataTransakcji != DataTransakcjiDo)
        t += u" - "_s + data(DataTransakcjiDo);
    CommandLabel1 = t + u")"_s;
}

void SalesEditor::WyczyscDokument(SalesLines &linie)
{
    resetWithoutNumber(linie);
    // The order matters. The reset clears NiePatrz, so it is raised after it, to keep the standing
    // customer from showing the add boxes. It has to be lowered before the label is built, since
    // ustawLiczniki does nothing while it is up and the number would stay 0.
    NiePatrz = true;
    LadujStalegoKontrahenta();
    NiePatrz = false;
    UpdateCommandLabel();
}

void SalesEditor::WyczyscListe(SalesLines &linie)
{
    linie.ClearFields();
    // In a collective document the lines built from its sources come back, so clearing the list
    // removes just what was entered besides them.
    if (LinieZrodel > 0)
        linie.DataAllSet(DaneZrodel, LinieZrodel);
    AfterUpdate(linie);
}

void SalesEditor::resetWithoutNumber(SalesLines &linie)
{
    // Besides the editor's own fields this resets global ones (export kind, order text, town), so
    // it affects other code that reads them. The number is left at 0; WyczyscDokument fetches one
    // afterwards.
    linie.ClearFields();
    NiePatrz = false;
    txtKontrahent.fill(QString());
    KontrahentTag.fill(QString());
    for (size_t i = 0; i < 2; ++i)
        chkDodacKontrahenta[i] = DodacKontrahenta{false, true, PodpisyDodaj[i], QString()};
    // the salesman of a new document is the clerk logged in, as on the first one after the login;
    // a name typed on the document before is not carried over
    txtAkwizytor = g().NazwaUzytkownika;
    // With no default form set, the payment form and days of the previous document stay.
    if (!FormaNowego.isEmpty()) {
        lstPlatnosc = FormaNowego;
        txtPlatnosc = DniNowego;
    }
    txtZaplacono.clear();
    TerminKorygowanego = QDate();
    DniKorygowanego.clear();
    Netto = Vat = Brutto = amountText(Currency());
    WierszeBylo = false;
    NettoBylo.clear();
    VatBylo.clear();
    BruttoBylo.clear();
    TrybDokumentu = 0;
    Numer = 0;
    NumerPelny.clear();
    NumerWpisany = false;
    CommandLabel1.clear();
    DataDokumentu = DataTransakcji = DataTransakcjiDo = QDate::currentDate();
    Korekta = false;
    IdDokumentu = 0;
    NieSciagajZMagazynu = false;
    MagazynPozycji = 0;
    txtListaDoDok.clear();
    txtListaDoDokEnabled = false;
    // CenyNettoDokumentu is the document's price direction. KierCenNetto follows the price column
    // last edited and is set back from it at the start of AfterColUpdate.
    KierCenNetto = CenyNettoDokumentu = g().KierunekCenDokumentu;
    cmdWystaw = false;
    try {
        // A Null town empties the field, while a failed query or a closed database leaves the
        // former one.
        if (g().BazaDanych) {
            const QVariant miasto = g().BazaDanych->scalar(u"SELECT Miasto FROM firma"_s);
            g().MiastoFirmy = miasto.isNull() ? QString() : miasto.toString();
        }
    } catch (const std::exception &) {
        // the place of issue stays as it was
    }
    g().RodzajEksportu = 0;
    chkEksport = false;
    chkEksportVisible = false;
    chkEksportCaption = u"Faktura eksportowa"_s;
    lstEksport.clear();
    lstEksportVisible = false;
    // A zero stored rate makes KursDokumentu look in the rate table, so a new document does not
    // inherit the rate of the last one.
    WalutaZapisana.clear();
    KursZapisany = Currency();
    DataKursuZapisana = QDate();
    ChkVATmarza = false;
    ChkVATmarzaVisible = false;
    lstMarza = 0;
    lstPROCEDURY = 0;
    ChkOdwrotne = false;
    ChkMechanizm = false;
    MechanizmWymagany = false;
    chkTP = false;
    SumaIlosci = Currency();
    txtIloscRazem = u"Ilość razem: 0"_s;
    txtkorekta.clear();
    txtkorektaTag.clear();
    ZakladkaKorekty = false;
    LinieKorekty.clear();
    LiczbaLiniiKorekty = 0;
    g().TekstZamowienia.clear();
    IdZamowienia = 0;
    ZamowieniePonownie = false;
    ZamowienieWczytane = {};
    ZamowienieZapisane = 0;
    // These four go together: a leftover would raise the amount paid to the old sources' payment,
    // or bring the old source lines back in WyczyscListe.
    ZrodlaZbiorczego.clear();
    ZaplaconoNajmniej.reset();
    LinieZrodel = 0;
    DaneZrodel.clear();
}

// ---- standing customer -------------------------------------------------------------------

namespace {
struct KluczStalego {
    const char16_t *klucz;
    int pole;   // txtKontrahent
    int podpis; // partyCaption
};
// The representative breaks the pattern, with field 10 but caption 5. The payer has no keys,
// because loading copies the buyer into it.
constexpr KluczStalego KluczeStalego[] = {{u"kontrah1", 0, 0}, {u"kontrah2", 1, 1}, {u"kontrah3", 2, 2},
                                          {u"kontrah4", 3, 3}, {u"kontrah5", 4, 4}, {u"kontrah6", 10, 5}};
} // namespace

QString SalesEditor::PodpisPola(int indeks) const
{
    if (indeks == PolePrzedstawiciela)
        return partyCaption(5);
    if (indeks < 0 || indeks > 9)
        return {};
    // The remainder gives a payer field its buyer's caption, so 6 takes the caption of 1. The flag
    // asks for the other wording on a fiscal invoice when the current year is after 2011.
    return partyCaption(indeks % 5, QDate::currentDate().year() > 2011 && TypDokumentu == 2);
}

void SalesEditor::LadujStalegoKontrahenta()
{
    const auto ustaw = [this](int pole, const QString &tekst) {
        // An unchanged field is skipped, so that it does not count as an edit and bring up the add
        // box.
        if (txtKontrahent[size_t(pole)] == tekst)
            return;
        txtKontrahent[size_t(pole)] = tekst;
        txtKontrahent_Change(pole);
    };
    for (const KluczStalego &k : KluczeStalego)
        ustaw(k.pole, standingPartyText(u"Zakup"_s, QString::fromUtf16(k.klucz), k.podpis));
    // Runs after the loop above because it copies the buyer's fields that were just loaded.
    for (int i = 0; i < 5; ++i)
        ustaw(i + 5, txtKontrahent[size_t(i)]);
}

void SalesEditor::ZapiszStalegoKontrahenta() const
{
    for (const KluczStalego &k : KluczeStalego)
        SaveSetting(Aplikacja, u"Zakup"_s, QString::fromUtf16(k.klucz), txtKontrahent[size_t(k.pole)]);
}

// ---- panel --------------------------------------------------------------------------------

bool SalesEditor::WybranoKontrahenta(qint32 id)
{
    platform::db::RecordSet rs = wiersz(&cDatabaseServer::GetKontrahent, id);
    if (rs.eof())
        return false;
    const auto tekst = [&rs](const QString &pole) { return tekstPola(rs, pole); };
    // Stays up for the whole fill, so that filling the fields is not taken for typing by
    // txtKontrahent_Change.
    NiePatrz = true;
    const QString nazwa = nazwaZCiagiem(tekst(u"NAZWA"_s), tekst(u"NAZWA2"_s));
    const QString idTekst = QString::number(id);
    const std::array<QString, 5> pola = {nazwa, tekst(u"NIP2"_s), tekst(u"ULICA"_s), tekst(u"KOD"_s),
                                         tekst(u"MIASTO"_s)};
    // Picked on the buyer's tab, the customer becomes both buyer and payer. Picked on the payer's
    // tab, it replaces the payer alone and the buyer stays.
    if (ZakladkaKontrahenta == 0) {
        KontrahentTag[PoleNabywcy] = idTekst;
        for (int i = 0; i < 5; ++i)
            txtKontrahent[size_t(i)] = pola[size_t(i)];
        txtKontrahent[PolePrzedstawiciela] = tekst(u"PRZEDSTAWICIEL"_s);
    }
    KontrahentTag[PolePlatnika] = idTekst;
    for (int i = 0; i < 5; ++i)
        txtKontrahent[size_t(i + 5)] = pola[size_t(i)];
    txtPlatnosc = tekst(u"TERMIN"_s);
    txtPlatnosc_Change();
    lstPlatnosc = tekst(u"FORMA_PLATNOSCI"_s);
    lstPlatnosc_Change();
    // paid later: nothing, but what an invoice's sources were paid; a change or a correction keeps
    // what its document was paid, which picking a buyer does not undo
    if (formaPrzelew(lstPlatnosc) && !Korekta && TrybDokumentu != 2)
        txtZaplacono = amountText(ZaplataNowego(readAmount(Brutto)));
    NiePatrz = false;
    // The party now comes from the dictionary, so there is nothing to add. The tab number indexes
    // a two-element array and must be 0 or 1.
    chkDodacKontrahenta[size_t(ZakladkaKontrahenta)].Visible = false;
    return true;
}

void SalesEditor::txtKontrahent_Change(int indeks)
{
    if (NiePatrz)
        return;
    // A changed name, or the buyer's tax number, suggests another party, so the box offers to add
    // it. The remaining fields look like a correction of the same party and lead to the update
    // offer below.
    if (indeks == 0 || indeks == 1 || indeks == 5) {
        chkDodacKontrahenta[indeks == 5 ? 1 : 0].Visible = true;
        return;
    }
    DodacKontrahenta &box = chkDodacKontrahenta[size_t(stronaPola(indeks))];
    // The first edit decides. When the name was changed before the street, the box is already
    // shown, its Tag is not filled here and the offer to add stands.
    if (box.Visible)
        return;
    // The filled Tag is more than a saved caption: AkcjaKontrahenta reads it as the sign of an
    // update.
    box.Tag = box.Caption;
    box.Caption = Uaktualnic;
    box.Visible = true;
}

void SalesEditor::txtKontrahent_LostFocus(int indeks)
{
    if (indeks < 0 || indeks > 4)
        return;
    // The payer follows the buyer only while it is the buyer.
    const QString &platnik = KontrahentTag[PolePlatnika];
    // With buyer 7, a payer of 7 or one without an id takes over the edited field; a payer of 9
    // was chosen separately and keeps its own data.
    if (!platnik.isEmpty() && platnik != KontrahentTag[PoleNabywcy])
        return;
    NiePatrz = true;
    txtKontrahent[size_t(indeks + 5)] = txtKontrahent[size_t(indeks)];
    NiePatrz = false;
}

void SalesEditor::sstabkontrahenci_Click(int zakladka)
{
    ZakladkaKontrahenta = zakladka;
    // Copies the buyer the first time the payer's tab is opened, recognised by an empty payer
    // name. The name goes first in the loop, so the payer's box offers an addition and the address
    // fields after it do not turn that into an update.
    if (zakladka != 1 || !txtKontrahent[PolePlatnika].isEmpty())
        return;
    for (int i = 0; i < 5; ++i) {
        txtKontrahent[size_t(i + 5)] = txtKontrahent[size_t(i)];
        txtKontrahent_Change(i + 5);
    }
}

// The form is saved under "Zakup", while txtPlatnosc_Change saves the days under "Sprzedaz";
// whatever reads them back has to use the matching section.
void SalesEditor::lstPlatnosc_Change() { SaveSetting(Aplikacja, u"Zakup"_s, u"Platnosc"_s, lstPlatnosc); }

void SalesEditor::lstPlatnosc_Click()
{
    lstPlatnosc_Change();
    // paid at once: the whole total, as when the lines were entered under this form
    if (formaPrzelew(lstPlatnosc) || !Korekta)
        txtZaplacono = amountText(ZaplataNowego(readAmount(Brutto)));
}

Currency SalesEditor::ZaplataWgFormy(Currency brutto) const
{
    // A delivery note counts as unpaid whatever form is selected.
    return TypDokumentu == TypWZ ? Currency() : zaplataWgFormy(lstPlatnosc, brutto);
}

Currency SalesEditor::ZaplataNowego(Currency brutto) const
{
    const Currency wgFormy = ZaplataWgFormy(brutto);
    // What the sources were already paid is the lower limit. With 200 paid on them, a form paid
    // later gives 200 instead of 0, and a cash total of 500 gives 500.
    return ZaplaconoNajmniej ? std::max(wgFormy, *ZaplaconoNajmniej) : wgFormy;
}

void SalesEditor::UstawTypDokumentu(qint32 typ)
{
    // True when exactly one of the old and new kinds is a delivery note. It must be worked out
    // before TypDokumentu is overwritten, while the payment below needs the new kind.
    const bool zWZ = (TypDokumentu == TypWZ) != (typ == TypWZ);
    TypDokumentu = typ;
    // a new document that becomes a delivery note, or stops being one, is paid as it now says
    if (zWZ && !Korekta && TrybDokumentu != 2 && ZrodlaZbiorczego.isEmpty())
        txtZaplacono = amountText(ZaplataWgFormy(readAmount(Brutto)));
}

void SalesEditor::UstawDateTransakcji(const QDate &data) { DataTransakcji = data; }

std::optional<QDate> SalesEditor::TerminZachowany() const
{
    return terminZachowany(TerminKorygowanego, txtPlatnosc, DniKorygowanego);
}

QString SalesEditor::TerminPlatnosciTekst() const
{
    // A due date kept from the corrected document goes before one counted from the days.
    if (const std::optional<QDate> termin = TerminZachowany())
        return u"do dnia: "_s + platform::text::formatDate(*termin);
    bool liczba = false;
    // The days run from the start of the transaction period: 14 days from 20 January give 3
    // February. Text that is not a whole number, or an invalid date, gives an empty result.
    const int dni = txtPlatnosc.trimmed().toInt(&liczba);
    if (!liczba || !DataTransakcji.isValid())
        return {};
    return u"do dnia: "_s + platform::text::formatDate(DataTransakcji.addDays(dni));
}

void SalesEditor::txtPlatnosc_Change() { SaveSetting(Aplikacja, u"Sprzedaz"_s, u"PlatnoscDni"_s, txtPlatnosc); }

void SalesEditor::chkEksport_Click()
{
    // Unticking hides the list but leaves the currency in lstEksport, so code must test chkEksport
    // before using it.
    lstEksportVisible = chkEksport;
    if (!chkEksport)
        return;
    Waluty.clear();
    if (g().BazaDanych) {
        for (auto rs = g().BazaDanych->query(u"SELECT nazwa FROM Kursy_walut ORDER BY nazwa"_s); !rs.eof(); rs.next())
            Waluty.append(rs.getString(0));
    }
    // Ticking selects the first currency by name, or an empty text when the rate table has no
    // rows.
    lstEksport = Waluty.value(0);
}

QString SalesEditor::AkcjaKontrahenta(int strona) const
{
    // A hidden or unticked box means the dictionary is left alone, whatever was typed in the
    // fields.
    const DodacKontrahenta &box = chkDodacKontrahenta[size_t(strona)];
    if (!box.Visible || !box.Value)
        return u"NONE"_s;
    // An update needs a customer to update: a party typed in is added.
    if (!box.Tag.isEmpty() && IdKontrahenta(strona) != 0)
        return u"UPDATE"_s;
    return u"ADD"_s;
}

qint32 SalesEditor::IdKontrahenta(int strona) const
{
    // An empty or non-numeric tag gives 0, which stands for a party without a dictionary entry.
    return KontrahentTag[strona == 0 ? PoleNabywcy : PolePlatnika].trimmed().toInt();
}

// ---- goods grid ----------------------------------------------------------------------------

std::optional<KursWaluty> Kurs(const QString &waluta)
{
    if (!g().BazaDanych)
        return std::nullopt;
    std::optional<KursWaluty> kurs;
    // If several rows carry the same currency name, the last one read wins. The date is read by
    // position, so the order of the selected columns matters.
    for (auto rs = g().BazaDanych->query(u"SELECT kurs1, Data FROM Kursy_walut WHERE nazwa=?"_s, {waluta});
         !rs.eof(); rs.next())
        kurs = KursWaluty{kwotaPola(rs, u"kurs1"_s), rs.getDate(1)};
    return kurs;
}

std::optional<KursWaluty> SalesEditor::KursDokumentu(const QString &waluta) const
{
    // The rate saved with the document goes before the table, so a later change of the table does
    // not alter a reopened document. Choosing another currency drops back to the table.
    if (!KursZapisany.isZero() && waluta == WalutaZapisana)
        return KursWaluty{KursZapisany, DataKursuZapisana};
    return Kurs(waluta);
}

bool SalesEditor::stawkaEksportu(const QString &stawka) const
{
    // Just numeric rates turn into 0 on export: "23" does, while a textual one such as "zw" is
    // kept.
    return chkEksport && Currency::parseDecimal(stawka).has_value();
}

QString SalesEditor::OpisKursu() const
{
    const QString symbol = lstEksport.trimmed();
    if (!chkEksport || symbol.isEmpty() || symbol == u"PLN"_s || symbol == u"zł"_s)
        return {};
    const std::optional<KursWaluty> kurs = KursDokumentu(lstEksport);
    if (!kurs || kurs->kurs1.isZero())
        return u"Brak kursu %1 w tabeli kursów walut"_s.arg(symbol);
    // kurs1 is quoted for 100 units of the currency, hence the division: 430 is shown as 4,30 zł
    // for one.
    return u"Kurs %1: %2 zł za 1 %1 z dnia %3"_s.arg(
        symbol, platform::text::formatAmount(kurs->kurs1 / Currency::fromUnits(100)),
        kurs->data.isValid() ? platform::text::formatDate(kurs->data) : u"bez daty"_s);
}

void SalesEditor::StawkaEksportuLinii(SalesLines &linie) const
{
    namespace K = SalesColumn;
    if (!chkEksport)
        return;
    UnbGridStore::Table dane = linie.MyData();
    const int wiersze = linie.Rows();
    // Gives a reference into the local copy of the table. The grid itself is untouched until
    // DataAllSet below.
    const auto komorka = [&](int kolumna, int wiersz) -> QVariant & { return dane[kolumna][wiersz]; };
    bool zmiana = false;
    for (int w = 0; w < wiersze; ++w) {
        const QString stawka = komorka(K::Vat, w).toString().trimmed();
        // Lines already at 0 % are skipped, so running this again changes nothing.
        if (stawka.isEmpty() || !stawkaEksportu(stawka) || readAmount(stawka).isZero())
            continue;
        LineCells l{komorka(K::Ilosc, w).toString(),     komorka(K::Netto, w).toString(),
                    u"0"_s,                              komorka(K::Brutto, w).toString(),
                    komorka(K::WartNetto, w).toString(), komorka(K::WartVat, w).toString(),
                    komorka(K::WartBrutto, w).toString()};
        // Direction 1 keeps the net price and brings the gross down to it. A line of 2 pieces at
        // 100 net and 123 gross becomes 100 gross with a value of 200.
        recomputeLine(l, 1, KwotyOdNetto());
        komorka(K::Vat, w) = l.stawka;
        komorka(K::Netto, w) = l.netto;
        komorka(K::Brutto, w) = l.brutto;
        komorka(K::WartNetto, w) = l.wartNetto;
        komorka(K::WartVat, w) = l.wartVat;
        komorka(K::WartBrutto, w) = l.wartBrutto;
        zmiana = true;
    }
    if (zmiana)
        linie.DataAllSet(dane, wiersze);
}

namespace {
// The goods row of an index in the current warehouse, else the service of that index (Null: none).
struct PozycjaIndeksu {
    QVariant towar, usluga;
};
PozycjaIndeksu pozycjaIndeksu(platform::db::Database &db, const QString &indeks)
{
    PozycjaIndeksu p;
    // The aggregate answers Null when no row matches, which is what the test below relies on. A
    // good goes before a service with the same index.
    p.towar = db.scalar(u"SELECT FIRST(id) AS fid FROM towary WHERE indeks=? AND nr_magazynu=?"_s,
                        {indeks, g().BiezacyMagazyn});
    if (p.towar.isNull())
        p.usluga = db.scalar(u"SELECT FIRST(id) AS fid FROM uslugi WHERE indeks=?"_s, {indeks});
    return p;
}
} // namespace

bool SalesEditor::WybranoTowar(qint32 id, SalesLines &linie)
{
    platform::db::RecordSet rs = wiersz(&cDatabaseServer::GetTowar, id);
    if (rs.eof())
        return false;
    // An export document takes every price in its currency, all at one rate.
    Currency dzielnik = Currency::fromUnits(1);
    if (chkEksport) {
        const std::optional<KursWaluty> kurs = KursDokumentu(lstEksport);
        // Checked before any cell is written, so a missing rate leaves the line as it was.
        if (!kurs || kurs->kurs1.isZero()) {
            MsgBox(u"Brak kursu waluty \"%1\" w tabeli kursów walut. Towar nie został wpisany."_s.arg(lstEksport),
                   vbExclamation, u"Kurs waluty"_s);
            return false;
        }
        // Turns the rate for 100 units into a divisor for one: at 430 it is 4,30, and a price of
        // 43,00 zł becomes 10,00 in the currency.
        dzielnik = kurs->kurs1 / Currency::fromUnits(100);
    }
    const auto tekst = [&rs](const QString &pole) { return tekstPola(rs, pole); };
    const auto cena = [&](const QString &pole) { return kwotaPola(rs, pole) / dzielnik; };
    const auto poziomy = [&](const QString &prefiks) {
        QStringList lista;
        for (int i = 1; i <= 5; ++i) {
            const QString pole = prefiks + QString::number(i);
            // Price levels that are Null are left out, so the list can be shorter than five and a
            // position in it is not the level number.
            if (!rs.value(pole).isNull())
                lista.append(amountText(cena(pole)));
        }
        return lista;
    };
    namespace K = SalesColumn;
    // An export document is reckoned at 0 %: its lines show that rate, the gross price its net.
    const bool zero = stawkaEksportu(tekst(u"VAT_S"_s));
    linie.ColSet(K::Nazwa, tekst(u"NAZWA"_s));
    linie.ColSet(K::Indeks, tekst(u"INDEKS"_s));
    // Quantity and values start at zero. When an index was typed on a filled line, AfterColUpdate
    // puts the old quantity back and recomputes.
    linie.ColSet(K::Ilosc, u"0"_s);
    linie.ColSet(K::Jm, tekst(u"JM"_s));
    linie.ColSet(K::Vat, zero ? u"0"_s : tekst(u"VAT_S"_s));
    linie.ColSet(K::Netto, amountText(cena(u"CENA_SN_1"_s)));
    linie.ColSet(K::PKWiU, tekst(u"SWW"_s));
    linie.LoadSlownik(K::Netto, poziomy(u"CENA_SN_"_s));
    linie.ColSet(K::Brutto, amountText(cena(zero ? u"CENA_SN_1"_s : u"CENA_SB_1"_s)));
    linie.LoadSlownik(K::Brutto, poziomy(zero ? u"CENA_SN_"_s : u"CENA_SB_"_s));
    for (int k : {K::WartNetto, K::WartVat, K::WartBrutto, K::Rabat})
        linie.ColSet(k, u"0"_s);
    // Clears the service mark that a service picked earlier on this line may have left.
    linie.ColSet(K::Usluga, QString());
    MagazynPozycji = rs.value(u"NR_MAGAZYNU"_s).toInt();
    return true;
}

bool SalesEditor::WybranoUsluge(qint32 id, SalesLines &linie)
{
    if (!g().BazaDanych)
        return false;
    auto rs = g().BazaDanych->query(u"SELECT * FROM uslugi WHERE id=?"_s, {id});
    if (rs.eof())
        return false;
    namespace K = SalesColumn;
    const auto tekst = [&rs](const QString &pole) { return tekstPola(rs, pole); };
    linie.ColSet(K::Nazwa, tekst(u"NAZWA"_s));
    linie.ColSet(K::Indeks, tekst(u"INDEKS"_s));
    linie.ColSet(K::Ilosc, u"0"_s);
    linie.ColSet(K::Jm, tekst(u"JM"_s));
    const bool zero = stawkaEksportu(tekst(u"VAT_S"_s));
    linie.ColSet(K::Vat, zero ? u"0"_s : tekst(u"VAT_S"_s));
    linie.ColSet(K::Netto, plainText(kwotaPola(rs, u"CENA_SN"_s)));
    linie.ColSet(K::Brutto, plainText(kwotaPola(rs, zero ? u"CENA_SN"_s : u"CENA_SB"_s)));
    linie.ColSet(K::PKWiU, tekst(u"SWW"_s));
    // Later steps depend on this mark: TowaryZalacznika15 looks the index up among services
    // instead of goods, and a margin invoice counts no purchase cost for the line.
    linie.ColSet(K::Usluga, u"T"_s);
    return true;
}

void SalesEditor::AfterColUpdate(int kolumna, SalesLines &linie)
{
    namespace K = SalesColumn;
    // Starts from the document's own direction; an edit of a price cell below overrides it.
    KierCenNetto = CenyNettoDokumentu;
    platform::db::Database *db = g().BazaDanych;
    switch (kolumna) {
    case K::Nazwa: {
        QStringList indeksy;
        if (db)
            for (auto rs = db->query(u"SELECT FIRST(id), indeks FROM towary WHERE nazwa=? AND nr_magazynu=? "
                                     "GROUP BY indeks ORDER BY indeks"_s,
                                     {linie.ColGet(K::Nazwa), g().BiezacyMagazyn});
                 !rs.eof(); rs.next())
                indeksy.append(rs.getString(1));
        // The name may belong to several goods, so their indexes are offered for choice. No
        // amounts change yet, hence the return without recomputing.
        linie.LoadSlownik(K::Indeks, indeksy);
        return;
    }
    case K::Indeks: {
        if (!db)
            return;
        // Another index typed on a line takes that good (or service) in place of the line's, with
        // the quantity the line had.
        const QString ilosc = linie.ColGet(K::Ilosc);
        const QString indeks = linie.ColGet(K::Indeks).trimmed();
        const PozycjaIndeksu p = pozycjaIndeksu(*db, indeks);
        const bool wpisano = !p.towar.isNull()    ? WybranoTowar(p.towar.toInt(), linie)
                             : !p.usluga.isNull() ? WybranoUsluge(p.usluga.toInt(), linie)
                                                  : false;
        // An unknown index leaves the line alone, and without a former quantity the zero values
        // set by the pick are already right.
        if (!wpisano || readAmount(ilosc).isZero())
            return;
        linie.ColSet(K::Ilosc, ilosc);
        if (KierunekEdycji == 0)
            KierunekEdycji = KierCenNetto ? 1 : 2;
        break;
    }
    case K::Ilosc:
    case K::Vat:
        // A direction left by an earlier price edit is kept: after a gross price was typed, a new
        // quantity still counts from that gross price. Zero means none was chosen and takes the
        // document's.
        if (KierunekEdycji == 0)
            KierunekEdycji = KierCenNetto ? 1 : 2;
        break;
    case K::Netto:
        KierunekEdycji = 1;
        KierCenNetto = true;
        break;
    case K::Brutto:
        KierunekEdycji = 2;
        KierCenNetto = false;
        break;
    default:
        return;
    }
    LineCells l{linie.ColGet(K::Ilosc),     linie.ColGet(K::Netto),   linie.ColGet(K::Vat),       linie.ColGet(K::Brutto),
                linie.ColGet(K::WartNetto), linie.ColGet(K::WartVat), linie.ColGet(K::WartBrutto)};
    recomputeLine(l, KierunekEdycji, KwotyOdNetto());
    linie.ColSet(K::Netto, l.netto);
    linie.ColSet(K::Brutto, l.brutto);
    linie.ColSet(K::WartNetto, l.wartNetto);
    linie.ColSet(K::WartVat, l.wartVat);
    linie.ColSet(K::WartBrutto, l.wartBrutto);
    // Has to come last: it reads the gross value just written and replaces the ordinary net and
    // VAT values of a margin invoice.
    MarzaLinii(linie);
}

QString SalesEditor::IndeksNieznany(const QString &indeks) const
{
    platform::db::Database *db = g().BazaDanych;
    // An empty result means there is no message to show, which also covers an empty index and a
    // closed database.
    if (!db || indeks.isEmpty())
        return QString();
    const PozycjaIndeksu p = pozycjaIndeksu(*db, indeks);
    if (!p.towar.isNull() || !p.usluga.isNull())
        return QString();
    return u"Nie ma towaru ani usługi o indeksie \"%1\" w bieżącym magazynie."_s.arg(indeks);
}

bool SalesEditor::TowaryZalacznika15(const SalesLines &linie) const
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return false;
    const UnbGridStore::Table dane = linie.MyData();
    for (int w = 0; w < linie.Rows(); ++w) {
        const QString indeks = tableText(dane, K::Indeks, w);
        if (indeks.isEmpty())
            continue;
        const bool usluga = tableText(dane, K::Usluga, w) == u"T"_s;
        const QVariant gtu = usluga
            ? db->scalar(u"SELECT GTU FROM uslugi WHERE indeks=? LIMIT 1"_s, {indeks})
            : db->scalar(u"SELECT GTU FROM towary WHERE indeks=? AND nr_magazynu=? LIMIT 1"_s,
                         {indeks, g().BiezacyMagazyn});
        // An index that is not found, or has no group, converts to 0 and so does not count as
        // annex 15.
        if (GrupaZalacznika15(gtu.toInt()))
            return true;
    }
    return false;
}

void SalesEditor::UstawIloscRazem(Currency suma)
{
    SumaIlosci = suma;
    txtIloscRazem = u"Ilość razem: "_s + plainText(SumaIlosci);
}

// A receipt is reckoned from gross even when the document's prices are net.
bool SalesEditor::KwotyOdNetto() const { return CenyNettoDokumentu && TypDokumentu != KwotyParagonu::TypParagonu; }

namespace {
using Pobrania = QHash<QString, std::vector<cDatabaseServer::Pobranie>>;
// What the stored version of a changed document, or the document a correction corrects, took of
// each code; nothing for a new document.
Pobrania pobraniaZapisane(bool zmianaLubKorekta, qint32 id)
{
    return zmianaLubKorekta && id != 0 && g().SerwerBazy
        ? g().SerwerBazy->PobraniaDokumentu(u"dokumenty_sprzedazy"_s, u"listy_towarowe_sprzedazy"_s, id)
        : Pobrania();
}
// The gross purchase value of what line `i` of a margin invoice takes from the lots, as its save
// takes it (after the lines before it of its code, first what `zapisane` took); none for a service.
Currency kosztMarzy(const QList<PozycjaDokumentu> &pozycje, qsizetype i, const Pobrania &zapisane)
{
    // Earlier lines of the same code use up lots first, so the cost of a line depends on its
    // position and the whole list is passed in.
    const auto koszt = pozycje[i].USLUGA_JEST || !g().BazaDanych
        ? std::nullopt
        : KosztWydaniaLinii(*g().BazaDanych, pozycje, i, g().BiezacyMagazyn, g().TrybMagazynu, zapisane);
    // Without a known cost the whole selling price counts as margin and is taxed.
    return koszt ? koszt->brutto : Currency();
}
// The VAT of such a line selling for `brutto`: worked back from its margin over that cost.
Currency vatMarzy(const QList<PozycjaDokumentu> &pozycje, qsizetype i, const Pobrania &zapisane, Currency brutto)
{
    // Goods bought for 100 and sold for 223 at 23 % have a margin of 123, of which 23 is VAT; the
    // callers then show 200 as net.
    return basMain::ObliczMarze(pozycje[i].VAT_STAWKA.trimmed(), brutto, kosztMarzy(pozycje, i, zapisane)).vat;
}
} // namespace

void SalesEditor::MarzaLinii(SalesLines &linie) const
{
    namespace K = SalesColumn;
    // Export takes precedence over the margin scheme, here as in PrzeliczLinie and AfterUpdate.
    if (!ChkVATmarza || chkEksport || linie.ColGet(K::Nazwa).trimmed().isEmpty())
        return;
    // the current line as typed, after the lines before it
    QList<PozycjaDokumentu> pozycje = PozycjeZTabeli(linie.MyData(), linie.Rows());
    // The current line can lie just past the table's lines while it is being entered; it then gets
    // an item of its own at the end.
    const qsizetype i = std::min<qsizetype>(linie.CurrentLine(), pozycje.size());
    if (i == pozycje.size())
        pozycje.append(PozycjaDokumentu());
    // Overwritten from the cells, because the table may not yet hold what was just typed.
    pozycje[i].INDEKS = linie.ColGet(K::Indeks).trimmed();
    pozycje[i].NAZWA = linie.ColGet(K::Nazwa);
    pozycje[i].ILOSC = readAmount(linie.ColGet(K::Ilosc));
    pozycje[i].VAT_STAWKA = linie.ColGet(K::Vat).trimmed();
    pozycje[i].USLUGA_JEST = linie.ColGet(K::Usluga) == u"T"_s;
    const Currency brutto = readAmount(linie.ColGet(K::WartBrutto));
    const Currency vat = vatMarzy(pozycje, i, pobraniaZapisane(TrybDokumentu == 2 || Korekta, IdDokumentu), brutto);
    // The line values alone change; the unit prices stay as ordinary prices.
    linie.ColSet(K::WartVat, amountText(vat));
    linie.ColSet(K::WartNetto, amountText(brutto - vat));
}

void SalesEditor::PrzeliczLinie(SalesLines &linie) const
{
    namespace K = SalesColumn;
    UnbGridStore::Table dane = linie.MyData();
    const int wiersze = linie.Rows();
    const bool marza = ChkVATmarza && !chkEksport;
    // Indexed below by grid line, so the list must keep an item for a blank line too. It is built
    // just for a margin invoice, as are the stored takings, which need a database read.
    const QList<PozycjaDokumentu> pozycje = marza ? PozycjeZTabeli(dane, wiersze) : QList<PozycjaDokumentu>();
    const Pobrania zapisane = marza ? pobraniaZapisane(TrybDokumentu == 2 || Korekta, IdDokumentu) : Pobrania();
    for (int w = 0; w < wiersze; ++w) {
        const auto tekst = [&](int k) { return tableText(dane, k, w); };
        if (tekst(K::Nazwa).trimmed().isEmpty())
            continue;
        Currency netto, vat, brutto = readAmount(tekst(K::WartBrutto));
        if (marza) {
            // the gross stays as sold: its VAT comes from the margin
            vat = vatMarzy(pozycje, w, zapisane, brutto);
            netto = brutto - vat;
        } else {
            LineCells l{tekst(K::Ilosc),     tekst(K::Netto),   tekst(K::Vat),       tekst(K::Brutto),
                        tekst(K::WartNetto), tekst(K::WartVat), tekst(K::WartBrutto)};
            // Follows the document's direction and not KierunekEdycji, since no single cell was
            // edited here. The unit prices recomputed in the local cells are dropped; the three
            // values are what goes back to the table.
            recomputeLine(l, KwotyOdNetto() ? 1 : 2, KwotyOdNetto());
            netto = readAmount(l.wartNetto);
            vat = readAmount(l.wartVat);
            brutto = readAmount(l.wartBrutto);
        }
        dane[K::WartNetto][w] = QVariant::fromValue(netto);
        dane[K::WartVat][w] = QVariant::fromValue(vat);
        dane[K::WartBrutto][w] = QVariant::fromValue(brutto);
    }
    // The totals are not touched here, so the caller needs AfterUpdate afterwards for them to
    // match the lines.
    linie.DataAllSet(dane, wiersze);
}

void SalesEditor::AfterUpdate(const SalesLines &linie)
{
    EditorTotals s = computeTotals(linie.MyData(), linie.Rows(), KwotyOdNetto(), chkEksport,
                                   TypDokumentu == KwotyParagonu::TypParagonu);
    // A margin invoice shows what its save stores: each line taxed on its margin over what its
    // goods take from the lots today, as the issue would take them: a change or a correction first
    // what its stored or corrected document took.
    if (ChkVATmarza && !chkEksport && g().BazaDanych) {
        const QList<PozycjaDokumentu> pozycje = PozycjeZTabeli(linie.MyData(), linie.Rows());
        const Pobrania zapisane = pobraniaZapisane(TrybDokumentu == 2 || Korekta, IdDokumentu);
        QList<Currency> koszty;
        // Blank lines get no cost, so the costs match the non-empty items in order and cannot be
        // indexed by line number.
        for (qsizetype i = 0; i < pozycje.size(); ++i)
            if (!pozycje[i].pusta())
                koszty.append(kosztMarzy(pozycje, i, zapisane));
        const SumyDokumentu m = sumyMarzy(pozycje, koszty);
        s.netto = m.WARTOSC_NETTO;
        s.vat = m.WARTOSC_VAT;
        s.brutto = m.WARTOSC_BRUTTO;
    }
    // The margin figures have replaced the ordinary ones by now. The gross is read back from its
    // text, so the threshold and the payment use the figure shown.
    Netto = amountText(s.netto);
    Vat = amountText(s.vat);
    Brutto = amountText(s.brutto);
    const Currency brutto = readAmount(Brutto);
    // Split payment is due for an invoice above the threshold that sells goods of annex 15: the
    // box is ticked when that becomes so, and stays as the user leaves it after.
    const bool wymagany = brutto > SplitPaymentThreshold && TowaryZalacznika15(linie);
    // Reacts to the change, not the state. Going from 14 900 to 15 100 ticks the box; if the user
    // clears it, 15 200 does not tick it again. Falling to 15 000 or less arms it anew.
    if (wymagany && !MechanizmWymagany)
        ChkMechanizm = true;
    MechanizmWymagany = wymagany;
    // A new document is paid as its form says; a correction and a change keep what was paid
    // unless the user changes it (paid above the new total is given back, not forgotten).
    if (!Korekta && TrybDokumentu != 2)
        txtZaplacono = amountText(ZaplataNowego(brutto));
    UstawIloscRazem(s.sumaIlosci);
    // A negative total can be issued just as a correction. In mode 1 a total of zero or more
    // leaves the flag as it was.
    if (brutto < Currency())
        cmdWystaw = Korekta;
    else if (TrybDokumentu != 1)
        cmdWystaw = true;
}

// ---- F8 and F9 -------------------------------------------------------------------------

namespace {
// An empty answer keeps the value (Cancel looks the same); a blank one empties it.
void odpowiedz(QString &wartosc, const QString &odpowiedz)
{
    if (!odpowiedz.isEmpty())
        wartosc = odpowiedz.trimmed().isEmpty() ? QString() : odpowiedz;
}
} // namespace

void SalesEditor::PodajMiasto()
{
    // The answer lasts until the next reset, which reads the town from the company's record again.
    odpowiedz(g().MiastoFirmy,
              InputBox(u"Podaj miasto wystawienia dokumentu"_s, u"Miasto wystawienia"_s, g().MiastoFirmy));
}

void SalesEditor::PodajOpisy()
{
    std::array<QString, 5> &opisy = g().DodatkowyOpis;
    // Decided before the loop, because the first answer may change the first description. When
    // that one is empty, the prompts for all five start blank, yet an empty answer still keeps any
    // text stored in the others.
    const bool wypelnij = !opisy[0].isEmpty();
    for (int i = 0; i < 5; ++i)
        odpowiedz(opisy[size_t(i)], InputBox(u"Dodatkowy opis pod fakturą - linia %1"_s.arg(i + 1),
                                             u"Dodatkowy opis"_s, wypelnij ? opisy[size_t(i)] : QString()));
}

} // namespace magazyn
