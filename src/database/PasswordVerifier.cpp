/*
 * Derives and checks PBKDF2-HMAC-SHA256 password verifiers: make draws a 16-byte random salt and
 * keeps the 32-byte derived key with its iteration count, and matches derives again with that salt
 * and count and compares the two keys.
 */
#include "database/PasswordVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace db {

namespace {

constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray secret = password.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

PasswordVerifier PasswordVerifier::make(const QString& password, int iterations) {
    PasswordVerifier v;
    v.salt.resize(16);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(v.salt.data()), int(v.salt.size())) != 1)
        throw std::runtime_error("no random bytes for the salt");
    v.iterations = iterations;
    v.hash = derive(password, v.salt, iterations);
    return v;
}

bool PasswordVerifier::matches(const QString& password) const {
    // Refuses a count out of range, a hash of the wrong length or an empty salt before deriving,
    // so a damaged record never starts a huge derivation.
    if (iterations <= 0 || iterations > kMaxIterations || hash.size() != kHashBytes || salt.isEmpty())
        return false;
    const QByteArray candidate = derive(password, salt, iterations);
    // Reads exactly kHashBytes from each key, a length the check above ensures for the stored
    // hash.
    return CRYPTO_memcmp(candidate.constData(), hash.constData(), kHashBytes) == 0;
}

} // namespace db
