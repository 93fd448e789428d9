#include "przelewy/schema/frmImportFirm.h"

#include "przelewy/core/Globals.h"

using namespace Qt::StringLiterals;

namespace przelewy {

frmImportFirm::frmImportFirm(std::function<void()> poImporcie, QWidget *parent)
    : common::frmImportFirm(
        g().KatalogBaz, [] { return g().BazaDanych; }, u"Elementy do zaimportowania"_s,
        {u"Dane firmy"_s, u"Dadudude i przekazy"_s, u"Dokumenty cykliczne"_s, u"Słowniki kontrahentów"_s},
        std::move(poImporcie), parent)
{ }

QList<frmImportFirm::Tabela> frmImportFirm::Tabele() const
{
    return {{0, u"FIRMA"_s, common::Wiersze::ZastapTabele}, {1, u"PRZELEWY"_s}, {2, u"CYKLICZNE"_s}, {3, u"KONTRAHENCI"_s}};
}

} // namespace przelewy
