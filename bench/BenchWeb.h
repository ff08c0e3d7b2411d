#pragma once

// devweb for a benchmark: its demo data written into a folder of the bench,
// the fault lines the bench asks for, the server on a free loopback port,
// stopped with the object.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cstdio>

class BenchWeb
{
public:
    BenchWeb() = default;
    BenchWeb(const BenchWeb&) = delete;
    BenchWeb& operator=(const BenchWeb&) = delete;
    ~BenchWeb()
    {
        m_Server.terminate();
        m_Server.waitForFinished(5000);
    }

    // False, with the reason on stderr after the bench's name, when the data,
    // the fault file or the server fail.
    bool start(const QString& dataFolder, const QString& faultLines, const char* bench)
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../devweb/devweb");
        if (QProcess::execute(program, { QStringLiteral("--generate"), dataFolder }) != 0) {
            std::fprintf(stderr, "%s: devweb could not write its demo data\n", bench);
            return false;
        }
        QFile fault(dataFolder + QStringLiteral("/control/bench.fault"));
        if (!fault.open(QIODevice::WriteOnly) || fault.write(faultLines.toLatin1()) < 0) {
            std::fprintf(stderr, "%s: cannot write the fault file\n", bench);
            return false;
        }
        fault.close();
        m_Server.start(program, { QStringLiteral("--data"), dataFolder, QStringLiteral("--port"), QStringLiteral("0") });
        if (!m_Server.waitForReadyRead(20000)) {
            std::fprintf(stderr, "%s: devweb did not start\n", bench);
            return false;
        }
        m_Port = m_Server.readLine().trimmed().toInt();
        return true;
    }

    // "127.0.0.1:<port>".
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_Port); }
    // The server's process, for a bench that must end it from another thread.
    qint64 processId() const { return m_Server.processId(); }

private:
    QProcess m_Server;
    int m_Port = 0;
};
