#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Starts devweb, the local stand-in for the public web services, for a
// test: a fresh copy of its demo data in a temporary folder, the program on
// a free loopback port (https with a certificate and key when given),
// stopped again by stop() or the destructor.
class DevWeb
{
public:
    DevWeb() = default;
    DevWeb(const DevWeb&) = delete;
    DevWeb& operator=(const DevWeb&) = delete;
    ~DevWeb();

    // False, with the reason, when the data cannot be copied or the program
    // does not announce its port within 20 seconds.
    bool start(QString* error = nullptr, const QString& certificateFile = QString(),
        const QString& keyFile = QString());
    void stop();

    int port() const { return m_Port; }
    // "http://127.0.0.1:<port>" (https when started with a certificate).
    QString address() const;
    // The URL of a tile of a demo set: address, "/tiles/<set>/<z>/<x>/<y>.<ext>".
    QString tileUrl(const QString& set, int zoom, int x, int y, const QString& extension = QStringLiteral("png")) const;
    QString dataFolder() const;

    // Hands devweb fault lines ("<target prefix> <mode> [count] [argument]",
    // the target being the path and its query, or "clear"); they apply from
    // its next request on.
    bool injectFault(const QString& lines);
    // How many requests of that target (path and query) it received, and
    // how many at all (its request log).
    int requestCount(const QString& target) const;
    int receivedCount() const;
    // The most requests it had open at once (received and not yet answered)
    // from the request of that place in its log on.
    int peakOpen(int from = 0) const;

    static QString demoDataFolder();
    static QString program();

private:
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<QProcess> m_Process;
    int m_Port = 0;
    bool m_Tls = false;
    int m_ControlFiles = 0;
};
