// The chunked file download through the local data service: the chunk requests, the file written,
// the progress dialog with its texts, cancel and stop, failed calls and answers that cannot be used.
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "service/fileDownloader.h"

#include "soapDataService2SoapProxy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

// A missing or unreadable file gives an empty array, so a comparison with the expected bytes
// simply fails.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Watches the progress dialogs of a download as a user would see them, from a timer that fires in
// the download's event processing: the label texts in the order shown, the dialog's range, title
// and width; it cancels the dialog, or calls stop(), once a label text is shown.
class DialogWatcher : public QObject
{
public:
    enum Action { None, Cancel, Stop };

    // A zero-interval timer fires each time the event loop runs, which includes the event
    // processing inside the download's run().
    DialogWatcher(fileDownloader* downloader, Action action, const QString& actionAtLabel)
        : m_Downloader(downloader), m_Action(action), m_ActionAtLabel(actionAtLabel)
    {
        connect(&m_Timer, &QTimer::timeout, this, &DialogWatcher::look);
        m_Timer.start(0);
    }

    QStringList labels;
    int maximum = -1;
    int width = -1;
    QString title;
    bool modal = false;

private:
    // Looks at every visible progress dialog; the last one seen sets the recorded range, width,
    // title and modality.
    void look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            maximum = dialog->maximum();
            width = dialog->width();
            title = dialog->windowTitle();
            modal = dialog->isModal();
            // A label is recorded only when it changes, so repeated ticks on the same dialog do
            // not repeat it.
            if (labels.isEmpty() || labels.last() != dialog->labelText())
                labels.append(dialog->labelText());
            if (m_Action != None && dialog->labelText() == m_ActionAtLabel) {
                if (m_Action == Cancel)
                    dialog->cancel();
                else
                    m_Downloader->stop();
                // Cleared after acting, so a cancel or stop happens at most once.
                m_Action = None;
            }
        }
    }

    fileDownloader* m_Downloader;
    Action m_Action;
    QString m_ActionAtLabel;
    QTimer m_Timer;
};

// Sizes in whole kilobytes, as the dialog shows them; the data rows give worked values.
QString label(const QString& name, int downloadedKB, int sizeKB)
{
    return QStringLiteral("Filename: %1\nDownloaded: %2 of %3 KB").arg(name).arg(downloadedKB).arg(sizeKB);
}

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void downloadsInChunks_data();
    void downloadsInChunks();
    void emptyFile();
    void cancelAndStop_data();
    void cancelAndStop();
    void failedCallsAreLoggedAndFail();
    void unusableAnswersFail_data();
    void unusableAnswersFail();

private:
    // A file of that many bytes in the service's store, under "Downloads/"; answers its bytes.
    QByteArray storeFile(const QString& name, int size)
    {
        // The generator is seeded with the size, so the content is the same on every run; any
        // write failure gives an empty array, which the caller's size check catches.
        QDir().mkpath(m_Service.storeFolder() + QStringLiteral("/Downloads"));
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(size);
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        QFile file(m_Service.storeFolder() + QStringLiteral("/Downloads/") + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
            return QByteArray();
        return bytes;
    }
    // How often the service was asked for that chunk of the file.
    int chunkRequests(const QString& name, int chunk, int chunkSize) const
    {
        // Counts downloadFileGZip calls whose arguments were this path, chunk index and chunk
        // size, as the service recorded them.
        return m_Service.operationsReceiving(QStringLiteral("Downloads/%1 %2 %3").arg(name).arg(chunk).arg(chunkSize))
            .count(QStringLiteral("downloadFileGZip"));
    }
    QStringList logLines() const
    {
        // The service's run-time log rows about the downloader, in the order they were logged.
        return SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                                QStringLiteral("select LogMessage from RunTimeLog where LogMessage like"
                                               " '%fileDownloader%' order by LogID"));
    }

    DevService m_Service;
    QTemporaryDir m_Local;
    QWidget m_Window;
    // The retry delays asked for, recorded instead of waited.
    QList<int> m_Waits;
};

void TestFileDownloader::initTestCase()
{
    QString error;
    // start fills error with the reason when the service cannot start.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Local.isValid());
    QVERIFY(m_Service.connectProgram());
    // Retries record their delay here instead of sleeping, so the tests run fast and can check
    // each delay.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
}

