/*
 * Parses the print code language in one pass into lines of aligned pieces, plus a list of numbered
 * font definitions. It then measures and paints those lines for a device of a given resolution. A
 * piece keeps only a font number, which font() turns into a font at paint time: the latest
 * definition wins, and the base font stands in when none exists. The page number is held as a
 * placeholder character in the text and put in by pageText at paint time, so one parse serves
 * every page.
 */
#include "common/print_codes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// Where a piece's text takes the page number.
constexpr QChar kPagePlace = QChar(0xFFFC);

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

QFont DeviceFont(QFont font, int dpi) {
    // A font with no point size counts as 10 points. Example: 12 points at 600 dpi is 12 * 600 /
    // 72 = 100 pixels; the size is never below 1 pixel.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    font.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    return font;
}

PrintCodes::PrintCodes(const QString& codes) {
    // Font attributes build up across /f codes, and each /fsN saves a copy of the state so far, so
    // a later definition inherits every attribute not set again.
    QFont defining;
    int current = 0;
    Line line;
    line.font = 0;
    Piece piece;
    // Closes the current piece (an empty one is dropped) and starts a new piece with the given
    // alignment in the current font; every alignment change, font change and line end goes through
    // here.
    const auto endPiece = [&](Qt::Alignment alignment) {
        if (!piece.text.isEmpty())
            line.pieces.append(piece);
        piece = Piece{alignment, current, QString()};
    };
    // Reads digits until the value reaches 1000 or more, so a long run of digits cannot overflow;
    // the digits left over print as text. No digits at all reads 0.
    const auto readNumber = [&](qsizetype& i) {
        int value = 0;
        while (i < codes.size() && codes[i].isDigit() && value < 1000)
            value = value * 10 + codes[i++].digitValue();
        return value;
    };
    // Takes the text up to the next quote, or to the end when no quote closes it; without an
    // opening quote it reads nothing and the position does not move.
    const auto readQuoted = [&](qsizetype& i) {
        QString value;
        if (i < codes.size() && codes[i] == u'"') {
            const qsizetype close = codes.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? codes.size() : close;
            value = codes.mid(i + 1, end - i - 1);
            i = std::min(codes.size(), end + 1);
        }
        return value;
    };
    for (qsizetype i = 0; i < codes.size();) {
        const QChar c = codes[i];
        const QChar code = i + 1 < codes.size() ? codes[i + 1] : QChar();
        // A slash as the last character, like any character that is not a slash, is plain text.
        if (c != u'/' || code.isNull()) {
            piece.text += c;
            ++i;
            continue;
        }
        i += 2;
        switch (code.unicode()) {
        case 'l':
            endPiece(Qt::AlignLeft);
            break;
        case 'c':
            endPiece(Qt::AlignHCenter);
            break;
        case 'r':
            endPiece(Qt::AlignRight);
            break;
        case 'n':
            // The next line starts with the alignment in force, and this line records its end font
            // for LineHeight.
            endPiece(piece.alignment);
            line.font = current;
            lines_.append(line);
            line = Line{};
            break;
        case 'p':
            piece.text += kPagePlace;
            break;
        case 'f': {
            const QChar what = i < codes.size() ? codes[i] : QChar();
            // The font number is read before the piece closes, so text before "/fN" keeps the old
            // font and text after it takes the new one.
            if (what.isDigit()) {
                current = readNumber(i);
                endPiece(piece.alignment);
                break;
            }
            ++i;
            switch (what.unicode()) {
            case 'n':
                defining.setFamily(readQuoted(i));
                break;
            case 'z': {
                const double points = readQuoted(i).toDouble();
                if (points > 0 && points <= 200)
                    defining.setPointSizeF(points);
                break;
            }
            case 'b':
                defining.setBold(readNumber(i) != 0);
                break;
            case 'i':
                defining.setItalic(readNumber(i) != 0);
                break;
            case 'u':
                defining.setUnderline(readNumber(i) != 0);
                break;
            case 'k':
                defining.setStrikeOut(readNumber(i) != 0);
                break;
            case 's':
                fonts_.append({readNumber(i), defining});
                break;
            default:
                // For an unknown letter, "/f" goes into the text and the position steps back, so
                // the letter is then read again as plain text.
                piece.text += QLatin1String("/f");
                i -= 1;
            }
            break;
        }
        default:
            // An unknown code prints both the slash and its character.
            piece.text += c;
            piece.text += code;
        }
    }
    endPiece(piece.alignment);
    line.font = current;
    // The last line is kept only when it has pieces or lines came before it, so an empty code text
    // gives no lines and isEmpty is true.
    if (!line.pieces.isEmpty() || !lines_.isEmpty())
        lines_.append(line);
}

QFont PrintCodes::font(int number, const QFont& base) const {
    // The search runs from the newest definition, so giving a number again replaces its font.
    for (auto it = fonts_.crbegin(); it != fonts_.crend(); ++it) {
        if (it->number == number)
            return it->font;
    }
    return base;
}

QString PrintCodes::pageText(const QString& text, int page) {
    QString out = text;
    return out.replace(kPagePlace, QString::number(page));
}

namespace {

// The height is the tallest of the line's end font and the fonts of its non-blank pieces. Blank
// pieces do not make a line taller, but a line without text still takes its end font's height.
int LineHeight(const PrintCodes& codes, const PrintCodes::Line& line, const QFont& base, int dpi) {
    int height = QFontMetrics(DeviceFont(codes.font(line.font, base), dpi)).height();
    for (const PrintCodes::Piece& piece : line.pieces) {
        if (!IsBlank(piece.text))
            height = std::max(height, QFontMetrics(DeviceFont(codes.font(piece.font, base), dpi)).height());
    }
    return height;
}

} // namespace

int PrintCodes::height(const QFont& base, int dpi) const {
    int height = 0;
    for (const Line& line : lines_)
        height += LineHeight(*this, line, base, dpi);
    return height;
}

void PrintCodes::paint(QPainter& painter, const QRect& area, const QFont& base, int dpi, int page) const {
    int y = area.top();
    painter.setPen(Qt::black);
    for (const Line& line : lines_) {
        const int height = LineHeight(*this, line, base, dpi);
        for (const Piece& piece : line.pieces) {
            if (IsBlank(piece.text))
                continue;
            painter.setFont(DeviceFont(font(piece.font, base), dpi));
            // Each piece is laid over the full width of the area and aligned inside it, so left,
            // centre and right pieces share one line, and different font sizes share the line's
            // bottom edge.
            painter.drawText(QRect(area.left(), y, area.width(), height),
                             int(piece.alignment | Qt::AlignBottom) | Qt::TextSingleLine,
                             pageText(piece.text, page));
        }
        y += height;
    }
}

} // namespace kq
