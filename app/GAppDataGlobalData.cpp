// The project global-data block: the application state a project file keeps
// beside its layers, written in the current version and read in every
// version since "1.00", and the check of a file's project before it opens.
#include "app/GAppData.h"

#include "app/GlobalDataView.h"
#include "app/ObjectStore.h"
#include "app/StreamRead.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "service/ZTimePeriod.h"

#include <QComboBox>
#include <QDataStream>
#include <QFileInfo>
#include <QSignalBlocker>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkRenderer.h>

namespace {

const QString CurrentVersion = QStringLiteral("1.25");

// The folder indices in the order their flags are written; folder 6 has none.
constexpr int FlagCount = 27;
constexpr int ExpandedOrder[FlagCount] = { 1, 2, 5, 3, 0, 7, 4, 8, 10, 13, 19, 20, 14, 15, 9, 12, 11, 23, 21, 24,
    25, 16, 17, 18, 22, 26, 27 };
constexpr int VisibleOrder[FlagCount] = { 1, 2, 7, 3, 0, 4, 5, 8, 10, 13, 19, 20, 14, 15, 9, 12, 11, 23, 21, 24,
    25, 16, 17, 18, 22, 26, 27 };

// The block version that added a folder's flags; 0 for the folders that
// every block carries.
double flagVersion(int folder)
{
    switch (folder) {
    case 9:
    case 14:
    case 15:
        return 1.09;
    case 12:
        return 1.10;
    case 11:
        return 1.11;
    case 23:
        return 1.14;
    case 21:
        return 1.15;
    case 24:
        return 1.16;
    case 25:
        return 1.17;
    case 16:
    case 17:
        return 1.18;
    case 22:
        return 1.20;
    case 18:
        return 1.21;
    case 26:
        return 1.23;
    case 27:
        return 1.25;
    default:
        return 0.0;
    }
}

void writeFlags(QDataStream& out, const int (&order)[FlagCount], const bool* flags)
{
    for (int folder : order)
        out << qint8(flags[folder] ? 1 : 0);
}

// A flag the block's version does not carry keeps its value.
void readFlags(QDataStream& in, double v, const int (&order)[FlagCount], bool* flags)
{
    for (int folder : order) {
        if (v < flagVersion(folder))
            continue;
        qint8 flag = 0;
        in >> flag;
        flags[folder] = flag != 0;
    }
}

// Rows 5 to 8: the project and database ids, with the values that blocks
// older than those rows stand for.
void readIds(QDataStream& in, double v, int* projectID, int* databaseID)
{
    *projectID = 2;
    *databaseID = 1;
    if (v >= 1.03) {
        QString fullName;
        StreamRead::int32(in);
        in >> fullName;
        *projectID = StreamRead::int32(in);
    }
    if (v >= 1.13)
        *databaseID = StreamRead::int32(in);
    // Project 79 was moved from the first database to the second.
    if (*databaseID == 1 && *projectID == 79)
        *databaseID = 2;
}

void writePoint(QDataStream& out, const double* p)
{
    out << p[0] << p[1] << p[2];
}

void readPoint(QDataStream& in, double* p)
{
    in >> p[0] >> p[1] >> p[2];
}

// Blocks up to 1.03 kept camera points in UTM zone 11 (north, "NAS-C"),
// with 3000000 taken off the northing.
void fromOldStorage(double* p)
{
    XUtility::utmToMercator(p[0], p[1] + 3000000.0, 11, 'N', QStringLiteral("NAS-C"), &p[0], &p[1],
        QStringLiteral("WGE"));
}

} // namespace

