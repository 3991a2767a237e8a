#include "monitor/core/presentation/comm_log.h"

#include "monitor/link/hex_text.h"

#include <array>

namespace kq {

namespace {

// The texts of the Communication Data View's cells, made once. They refer to static storage, so
// copying one into a cell costs no reference counting: a busy line logs hundreds of cells a second.
struct CommByteTexts {
    char16_t storage[2][256][4] = {};
    std::array<QString, 256> hex;
    std::array<QString, 256> chars;

    CommByteTexts() {
        static const char* const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                     "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                     "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                     "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        for (int b = 0; b < 256; ++b) {
            const QString hexText = ToHex2(b);
            QString charText;
            if (b < 32)
                charText = QString::fromLatin1(controlNames[b]);
            else if (b == 127)
                charText = QStringLiteral("DEL");
            else if (b < 128)
                charText = QString(QChar(b));
            else
                // A byte above 127 is half of a Korean character at best: show its value instead.
                charText = hexText;
            hex[size_t(b)] = Keep(0, b, hexText);
            chars[size_t(b)] = Keep(1, b, charText);
        }
    }

    QString Keep(int table, int b, const QString& text) {
        char16_t* slot = storage[table][b];
        const qsizetype length = qMin<qsizetype>(text.size(), 3);
        for (qsizetype i = 0; i < length; ++i)
            slot[i] = text[i].unicode();
        return QString::fromRawData(reinterpret_cast<const QChar*>(slot), length);
    }
};

} // namespace

const QString& CommByteText(quint8 byte, bool hex) {
    static const CommByteTexts texts;
    return hex ? texts.hex[byte] : texts.chars[byte];
}

void AppendCommFrame(GridData& grid, bool hex, QStringView direction, const QByteArray& frame) {
    // The grid's row count is the number of frames shown; at the cap the oldest row makes room.
    if (grid.maxRows() >= kCommLogMaxRows) {
        grid.setMaxRows(kCommLogMaxRows);
        grid.deleteRows(1, 1);
    } else
        grid.setMaxRows(grid.maxRows() + 1);
    const int row = grid.maxRows();

    const int shown = int(qMin<qsizetype>(frame.size(), kCommLogByteColumns));
    QVector<QString> texts;
    texts.reserve(shown + 1);
    texts.append(direction.toString());
    for (int i = 0; i < shown; ++i)
        texts.append(CommByteText(quint8(frame[i]), hex));
    grid.setRowTexts(row, 0, std::move(texts));
    grid.setActiveCell(row, 0);
}

} // namespace kq
