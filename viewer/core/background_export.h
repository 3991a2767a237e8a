#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace kq::viewer {

// Runs one export at a time on a worker thread, so that the window keeps repainting while a large
// file is written, and hands the outcome back on the thread that started it. The caller sees to it
// that nothing the export reads changes until it is done.
class BackgroundExport : public QObject {
    Q_OBJECT
public:
    // The export: true when done, else false with the reason in *error.
    using Work = std::function<bool(QString* error)>;
    // Called on the starting thread when the export has ended.
    using Done = std::function<void(bool ok, const QString& error)>;

    explicit BackgroundExport(QObject* parent = nullptr);
    // Waits for a running export: it reads data its owner is about to destroy.
    ~BackgroundExport() override;

    // False, and nothing started, while an export runs.
    bool start(Work work, Done done);
    bool isRunning() const { return thread_ != nullptr; }

private:
    void finish();

    std::unique_ptr<QThread> thread_;
    Done done_;
    bool ok_ = false;
    QString error_;
};

} // namespace kq::viewer
