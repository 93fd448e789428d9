#pragma once
// The message component: one message in a box with the program's title.

#include "interfaces/IMessage.h"

namespace components::message {

class Message : public IMessage {
public:
    void Pokaz(const QString &tekst) override;
};

} // namespace components::message
