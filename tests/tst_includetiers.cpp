// The program's include lines keep to the tier order of
// tests/data/includetiers/tiers.txt: a file includes its own tier and the tiers
// below it, never one above. Read are the `#include "…"` lines of every .h and
// .cpp and the custom-widget headers of every .ui form in the program folders.
// An upward line passes only if tests/data/includetiers/allowed-upward.txt
// names it (file, header as written, reason); an entry that names no upward
// line fails too, so the list shrinks as the code mends. The families under
// layers/ are one tier, so an include between two families passes; the
// layering among them is what scripts/include-figures.py measures.
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

const QString TierFile = QStringLiteral("tests/data/includetiers/tiers.txt");
const QString AllowFile = QStringLiteral("tests/data/includetiers/allowed-upward.txt");

struct DataLine
{
    int number;
    QStringList fields;
};

// The lines of a data file split at white space, without comments ('#' to the
// end of the line) and blank lines.
QList<DataLine> readDataLines(const QString& path, bool* ok)
{
    QList<DataLine> lines;
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*ok)
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    int number = 0;
    while (!in.atEnd()) {
        ++number;
        const QString text = in.readLine().section(QLatin1Char('#'), 0, 0);
        const QStringList fields = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!fields.isEmpty())
            lines.append({number, fields});
    }
    return lines;
}

// Tier of a path from the source folder: that of the longest prefix it starts
// with, or -1 outside the program folders.
int tierOf(const QHash<QString, int>& tiers, const QString& path)
{
    int tier = -1;
    int longest = -1;
    for (auto it = tiers.cbegin(); it != tiers.cend(); ++it) {
        if (path.startsWith(it.key()) && it.key().size() > longest) {
            longest = it.key().size();
            tier = it.value();
        }
    }
    return tier;
}

QStringList programFiles(const QString& root, const QHash<QString, int>& tiers)
{
    QStringList files;
    const QDir top(root);
    for (auto it = tiers.cbegin(); it != tiers.cend(); ++it) {
        const QString path = top.filePath(it.key());
        if (it.key().endsWith(QLatin1Char('/'))) {
            QDirIterator walk(path, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.ui")},
                              QDir::Files, QDirIterator::Subdirectories);
            while (walk.hasNext())
                files.append(top.relativeFilePath(walk.next()));
        } else if (QFileInfo(path).isFile()) {
            files.append(it.key());
        }
    }
    files.sort();
    files.removeDuplicates();
    return files;
}

struct IncludeLine
{
    QString file;
    int number;
    QString written;
    QString path; // from the source folder
};

// The path an include names: a generated form header stands where its form
// lies; any other name without a folder is looked for beside the includer,
// and otherwise stays as written (the generated data-service headers).
QString resolveInclude(const QString& root, const QString& file, const QString& written,
                       const QHash<QString, QString>& forms)
{
    if (written.contains(QLatin1Char('/')))
        return written;
    if (written.startsWith(QLatin1String("ui_")) && written.endsWith(QLatin1String(".h")))
        return forms.value(written.mid(3, written.size() - 5) + QStringLiteral(".ui"), written);
    const QString beside = QFileInfo(file).path() + QLatin1Char('/') + written;
    return QFileInfo(file).path() != QLatin1String(".") && QFileInfo::exists(QDir(root).filePath(beside))
        ? beside : written;
}

QList<IncludeLine> readIncludes(const QString& root, const QStringList& files)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    static const QRegularExpression formHeader(QStringLiteral("<header>([^<]*/[^<]*)</header>"));
    QHash<QString, QString> forms;
    for (const QString& file : files) {
        if (file.endsWith(QLatin1String(".ui")))
            forms.insert(QFileInfo(file).fileName(), file);
    }
    QList<IncludeLine> lines;
    for (const QString& file : files) {
        QFile source(QDir(root).filePath(file));
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QRegularExpression& pattern = file.endsWith(QLatin1String(".ui")) ? formHeader : include;
        int number = 0;
        while (!source.atEnd()) {
            ++number;
            const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(source.readLine()));
            if (match.hasMatch()) {
                const QString written = match.captured(1);
                lines.append({file, number, written, resolveInclude(root, file, written, forms)});
            }
        }
    }
    return lines;
}

struct TierCheck
{
    int filesRead = 0;
    QStringList faults;
};

