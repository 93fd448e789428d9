/*
 * Runs the party fields and their two check boxes, with the state kept in the widgets' "Tag"
 * property. A name field's tag holds the chosen customer's ID, while a box's tag holds its add
 * caption as long as the update caption is displayed. choose sets the first, changed reads it to
 * decide on the second, and reset undoes both.
 */
#include "magazyn/purchase/PartyPanel.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/PartyFields.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/settings/SettingsStore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

const QString Uaktualnic = u"Uaktualnić dane o kontrahencie"_s;

} // namespace

void PartyPanel::changed(int index) const
{
    // Index 7, for example, gives side 1, whose name field is 5 * 1 = 5.
    const int strona = (index >= 5 && index <= 9) || (index == 10 && przedstawicielNaDrugiej) ? 1 : 0;
    QCheckBox *b = boxy[std::size_t(strona)];
    if (index == 0 || index == 5) {
        b->show();
        return;
    }
    // A box already visible keeps its state. Going on would store the update caption in the tag
    // and lose the add caption.
    if (!b->isHidden())
        return;
    // Only a customer held by the panel can be updated; without one the box adds.
    if (!pola[std::size_t(strona * 5)]->property("Tag").toString().isEmpty()) {
        b->setProperty("Tag", b->text());
        b->setText(Uaktualnic);
    }
    b->show();
}

void PartyPanel::reset(bool ids) const
{
    for (QCheckBox *b : boxy) {
        // An empty tag means the caption was not swapped, so there is nothing to restore.
        if (!b->property("Tag").toString().isEmpty())
            b->setText(b->property("Tag").toString());
        b->setProperty("Tag", QString());
        b->hide();
    }
    if (ids)
        for (int i : {0, 5})
            pola[std::size_t(i)]->setProperty("Tag", QString());
}

bool PartyPanel::choose(qint32 id, bool pierwsza) const
{
    if (!g().SerwerBazy)
        return false;
    std::optional<platform::db::RecordSet> rs;
    try {
        rs.emplace(g().SerwerBazy->GetKontrahent(id));
    } catch (const platform::db::DbError &) {
    }
    // A failed read ends here like a missing row, before a field is changed.
    if (!rs || rs->eof())
        return false;
    const auto pole = [&](const char *kolumna) {
        const QString k = QString::fromLatin1(kolumna);
        return rs->isNull(k) ? QString() : rs->getString(k);
    };
    const QString wartosci[] = {nazwaZCiagiem(pole("NAZWA"), pole("NAZWA1")), pole("NIP2"), pole("ULICA"), pole("KOD"),
                                pole("MIASTO")};
    // Without pierwsza, fields 0..4 and the ID held by field 0 stay as they are.
    for (int s = pierwsza ? 0 : 1; s < 2; ++s) {
        pola[std::size_t(5 * s)]->setProperty("Tag", QString::number(id));
        for (int i = 0; i < 5; ++i)
            pola[std::size_t(5 * s + i)]->setText(wartosci[i]);
    }
    pola[10]->setText(pole("PRZEDSTAWICIEL"));
    return true;
}

void PartyPanel::loadStanding(const QString &sekcja, bool przedstawiciel) const
{
    const int ile = przedstawiciel ? 6 : 5;
    // The sixth value, key "kontrah6", belongs to field 10, because field 5 already starts the
    // second party.
    for (int i = 0; i < ile; ++i)
        pola[std::size_t(i == 5 ? 10 : i)]->setText(standingPartyText(sekcja, u"kontrah%1"_s.arg(i + 1), i));
    for (int i = 0; i < 5; ++i)
        pola[std::size_t(i + 5)]->setText(pola[std::size_t(i)]->text());
}

void PartyPanel::saveStanding(const QString &sekcja, bool przedstawiciel) const
{
    const int ile = przedstawiciel ? 6 : 5;
    for (int i = 0; i < ile; ++i)
        platform::settings::SaveSetting(Aplikacja, sekcja, u"kontrah%1"_s.arg(i + 1), pola[std::size_t(i == 5 ? 10 : i)]->text());
}

SupplierBox PartyPanel::box() const
{
    QCheckBox *b = boxy[0];
    return {!b->isHidden(), b->isChecked(), b->property("Tag").toString()};
}

QString PartyPanel::tag() const
{
    return pola[0]->property("Tag").toString();
}

std::array<QString, 11> PartyPanel::texts() const
{
    std::array<QString, 11> t;
    for (std::size_t i = 0; i < 11; ++i)
        t[i] = pola[i]->text();
    return t;
}

} // namespace magazyn
