#include "magazyn/purchase/PurchaseSave.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/sales/header/DokProp.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn {

AkcjaKontrahenta supplierAction(const SupplierBox &box, qint32 idKontrahenta)
{
    if (!box.widoczny || !box.zaznaczony)
        return AkcjaKontrahenta::Brak;
    return !box.tag.isEmpty() && idKontrahenta != 0 ? AkcjaKontrahenta::Zmien : AkcjaKontrahenta::Dodaj;
}

Kontrahent panelParty(const QString &tag, const std::array<QString, 11> &pola, const SupplierBox &box)
{
    Kontrahent k;
    k.ID = tag.trimmed().toInt();
    k.NAZWA = pola[0];
    k.NIP2 = pola[1];
    k.ULICA = pola[2];
    k.KOD = pola[3];
    k.MIASTO = pola[4];
    k.Akcja = supplierAction(box, k.ID);
    return k;
}

DokumentZakupu purchaseDocument(const PurchaseForm &f)
{
    DokumentZakupu d;
    d.NUMER = f.Numer;
    d.NR_ROZSZERZENIE = f.NumerPelny;
    d.DATA_DOKUMENTU = f.DataDokumentu;
    d.DATA_TRANSAKCJI = f.DataTransakcji;
    d.NR_DOKUMENTU_DOSTAWCY = f.dokumentDostawcy;
    d.FORMA_PLATNOSCI = f.platnosc;
    d.W_CIAGU_DNI = basSprawdz::DniTerminu(f.terminDni).value_or(0); // the editor refuses a term it does not read
    d.keptDueDate = f.terminZachowany;
    QString zaplacono = f.zaplacono;
    d.ILE_ZAPLACONO = basForm::NaKwote(zaplacono);
    d.KOREKTA_NAZWA = f.korektaNazwa;
    if (f.TrybEdycji == 3)
        d.dokumentKorygowany = f.IdDokumentu;
    if (f.TrybEdycji == 2) {
        d.korektaDokumentuWEdytorze = f.korektaTag.trimmed().toInt();
        d.RODZAJ = f.rodzaj;
        d.dokumentZmieniany = f.IdDokumentu;
    }
    d.PRZEDSTAWICIEL = f.kontrahent[10];
    // A correction is never a VAT RR invoice.
    d.CZY_RR = g().DokumentRR && f.TrybEdycji != 3;
    if (d.CZY_RR) {
        d.RODZ_DOW = f.dowod[0];
        d.NR_DOW = f.dowod[1];
        d.WYST_PRZEZ = f.dowod[2];
        d.WYDANO_DNIA = f.dowod[3];
        d.NUMER_RR = g().NumerRR;
        d.NR_ROZSZERZENIE_RR = u"%1/%2"_s.arg(d.NUMER_RR).arg(f.DataDokumentu.year(), 4, 10, QLatin1Char('0'));
    }
    d.Dostawca = panelParty(f.dostawcaTag, f.kontrahent, f.box);
    // a change takes nothing anew: it keeps the order its stored version was taken from
    d.ID_ZAMOWIENIA = f.TrybEdycji == 3 ? 0 : f.zamowienie;
    d.ZamowieniePonownie = f.zamowieniePonownie || f.TrybEdycji == 2;
    d.ZamowienieWczytane = f.zamowienieWczytane;
    d.Pozycje = gridPositions(f.linie, f.wierszy);
    using Zrodlo = Liczniki::ZrodloNumeru;
    d.Numeracja = {f.TrybEdycji == 2 ? Zrodlo::Zachowany : f.NumerWpisany ? Zrodlo::Wpisany : Zrodlo::Licznik,
                   [data = f.DataDokumentu](qint32 n) { return DokProp::GetPelnyNumer(n, data); }};
    return d;
}

