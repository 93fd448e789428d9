#include "magazyn/dbservice/Dokumenty.h"

#include "magazyn/core/basMain.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace magazyn {

AkcjaKontrahenta akcjaKontrahenta(const QString &tekst)
{
    if (tekst == u"ADD"_s)
        return AkcjaKontrahenta::Dodaj;
    if (tekst == u"UPDATE"_s)
        return AkcjaKontrahenta::Zmien;
    return AkcjaKontrahenta::Brak;
}

namespace {

// The lines as rows of (net value, rate, gross value) for the per-rate sums.
basMain::SumyWgStawek sumujPozycje(const QList<PozycjaDokumentu> &pozycje)
{
    QList<QVariantList> wiersze;
    wiersze.reserve(pozycje.size());
    for (const PozycjaDokumentu &p : pozycje) {
        if (p.pusta())
            continue;
        wiersze.append({QVariant::fromValue(p.W_CENA_N), p.VAT_STAWKA, QVariant::fromValue(p.W_CENA_B)});
    }
    return basMain::SumujWgStawek(wiersze, 0, 1, 2);
}

// Header slot of a sales rate text, 0 for none.
int slotSprzedazy(const QString &stawka, bool cenyOdNetto)
{
    if (stawka == u"23"_s)
        return 1;
    if (stawka == u"8"_s)
        return 2;
    if (stawka == u"5"_s)
        return 3;
    if (stawka == u"0"_s)
        return 5;
    static const QStringList bezVat = {u"--"_s, u"zw"_s, u"ZW"_s, u"np"_s, u"NP"_s, u"nP"_s,
                                       u"Np"_s, u"nd"_s, u"ND"_s, u"nD"_s, u"Nd"_s};
    if (bezVat.contains(stawka))
        return 6;
    if (cenyOdNetto && (stawka == u"Zw"_s || stawka == u"zW"_s))
        return 6;
    return 0;
}

// The currency text of the old program keeps two decimals.
Currency dwaMiejsca(Currency v) { return v.roundHalfAwayFromZero(2); }

} // namespace

SumyDokumentu sumySprzedazy(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto, bool kierCenNetto)
{
    SumyDokumentu s;
    for (int k = 1; k <= 6; ++k)
        s.Sloty[k].VAT = u"0"_s; // the column default
    const basMain::SumyWgStawek sumy = sumujPozycje(pozycje);
    for (int j = 1; j <= 6; ++j) {
        const QString &stawka = sumy.Stawki[j];
        const int k = slotSprzedazy(stawka, cenyOdNetto);
        if (k == 0)
            continue;
        SlotVat &slot = s.Sloty[k];
        const bool zVatem = k != 6;
        slot.VAT = stawka;
        slot.zapisany = true;
        if (cenyOdNetto) {
            const Currency a = dwaMiejsca(sumy.Sumy[j][1]);
            const Currency vat = basMain::ObliczVat(stawka, a, 0);
            slot.NETTO = a;
            slot.VAT_W = zVatem ? vat : Currency();
            slot.BRUTTO = a + vat;
        } else {
            const Currency a = dwaMiejsca(sumy.Sumy[j][2]);
            const Currency vat = basMain::ObliczVat(stawka, a, 1);
            slot.BRUTTO = a;
            slot.VAT_W = zVatem ? vat : Currency();
            slot.NETTO = a - vat;
        }
    }
    Currency netto, brutto;
    for (int k = 1; k <= 6; ++k) {
        const SlotVat &slot = s.Sloty[k];
        if (kierCenNetto) {
            netto += slot.NETTO;
            brutto += slot.NETTO + basMain::ObliczVat(slot.VAT, slot.NETTO, 0);
        } else {
            netto += slot.BRUTTO - basMain::ObliczVat(slot.VAT, slot.BRUTTO, 1);
            brutto += slot.BRUTTO;
        }
    }
    s.WARTOSC_NETTO = dwaMiejsca(netto);
    s.WARTOSC_BRUTTO = dwaMiejsca(brutto);
    s.WARTOSC_VAT = s.WARTOSC_BRUTTO - s.WARTOSC_NETTO;
    return s;
}

SumyDokumentu sumyZakupu(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto)
{
    SumyDokumentu s;
    const basMain::SumyWgStawek sumy = sumujPozycje(pozycje);
    Currency netto, brutto;
    for (int k = 1; k <= 6; ++k) {
        SlotVat &slot = s.Sloty[k];
        slot.VAT = sumy.Stawki[k];
        slot.zapisany = true;
        if (cenyOdNetto) {
            slot.NETTO = sumy.Sumy[k][1];
            slot.VAT_W = basMain::ObliczVat(slot.VAT, slot.NETTO, 0);
            slot.BRUTTO = slot.NETTO + slot.VAT_W;
        } else {
            slot.BRUTTO = sumy.Sumy[k][2];
            slot.VAT_W = basMain::ObliczVat(slot.VAT, slot.BRUTTO, 1);
            slot.NETTO = slot.BRUTTO - slot.VAT_W;
        }
        netto += slot.NETTO;
        brutto += slot.BRUTTO;
    }
    s.WARTOSC_NETTO = netto;
    s.WARTOSC_BRUTTO = dwaMiejsca(brutto);
    s.WARTOSC_VAT = s.WARTOSC_BRUTTO - s.WARTOSC_NETTO;
    return s;
}

RodzajSprzedazy rodzajSprzedazy(const DokumentSprzedazy &dok, qint32 trybDokumentu)
{
    static const QStringList zwykle = {u"FVS"_s, u"RUS"_s, u"PAS"_s, u"WZS"_s, u"FPS"_s};
    static const QStringList korekty = {u"FVSK"_s, u"RUSK"_s, u"PASK"_s, u"WZSK"_s, u"FPSK"_s};
    const int t = dok.TypDokumentu;
    if (t < 1 || t > 5)
        return {};
    const bool korekta = trybDokumentu == 3 || (trybDokumentu == 2 && dok.korektaDokumentuWEdytorze != 0);
    return {korekta ? korekty[t - 1] : zwykle[t - 1], korekta};
}

} // namespace magazyn
