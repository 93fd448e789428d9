/*
 * Connects the import window to the windowless import, converting table entries between the
 * window's type and Import::Tabela. Zmiany comes before Kopiuj, for the same ticked tables: it
 * leaves the desk changes in m_zgoda, and Kopiuj hands them to the import, which refuses when they
 * no longer match.
 */
#include "kasa/schema/frmImportFirm.h"

#include "common/procedures/basMsg.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/ImportKasy.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace kasa {

frmImportFirm::frmImportFirm(std::function<void()> poImporcie, QWidget *parent)
    : common::frmImportFirm(
        g().KatalogBaz, [] { return g().BazaDanych; }, u"Dokumenty KP i KW"_s, Import::Kategorie(),
        std::move(poImporcie), parent)
{
    // the other company's name and address go onto this company's printouts only when asked for
    chkImport[Import::DaneFirmy]->setChecked(false);
}

// The category's enum value serves as its check box index, so Raporty is box 2; tabeleImportu
// casts it back.
QList<frmImportFirm::Tabela> frmImportFirm::Tabele() const
{
    QList<Tabela> tabele;
    for (const Import::Tabela &t : Import::Tabele())
        tabele << Tabela{t.kategoria, t.nazwa, t.wiersze};
    return tabele;
}

namespace {

// The window's tables ticked as the import takes them.
template <class TabelaOkna>
QList<Import::Tabela> tabeleImportu(const QList<TabelaOkna> &wybrane)
{
    QList<Import::Tabela> tabele;
    for (const auto &t : wybrane)
        tabele << Import::Tabela{Import::Kategoria(t.pole), t.nazwa, t.wiersze};
    return tabele;
}

} // namespace

QStringList frmImportFirm::Zmiany(platform::db::Database &cel, platform::db::Database &zrodlo,
                                  const QList<Tabela> &wybrane)
{
    // An empty list is stored too: "no desk changes" is also an answer the import is held to,
    // unlike nullopt.
    m_zgoda = Import::ZmianyKas(cel, zrodlo, tabeleImportu(wybrane));
    return *m_zgoda;
}

frmImportFirm::WynikKopii frmImportFirm::Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                                                const QList<Tabela> &wybrane)
{
    WynikKopii w;
    // No std::exception leaves here, including the refusal over changed desks: the caller sees
    // only bledy, with both lists empty.
    try {
        const Import::Wynik i = Import::Importuj(cel, zrodlo, tabeleImportu(wybrane), m_zgoda);
        w.pominiete = i.niezaimportowane;
        if (!i.zmienioneKasy.isEmpty())
            w.uwagi << i.zmienioneKasy;
        if (!i.przenumerowane.isEmpty())
            w.uwagi << i.przenumerowane;
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e); // nothing of the import stays
        w.bledy = true;
    }
    return w;
}

QString frmImportFirm::OpisFirmy(platform::db::Database &db)
{
    return common::OpisFirmy(db, u"NIP"_s);
}

} // namespace kasa