bool needsSupplierNumber(const PurchaseForm &form)
{
    // the RR state of the editor: an RR invoice, or the correction of one
    if (g().DokumentRR)
        return false;
    return !gridTotals(form.linie, form.wierszy, g().CenyOdNetto).vat.isZero();
}

bool supplierNumberGiven(const PurchaseForm &form)
{
    if (!form.dokumentDostawcy.trimmed().isEmpty() || !needsSupplierNumber(form))
        return true;
    platform::ui::MsgBox(u"Nie podałeś numeru dokumentu dostawcy.\r\nWpisz numer jego faktury w polu \"Dokument "
                         "dostawcy\": rejestr VAT i plik JPK podają go jako dowód zakupu."_s,
                         platform::ui::vbInformation, u"Brak danych"_s);
    return false;
}

namespace {

// A column of the stored header as loaded; none when it lacks it.
QVariant zapisana(const platform::db::FieldValues &naglowek, QStringView kolumna)
{
    for (const auto &[nazwa, wartosc] : naglowek)
        if (nazwa.compare(kolumna, Qt::CaseInsensitive) == 0)
            return wartosc;
    return {};
}

Currency kwota(const QVariant &v) { return v.isNull() || !v.isValid() ? Currency() : v.value<Currency>(); }

} // namespace

void zaplataZmiany(const PurchaseForm &form, DokumentZakupu &dok)
{
    if (form.TrybEdycji != 2 || !form.naglowek || dok.korektaDokumentuWEdytorze != 0 || dok.RODZAJ == u"FVZK"_s)
        return;
    const Currency zaplacono = kwota(zapisana(*form.naglowek, u"ILE_ZAPLACONO"));
    const Currency bylo = kwota(zapisana(*form.naglowek, u"WARTOSC_BRUTTO"));
    const Currency jest = sumyZakupu(dok.Pozycje, g().CenyOdNetto).WARTOSC_BRUTTO;
    // the clerk left the paid amount as it was stored
    if (zaplacono <= Currency() || dok.ILE_ZAPLACONO != zaplacono || jest == bylo)
        return;
    const auto zl = [](Currency c) { return platform::text::formatMoney(c); };
    const QString zmiana =
        u"Wartość dokumentu zmieniła się z %1 zł na %2 zł, a zapłacono %3 zł.\r\n"_s.arg(zl(bylo), zl(jest), zl(zaplacono));
    if (jest < bylo && jest < zaplacono) {
        // lowered below what was paid: the overpayment stays paid until the save offers it back
        platform::ui::MsgBox(zmiana
                                 + u"Dokument jest zapłacony o %1 zł więcej, niż wynosi jego wartość. Nadpłata "
                                   "pozostaje w dokumencie, a po zapisie jej zwrot od dostawcy zostanie przekazany "
                                   "tak jak zapłata (%2)."_s.arg(zl(zaplacono - jest), dok.FORMA_PLATNOSCI),
                             platform::ui::vbInformation, u"Nadpłata"_s);
        return;
    }
    if (jest <= zaplacono)
        return;
    const Currency roznica = jest - zaplacono;
    if (platform::ui::MsgBox(
            zmiana
                + u"Czy pozostałe %1 zł zapłacono teraz?\r\nTak: dokument będzie zapłacony w całości, a zapłata %1 zł "
                  "zostanie przekazana tak jak pierwsza (%2).\r\nNie: zapłacono pozostaje %3 zł, a %1 zł "
                  "zostaje do zapłaty dostawcy."_s.arg(zl(roznica), dok.FORMA_PLATNOSCI, zl(zaplacono)),
            platform::ui::vbYesNo | platform::ui::vbQuestion, u"Zapłata dokumentu"_s)
        == platform::ui::vbYes)
        dok.ILE_ZAPLACONO = jest;
}

