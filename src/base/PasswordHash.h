#pragma once

#include <QString>

// Salted, slow hashes of passwords (PBKDF2-HMAC-SHA256), stored as
// "pbkdf2$<iterations>$<salt>$<hash of the text>$<hash of the text in capitals>" with base64
// parts. The capitals hash serves the passwords that are compared regardless of case.
// A stored value that is not a hash (an older data file, the defaults row) compares as
// plain text under the same rules.
class PasswordHash {
public:
    static constexpr int Iterations = 50000;

    static QString make(const QString& text);
    static bool isHash(const QString& stored);

    // Case counts.
    static bool matchesExact(const QString& stored, const QString& typed);
    // Both sides in capitals.
    static bool matchesIgnoringCase(const QString& stored, const QString& typed);
};
