// docs/configuration.md lists every key of "quorvel.ini" that the program reads, and no other,
// so the reference cannot drift from the code.
#include "support/ConfigurationReads.h"
#include "support/TestPaths.h"

#include <QTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// Returns an empty string when the file cannot be opened, which the callers treat as missing.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "Group/Key" for each table row "| `Key` |" under a heading "## [Group]"; any other heading ends
// the group.
QStringList documentedKeys(const QString& markdown)
{
    // Example: "## [DataService]" sets the group to DataService. "## Notes" does not match, so
    // captured(1) is empty and the group is cleared.
    static const QRegularExpression groupHeading(QStringLiteral(R"re(^##\s+\[(\w+)\]\s*$)re"));
    // Matches a row whose first cell is a backticked word, such as "| `Account` | ...", which
    // yields Account.
    static const QRegularExpression keyRow(QStringLiteral(R"re(^\|\s*`(\w+)`\s*\|)re"));
    QStringList keys;
    QString group;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        // Every line starting with '#' counts as a heading at any level, so "# Title" and "###
        // Notes" also reset the group.
        if (line.startsWith(QLatin1Char('#'))) {
            group = groupHeading.match(line).captured(1);
            continue;
        }
        const QRegularExpressionMatch row = keyRow.match(line);
        // Rows that come before the first group heading, or after a heading that cleared the
        // group, are skipped.
        if (!group.isEmpty() && row.hasMatch())
            keys << group + QLatin1Char('/') + row.captured(1);
    }
    return keys;
}

// The program's own sources (not devservice, devweb, tests or benchmarks), by path in the tree.
QMap<QString, QString> programSources(const QString& root)
{
    QMap<QString, QString> sources;
    for (const char* folder : { "app", "service", "framework", "canvas", "charts", "layers", "shell", "platform" }) {
        // Scans only these folders and their subfolders, for .cpp and .h files.
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // mid(root.size() + 1) drops the root and its slash, giving names such as
            // "app/XUtility.cpp". The test compares these names with scan.readingFiles(), so both
            // must use the same form.
            sources.insert(path.mid(root.size() + 1), fileText(path));
        }
    }
    // main.cpp lies outside the scanned folders, so it is added by hand. If it is missing, its
    // text is empty.
    sources.insert(QStringLiteral("main.cpp"), fileText(root + QStringLiteral("/main.cpp")));
    return sources;
}

