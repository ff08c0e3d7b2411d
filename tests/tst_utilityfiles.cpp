/*
 * Checks XUtility's file helpers: copying, making folder paths, emptying a folder tree and testing
 * writability. init gives every test a new temporary folder, so no test sees another's files. The
 * copy tests check both the result and what the folder holds afterwards, so a failed copy must
 * leave neither a new target nor a stray temporary file. writeFile and readFile only set up and
 * read back file contents around each call.
 */
#include "app/XUtility.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so callers check existence separately where
    // that matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestUtilityFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void copyFile_data();
    void copyFile();
    void copyMissingSourceCreatesNothing();
    void copyFailureKeepsOldTarget();
    void copyIntoMissingFolderFails();
    void copyOntoItselfKeepsTheFile();
    void makeDirectoryPathCreatesMissingParents();
    void makeDirectoryPathFailures();
    void removeDirectoryContentsEmptiesNestedFolders();
    void removeDirectoryContentsDoesNotFollowLinks();
    void removeDirectoryContentsOfMissingFolder();
    void isFileWritable();

private:
    QString path(const QString& name) const { return m_Dir->filePath(name); }
    // Replaced in init; the previous QTemporaryDir is destroyed at that point and removes its
    // folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestUtilityFiles::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestUtilityFiles::copyFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("targetExists");
    // 40000 bytes of the pattern i*7 mod 251, far larger than the other rows.
    QByteArray large(40000, Qt::Uninitialized);
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    QTest::newRow("empty source") << QByteArray() << false;
    QTest::newRow("one byte") << QByteArray("x") << false;
    QTest::newRow("several buffers") << large << false;
    // The 100000-byte target is longer than the five-byte source, so a copy that did not truncate
    // would leave the target's tail behind.
    QTest::newRow("replaces a longer target") << QByteArray("short") << true;
}

void TestUtilityFiles::copyFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, targetExists);
    writeFile(path("source.bin"), content);
    if (targetExists)
        writeFile(path("target.bin"), QByteArray(100000, 'o'));
    QVERIFY(XUtility::copyFile(path("source.bin"), path("target.bin")));
    QVERIFY(QFile::exists(path("target.bin")));
    QCOMPARE(readFile(path("target.bin")), content);
}

void TestUtilityFiles::copyMissingSourceCreatesNothing()
{
    QVERIFY(!XUtility::copyFile(path("missing.bin"), path("target.bin")));
    QVERIFY(!QFile::exists(path("target.bin")));
    // Hidden entries are listed too, so a leftover temporary file would show.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestUtilityFiles::copyFailureKeepsOldTarget()
{
    // Reading the start of the process's own memory file opens but fails.
    writeFile(path("target.bin"), "previous copy");
    QVERIFY(!XUtility::copyFile(QStringLiteral("/proc/self/mem"), path("target.bin")));
    QCOMPARE(readFile(path("target.bin")), QByteArray("previous copy"));
    // Only target.bin remains, so a failed copy leaves no partial file beside it.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "target.bin" }));
}

void TestUtilityFiles::copyIntoMissingFolderFails()
{
    writeFile(path("source.bin"), "data");
    // copyFile does not create the missing folders of the target path.
    QVERIFY(!XUtility::copyFile(path("source.bin"), path("no/such/folder/target.bin")));
}

void TestUtilityFiles::copyOntoItselfKeepsTheFile()
{
    writeFile(path("report.pdf"), "the only copy");
    // A copy onto the same path reports success and keeps the content.
    QVERIFY(XUtility::copyFile(path("report.pdf"), path("report.pdf")));
    QCOMPARE(readFile(path("report.pdf")), QByteArray("the only copy"));
}

void TestUtilityFiles::makeDirectoryPathCreatesMissingParents()
{
    // x/a exists beforehand, so only b and c are missing.
    QVERIFY(QDir(m_Dir->path()).mkpath("x/a"));
    QVERIFY(XUtility::makeDirectoryPath(path("x/a/b/c")));
    QVERIFY(QFileInfo(path("x/a/b")).isDir());
    QVERIFY(QFileInfo(path("x/a/b/c")).isDir());
    // An existing folder, with or without a trailing separator.
    QVERIFY(XUtility::makeDirectoryPath(path("x/a/b/c/")));
    // The root folder counts as existing.
    QVERIFY(XUtility::makeDirectoryPath(QStringLiteral("/")));
}

void TestUtilityFiles::makeDirectoryPathFailures()
{
    writeFile(path("plain.txt"), "a file, not a folder");
    // A path that runs through a plain file fails.
    QVERIFY(!XUtility::makeDirectoryPath(path("plain.txt/sub")));
    // A volume that takes no new folders, whoever runs the test.
    QVERIFY(!XUtility::makeDirectoryPath(QStringLiteral("/proc/quorvel-test/sub")));
}

void TestUtilityFiles::removeDirectoryContentsEmptiesNestedFolders()
{
    QDir root(path("victim"));
    QVERIFY(root.mkpath("sub/deeper"));
    writeFile(root.filePath("top.txt"), "1");
    writeFile(root.filePath(".hidden"), "2");
    writeFile(root.filePath("sub/a.txt"), "3");
    writeFile(root.filePath("sub/deeper/b.txt"), "4");
    // An empty subfolder has to go as well.
    QVERIFY(root.mkpath("empty"));

    QVERIFY(XUtility::removeDirectoryContents(root.path()));
    QVERIFY(root.exists());
    // Hidden and system entries are listed, so dotfiles and dangling links would show.
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

void TestUtilityFiles::removeDirectoryContentsDoesNotFollowLinks()
{
    QDir outside(path("outside"));
    QVERIFY(outside.mkpath("."));
    writeFile(outside.filePath("keep.txt"), "precious");
    QDir root(path("victim"));
    QVERIFY(root.mkpath("."));
    // One link points to a folder outside and one to a file in it; both must be removed as links,
    // not followed.
    QVERIFY(QFile::link(outside.path(), root.filePath("link-to-outside")));
    QVERIFY(QFile::link(outside.filePath("keep.txt"), root.filePath("link-to-file")));

    QVERIFY(XUtility::removeDirectoryContents(root.path()));
    QVERIFY(root.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    // The file behind both links is untouched.
    QCOMPARE(readFile(outside.filePath("keep.txt")), QByteArray("precious"));
}

void TestUtilityFiles::removeDirectoryContentsOfMissingFolder()
{
    // A missing folder reports false rather than counting as already empty.
    QVERIFY(!XUtility::removeDirectoryContents(path("missing")));
}

void TestUtilityFiles::isFileWritable()
{
    writeFile(path("file.txt"), "x");
    QVERIFY(XUtility::isFileWritable(path("file.txt")));
    // A missing file is not writable.
    QVERIFY(!XUtility::isFileWritable(path("missing.txt")));
}

QTEST_MAIN(TestUtilityFiles)
#include "tst_utilityfiles.moc"
