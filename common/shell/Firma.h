#pragma once
// The company file of a program: where a name lies, the company's name, and the file kept open
// while the company is.

#include "common/schema/PlikFirmy.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace common::shell {

struct StanProgramu;

// A name without a folder lies in the databases folder; a path stays as it is.
QString sciezkaBazy(const QString &katalogBaz, const QString &nazwa);
// The company's name: NAZWA of the first FIRMA row ("" when it holds no value); none when the
// table has no row.
std::optional<QString> nazwaFirmy(platform::db::Database &db);

// The open company's file, in the program's state (BazaDanych) while it is open.
class OtwartaFirma {
public:
    explicit OtwartaFirma(StanProgramu &stan);
    ~OtwartaFirma();
    OtwartaFirma(const OtwartaFirma &) = delete;
    OtwartaFirma &operator=(const OtwartaFirma &) = delete;

    // Closes the open file, then opens the one at `sciezka` in the program's workspace (on its
    // own without one) through common::schema::otworzPlikFirmy with what the program knows of
    // its files. False when it is refused: nothing is open then, nothing of the file was
    // written, the workspace's errors are cleared and powod() says why, naming the file.
    bool otworz(const QString &sciezka, const common::schema::OpisPlikuFirmy &opis = {});
    const QString &powod() const { return m_powod; }
    // The company's load steps on the open file: "" when they went through, else why not (the
    // file is closed then and the workspace's errors cleared). A database error reads "Błąd
    // numer <n>: <text>".
    QString wczytaj(const std::function<void(platform::db::Database &)> &kroki);
    void zamknij();
    platform::db::Database *baza() const { return m_baza.get(); }

private:
    void wyczyscBledy();

    StanProgramu &m_stan;
    std::unique_ptr<platform::db::Database> m_baza;
    QString m_powod;
};

} // namespace common::shell
