/*
 * Gives the tests a main window whose outside components are replaced. The fakes built by
 * ZastepczeUslugi share one Komponenty record: they take their answers from it and append to its
 * wywolania list, so a test sets the answers beforehand and reads the calls afterwards. SetUp
 * points the globals at a new workspace and a temporary folder; okno() builds the window on first
 * use, and otworzFirme() opens a fresh company in it. TearDown takes these apart in reverse.
 */
#include "ShellTestSupport.h"

#include "common/print/PrintState.h"
#include "interfaces/IPrzelewyServer.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace magazyn_shell_test {

namespace {

class Login : public ILogin {
public:
    explicit Login(std::shared_ptr<Komponenty> k) : k_(std::move(k)) {}
    void UstawAplikacje(const QString &a) override { k_->wywolania << u"UstawAplikacje "_s + a; }
    QString Zaloguj() override
    {
        k_->wywolania << u"Zaloguj"_s;
        return k_->uzytkownik;
    }
    void AdministrujUzytkownikami(const QString &u, const QString &prawa) override
    {
        k_->wywolania << u"AdministrujUzytkownikami "_s + u;
        k_->prawaAdministracji = prawa;
    }
    void PobierzPrawa(const QString &u, QList<bool> &prawa) override
    {
        k_->wywolania << u"PobierzPrawa "_s + u;
        // Appends instead of assigning: an empty list becomes exactly k_->prawa, while earlier
        // entries would stay in front.
        prawa += k_->prawa;
    }

private:
    std::shared_ptr<Komponenty> k_;
};

class Firmy : public ICompanyList {
public:
    explicit Firmy(std::shared_ptr<Komponenty> k) : k_(std::move(k)) {}
    QString NowaFirma(const QStringList &, IStrukturaBazy &) override
    {
        k_->wywolania << u"NowaFirma"_s;
        return {};
    }
    QString WybierzFirme() override
    {
        k_->wywolania << u"WybierzFirme"_s;
        return k_->wybranaFirma;
    }
    QString FirmaStartowa() override
    {
        k_->wywolania << u"FirmaStartowa"_s;
        return k_->firmaStartowa;
    }
    void UstawKatalog(const QString &) override { k_->wywolania << u"UstawKatalog"_s; }
    bool ZmienNazweFirmy(const QString &baza, const QString &nazwa) override
    {
        k_->wywolania << u"ZmienNazweFirmy %1 %2"_s.arg(baza, nazwa);
        return true;
    }

private:
    std::shared_ptr<Komponenty> k_;
};

class Przelewy final : public IPrzelewyServer {
public:
    explicit Przelewy(std::shared_ptr<Komponenty> k) : k_(std::move(k)) {}
    void OtworzBaze(const QString &) override {}
    void ZamknijBaze() override {}
    void UruchomZBaza(const QString &nazwaBazy) override
    {
        // Recorded before the throw, so a failed call still shows in wywolania.
        k_->wywolania << u"UruchomZBaza "_s + nazwaBazy;
        if (k_->przelewy == Komponenty::Przelewy::Pada)
            throw std::runtime_error("Program przelewy zakończył pracę bez odpowiedzi.");
    }
    bool WystawPrzelew(const ParametryPrzelewu &) override { return false; }

private:
    std::shared_ptr<Komponenty> k_;
};

} // namespace

magazyn::Uslugi ZastepczeUslugi(std::shared_ptr<Komponenty> k)
{
    magazyn::Uslugi u;
    u.login = [k] { return std::make_unique<Login>(k); };
    u.firmy = [k] { return std::make_unique<Firmy>(k); };
    u.uruchomIZaczekaj = [k](const QString &program) {
        k->wywolania << u"uruchom "_s + program;
        return false;
    };
    u.przelewy = [k]() -> std::unique_ptr<IPrzelewyServer> {
        // Looked up on each request; Brak gives no server at all, while Pada gives one that throws
        // only from UruchomZBaza.
        if (k->przelewy == Komponenty::Przelewy::Brak)
            return nullptr;
        return std::make_unique<Przelewy>(k);
    };
    // Calling an empty std::function would throw, so an unset kasa is turned into null here.
    u.kasa = [k] { return k->kasa ? k->kasa() : nullptr; };
    return u;
}

void ShellTest::SetUp()
{
    magazyn::resetGlobals();
    common::resetPrintState();
    ASSERT_TRUE(dir_.isValid());
    folderProgramu_ = QDir(dir_.path()).filePath(u"Dezevov"_s);
    QDir().mkpath(folderProgramu_);
    ws_ = std::make_unique<platform::db::Workspace>();
    magazyn::Globals &s = magazyn::g();
    // A borrowed pointer; ws_ remains the owner.
    s.ObszarRoboczy = ws_.get();
    s.KatalogAplikacji = folderProgramu_;
    s.UstawDrukarke = [](qint32) { return true; };
}

void ShellTest::TearDown()
{
    // The window goes first, while the globals still stand; they then drop their pointer before
    // ws_ destroys the workspace.
    okno_.reset();
    magazyn::resetGlobals();
    common::resetPrintState();
    ws_.reset();
}

QString ShellTest::nowaFirma(const QString &plik)
{
    return magazyn_schema_test::CopyOfNewCompanyDb(dir_.path(), plik);
}

magazyn::frmMain &ShellTest::okno()
{
    // The fakes share the record itself, so later changes to *komponenty_ reach them, but pointing
    // komponenty_ at another record would not.
    if (!okno_)
        okno_ = std::make_unique<magazyn::frmMain>(ZastepczeUslugi(komponenty_));
    return *okno_;
}

// Needs an open company, since BazaDanych is dereferenced unchecked.
platform::db::Database &ShellTest::db() { return *magazyn::g().BazaDanych; }

QString ShellTest::otworzFirme()
{
    const QString path = nowaFirma();
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(okno().OpenDb(QString(), path));
    return path;
}

} // namespace magazyn_shell_test
