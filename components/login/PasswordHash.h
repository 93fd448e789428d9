#pragma once
// Salted password hashes (Argon2id through libsodium). A password is never stored.

#include <QByteArray>
#include <QString>

namespace components::login {

// A self-describing hash string with its own random salt.
QByteArray hashPassword(const QString &password);
// True when `password` matches `hash`.
bool verifyPassword(const QByteArray &hash, const QString &password);

// The Polish complaint about a new password typed twice, or "" when it is acceptable.
QString checkNewPassword(const QString &password, const QString &repeated);

} // namespace components::login