void GAppData::SaveGlobalData(QDataStream& out)
{
    m_GlobalDataVersion = CurrentVersion;
    out << m_ProjectTitle << m_ProjectFile << QString() << m_GlobalDataVersion;
    out << qint32(m_UserData->m_UserID) << m_UserData->m_FullName << qint32(m_UserData->m_ProjectID)
        << qint32(m_UserData->m_DatabaseID);
    out << m_ActorScaleX << m_ActorScaleY << m_ActorScaleZ << qint32(m_ImageFormatIndex);
    out << m_SavedDateTime1 << m_SavedDateTime2 << m_SavedDateTime1 << m_SavedDateTime1;
    out << qint32(m_TimePeriodID) << qint32(m_TimeStepIndex) << quint32(m_FrameDelay) << m_StartDate << m_EndDate
        << qint32(m_AnimationCheckState) << quint32(m_TimeStepLabelFontSize);
    writeFlags(out, ExpandedOrder, m_FolderExpanded);
    writeFlags(out, VisibleOrder, m_FolderVisible);
    out << qint32(m_StationIdKind) << qint32(m_LegacyInt);

    // Without a map the block carries the view of a new camera.
    vtkNew<vtkCamera> newCamera;
    vtkCamera* camera = m_Camera ? m_Camera : newCamera.Get();
    writePoint(out, camera->GetPosition());
    writePoint(out, camera->GetFocalPoint());
    writePoint(out, camera->GetViewUp());
    out << camera->GetViewAngle();
    writePoint(out, camera->GetViewPlaneNormal());
    out << camera->GetParallelScale();

    for (int i = 0; i < 4; ++i)
        out << QString();
    out << qint32(m_FindInputMode) << qint32(m_NonDetectOption) << qint32(m_WQStandardID) << qint32(0) << m_FindX
        << m_FindY << 0.0 << 0.0;
    out << qint32(m_FindFormatIndex) << qint32(m_FindZoneIndex) << qint32(m_FindHemisphereIndex)
        << qint32(m_FindDatumIndex) << qint32(m_FlySteps);
    out << qint32(m_RulerUnit1) << qint32(m_RulerUnit2) << qint32(m_SearchRadiusUnit) << m_SearchRadius;
    out << m_SavedText1 << m_SavedText2 << m_SavedText3 << m_ReportSettings;
}

void GAppData::LoadGlobalData(QDataStream& in)
{
    QString unused;
    in >> m_ProjectTitle >> m_ProjectFile >> unused >> m_GlobalDataVersion;
    m_GlobalDataRead = true;
    const double v = m_GlobalDataVersion.toDouble();

    int projectID = 0;
    int databaseID = 0;
    readIds(in, v, &projectID, &databaseID);

    // The file names its database by id only; the service resolves it.
    const QString databaseName = XUtility::getScalar(
        QStringLiteral("Use Quorvel; select [name] from [database] where [databaseid] = %1").arg(databaseID));
    if (databaseName.isEmpty()) {
        m_GlobalDataRead = false;
        return;
    }
    // A database or project the user may not use leaves the block unread and
    // the current database in place: applying the rest would open the
    // project's layers against another database.
    if (m_ProjectSwitcher)
        m_ProjectSwitcher(databaseID, projectID);
    if (!m_ProjectSwitcher || m_UserData->m_DatabaseID != databaseID || m_UserData->m_ProjectID != projectID) {
        m_GlobalDataRead = false;
        return;
    }
    m_DatabaseName = databaseName.toStdString();

    readGlobalSettings(in, v);
    readGlobalCamera(in, v);
    readGlobalInputs(in, v);
    applyGlobalTimePeriod(v);

    applyFolderStates();
    if (m_Renderer)
        m_Renderer->ResetCameraClippingRange();
    renderMap();
}

void GAppData::readGlobalSettings(QDataStream& in, double v)
{
    in >> m_ActorScaleX >> m_ActorScaleY >> m_ActorScaleZ;
    m_ImageFormatIndex = v >= 1.24 ? StreamRead::int32(in) : 1;
    QDateTime unused;
    in >> m_SavedDateTime1 >> m_SavedDateTime2 >> unused >> unused;
    m_TimePeriodID = StreamRead::int32(in);
    if (v >= 1.22) {
        m_TimeStepIndex = StreamRead::int32(in);
        m_FrameDelay = StreamRead::uint32(in);
        in >> m_StartDate >> m_EndDate;
        m_AnimationCheckState = StreamRead::int32(in);
        m_TimeStepLabelFontSize = StreamRead::uint32(in);
    }
    readFlags(in, v, ExpandedOrder, m_FolderExpanded);
    readFlags(in, v, VisibleOrder, m_FolderVisible);
    if (v >= 1.09 && v <= 1.11)
        m_FolderVisible[14] = true;
    if (v <= 1.07) {
        m_FolderExpanded[20] = true;
        m_FolderVisible[20] = true;
    }
    m_StationIdKind = StreamRead::int32(in);
    m_LegacyInt = StreamRead::int32(in);
}

