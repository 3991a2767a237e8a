/*
 * Loads the trend's sample count from GrpMaxX.CFG. A missing or zero-byte file is recreated with
 * 120. An unusable file or number is reported through KeptNotice, which names the count the trend
 * keeps. An accepted number is held between kMinGraphMaxX and kMaxGraphMaxX.
 */
#include "monitor/core/settings/graph_max_x_file.h"

#include "common/numbers.h"
#include "common/settings_file.h"
#include "monitor/core/settings/settings_writer.h"

#include <QStringList>

#include <optional>

namespace kq {

namespace {

const QString kFileName = QStringLiteral("GrpMaxX.CFG");

// The notice names the file, the reason and the sample count the trend keeps.
QString KeptNotice(const QString& reason, int kept) {
    return UnusableFileNotice(kFileName, reason, QStringLiteral("the trend keeps %1 samples").arg(kept));
}

} // namespace

int LoadGraphMaxXFile(const QString& cfgFolder, QString* notice) {
    // *notice is cleared first, so a used file leaves it empty; notice must not be null.
    notice->clear();
    const SettingsFile file = ReadSettingsFile(cfgFolder + u'/' + kFileName);
    if (file.missing || file.zeroBytes) {
        // A failed write still returns 120 and leaves the reason in *notice.
        WriteSettingsFile(cfgFolder, kFileName, {QString::number(kMinGraphMaxX)}, notice);
        return kMinGraphMaxX;
    }
    if (!file.lines) {
        *notice = KeptNotice(file.problem, kMinGraphMaxX);
        return kMinGraphMaxX;
    }
    const std::optional<double> number =
        file.lines->isEmpty() ? std::nullopt : ReadLeadingNumber(file.lines->first());
    if (!number) {
        *notice = KeptNotice(file.lines->isEmpty() ? QStringLiteral("empty")
                                                   : QStringLiteral("line 1 does not start with a number"),
                             kMinGraphMaxX);
        return kMinGraphMaxX;
    }
    // An oversized count is cut to the maximum, and a notice says so.
    if (*number > kMaxGraphMaxX) {
        *notice = KeptNotice(QStringLiteral("line 1 asks for more than %1 samples").arg(kMaxGraphMaxX),
                             kMaxGraphMaxX);
        return kMaxGraphMaxX;
    }
    // Below 120, a negative number of any size included, the trend keeps 120: the file's own rule.
    return *number < kMinGraphMaxX ? kMinGraphMaxX : int(RoundHalfEven(*number));
}

} // namespace kq
