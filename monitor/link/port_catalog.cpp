#include "monitor/link/port_catalog.h"

#include "monitor/link/qt_serial_port.h"

#include <QDir>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace kq {

namespace {

// Far more than any machine has; a folder with more is not a list of ports.
constexpr int kMaxLinks = 256;

// "COM<n>" for /dev/ttyS<n-1>; 0 for any other device.
int ComNumber(const QString& location) {
#ifdef Q_OS_WIN
    Q_UNUSED(location);
    return 0;
#else
    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS([0-9]{1,3})$"));
    const QRegularExpressionMatch match = ttyS.match(location);
    const int number = match.hasMatch() ? match.captured(1).toInt() + 1 : 0;
    return number <= 999 ? number : 0;
#endif
}

// Names in the order a person reads them: a run of digits counts as its number ("ttyUSB2" before
// "ttyUSB10").
bool NaturalLess(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const int startA = i, startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            // Device numbers have no leading zeros: the longer run is the larger number.
            const QStringView numA = QStringView(a).mid(startA, i - startA);
            const QStringView numB = QStringView(b).mid(startB, j - startB);
            if (numA.size() != numB.size())
                return numA.size() < numB.size();
            if (numA != numB)
                return numA < numB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

void SortNaturally(QStringList& names) {
    std::sort(names.begin(), names.end(), NaturalLess);
}

} // namespace

QStringList PortChoices(const QStringList& systemLocations, const QStringList& links) {
    QVector<int> comNumbers;
    QStringList others;
    for (const QString& location : systemLocations) {
        const int com = ComNumber(location);
        if (com > 0)
            comNumbers << com;
        else if (!location.isEmpty())
            others << location;
    }
    std::sort(comNumbers.begin(), comNumbers.end());
    QStringList choices;
    for (int com : comNumbers)
        choices << QStringLiteral("COM%1").arg(com);
    SortNaturally(others);
    QStringList sortedLinks = links;
    SortNaturally(sortedLinks);
    choices << others << sortedLinks;
    choices.removeDuplicates();
    return choices;
}

QStringList SystemPortCatalog::ports() const {
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        locations << info.systemLocation();
    QStringList links;
#ifndef Q_OS_WIN
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    const QStringList names = byId.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (int i = 0; i < names.size() && i < kMaxLinks; ++i)
        links << byId.filePath(names[i]);
#endif
    return PortChoices(locations, links);
}

std::unique_ptr<SerialPort> SystemPortCatalog::makePort() const {
    return std::make_unique<QtSerialPort>();
}

} // namespace kq
