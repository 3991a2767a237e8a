#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace kq {

// Page heads and feet written in a grid's print code language:
//   /fn"Arial" /fz"20" /fb1 /fi0 /fu0 /fk0   font name, size in points, bold, italic, underline, strike
//   /fsN                                     keeps that font as font N
//   /fN                                      prints on in font N
//   /l /c /r                                 what follows goes to the left, centre or right
//   /n                                       new line          /p  the page number
// Any other slash and its character print as they are.
class PrintCodes {
public:
    struct Piece {
        Qt::Alignment alignment = Qt::AlignLeft;
        int font = 0; // 0: the page's own font
        QString text; // with a place for the page number where "/p" stood: see pageText
    };
    struct Line {
        QVector<Piece> pieces;
        int font = 0; // the font in force at the line's end: the height of a line without text
    };

    PrintCodes() = default;
    explicit PrintCodes(const QString& codes);

    bool isEmpty() const { return lines_.isEmpty(); }
    const QVector<Line>& lines() const { return lines_; }
    // Font N as defined, in points; `base` when it was never defined.
    QFont font(int number, const QFont& base) const;

    // The height the lines take, at `dpi` dots per inch.
    int height(const QFont& base, int dpi) const;
    // Paints the lines from the top of `area` (device units of a `dpi` device), page number `page`.
    void paint(QPainter& painter, const QRect& area, const QFont& base, int dpi, int page) const;

    // A piece's text with its page number put in.
    static QString pageText(const QString& text, int page);

private:
    struct FontDefinition {
        int number;
        QFont font;
    };
    QVector<Line> lines_;
    QVector<FontDefinition> fonts_;
};

// A font sized in pixels for a device of `dpi` dots per inch, so that a painter scaled down to a
// preview draws it in the same proportion as the printer.
QFont DeviceFont(QFont font, int dpi);

} // namespace kq
