#pragma once
// The nesting busy pointer: the hourglass shows while at least one request is pending.

namespace platform::ui {

// One more pending request; the hourglass shows.
void StartBusy();
// One request less (never below 0); the normal pointer comes back at 0.
void StopBusy();
// Sets the pointer again for the current count, changing nothing else.
void RefreshBusyPointer();
// Number of pending requests.
int BusyCount();

// Busy while the guard lives.
class BusyPointer
{
public:
    BusyPointer() { StartBusy(); }
    ~BusyPointer() { StopBusy(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace platform::ui
