#include "app/GAppData.h"
#include "shell/Mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));

    GAppData appData;
    Mainform mainForm;
    appData.m_MainForm = &mainForm;
    mainForm.show();
    const int rc = app.exec();
    appData.m_MainForm = nullptr;
    return rc;
}
