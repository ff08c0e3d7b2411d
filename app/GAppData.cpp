#include "app/GAppData.h"

#include "app/BitmapFont.h"
#include "app/MapCursors.h"
#include "app/ObjectStore.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "app/XUpdateTimer.h"
#include "app/XUtility.h"
#include "app/ZLithologySymbol.h"
#include "app/localHostName.h"
#include "platform/HostInfo.h"
#include "service/ServiceSettings.h"

#include <QDir>

#include <vtkProp.h>
// The threading backend's headers use the name Qt defines as a macro.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPTools.h>
#pragma pop_macro("emit")
#include <vtkTexture.h>

GAppData* g_AppData = nullptr;

std::function<void(GAppData&)> GAppData::s_StartFamilies;
std::function<void(GAppData&)> GAppData::s_StopFamilies;

QString GAppData::applicationName()
{
    return g_AppData ? g_AppData->m_ApplicationName : QString();
}

namespace {
template <typename T>
void releaseVtk(T*& object)
{
    if (object)
        object->Delete();
    object = nullptr;
}
}

GAppData::GAppData()
{
    g_AppData = this;

    // VTK's threaded filters (the geometry filter every visual runs) emit cells in the order their
    // threads finish, while each visual maps a picked cell id back to its feature by input order; one
    // thread keeps the two in step, so a click picks the feature under the cursor.
    vtkSMPTools::Initialize(1);

    m_UnknownImage = QImage(QStringLiteral(":/images/unknown.png"));
    m_LithologySymbols = new ZLithologySymbol;

    m_StartDate = QDate(2000, 1, 1);
    m_EndDate = QDate(2000, 12, 31);

    // The service account is a setting, filled from the configuration.
    m_ServiceUser = new std::string(ServiceSettings::account());
    m_ServicePassword = new std::string(ServiceSettings::password());

    m_DatabaseName = "Quorvel";
    m_UserData = new UserData;

    m_NullDateTime = QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 0));
    m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_ShortName = QStringLiteral("quorvel");

    ResetFolderStates();

    OpenCache();

    m_ProjectTitle = QStringLiteral("untitled");
    m_UpdateTimer = new XUpdateTimer(this);

    // A project file's block signs in through the service's database list and project switch;
    // tests put recorders in their place.
    m_DatabaseLister = [this](const QString& userName, const QString& password) {
        return GetDatabaseList(userName, password);
    };
    m_ProjectSwitcher = [this](int databaseID, int projectID) { SwitchProject(databaseID, projectID); };

    m_Cursors = new MapCursors;

    m_VersionText = QStringLiteral("%1.%2%3").arg(g_VersionMajor).arg(g_VersionMinor).arg(g_VersionPatch);

    GetUserDataFolder();

    const HostInfo& host = HostInfo::current();
    m_HostName = localHostName();
    m_MacAddress = HostInfo::hardwareAddress(host.interfaces());
    m_WindowsUserName = host.userName();

    m_Font = new BitmapFont(QStringLiteral("calibri"), 20);
    m_FontTexture = XUtility::loadTexture(QStringLiteral(":/fonts/calibri20_0.png"));
    m_SelectionSquareTexture = XUtility::loadTexture(QStringLiteral(":/images/SelectionSquare.png"));
    m_SelectionCrossTexture = XUtility::loadTexture(QStringLiteral(":/images/SelectionCross.png"));
    m_SelectionPicTexture = XUtility::loadTexture(QStringLiteral(":/images/SelectionPic.png"));
    m_SelectionDocTexture = XUtility::loadTexture(QStringLiteral(":/images/SelectionDoc.png"));
    m_LithologyIndicatorTexture = XUtility::loadTexture(QStringLiteral(":/images/LithologyIndicator.png"));
    m_SelectionXTexture = XUtility::loadTexture(QStringLiteral(":/images/SelectionX.png"));
    m_MyPlacesTexture = XUtility::loadTexture(QStringLiteral(":/images/myplaces.png"));

    // The families' threads and lookups; the portal's code lists use the cache file, which exists by now.
    if (s_StartFamilies)
        s_StartFamilies(*this);

    connect(&m_BlinkTimer, &QTimer::timeout, this, &GAppData::blink);
    m_BlinkTimer.setInterval(1000);
    m_BlinkTimer.setSingleShot(false);
    m_BlinkTimer.start();
}

GAppData::~GAppData()
{
    m_BlinkTimer.stop();

    delete m_UserData;
    m_UserData = nullptr;
    delete m_AccessibleWellIDs;
    m_AccessibleWellIDs = nullptr;
    delete m_AccessibleSWStationIDs;
    m_AccessibleSWStationIDs = nullptr;

    releaseVtk(m_HighlightActor1);
    releaseVtk(m_HighlightActor2);

    // The families' threads end at their next step once the stop request is set.
    m_Stop = true;
    if (s_StopFamilies)
        s_StopFamilies(*this);

    delete m_Font;
    m_Font = nullptr;
    releaseVtk(m_FontTexture);
    releaseVtk(m_SelectionSquareTexture);
    releaseVtk(m_SelectionCrossTexture);
    releaseVtk(m_SelectionDocTexture);
    releaseVtk(m_SelectionPicTexture);
    releaseVtk(m_LithologyIndicatorTexture);
    releaseVtk(m_SelectionXTexture);
    releaseVtk(m_MyPlacesTexture);

    delete m_Cache;
    m_Cache = nullptr;

    delete m_LithologySymbols;
    m_LithologySymbols = nullptr;
    delete m_Cursors;
    m_Cursors = nullptr;
    delete m_ServiceUser;
    m_ServiceUser = nullptr;
    delete m_ServicePassword;
    m_ServicePassword = nullptr;

    if (g_AppData == this)
        g_AppData = nullptr;
}

bool GAppData::CheckOnline()
{
    m_NetworkOnline = HostInfo::isOnline(HostInfo::current().interfaces());
    return m_NetworkOnline;
}

bool GAppData::IsOnline() const
{
    return m_NetworkOnline;
}

QString GAppData::GetUserDataFolder()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Quorvel/");
    if (!QDir(folder).exists())
        XUtility::makeDirectoryPath(folder);
    return folder;
}

void GAppData::ResetFolderStates()
{
    // Group folders (9 environmental sites, 13 USGS, 16 Water Quality Portal,
    // 20 the program's own data), the views folder (19) and the unused entry
    // 24 start expanded and shown; every other folder collapsed and hidden.
    for (int i = 0; i < FolderStateCount; ++i) {
        const bool open = i == 9 || i == 13 || i == 16 || i == 19 || i == 20 || i == 24;
        m_FolderExpanded[i] = open;
        m_FolderVisible[i] = open;
    }
    applyFolderStates();
}

void GAppData::StartCheckTimer(int milliseconds)
{
    m_CheckTimerId = startTimer(milliseconds, Qt::CoarseTimer);
    m_CheckTimerInterval = m_CheckTimerId ? milliseconds : 0;
}
