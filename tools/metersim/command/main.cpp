// metersim: simulated temperature controllers on a pseudo-terminal, for the demo and the end-to-end
// tests. Prints the slave device's path as its first line, then serves until SIGTERM or SIGINT.

#include "tools/metersim/command/control_input.h"
#include "tools/metersim/command/device_link.h"
#include "tools/metersim/command/line_server.h"
#include "tools/metersim/command/pseudo_terminal.h"
#include "tools/metersim/command/quit_signals.h"
#include "tools/metersim/meter_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using kq::sim::Fault;

// One parsed --fault value: the station number, the fault and its pause in milliseconds, which
// stays 0 for a fault with no default pause unless a pause is given.
struct FaultOption {
    int station = 0;
    Fault fault = Fault::None;
    int delayMs = 0;
};

// Default pauses of the faults that delay: a split under the monitor's 100 ms collecting wait,
// a late reply well past it but inside the 1000 ms time-out.
int DefaultDelayMs(Fault fault) {
    // Only Split and Late have a default pause; every other fault, None included, gets 0.
    switch (fault) {
    case Fault::Split:
        return 50;
    case Fault::Late:
        return 300;
    default:
        return 0;
    }
}

// "1,2,3,5" or ranges "1-4,7".
std::optional<QList<int>> ParseStations(const QString& text) {
    QList<int> stations;
    // Each item is one or two digits, optionally followed by a dash and one or two more;
    // whitespace around an item is trimmed before matching.
    static const QRegularExpression item(QStringLiteral("^(\\d{1,2})(?:-(\\d{1,2}))?$"));
    // An empty option value splits into one empty item, which fails the pattern, so the whole list
    // is rejected.
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch match = item.match(part.trimmed());
        if (!match.hasMatch())
            return std::nullopt;
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        // A range must stay in 1..99 and not run backwards, so "0" or "4-2" makes the whole list
        // invalid.
        if (first < 1 || last > 99 || last < first)
            return std::nullopt;
        for (int station = first; station <= last; ++station)
            stations << station;
    }
    return stations;
}

// "3=badsum" or "3=late:1500".
std::optional<FaultOption> ParseFault(const QString& text) {
    // A station of one or two digits, a lowercase fault name and an optional pause of up to six
    // digits, so at most 999999 ms.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})=([a-z]+)(?::(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks only the form; the name itself must also be accepted by FaultFromName.
    const std::optional<Fault> fault = kq::sim::FaultFromName(match.captured(2));
    if (!fault)
        return std::nullopt;
    // The pause starts from the fault's default, so "3=late" gets 300 ms, and "3=late:1500"
    // overrides it with 1500.
    FaultOption option{match.captured(1).toInt(), *fault, DefaultDelayMs(*fault)};
    if (!match.captured(3).isEmpty())
        option.delayMs = match.captured(3).toInt();
    return option;
}

// Sets the fault "3=badsum" of a served station; returns what is wrong with the text, if anything.
QString SetFault(kq::sim::MeterSimulator& simulator, const QString& text) {
    const std::optional<FaultOption> option = ParseFault(text);
    if (!option)
        return QStringLiteral("bad fault \"%1\"").arg(text);
    // The station must already be served, so faults can only be set after addStation; a fault for
    // station 7 when only 1-4 are served is refused rather than added.
    if (!simulator.hasStation(option->station))
        return QStringLiteral("fault for station %1, which is not served").arg(option->station);
    simulator.setFault(option->station, option->fault, option->delayMs);
    return QString();
}

// "1=330": the next write to register 330 of station 1 is lost on the line.
QString LoseWrite(kq::sim::MeterSimulator& simulator, const QString& text) {
    // A station of one or two digits and a register of one to three digits, so the register passed
    // on lies between 0 and 999.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})=(\\d{1,3})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return QStringLiteral("bad lost write \"%1\"").arg(text);
    const int station = match.captured(1).toInt();
    if (!simulator.hasStation(station))
        return QStringLiteral("lost write for station %1, which is not served").arg(station);
    simulator.loseNextWrite(station, match.captured(2).toInt());
    return QString();
}

