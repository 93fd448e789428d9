#pragma once
// A save that must not go on, with the message the user is to see. Thrown inside the save's
// transaction; the outermost guard of the save rolls back first and shows it after, so no box
// waits while the company file is held for writing and other desks wait for it.

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace magazyn {

class OdmowaZapisu : public std::runtime_error {
public:
    explicit OdmowaZapisu(const QString &tekst, const QString &tytul = QString(), int ikona = platform::ui::vbExclamation)
        : std::runtime_error(tekst.toStdString()), m_tekst(tekst), m_tytul(tytul), m_ikona(ikona)
    {
    }
    const QString &tekst() const { return m_tekst; }
    // A further box shown after this one (a frame's own report of the failure).
    OdmowaZapisu &potem(const QString &tekst, const QString &tytul, int ikona)
    {
        m_potem.append({tekst, tytul, ikona});
        return *this;
    }
    // The box: the text under its title (the program's own when none) with its icon; then the
    // further boxes in turn.
    void pokaz() const;

private:
    struct Okno {
        QString tekst, tytul;
        int ikona;
    };
    QString m_tekst;
    QString m_tytul;
    int m_ikona;
    QList<Okno> m_potem;
};

} // namespace magazyn
