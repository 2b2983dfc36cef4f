#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// A salted PBKDF2-HMAC-SHA256 verifier of a database password; the file stores this, never the password.
struct PasswordVerifier {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;

    static constexpr int kDefaultIterations = 210000;
    // Counts above this are refused as a damaged or crafted file.
    static constexpr int kMaxIterations = 10000000;

    static PasswordVerifier make(const QString& password, int iterations = kDefaultIterations);
    // Constant-time comparison of the derived key with the stored one.
    bool matches(const QString& password) const;
};

} // namespace db
