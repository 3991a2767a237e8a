#pragma once

#include "monitor/core/settings/pass_word_hash.h"

#include <QString>

#include <optional>

namespace kq {

// The pass words that lift the user lock: the user's own, line 1 of CFG/KQ.PAS, and the master pass
// word, whose hash an installation may put in CFG/KQM.PAS in place of the built-in one. Neither is
// kept in the clear by this program; a KQ.PAS from before, whose first line is the pass word itself,
// is still taken and is replaced by a hash at the first successful check.
// A file that is there but cannot be used (a link in its place among them), or that cannot even be
// looked at (in a folder the program may not search), never opens the lock by a default: a damaged KQ.PAS
// lets only the master pass word open it, a damaged KQM.PAS lets no master pass word open it. Only a missing
// or zero-byte KQ.PAS stands for "KQ".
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

    // Reads the pass word files again. A missing or zero-byte KQ.PAS stands for "KQ"; an empty first
    // line for the empty pass word.
    void LoadPassWord();

    // What the operator is told when a pass word file is there but cannot be used; empty when none is.
    QString problem() const { return problem_; }

    // Whether KQ.PAS gives the user's pass word (or, missing or zero-byte, stands for "KQ"); when not,
    // only the master pass word can open the lock.
    bool userPassWordUsable() const { return mPassWord.hash || mPassWord.clear; }

    // Whether the typed text is the stored or the master pass word, exactly.
    bool CheckPassWord(const QString& typed) const;

    // Empty when the change may be saved, otherwise the message to show.
    QString ValidatePassChange(const QString& old, const QString& newWord, const QString& confirm) const;

    // Writes the hash of the new pass word, readable by its owner alone. On failure the old file stays
    // as it was, still valid, and *error names the file and the reason.
    bool SavePassWord(const QString& newWord, QString* error);

    // After a successful check: a KQ.PAS that holds the pass word in the clear is replaced by its hash.
    // True when there was nothing to replace or it was replaced; else *error tells why not.
    bool ReplaceClearFile(QString* error);

    QString filePath() const;

private:
    // Either a hash or, from an older file, the pass word itself; neither when the file is damaged.
    struct Stored {
        std::optional<PassWordHash> hash;
        std::optional<QString> clear;
        bool clearInFile = false; // the clear pass word came from KQ.PAS, not from its absence
    };
    static bool Matches(const Stored& stored, const QString& typed);
    void LoadUserFile();
    void LoadMasterFile();

    QString cfgFolder_;
    Stored mPassWord;
    std::optional<PassWordHash> master_; // nothing: KQM.PAS is damaged and no master pass word opens
    QString problem_;
};

} // namespace kq
