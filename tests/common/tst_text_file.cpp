#include "common/text_file.h"

#include "tests/support/file_size_limit.h"

#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void splitLines_data();
    void splitLines();
    void koreanRoundTrip();
    void writesCrLfInCodePage949();
    void readsLfOnlyFile();
    void missingFileReadsNothing();
    void failedWriteReportsAndKeepsOldFile();
    void shortWriteKeepsOldFile();
};

void TestTextFile::splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty line kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("mixed") << "a\nb\r\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestTextFile::splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(kq::SplitLines(text), lines);
}

void TestTextFile::koreanRoundTrip() {
    // "불량" in code page 949 is BA D2 B7 AE; a backslash must stay a backslash (not a won sign).
    const QByteArray bytes = kq::EncodeCp949(QStringLiteral("불량 C:\\KQ_DATA"));
    QCOMPARE(bytes, QByteArray("\xBA\xD2\xB7\xAE C:\\KQ_DATA"));
    QCOMPARE(kq::DecodeCp949(bytes), QStringLiteral("불량 C:\\KQ_DATA"));
}

void TestTextFile::writesCrLfInCodePage949() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.INI");
    QVERIFY(kq::WriteTextLines(path, {"O\t가", "", "9600"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("O\t\xB0\xA1\r\n\r\n9600\r\n"));
}

void TestTextFile::readsLfOnlyFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("b.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("O\t\xB0\xA1\n \n");
    file.close();
    const auto lines = kq::ReadTextLines(path);
    QVERIFY(lines.has_value());
    QCOMPARE(*lines, (QStringList{"O\t가", " "}));
}

void TestTextFile::missingFileReadsNothing() {
    QString error;
    QVERIFY(!kq::ReadTextLines("/nonexistent/KQ/none.CFG", &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestTextFile::failedWriteReportsAndKeepsOldFile() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!kq::WriteTextLines(dir.filePath("missing/x.CFG"), {"1"}, &error));
    QVERIFY(!error.isEmpty());

    // A directory stands where the file should go: the write fails and the directory stays.
    QVERIFY(QDir(dir.path()).mkdir("taken"));
    QVERIFY(!kq::WriteTextLines(dir.filePath("taken"), {"1"}, &error));
    QVERIFY(QFileInfo(dir.filePath("taken")).isDir());
}

// The disk fills in the middle of the file: the old file stays whole and the failure is told, where a
// buffered QSaveFile would put the first bytes in its place and report success.
void TestTextFile::shortWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("SetEnv.INI");
    QVERIFY(kq::WriteTextLines(path, {"O\told"}));
    QString error;
    bool written = true;
    {
        const FileSizeLimit full(8);
        written = kq::WriteTextLines(path, {"O\tnew meter", "X\t"}, &error);
    }
    QVERIFY(!written);
    QCOMPARE(error, QString("only 8 of 17 bytes could be written"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("O\told\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"SetEnv.INI"});
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
