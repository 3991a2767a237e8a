/*
 * Checks how kq::ShellOpen and kq::OpenLink turn a target into requests on a RecordingShell, which
 * records each request as one string of fields joined by "|": start with program, arguments and
 * folder, open, choose, or link. A program is started in its folder, a document goes to open, and
 * a failed open falls back to choose and starts the chosen program with the path as its one
 * argument. A link reaches the shell only as a trimmed http or https address with a host.
 */
#include "recording_shell.h"

#include <QtTest>

class TestShellOpen : public QObject {
    Q_OBJECT
private slots:
    void programStartsDetachedInItsFolder();
    void documentOpensWithItsProgram();
    void failureOffersToChooseAProgram();
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
};

void TestShellOpen::programStartsDetachedInItsFolder() {
    QTemporaryDir dir;
    QFile program(dir.filePath("KQ_Plovix"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The file is marked executable for its owner. The call below names it with ".exe", yet the
    // expected start names the file without it and passes no arguments.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    program.close();
    RecordingShell shell;
    kq::ShellOpen(shell, dir.filePath("KQ_Plovix.exe"), dir.path());
    QCOMPARE(shell.calls, QStringList{"start|" + dir.filePath("KQ_Plovix") + "||" + dir.path()});
}

void TestShellOpen::documentOpensWithItsProgram() {
    RecordingShell shell;
    kq::ShellOpen(shell, "/opt/kq/KQ.pdf", "/opt/kq");
    QCOMPARE(shell.calls, QStringList{"open|/opt/kq/KQ.pdf"});
}

void TestShellOpen::failureOffersToChooseAProgram() {
    RecordingShell shell;
    // The recorded open now fails, and chosen stands for the program picked in the choose step.
    shell.documentsOpen = false;
    shell.chosen = "/usr/bin/okular";
    // A missing viewer: the path is handed, as one argument, to the program the user picks.
    kq::ShellOpen(shell, "/opt/kq/My Help; rm -rf x.chm", "/opt/kq");
    QCOMPARE(shell.calls,
             (QStringList{"open|/opt/kq/My Help; rm -rf x.chm", "choose|/opt/kq/My Help; rm -rf x.chm",
                          "start|/usr/bin/okular|/opt/kq/My Help; rm -rf x.chm|/opt/kq"}));
    shell.calls.clear();
    // An empty choice is a cancel: the open and the choose are still recorded.
    shell.chosen.clear();
    kq::ShellOpen(shell, "/opt/kq/KQ.pdf", "/opt/kq");
    QCOMPARE(shell.calls.size(), 2); // cancelled: nothing started
}

void TestShellOpen::linksOpenOnlyWebAddresses_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened"); // empty: nothing handed to the shell
    QTest::newRow("https") << "https://www.example.com/kq"
                           << "https://www.example.com/kq";
    QTest::newRow("http, blanks around") << " http://www.example.com/ "
                                         << "http://www.example.com/";
    QTest::newRow("local file") << "file:///usr/bin/xterm"
                                << "";
    QTest::newRow("plain path") << "/usr/bin/xterm"
                                << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    QTest::newRow("no host") << "https://"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestShellOpen::linksOpenOnlyWebAddresses() {
    QFETCH(QString, target);
    QFETCH(QString, opened);
    RecordingShell shell;
    kq::OpenLink(shell, target);
    // An empty expectation means the shell got no call at all; otherwise it got exactly one link
    // call with the trimmed address.
    QCOMPARE(shell.calls, opened.isEmpty() ? QStringList() : QStringList{"link|" + opened});
}

QTEST_MAIN(TestShellOpen)
#include "tst_shell_open.moc"
