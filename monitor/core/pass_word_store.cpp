/*
 * Keeps the operator's pass word, read from a settings file either as a parsed hash or as plain
 * text, and a master hash read from a second file or, failing that, the built-in one.
 * CheckPassWord accepts a match with either. SavePassWord writes only the hashed form and then
 * reloads, so the next check uses what was written.
 */
#include "monitor/core/pass_word_store.h"

#include "common/text_file.h"
#include "monitor/core/settings_file.h"

#include <QCryptographicHash>

namespace kq {

namespace {

// The built-in master pass word, hashed.
const QString kDefaultMasterHash =
    QStringLiteral("kqpw1$60000$z2KBnwnMLYooiqyAaNOQQA==$7IZhxw7K12E5ws5XnKX7MNf0//oTHtwrCjuJzYkqwTE=");

const QString kFirstTimePassWord = QStringLiteral("KQ");

QByteArray Digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

PassWordStore::PassWordStore(const QString& cfgFolder) : cfgFolder_(cfgFolder) {
    LoadPassWord();
}

QString PassWordStore::filePath() const {
    return cfgFolder_ + u'/' + kFileName;
}

void PassWordStore::LoadPassWord() {
    const SettingsFile file = ReadSettingsFile(filePath());
    mPassWord = Stored{};
    // An absent or empty file falls back to the first-time pass word in plain text; a first line
    // that does not parse as a hash is taken as the plain-text pass word.
    if (!file.lines || file.lines->isEmpty())
        mPassWord.clear = kFirstTimePassWord;
    else if (!(mPassWord.hash = ParsePassWordHash(file.lines->first())))
        mPassWord.clear = file.lines->first();

    const SettingsFile master = ReadSettingsFile(cfgFolder_ + u'/' + kMasterFileName);
    std::optional<PassWordHash> masterHash;
    if (master.lines && !master.lines->isEmpty())
        masterHash = ParsePassWordHash(master.lines->first());
    // The built-in hash is dereferenced without a check, so it has to parse.
    master_ = masterHash ? *masterHash : *ParsePassWordHash(kDefaultMasterHash);
}

bool PassWordStore::Matches(const Stored& stored, const QString& typed) {
    // A hashed pass word is checked with HashMatches; a plain one by comparing the SHA-256 digests
    // of both texts.
    if (stored.hash)
        return HashMatches(*stored.hash, typed);
    // Digests of equal length, so that the time taken tells nothing of the stored text.
    return ConstantTimeEquals(Digest(typed), Digest(stored.clear));
}

bool PassWordStore::CheckPassWord(const QString& typed) const {
    // Input longer than kMaxPassWordLength is turned away before any hashing is done.
    if (typed.size() > kMaxPassWordLength)
        return false;
    // Both are worked out every time: which of them matched takes no longer than the other.
    const bool master = HashMatches(master_, typed);
    const bool own = Matches(mPassWord, typed);
    return master || own;
}

QString PassWordStore::ValidatePassChange(const QString& old, const QString& newWord,
                                          const QString& confirm) const {
    // The old pass word may be the master one, because CheckPassWord accepts either; an empty
    // result means the change may go ahead.
    if (!CheckPassWord(old))
        return kOldPassWordFail;
    if (newWord != confirm)
        return kNewPassWordFail;
    return QString();
}

bool PassWordStore::SavePassWord(const QString& newWord, QString* error) {
    QString reason;
    // The new word is stored hashed even when the old one was read as plain text.
    if (!WriteTextLines(filePath(), {FormatPassWordHash(HashPassWord(newWord))}, &reason)) {
        if (error)
            *error =
                QStringLiteral("The pass word could not be saved to %1: %2\nThe old pass word stays in use.")
                    .arg(filePath(), reason);
        return false;
    }
    // The store reloads only after a write succeeds, so the pass word in memory stays the old one
    // when saving fails.
    LoadPassWord();
    return true;
}

} // namespace kq
