/*
 * Keeps the records of failed writes and the latest other message, and builds the status text from
 * them. writesFailed and tell clear the latest message and drop older records of the meters they
 * concern. writeConfirmed removes the records that a confirmed write covers. text groups the
 * records into unconfirmed and unsent, names a single write or counts several along with their
 * meters, and appends the latest message.
 */
#include "monitor/link/line_messages.h"

#include <QStringList>

#include <algorithm>

namespace kq {

QString CommunicationErrorText(int station) {
    return QStringLiteral("Meter [%1] ==> Communication Error.").arg(station);
}

QString UnconfirmedWriteText(int station) {
    return QStringLiteral("The write to meter %1 was not confirmed.").arg(station);
}

QString UnsentWriteText(int station) {
    return QStringLiteral("The write to meter %1 was not sent: the port was closed.").arg(station);
}

QString CutShortWriteText(int station, bool sent) {
    return sent ? UnconfirmedWriteText(station) : UnsentWriteText(station);
}

namespace {

// "meter 1", "meters 1 and 3", "meters 1, 3 and 5": each meter once.
QString MetersText(QVector<int> stations) {
    // Sorting and then unique removes repeats, so two writes to meter 3 give "meter 3" once.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    QStringList names;
    for (int station : stations)
        names << QString::number(station);
    // Needs at least one station, which FailedWritesText ensures. Example: {5, 1, 3, 1} becomes 1,
    // 3, 5, and names keep "1" and "3", giving "meters 1, 3 and 5".
    const QString last = names.takeLast();
    return names.isEmpty() ? QStringLiteral("meter ") + last
                           : QStringLiteral("meters ") + names.join(QStringLiteral(", ")) +
                                 QStringLiteral(" and ") + last;
}

// One write is named; more are counted, with the meters they were for.
QString FailedWritesText(const QVector<int>& stations, bool sent) {
    if (stations.isEmpty())
        return QString();
    if (stations.size() == 1)
        return CutShortWriteText(stations.first(), sent);
    // Writes are counted, not meters: two writes to meter 2 and one to meter 4 give "3 writes to
    // meters 2 and 4 were not confirmed."
    return QStringLiteral("%1 writes to %2 were not %3")
        .arg(stations.size())
        .arg(MetersText(stations),
             sent ? QStringLiteral("confirmed.") : QStringLiteral("sent: the port was closed."));
}

} // namespace

void LineMessages::writesFailed(const QVector<FailedWrite>& writes) {
    // Each tell with an empty text clears the latest message and drops that meter's older records
    // before the new ones are appended, so the batch replaces them. Writes within the batch all
    // stay.
    for (const FailedWrite& write : writes)
        tell(QString(), write.station);
    writes_ += writes;
}

void LineMessages::tell(const QString& text, int station) {
    if (station != 0)
        writes_.removeIf([station](const FailedWrite& write) { return write.station == station; });
    latest_ = text;
}

bool LineMessages::writeConfirmed(int station, const QVector<int>& registers) {
    // A record with no registers, such as one cut short by a close, is never removed here.
    // removeIf's count tells whether anything went.
    return writes_.removeIf([&](const FailedWrite& write) {
        return write.station == station && !write.registers.isEmpty() &&
               std::all_of(write.registers.begin(), write.registers.end(),
                           [&](int reg) { return registers.contains(reg); });
    }) > 0;
}

void LineMessages::clear() {
    writes_.clear();
    latest_.clear();
}

QString LineMessages::text() const {
    QVector<int> unconfirmed, unsent;
    for (const FailedWrite& write : writes_)
        (write.sent ? unconfirmed : unsent) << write.station;
    QStringList parts{FailedWritesText(unconfirmed, true), FailedWritesText(unsent, false), latest_};
    // Empty parts are dropped so that the join leaves no stray spaces.
    parts.removeAll(QString());
    return parts.join(u' ');
}

} // namespace kq
