#pragma once
// The login and rights component of the suite. Users, password hashes and rights live in
// "uzytkownicy.db" in the suite folder, kept apart per application name.

#include "interfaces/ILogin.h"

#include <QString>

namespace components::login {

class Login : public ILogin {
public:
    explicit Login(const QString &suiteFolder);

    void UstawAplikacje(const QString &aplikacja) override;
    QString Zaloguj() override;
    void AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa) override;
    void PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa) override;

    QString filePath() const;

private:
    QString m_suiteFolder;
    QString m_app;
};

} // namespace components::login
