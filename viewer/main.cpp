/*
 * Names the application, shows the main window on a Qt desktop and runs its event loop.
 */
#include "common/desktop_seam.h"
#include "viewer/ui/frm_px_main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KQ_Plovix"));
    kq::QtDesktop desktop;
    kq::viewer::frmPX_Main window(desktop);
    window.show();
    return app.exec();
}
