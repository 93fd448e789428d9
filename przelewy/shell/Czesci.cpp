#include "przelewy/shell/Czesci.h"

#include "przelewy/core/Globals.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/transfers/basPrzelewy.h"

namespace przelewy {

void PodlaczCzesci()
{
    Globals &s = g();
    s.PoprawBaze = [](platform::db::Database &db) { PoprawBaze(db); };
    s.NowaStruktura = [] { return std::make_unique<clsStrukturaBazy>(); };
    s.LoadBanki = [] {
        if (g().BazaDanych)
            basPrzelewy::LoadBanki(*g().BazaDanych);
    };
}

} // namespace przelewy
