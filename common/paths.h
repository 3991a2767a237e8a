#pragma once

#include <QString>

namespace kq {

// The program folder: the folder named by KQ_HOME when it is set, else the executable's folder.
QString ProgramFolder();

// The settings folder CFG below the program folder.
QString CfgFolder();

// The one place where a path written in Windows syntax becomes a path of this system. On Windows it is
// returned as it is; elsewhere backslashes become slashes and a drive letter ("C:") becomes the user's
// home folder, so that no file or folder named with a backslash or a drive letter is ever created.
QString MapWindowsPath(const QString& path);

} // namespace kq
