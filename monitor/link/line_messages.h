#pragma once

#include <QString>
#include <QVector>

namespace kq {

// What the status bar and the waiting window say of a request whose meter did not answer.
QString CommunicationErrorText(int station);
QString UnconfirmedWriteText(int station);
QString UnsentWriteText(int station);
// What became of a write that Port Close or a lost port cut short: `sent`, a frame of it had gone out.
QString CutShortWriteText(int station, bool sent);

// What the engine's panel of the status bar says: what became of the writes that were not confirmed
// or not sent, then the latest other message. What it tells of a write stays, through Port Close and a
// lost port, until a newer message about that meter, a confirmed write of its registers to that meter
// or a new connection; any other message gives way to the next one.
class LineMessages {
public:
    struct FailedWrite {
        int station = 0;
        bool sent = false;      // a frame of it went out: the meter may have taken all, part or none of it
        QVector<int> registers; // every register it carried; none kept of one cut short by a close
    };

    // Writes that failed together (given up, or cut short by one close), in the order they were
    // posted. They are news of their meters, and replace the latest message.
    void writesFailed(const QVector<FailedWrite>& writes);
    // `text` replaces the latest message; when it is about `station` (0: about no one meter), it also
    // replaces what was told of that meter's writes.
    void tell(const QString& text, int station = 0);
    // A write of `registers` to `station` was confirmed: a failed write to that meter all of whose
    // (known) registers it wrote again is over. True when that changed the text.
    bool writeConfirmed(int station, const QVector<int>& registers);
    // A new connection: nothing told before holds.
    void clear();

    QString text() const;

private:
    QVector<FailedWrite> writes_;
    QString latest_;
};

} // namespace kq
