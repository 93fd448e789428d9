#pragma once
// The shell tests of przelewy and kasa: the program's main window over a substitute company list
// (and login, where the program has one), its program-wide state clean before and after each
// test, and its folders in the test's own folder.
//
// A program describes itself to it in a type P:
//   using Okno = <its main window>;          made from the program's services `Uslugi`
//   using Uslugi = <its services>;
//   static auto &g();                        its program-wide state (folders, workspace, database)
//   static void reset();                     the reset of that state
//   static QString produkt(), plikPomocy();  its product name (the name of its folder) and help file
//   static void podlacz();                   what the program hooks in before a test

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "common/shell/tests/support/Odcisk.h"
#include "interfaces/ILogin.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/shell/ShellState.h"
#include "tests/support/ZastepczaListaFirm.h"

#include <QAction>
#include <QDir>
#include <QList>
#include <QMenuBar>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tests {

// What the substitute components answer, and what they were asked: the company list's answers
// and every call of the list and the login ("Zaloguj", ...).
struct StanUslug : StanListyFirm {
    QString uzytkownik; // who logs in
    QList<bool> prawa;  // the rights the login component answers
};

class ZastepczyLogin : public ILogin {
public:
    explicit ZastepczyLogin(std::shared_ptr<StanUslug> s) : m_s(std::move(s)) { }
    void UstawAplikacje(const QString &aplikacja) override
    {
        m_s->wywolania << QStringLiteral("UstawAplikacje ") + aplikacja;
    }
    QString Zaloguj() override
    {
        m_s->wywolania << QStringLiteral("Zaloguj");
        return m_s->uzytkownik;
    }
    void AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa) override
    {
        m_s->wywolania << QStringLiteral("AdministrujUzytkownikami %1|%2").arg(uzytkownik, prawa);
    }
    void PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa) override
    {
        m_s->wywolania << QStringLiteral("PobierzPrawa ") + uzytkownik;
        prawa << m_s->prawa;
    }

private:
    std::shared_ptr<StanUslug> m_s;
};

// The program's services `U` answered by the substitutes: the company list, and the login
// where `U` has one.
template <class U>
U zastepczeUslugi(std::shared_ptr<StanUslug> stan)
{
    U u;
    u.firmy = [stan] { return std::make_unique<ZastepczaListaFirm>(stan); };
    if constexpr (requires { u.login; })
        u.login = [stan] { return std::make_unique<ZastepczyLogin>(stan); };
    return u;
}

// Every program-wide state the shell touches, clean.
template <class P>
void czystyProgram()
{
    P::reset();
    common::resetProcedures();
    common::resetPrintState();
    platform::shell::ResetForTests();
}

// The menu bar's print (common_shell_test::odciskMenu) in one state, from a table that lists every
// item once with its flags in both: "name|text|flags without a company|flags with one".
inline QStringList menuWStanie(const QStringList &pozycje, bool zFirma)
{
    QStringList linie;
    for (const QString &p : pozycje) {
        const qsizetype ostatnia = p.lastIndexOf(u'|');
        if (ostatnia < 0) {
            linie << p; // a separator
            continue;
        }
        const qsizetype przedostatnia = p.lastIndexOf(u'|', ostatnia - 1);
        linie << (zFirma ? p.left(przedostatnia + 1) + p.mid(ostatnia + 1) : p.left(ostatnia));
    }
    return linie;
}

template <class P>
class ShellTest : public ::testing::Test {
protected:
    using Okno = typename P::Okno;

    void SetUp() override
    {
        czystyProgram<P>();
        P::podlacz();
        ASSERT_TRUE(dir_.isValid());
        bazy_ = dir_.filePath(QStringLiteral("bazy"));
        QDir().mkpath(bazy_);
        auto &g = P::g();
        g.KatalogAplikacji = dir_.filePath(P::produkt());
        g.KatalogProgramu = dir_.path() + u'/';
        g.KatalogBaz = bazy_ + u'/';
        common::procedures().Aplikacja = P::produkt();
        common::procedures().KatalogAplikacji = g.KatalogAplikacji;
        common::procedures().PlikPomocy = P::plikPomocy();
        ws_ = std::make_unique<platform::db::Workspace>();
        g.ObszarRoboczy = ws_.get();
    }
    void TearDown() override
    {
        okno_.reset();
        ws_.reset();
        czystyProgram<P>();
    }

    // The main window, made on first use.
    Okno &okno()
    {
        if (!okno_) {
            okno_ = std::make_unique<Okno>(zastepczeUslugi<typename P::Uslugi>(uslugi_));
            okno_->resize(1000, 740);
            okno_->show();
        }
        return *okno_;
    }
    bool widoczne(const QString &nazwa) { return okno().akcja(nazwa)->isVisible(); }
    bool dostepne(const QString &nazwa) { return okno().akcja(nazwa)->isEnabled(); }
    // The captions of the visible menus of the menu bar, and of the visible items of a menu.
    QStringList widoczneMenu()
    {
        QStringList menus;
        for (QAction *a : okno().menuBar()->actions())
            if (a->isVisible())
                menus << a->text().remove(u'&'); // as shown: the Alt letter underlined
        return menus;
    }
    QStringList pozycje(const QString &menu)
    {
        QStringList items;
        for (QAction *a : okno().menu(menu)->actions())
            if (a->isVisible() && !a->isSeparator())
                items << a->text().remove(u'&');
        return items;
    }
    // The menu bar item by item (menuWStanie's table): without a company, with the one `otworz`
    // opens, and with it closed again.
    void sprawdzMenu(const QStringList &pozycje, const std::function<void()> &otworz)
    {
        const struct {
            const char *stan;
            std::function<void()> krok;
            bool zFirma;
        } przypadki[] = {{"no company", [] { }, false},
                         {"a company open", otworz, true},
                         {"the company closed", [this] { okno().CloseDB(); }, false}};
        for (const auto &p : przypadki) {
            p.krok();
            EXPECT_EQ(common_shell_test::odciskMenu(okno()), menuWStanie(pozycje, p.zFirma)) << p.stan;
        }
    }
    platform::db::Database &db() { return *P::g().BazaDanych; }

    QTemporaryDir dir_;
    QString bazy_;
    std::shared_ptr<StanUslug> uslugi_ = std::make_shared<StanUslug>();
    std::unique_ptr<platform::db::Workspace> ws_;
    std::unique_ptr<Okno> okno_;
};

} // namespace tests
