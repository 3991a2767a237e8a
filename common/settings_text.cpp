/*
 * Checks a text first for control characters, then for a round trip through code page 949, and
 * reports the first problem found; FieldTextProblem puts that problem in a sentence that names the
 * field.
 */
#include "common/settings_text.h"

#include "common/text_file.h"

namespace kq {

QString SettingsTextProblem(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return QStringLiteral("holds a control character");
    }
    // A character the code page lacks does not come back from encoding and decoding, so any
    // difference means the text would not read back as typed.
    if (DecodeCp949(EncodeCp949(text)) != text)
        return QStringLiteral("holds a character outside code page 949");
    return QString();
}

QString FieldTextProblem(const QString& field, const QString& text) {
    const QString problem = SettingsTextProblem(text);
    if (problem.isEmpty())
        return problem;
    return QStringLiteral("%1 %2; it cannot be saved.").arg(field, problem);
}

} // namespace kq
