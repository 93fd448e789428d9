#pragma once
// Message component: shows one message to the user.

#include <QString>

class IMessage {
public:
    virtual ~IMessage() = default;

    virtual void Pokaz(const QString &tekst) = 0;
};
