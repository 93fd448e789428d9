/*
 * Tells which right a main window command needs, from one constant table searched by object name.
 * WolnoUruchomic asks through PrawoPolecenia, so the right looked up and the right enforced come
 * from the same row. A name absent from the table needs no right.
 */
#include "kasa/shell/Wejscia.h"

#include "kasa/core/Prawa.h"

using namespace Qt::StringLiterals;

namespace kasa::Wejscia {

namespace {

struct Wpis {
    const char16_t *nazwa;
    Prawo prawo;
};

// The menus first, then their items.
constexpr Wpis kTabela[] = {
    {u"mnufirmadane", Prawo::DaneFirmy},  {u"mnuImportWin", Prawo::Admin},
    {u"mnuochrona", Prawo::Admin},        {u"mnudokumenty", Prawo::Dokumenty},
    {u"mnuoperacjebar", Prawo::Operacje}, {u"mnuraport", Prawo::Raporty},
    {u"mnuslowniki", Prawo::Slowniki},    {u"mnudok(0)", Prawo::Dokumenty},
    {u"mnudok(1)", Prawo::Dokumenty},     {u"mnurapkas", Prawo::Dokumenty},
    {u"mnuprzeglad", Prawo::Dokumenty},   {u"mnuustaw", Prawo::Operacje},
    {u"mnuBilansKasy", Prawo::Operacje},  {u"mnuraporty(0)", Prawo::Raporty},
    {u"mnuraporty(10)", Prawo::Raporty},  {u"mnukontrahenci", Prawo::Slowniki},
    {u"mnusl(0)", Prawo::Slowniki},       {u"mnusl(1)", Prawo::Slowniki},
    {u"mnusl(2)", Prawo::Slowniki},
};

// Entries from here on are items inside the guarded menus.
constexpr int kMenus = 7;

} // namespace

std::optional<Prawo> PrawoPolecenia(const QString &nazwa)
{
    for (const Wpis &w : kTabela)
        if (nazwa == QStringView(w.nazwa))
            return w.prawo;
    return std::nullopt;
}

QStringList Strzezone()
{
    QStringList names;
    // Takes the first kMenus rows, so a menu added to the head of the table needs kMenus raised,
    // or mnuslowniki would drop out.
    for (int i = 0; i < kMenus; ++i)
        names << QString::fromUtf16(kTabela[i].nazwa);
    return names;
}

bool WolnoUruchomic(const QString &nazwa)
{
    // With no right found Prawa::Sprawdz is not called at all, so a new guarded command must have
    // its row in the table.
    const std::optional<Prawo> prawo = PrawoPolecenia(nazwa);
    return !prawo || Prawa::Sprawdz(*prawo);
}

} // namespace kasa::Wejscia
