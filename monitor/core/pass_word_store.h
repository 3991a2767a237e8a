#pragma once

#include "monitor/core/pass_word_hash.h"

#include <QString>

#include <optional>

namespace kq {

// The pass words that lift the user lock: the user's own, in CFG/KQ.PAS, and the master pass word,
// whose hash an installation may put in CFG/KQM.PAS in place of the built-in one. Neither is kept in
// the clear by this program; a KQ.PAS from before, whose first line is the pass word itself, is still
// taken and is replaced by a hash at the next change.
class PassWordStore {
public:
    static inline const QString kFileName = QStringLiteral("KQ.PAS");
    static inline const QString kMasterFileName = QStringLiteral("KQM.PAS");
    static inline const QString kWrongPassWord = QStringLiteral("Wrong PASSWORD!!");
    static inline const QString kOldPassWordFail = QStringLiteral("PASSWORD fail.");
    static inline const QString kNewPassWordFail = QStringLiteral("New PASSWORD fail.");
    // The longest pass word typed; a longer text is never one (and is not hashed).
    static constexpr int kMaxPassWordLength = 127;

    // Loads the stored pass words.
    explicit PassWordStore(const QString& cfgFolder);

    // Reads the pass word file again. A missing, unusable or empty file stands for "KQ"; an empty
    // first line for the empty pass word.
    void LoadPassWord();

    // Whether the typed text is the stored or the master pass word, exactly.
    bool CheckPassWord(const QString& typed) const;

    // Empty when the change may be saved, otherwise the message to show.
    QString ValidatePassChange(const QString& old, const QString& newWord, const QString& confirm) const;

    // Writes the hash of the new pass word. On failure the old file stays as it was, still valid,
    // and *error names the file and the reason.
    bool SavePassWord(const QString& newWord, QString* error);

    QString filePath() const;

private:
    // Either a hash or, from an older file, the pass word itself.
    struct Stored {
        std::optional<PassWordHash> hash;
        QString clear;
    };
    static bool Matches(const Stored& stored, const QString& typed);

    QString cfgFolder_;
    Stored mPassWord;
    PassWordHash master_;
};

} // namespace kq
