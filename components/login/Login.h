#pragma once
// The login and rights component of the suite. Users, password hashes and rights live in
// "uzytkownicy.db" in the suite folder, kept apart per application name.

#include "components/login/PasswordHash.h"
#include "interfaces/ILogin.h"

#include <QString>

namespace components::login {

class Login : public ILogin {
public:
    // New passwords are hashed at `cost`; the program keeps the interactive cost.
    explicit Login(const QString &suiteFolder, const HashCost &cost = HashCost::interactive());

    void UstawAplikacje(const QString &aplikacja) override;
    QString Zaloguj() override;
    void AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa) override;
    void PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa) override;

    QString filePath() const;

private:
    QString m_suiteFolder;
    QString m_app;
    HashCost m_cost;
};

} // namespace components::login
