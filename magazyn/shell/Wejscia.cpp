#include "magazyn/shell/Wejscia.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Prawa.h"

namespace magazyn {

bool Globals::*PrawoOkna(Okno okno)
{
    switch (okno) {
    case Okno::EdytorSprzedazy:
    case Okno::NotaKorygujaca:
    case Okno::Rozliczenia: return &Globals::PrawoSprzedaz;
    case Okno::EdytorZakupu:
    case Okno::RozliczeniaZakupu: return &Globals::PrawoZakup;
    case Okno::EdytorZamowien: return &Globals::PrawoZamowienia;
    case Okno::DokumentMagazynowy: return &Globals::PrawoMagazyn;
    case Okno::Slownik: return &Globals::PrawoSlowniki;
    case Okno::Ustawienia: return &Globals::PrawoKonfiguracja;
    case Okno::DaneFirmy: return &Globals::PrawoDaneFirmy;
    }
    return &Globals::PrawoAdmin; // an unknown window needs the most
}

bool WolnoOtworzyc(Okno okno)
{
    return Prawa::Sprawdz(g().*PrawoOkna(okno));
}

} // namespace magazyn