bool savePurchase(cDatabaseServer &serwer, const PurchaseForm &form)
{
    Globals &gl = g();
    gl.BiezacaGrupaDokumentu = form.TrybEdycji == 3 ? 150 : 100;
    DokumentZakupu dok = purchaseDocument(form);
    if (!MaPozycje(dok.Pozycje) || !supplierNumberGiven(form))
        return false;
    // Asked before the company is held for writing; the save holds the user to what was asked.
    if (dok.ID_ZAMOWIENIA != 0 && !dok.ZamowieniePonownie
        && !serwer.ZgodaNaZamowienie(dok.ID_ZAMOWIENIA, dok.ZamowieniePonownie, dok.ZamowienieWczytane, true))
        return false;
    // A change and a correction take the stored document's goods back first, in its own warehouse.
    const bool zastepuje = form.TrybEdycji == 2 || form.TrybEdycji == 3;
    {
        const cDatabaseServer::WMagazynie pytany(
            serwer, zastepuje ? serwer.MagazynDokumentu(u"dokumenty_zakupu"_s, form.IdDokumentu) : 0);
        if (!serwer.PytajOCenyZakupu(dok.Pozycje, zastepuje ? serwer.PrzyjeteLinie(u"dokumenty_zakupu"_s,
                                                                                    u"listy_towarowe_zakupu"_s,
                                                                                    form.IdDokumentu)
                                                            : QList<cDatabaseServer::PrzyjetaLinia>()))
            return false;
    }
    zaplataZmiany(form, dok);
    if (dok.CZY_RR)
        gl.DaneDowoduRR = form.dowod;
    else if (form.TrybEdycji == 3)
        gl.DokumentRR = false;
    const std::function<bool()> wczytany = [&] {
        if (form.naglowek)
            basDokumenty::SprawdzWczytany(*serwer.baza(), u"dokumenty_zakupu"_s, form.IdDokumentu, *form.naglowek);
        return true;
    };
    std::optional<cDatabaseServer::WMagazynie> wlasny;
    // A change moves each line's difference.
    std::optional<cDatabaseServer::ZmianaPrzyjecia> zmiana;
    // and keeps its place among the movements
    std::optional<cDatabaseServer::KeptOrder> miejsce;
    const std::function<bool()> usun = [&] {
        wczytany();
        dok.ZaplataZmienianego = stanZaplaty(*serwer.baza(), u"dokumenty_zakupu"_s, form.IdDokumentu);
        // the change is stored in its stored version's warehouse, with its stock and series
        const qint32 magazyn = serwer.MagazynDokumentu(u"dokumenty_zakupu"_s, form.IdDokumentu);
        zmiana.emplace(serwer, u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s, form.IdDokumentu);
        miejsce.emplace(serwer, u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s, form.IdDokumentu);
        if (!basDokumenty::UsunDokument(form.IdDokumentu, false, true, true, true))
            return false;
        if (magazyn > 0)
            wlasny.emplace(serwer, magazyn);
        return true;
    };
    // A change's stored goods leave and its edited goods come in as one move: the average mode
    // weighs each lot by the difference only, so a line left as it was moves nothing.
    std::optional<cDatabaseServer::WazenieRoznicy> wazenie;
    if (form.TrybEdycji == 2 && g().TrybMagazynu == 4)
        wazenie.emplace(serwer);
    return saveAsOne(serwer,
                     form.TrybEdycji == 2       ? usun
                         : form.TrybEdycji == 3 ? wczytany
                                                : std::function<bool()>(),
                     [&] {
                         if (serwer.DokumentZakupuZapisz(dok, form.TrybEdycji) != -1)
                             return false;
                         if (zmiana)
                             zmiana->Waz();
                         return true;
                     });
}

void offerOrderDeletion(qint32 &idZamowienia)
{
    if (idZamowienia == 0)
        return;
    if (platform::ui::MsgBox(u"Usunąć zamówienie ?"_s, platform::ui::vbYesNo) == platform::ui::vbYes)
        basDokumenty::UsunZamowienie(idZamowienia);
    idZamowienia = 0;
}

} // namespace magazyn
