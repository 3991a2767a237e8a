#include "viewer/core/background_export.h"

#include <QThread>

namespace kq::viewer {

BackgroundExport::BackgroundExport(QObject* parent) : QObject(parent) {}

BackgroundExport::~BackgroundExport() {
    if (thread_)
        thread_->wait();
}

bool BackgroundExport::start(Work work, Done done) {
    if (thread_)
        return false;
    done_ = std::move(done);
    ok_ = false;
    error_.clear();
    thread_.reset(QThread::create([this, work = std::move(work)]() { ok_ = work(&error_); }));
    // Queued to this object's thread; the worker has written ok_ and error_ before it signals.
    connect(thread_.get(), &QThread::finished, this, &BackgroundExport::finish, Qt::QueuedConnection);
    thread_->start();
    return true;
}

void BackgroundExport::finish() {
    thread_->wait(); // "finished" comes just before the thread has quite ended
    thread_.reset();
    const Done done = std::move(done_);
    done_ = nullptr;
    done(ok_, error_);
}

} // namespace kq::viewer
