#pragma once
// Login and rights component: users, their passwords and rights, kept per application.
// A program creates it for one use: UstawAplikacje first, then one of the other calls.

#include <QList>
#include <QString>

class ILogin {
public:
    virtual ~ILogin() = default;

    // Names the application whose users and rights the following calls use.
    virtual void UstawAplikacje(const QString &aplikacja) = 0;
    // Runs the login dialog; the name of the logged-in user, or "" when the user gives up.
    virtual QString Zaloguj() = 0;
    // Lets a user holding the "Admin" right add and remove users, set their passwords and
    // grant the rights named in `prawa` (comma-separated, in the program's order).
    virtual void AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa) = 0;
    // Appends one Boolean per right of the list in its order; nothing for an unknown user or
    // a user without rights; one single true for a user who holds every right.
    virtual void PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa) = 0;
};
