/*
 * Stores and checks pass words as salted PBKDF2-HMAC-SHA256 keys. HashPassWord makes a fresh
 * 16-byte salt and derives the key. FormatPassWordHash and ParsePassWordHash convert to and from
 * the "$"-joined line. HashMatches re-derives a key from the typed word with the stored salt and
 * iterations, then compares it with ConstantTimeEquals.
 */
#include "monitor/core/settings/pass_word_hash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <array>

namespace kq {

namespace {

const QString kPrefix = QStringLiteral("kqpw1");
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;
// Parsing accepts salts of 8 to 64 bytes, although new hashes always use 16.
constexpr int kMinSaltBytes = 8;
constexpr int kMaxSaltBytes = 64;

QByteArray DeriveKey(const QString& word, const QByteArray& salt, int iterations) {
    // The key is derived from the word's UTF-8 bytes and is always 32 bytes long.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, word.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

std::optional<QByteArray> DecodeBase64(const QString& text) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text is refused although it decodes, so a line such as "kqpw1$1$$" is not a hash.
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}

} // namespace

std::optional<PassWordHash> ParsePassWordHash(const QString& line) {
    const QStringList parts = line.split(u'$');
    // Exactly four parts with the prefix are required; any other line is treated as a clear pass
    // word.
    if (parts.size() != 4 || parts[0] != kPrefix)
        return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Non-numeric or out-of-range iteration counts are refused, which bounds the cost of a check.
    if (!ok || iterations < 1 || iterations > kMaxPassWordIterations)
        return std::nullopt;
    const auto salt = DecodeBase64(parts[2]);
    const auto key = DecodeBase64(parts[3]);
    // The key must be exactly 32 bytes, the size DeriveKey produces, or no comparison could ever
    // match.
    if (!salt || !key || salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes ||
        key->size() != kKeyBytes)
        return std::nullopt;
    return PassWordHash{iterations, *salt, *key};
}

QString FormatPassWordHash(const PassWordHash& hash) {
    // The inverse of ParsePassWordHash: the prefix, the count, and Base64 salt and key joined by
    // "$".
    return QStringList{kPrefix, QString::number(hash.iterations), QString::fromLatin1(hash.salt.toBase64()),
                       QString::fromLatin1(hash.key.toBase64())}
        .join(u'$');
}

PassWordHash HashPassWord(const QString& word, int iterations) {
    std::array<quint32, kSaltBytes / 4> words;
    // Four 32-bit words from the system generator fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    return PassWordHash{iterations, salt, DeriveKey(word, salt, iterations)};
}

bool HashMatches(const PassWordHash& hash, const QString& typed) {
    // The typed word is derived with the stored salt and count, so the result is comparable to the
    // stored key.
    return ConstantTimeEquals(DeriveKey(typed, hash.salt, hash.iterations), hash.key);
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
    // Only a length mismatch returns early; equal-length inputs take the same time whatever their
    // content.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // OR-ing the XOR of every byte pair collects any difference without a branch that depends on
    // the data.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace kq
