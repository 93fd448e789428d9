/*
 * Loads the open company's record and settings into g() and returns in small structs what the
 * window and printing need. WczytajFirme runs the load: InitFirma first, then the counters of
 * warehouse 1, then WczytajParametry. WczytajUstawieniaWidoku stands apart and reads named
 * parameters through basMain::GetParametr. The queries here dereference g().BazaDanych directly,
 * so a company database must be open before they run.
 */
#include "magazyn/core/Firma.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"


using namespace Qt::StringLiterals;

namespace magazyn::Firma {

namespace {
// The fonts the settings fall back to: the printer's and the popup-menu window's.
QString czcionkaDrukarki() { return u"Arial"_s; }
QString czcionkaMenu() { return u"MS Sans Serif"_s; }
} // namespace

Parametry WczytajParametry()
{
    Globals &s = g();
    auto &db = *s.BazaDanych;
    Parametry p;
    {
        auto firma = db.query(u"SELECT platnik_vat, miasto FROM firma LIMIT 1"_s);
        if (!firma.eof()) {
            s.PlatnikVat = firma.getBool(0) ? 1 : 0;
            s.MiastoFirmy = firma.getString(1);
        }
    }
    // Without a company row PlatnikVat keeps the value it had, and the caption follows that value.
    p.captionFaktury = s.PlatnikVat == 1 ? u"Faktura VAT"_s : u"Rachunek - Faktura"_s;

    auto rs = db.query(u"SELECT * FROM tparametry LIMIT 1"_s);
    // Unlike the company row, the settings row is required: its absence throws after PlatnikVat
    // and MiastoFirmy may already have been stored.
    if (rs.eof())
        throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak wiersza ustawień firmy."_s);
    s.TrybMagazynu = rs.getInt(u"tryb_magazynu");
    Module1::SetStawkaVat(0, Module1::BezNull(rs.value(u"VAT_standard")));
    for (int slot = 1; slot <= 6; ++slot) {
        const QVariant v = rs.value(u"VAT_stawka%1"_s.arg(slot));
        // Slot 2 turns a Null into the text 0 here; the other slots leave a Null to BezNull.
        Module1::SetStawkaVat(slot, slot == 2 && v.isNull() ? u"0"_s : Module1::BezNull(v));
    }
    s.CenyOdNetto = rs.getBool(u"kierunek_cen_od_netto");
    s.KierunekCenDokumentu = s.CenyOdNetto;
    s.NumerTekstowy = rs.getLong(u"numer_tekst") != 0 ? 1 : 0;
    for (int m = 1; m <= 5; ++m)
        s.MarzeZakupu[std::size_t(m)] = rs.getCurrency(u"Sprzedaz_marza_%1"_s.arg(m));
    s.MarginesGornyDokumentu = qint16(rs.getInt(u"druk_MarginesG"));
    s.DrukLogo = qint16(rs.getInt(u"druk_logo"));
    p.leweMenu = rs.getInt(u"lewe_menu") == 1;
    const QVariant printer = rs.value(u"drukarka");
    // The order of the tests matters: UstawDrukarke may be unset, and calling an empty
    // std::function throws.
    p.drukarkaUstawiona = printer.isValid() && s.UstawDrukarke && s.UstawDrukarke(printer.toInt());
    // Gives up the settings row, so its columns must be read above this line.
    rs = {};
    p.czcionkaDruku = basMain::GetParametr(u"print_druk_font"_s, czcionkaDrukarki()).toString();
    p.czcionkaPodgladu = basMain::GetParametr(u"print_podglad_font"_s, czcionkaMenu()).toString();
    return p;
}

void BrakDrukarki()
{
    platform::ui::MsgBox(u"Proszę wybrać drukarkę do wydruków. Menu Dodatki/Ustawienia - zakładka Drukowanie"_s,
                         platform::ui::vbOKOnly, u"Brak ustawionej drukarki"_s);
}

QString InitFirma()
{
    auto rs = g().BazaDanych->query(u"SELECT maly_podatnik, nazwa FROM firma LIMIT 1"_s);
    // With no company row the name is empty and MalyPodatnik stays as it was.
    if (rs.eof())
        return QString();
    g().MalyPodatnik = qint16(rs.getInt(0));
    return rs.getString(1);
}

UstawieniaWidoku WczytajUstawieniaWidoku()
{
    UstawieniaWidoku w;
    w.notatki = basMain::GetParametr(u"notatki"_s, false).toBool();
    // Quantities keep at most four decimals; a setting outside 0..4 leaves the two of a new company.
    const std::optional<qint32> miejsca = Module1::CalkowitaZPoczatku(basMain::GetParametr(u"ilosc_przecinek"_s, 2));
    g().MiejscaIlosci = miejsca && *miejsca >= 0 && *miejsca <= 4 ? *miejsca : 2;
    w.czcionkaDruku = basMain::GetParametr(u"print_druk_font"_s).toString();
    w.czcionkaPodgladu = basMain::GetParametr(u"print_podglad_font"_s).toString();
    const QVariant drukowac = basMain::GetParametr(u"drukowac"_s);
    const bool comparable = drukowac.isValid() && drukowac.metaType().id() != QMetaType::QString;
    // Only a valid non-text value that converts to false selects the printer: a numeric 0 gives 0,
    // while the text 0 or an invalid value gives 1.
    w.trybDruku = comparable && !drukowac.toBool() ? 0 : 1;
    return w;
}

Otwarcie WczytajFirme()
{
    Otwarcie o;
    o.nazwaFirmy = InitFirma();
    Liczniki::UstawMagazyn(1);
    o.parametry = WczytajParametry();
    return o;
}

} // namespace magazyn::Firma
