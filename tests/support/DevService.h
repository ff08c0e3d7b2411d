#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class UserData;

// Starts the local data service for a test: a fresh copy of the demo
// databases in a temporary folder, the devservice program on a free loopback
// port, stopped again by stop() or the destructor.
class DevService
{
public:
    DevService() = default;
    DevService(const DevService&) = delete;
    DevService& operator=(const DevService&) = delete;
    ~DevService();

    // False, with the reason, when the data cannot be copied or the program
    // does not announce its port within 20 seconds.
    bool start(QString* error = nullptr);
    // The address of devweb ("http://127.0.0.1:<port>") that the next start
    // hands to the service for the tile-server templates of the demo data.
    void setWebAddress(const QString& address) { m_WebAddress = address; }
    void stop();

    int port() const { return m_Port; }
    // "http://127.0.0.1:<port>/quorvelservices/dataservice2.asmx"
    QString endpoint() const;
    QString dataFolder() const;
    QString storeFolder() const;
    // A database file of the running copy ("DemoValley", "Quorvel", ...).
    QString databaseFile(const QString& name) const;

    // The secrets of this copy (its devservice.ini).
    QString account() const { return setting(QStringLiteral("Account")); }
    QString password() const { return setting(QStringLiteral("Password")); }
    QString passPhrase() const { return setting(QStringLiteral("PassPhrase")); }

    // Points the program at this copy: a configuration file with its secrets (in a folder of the
    // copy) loaded into ServiceSettings, g_ServiceEndpoint and the GUI thread's proxy. False when
    // the file cannot be written.
    bool connectProgram();
    // The folder of the configuration file that connectProgram() writes.
    QString programFolder() const;
    // Points this process at a service another process started and connected (a test's child
    // process at its parent's service): the configuration in that folder, and the endpoint.
    static void connectProgramTo(const QString& programFolder, const QString& endpoint);

    // The demo sign-in of the generated data.
    static QString demoUserName() { return QStringLiteral("demo"); }
    static QString demoPassword() { return QStringLiteral("valley-demo"); }
    // The demo user as signing in to the demo project leaves it: user 1 of organisation 1, in
    // database 2 (DemoValley) and project 1, with all the user's roles there.
    static void fillDemoUser(UserData& user);

    // The operations that received the SQL text, in the order of the requests,
    // and the number of texts received at all (the service's request log).
    QStringList operationsReceiving(const QString& text) const;
    int receivedTextCount() const;

    // Hands the service fault-injection lines ("<operation> <mode> [count]
    // [argument]", or "clear"); they apply from its next request on.
    bool injectFault(const QString& lines);

    // The demo data written by the build, and the program.
    static QString demoDataFolder();
    static QString program();

private:
    QString setting(const QString& key) const;

    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<QProcess> m_Process;
    int m_Port = 0;
    int m_ControlFiles = 0;
    QString m_WebAddress;
};
