/*
 * Lays out a batch list as texts for its printout and sends a single saved transfer to the
 * printer.
 */
#include "przelewy/transfers/Wydruki.h"

#include "common/print/FormsEntry.h"
#include "common/procedures/basForm.h"

namespace przelewy {

QStringList Zbiorowka::PozycjeZbiorowki() const
{
    // The order is fixed: bank, account, amounts, total. Two amounts give five entries, none gives
    // three.
    QStringList pozycje{bank, konto};
    for (const Currency &k : kwoty)
        pozycje << common::basForm::KwotaTekst(QVariant::fromValue(k));
    // The stored total is printed, not added up here.
    pozycje << common::basForm::KwotaTekst(QVariant::fromValue(razem));
    return pozycje;
}

bool DrukujPrzelew(qint32 id, const WydrukPrzelewu &wydruk, bool bezKwoty, bool bezDialogu)
{
    auto opcje = std::make_shared<OpcjeWydrukuPrzelewu>();
    opcje->BezKwoty = bezKwoty;
    return common::forms::basPrint::Drukuj(wydruk.nazwa, id, wydruk.orientacja, common::forms::basPrint::NaDrukarke,
                                           bezDialogu, opcje);
}

} // namespace przelewy
