#include "magazyn/core/Module4.h"

#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace magazyn::Module4 {

void FillRodzajeDokumentow(qint16 grupa, QComboBox *combo)
{
    combo->clear();
    QStringList names;
    switch (grupa) {
    case GrupaSprzedaz:
        names = {u"Faktura Vat"_s, u"Faktura Vat fiskalna"_s, u"Paragon"_s, u"Faktura Proforma"_s};
        break;
    case GrupaKorektySprzedazy:
        names = {u"Faktura Vat Korekta"_s, u"Faktura Vat Korekta fiskalna"_s, u"Paragon Korekta"_s};
        break;
    case GrupaZakup:
        names = {u"Dokumenty PZ"_s, u"Faktura VAT RR"_s};
        break;
    case GrupaKorektyZakupu:
        names = {u"FVZK"_s};
        break;
    case GrupaMagazynowe:
        names = {u"Protokół zniszczenia"_s, u"PW"_s, u"RW"_s, u"MM"_s};
        break;
    case GrupaNoty:
        names = {u"Noty korygujące"_s};
        break;
    default:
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
    return GrupaSprzedaz;
}

} // namespace magazyn::Module4
