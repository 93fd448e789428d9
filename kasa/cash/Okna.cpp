/*
 * Keeps one shared instance of each cash window and opens it from the menu. Podlacz fills the
 * command table of the globals; a command picked later fetches its window through okno, which
 * builds it on first use, and hands it to Pokaz. The same pointers let a desk rename reach the
 * windows already built, and let zwolnij, queued to run after a company is opened, drop the editor
 * and the customer list.
 */
#include "kasa/cash/Okna.h"

#include "common/procedures/basMsg.h"
#include "kasa/cash/basKasa.h"
#include "kasa/cash/frmBilansKasy.h"
#include "kasa/cash/frmKontrahenci.h"
#include "kasa/cash/frmKpKw.h"
#include "kasa/cash/frmRK.h"
#include "kasa/cash/frmSlownik.h"
#include "kasa/cash/frmprzegladanie.h"
#include "kasa/core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kasa::Okna {

namespace {

// QPointer turns null when its window is destroyed, whoever destroys it, so a stale entry reads as
// "not built yet".
struct Otwarte {
    QPointer<frmKpKw> edytor;
    QPointer<frmKontrahenci> kontrahenci;
    QPointer<frmRK> rk;
    QPointer<frmprzegladanie> przegladanie;
    QPointer<frmBilansKasy> bilans;
    QPointer<frmSlownik> slownik;
};

Otwarte &otwarte()
{
    static Otwarte o;
    return o;
}

template <class W>
W *okno(QPointer<W> &p)
{
    if (!p)
        p = new W;
    return p;
}

// The windows that stay loaded go with the company they were filled from.
void zwolnij()
{
    // Deleting clears the QPointer, so the next request builds a fresh window.
    Otwarte &o = otwarte();
    if (o.edytor) {
        o.edytor->Zwolnij();
        o.edytor->close();
        delete o.edytor.data();
    }
    if (o.kontrahenci) {
        o.kontrahenci->Zwolnij();
        o.kontrahenci->close();
        delete o.kontrahenci.data();
    }
}

} // namespace

platform::db::Database &Baza()
{
    if (!g().BazaDanych)
        throw platform::db::DbError(3420, u"Nie ma otwartej firmy."_s);
    return *g().BazaDanych;
}

frmKpKw *EdytorKpKw() { return okno(otwarte().edytor); }
frmKontrahenci *Kontrahenci() { return okno(otwarte().kontrahenci); }
frmRK *RaportKasowy() { return okno(otwarte().rk); }
frmprzegladanie *Przegladanie() { return okno(otwarte().przegladanie); }

void Pokaz(QWidget *w)
{
    common::basForm::WstawOkno(w);
    common::basForm::PokazForme(w);
}

void KasyPrzemianowane()
{
    Otwarte &o = otwarte();
    // allWidgets also returns hidden widgets, so lists in windows not on screen are renamed too.
    // The name comparison is case-sensitive, hence both spellings.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"lstKasy"_s || w->objectName() == u"lstkasy"_s)
            basKasa::NazwyKas(w);
    if (o.edytor)
        o.edytor->KasyPrzemianowane();
    if (o.rk)
        o.rk->KasyPrzemianowane();
}

void DokumentyUsuniete()
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == u"frmraport"_s)
            QMetaObject::invokeMethod(w, "Odswiez");
}

void BladTransakcji(const std::exception &e)
{
    // Only tells the user; it rolls nothing back itself.
    platform::ui::MsgBox(u"Błąd podczas transakcji. Anuluję zapis"_s, platform::ui::vbInformation);
    common::basMsg::PokazBlad(e);
}

void Podlacz()
{
    Globals &s = g();
    // A second call stops here, otherwise zwolnij would be queued twice.
    if (s.Polecenia.contains(u"mnuprzeglad"_s))
        return;
    for (const QString &nazwa : {u"mnudok(0)"_s, u"mnudok(1)"_s})
        s.Polecenia.insert(nazwa, [] {
            frmKpKw *e = EdytorKpKw();
            e->Init();
            Pokaz(e);
            // a message Init showed before the window did took the focus from its first field
            common::basForm::Zaznacz(e->txtnazwa);
        });
    s.Polecenia.insert(u"mnurapkas"_s, [] { Pokaz(RaportKasowy()); });
    s.Polecenia.insert(u"mnuprzeglad"_s, [] { Pokaz(Przegladanie()); });
    s.Polecenia.insert(u"mnuBilansKasy"_s, [] { Pokaz(okno(otwarte().bilans)); });
    s.Polecenia.insert(u"mnukontrahenci"_s, [] {
        frmKontrahenci *k = Kontrahenci();
        k->ZMenu();
        Pokaz(k);
    });
    // The position is the menu index: mnusl(0) opens kasy, mnusl(2) tresc. All three share one
    // window, switched by Tryb.
    const QString slowniki[] = {u"kasy"_s, u"operacja"_s, u"tresc"_s};
    for (int i = 0; i < 3; ++i)
        s.Polecenia.insert(u"mnusl(%1)"_s.arg(i), [co = slowniki[i]] {
            frmSlownik *sl = okno(otwarte().slownik);
            Pokaz(sl);
            sl->Tryb(co);
        });
    s.PoOtwarciuFirmy.append(zwolnij);
}

} // namespace kasa::Okna
