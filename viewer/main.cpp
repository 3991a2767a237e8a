#include "viewer/ui/frm_px_main.h"
#include "viewer/ui/viewer_platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KQ_Plovix"));
    kq::viewer::DesktopPlatform platform;
    kq::viewer::frmPX_Main window(platform);
    window.show();
    return app.exec();
}
