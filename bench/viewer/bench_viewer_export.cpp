// Times the text and workbook exports of a million records and the memory the workbook export takes.
// Usage: bench_viewer_export [RECORDS]

#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"
#include "viewer/core/text_export.h"
#include "viewer/core/workbook_export.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when there is none.
long StatusKiB(const char* name) {
    // Reads the Linux /proc status of this process; -1 comes back when it can't be opened.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // For "VmRSS:   123456 kB", the text after the prefix is trimmed to "123456 kB" and its
        // first word gives 123456.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Makes the peak resident size start again from the present one.
void ResetPeak() {
    // Writing "5" to clear_refs resets the kernel's peak resident figure (VmHWM); if the file
    // can't be opened, the peak also counts earlier work.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Runs one writer and prints its time, its file's size, the resident size before and the peak. A
// failed export prints the writer's error to stderr and returns false.
bool Run(const char* name, kq::viewer::RecordStore& store, const QString& path,
         bool (*writer)(const kq::viewer::RecordStore&, const QString&, QString*)) {
    // The peak is reset first, so the printed peak belongs to this export.
    ResetPeak();
    const long before = StatusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    QString error;
    const bool ok = writer(store, path, &error);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok) {
        std::fprintf(stderr, "%s export failed: %s\n", name, qPrintable(error));
        return false;
    }
    std::printf("%s_s %.3f\n%s_bytes %lld\n%s_rss_before_kib %ld\n%s_peak_rss_kib %ld\n", name, seconds, name,
                QFileInfo(path).size(), name, before, name, StatusKiB("VmHWM"));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    kq::viewer::RecordStore store;
    store.reserve(std::size_t(count));
    const std::int64_t start = *kq::viewer::ParseDateTime(u"2024-01-02 00:00:00");
    for (int k = 0; k < count; ++k) {
        // For k = 1234 the value is 20 + 1234 / 10.0 = 143.4, and every thousandth record holds
        // the hidden value instead.
        const double pv = 20 + (k % 7000) / 10.0;
        store.append(start + k, QStringView(), 250.0,
                     k % 1000 == 0 ? kq::viewer::RecordStore::kHiddenValue : pv, (k % 1000) / 10.0);
    }
    store.finishLoad();
    std::printf("records %d\n", store.selectedCount());

    QTemporaryDir dir;
    // && skips the workbook export when the text export fails, and main then returns 1.
    const bool ok =
        Run("text", store, dir.filePath(QStringLiteral("bench.TXT")), &kq::viewer::ExportToText) &&
        Run("workbook", store, dir.filePath(QStringLiteral("bench.XLSX")), &kq::viewer::ExportToExcel);
    return ok ? 0 : 1;
}
