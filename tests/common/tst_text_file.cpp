#include "common/text_file.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/special_files.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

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
    void writerReplacesOnlyARegularFile_data();
    void writerReplacesOnlyARegularFile();
    void readerTakesOnlyARegularFile_data();
    void readerTakesOnlyARegularFile();
    void readerNeverOpensAFifo();
    void descriptorRefusesAFifoWithoutWaiting_data();
    void descriptorRefusesAFifoWithoutWaiting();
    void readerBound_data();
    void readerBound();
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

// Whatever stands in the file's place that is not a regular file is refused and left as it was, and so
// is what a link points to: through a link the write would land elsewhere (as root, on a device).
void TestTextFile::writerReplacesOnlyARegularFile_data() {
    QTest::addColumn<Placed>("placed");
    AddPlacedRows("Comm.CFG");
}

void TestTextFile::writerReplacesOnlyARegularFile() {
    QFETCH(Placed, placed);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("CFG") && QDir(dir.path()).mkdir("aside"));
    const QString path = dir.filePath("CFG/Comm.CFG");
    QVERIFY(PlaceAt(placed, path, dir.filePath("aside")));
    const QStringList before = TreeState(dir.path());
    QString error;
    QVERIFY(!kq::WriteFileWhole(path, "COM1\r\n", &error));
    QCOMPARE(error, RefusalOf(placed));
    QCOMPARE(TreeState(dir.path()), before);
}

// A FIFO is never opened for reading (it would wait for a writer), nor a device (/dev/zero never
// ends); a link to a regular file is read.
void TestTextFile::readerTakesOnlyARegularFile_data() {
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("link to a device") << Placed::DeviceLink << "the path is a device, not a regular file";
    QTest::newRow("link to a file elsewhere") << Placed::OutsideLink << "";
    QTest::newRow("FIFO") << Placed::Fifo << "the path is a FIFO, not a regular file";
    QTest::newRow("folder") << Placed::Folder << "the path is a folder, not a regular file";
}

void TestTextFile::readerTakesOnlyARegularFile() {
    QFETCH(Placed, placed);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("XAngle.CFG");
    QVERIFY(PlaceAt(placed, path, dir.path()));
    QString told;
    const auto bytes = kq::ReadBoundedFile(path, 1024, &told);
    QCOMPARE(told, error);
    QCOMPARE(bytes.has_value(), error.isEmpty());
    if (bytes)
        QCOMPARE(*bytes, QByteArray("outside\r\n"));
}

namespace {

// Runs `call` in a child process that the system ends after five seconds: the text it gave, or nothing
// when it had to be ended (it waited).
std::optional<QString> RunBounded(const std::function<QString()>& call) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        const QByteArray text = call().toUtf8();
        const bool told = ::write(channel[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(told ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char piece[256];
    for (ssize_t got; (got = ::read(channel[0], piece, sizeof piece)) > 0;)
        text.append(piece, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(text);
}

} // namespace

// A writer waits on a FIFO until someone opens it for reading; the reader must not be the one, nor look
// inside: the FIFO is refused before it is opened.
void TestTextFile::readerNeverOpensAFifo() {
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("SetEnv.INI"));
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(opens >= 0 && ::inotify_add_watch(opens, fifo.constData(), IN_OPEN) >= 0);
    const pid_t writer = ::fork();
    if (writer == 0)
        ::_exit(::open(fifo.constData(), O_WRONLY) >= 0 ? 0 : 1);
    QVERIFY(writer > 0);

    QString error;
    const bool read = kq::ReadBoundedFile(dir.filePath("SetEnv.INI"), 1024, &error).has_value();
    char event[sizeof(inotify_event) + 256];
    const bool opened = ::read(opens, event, sizeof event) > 0;
    ::close(opens);
    int status = 0;
    const bool writerWaits = ::waitpid(writer, &status, WNOHANG) == 0;
    ::kill(writer, SIGKILL);
    ::waitpid(writer, &status, 0);
    QVERIFY(!read);
    QCOMPARE(error, QString("the path is a FIFO, not a regular file"));
    QVERIFY(!opened);
    QVERIFY(writerWaits);
}

// Opened without waiting for a writer (or a reader), then refused.
void TestTextFile::descriptorRefusesAFifoWithoutWaiting_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("error");
    QTest::newRow("for reading") << O_RDONLY << int(QIODevice::ReadOnly)
                                 << "the path is a FIFO, not a regular file";
    // As the recorder opens its data file: with nobody reading the FIFO, the open itself fails.
    QTest::newRow("for appending") << (O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW)
                                   << int(QIODevice::WriteOnly | QIODevice::Append)
                                   << "No such device or address";
}

void TestTextFile::descriptorRefusesAFifoWithoutWaiting() {
    QFETCH(int, flags);
    QFETCH(int, mode);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("KQ_01.KQD");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    const auto told = RunBounded([&]() {
        QFile file;
        QString reason;
        return kq::OpenRegularDescriptor(file, path, flags, QIODevice::OpenMode(mode), &reason)
                   ? QStringLiteral("opened")
                   : reason;
    });
    QVERIFY2(told.has_value(), "the open waited");
    QCOMPARE(*told, error);
}

void TestTextFile::readerBound_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("exactly the bound") << 1024 << true;
    QTest::newRow("one byte more") << 1025 << false;
    QTest::newRow("a 50 MB line") << 50 * 1024 * 1024 << false;
}

void TestTextFile::readerBound() {
    QFETCH(int, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath("YDP.CFG");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
    file.close();
    QString error;
    const auto bytes = kq::ReadBoundedFile(path, 1024, &error);
    QCOMPARE(bytes.has_value(), read);
    QCOMPARE(error, read ? QString() : QString("larger than 1 KB"));
    if (bytes)
        QCOMPARE(bytes->size(), size);
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