void TestFileDownloader::init()
{
    m_Waits.clear();
    // Faults injected by one test must not reach the next.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestFileDownloader::cleanupTestCase()
{
    // Puts the real wait back before the settings are reset.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestFileDownloader::downloadsInChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("showProgress");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("maximum");

    const QString name = QStringLiteral("plan.pdf");
    // For 250000 bytes in chunks of 100000: three chunks, a size of 250000/1024 = 244 KB, labels
    // at 0, 100000/1024 = 97 and 200000/1024 = 195 KB, and a range of 3. A single chunk, or
    // showProgress false, shows no dialog, so no label and range -1.
    QTest::newRow("three chunks with progress")
        << 250000 << true << QStringList{label(name, 0, 244), label(name, 97, 244), label(name, 195, 244)} << 3;
    QTest::newRow("three chunks without progress") << 250000 << false << QStringList() << -1;
    QTest::newRow("one chunk") << 100000 << true << QStringList() << -1;
    // 200001 bytes still need three chunks, the last of one byte; the size shows as 195 KB.
    QTest::newRow("a last chunk of one byte")
        << 200001 << true << QStringList{label(name, 0, 195), label(name, 97, 195), label(name, 195, 195)} << 3;
}

void TestFileDownloader::downloadsInChunks()
{
    QFETCH(int, size);
    QFETCH(bool, showProgress);
    QFETCH(QStringList, labels);
    QFETCH(int, maximum);

    // A name per data row keeps one row's request counts apart from another's.
    const QString name = QStringLiteral("plan-%1.pdf").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QByteArray bytes = storeFile(name, size);
    QCOMPARE(bytes.size(), size);
    const QString local = m_Local.filePath(QStringLiteral("plan.pdf"));
    // A local file left by an earlier row would otherwise still be there.
    QFile::remove(local);

    fileDownloader downloader(&m_Window, QStringLiteral("Downloads/") + name, local, 100000,
                              QStringLiteral("Download"));
    downloader.m_ShowProgress = showProgress;
    downloader.m_EmitSignal = true;
    QSignalSpy ends(&downloader, &fileDownloader::actionEnds);
    DialogWatcher watcher(&downloader, DialogWatcher::None, QString());
    downloader.run();

    QCOMPARE(downloader.m_Status, int(fileDownloader::StatusDone));
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.at(0).at(0).toInt(), int(fileDownloader::StatusDone));
    QVERIFY(readAll(local) == bytes);
    // Chunk count by ceiling division: (250000 + 99999) / 100000 = 3. The loop also checks the
    // index one past the last chunk, which must never have been asked for.
    const int chunks = (size + 99999) / 100000;
    for (int chunk = 0; chunk <= chunks; ++chunk)
        QCOMPARE(chunkRequests(name, chunk, 100000), chunk < chunks ? 1 : 0);
    QCOMPARE(watcher.labels, labels);
    QCOMPARE(watcher.maximum, maximum);
    if (!labels.isEmpty()) {
        QCOMPARE(watcher.title, QStringLiteral("Download"));
        QCOMPARE(watcher.width, 400);
        QVERIFY(watcher.modal);
    }
    // The dialog is gone when run() returns.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog*>(widget));
    // A clean download never waits for a retry and logs nothing.
    QVERIFY(m_Waits.isEmpty());
    QVERIFY(logLines().isEmpty());
}

void TestFileDownloader::emptyFile()
{
    // An older file with the same local name shows what happens to it.
    storeFile(QStringLiteral("empty.txt"), 0);
    const QString local = m_Local.filePath(QStringLiteral("empty.txt"));
    QFile old(local);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file of the same name");
    old.close();

    fileDownloader downloader(&m_Window, QStringLiteral("Downloads/empty.txt"), local, 100000,
                              QStringLiteral("Download"));
    DialogWatcher watcher(&downloader, DialogWatcher::None, QString());
    downloader.run();

    QCOMPARE(downloader.m_Status, int(fileDownloader::StatusDone));
    // After an empty download no local file remains, not even the older one.
    QVERIFY(!QFile::exists(local));
    // One request for chunk 0 gets the empty answer; there is no second.
    QCOMPARE(chunkRequests(QStringLiteral("empty.txt"), 0, 100000), 1);
    QCOMPARE(chunkRequests(QStringLiteral("empty.txt"), 1, 100000), 0);
    QVERIFY(watcher.labels.isEmpty());
}

void TestFileDownloader::cancelAndStop_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("chunksAsked");
    QTest::addColumn<int>("endSignals");

    // A cancel is seen after the next chunk has been written; a stop before the next request.
    QTest::newRow("cancel after the first chunk")
        << int(DialogWatcher::Cancel) << int(fileDownloader::StatusCancelled) << 2 << 0;
    QTest::newRow("stop after the first chunk")
        << int(DialogWatcher::Stop) << int(fileDownloader::StatusStopped) << 1 << 1;
}

