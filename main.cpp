#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"
#include "shell/Mainform.h"
#include "shell/VersionFile.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));

    readVersionFile();
    ServiceSettings::load(QCoreApplication::applicationDirPath());
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    initWorldMercatorSRS();

    GAppData appData;
    Mainform mainForm;
    appData.m_MainForm = &mainForm;
    mainForm.show();
    const int rc = app.exec();
    appData.m_MainForm = nullptr;
    return rc;
}
