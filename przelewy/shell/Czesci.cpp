/*
 * Fills the hooks of g() with the functions that do the work, so callers of the hooks need not
 * include those parts; they must be filled before first use.
 */
#include "przelewy/shell/Czesci.h"

#include "przelewy/core/Globals.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "przelewy/transfers/clsSerwer.h"

#include <QApplication>

namespace przelewy {

void PodlaczCzesci()
{
    Globals &s = g();
    s.PoprawBaze = [](platform::db::Database &db) { PoprawBaze(db); };
    s.NowaStruktura = [] { return std::make_unique<clsStrukturaBazy>(); };
    s.LoadBanki = [] {
        // With no company open nothing is loaded, but the lists are still refreshed.
        if (g().BazaDanych)
            basPrzelewy::LoadBanki(*g().BazaDanych);
        // the windows open meanwhile list the accounts as they are now
        for (const QWidget *okno : QApplication::topLevelWidgets())
            basPrzelewy::OdswiezListyKont(okno);
    };
    s.Serwer = clsSerwer::Obsluz;
}

} // namespace przelewy
