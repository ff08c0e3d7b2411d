// The update dialog and the download of the setup package: what arrives, what is kept, what is said.
#include "shell/HttpDownload.h"
#include "shell/Update.h"
#include "support/PromptRecorder.h"
#include "support/RecordingHttpServer.h"
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

// Builds one canned server answer with the given status and body, typed as raw bytes. download()
// enqueues the package's answer first and the checksum's second, which matches the order in which
// it checks the two requests.
RecordingHttpServer::Answer answer(int status, const QByteArray& body)
{
    RecordingHttpServer::Answer a;
    a.status = status;
    a.contentType = "application/octet-stream";
    a.body = body;
    return a;
}

// The package is 20000 bytes of the pattern i*7 mod 251: bytes 0, 7, 14 and so on, with byte 36
// being 252 mod 251 = 1. Every call gives the same bytes, so a saved copy can be compared with a
// fresh one.
QByteArray package()
{
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data.append(static_cast<char>(i * 7 % 251));
    return data;
}

// Builds one checksum-file line: the lower-case hex SHA-256 of the data, two spaces, the file name
// and a newline.
QByteArray checksumLine(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + "  qvx64_5.4.6.deb\n";
}

} // namespace

// Each _data slot feeds one run per row to the test slot of the same name.
class TestUpdateDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void download_data();
    void download();
    void refusedBeforeAnyRequest_data();
    void refusedBeforeAnyRequest();
    void quitCancels();
    void progressInKilobytes();
    void updateDialog_data();
    void updateDialog();
};

// The name and version set here come back in the checks: the expected user-agent header is "name
// version", and a failure prompt is titled with the name.
void TestUpdateDownload::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.4"));
}

// A single status ends the run after the package request, and a second status answers the checksum
// request, so requests is 1 or 2.
void TestUpdateDownload::download_data()
{
    QTest::addColumn<QList<int>>("statuses");      // of the package and, when asked, its checksum
    QTest::addColumn<QByteArray>("checksum");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");          // the start of the one message shown; empty for none

    const QByteArray data = package();
    QTest::newRow("complete and verified") << QList<int>{200, 200} << checksumLine(data) << true << 2 << QString();
    // toUpper also turns the file name in the line to capitals, and the download still succeeds.
    QTest::newRow("checksum in capitals") << QList<int>{200, 200} << checksumLine(data).toUpper() << true << 2
                                          << QString();
    // The line holds the hash of the bytes "other", so the package arrives whole but fails the
    // comparison and is not kept.
    QTest::newRow("checksum of another file")
        << QList<int>{200, 200} << checksumLine("other") << false << 2
        << "Download failed: the file does not match the checksum published for it.";
    // The package arrives with 200 but the checksum request gets 404, so the run still makes two
    // requests and fails.
    QTest::newRow("no checksum published") << QList<int>{200, 404} << QByteArray() << false << 2
                                           << "Download failed: no checksum is published for the file.";
    // A 302 is not followed: no second request is made.
    QTest::newRow("redirect is no download") << QList<int>{302} << QByteArray() << false << 1
                                             << "Download failed: the server answered 302";
    // Only the common prefix is fixed; the rest of these messages is not checked.
    QTest::newRow("not found") << QList<int>{404} << QByteArray() << false << 1 << "Download failed: ";
    QTest::newRow("server error") << QList<int>{500} << QByteArray() << false << 1 << "Download failed: ";
}

