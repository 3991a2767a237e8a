#include "monitor/core/settings/pass_word_store.h"

#include "common/settings_file.h"
#include "common/text_file.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace kq {

namespace {

// The built-in master pass word, hashed.
const QString kDefaultMasterHash =
    QStringLiteral("kqpw1$60000$z2KBnwnMLYooiqyAaNOQQA==$7IZhxw7K12E5ws5XnKX7MNf0//oTHtwrCjuJzYkqwTE=");

const QString kFirstTimePassWord = QStringLiteral("KQ");

QByteArray Digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

// Line 1 of a pass word file as far as it can be used: missing and zero-byte files have none, and a
// file that is there but whose line 1 cannot be used, or that cannot be looked at, gives the reason
// instead.
struct FirstLine {
    bool missing = false;
    bool empty = false;
    QString line;
    QString problem;
};

FirstLine ReadFirstLine(const QString& path) {
    FirstLine first;
    // Only the file itself: through a link, whoever may write elsewhere would set the pass word.
    const SettingsFile file = ReadSettingsFile(path, kMaxSettingsFileBytes, Links::Refuse);
    first.missing = file.missing;
    if (first.missing)
        return first;
    // Only line 1 counts: a damaged line after it does not spoil the pass word.
    const QStringList lines = file.lines ? *file.lines : file.unchecked;
    if (!file.lines && lines.isEmpty()) {
        first.problem = file.problem;
        return first;
    }
    first.empty = file.zeroBytes;
    if (lines.isEmpty()) {
        // A mark says how the text is written, not that there is none: only zero bytes stand for none.
        if (!first.empty)
            first.problem = QStringLiteral("only a UTF-8 mark, no line 1");
        return first;
    }
    first.line = lines.first();
    first.problem = SettingsLineProblem(first.line, 1);
    return first;
}

// Whether a line is meant as a hash: it names a scheme, whether or not the rest is sound.
bool LooksLikeHash(const QString& line) {
    static const QRegularExpression scheme(QStringLiteral("^kqpw\\d+\\$"));
    return scheme.match(line).hasMatch();
}

} // namespace

PassWordStore::PassWordStore(const QString& cfgFolder) : cfgFolder_(cfgFolder) {
    LoadPassWord();
}

QString PassWordStore::filePath() const {
    return cfgFolder_ + u'/' + kFileName;
}

void PassWordStore::LoadPassWord() {
    problem_.clear();
    LoadUserFile();
    LoadMasterFile();
}

void PassWordStore::LoadUserFile() {
    mPassWord = Stored{};
    const FirstLine first = ReadFirstLine(filePath());
    if (first.missing || first.empty) {
        mPassWord.clear = kFirstTimePassWord;
        return;
    }
    QString reason = first.problem;
    if (reason.isEmpty() && LooksLikeHash(first.line)) {
        mPassWord.hash = ParsePassWordHash(first.line);
        if (!mPassWord.hash)
            reason = QStringLiteral("line 1 is not a sound pass word hash");
    } else if (reason.isEmpty() && first.line.size() > kMaxPassWordLength) {
        reason = QStringLiteral("line 1 is longer than %1 characters").arg(kMaxPassWordLength);
    } else if (reason.isEmpty()) {
        mPassWord.clear = first.line;
        mPassWord.clearInFile = true;
    }
    if (!reason.isEmpty())
        problem_ =
            UnusableFileNotice(kFileName, reason, QStringLiteral("only the master pass word opens the lock"));
}

void PassWordStore::LoadMasterFile() {
    const FirstLine first = ReadFirstLine(cfgFolder_ + u'/' + kMasterFileName);
    if (first.missing) {
        master_ = ParsePassWordHash(kDefaultMasterHash);
        return;
    }
    master_ = first.problem.isEmpty() ? ParsePassWordHash(first.line) : std::nullopt;
    if (master_)
        return;
    const QString reason = !first.problem.isEmpty() ? first.problem
                           : first.empty            ? QStringLiteral("empty")
                                                    : QStringLiteral("line 1 is not a sound pass word hash");
    if (!problem_.isEmpty())
        problem_ += u'\n';
    problem_ +=
        UnusableFileNotice(kMasterFileName, reason, QStringLiteral("no master pass word opens the lock"));
}

bool PassWordStore::Matches(const Stored& stored, const QString& typed) {
    if (stored.hash)
        return HashMatches(*stored.hash, typed);
    if (!stored.clear)
        return false;
    // Digests of equal length, so that the time taken tells nothing of the stored text.
    return ConstantTimeEquals(Digest(typed), Digest(*stored.clear));
}

bool PassWordStore::CheckPassWord(const QString& typed) const {
    if (typed.size() > kMaxPassWordLength)
        return false;
    // Both are worked out every time: which of them matched takes no longer than the other.
    const bool master = master_ && HashMatches(*master_, typed);
    const bool own = Matches(mPassWord, typed);
    return master || own;
}

QString PassWordStore::ValidatePassChange(const QString& old, const QString& newWord,
                                          const QString& confirm) const {
    if (!CheckPassWord(old))
        return kOldPassWordFail;
    // A longer pass word could never be typed to open the lock again.
    if (newWord != confirm || newWord.size() > kMaxPassWordLength)
        return kNewPassWordFail;
    return QString();
}

bool PassWordStore::SavePassWord(const QString& newWord, QString* error) {
    QString reason;
    const QByteArray line = FormatPassWordHash(HashPassWord(newWord)).toLatin1() + "\r\n";
    if (!WriteFileWhole(filePath(), line, &reason, FileAccess::OwnerOnly)) {
        if (error)
            *error =
                QStringLiteral("The pass word could not be saved to %1: %2\nThe old pass word stays in use.")
                    .arg(filePath(), reason);
        return false;
    }
    LoadPassWord();
    return true;
}

bool PassWordStore::ReplaceClearFile(QString* error) {
    if (!mPassWord.clearInFile)
        return true;
    return SavePassWord(*mPassWord.clear, error);
}

} // namespace kq
