#pragma once

#include <QString>

namespace kq {

// "KQ Data(*.KQD)|*.KQD" as the Qt file dialogs write it: "KQ Data (*.KQD *.kqd)". On Linux names are
// case-sensitive, so the pattern also matches in small letters.
QString QtFileFilter(const QString& filter);

} // namespace kq