void TestUpdateDownload::download()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QByteArray, checksum);
    QFETCH(bool, succeeds);
    QFETCH(int, requests);
    QFETCH(QString, message);

    RecordingHttpServer server;
    // The checksum answer is queued only for rows with a second status.
    server.enqueue(answer(statuses.at(0), package()));
    if (statuses.size() > 1)
        server.enqueue(answer(statuses.at(1), checksum));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("qvx64_5.4.6.deb"));
    // An earlier file of that name goes before the download starts, whatever its outcome.
    QFile old(local);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older package");
    old.close();
    PromptRecorder prompts;

    const QString url = server.url(QStringLiteral("127.0.0.1")).section(QLatin1Char('/'), 0, 2)
        + QStringLiteral("/QVXSetup/qvx64_5.4.6.deb");
    HttpDownload dialog(nullptr, url, local, QStringLiteral("Downloading QVX Setup File"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Downloading QVX Setup File"));
    // The status names the file before exec starts the download.
    QCOMPARE(dialog.statusText(), QStringLiteral("Downloading qvx64_5.4.6.deb"));
    // exec runs until the dialog ends itself on success or failure; no timer closes it here.
    const int result = dialog.exec();

    QCOMPARE(dialog.succeeded(), succeeds);
    // The dialog's result follows succeeded(): it is Accepted only for a verified download.
    QCOMPARE(result, succeeds ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // After every failure the local file is gone, including the older package written above.
    QCOMPARE(QFile::exists(local), succeeds);
    if (succeeds) {
        QFile file(local);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file equals the package, so none of the 16 bytes of older content is left in
        // it.
        QCOMPARE(file.readAll(), package());
    }
    const QList<RecordingHttpServer::Request> received = server.requests();
    // The exact count shows that no checksum is asked for after a failed package.
    QCOMPARE(received.size(), requests);
    QCOMPARE(received.at(0).path, QByteArray("/QVXSetup/qvx64_5.4.6.deb"));
    QCOMPARE(received.at(0).headers.value("user-agent"), QByteArray("Quorvel Explorer 5.4"));
    if (requests > 1)
        QCOMPARE(received.at(1).path, QByteArray("/QVXSetup/qvx64_5.4.6.deb.sha256"));
    if (message.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        // startsWith allows detail after the expected text; QVERIFY2 prints the whole message when
        // the check fails.
        QVERIFY2(prompts.messages.first().text.startsWith(message), qPrintable(prompts.messages.first().text));
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Information);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    }
}

// The placeholders <server> and <local> name values that exist only once the server and the
// temporary folder do; the test slot replaces them.
void TestUpdateDownload::refusedBeforeAnyRequest_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("writableFolder");
    QTest::addColumn<QString>("message");
    // The address uses plain http and points at a host other than the loopback server, and it is
    // refused before any connection.
    QTest::newRow("plain http to another host")
        << "http://setup.quorvel.example/QVXSetup/qvx64_5.4.6.deb" << true
        << "Download failed: only https addresses are downloaded from, not "
           "http://setup.quorvel.example/QVXSetup/qvx64_5.4.6.deb.";
    // The subfolder "missing" is never created, so the local file cannot be opened for writing.
    QTest::newRow("local file cannot be written")
        << "<server>/QVXSetup/qvx64_5.4.6.deb" << false << "Unable to save the file:\n<local>\n";
}

void TestUpdateDownload::refusedBeforeAnyRequest()
{
    QFETCH(QString, url);
    QFETCH(bool, writableFolder);
    QFETCH(QString, message);

    RecordingHttpServer server;
    QTemporaryDir dir;
    const QString local = writableFolder ? dir.filePath(QStringLiteral("qvx64_5.4.6.deb"))
                                         : dir.filePath(QStringLiteral("missing/qvx64_5.4.6.deb"));
    url.replace(QStringLiteral("<server>"), server.url().section(QLatin1Char('/'), 0, 2));
    message.replace(QStringLiteral("<local>"), local);
    PromptRecorder prompts;

    HttpDownload dialog(nullptr, url, local, QStringLiteral("Downloading QVX Setup File"));
    // A download that fails at once ends the dialog; a watchdog would close a dialog left open.
    bool hung = false;
    // The watchdog accepts after 5 seconds, so a hang fails the Rejected comparison below instead
    // of blocking the run.
    QTimer::singleShot(5000, &dialog, [&]() {
        hung = true;
        dialog.done(QDialog::Accepted);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!hung);
    QVERIFY(!dialog.succeeded());
    QVERIFY(!QFile::exists(local));
    // The recording server saw nothing: both refusals happen before a request is sent.
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages.first().text.startsWith(message), qPrintable(prompts.messages.first().text));
}