void GAppData::readGlobalCamera(QDataStream& in, double v)
{
    double position[3];
    double focalPoint[3];
    double viewUp[3];
    double viewAngle = 0.0;
    double viewPlaneNormal[3];
    double parallelScale = 0.0;
    readPoint(in, position);
    readPoint(in, focalPoint);
    readPoint(in, viewUp);
    in >> viewAngle;
    readPoint(in, viewPlaneNormal);
    in >> parallelScale;
    if (v <= 1.03) {
        fromOldStorage(position);
        fromOldStorage(focalPoint);
    }
    if (!m_Camera)
        return;
    m_Camera->SetPosition(position);
    m_Camera->SetFocalPoint(focalPoint);
    m_Camera->SetViewUp(viewUp);
    m_Camera->SetViewAngle(viewAngle);
    m_Camera->SetParallelScale(parallelScale);
    m_Camera->Modified();
}

void GAppData::readGlobalInputs(QDataStream& in, double v)
{
    QString unused;
    for (int i = 0; i < 4; ++i)
        in >> unused;
    m_FindInputMode = StreamRead::int32(in);
    m_NonDetectOption = StreamRead::int32(in);
    const qint32 standard = StreamRead::int32(in);
    if (v >= 1.19)
        m_WQStandardID = standard;
    StreamRead::int32(in);
    double zero = 0.0;
    in >> m_FindX >> m_FindY >> zero >> zero;

    if (v >= 1.05) {
        m_FindFormatIndex = StreamRead::int32(in);
        m_FindZoneIndex = StreamRead::int32(in);
        m_FindHemisphereIndex = StreamRead::int32(in);
        m_FindDatumIndex = StreamRead::int32(in);
        m_FlySteps = StreamRead::int32(in);
    } else {
        m_FlySteps = 80;
        if (m_FindInputMode == 0 || m_FindInputMode == 1) {
            m_FindFormatIndex = m_FindInputMode == 0 ? 0 : 2;
            m_FindDatumIndex = m_FindFormatIndex;
            m_FindZoneIndex = 10;
            m_FindHemisphereIndex = 0;
        }
    }
    if (v >= 1.06) {
        m_RulerUnit1 = StreamRead::int32(in);
        m_RulerUnit2 = StreamRead::int32(in);
        m_SearchRadiusUnit = StreamRead::int32(in);
        in >> m_SearchRadius;
    }
    if (v >= 1.07) {
        in >> m_SavedText1 >> m_SavedText2 >> m_SavedText3;
        StreamRead::map(in, m_ReportSettings);
    }
    if (v == 1.01)
        StreamRead::map(in, m_ObsoleteSamples);
}

void GAppData::applyGlobalTimePeriod(double v)
{
    const QList<ZTimePeriod*>& periods = m_DBTimePeriod.m_TimePeriods;
    QComboBox* box = m_GlobalDataView ? m_GlobalDataView->timePeriodBox() : nullptr;
    if (box) {
        // The box's own change handler would take the first entry added as
        // the current period; it hears only the final choice.
        const QSignalBlocker blocker(box);
        box->clear();
        for (const ZTimePeriod* period : periods)
            box->addItem(period->m_Name, period->m_TimePeriodID);
    }

    // A project without time periods keeps its time window as it is.
    ZTimePeriod* period = m_DBTimePeriod.getTimePeriod(m_TimePeriodID);
    if (!period && !periods.isEmpty()) {
        period = periods.first();
        m_TimePeriodID = period->m_TimePeriodID;
    }
    if (period) {
        if (box)
            box->setCurrentIndex(m_DBTimePeriod.indexOf(m_TimePeriodID));
        UpdateGWLByTimePeriod();
        if (m_GlobalDataView)
            m_GlobalDataView->setDateRange(period->m_StartDateTime.date(), period->m_EndDateTime.date());
    }

    if (v < 1.22) {
        m_TimeStepIndex = 4;
        m_FrameDelay = 1000;
        m_AnimationCheckState = 0;
        if (period) {
            m_StartDate = period->m_StartDateTime.date();
            m_EndDate = QDate(m_StartDate.year(), 12, 31);
        }
    }
    if (m_GlobalDataView) {
        m_GlobalDataView->setAnimationCheckState(m_AnimationCheckState);
        m_GlobalDataView->setTimeStepIndex(m_TimeStepIndex);
        m_GlobalDataView->setTimeStep(m_StartDate, m_EndDate, false);
    }
}

