#include "przelewy/schema/frmImportFirm.h"

#include "przelewy/core/Globals.h"

using namespace Qt::StringLiterals;

namespace przelewy {

frmImportFirm::frmImportFirm(std::function<void()> poImporcie, QWidget *parent)
    : common::frmImportFirm(
        g().KatalogBaz, u"Elementy do zaimportowania"_s,
        {u"Dane firmy"_s, u"Dadudude i przekazy"_s, u"Dokumenty cykliczne"_s, u"Słowniki kontrahentów"_s}, parent),
      m_poImporcie(std::move(poImporcie))
{ }

platform::db::Database *frmImportFirm::Baza() const { return g().BazaDanych; }

QList<frmImportFirm::Tabela> frmImportFirm::Tabele() const
{
    return {{0, u"FIRMA"_s, true}, {1, u"PRZELEWY"_s}, {2, u"CYKLICZNE"_s}, {3, u"KONTRAHENCI"_s}};
}

void frmImportFirm::PoImporcie()
{
    if (m_poImporcie)
        m_poImporcie();
}

} // namespace przelewy
