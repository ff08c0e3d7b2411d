// devservice: the local data service.
//   devservice --generate <folder> [--release <major.minor.build>]
//       writes the demo databases, the file store and the settings
//   devservice --data <folder> [--port <n>] [--web <address>]
//       serves them on 127.0.0.1; port 0 (the default) takes a free port.
//       The port is printed on the first output line. The address of
//       devweb ("http://127.0.0.1:<port>") replaces the token "{devweb}"
//       of the demo data's tile-server templates.
#include <QCoreApplication>
#include <QCommandLineParser>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <thread>

#include "devservice/DemoDataGenerator.h"
#include "devservice/DevDataService.h"
#include "devservice/DevServiceContext.h"

namespace {

// Serves until the process ends: one thread per connection.
int serve(const QString& dataFolder, int port, const QString& webAddress)
{
    DevServiceContext context(dataFolder, webAddress);
    if (!context.catalog.contains(DatabaseCatalog::masterName())) {
        std::fprintf(stderr, "devservice: %s holds no master database\n", qPrintable(dataFolder));
        return 1;
    }
    QString error;
    if (!DevWebLink::markTileSourcesChanged(context.catalog, error)) {
        std::fprintf(stderr, "devservice: %s\n", qPrintable(error));
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    DevDataService service(context);
    service.bind_flags = SO_REUSEADDR;
    service.send_timeout = 60;
    service.recv_timeout = 60;
    // Texts are UTF-8 both ways, as the program sends and reads them.
    soap_set_mode(&service, SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING);
    if (!soap_valid_socket(service.bind("127.0.0.1", port, 64))) {
        service.soap_print_fault(stderr);
        return 1;
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(service.master, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (;;) {
        if (!soap_valid_socket(service.accept())) {
            if (service.errnum == 0)
                continue;
            service.soap_print_fault(stderr);
            return 1;
        }
        DevDataService* connection = service.copy();
        std::thread([connection]() {
            connection->serve();
            connection->destroy();
            delete connection;
        }).detach();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devservice"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local data service of Quorvel Explorer"));
    parser.addHelpOption();
    const QCommandLineOption generate(QStringLiteral("generate"), QStringLiteral("Write the demo data into <folder>."),
                                      QStringLiteral("folder"));
    const QCommandLineOption release(QStringLiteral("release"), QStringLiteral("Release announced by the service."),
                                     QStringLiteral("version"), QStringLiteral("4.1.12"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Serve the databases of <folder>."),
                                  QStringLiteral("folder"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption web(QStringLiteral("web"), QStringLiteral("Address of devweb for the demo data."),
                                 QStringLiteral("address"));
    parser.addOptions({generate, release, data, port, web});
    parser.process(app);

    if (parser.isSet(generate)) {
        QString error;
        DemoDataGenerator generator(parser.value(generate), parser.value(release));
        if (!generator.run(error)) {
            std::fprintf(stderr, "devservice: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (parser.isSet(data)) {
        bool ok = false;
        const int number = parser.value(port).toInt(&ok);
        if (!ok || number < 0 || number > 65535) {
            std::fprintf(stderr, "devservice: invalid port %s\n", qPrintable(parser.value(port)));
            return 2;
        }
        return serve(parser.value(data), number, parser.value(web));
    }
    parser.showHelp(2);
}
