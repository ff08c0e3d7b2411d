// devservice: the local data service.
//   devservice --generate <folder> [--release <major.minor.build>]
//       writes the demo databases, the file store and the settings
//   devservice --data <folder> [--port <n>]
//       serves them on 127.0.0.1; port 0 (the default) takes a free port.
//       The port is printed on the first output line.
#include <QCoreApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "devservice/DemoDataGenerator.h"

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
    parser.addOptions({generate, release, data, port});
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
    parser.showHelp(2);
}
