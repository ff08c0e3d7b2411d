/*
 * Fills the project-members dialog once, from its constructor: the name of the signed-in user's
 * current project, then one row per member returned by the data service's GetProjectUsers call.
 * The call runs on the current thread's service proxy inside a ServiceCallScope, with the request
 * filled from the stored credentials plus the project identifier. Every cell is enabled but can be
 * neither selected nor edited, and null member entries are skipped. The e-mail button is disabled
 * and hidden whatever the call returns.
 */
#include "shell/ProjectMember.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/ServiceCredentials.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QHeaderView>

namespace {

QTableWidgetItem* memberCell(const QString& text)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// A missing optional string from the service becomes empty text, so a member without some of the
// fields still gets a row.
QString textOf(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

ProjectMember::ProjectMember(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &ProjectMember::accept);
    init();
}

void ProjectMember::languageChange()
{
    retranslateUi(this);
}

void ProjectMember::init()
{
    const ZProject* project = g_AppData->m_DBProject.getProject(g_AppData->m_UserData->m_ProjectID);
    // An unknown project leaves the name label empty.
    labelProjectName->setText(project ? project->m_Name : QString());

    // Items, headers and rows are all cleared before the rebuild, so calling init again does not
    // duplicate rows.
    pTableWidget->clear();
    pTableWidget->setRowCount(0);
    pTableWidget->setColumnCount(2);
    pTableWidget->setHorizontalHeaderLabels({tr("Name"), tr("Email")});
    pTableWidget->setColumnWidth(0, 150);
    pTableWidget->horizontalHeader()->setStretchLastSection(true);
    pTableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pTableWidget->verticalHeader()->hide();
    pTableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    pTableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTableWidget->setWordWrap(false);

    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    {
        ServiceCallScope scope(proxy);
        // The service account, the signed-in user and the current database, and the current project.
        ServiceCredentials credentials;
        _ns1__GetProjectUsers request;
        credentials.fill(request);
        request.ProjectID = g_AppData->m_UserData->m_ProjectID;
        _ns1__GetProjectUsersResponse response;
        if (proxy.GetProjectUsers(&request, response) == SOAP_OK && response.GetProjectUsersResult) {
            for (const ns1__ProjectUser* member : response.GetProjectUsersResult->ProjectUser) {
                if (!member)
                    continue;
                const int row = pTableWidget->rowCount();
                pTableWidget->insertRow(row);
                pTableWidget->setItem(row, 0,
                                      memberCell(textOf(member->FirstName) + QLatin1Char(' ') + textOf(member->LastName)));
                pTableWidget->setItem(row, 1, memberCell(textOf(member->Email)));
                pTableWidget->resizeRowToContents(row);
            }
        }
    }
    buttonEmail->setEnabled(false);
    buttonEmail->hide();
}