// Prints the message after the program name and returns 2, which main hands back as its exit
// status.
int Fail(const QString& message) {
    std::fprintf(stderr, "metersim: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("metersim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated temperature controllers on a pseudo-terminal. Prints the slave device path as the "
        "first line of its output and serves until SIGTERM or SIGINT.\n"
        "Faults: silent (never answers), badsum (spoiled SUM/CRC/LRC), refuse (PC-LINK NG, MODBUS "
        "exception 4), nook (PC-LINK reply without OK), split (reply in two pieces, default 50 ms "
        "apart), late (reply after a pause, default 300 ms), garbage (junk bytes before the reply), "
        "baddigit (PC-LINK read reply with a letter that is not hex in its first value), none. A pause is "
        "given as 3=late:1500."));
    parser.addHelpOption();
    const QCommandLineOption protocolOption(
        QStringLiteral("protocol"),
        QStringLiteral("\"PC-LINK STD\" (default), \"PC-LINK SUM\", \"MODBUS RTU\" or \"MODBUS ASCII\"."),
        QStringLiteral("protocol"), QStringLiteral("PC-LINK STD"));
    const QCommandLineOption stationsOption(
        QStringLiteral("stations"), QStringLiteral("Stations served, 1..99: 1,2,3,5 or 1-4 (default 1)."),
        QStringLiteral("list"), QStringLiteral("1"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"), QStringLiteral("A station's fault, as 3=badsum or 3=late:1500; repeatable."),
        QStringLiteral("station=fault[:ms]"));
    const QCommandLineOption loseOption(
        QStringLiteral("lose"),
        QStringLiteral("The next write to a register of a station is lost on the line (the meter neither "
                       "takes nor answers it), as 1=330; repeatable."),
        QStringLiteral("station=register"));
    const QCommandLineOption linkOption(
        QStringLiteral("link"),
        QStringLiteral("Also create a symbolic link at this path to the device "
                       "(an old link is replaced; removed on exit)."),
        QStringLiteral("path"));
    const QCommandLineOption advanceOption(QStringLiteral("advance"),
                                           QStringLiteral("Let PV move towards the set point in real time."));
    const QCommandLineOption controlOption(
        QStringLiteral("control"),
        QStringLiteral("While serving, take faults from the standard input, one a line as 3=silent or "
                       "3=none, and echo each on the standard output once it holds."));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("Show requests and replies in hex on the error output."));
    parser.addOptions({protocolOption, stationsOption, faultOption, loseOption, linkOption, advanceOption,
                       controlOption, verboseOption});
    // process answers --help itself and exits on an unknown option, before any of the checks
    // below.
    parser.process(app);

    // An unknown protocol text ends the program with status 2 before anything is opened.
    const std::optional<kq::sim::Protocol> protocol = kq::sim::ProtocolFromText(parser.value(protocolOption));
    if (!protocol)
        return Fail(QStringLiteral("unknown protocol \"%1\"").arg(parser.value(protocolOption)));
    const std::optional<QList<int>> stations = ParseStations(parser.value(stationsOption));
    if (!stations)
        return Fail(QStringLiteral("bad station list \"%1\"").arg(parser.value(stationsOption)));

    // Stations are added before faults and lost writes are applied, because SetFault and LoseWrite
    // refuse a station that is not yet served.
    kq::sim::MeterSimulator simulator(*protocol);
    for (const int station : *stations)
        simulator.addStation(station);
    // The first bad --fault stops the program before the pseudo-terminal is opened, so no device
    // or link is left behind.
    for (const QString& text : parser.values(faultOption)) {
        const QString error = SetFault(simulator, text);
        if (!error.isEmpty())
            return Fail(error);
    }

    for (const QString& text : parser.values(loseOption)) {
        const QString error = LoseWrite(simulator, text);
        if (!error.isEmpty())
            return Fail(error);
    }

    // The terminal is opened only after every option has been accepted; its slave path becomes the
    // link target and the first output line.
    kq::sim::PseudoTerminal terminal;
    if (!terminal.open())
        return Fail(terminal.errorString());
    // link is declared after terminal, so it is destroyed first, and its link is removed while the
    // terminal still exists.
    kq::sim::DeviceLink link;
    if (parser.isSet(linkOption) && !link.create(parser.value(linkOption), terminal.slavePath()))
        return Fail(link.errorString());
    if (!kq::sim::QuitOnSignals(app))
        return Fail(QStringLiteral("cannot catch SIGTERM and SIGINT"));

    // simulator is declared earlier in main, so it outlives the server that holds a reference to
    // it.
    kq::sim::LineServer server(simulator, terminal.masterFd());
    server.setVerbose(parser.isSet(verboseOption));
    if (parser.isSet(advanceOption))
        server.startAdvancing();

    // The path is flushed at once because standard output is fully buffered when it is a pipe, and
    // a parent waits for this first line before it connects.
    std::printf("%s\n", qPrintable(terminal.slavePath()));
    std::fflush(stdout);

    // An optional, so that standard input is watched and made non-blocking only when --control is
    // given.
    std::optional<kq::sim::ControlInput> control;
    if (parser.isSet(controlOption)) {
        control.emplace(STDIN_FILENO);
        // Control lines go through the same SetFault as --fault, so a bad form or an unserved
        // station is reported on the error output, is not echoed, and leaves serving running.
        QObject::connect(&*control, &kq::sim::ControlInput::lineRead, [&simulator](const QString& line) {
            const QString error = SetFault(simulator, line);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "metersim: %s\n", qPrintable(error));
                return;
            }
            // The echo comes only after setFault has run, so a test that reads it back knows the
            // fault is already in place.
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        });
    }
    // Serves until the quit signals end the event loop; exec's result becomes the exit status.
    return app.exec();
}
