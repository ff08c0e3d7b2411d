/*
 * Helpers for tests that run local server processes. They copy the demo data and start a program
 * whose first stdout line gives its port. They also stop the program, drop fault files into a
 * control folder, and read back the tab-separated request log. Digests are SHA-256 hex, so they
 * can be compared with the log's entries.
 */
#include "support/LocalServerFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

bool LocalServerFiles::copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    // mkpath also succeeds when the target folder already exists.
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

int LocalServerFiles::startAndReadPort(QProcess& process, const QString& program, const QStringList& arguments,
    QString* error)
{
    // Every failure goes through this lambda, which returns 0 and stores the reason only when
    // error is given.
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return 0;
    };
    // stderr is forwarded to the test's own stderr, so stdout carries only the lines read here.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(20000))
        return fail(QStringLiteral("cannot start %1").arg(program));
    // Each wait allows up to 20 seconds, so output that arrives in small pieces can take longer in
    // total.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(20000))
            return fail(QStringLiteral("%1 announced no port").arg(program));
    }
    bool ok = false;
    // A first line of "8123" gives 8123. A line such as "port 8123", or a value of 0 or less,
    // fails.
    const int port = QString::fromLatin1(process.readLine()).trimmed().toInt(&ok);
    if (!ok || port <= 0)
        return fail(QStringLiteral("%1 announced no port").arg(program));
    return port;
}

void LocalServerFiles::stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The process is asked to end first and killed only if it is still running after 5 seconds.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool LocalServerFiles::writeControlFile(const QString& dataFolder, const QString& lines, int& number)
{
    const QString control = dataFolder + QStringLiteral("/control");
    if (!QDir().mkpath(control))
        return false;
    // number is incremented first, so a count of 0 writes "000001.fault". Six-digit padding keeps
    // the names in write order when sorted as text.
    const QString name = QStringLiteral("%1.fault").arg(++number, 6, 10, QLatin1Char('0'));
    // The temporary file lies in the data folder, outside "control", until the rename moves it in.
    const QString temporary = dataFolder + QLatin1Char('/') + name + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(lines.toUtf8() + '\n');
    file.close();
    // The rename fails if a file of that name is already in the control folder.
    return QFile::rename(temporary, control + QLatin1Char('/') + name);
}

QList<QStringList> LocalServerFiles::requestLog(const QString& dataFolder)
{
    QList<QStringList> lines;
    QFile file(dataFolder + QStringLiteral("/requests.log"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A missing or empty log gives an empty list. Each line is trimmed before it is split at
        // the tabs.
        while (!file.atEnd())
            lines.append(QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t')));
    }
    return lines;
}

QString LocalServerFiles::digest(const QString& text)
{
    // The digest is the 64-character hex SHA-256 of the text's UTF-8 bytes.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}
