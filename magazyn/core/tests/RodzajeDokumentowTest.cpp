/*
 * Checks the tables that tie document kinds to numbers: the names offered for each group, the
 * group found for a name, and the sales number of a code. All of them are fixed lookups, so no
 * company is opened. The combo tests also script the error box for groups that have no list.
 */
#include "magazyn/core/Module4.h"
#include "magazyn/core/basMain.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

TEST(RodzajeDokumentow, ListsOfTheGroupsWithTheFirstSelected)
{
    const std::pair<qint16, QStringList> cases[] = {
        {0, {u"Faktura Vat"_s, u"Faktura Vat fiskalna"_s, u"Paragon"_s, u"WZ"_s, u"Faktura Proforma"_s}},
        {50, {u"Faktura Vat Korekta"_s, u"Faktura Vat Korekta fiskalna"_s, u"Paragon Korekta"_s}},
        {100, {u"Dokumenty PZ"_s, u"Faktura VAT RR"_s}},
        {150, {u"FVZK"_s}},
        {200, {u"Protokół zniszczenia"_s, u"PW"_s, u"RW"_s, u"MM"_s}},
        {250, {u"Noty korygujące"_s}}};
    QComboBox combo;
    for (const auto &[group, names] : cases) {
        // The combo is shared by all rounds, so it holds this entry and the previous group's
        // names. An exact match proves that both were cleared.
        combo.addItem(u"stary"_s);
        Module4::FillRodzajeDokumentow(group, &combo);
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown.append(combo.itemText(i));
        EXPECT_EQ(shown, names) << group;
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST(RodzajeDokumentow, OrdersHaveNoListAndSayBlad)
{
    for (qint16 group : {qint16(300), qint16(350)}) {
        // The box must be scripted before the call. The combo is emptied even though the group is
        // refused, so no old kind stays selectable.
        ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
        QComboBox combo;
        combo.addItem(u"stary"_s);
        Module4::FillRodzajeDokumentow(group, &combo);
        EXPECT_EQ(combo.count(), 0);
        EXPECT_EQ(combo.currentIndex(), -1);
    }
}

TEST(RodzajeDokumentow, GroupOfAKindNameIsExact)
{
    // Letter case counts: "Faktura VAT korekta" is in group 50, but "Faktura Vat Korekta" gives 0.
    // Since 0 is also the group of names such as "Paragon", it does not tell a sales document from
    // an unknown name.
    const std::pair<QString, qint16> cases[] = {
        {u"Paragon"_s, 0},           {u"Rachunek uproszczony"_s, 0}, {u"WZ"_s, 0},
        {u"Faktura VAT korekta"_s, 50}, {u"Faktura Vat Korekta"_s, 0}, {u"Paragon korygujący"_s, 50},
        {u"Faktura Vat fisk. korekta"_s, 50}, {u"FVZ"_s, 100},         {u"PZ korygujący"_s, 150},
        {u"fvz"_s, 0},               {QString(), 0}};
    for (const auto &[name, group] : cases)
        EXPECT_EQ(Module4::GetGrupaDokumentu(name), group) << name.toStdString();
}

TEST(RodzajeDokumentow, SalesKindNumberOfACode)
{
    // A single K at the end adds 10 to the number, so FVS is 1 and FVSK is 11. Lower case, a
    // second K or an empty code gives 0, which no valid code here uses.
    const std::pair<QString, qint16> cases[] = {
        {u"FVS"_s, 1},   {u"RUS"_s, 2},   {u"PAS"_s, 3},   {u"WZS"_s, 4},   {u"FPS"_s, 5},
        {u"FVSK"_s, 11}, {u"RUSK"_s, 12}, {u"PASK"_s, 13}, {u"WZSK"_s, 14}, {u"FPSK"_s, 15},
        {u"fvs"_s, 0},   {u"FVZ"_s, 0},   {QString(), 0},  {u"FVSKK"_s, 0}};
    for (const auto &[code, number] : cases)
        EXPECT_EQ(basMain::KodRodzajuSprzedazy(code), number) << code.toStdString();
}

} // namespace
