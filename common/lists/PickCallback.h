#pragma once
// The pick-list callback: a window that opens the goods or customer list for a choice
// implements the matching interface and hands itself to the list. The list (and a card
// shown from it) calls back with the chosen ID; a caller that has closed meanwhile is
// simply gone and nothing is called.

#include <QObject>
#include <QPointer>
#include <QString>

namespace common {

// A window that takes a goods item from the goods list.
class WybieraTowar {
public:
    // The chosen goods row. false: the caller could not take it (the list stays open).
    virtual bool WybranoTowar(qint32 id) = 0;

protected:
    ~WybieraTowar() = default;
};

// A window that takes a customer from the customer list.
class WybieraKontrahenta {
public:
    virtual bool WybranoKontrahenta(qint32 id) = 0;

protected:
    ~WybieraKontrahenta() = default;
};

// The caller held by a list: a window (a QObject) that implements I. Forgets it by
// itself when the window is destroyed.
template <class I>
class PickCaller {
public:
    template <class W>
    void set(W *window)
    {
        m_window = window;
        m_iface = window;
    }
    void clear()
    {
        m_window.clear();
        m_iface = nullptr;
    }
    // The caller, or null when none is set or it has closed.
    I *get() const { return m_window.isNull() ? nullptr : m_iface; }
    bool isSet() const { return get() != nullptr; }
    // The caller's form name (its object name); empty without a caller.
    QString formName() const { return m_window.isNull() ? QString() : m_window->objectName(); }

private:
    QPointer<QObject> m_window;
    I *m_iface = nullptr;
};

using TowarCaller = PickCaller<WybieraTowar>;
using KontrahentCaller = PickCaller<WybieraKontrahenta>;

} // namespace common
