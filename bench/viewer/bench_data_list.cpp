// Times opening the Data List over a million records with "All Data" and scrolling to its end
// (offscreen). Usage: bench_data_list [RECORDS]

#include "bench_desktop.h"
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/ui/frm_px_datalist.h"
#include "viewer/ui/frm_px_print_preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Exits with 1 unless the list's model has one row per record.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // std::atoi gives 0 for text that is not a number, which leaves the store empty.
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    kq::viewer::RecordStore store;
    store.reserve(std::size_t(records));
    // The result is dereferenced unchecked, so this text must parse.
    const std::int64_t start = *kq::viewer::ParseDateTime(QStringLiteral("2024-01-01 00:00:00"));
    // Columns cycle with k: for k = 1234 the fourth value is 20.0 + 34 / 10.0 = 23.4, and the
    // fifth is 234 / 10.0 = 23.4.
    for (int k = 0; k < records; ++k)
        store.append(start + k, QStringView(), 25.0, 20.0 + k % 100 / 10.0, k % 1000 / 10.0);
    // Every record is appended before the load is finished and the list is built over the store.
    store.finishLoad();
    store.gRangeStart = QStringLiteral("2024-01-05 00:00:00"); // some rows highlighted
    BenchDesktop desktop;

    // One clock covers the open, the All Data switch and the scroll, so each time printed includes
    // the steps before it.
    QElapsedTimer clock;
    clock.start();
    kq::viewer::frmPX_DataList list(store, desktop);
    list.show();
    QApplication::processEvents();
    const qint64 opened = clock.nsecsElapsed();
    list.optDispType[1]->click();
    // The click's work counts only once the queued events have been handled here.
    QApplication::processEvents();
    const qint64 allData = clock.nsecsElapsed();
    list.sprdList->scrollToBottom();
    QApplication::processEvents();
    // Paints now rather than later, so drawing the last rows falls inside the measured time.
    list.sprdList->viewport()->repaint();
    const qint64 atEnd = clock.nsecsElapsed();

    // The print preview of that list: laid out over every row, drawn for its first page.
    QTemporaryDir settings;
    // Restarted so the preview's time leaves out the list's.
    clock.restart();
    // The settings file lies in a temporary folder, which is deleted together with the file when
    // it goes out of scope.
    kq::viewer::frmPX_PrintPreview preview({&list.model, list.windowTitle(), QString()}, desktop, nullptr,
                                           settings.filePath(QStringLiteral("PrintPreView.CFG")));
    preview.show();
    QApplication::processEvents();
    const qint64 previewed = clock.nsecsElapsed();

    // The first cell of the last row is read back to show the list reaches the last record.
    const QString last = list.sprdList->model()->index(records - 1, 0).data().toString();
    std::printf("preview_open_s %.3f\npreview_pages %s\n", previewed / 1e9,
                qPrintable(preview.lblTotPage->text()));
    std::printf("records %d\nopen_s %.3f\nall_data_s %.3f\nopen_all_data_scroll_to_end_s %.3f\nlast_row %s\n"
                "scrolled_to_end %s\n",
                records, opened / 1e9, allData / 1e9, atEnd / 1e9, qPrintable(last),
                list.sprdList->verticalScrollBar()->value() == list.sprdList->verticalScrollBar()->maximum()
                    ? "yes"
                    : "no");
    return list.sprdList->model()->rowCount() == records ? 0 : 1;
}
