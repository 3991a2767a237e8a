/*
 * Checks the page head and foot codes: a code string is parsed into lines of aligned pieces with
 * numbered fonts, unknown codes fall through as text, and a TablePrinter loses row space to a head
 * and a foot. Shown turns a parsed line into compact text that each case compares against. The
 * last case prints a grid to a PDF and counts its pages.
 */
#include "common/grid_data.h"
#include "common/grid_table_model.h"
#include "common/print_codes.h"
#include "common/table_printer.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using kq::PrintCodes;

class TestPrintCodes : public QObject {
    Q_OBJECT
private slots:
    void linesPiecesAndFonts();
    void unknownCodesPrintAsTheyAre_data();
    void unknownCodesPrintAsTheyAre();
    void headAndFootTakeRoomFromTheRows();
};

namespace {

// Renders a line as pieces "<alignment><font>:<text>" joined by '|', with 'l' for left, 'c' for
// centre and 'r' for right, and fills in the page number through pageText; blank pieces are left
// out, so an empty line shows as an empty string.
QString Shown(const PrintCodes::Line& line, int page) {
    QStringList pieces;
    for (const PrintCodes::Piece& piece : line.pieces) {
        if (piece.text.trimmed().isEmpty())
            continue;
        const char* where = piece.alignment == Qt::AlignHCenter ? "c"
                            : piece.alignment == Qt::AlignRight ? "r"
                                                                : "l";
        pieces << QStringLiteral("%1%2:%3")
                      .arg(QLatin1String(where))
                      .arg(piece.font)
                      .arg(PrintCodes::pageText(piece.text, page));
    }
    return pieces.join('|');
}

} // namespace

void TestPrintCodes::linesPiecesAndFonts() {
    const PrintCodes codes(QStringLiteral("/fn\"Arial\" /fz\"20\"/fb1 /fi0 /fu0 /fk0 /fs1"
                                          "/fn\"Arial\" /fz\"12\"/fb1 /fi1 /fu0 /fk0 /fs2"
                                          "/f1/cFurnace/n/n/n/n/n/f2/rPage #/p/nPrint Date : 2024-03-09"));
    QCOMPARE(codes.lines().size(), 7);
    QCOMPARE(Shown(codes.lines()[0], 4), QStringLiteral("c1:Furnace"));
    for (int line = 1; line <= 4; ++line)
        QCOMPARE(Shown(codes.lines()[line], 4), QString());
    QCOMPARE(codes.lines()[1].font, 1); // an empty line as high as font 1
    QCOMPARE(Shown(codes.lines()[5], 4), QStringLiteral("r2:Page #4"));
    // Alignment and font carry over a /n: the date line is still right-aligned in font 2.
    QCOMPARE(Shown(codes.lines()[6], 4), QStringLiteral("r2:Print Date : 2024-03-09"));

    const QFont base(QStringLiteral("Sans"), 9);
    const QFont one = codes.font(1, base), two = codes.font(2, base);
    QCOMPARE(one.family(), QStringLiteral("Arial"));
    QCOMPARE(one.pointSizeF(), 20.0);
    QVERIFY(one.bold() && !one.italic());
    QCOMPARE(two.pointSizeF(), 12.0);
    QVERIFY(two.bold() && two.italic());
    // A font number never defined with /fs gives back the base font unchanged. Both heads compared
    // next have seven lines, but the first has five lines in 20-point font 1 and two in 12-point
    // font 2, against seven lines in 12-point font 2.
    QCOMPARE(codes.font(3, base), base);
    // Font 1 is higher than font 2: the head's height follows its fonts.
    QVERIFY(codes.height(base, 600) >
            PrintCodes(QStringLiteral("/fz\"12\"/fs2/f2a/nb/nc/nd/ne/nf/ng")).height(base, 600));
}

void TestPrintCodes::unknownCodesPrintAsTheyAre_data() {
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << "Furnace 1"
                                << "l0:Furnace 1";
    QTest::newRow("unknown code") << "a/xb"
                                  << "l0:a/xb";
    QTest::newRow("slash at the end") << "50/"
                                      << "l0:50/";
    QTest::newRow("unknown font code") << "/fqz"
                                       << "l0:/fqz";
    // An unclosed quoted font name leaves no visible piece, so the row expects the empty string.
    QTest::newRow("unclosed font name") << "/fn\"Arial/cX"
                                        << "";
    // /l and /r on one line make two pieces rather than two lines; with no /f selected, the font
    // number is 0.
    QTest::newRow("left and right on one line") << "/lA/rB"
                                                << "l0:A|r0:B";
}

void TestPrintCodes::unknownCodesPrintAsTheyAre() {
    QFETCH(QString, codes);
    QFETCH(QString, shown);
    const PrintCodes parsed(codes);
    // A code string that yields no line at all is compared as the empty string, the same as a line
    // with only blank pieces.
    QCOMPARE(parsed.lines().isEmpty() ? QString() : Shown(parsed.lines()[0], 1), shown);
}

void TestPrintCodes::headAndFootTakeRoomFromTheRows() {
    QTemporaryDir dir;
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setOutputFileName(dir.filePath("t.pdf"));
    kq::GridData grid(400, 2);
    for (int row = 1; row <= 400; ++row)
        grid.setRowTexts(row, 1, {"25.0", "OK"});
    kq::GridTableModel model(&grid);
    kq::TablePrinter printer(&model);
    // All three page counts use the same A4 device, so they can be compared; each head and foot of
    // six /n in a 20-point font takes rows off every page.
    const int plain = printer.pageCount(&device);
    printer.setPageHead(QStringLiteral("/fz\"20\"/fs1/f1/cHead/n/n/n/n/n/n"));
    const int withHead = printer.pageCount(&device);
    printer.setPageFoot(QStringLiteral("/fz\"20\"/fs1/f1/cFoot/n/n/n/n/n/n"));
    const int withBoth = printer.pageCount(&device);
    QVERIFY2(plain < withHead && withHead < withBoth,
             qPrintable(QStringLiteral("%1 %2 %3").arg(plain).arg(withHead).arg(withBoth)));
    // Pages 2 .. 3 only.
    QVERIFY(printer.print(&device, 2, 3));
    QFile file(dir.filePath("t.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each PDF page object carries "/Type /Page"; the \b keeps the page tree's "/Type /Pages" out
    // of the count.
    QCOMPARE(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")), 2);
    // A range past the last page prints nothing, not an empty sheet.
    QVERIFY(!printer.print(&device, withBoth + 1, withBoth + 5));
}

QTEST_MAIN(TestPrintCodes)
#include "tst_print_codes.moc"
