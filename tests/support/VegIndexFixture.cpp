// The shared set-up of the vegetation-index tests: service, signed-in application state, project file
// and regions on the demo scenes' grid.
#include "support/VegIndexFixture.h"

#include "support/LocalServerFiles.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/LayerFamilies.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "service/ZProject.h"

VegIndexFixture::VegIndexFixture() = default;

VegIndexFixture::~VegIndexFixture()
{
    // stop() returns at once when the application state was never built or stop already ran.
    stop();
}

bool VegIndexFixture::start(QString* error)
{
    if (!service.start(error))
        return false;
    if (!service.connectProgram()) {
        *error = QStringLiteral("cannot write the program's configuration");
        return false;
    }
    // A wait that does nothing, so retried service calls run without pauses; stop() puts the
    // default back.
    ServiceAttempt::setWait([](int) {});
    registerLayerFamilies();
    app = std::make_unique<GAppData>();
    UserData& user = *app->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    app->m_DatabaseName = "DemoValley";
    // Project 1 with the demo valley as its extent (map coordinates).
    const QString wge = QStringLiteral("WGE");
    ZProject project;
    project.m_ProjectID = 1;
    project.m_Name = QStringLiteral("Demo valley");
    // The lower-left corner comes from latitude 38.4, longitude -122.1 and the upper-right from
    // 39.2, -121.5, both with the "WGE" datum name on input and output.
    XUtility::geodeticToMercator(38.4, -122.1, wge, &project.m_XMin, &project.m_YMin, wge);
    XUtility::geodeticToMercator(39.2, -121.5, wge, &project.m_XMax, &project.m_YMax, wge);
    app->m_DBProject.m_Projects = { project };
    newProjectFile();
    return true;
}

void VegIndexFixture::newProjectFile()
{
    if (!app)
        return;
    // Replacing the pointer deletes the previous temporary folder, so each call starts a new,
    // empty project in a new folder.
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    app->m_ProjectFile = file;
}

void VegIndexFixture::stop()
{
    if (!app)
        return;
    // The application state goes before its project folder, and the service stops only after the
    // wait and the settings are restored.
    app.reset();
    m_Dir.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
    service.stop();
}

ZPolygon2D VegIndexFixture::gridRegion(const QList<QPointF>& cellPositions)
{
    const QString wge = QStringLiteral("WGE");
    // Cell rows count down from the grid's top edge: position (0, 0) is its top-left corner, at
    // GridXll east and GridYll + GridRows * GridCell north.
    const double top = GridYll + GridRows * GridCell;
    ZPolygon2D polygon;
    for (const QPointF& position : cellPositions) {
        double latitude = 0.0, longitude = 0.0;
        // Grid coordinates are UTM zone 10 north; the points are stored as longitude, then
        // latitude.
        XUtility::utmToGeodetic(GridXll + position.x() * GridCell, top - position.y() * GridCell, 'N', 10, wge,
                                &latitude, &longitude, wge);
        polygon.m_Points.append(ZPoint2D(longitude, latitude));
    }
    // One part, starting at the first point.
    polygon.m_PartStarts = { 0 };
    return polygon;
}

ZPolygon2D VegIndexFixture::cellBlock(int col0, int row0, int col1, int row1)
{
    // Each edge sits a quarter cell inside the block, so cellBlock(2, 3, 2, 3) spans 2.25 to 2.75
    // across and 3.25 to 3.75 down, within one cell.
    const double left = col0 + 0.25, right = col1 + 0.75, upper = row0 + 0.25, lower = row1 + 0.75;
    return gridRegion({ QPointF(left, upper), QPointF(left, lower), QPointF(right, lower), QPointF(right, upper) });
}

int VegIndexFixture::requestCount(const QString& operation) const
{
    int count = 0;
    for (const QStringList& line : LocalServerFiles::requestLog(service.dataFolder()))
        count += line.value(0) == operation ? 1 : 0;
    return count;
}
