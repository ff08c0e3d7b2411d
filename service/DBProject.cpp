/*
 * Fetches the projects the service lists and converts each project's extent into map coordinates.
 * getAllFields sets up a TableFetch with a count call and a page call marked wholeTable, whose
 * answer replaces m_Projects; TableFetch::run drives both. getProject searches that list by id.
 */
#include "service/DBProject.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBProject::DBProject() = default;

DBProject::~DBProject() = default;

void DBProject::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBProject::getAllFields()
{
    m_Projects.clear();

    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberOfProjects";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberOfProjects,
                                     &_ns1__GetNumberOfProjectsResponse::GetNumberOfProjectsResult,
                                     credentials);
    // Every answer holds every project; it replaces what an earlier answer brought.
    fetch.wholeTable = true;
    // The start and size arguments are ignored because GetProjects takes neither.
    fetch.page = [&](DataService2SoapProxy& proxy, int, int, int& taken) {
        _ns1__GetProjects request;
        credentials.fill(request);
        _ns1__GetProjectsResponse response;
        if (proxy.GetProjects(&request, response) != SOAP_OK || !response.GetProjectsResult)
            return false;
        // Cleared on each answer so a repeated page does not duplicate projects.
        m_Projects.clear();
        for (const ns1__Project* element : response.GetProjectsResult->Project) {
            if (!element)
                continue;
            double xmin = element->xmin, ymin = element->ymin;
            double xmax = element->xmax, ymax = element->ymax;
            // A non-zero result for either corner leaves that project out without failing the run.
            if (XUtility::toMapCoordinates(element->CoordinateSystemID, &xmin, &ymin, true) != 0
                || XUtility::toMapCoordinates(element->CoordinateSystemID, &xmax, &ymax, true) != 0)
                continue;
            ZProject project;
            project.m_ProjectID = element->ProjectID;
            project.m_Name = TableFetch::text(element->Name);
            project.m_IsActive = element->isActive;
            project.m_ZoomSteps = element->nZoomSteps;
            // The current and start extents both begin as the converted values.
            project.m_XMin = project.m_StartXMin = xmin;
            project.m_YMin = project.m_StartYMin = ymin;
            project.m_XMax = project.m_StartXMax = xmax;
            project.m_YMax = project.m_StartYMax = ymax;
            project.m_CoordinateSystemID = element->CoordinateSystemID;
            m_Projects.append(project);
        }
        // taken counts only the kept projects, not those skipped for their extent.
        taken = m_Projects.size();
        return true;
    };
    fetch.run(*this);
}

ZProject* DBProject::getProject(int projectID)
{
    for (ZProject& project : m_Projects) {
        if (project.m_ProjectID == projectID)
            return &project;
    }
    return nullptr;
}
