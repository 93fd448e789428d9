/*
 * Supplies the captions of party fields, reads stored party texts and joins a two-part name. The
 * captions also serve as the filter for stored texts, so changing one changes which stored texts
 * count as empty.
 */
#include "magazyn/core/PartyFields.h"

#include "magazyn/core/Globals.h"
#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace magazyn {

QString partyCaption(int field, bool nipPesel)
{
    switch (field) {
    case 0: return u"Nazwa"_s;
    case 1: return nipPesel ? u"NIP/Pesel"_s : u"NIP"_s;
    case 2: return u"Ulica"_s;
    case 3: return u"Kod"_s;
    case 4: return u"Miasto"_s;
    case 5: return u"Przedstawiciel"_s;
    default: return {};
    }
}

QString standingPartyText(const QString &section, const QString &key, int field)
{
    const QString text = platform::settings::GetSetting(Aplikacja, section, key, QString());
    // Both NIP captions are compared because the stored text does not tell which was shown; for
    // other fields the two are equal.
    return text == partyCaption(field) || text == partyCaption(field, true) ? QString() : text;
}

QString nazwaZCiagiem(const QString &nazwa, const QString &ciag)
{
    // The emptiness tests must stay first: back() and front() need a character to return.
    if (nazwa.isEmpty() || ciag.isEmpty() || nazwa.back().isSpace() || ciag.front().isSpace())
        return nazwa + ciag;
    return nazwa + u' ' + ciag;
}

} // namespace magazyn
