/*
 * Turns passwords into self-describing libsodium hash strings, checks a password against such a
 * string, and vets a new password typed twice. Hashing and checking both work on the password's
 * UTF-8 bytes and both initialise libsodium first, so callers need no set-up call.
 */
#include "components/login/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace components::login {

using namespace Qt::StringLiterals;

namespace {
void initSodium()
{
    // sodium_init is safe to call again; it returns 1 when already done.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}
} // namespace

HashCost HashCost::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost HashCost::minimum()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

QByteArray hashPassword(const QString &password, const HashCost &cost)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          static_cast<unsigned long long>(cost.opsLimit), static_cast<size_t>(cost.memLimit)) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // crypto_pwhash_str ends its output with a zero byte, so the array built here stops at the
    // text and leaves out the padding.
    return QByteArray(out);
}

bool verifyPassword(const QByteArray &hash, const QString &password)
{
    initSodium();
    // An empty stored hash matches no password, not even an empty one.
    if (hash.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

QString checkNewPassword(const QString &password, const QString &repeated)
{
    if (password.isEmpty())
        return u"Hasło nie może być puste."_s;
    if (password != repeated)
        return u"Powtórzone hasło różni się od pierwszego."_s;
    return {};
}

} // namespace components::login
