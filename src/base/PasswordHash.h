#pragma once

#include <QString>

// Salted, slow hashes of passwords (PBKDF2-HMAC-SHA256), stored as
// "pbkdf2$<iterations>$<salt>$<hash of the text>$<hash of the text in capitals>" with base64
// parts. The capitals hash serves the passwords that are compared regardless of case.
// A stored value that is not a hash (an older data file, the defaults row) compares as
// plain text under the same rules.
class PasswordHash {
public:
    // The program's cost. A stored hash records its own count, so a hash made with fewer
    // rounds (a test session's) still verifies.
    static constexpr int Iterations = 50000;

    // `iterations` is the session's hash cost; below 1 counts as 1.
    static QString make(const QString& text, int iterations);
    static bool isHash(const QString& stored);

    // Case counts.
    static bool matchesExact(const QString& stored, const QString& typed);
    // Both sides in capitals.
    static bool matchesIgnoringCase(const QString& stored, const QString& typed);
};
