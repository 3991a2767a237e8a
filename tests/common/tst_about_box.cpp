/*
 * Tests the About box against a recording shell: the text, picture and fixed frame it shows, that
 * only a left click on the home page label reaches the shell, and that Close hides the box as
 * accepted.
 */
#include "recording_shell.h"

#include "common/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using kq::AboutBox;

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramAndItsLink();
    void linkClickGoesToTheShellAndTheBoxStays();
    void closeClosesTheBox();
};

void TestAboutBox::showsTheProgramAndItsLink() {
    RecordingShell shell;
    AboutBox box("KQ Graph Viewer ZJ1.0.0", shell);
    box.show();
    QCOMPARE(box.windowTitle(), QString("About"));
    QCOMPARE(box.Label1->text(), QString("KQ Graph Viewer ZJ1.0.0"));
    // The alignment is a flag set; the mask checks that horizontal centring is among its flags.
    QVERIFY(box.Label1->alignment() & Qt::AlignHCenter);
    QCOMPARE(box.lblHomePage->text(), AboutBox::kHomePage);
    QVERIFY(box.lblHomePage->font().underline());
    QCOMPARE(box.lblHomePage->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.btnClose->text(), QString("&Close"));
    QVERIFY(!box.Image1->pixmap().isNull());
    // A fixed border: no resizing, no minimise or maximise box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(shell.calls.isEmpty());
}

void TestAboutBox::linkClickGoesToTheShellAndTheBoxStays() {
    RecordingShell shell;
    AboutBox box("KQ ZJ1.1.2", shell);
    box.show();
    // Neither a click beside the link nor a right click on it may reach the shell.
    QTest::mouseClick(box.Label1, Qt::LeftButton); // not the link
    QTest::mouseClick(box.lblHomePage, Qt::RightButton);
    QVERIFY(shell.calls.isEmpty());
    QTest::mouseClick(box.lblHomePage, Qt::LeftButton);
    QCOMPARE(shell.calls, QStringList{"link|" + AboutBox::kHomePage});
    // Following the link leaves the box open.
    QVERIFY(box.isVisible());
}

void TestAboutBox::closeClosesTheBox() {
    RecordingShell shell;
    AboutBox box("KQ ZJ1.1.2", shell);
    box.show();
    QTest::mouseClick(box.btnClose, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // Close ends the box as accepted, not rejected.
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QVERIFY(shell.calls.isEmpty());
}

// QTEST_MAIN supplies main, which creates the application and runs each private slot as a test.
QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
