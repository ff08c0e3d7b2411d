/*
 * Drives the devservice program for a test. start() copies the build's demo data into a fresh
 * temporary folder and launches the program on that copy with port 0, keeping the port it
 * announces. endpoint(), the folder paths and the secrets are all built from that folder and port.
 * connectProgram() writes the copy's secrets into a program folder inside the same temporary
 * folder and points this process at the endpoint. The request log and fault files live in the data
 * folder, so the log queries and injectFault() need a started service.
 */
#include "support/DevService.h"

#include "support/LocalServerFiles.h"
#include "support/TestPaths.h"

#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QDir>
#include <QFile>
#include <QSettings>

DevService::~DevService()
{
    stop();
}

QString DevService::demoDataFolder()
{
    return TestPaths::binaryDir() + QStringLiteral("/devservice/demo-data");
}

QString DevService::program()
{
    return TestPaths::binaryDir() + QStringLiteral("/devservice/devservice");
}

bool DevService::start(QString* error)
{
    // Stopping first means a second start never leaves the old process running, and each start
    // works on a new copy of the demo data.
    stop();
    m_Dir = std::make_unique<QTemporaryDir>();
    if (!m_Dir->isValid() || !LocalServerFiles::copyFolder(demoDataFolder(), dataFolder())) {
        if (error)
            *error = QStringLiteral("cannot copy the demo data of %1").arg(demoDataFolder());
        return false;
    }
    // Port 0 leaves the choice of a free port to the service; startAndReadPort answers the port it
    // reports, and 0 or less counts as failure.
    QStringList arguments = {QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"), QStringLiteral("0")};
    if (!m_WebAddress.isEmpty())
        arguments << QStringLiteral("--web") << m_WebAddress;
    m_Process = std::make_unique<QProcess>();
    m_Port = LocalServerFiles::startAndReadPort(*m_Process, program(), arguments, error);
    return m_Port > 0;
}

void DevService::stop()
{
    if (m_Process)
        LocalServerFiles::stopProcess(*m_Process);
    // The process is stopped before its data folder is deleted, since the service works on the
    // files in it.
    m_Process.reset();
    m_Dir.reset();
    m_Port = 0;
}

QString DevService::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/quorvelservices/dataservice2.asmx").arg(m_Port);
}

QString DevService::dataFolder() const
{
    // Empty before start() and after stop().
    return m_Dir ? m_Dir->filePath(QStringLiteral("data")) : QString();
}

QString DevService::storeFolder() const
{
    return dataFolder() + QStringLiteral("/store");
}

QString DevService::databaseFile(const QString& name) const
{
    return dataFolder() + QLatin1Char('/') + name + QStringLiteral(".sqlite");
}

QString DevService::setting(const QString& key) const
{
    QSettings file(dataFolder() + QStringLiteral("/devservice.ini"), QSettings::IniFormat);
    // Keys are read from the DataService group of the copy's own devservice.ini; a missing key
    // gives an empty string.
    return file.value(QStringLiteral("DataService/") + key).toString();
}

bool DevService::injectFault(const QString& lines)
{
    return LocalServerFiles::writeControlFile(dataFolder(), lines, m_ControlFiles);
}

void DevService::fillDemoUser(UserData& user)
{
    user.m_UserName = demoUserName();
    user.m_Password = demoPassword();
    user.m_UserID = 1;
    user.m_OrganizationID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_RoleIDs = {11, 14, 15, 16, 17, 19, 18};
}

QStringList DevService::operationsReceiving(const QString& text) const
{
    // The log holds the SHA-256 of each text's UTF-8, never the text.
    const QString digest = LocalServerFiles::digest(text);
    QStringList operations;
    for (const QStringList& line : LocalServerFiles::requestLog(dataFolder())) {
        // value() yields an empty string for a short log line, so such a line never matches a
        // digest.
        if (line.value(1) == digest)
            operations.append(line.value(0));
    }
    return operations;
}

int DevService::receivedTextCount() const
{
    return LocalServerFiles::requestLog(dataFolder()).size();
}

bool DevService::connectProgram()
{
    // Without a started copy there is no folder to write the configuration into.
    if (!m_Dir)
        return false;
    const QString folder = programFolder();
    QFile ini(folder + QLatin1Char('/') + ServiceSettings::fileName());
    if (!QDir().mkpath(folder) || !ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[DataService]\nAccount=%1\nPassword=%2\nPassPhrase=%3\n")
                  .arg(account(), password(), passPhrase())
                  .toUtf8());
    ini.close();
    connectProgramTo(folder, endpoint());
    return true;
}

QString DevService::programFolder() const
{
    return m_Dir ? m_Dir->path() + QStringLiteral("/program") : QString();
}

void DevService::connectProgramTo(const QString& programFolder, const QString& endpoint)
{
    ServiceSettings::load(programFolder);
    g_ServiceEndpoint = endpoint;
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
}
