#include "components/login/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace components::login {

namespace {
void initSodium()
{
    // sodium_init is safe to call again; it returns 1 when already done.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}
} // namespace

QByteArray hashPassword(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(out);
}

bool verifyPassword(const QByteArray &hash, const QString &password)
{
    initSodium();
    if (hash.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

QString checkNewPassword(const QString &password, const QString &repeated)
{
    if (password.isEmpty())
        return QStringLiteral("Hasło nie może być puste.");
    if (password != repeated)
        return QStringLiteral("Powtórzone hasło różni się od pierwszego.");
    return {};
}

} // namespace components::login
