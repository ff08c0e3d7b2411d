// devweb: the local stand-in for the public web services the program
// reaches: map tiles, the USGS site search and series, the Water Quality
// Portal's code lists and searches, geocoding and point elevations.
//   devweb --generate <folder>
//       writes the demo data
//   devweb --data <folder> [--port <n>] [--cert <pem> --key <pem>]
//       serves them with HTTP/1.1 GET on 127.0.0.1 (https with the
//       certificate and key); port 0 (the default) takes a free port. The
//       port is printed on the first output line. Faults come from
//       "<folder>/control/*.fault", every request goes to
//       "<folder>/requests.log".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <csignal>
#include <cstdio>

#include "devweb/ElevationRoute.h"
#include "devweb/GeocodingRoute.h"
#include "devweb/NWISRoute.h"
#include "devweb/PortalCodeRoute.h"
#include "devweb/PortalDataRoute.h"
#include "devweb/TileRoute.h"
#include "devweb/WebDemoData.h"
#include "devweb/WebServer.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devweb"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the public web services of Quorvel Explorer"));
    parser.addHelpOption();
    const QCommandLineOption generate(QStringLiteral("generate"), QStringLiteral("Write the demo data into <folder>."),
        QStringLiteral("folder"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Serve the demo data of <folder>."),
        QStringLiteral("folder"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Certificate (PEM) for https."),
        QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Private key (PEM) for https."),
        QStringLiteral("file"));
    parser.addOptions({ generate, data, port, cert, key });
    parser.process(app);

    if (parser.isSet(generate)) {
        QString error;
        if (!WebDemoData(parser.value(generate)).write(error)) {
            std::fprintf(stderr, "devweb: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (!parser.isSet(data))
        parser.showHelp(2);
    bool ok = false;
    const int number = parser.value(port).toInt(&ok);
    if (!ok || number < 0 || number > 65535) {
        std::fprintf(stderr, "devweb: invalid port %s\n", qPrintable(parser.value(port)));
        return 2;
    }
    if (parser.isSet(cert) != parser.isSet(key)) {
        std::fprintf(stderr, "devweb: https needs both --cert and --key\n");
        return 2;
    }

    const QString folder = parser.value(data);
    WebServer server(folder);
    server.addRoute(new TileRoute(folder));
    server.addRoute(new NWISRoute(folder));
    server.addRoute(new PortalCodeRoute(folder));
    server.addRoute(new PortalDataRoute(folder));
    server.addRoute(new GeocodingRoute(GeocodingRoute::Dialect::Google));
    server.addRoute(new GeocodingRoute(GeocodingRoute::Dialect::Bing));
    server.addRoute(new ElevationRoute);
    QString error;
    if (parser.isSet(cert) && !server.useTls(parser.value(cert), parser.value(key), error)) {
        std::fprintf(stderr, "devweb: %s\n", qPrintable(error));
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (!server.listen(QHostAddress::LocalHost, quint16(number))) {
        std::fprintf(stderr, "devweb: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("%d\n", server.serverPort());
    std::fflush(stdout);
    return app.exec();
}