bool GAppData::canOpenProjectFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    ObjectStore store(path, false);
    return store.isUsable();
}

bool GAppData::CheckProjectFile(const QString& fileName, const QString& userName, const QString& password,
    int* projectID, int* databaseID)
{
    // The project-file reader that follows a successful check sets and
    // clears the flag itself; every refusal clears it here.
    m_Loading = true;
    auto refuse = [this](const QString& warning) {
        if (!warning.isEmpty())
            XPrompt::warning(dialogParent(), m_ApplicationName, warning);
        m_Loading = false;
        return false;
    };

    if (!canOpenProjectFile(fileName))
        return refuse(QStringLiteral("The format of file %1 is not supported.").arg(fileName));
    ObjectStore store(fileName, false);
    if (!store.tableExists(QStringLiteral("Objects")) || !store.tableExists(QStringLiteral("VersionControl")))
        return refuse(QStringLiteral("Cannot open file %1 for reading").arg(fileName));

    // A file without the block is refused silently; a block that is there but cannot be read (damaged)
    // is reported.
    QByteArray block;
    if (!store.getBlob(block, QStringLiteral("GlobalData"), QStringLiteral("Objects"))) {
        const bool damaged = store.countKey(QStringLiteral("GlobalData"), QStringLiteral("Objects")) > 0;
        return refuse(damaged ? QStringLiteral("Cannot open file %1 for reading").arg(fileName) : QString());
    }
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    for (int row = 0; row < 4; ++row)
        in >> version;
    m_GlobalDataRead = true;
    int project = 0;
    int database = 0;
    readIds(in, version.toDouble(), &project, &database);
    if (in.status() != QDataStream::Ok)
        return refuse(QString());
    if (projectID)
        *projectID = project;
    if (databaseID)
        *databaseID = database;

    bool allowed = false;
    const QMap<QString, QString> databases = m_DatabaseLister ? m_DatabaseLister(userName, password)
                                                              : QMap<QString, QString>();
    if (databases.contains(QString::number(database))) {
        const QString name = XUtility::getScalar(
            QStringLiteral("Use Quorvel; select [name] from [database] where IsActive = 1 and [databaseid] = %1")
                .arg(database));
        // Only a database the service listed for the user is named in the
        // texts below; the name and password go in as string literals.
        bool isUser = false;
        int userID = 0;
        if (!name.isEmpty() && databases.values().contains(name)) {
            userID = XUtility::getScalar(QStringLiteral("Use Quorvel; select userid from ") + name
                + QStringLiteral(".[dbo].[user] where [password] = ") + XUtility::sqlString(password)
                + QStringLiteral(" and [username] = ") + XUtility::sqlString(userName))
                         .toInt(&isUser);
        }
        if (isUser) {
            const QString count = XUtility::getScalar(QStringLiteral("Use ") + name
                + QStringLiteral("; select count(*) from projectuser where userid = %1 and ProjectID = %2")
                      .arg(userID)
                      .arg(project));
            allowed = count.toInt() > 0;
        }
    }
    if (!allowed) {
        return refuse(
            QStringLiteral("The file contains project information that you are not authorized to access. ")
            + QStringLiteral("\n")
            + QStringLiteral("Please contact the database administrator for assistance. (databaseid = %1, "
                             "project id =%2) ")
                  .arg(database)
                  .arg(project));
    }
    return true;
}