// Every include under root that runs up the tiers or out of the program
// folders and is not allowed, and every allow-list entry without a reason or
// without an upward line to allow.
TierCheck checkTiers(const QString& root, const QString& tierFile, const QString& allowFile)
{
    TierCheck check;
    bool ok = false;
    QHash<QString, int> tiers;
    const QList<DataLine> tierLines = readDataLines(tierFile, &ok);
    for (int rank = 0; rank < tierLines.size(); ++rank) {
        for (const QString& prefix : tierLines.at(rank).fields)
            tiers.insert(prefix, rank);
    }
    if (tiers.isEmpty()) {
        check.faults.append(QStringLiteral("%1 names no tiers").arg(tierFile));
        return check;
    }

    const QString allowName = QFileInfo(allowFile).fileName();
    QHash<QString, int> allowed; // "file header" -> line of the allow-list
    QSet<QString> used;
    for (const DataLine& entry : readDataLines(allowFile, &ok)) {
        const QString key = entry.fields.mid(0, 2).join(QLatin1Char(' '));
        if (entry.fields.size() < 3)
            check.faults.append(QStringLiteral("%1:%2: %3 gives no reason").arg(allowName).arg(entry.number).arg(key));
        allowed.insert(key, entry.number);
    }

    const QStringList files = programFiles(root, tiers);
    check.filesRead = files.size();
    for (const IncludeLine& line : readIncludes(root, files)) {
        const int from = tierOf(tiers, line.file);
        const int to = tierOf(tiers, line.path);
        const QString where = QStringLiteral("%1:%2: %3").arg(line.file).arg(line.number).arg(line.written);
        if (to < 0) {
            check.faults.append(where + QStringLiteral(" is outside the program folders"));
        } else if (to > from) {
            const QString key = line.file + QLatin1Char(' ') + line.written;
            if (allowed.contains(key))
                used.insert(key);
            else
                check.faults.append(where + QStringLiteral(" is a higher tier"));
        }
    }
    for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
        if (!used.contains(it.key()))
            check.faults.append(QStringLiteral("%1:%2: %3 is no upward include: remove it")
                                    .arg(allowName).arg(it.value()).arg(it.key()));
    }
    return check;
}

} // namespace

class TestIncludeTiers : public QObject
{
    Q_OBJECT
private slots:
    void programFollowsTheTiers();
    void faultsFound_data();
    void faultsFound();
};

void TestIncludeTiers::programFollowsTheTiers()
{
    const QString root = TestPaths::sourceDir();
    QVERIFY2(!root.isEmpty(), "QUORVEL_SOURCE_DIR is not set");
    const QDir source(root);
    const TierCheck check = checkTiers(root, source.filePath(TierFile), source.filePath(AllowFile));
    QVERIFY2(check.filesRead > 0, qPrintable(QStringLiteral("no program files under %1").arg(root)));
    QVERIFY2(check.faults.isEmpty(), qPrintable(QLatin1Char('\n') + check.faults.join(QLatin1Char('\n'))));
}