void TestFileDownloader::cancelAndStop()
{
    QFETCH(int, action);
    QFETCH(int, status);
    QFETCH(int, chunksAsked);
    QFETCH(int, endSignals);

    const QString name = QStringLiteral("interrupted-%1.bin").arg(action);
    const QByteArray bytes = storeFile(name, 250000);
    const QString local = m_Local.filePath(name);

    fileDownloader downloader(&m_Window, QStringLiteral("Downloads/") + name, local, 100000,
                              QStringLiteral("Download"));
    downloader.m_EmitSignal = true;
    QSignalSpy ends(&downloader, &fileDownloader::actionEnds);
    // The action fires once the dialog shows 97 of 244 KB, the label shown after the first chunk.
    DialogWatcher watcher(&downloader, DialogWatcher::Action(action), label(name, 97, 244));
    downloader.run();

    QCOMPARE(downloader.m_Status, status);
    QCOMPARE(ends.count(), endSignals);
    for (int chunk = 0; chunk < 3; ++chunk)
        QCOMPARE(chunkRequests(name, chunk, 100000), chunk < chunksAsked ? 1 : 0);
    // What was written stays.
    QVERIFY(readAll(local) == bytes.left(chunksAsked * 100000));
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog*>(widget));
}

void TestFileDownloader::failedCallsAreLoggedAndFail()
{
    storeFile(QStringLiteral("failing.bin"), 250000);
    const QString local = m_Local.filePath(QStringLiteral("failing.bin"));
    QFile old(local);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file of the same name");
    old.close();
    // Lines already in the log are skipped when the new ones are compared.
    const int logged = logLines().size();
    // Every call fails: the chunk is tried three times in all, with a wait of 1000 ms between
    // attempts, two waits in all.
    QVERIFY(m_Service.injectFault(QStringLiteral("downloadFileGZip fail 3")));

    fileDownloader downloader(&m_Window, QStringLiteral("Downloads/failing.bin"), local, 100000,
                              QStringLiteral("Download"));
    downloader.run();

    QCOMPARE(downloader.m_Status, int(fileDownloader::StatusFailed));
    // No local file remains after the failure, the older one included.
    QVERIFY(!QFile::exists(local));
    // A service fault reaches the proxy as a client fault of SOAP 1.2.
    const QString line = QStringLiteral("QVX: Error in fileDownloader::run() = %1").arg(SOAP_CLI_FAULT);
    QCOMPARE(logLines().mid(logged), QStringList({line, line, line}));
    QCOMPARE(m_Waits, QList<int>({1000, 1000}));

    // Two failed calls of a chunk are tried again; the third call of the chunk succeeds.
    m_Waits.clear();
    QVERIFY(m_Service.injectFault(QStringLiteral("downloadFileGZip fail 2")));
    // The same downloader is run again, now against two failures.
    downloader.run();
    QCOMPARE(downloader.m_Status, int(fileDownloader::StatusDone));
    // This time the whole file is written.
    QCOMPARE(readAll(local).size(), 250000);
    QCOMPARE(m_Waits, QList<int>({1000, 1000}));
}

void TestFileDownloader::unusableAnswersFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");

    // The first three rows store a file but spoil the answer; the last stores no file at all.
    QTest::newRow("success without data") << "omitted.bin" << "downloadFileGZip omit";
    QTest::newRow("page that cannot be inflated") << "truncated.bin" << "downloadFileGZip truncate";
    QTest::newRow("record cut short") << "cut.bin" << "downloadFileGZip cut";
    QTest::newRow("no such file") << "missing.bin" << "";
}

void TestFileDownloader::unusableAnswersFail()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);

    if (!fault.isEmpty()) {
        storeFile(name, 250000);
        QVERIFY(m_Service.injectFault(fault));
    }
    const QString local = m_Local.filePath(name);

    fileDownloader downloader(&m_Window, QStringLiteral("Downloads/") + name, local, 100000,
                              QStringLiteral("Download"));
    downloader.run();

    QCOMPARE(downloader.m_Status, int(fileDownloader::StatusFailed));
    // Nothing is left on disk after an answer that cannot be used.
    QVERIFY(!QFile::exists(local));
    // An answer is not asked for again: the first chunk was asked once.
    if (!fault.isEmpty())
        QCOMPARE(chunkRequests(name, 0, 100000), 1);
}

QTEST_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
