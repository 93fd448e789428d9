#pragma once
// What the shell fills in the subsystems below it, for the whole run: magazyn's printouts in
// the print entry's table, the host of the preview window, the one database service with its
// after-save steps (the document register, the print entry, the fiscal receipt through the
// driver of the suite folder, the payment hand-offs) and the change hooks of the goods and
// customer cards.

#include "interfaces/IKasaServer.h"

#include <functional>
#include <memory>

class QWidget;

namespace magazyn {

class cDatabaseServer;

// The server of the kasa beside the program (else as the build made it), for one call; null
// when kasa is not there.
std::unique_ptr<IKasaServer> SerwerKasy();

class ServiceWiring {
public:
    // `pokazPodglad` shows a new preview window (as a child of the main window); `kasa` makes the
    // server that the cash hand-off calls.
    explicit ServiceWiring(std::function<void(QWidget *)> pokazPodglad,
                           std::function<std::unique_ptr<IKasaServer>()> kasa = SerwerKasy);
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
