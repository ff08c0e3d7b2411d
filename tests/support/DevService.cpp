#include "support/DevService.h"

#include "support/TestPaths.h"

#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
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

} // namespace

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
    stop();
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    m_Dir = std::make_unique<QTemporaryDir>();
    if (!m_Dir->isValid() || !copyFolder(demoDataFolder(), dataFolder()))
        return fail(QStringLiteral("cannot copy the demo data of %1").arg(demoDataFolder()));
    m_Process = std::make_unique<QProcess>();
    m_Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_Process->start(program(), {QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_Process->waitForStarted(20000))
        return fail(QStringLiteral("cannot start %1").arg(program()));
    while (!m_Process->canReadLine()) {
        if (!m_Process->waitForReadyRead(20000))
            return fail(QStringLiteral("the data service announced no port"));
    }
    bool ok = false;
    m_Port = QString::fromLatin1(m_Process->readLine()).trimmed().toInt(&ok);
    if (!ok || m_Port <= 0)
        return fail(QStringLiteral("the data service announced no port"));
    return true;
}

void DevService::stop()
{
    if (m_Process && m_Process->state() != QProcess::NotRunning) {
        m_Process->terminate();
        if (!m_Process->waitForFinished(5000)) {
            m_Process->kill();
            m_Process->waitForFinished(5000);
        }
    }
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
    return file.value(QStringLiteral("DataService/") + key).toString();
}

bool DevService::injectFault(const QString& lines)
{
    // Written beside the control folder, then moved in, so that the service
    // never reads half a file.
    const QString control = dataFolder() + QStringLiteral("/control");
    if (!QDir().mkpath(control))
        return false;
    const QString name = QStringLiteral("%1.fault").arg(++m_ControlFiles, 6, 10, QLatin1Char('0'));
    const QString temporary = dataFolder() + QLatin1Char('/') + name + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(lines.toUtf8() + '\n');
    file.close();
    return QFile::rename(temporary, control + QLatin1Char('/') + name);
}

QList<QStringList> DevService::requestLog() const
{
    QList<QStringList> lines;
    QFile file(dataFolder() + QStringLiteral("/requests.log"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd())
            lines.append(QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t')));
    }
    return lines;
}

void DevService::fillDemoUser(UserData& user)
{
    user.m_UserName = demoUserName();
    user.m_Password = demoPassword();
    user.m_UserID = 1;
    user.m_OrganizationID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    user.m_RoleIDs = {11, 14, 15, 16, 17, 19};
}

QStringList DevService::operationsReceiving(const QString& text) const
{
    // The log holds the SHA-256 of each text's UTF-8, never the text.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    QStringList operations;
    for (const QStringList& line : requestLog()) {
        if (line.value(1) == digest)
            operations.append(line.value(0));
    }
    return operations;
}

int DevService::receivedTextCount() const
{
    return requestLog().size();
}

bool DevService::connectProgram()
{
    if (!m_Dir)
        return false;
    const QString folder = m_Dir->path() + QStringLiteral("/program");
    QFile ini(folder + QLatin1Char('/') + ServiceSettings::fileName());
    if (!QDir().mkpath(folder) || !ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[DataService]\nAccount=%1\nPassword=%2\nPassPhrase=%3\n")
                  .arg(account(), password(), passPhrase())
                  .toUtf8());
    ini.close();
    ServiceSettings::load(folder);
    g_ServiceEndpoint = endpoint();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    return true;
}
