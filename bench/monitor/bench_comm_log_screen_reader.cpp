// What one frame added to a full Communication Data View costs the window's thread, with no cell of
// it read by a screen reader and then with the cells read: 4000 from the top, then every cell of its
// 500 rows and 513 columns; first, what a frame costs while the view fills up after Data Clear, with
// and without a reader. Prints the CPU time per frame of each and its ratio to the unread one.
#include "bench/thread_cpu.h"
#include "common/grid_data.h"
#include "common/grid_view.h"
#include "monitor/core/presentation/comm_log.h"
#include "tests/support/screen_reader.h"

#include <QApplication>

#include <cstdio>
#include <limits>

namespace {

constexpr int kFrames = 200;

// A PC-LINK SUM monitor read and its reply, as the log shows them.
void LogExchange(kq::GridData& log, int i) {
    kq::AppendCommFrame(log, false, u"SEND",
                        QByteArray("\x02"
                                   "01DRS,05,0001\x03\r\n"));
    kq::AppendCommFrame(log, false, u"RECV",
                        QByteArray("\x02"
                                   "01DRS,OK,") +
                            QByteArray::number(1000 + i % 100) +
                            ",0100,0000,0000,0000"
                            "\x03\r\n");
}

double MsPerFrame(QApplication& app, kq::GridData& log) {
    const double start = ThreadCpuMs();
    for (int i = 0; i < kFrames / 2; ++i) {
        LogExchange(log, i);
        app.processEvents();
    }
    return (ThreadCpuMs() - start) / kFrames;
}

// The cost of a frame while the view fills up again after Data Clear, with a screen reader reading up to
// `mostRead` cells from the top before each exchange (none: 0); the reading itself is not counted.
double MsPerFrameFilling(QApplication& app, kq::GridData& log, kq::GridView& view, int mostRead) {
    log.setMaxRows(0);
    double spent = 0;
    for (int i = 0; i < kq::kCommLogMaxRows / 2; ++i) {
        if (mostRead > 0)
            screen_reader::ReadTableCells(&view, mostRead);
        const double start = ThreadCpuMs();
        LogExchange(log, i);
        app.processEvents();
        spent += ThreadCpuMs() - start;
    }
    return spent / kq::kCommLogMaxRows;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (!screen_reader::SwitchOn()) {
        std::fprintf(stderr, "no accessibility on this platform\n");
        return 1;
    }
    kq::GridData log(0, kq::kCommLogByteColumns);
    kq::GridView view(&log);
    view.resize(860, 330); // the view's size in the monitor's window at its start size
    view.show();

    const double fillingUnread = MsPerFrameFilling(app, log, view, 0);
    const double fillingRead = MsPerFrameFilling(app, log, view, 4000);
    std::printf(
        "filling after Data Clear: %8.3f ms a frame, %8.3f ms with up to 4000 cells read (%.2f times)\n",
        fillingUnread, fillingRead, fillingRead / fillingUnread);

    for (int i = 0; i < kq::kCommLogMaxRows; ++i)
        LogExchange(log, i);
    app.processEvents();

    const double unread = MsPerFrame(app, log);
    std::printf("no cell read:            %8.3f ms a frame\n", unread);
    // A review from the top as the bridge hands the cells out, then every cell.
    for (int most : {4000, std::numeric_limits<int>::max()}) {
        const int cells = screen_reader::ReadTableCells(&view, most);
        const double read = MsPerFrame(app, log);
        std::printf("%6d cells read:         %8.3f ms a frame, %.2f times the unread cost\n", cells, read,
                    read / unread);
    }
    return 0;
}