void TestUpdateDownload::quitCancels()
{
    RecordingHttpServer server;
    server.enqueue(answer(200, package()));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("qvx64_5.4.6.deb"));
    PromptRecorder prompts;

    HttpDownload dialog(nullptr, server.url().section(QLatin1Char('/'), 0, 2) + QStringLiteral("/qvx64_5.4.6.deb"),
        local, QStringLiteral("Downloading QVX Setup File"));
    // Quit is pressed as soon as the request is on its way.
    QTimer::singleShot(0, &dialog, [&]() {
        // By the time the event loop runs this, the local file already exists, so it is created
        // before the request goes out.
        QVERIFY(QFile::exists(local));
        // Clicking the button found by its object name takes the same path as a user's click.
        dialog.findChild<QPushButton*>(QStringLiteral("quitButton"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.succeeded());
    // Cancelling sets this status and removes the partial file but shows no prompt, unlike the
    // failures above.
    QCOMPARE(dialog.statusText(), QStringLiteral("Download canceled."));
    QVERIFY(!QFile::exists(local));
    QVERIFY(prompts.messages.isEmpty());
}

// exec is never called here, so the address is never contacted; progress is fed to the dialog
// directly.
void TestUpdateDownload::progressInKilobytes()
{
    PromptRecorder prompts;
    QTemporaryDir dir;
    HttpDownload dialog(nullptr, QStringLiteral("https://setup.test/x.deb"), dir.filePath(QStringLiteral("x.deb")),
        QStringLiteral("t"));
    // 1536 of 10240 bytes show as 1 of 10 KB: both are divided by 1024, and 1.5 is cut down to 1,
    // not rounded up.
    dialog.updateDownloadProgress(1536, 10240);
    QCOMPARE(dialog.progressText(), QStringLiteral("Downloaded: 1 of 10 KB"));
    saveScreenshot(&dialog, QStringLiteral("download-dialog.png"));
    dialog.updateDownloadProgress(10240, 10240);
    QCOMPARE(dialog.progressText(), QStringLiteral("Downloaded: 10 of 10 KB"));
}

// An empty message selects the built-in notes. Otherwise the HTML given is shown, which is checked
// through a plain-text fragment of it.
void TestUpdateDownload::updateDialog_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("result");
    QTest::newRow("built-in notes, OK") << QString() << "buttonOk"
                                        << "A required update of Quorvel Explorer 5.4.5 is available."
                                        << int(QDialog::Accepted);
    // "fixes the legend." follows the closing </b>, so the markup contains it as a substring.
    QTest::newRow("release notes, Abort") << "<p>Version <b>5.4.6</b> fixes the legend.</p>" << "buttonCancel"
                                          << "fixes the legend." << int(QDialog::Rejected);
}

void TestUpdateDownload::updateDialog()
{
    QFETCH(QString, message);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(int, result);

    // The dialog's title and fixed size are checked before any notes are set.
    Update dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvel Explorer Update"));
    QCOMPARE(dialog.size(), QSize(746, 461));
    dialog.setReleaseMessage(message);
    QVERIFY(dialog.notesHtml().contains(shown));
    if (message.isEmpty()) {
        // The built-in notes link to the release-notes document under the download path.
        QVERIFY(dialog.notesHtml().contains(QStringLiteral("/download/document/QVXReleaseNotes.htm")));
        saveScreenshot(&dialog, QStringLiteral("update-dialog.png"));
    }
    // The zero-delay timer fires once exec's event loop is running, so the click ends the dialog
    // with that button's result: buttonOk gives Accepted, buttonCancel gives Rejected.
    QTimer::singleShot(0, &dialog, [&]() { dialog.findChild<QPushButton*>(button)->click(); });
    QCOMPARE(dialog.exec(), result);
}

QTEST_MAIN(TestUpdateDownload)
#include "tst_updatedownload.moc"