QString listed(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestConfigurationDocs : public QObject
{
    Q_OBJECT
private slots:
    void findsReads_data();
    void findsReads();

    void everyReadKeyIsDocumented();
};

void TestConfigurationDocs::findsReads_data()
{
    QTest::addColumn<QVariantMap>("sources"); // file name -> text
    QTest::addColumn<QStringList>("expected");

    // Keys read between beginGroup and endGroup take that group. A key read after endGroup falls
    // in General.
    QTest::newRow("group block, then a key outside it")
        << QVariantMap{ { "ServiceSettings.cpp", R"cpp(
void ServiceSettings::load(const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + fileName();
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("DataService"));
    account = file.value(QStringLiteral("Account"), QString()).toString();
    plain = file.contains(QLatin1String("AllowPlainHttp"));
    file.endGroup();
    loose = file.value("Loose").toString();
})cpp" } }
        << QStringList{ "DataService/AllowPlainHttp", "DataService/Account", "General/Loose" };

    // A key that already contains a slash names its own group.
    QTest::newRow("group and key in one text")
        << QVariantMap{ { "StartupSequence.cpp", R"cpp(
QString StartupSequence::host(const QString& folder)
{
    QSettings settings(folder + QLatin1Char('/') + ServiceSettings::fileName(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Update/SetupHost"), QStringLiteral("https://x")).toString();
})cpp" } }
        << QStringList{ "Update/SetupHost" };

    // The same variable name opens the dialog settings in one function and the configuration in
    // the next; a brace inside a string literal must not end a function early.
    QTest::newRow("dialog settings are not the configuration")
        << QVariantMap{ { "Dialog.cpp", R"cpp(
void Dialog::restore()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    const QString token = QStringLiteral("{devweb}");
    geometry = settings.value(QStringLiteral("geometry")).toByteArray();
}
QString Dialog::host()
{
    QSettings settings(ServiceSettings::fileName(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Tiles/Host")).toString();
})cpp" } }
        << QStringList{ "Tiles/Host" };

    // XDialogSettings only reads its own file, so none of its reads count.
    QTest::newRow("the dialog settings' own reads")
        << QVariantMap{ { "XDialogSettings.cpp", R"cpp(
void XDialogSettings::restorePosition(QWidget* widget, const QString& group)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(versionGroup(group));
    x = settings.value(QStringLiteral("x")).toInt();
})cpp" } }
        << QStringList{};

    QTest::newRow("an unnamed object read at once")
        << QVariantMap{ { "Animation.cpp", R"cpp(
bool Animation::enabled()
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServiceSettings::fileName();
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Animation/Enabled"), true).toBool();
}
void Animation::restore(QWidget* widget)
{
    widget->restoreGeometry(QSettings(XDialogSettings::fileName(), QSettings::IniFormat).value("geometry").toByteArray());
})cpp" } }
        << QStringList{ "Animation/Enabled" };

    // Only the read outside the comments counts.
    QTest::newRow("commented-out reads")
        << QVariantMap{ { "Elevation.cpp", R"cpp(
void Elevation::read(QSettings& configuration)
{
    // configuration.value(QStringLiteral("Elevation/Old"));
    /* configuration.value(QStringLiteral("Elevation/Older")); */
    timeout = configuration.value(QStringLiteral("Elevation/Timeout"), 5000).toInt();
})cpp" } }
        << QStringList{ "Elevation/Timeout" };

    // A key built from a parameter is resolved through each call that passes a literal, giving one
    // key per caller.
    QTest::newRow("key handed in by the callers")
        << QVariantMap{ { "Links.cpp", R"cpp(
namespace {
QString siteHost(const QString& key, const QString& fallback)
{
    QSettings configuration(path(), QSettings::IniFormat);
    return configuration.value(QStringLiteral("EnvironmentalSites/") + key, fallback).toString();
}
}
QString Links::first() { return siteHost(QStringLiteral("FirstHost"), QString()); }
QString Links::second() { return siteHost(QStringLiteral("SecondHost"), QString()); })cpp" } }
        << QStringList{ "EnvironmentalSites/FirstHost", "EnvironmentalSites/SecondHost" };

    // The group comes from a caller in the other file, so both texts must be scanned together to
    // name NWIS/Scheme.
    QTest::newRow("group handed in by a caller in another file")
        << QVariantMap{ { "Endpoint.cpp", R"cpp(
Endpoint::Endpoint(QSettings& configuration, const QString& group, const QString& scheme)
{
    configuration.beginGroup(group);
    m_Scheme = configuration.value(QStringLiteral("Scheme"), scheme).toString();
    configuration.endGroup();
})cpp" },
               { "Services.cpp", R"cpp(
Endpoint Services::nwis()
{
    QSettings configuration(path(), QSettings::IniFormat);
    return Endpoint(configuration, QStringLiteral("NWIS"), QStringLiteral("https"));
})cpp" } }
        << QStringList{ "NWIS/Scheme" };

    // A key the scan cannot name stays in the list, so that the check against the reference fails.
    QTest::newRow("keys the scan cannot name")
        << QVariantMap{ { "Reader.cpp", R"cpp(
void Reader::read(QSettings& configuration, const QString& unused)
{
    const QString name = pick();
    a = configuration.value(name);
    b = configuration.value(QStringLiteral("Group/") + unused);
    c = configuration.value(prefix() + name);
})cpp" } }
        << QStringList{ "General/<name>", "Group/<unused>", "General/<expression>" };
}

void TestConfigurationDocs::findsReads()
{
    QFETCH(QVariantMap, sources);
    QFETCH(QStringList, expected);

    // ConfigurationReads takes a QMap of file name to text, so the QVariantMap values are
    // converted to strings.
    QMap<QString, QString> texts;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    // The rows may list keys in any order. Sorting them matches the sorted list that the test
    // expects keys() to return.
    expected.sort();
    QCOMPARE(ConfigurationReads(texts).keys(), expected);
}

void TestConfigurationDocs::everyReadKeyIsDocumented()
{
    const QString root = TestPaths::sourceDir();
    // An empty root means the source folder is unknown, and the test fails with that message
    // instead of scanning nothing.
    QVERIFY2(!root.isEmpty(), "QUORVEL_SOURCE_DIR is not set");
    const QMap<QString, QString> sources = programSources(root);
    const ConfigurationReads scan(sources);

    // Every source that opens the configuration file must yield keys; one that yields none reads
    // it in a form the scan does not know.
    static const QRegularExpression opensConfiguration(QStringLiteral(R"re(ServiceSettings::fileName\(\)|"quorvel\.ini")re"));
    QStringList opening;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // Comments are stripped first, so a commented-out mention of the file does not count as
        // opening it.
        if (ConfigurationReads::withoutComments(it.value()).contains(opensConfiguration))
            opening << it.key();
    }
    QVERIFY2(!opening.isEmpty(), "no program source opens the configuration file");
    QStringList unread;
    for (const QString& file : opening) {
        // A file that opens the configuration but is missing from readingFiles reads it in a form
        // the scan does not recognise.
        if (!scan.readingFiles().contains(file))
            unread << file;
    }
    QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("the scan finds no key read in: ") + listed(unread)));

    const QStringList read = scan.keys();
    QVERIFY2(!read.isEmpty(), "the scan finds no key read by the program");
    // The reference is read from the same source tree as the code.
    const QString reference = fileText(root + QStringLiteral("/docs/configuration.md"));
    QVERIFY2(!reference.isEmpty(), "docs/configuration.md is missing or empty");
    const QStringList documented = documentedKeys(reference);

    // The check runs both ways. missing collects keys the code reads but the reference lacks.
    QStringList missing;
    for (const QString& key : read) {
        if (!documented.contains(key))
            missing << key;
    }
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("keys read by the program but missing from docs/configuration.md "
                                  "(a row \"| `Key` |\" under \"## [Group]\"): ")
            + listed(missing)));
    // stale collects keys the reference documents but no code reads. Together the two lists keep
    // the reference and the code exactly in step.
    QStringList stale;
    for (const QString& key : documented) {
        if (!read.contains(key))
            stale << key;
    }
    QVERIFY2(stale.isEmpty(),
        qPrintable(QStringLiteral("keys in docs/configuration.md that the program does not read: ") + listed(stale)));
}

QTEST_GUILESS_MAIN(TestConfigurationDocs)
#include "tst_configurationdocs.moc"
