#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

namespace kq::sim {

// Lines typed or piped to the command while it serves (a test switching a station's fault), read
// without blocking. A line longer than kMaxLineBytes is dropped whole; the end of the input ends
// the reading.
class ControlInput : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLineBytes = 64;

    explicit ControlInput(int fd, QObject* parent = nullptr);

signals:
    void lineRead(const QString& line);

private:
    void readInput();

    int fd_;
    QSocketNotifier notifier_;
    QByteArray pending_;
    bool overlong_ = false; // the line being read has passed the bound
};

} // namespace kq::sim
