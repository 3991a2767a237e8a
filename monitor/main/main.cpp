/*
 * Creates the Qt application and returns RunMonitor's exit code.
 */
#include "monitor/main/run_monitor.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return kq::RunMonitor(app);
}
