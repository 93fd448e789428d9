/*
 * Keeps the kind names of each document group as literals, fills a combo from them, and finds the
 * group of a kind name. The two directions use separate literals, so a kind added to the lists is
 * not thereby known to GetGrupaDokumentu.
 */
#include "magazyn/core/Module4.h"

#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace magazyn::Module4 {

QStringList RodzajeDokumentow(qint16 grupa)
{
    switch (grupa) {
    case GrupaSprzedaz:
        // "Faktura VAT do ..." > "WZ" opens the sales group at kind 3: the delivery notes stand there
        return {u"Faktura Vat"_s, u"Faktura Vat fiskalna"_s, u"Paragon"_s, u"WZ"_s, u"Faktura Proforma"_s};
    case GrupaKorektySprzedazy:
        return {u"Faktura Vat Korekta"_s, u"Faktura Vat Korekta fiskalna"_s, u"Paragon Korekta"_s};
    case GrupaZakup:
        return {u"Dokumenty PZ"_s, u"Faktura VAT RR"_s};
    case GrupaKorektyZakupu:
        return {u"FVZK"_s};
    case GrupaMagazynowe:
        return {u"Protokół zniszczenia"_s, u"PW"_s, u"RW"_s, u"MM"_s};
    case GrupaNoty:
        return {u"Noty korygujące"_s};
    // The two order groups, 300 and 350, end here with unlisted numbers; FillRodzajeDokumentow
    // reads the empty list as its failure case.
    default:
        return {};
    }
}

void FillRodzajeDokumentow(qint16 grupa, QComboBox *combo)
{
    // Cleared before the list is checked, so a group without a list does not leave the previous
    // group's names on offer.
    combo->clear();
    const QStringList names = RodzajeDokumentow(grupa);
    if (names.isEmpty()) {
        platform::ui::MsgBox(u"Błąd"_s);
        return;
    }
    combo->addItems(names);
    combo->setCurrentIndex(0);
}

qint16 GetGrupaDokumentu(const QString &nazwa)
{
    static const QStringList corrections = {u"Paragon korygujący"_s, u"Faktura Vat fisk. korekta"_s,
                                            u"Faktura VAT korekta"_s};
    if (corrections.contains(nazwa))
        return GrupaKorektySprzedazy;
    if (nazwa == u"FVZ"_s)
        return GrupaZakup;
    if (nazwa == u"PZ korygujący"_s)
        return GrupaKorektyZakupu;
    // Plain sales names such as "Paragon" arrive here just as unknown ones do, so this result does
    // not prove that the name was recognised.
    return GrupaSprzedaz;
}

} // namespace magazyn::Module4
