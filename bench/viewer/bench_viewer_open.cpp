// Times File > Open of a data file up to the chart drawn, in the real main window (offscreen).
// Usage: bench_viewer_open FILE.KQD

#include "common/desktop_seam.h"
#include "viewer/ui/data_chart.h"
#include "viewer/ui/frm_px_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace {

// Opens nothing: the benchmark has no desktop.
class NoShell : public kq::Shell {
public:
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    QString chooseProgramFor(const QString&) override { return QString(); }
    bool openAddress(const QString&) override { return false; }
};

// Chooses the benchmark's file and lets nothing else wait for a user.
class BenchDesktop : public kq::DesktopSeam {
public:
    explicit BenchDesktop(QString path) : path_(std::move(path)) {}
    int runModal(QDialog&) override { return 0; }
    QString chooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return path_;
    }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return QString();
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    std::optional<quint32> chooseColour(QWidget*, quint32) override { return std::nullopt; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    void inform(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool preparePrinter(QWidget*, QPrinter&) override { return false; }
    kq::Shell& shell() override { return shell_; }

private:
    QString path_;
    NoShell shell_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.KQD\n", argv[0]);
        return 2;
    }
    BenchDesktop desktop(QString::fromLocal8Bit(argv[1]));
    kq::viewer::frmPX_Main window(desktop);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    window.mFileLoad_Click();
    window.tmrDataLoad.stop(); // run the load now instead of 50 ms later
    window.tmrDataLoad_Timer();
    const qint64 loaded = clock.nsecsElapsed();
    window.Chart1->redraw();
    const qint64 drawn = clock.nsecsElapsed();

    std::printf("records %d\nload_s %.3f\nopen_to_drawn_s %.3f\ndrawn_points %d\n",
                window.store.recordCount(), loaded / 1e9, drawn / 1e9, window.Chart1->drawnPointCount(0));
    return window.store.recordCount() > 0 ? 0 : 1;
}
