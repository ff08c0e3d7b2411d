/*
 * Runs the test program again with the scenario name in an environment variable, and the child
 * reads it back with scenario(). The child's findings travel to the parent as JSON lines on
 * standard output, and Result::report() parses the last of them.
 */
#include "support/TestChild.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace {
const char* const ChildScenarioVariable = "QUORVEL_TEST_CHILD_SCENARIO";
} // namespace

QJsonObject TestChild::Result::report() const
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    // Output that is empty, or whose last line is not a JSON object, gives an empty object.
    return QJsonDocument::fromJson(lines.last()).object();
}

TestChild::Result TestChild::run(const QString& scenario, const QStringList& arguments, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildScenarioVariable), scenario);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Result result;
    result.finished = child.waitForFinished(timeoutMs);
    // On timeout the child is killed and waited for, so its exit status and output are read from a
    // process that has ended.
    if (!result.finished) {
        child.kill();
        child.waitForFinished();
    }
    result.crashed = child.exitStatus() == QProcess::CrashExit;
    result.exitCode = child.exitCode();
    result.output = child.readAllStandardOutput();
    return result;
}

QString TestChild::scenario()
{
    return qEnvironmentVariable(ChildScenarioVariable);
}

QStringList TestChild::arguments()
{
    return QCoreApplication::arguments().mid(1);
}

void TestChild::report(const QJsonObject& findings)
{
    const QByteArray line = QJsonDocument(findings).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushed at once, so a line reported before a crash or kill still reaches the parent.
    std::fflush(stdout);
}
