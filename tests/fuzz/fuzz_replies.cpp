// Feeds arbitrary bytes, as they may come off the serial line, to every reply check and decoder of
// the meter link, and checks the properties that must hold whatever the bytes are. The frame
// builders get numbers from the same input and must either refuse or build a frame that passes
// its own check.

#include "fuzz_property.h"

#include "common/grid_data.h"
#include "monitor/core/presentation/comm_log.h"
#include "monitor/link/hex_text.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/protocols/framing_rows.h"
#include "monitor/link/protocols/modbus_frames.h"
#include "monitor/link/protocols/pc_link_frames.h"
#include "monitor/link/protocols/protocol_list.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace kq;

namespace {

// Only digits and capital A to F count. Lowercase hex fails, so every check that uses this also
// demands uppercase output.
bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The code-point test keeps a wide character from narrowing into a match: U+0141 cast to char
// would become 0x41, which is 'A'.
bool IsUpperHexChar(QChar c) {
    return c.unicode() < 128 && IsUpperHex(char(c.unicode()));
}

bool IsUpperHexText(const QString& text) {
    return std::all_of(text.begin(), text.end(), IsUpperHexChar);
}

// Numbers for the builders: mostly near the limits they must guard, now and then anything at all.
int PickInt(FuzzedDataProvider& fdp, int low, int high) {
    // One consumed bool picks between any int and the narrow range. Callers pass ranges a step
    // beyond their limits, such as -2..250 around stations 1..247, so both sides of each limit
    // come up often.
    return fdp.ConsumeBool() ? fdp.ConsumeIntegral<int>() : fdp.ConsumeIntegralInRange(low, high);
}

qint64 PickValue(FuzzedDataProvider& fdp) {
    // The narrow range just covers -32768..65535 on both sides, which is the span FitsRegister
    // accepts.
    return fdp.ConsumeBool() ? fdp.ConsumeIntegral<qint64>()
                             : fdp.ConsumeIntegralInRange<qint64>(-33000, 66000);
}

// Accepts a value readable as either signed or unsigned 16 bits. A write must refuse anything
// outside this span.
bool FitsRegister(qint64 value) {
    return value >= -32768 && value <= 65535;
}

// Big-endian word at `at` and `at + 1`, both of which the caller must have in range. For example,
// bytes 0x12 0x34 give 4660.
int Word(const QByteArray& bytes, int at) {
    return quint8(bytes[at]) * 256 + quint8(bytes[at + 1]);
}

// The standard PC-LINK framing must accept every input, while the SUM framing is only mutated when
// the input happens to pass.
void FuzzPcLinkSum(const QByteArray& frame) {
    Require(kPcLinkStdFraming.checksumPasses(frame), "without SUM every frame passes");
    // The size gate keeps the mutation to frames long enough that byte 1 lies inside the summed
    // part.
    if (kPcLinkSumFraming.checksumPasses(frame) && frame.size() >= 6) {
        QByteArray changed = frame;
        changed[1] = char(changed[1] + 1); // byte 1 is always summed
        Require(!kPcLinkSumFraming.checksumPasses(changed), "a changed summed byte fails the SUM");
    }
    // STX, the input, two placeholder digits and CR LF. Seal overwrites the placeholders, which
    // sit fourth and third from the end, where the next check reads them.
    QByteArray withSum = QByteArray(1, '\x02') + frame + QByteArray("00\r\n");
    kPcLinkSumFraming.seal(withSum);
    Require(kPcLinkSumFraming.checksumPasses(withSum), "a frame with its SUM set passes");
    Require(IsUpperHex(withSum[withSum.size() - 4]) && IsUpperHex(withSum[withSum.size() - 3]),
            "SUM digits are uppercase hex");
    Require(withSum.mid(1, frame.size()) == frame, "setting the SUM leaves the text alone");
}

// Consumes fuzz parameters only when the input passes the CRC, so the bytes left for later steps
// depend on this outcome.
void FuzzCrc(const QByteArray& frame, FuzzedDataProvider& fdp) {
    const bool passes = kModbusRtuFraming.checksumPasses(frame);
    Require(frame.size() >= 2 || !passes, "a frame under two bytes fails the CRC");
    if (passes) {
        // CRC-16 catches every single-bit error.
        QByteArray flipped = frame;
        // The range is never empty, because the check above guarantees a passing frame has at
        // least two bytes.
        const qsizetype at = fdp.ConsumeIntegralInRange<qsizetype>(0, frame.size() - 1);
        flipped[at] = char(flipped[at] ^ (1 << fdp.ConsumeIntegralInRange(0, 7)));
        Require(!kModbusRtuFraming.checksumPasses(flipped), "a flipped bit fails the CRC");
    }
    // Two zero bytes reserve room at the end, and seal writes the CRC into them.
    QByteArray withCrc = frame + QByteArray(2, '\0');
    kModbusRtuFraming.seal(withCrc);
    Require(kModbusRtuFraming.checksumPasses(withCrc), "a frame with its CRC appended passes");
    Require(withCrc.left(frame.size()) == frame, "setting the CRC leaves the data alone");
}

void FuzzLrc(const QByteArray& frame) {
    const bool passes = kModbusAsciiFraming.checksumPasses(frame);
    if (passes) {
        // The length is 1 + 2n + 2 + 2 for n data pairs, so it is always odd, and ":00" CR LF is
        // the five-byte minimum.
        Require(frame.size() >= 5 && frame.size() % 2 == 1 && frame.startsWith(':') && frame.endsWith("\r\n"),
                "an LRC frame is ':' pairs LRC CR LF");
        // Above five bytes, at least one data pair precedes the LRC pair, so position 1 holds
        // data.
        if (frame.size() > 5) {
            // A different digit in the first data pair changes the sum by 16..240.
            const int value = HexDigitValue(frame[1], true);
            QByteArray changed = frame;
            // Adding one modulo 16 always picks another digit, wrapping 'F' (15) to '0'.
            changed[1] = "0123456789ABCDEF"[(value + 1) % 16];
            Require(!kModbusAsciiFraming.checksumPasses(changed), "a changed data digit fails the LRC");
        }
    }
    // The same bytes in lower and upper case hex, LRC set: both pass.
    for (const QByteArray& hex : {frame.toHex(), frame.toHex().toUpper()}) {
        // An empty input gives ":00" CR LF. The "00" is a placeholder that seal replaces.
        QByteArray ascii = ':' + hex + QByteArray("00\r\n");
        kModbusAsciiFraming.seal(ascii);
        Require(kModbusAsciiFraming.checksumPasses(ascii), "a frame with its LRC set passes");
        Require(ascii.mid(1, hex.size()) == hex, "setting the LRC leaves the data alone");
    }
}

// These function codes have replies that carry a byte count. Any other code must report success
// and leave the data untouched.
bool DecodesByteCount(int functionCode) {
    return functionCode == 1 || functionCode == 3 || functionCode == 23 || functionCode == 103;
}

void FuzzDecoders(const QByteArray& frame, int randomFunctionCode) {
    // A sentinel in the output shows whether a parse wrote anything. Each refusal must leave it
    // exactly as set.
    const QByteArray before("before");
    // The same reply in ASCII framing: ":" hex of all but the CRC, LRC, CR LF.
    QByteArray ascii =
        ':' + frame.left(std::max<qsizetype>(0, frame.size() - 2)).toHex().toUpper() + "00\r\n";
    kModbusAsciiFraming.seal(ascii);

    for (const int functionCode : {1, 3, 16, 23, 103, randomFunctionCode}) {
        QByteArray rtuData = before;
        // The raw input goes to both framings. The ASCII parse mostly refuses binary bytes, but
        // whenever it accepts, the checks below must hold.
        const bool rtuOk = ParseModbusReply(kModbusRtuFraming, functionCode, frame, rtuData);
        QByteArray asciiData = before;
        const bool asciiOk = ParseModbusReply(kModbusAsciiFraming, functionCode, frame, asciiData);

        if (!DecodesByteCount(functionCode)) {
            Require(rtuOk && rtuData == before && asciiOk && asciiData == before,
                    "other function codes are not decoded");
            continue;
        }
        if (rtuOk) {
            const int count = int(rtuData.size());
            // An RTU reply is station, function, byte count, the data and two CRC bytes. A count
            // of 4 therefore means 9 bytes, with data at 3..6. Only code 1 may decode an odd
            // count.
            Require(count > 0 && frame.size() == 5 + count && quint8(frame[2]) == count &&
                        rtuData == frame.mid(3, count) && (functionCode == 1 || count % 2 == 0),
                    "an RTU decode is the byte count's data, nothing more or less");
        } else {
            Require(rtuData == before, "a refused RTU reply leaves the data alone");
        }
        if (asciiOk) {
            const int count = int(asciiData.size());
            // In ASCII, the count pair sits at 5..6 and data starts at 7. The frame is ':' plus
            // station, function and count pairs, 2 * count data digits, the LRC pair and CR LF, so
            // a count of 2 means 15 bytes.
            Require(count > 0 && frame.size() == 11 + 2 * count && HexPairAt(frame, 5, true) == count &&
                        asciiData.toHex().toUpper() == frame.mid(7, 2 * count).toUpper() &&
                        (functionCode == 1 || count % 2 == 0),
                    "an ASCII decode is the byte count's data, nothing more or less");
        } else {
            Require(asciiData == before, "a refused ASCII reply leaves the data alone");
        }

        QByteArray fromAscii = before;
        const bool fromAsciiOk = ParseModbusReply(kModbusAsciiFraming, functionCode, ascii, fromAscii);
        // The ASCII rebuild of the input must get the same verdict and the same data as the RTU
        // parse of that input.
        Require(fromAsciiOk == rtuOk && fromAscii == rtuData, "both framings of one reply decode alike");
    }
}

// Characters other than uppercase hex digits count 0 in the hex text routines.
void FuzzHexText(const QByteArray& text, FuzzedDataProvider& fdp) {
    QByteArray zeroed = text;
    // Turning every non-uppercase-hex byte into '0' must not change what HexToSigned16 returns.
    std::replace_if(
        zeroed.begin(), zeroed.end(), [](char c) { return !IsUpperHex(c); }, '0');
    Require(HexToSigned16(text) == HexToSigned16(zeroed), "HexToSigned16 reads non-digits as 0");

    const int value = fdp.ConsumeIntegralInRange(0, 65535);
    const QString digits = ToHexN(value, 4);
    Require(digits.size() == 4 && IsUpperHexText(digits), "ToHexN gives four uppercase digits");
    // Values above 32767 wrap: 65535 (FFFF) must read as -1, and 32768 as -32768.
    Require(HexToSigned16(digits.toLatin1()) == (value > 32767 ? value - 65536 : value),
            "HexToSigned16 reads four digits as a signed 16-bit value");
}

void FuzzCommLog(const QByteArray& frame, bool modbusRtu) {
    // The grid is static, so rows pile up across inputs and a long run reaches the row cap.
    static GridData grid(0, kCommLogByteColumns);
    const int rowsBefore = grid.maxRows();
    AppendCommFrame(grid,
                    FindProtocol(modbusRtu ? QStringLiteral("MODBUS RTU") : QStringLiteral("PC-LINK STD"))
                        ->logsBytesAsHex(),
                    u"RECV", frame);
    const int row = grid.maxRows();
    // At the cap the row count stays put, so the new frame lands on the last row.
    Require(row == std::min(rowsBefore + 1, kCommLogMaxRows), "one row per frame, 500 at most");
    Require(grid.activeRow() == row && grid.activeCol() == 0, "the new row's direction cell is active");
    Require(grid.text(row, 0) == QLatin1String("RECV"), "the direction comes first");

    // Column 0 holds the direction, so byte i goes to column i + 1. Bytes past kCommLogByteColumns
    // are not shown.
    const int shown = int(std::min<qsizetype>(frame.size(), kCommLogByteColumns));
    for (int i = 0; i < shown; ++i) {
        const quint8 byte = quint8(frame[i]);
        const QString cell = grid.text(row, i + 1);
        Require(cell == CommByteText(byte, modbusRtu), "each byte shows as CommByteText");
        // RTU logs every byte as hex. The text framing shows hex only from 128 up, shows 32..126
        // as the character itself, and shows 0..31 and 127 as a short name.
        if (modbusRtu || byte >= 128)
            Require(cell.size() == 2 && IsUpperHexText(cell) && cell.toInt(nullptr, 16) == byte,
                    "a byte shown in hex reads back as itself");
        else if (byte >= 32 && byte < 127)
            Require(cell == QString(QChar(byte)), "a printable byte shows as itself");
        else
            Require(cell.size() >= 2 && cell.size() <= 3, "a control byte shows its name");
    }
    Require(grid.text(row, shown + 1).isEmpty(), "nothing from an older frame is left in the row");
}

void FuzzModbusBuilders(FuzzedDataProvider& fdp) {
    const int station = PickInt(fdp, -2, 250);
    const int start = PickInt(fdp, -2, 65538);
    const int count = PickInt(fdp, -2, 127);
    // Allows up to 130 values, a few more than the largest count a write accepts.
    ValueList values(fdp.ConsumeIntegralInRange(0, 130));
    for (qint64& value : values)
        value = PickValue(fdp);

    // The 64-bit sum keeps a start near INT_MAX from overflowing. For example, start 65530 with
    // count 7 ends at 65536 and is refused.
    const bool blockFits =
        station >= 1 && station <= 247 && count >= 1 && start >= 0 && qint64(start) + count - 1 <= 65535;
    const bool readFits = blockFits && count <= 125;
    // A write takes at most 123 registers and needs that many values, each fitting 16 bits. The
    // clamp keeps the range inside the list even for negative counts or counts beyond it.
    const bool writeFits =
        blockFits && count <= 123 && count <= values.size() &&
        std::all_of(values.begin(), values.begin() + std::clamp<qsizetype>(count, 0, values.size()),
                    FitsRegister);

    const Frame readRtu = BuildModbusRead(kModbusRtuFraming, station, start, count);
    const Frame readAscii = BuildModbusRead(kModbusAsciiFraming, station, start, count);
    const Frame writeRtu = BuildModbusWrite(kModbusRtuFraming, station, start, count, values);
    const Frame writeAscii = BuildModbusWrite(kModbusAsciiFraming, station, start, count, values);
    Require(readRtu.ok() == readFits && readAscii.ok() == readFits,
            "a read is refused exactly when it does not fit");
    Require(writeRtu.ok() == writeFits && writeAscii.ok() == writeFits,
            "a write is refused exactly when it does not fit");

    for (const Frame* refused : {&readRtu, &readAscii, &writeRtu, &writeAscii})
        Require(refused->ok() || refused->bytes.isEmpty(), "a refused frame has no bytes");

    // Checks an accepted RTU request and its ASCII twin against each other. A refused RTU request
    // returns early.
    const auto checkPair = [&](const Frame& rtu, const Frame& ascii, int functionCode, qsizetype rtuSize) {
        if (!rtu.ok())
            return;
        Require(rtu.bytes.size() == rtuSize && kModbusRtuFraming.checksumPasses(rtu.bytes),
                "an RTU request passes its CRC");
        Require(quint8(rtu.bytes[0]) == station && quint8(rtu.bytes[1]) == functionCode &&
                    Word(rtu.bytes, 2) == start && Word(rtu.bytes, 4) == count,
                "an RTU request carries station, function, start and count");
        // ASCII is ':' plus two digits per RTU byte without the CRC, then the LRC pair and CR LF:
        // 1 + 2(r − 2) + 4 = 2r + 1. An 8-byte read therefore gives 17.
        Require(ascii.bytes.size() == 2 * rtuSize + 1 && kModbusAsciiFraming.checksumPasses(ascii.bytes),
                "an ASCII request passes its LRC");
        const QByteArray hex = ascii.bytes.mid(1, ascii.bytes.size() - 5);
        Require(std::all_of(hex.begin(), hex.end(), IsUpperHex), "ASCII requests use uppercase hex");
        Require(QByteArray::fromHex(hex) == rtu.bytes.left(rtuSize - 2),
                "both framings carry the same request");
    };
    // A read is station, function 3, start word, count word and CRC, for 8 bytes in all.
    checkPair(readRtu, readAscii, 3, 8);
    // A write adds a byte-count byte and two bytes per register: 7 + 2 * count + 2. The max
    // matters only for a refused write, which checkPair skips.
    checkPair(writeRtu, writeAscii, 16, 9 + 2 * qsizetype(std::max(count, 0)));
    if (writeRtu.ok()) {
        Require(quint8(writeRtu.bytes[6]) == 2 * count, "the byte count is twice the register count");
        for (int i = 0; i < count; ++i)
            Require(Word(writeRtu.bytes, 7 + 2 * i) == (values[i] < 0 ? values[i] + 65536 : values[i]),
                    "a value travels as its 16-bit two's complement");
    }
}

void FuzzPcLinkBuilders(FuzzedDataProvider& fdp) {
    // The SUM framing adds two checksum characters to every request length.
    const int sumLength = fdp.ConsumeBool() ? 2 : 0;
    const Framing& framing = sumLength ? kPcLinkSumFraming : kPcLinkStdFraming;
    const int station = PickInt(fdp, -2, 101);
    const int count = PickInt(fdp, -2, 101);
    RegisterList registers(fdp.ConsumeIntegralInRange(0, 100));
    for (int& reg : registers)
        reg = PickInt(fdp, -2, 10001);
    ValueList values(fdp.ConsumeIntegralInRange(0, 100));
    for (qint64& value : values)
        value = PickValue(fdp);

    const bool stationFits = station >= 1 && station <= 99;
    // Only the first `count` registers must be in range, and the clamp keeps that range inside the
    // list.
    const qsizetype listed = std::clamp<qsizetype>(count, 0, registers.size());
    const bool registersFit = std::all_of(registers.begin(), registers.begin() + listed,
                                          [](int reg) { return reg >= 0 && reg <= 9999; });
    const bool readFits =
        stationFits && count >= 1 && count <= 99 && count <= registers.size() && registersFit;
    const bool writeFits =
        readFits && count <= values.size() &&
        std::all_of(values.begin(), values.begin() + std::clamp<qsizetype>(count, 0, values.size()),
                    FitsRegister);

    const auto checkFrame = [&](const Frame& frame, bool fits, qsizetype size) {
        Require(frame.ok() == fits, "a PC-LINK request is refused exactly when it does not fit");
        if (!frame.ok()) {
            Require(frame.bytes.isEmpty(), "a refused frame has no bytes");
            return;
        }
        Require(frame.bytes.size() == size && frame.bytes.startsWith('\x02') && frame.bytes.endsWith("\r\n"),
                "a PC-LINK request is STX text CR LF of its length");
        // The two characters after STX must read back as the station number.
        Require(frame.bytes.mid(1, 2).toInt() == station, "the station is two digits");
        Require(framing.checksumPasses(frame.bytes), "a PC-LINK request passes its own SUM");
    };
    // The length is 11 bytes plus 5 per register, plus the SUM. Three registers without SUM make
    // 26.
    checkFrame(BuildPcLinkReadRandom(station, count, registers, framing), readFits,
               11 + 5 * qsizetype(count) + sumLength);
    // Here it is 10 bytes per register, so three registers with SUM make 43.
    checkFrame(BuildPcLinkWriteRandom(station, count, registers, values, framing), writeFits,
               11 + 10 * qsizetype(count) + sumLength);
    // Who needs only a valid station: 8 bytes, or 10 with SUM.
    checkFrame(BuildPcLinkWho(station, framing), stationFits, 8 + sumLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is the frame, and parameters are read from the same bytes.
    const QByteArray frame(reinterpret_cast<const char*>(data), qsizetype(size));
    // Parameters come from the same bytes, taken from the end, so that a seed frame stays a frame.
    FuzzedDataProvider fdp(data, size);

    FuzzPcLinkSum(frame);
    // The calls consume parameters in this order, so reordering them changes what a saved input
    // tests.
    FuzzCrc(frame, fdp);
    FuzzLrc(frame);
    FuzzDecoders(frame, fdp.ConsumeIntegral<int>());
    FuzzHexText(frame, fdp);
    // The bool chooses between RTU logging, with every byte in hex, and PC-LINK STD logging.
    FuzzCommLog(frame, fdp.ConsumeBool());
    // Once the input is used up, the provider returns false and range minimums. An empty input
    // therefore asks for station -2, and every builder must refuse.
    FuzzModbusBuilders(fdp);
    FuzzPcLinkBuilders(fdp);
    return 0;
}