void TestIncludeTiers::faultsFound_data()
{
    // files: "path=text" of a small source tree, read against the program's
    // own tiers; allowed: the allow-list; faults: what the check reports.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QStringList>("faults");

    QTest::newRow("own tier and below")
        << QStringList{"framework/A.cpp=#include \"framework/B.h\"\n#include \"app/C.h\"\n"
                       "#include \"service/D.h\"\n#include \"platform/E.h\"",
                       "service/F.cpp=#include \"app/GAppData.h\"",
                       "app/G.cpp=#include \"service/DBTimePeriod.h\"",
                       "charts/H.cpp=#include \"I.h\"", "charts/I.h=",
                       "framework/J.cpp=// #include \"shell/Mainform.h\""}
        << QString() << QStringList();
    QTest::newRow("up a tier")
        << QStringList{"framework/A.cpp=#include \"app/B.h\"\n  #  include \"canvas/XCanvas3D.h\"",
                       "canvas/C.cpp=#include \"charts/D.h\"",
                       "charts/E.cpp=#include \"canvas/ZViewData.h\"",
                       "platform/F.cpp=#include \"app/XPrompt.h\""}
        << QString()
        << QStringList{"charts/E.cpp:1: canvas/ZViewData.h is a higher tier",
                       "framework/A.cpp:2: canvas/XCanvas3D.h is a higher tier",
                       "platform/F.cpp:1: app/XPrompt.h is a higher tier"};
    QTest::newRow("families and the family list")
        << QStringList{"layers/wells/A.cpp=#include \"layers/wellcharts/B.h\"",
                       "layers/wellcharts/C.cpp=#include \"layers/wells/D.h\"\n#include \"layers/LayerFamilies.h\"",
                       "layers/LayerFamilies.cpp=#include \"layers/wells/D.h\"\n#include \"shell/Mainform.h\"",
                       "shell/E.cpp=#include \"layers/LayerFamilies.h\"",
                       "main.cpp=#include \"shell/E.h\""}
        << QString()
        << QStringList{"layers/LayerFamilies.cpp:2: shell/Mainform.h is a higher tier",
                       "layers/wellcharts/C.cpp:2: layers/LayerFamilies.h is a higher tier"};
    QTest::newRow("forms and generated headers")
        << QStringList{"framework/A.ui=<customwidget>\n<header>charts/XTableView.h</header>\n"
                       "<header>QPrintPreviewWidget</header>",
                       "shell/Dialog.ui=<ui/>", "charts/Form.ui=<ui/>",
                       "charts/B.cpp=#include \"ui_Form.h\"\n#include \"ui_Dialog.h\"",
                       "app/C.cpp=#include \"soapStub.h\"",
                       "platform/D.cpp=#include \"soapDataService2SoapProxy.h\""}
        << QString()
        << QStringList{"charts/B.cpp:2: ui_Dialog.h is a higher tier",
                       "framework/A.ui:2: charts/XTableView.h is a higher tier",
                       "platform/D.cpp:1: soapDataService2SoapProxy.h is a higher tier"};
    QTest::newRow("outside the program folders")
        << QStringList{"layers/basemaps/A.cpp=#include \"devweb/TilePainter.h\"\n#include \"support/TestPaths.h\"",
                       "devweb/B.cpp=#include \"shell/Mainform.h\"",
                       "tests/C.cpp=#include \"shell/Mainform.h\""}
        << QString()
        << QStringList{"layers/basemaps/A.cpp:1: devweb/TilePainter.h is outside the program folders",
                       "layers/basemaps/A.cpp:2: support/TestPaths.h is outside the program folders"};
    QTest::newRow("allowed for its file only")
        << QStringList{"app/A.cpp=#include \"shell/FileMenu.h\"", "app/B.cpp=#include \"shell/FileMenu.h\""}
        << QStringLiteral("# upward lines\napp/A.cpp shell/FileMenu.h   the check asks the shell\n")
        << QStringList{"app/B.cpp:1: shell/FileMenu.h is a higher tier"};
    QTest::newRow("stale entries")
        << QStringList{"shell/A.cpp=#include \"app/B.h\""}
        << QStringLiteral("app/Gone.cpp shell/FileMenu.h  no such file\nshell/A.cpp app/B.h  runs down\n")
        << QStringList{"allowed-upward.txt:1: app/Gone.cpp shell/FileMenu.h is no upward include: remove it",
                       "allowed-upward.txt:2: shell/A.cpp app/B.h is no upward include: remove it"};
    QTest::newRow("entry without a reason")
        << QStringList{"app/A.cpp=#include \"shell/FileMenu.h\""}
        << QStringLiteral("app/A.cpp shell/FileMenu.h\n")
        << QStringList{"allowed-upward.txt:1: app/A.cpp shell/FileMenu.h gives no reason"};
}

void TestIncludeTiers::faultsFound()
{
    QFETCH(QStringList, files);
    QFETCH(QString, allowed);
    QFETCH(QStringList, faults);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QDir root(tree.path());
    for (const QString& entry : files) {
        const QString path = entry.section(QLatin1Char('='), 0, 0);
        QVERIFY(root.mkpath(QFileInfo(path).path()));
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.section(QLatin1Char('='), 1).toUtf8());
    }
    const QString allowFile = root.filePath(QStringLiteral("allowed-upward.txt"));
    QFile allow(allowFile);
    QVERIFY(allow.open(QIODevice::WriteOnly));
    allow.write(allowed.toUtf8());
    allow.close();

    QStringList found = checkTiers(tree.path(), QDir(TestPaths::sourceDir()).filePath(TierFile), allowFile).faults;
    found.sort();
    QCOMPARE(found, faults);
}

QTEST_GUILESS_MAIN(TestIncludeTiers)
#include "tst_includetiers.moc"
