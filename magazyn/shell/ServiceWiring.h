#pragma once
// What the shell fills in the subsystems below it, for the whole run: magazyn's printouts in
// the print entry's table, the host of the preview window, the one database service with its
// after-save steps (the document register, the print entry, the fiscal receipt through the
// driver of the suite folder, the payment hand-offs) and the change hooks of the goods and
// customer cards.

#include "magazyn/settlements/PaymentHandOff.h"

#include <functional>
#include <memory>

class QWidget;

namespace magazyn {

class cDatabaseServer;

class ServiceWiring {
public:
    // `pokazPodglad` shows a new preview window (as a child of the main window); `programy`
    // reach kasa and przelewy for the payment hand-offs.
    explicit ServiceWiring(std::function<void(QWidget *)> pokazPodglad, PaymentServers programy = {});
    // Empties again what it filled.
    ~ServiceWiring();
    ServiceWiring(const ServiceWiring &) = delete;
    ServiceWiring &operator=(const ServiceWiring &) = delete;

    cDatabaseServer &serwer();

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

} // namespace magazyn
