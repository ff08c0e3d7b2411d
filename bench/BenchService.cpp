/*
 * Drives the devservice program beside the bench binary: one run generates the demo data, a second
 * serves it, and the server's first stdout line names its port. The destructor ends a running
 * server, waiting up to five seconds.
 */
#include "BenchService.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceProxies.h"

#include <QCoreApplication>

#include <cstdio>

BenchService::BenchService(const char* benchName)
    : m_BenchName(benchName)
{
    // Only stderr is forwarded to the bench's own; stdout stays in the pipe for the port line.
    m_Server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

BenchService::~BenchService()
{
    if (m_Server.state() != QProcess::NotRunning) {
        m_Server.terminate();
        m_Server.waitForFinished(5000);
    }
}

bool BenchService::fail(const char* what) const
{
    std::fprintf(stderr, "%s: %s\n", m_BenchName, what);
    return false;
}

bool BenchService::start(const QString& dataFolder, const Prepare& prepare)
{
    const QString service = QCoreApplication::applicationDirPath() + QStringLiteral("/../devservice/devservice");
    if (QProcess::execute(service, {QStringLiteral("--generate"), dataFolder}) != 0)
        return fail("devservice --generate failed (build the target devservice)");
    if (!prepare(dataFolder + QStringLiteral("/DemoValley.sqlite")))
        return false;
    m_Server.start(service, {QStringLiteral("--data"), dataFolder, QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_Server.waitForStarted() || !m_Server.waitForReadyRead(20000))
        return fail("the local data service did not start");
    // Port 0 lets the server choose its port; a first line "41237\n" gives port 41237, and output
    // that does not parse gives 0.
    const int port = QString::fromLatin1(m_Server.readLine()).trimmed().toInt();
    g_ServiceEndpoint = QStringLiteral("http://127.0.0.1:%1/quorvelservices/dataservice2.asmx").arg(port);
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    return true;
}
