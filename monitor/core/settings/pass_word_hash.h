#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kq {

// A pass word is kept as "kqpw1$<iterations>$<salt>$<key>": the key is PBKDF2-HMAC-SHA256 of the
// pass word's UTF-8 bytes, 32 bytes long, salt and key in Base64. The prefix names the scheme, so
// that a later one can be told apart.
constexpr int kPassWordIterations = 60000;
// A file cannot make a check take minutes.
constexpr int kMaxPassWordIterations = 1000000;

struct PassWordHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// The hash a line holds, or nothing when the line is not one (a pass word kept in the clear).
std::optional<PassWordHash> ParsePassWordHash(const QString& line);
QString FormatPassWordHash(const PassWordHash& hash);

// Hashes a pass word with a fresh random salt.
PassWordHash HashPassWord(const QString& word, int iterations = kPassWordIterations);

bool HashMatches(const PassWordHash& hash, const QString& typed);

// Whether two byte strings are equal, in a time that does not depend on where they differ.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace kq
