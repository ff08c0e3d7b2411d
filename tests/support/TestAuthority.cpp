// A test's own certificate authority and the loopback certificate it signs.
#include "support/TestAuthority.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

bool TestAuthority::make(const QString& folder)
{
    auto openssl = [&folder](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral("openssl"), arguments);
        // Success needs the process to end within 30 seconds with exit code 0; otherwise openssl's
        // standard error is logged.
        const bool done = process.waitForFinished(30000) && process.exitCode() == 0;
        if (!done)
            qWarning("%s", process.readAllStandardError().constData());
        return done;
    };
    QFile extensions(folder + QStringLiteral("/server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("subjectAltName=IP:127.0.0.1\n");
    extensions.close();
    // Chained with && so a failed step stops the rest: first a self-signed P-256 authority valid
    // for two days, then a server key and request, then that request signed by the authority.
    // -nodes leaves the keys unencrypted.
    return openssl({ "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
               "2", "-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Quorvel test authority" })
        && openssl({ "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1" })
        && openssl({ "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-days", "2", "-extfile", "server.ext", "-out", "server.pem" });
}
