/*
 * Gives AboutBox the monitor's fixed caption text and the shell.
 */
#include "monitor/settings/about_dialog.h"

namespace kq {

frmKQ_About::frmKQ_About(Shell& shell, QWidget* parent)
    : AboutBox(QStringLiteral("KQ ZJ1.1.2"), shell, parent) {}

} // namespace kq
