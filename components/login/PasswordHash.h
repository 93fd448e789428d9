#pragma once
// Salted password hashes (Argon2id through libsodium). A password is never stored.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace components::login {

// How much work and memory one hash costs. The program uses interactive(); tests use
// minimum(), the least libsodium allows. A stored hash keeps its own cost, so hashes of
// either cost verify alike.
struct HashCost {
    quint64 opsLimit;
    quint64 memLimit;

    static HashCost interactive();
    static HashCost minimum();
};

// A self-describing hash string with its own random salt.
QByteArray hashPassword(const QString &password, const HashCost &cost);
// True when `password` matches `hash`.
bool verifyPassword(const QByteArray &hash, const QString &password);

// The Polish complaint about a new password typed twice, or "" when it is acceptable.
QString checkNewPassword(const QString &password, const QString &repeated);

} // namespace components::login
