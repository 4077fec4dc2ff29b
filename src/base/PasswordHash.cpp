/*
 * Makes and checks stored passwords: make draws a random salt and derives two PBKDF2 digests, one
 * of the text and one of its capitals, and joins them with the scheme, count and salt by '$'. The
 * match functions parse the stored value; when it parses, they derive from the typed text with the
 * stored salt and count. Otherwise they compare the texts themselves. Both go through a byte
 * comparison whose time, for equal lengths, does not depend on where the bytes differ.
 */
#include "base/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

constexpr const char* Scheme = "pbkdf2";
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
// Refuses absurd counts from a tampered row instead of hanging the counter.
constexpr int MaxIterations = 10'000'000;

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray exact;
    QByteArray capitals;
};

// The value counts as a hash only with five parts, the scheme first, a count in range, a non-empty
// salt and two 32-byte digests; anything else is compared as plain text.
bool parse(const QString& stored, Parsed& out) {
    const QStringList parts = stored.split('$');
    if (parts.size() != 5 || parts[0] != Scheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > MaxIterations)
        return false;
    const auto decode = [](const QString& part, QByteArray& bytes) {
        auto result = QByteArray::fromBase64Encoding(part.toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        bytes = result.decoded;
        return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    };
    return decode(parts[2], out.salt) && !out.salt.isEmpty() && decode(parts[3], out.exact) &&
           decode(parts[4], out.capitals) && out.exact.size() == DigestBytes &&
           out.capitals.size() == DigestBytes;
}

// Takes the same time for any two texts of one length, so a typed guess cannot be
// refined by timing how far the comparison got.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray derive(const QString& text, const QByteArray& salt, int iterations) {
    // PBKDF2 with one output block: U1 = HMAC(P, S || 1), Ui = HMAC(P, Ui-1), T = U1 ^ ... ^ Un.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, text.toUtf8());
    mac.addData(salt);
    // These four bytes are block index 1, big-endian; one SHA-256 block gives all 32 digest bytes,
    // so no second block is needed.
    mac.addData(QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return t;
}

} // namespace

QString PasswordHash::make(const QString& text, int iterations) {
    // A count outside the parser's range would store a value that compares as plain text.
    const int rounds = std::clamp(iterations, 1, MaxIterations);
    // Four 32-bit words from the system generator fill the 16 salt bytes.
    std::array<quint32, SaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), SaltBytes);
    const auto b64 = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); };
    return QStringList{Scheme, QString::number(rounds), b64(salt), b64(derive(text, salt, rounds)),
                       b64(derive(text.toUpper(), salt, rounds))}
        .join('$');
}

bool PasswordHash::isHash(const QString& stored) {
    Parsed parsed;
    return parse(stored, parsed);
}

bool PasswordHash::matchesExact(const QString& stored, const QString& typed) {
    Parsed parsed;
    if (!parse(stored, parsed))
        return sameBytes(stored.toUtf8(), typed.toUtf8());
    return sameBytes(parsed.exact, derive(typed, parsed.salt, parsed.iterations));
}

bool PasswordHash::matchesIgnoringCase(const QString& stored, const QString& typed) {
    Parsed parsed;
    if (!parse(stored, parsed))
        return sameBytes(stored.toUpper().toUtf8(), typed.toUpper().toUtf8());
    // The typed text goes into capitals before it is derived, so "abc" and "ABC" both derive from
    // "ABC".
    return sameBytes(parsed.capitals, derive(typed.toUpper(), parsed.salt, parsed.iterations));
}
