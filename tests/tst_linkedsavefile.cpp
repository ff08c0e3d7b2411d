// The save file of every export and copy: a name that is a symbolic link, or lies in a linked folder,
// leads to the file the system opens by that name; that file is replaced, the link stays a link, and
// no other file is touched. A loop of links writes nothing.
#include "platform/LinkedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestLinkedSaveFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void replacesTheFileTheNameOpens_data();
    void replacesTheFileTheNameOpens();
    void loopWritesNothing();

private:
    QString path(const QString& name) const { return m_Dir->filePath(name); }
    // Files, folders and links as "name" (a file holding its own name), "name/" (a folder) or
    // "name -> target" (a link as written).
    void make(const QStringList& entries);
    QStringList allEntries() const;

    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestLinkedSaveFile::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestLinkedSaveFile::make(const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QStringLiteral(" -> "));
        QVERIFY(QDir().mkpath(QFileInfo(path(parts.at(0))).absolutePath()));
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        if (parts.size() == 2) {
            QVERIFY(QFile::link(parts.at(1), path(parts.at(0))));
            continue;
        }
        QFile file(path(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.toUtf8());
    }
}

QStringList TestLinkedSaveFile::allEntries() const
{
    QStringList entries;
    QDir root(m_Dir->path());
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList folders { QString() };
    while (!folders.isEmpty()) {
        const QString folder = folders.takeFirst();
        for (const QFileInfo& entry : QDir(root.filePath(folder)).entryInfoList(filter, QDir::Name)) {
            const QString name = folder.isEmpty() ? entry.fileName() : folder + QLatin1Char('/') + entry.fileName();
            entries << (entry.isSymLink() ? name + QStringLiteral(" -> ") + entry.symLinkTarget() : name);
            if (entry.isDir() && !entry.isSymLink())
                folders << name;
        }
    }
    entries.sort();
    return entries;
}

void TestLinkedSaveFile::replacesTheFileTheNameOpens_data()
{
    // What lies there, the name given, and the file that opening that name reaches (relative to the
    // test's folder). Every other file keeps its content.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reached");
    QTest::newRow("a plain file") << QStringList { "book.xlsx" } << "book.xlsx" << "book.xlsx";
    QTest::newRow("a new file") << QStringList() << "book.xlsx" << "book.xlsx";
    QTest::newRow("a link to a file in another folder")
        << QStringList { "shared/book.xlsx", "link.xlsx -> shared/book.xlsx" } << "link.xlsx" << "shared/book.xlsx";
    QTest::newRow("a link to a link")
        << QStringList { "shared/book.xlsx", "inner.xlsx -> shared/book.xlsx", "outer.xlsx -> inner.xlsx" }
        << "outer.xlsx" << "shared/book.xlsx";
    QTest::newRow("a link to no file yet") << QStringList { "shared/", "dangling.xlsx -> shared/new.xlsx" }
                                           << "dangling.xlsx" << "shared/new.xlsx";
    // ".." leaves the folder the link really lies in, not the linked folder it was reached through.
    QTest::newRow("through a linked folder, a target in the folder above")
        << QStringList { "real/data/x.xlsx", "data/x.xlsx", "real/sub/link.xlsx -> ../data/x.xlsx", "alias -> real/sub" }
        << "alias/link.xlsx" << "real/data/x.xlsx";
    QTest::newRow("through a linked folder, no such folder beside the linked one")
        << QStringList { "real/data/x.xlsx", "real/sub/link.xlsx -> ../data/x.xlsx", "alias -> real/sub" }
        << "alias/link.xlsx" << "real/data/x.xlsx";
}

void TestLinkedSaveFile::replacesTheFileTheNameOpens()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, name);
    QFETCH(QString, reached);
    make(entries);
    QStringList expected = allEntries();
    if (!QFileInfo::exists(path(reached))) {
        expected << reached;
        expected.sort();
    }

    LinkedSaveFile file(path(name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write("new"), qint64(3));
    QVERIFY(file.commit());

    QCOMPARE(readFile(path(name)), QByteArray("new"));
    QCOMPARE(readFile(path(reached)), QByteArray("new"));
    // The links as they were, each other file with its own name in it, and nothing left beside.
    QCOMPARE(allEntries(), expected);
    for (const QString& entry : entries) {
        if (!entry.contains(QLatin1String(" -> ")) && !entry.endsWith(QLatin1Char('/')) && entry != reached)
            QCOMPARE(readFile(path(entry)), entry.toUtf8());
    }
}

void TestLinkedSaveFile::loopWritesNothing()
{
    make({ "a.xlsx -> b.xlsx", "b.xlsx -> a.xlsx" });
    const QStringList before = allEntries();
    QCOMPARE(LinkedSaveFile::target(path("a.xlsx")), QString());

    LinkedSaveFile file(path("a.xlsx"));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QCOMPARE(file.errorString(), QStringLiteral("Too many levels of symbolic links"));
    QCOMPARE(allEntries(), before);
}

QTEST_MAIN(TestLinkedSaveFile)
#include "tst_linkedsavefile.moc"
