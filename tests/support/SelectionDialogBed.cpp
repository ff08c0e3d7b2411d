/*
 * Sets up and tears down the shared state of the selection dialog tests. start brings up the local
 * service, removes the wait between attempts, and builds the application state for the demo user;
 * stop drops that state and restores the wait and the service settings. start must run before app
 * is used. shownRows reads a dialog's table as text.
 */
#include "support/SelectionDialogBed.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/XGroupedSelectionDialog.h"
#include "framework/XPropertyTableWidget.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"

#include <QCoreApplication>
#include <QTest>

SelectionDialogBed::~SelectionDialogBed() = default;

void SelectionDialogBed::start()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    // QVERIFY2 returns from start on failure, so app stays null and none of the later steps run.
    QVERIFY2(service.start(&error), qPrintable(error));
    QVERIFY(service.connectProgram());
    // With a wait that does nothing, retries follow one another at once; stop puts back a default
    // Wait.
    ServiceAttempt::setWait([](int) {});
    app = std::make_unique<GAppData>();
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    UserData& user = *app->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    app->m_DatabaseName = "DemoValley";
}

void SelectionDialogBed::stop()
{
    app.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

QStringList SelectionDialogBed::shownRows(const XGroupedSelectionDialog& dialog)
{
    QStringList rows;
    for (int row = 0; row < dialog.m_Table->rowCount(); ++row) {
        if (dialog.m_Table->isRowHidden(row))
            continue;
        // A row is a header when m_GroupHeaderRow lists it, and its position there picks its
        // expanded flag. A header's text is in column 0; a record's tick is in column 1 and its
        // name in column 2.
        const int group = dialog.m_GroupHeaderRow.indexOf(row);
        if (group >= 0) {
            rows << (dialog.m_GroupExpanded.at(group) ? QStringLiteral("+") : QStringLiteral("-"))
                    + dialog.m_Table->item(row, 0)->text();
        } else {
            const bool ticked = dialog.m_Table->item(row, 1)->checkState() == Qt::Checked;
            rows << (ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                    + dialog.m_Table->item(row, 2)->text();
        }
    }
    return rows;
}
