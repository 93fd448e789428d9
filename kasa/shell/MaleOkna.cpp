/*
 * Describes kasa's splash and about box to the shared window code; name and version come from
 * Program, so a new version shows here by itself.
 */
#include "kasa/shell/MaleOkna.h"

#include "kasa/shell/Program.h"

using namespace Qt::StringLiterals;

namespace kasa {

common::shell::OpisMalychOkien opisMalychOkien()
{
    // Designated initialisers must keep the order in which the struct declares its fields; a field
    // left out takes its default.
    return {.produkt = Program::NazwaProduktu(),
            .wersja = Program::Wersja(),
            .rok = u"2022"_s,
            .system = u"Dla Windows 7 / 8 / 10"_s,
            .lewaRamki = 180,
            .systemNaEkranie = QRect(1230, 690, 3105, 435),
            .tloPrzycisku = QColor(0, 128, 0),
            .tytulInfo = Program::NazwaProduktu(),
            .lewyOk = 4800,
            .lewaNazwy = 120,
            .systemWInfo = QRect(960, 1800, 4440, 195),
            .lewaRoku = 1380,
            .gornaMarki = 2130};
}

} // namespace kasa
