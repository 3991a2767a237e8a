/*
 * Builds the viewer's About box with its fixed caption over the shared AboutBox.
 */
#include "viewer/ui/frm_px_about.h"

namespace kq::viewer {

frmPX_About::frmPX_About(Shell& shell, QWidget* parent)
    : AboutBox(QStringLiteral("KQ Graph Viewer ZJ1.0.0"), shell, parent) {}

} // namespace kq::viewer
