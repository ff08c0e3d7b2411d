/*
 * Drives devweb the way DevService drives its service. start() copies the demo data into a fresh
 * temporary folder and launches the program on port 0, with a certificate and key when given.
 * address() and tileUrl() build on the announced port and on the scheme chosen there. The counting
 * methods re-read the request log in the data folder on each call and match targets by digest.
 */
#include "support/DevWeb.h"

#include "support/LocalServerFiles.h"
#include "support/TestPaths.h"

DevWeb::~DevWeb()
{
    stop();
}

QString DevWeb::demoDataFolder()
{
    return TestPaths::binaryDir() + QStringLiteral("/devweb/demo-data");
}

QString DevWeb::program()
{
    return TestPaths::binaryDir() + QStringLiteral("/devweb/devweb");
}

bool DevWeb::start(QString* error, const QString& certificateFile, const QString& keyFile)
{
    stop();
    m_Dir = std::make_unique<QTemporaryDir>();
    if (!m_Dir->isValid() || !LocalServerFiles::copyFolder(demoDataFolder(), dataFolder())) {
        if (error)
            *error = QStringLiteral("cannot copy the demo data of %1").arg(demoDataFolder());
        return false;
    }
    QStringList arguments = { QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"), QStringLiteral("0") };
    // Only the certificate decides https; the key file is passed on as given.
    m_Tls = !certificateFile.isEmpty();
    if (m_Tls)
        arguments << QStringLiteral("--cert") << certificateFile << QStringLiteral("--key") << keyFile;
    m_Process = std::make_unique<QProcess>();
    m_Port = LocalServerFiles::startAndReadPort(*m_Process, program(), arguments, error);
    return m_Port > 0;
}

void DevWeb::stop()
{
    if (m_Process)
        LocalServerFiles::stopProcess(*m_Process);
    m_Process.reset();
    m_Dir.reset();
    m_Port = 0;
}

QString DevWeb::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_Tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_Port);
}

QString DevWeb::tileUrl(const QString& set, int zoom, int x, int y, const QString& extension) const
{
    return address() + QStringLiteral("/tiles/%1/%2/%3/%4.%5").arg(set).arg(zoom).arg(x).arg(y).arg(extension);
}

QString DevWeb::dataFolder() const
{
    return m_Dir ? m_Dir->filePath(QStringLiteral("data")) : QString();
}

bool DevWeb::injectFault(const QString& lines)
{
    return LocalServerFiles::writeControlFile(dataFolder(), lines, m_ControlFiles);
}

int DevWeb::requestCount(const QString& target) const
{
    const QString digest = LocalServerFiles::digest(target);
    int count = 0;
    for (const QStringList& line : LocalServerFiles::requestLog(dataFolder()))
        count += line.value(1) == digest ? 1 : 0;
    return count;
}

int DevWeb::receivedCount() const
{
    return LocalServerFiles::requestLog(dataFolder()).size();
}

int DevWeb::peakOpen(int from) const
{
    const QList<QStringList> lines = LocalServerFiles::requestLog(dataFolder());
    int peak = 0;
    // The third column of each log line is read as the number of open requests; a negative from
    // starts at the first line, and a from past the end answers 0.
    for (int i = qMax(0, from); i < lines.size(); ++i)
        peak = qMax(peak, lines.at(i).value(2).toInt());
    return peak;
}
