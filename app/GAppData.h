#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "app/ReportSetting.h"
#include "app/SampleObsolete.h"
#include "app/ZMapQuestElevation.h"
#include "service/DBAnalyteGroup.h"
#include "service/DBCoordinateSystemTable.h"
#include "service/DBGWLByTimePeriodData.h"
#include "service/DBGetMappedList.h"
#include "service/DBGetMappedListWithSymbol.h"
#include "service/DBGridTypeTable.h"
#include "service/DBMapTable.h"
#include "service/DBOpenStreetMapTable.h"
#include "service/DBProject.h"
#include "service/DBShapefileTable.h"
#include "service/DBReportTable.h"
#include "service/DBTimePeriod.h"
#include "service/DBUnitConversionTable.h"

#include <atomic>
#include <functional>
#include <string>

class BitmapFont;
class GlobalDataView;
class Mainform;
class NWQMCLookup;
class ObjectStore;
class MapCursors;
class QDataStream;
class QTimerEvent;
class QWidget;
class TiledMapDownloadThread;
class UserData;
class VObject;
class XCanvas3D;
class XFolder;
class XObjectDockWindow;
class XObjectList;
class XProgressBar;
class XPropertyDockWindow;
class XSettingDockWindow;
class XStatusBarLabels;
class XUpdateTimer;
class ZLithologySymbol;
class ZObjectData;
class vtkCamera;
class vtkProp;
class vtkRenderWindow;
class vtkRenderWindowInteractor;
class vtkRenderer;
class vtkTexture;

// The one application-state object, reachable everywhere through g_AppData:
// the signed-in user, the current database and project, the map canvas and
// object tree, the main window's widgets, cursors, the tile download
// threads, the selection state, the time window and the small settings
// saved with a project. Only the GUI thread uses it, except m_Stop and
// m_SaveObjects, which the tile download threads read.
//
// The state lives in app/ and only points at the canvas, the object tree and
// the families; the members that reach into them are defined beside what they
// reach: the folder-facing ones in framework/GAppDataFolders.cpp, the view,
// blink and logo ones in canvas/GAppDataView.cpp, the tile-thread wait in
// layers/basemaps/GAppDataTileThreads.cpp, the dialog parent in
// shell/Mainform.cpp. What the shell and the families provide comes through
// the hooks below, set from above.
class GAppData : public QObject
{
    Q_OBJECT
public:
    static constexpr int FolderStateCount = 28;
    static constexpr int MaxTileThreads = 5;

    GAppData();
    ~GAppData() override;

    // Asks the system whether the machine is online and keeps the answer.
    bool CheckOnline();
    bool IsOnline() const;

    // "~/Quorvel/", created when missing; the per-user files live there.
    QString GetUserDataFolder();

    // --- Folder-facing members (framework/GAppDataFolders.cpp) ---
    // Data-object keys and captions of the items of the surface-water and
    // NWIS station folders, in that order (only checked items when asked).
    QStringList GetStationDataNames(bool checkedOnly);
    QStringList GetStationItemTexts(bool checkedOnly);
    // The same for the wells, monitoring-wells and NWIS wells folders.
    QStringList GetWellDataNames(bool checkedOnly);
    QStringList GetWellItemTexts(bool checkedOnly);

    // Whether some folder of the object tree shows an on-map legend.
    bool AnyLegendVisible();

    // Sets the stop request and passes it to the base-map folder.
    void SetStopFlag(bool stop);
    // Returns when no tile download thread runs any more; call it only after
    // SetStopFlag(true). (layers/basemaps/GAppDataTileThreads.cpp)
    void WaitForTileThreads();

    // Sets the default expanded and shown state of every folder and has the
    // object tree, when there is one, apply it.
    void ResetFolderStates();

    // Rebuilds the map's logo, notice and base-map attribution when the canvas
    // has its logo overlay, and renders; the attribution depends on whether a
    // base map is loaded. (canvas/GAppDataView.cpp)
    void RefreshLogo();

    // What the layer families start with the application state and end when
    // it goes (the tile download threads, the portal's code lists), in tree
    // order; set when the families register (layers/LayerFamilies.cpp). The
    // constructor starts them once the cache file is open; the destructor
    // ends them right after the stop request. Empty: nothing to start.
    static std::function<void(GAppData& app)> s_StartFamilies;
    static std::function<void(GAppData& app)> s_StopFamilies;

    // Starts the periodic timer whose id is m_CheckTimerId.
    void StartCheckTimer(int milliseconds);

    // Keeps the most recent map tiles of the cache file, as many as the
    // user's map-cache limit allows; does nothing offline.
    void TrimMapCache();
    // The format of the cache file; a file with another mark is emptied.
    static constexpr int CacheFormatMark = -1330642688;     // 0xB0B00100

    // --- Sign-in, project switch and project data (GAppDataSignIn.cpp, GAppDataProjectData.cpp) ---
    // The databases the user may open, id -> name, from one GetDatabases call with the scrambled
    // credential block; empty when the call fails or the service accepts no database for them.
    // A successful answer also becomes m_ListedDatabaseNames.
    QMap<QString, QString> GetDatabaseList(const QString& userName, const QString& password);
    // Moves the user to the database and project: reads the user's row and roles in a database
    // other than the current one, sets the project, reloads the project data and logs the switch.
    // A database the user may not open leaves everything unchanged after a warning.
    void SwitchProject(int databaseID, int projectID);
    // Fills the table-status list, the lookup lists, the project tables, the geocoding account
    // and the accessible well and station ids of the current database and project.
    void InitializeProjectData();

    QStringList m_ListedDatabaseNames;      // names of the last database list; only these are switched to

    // --- Project global-data block (GAppDataGlobalData.cpp) ---
    // Writes the block of application state that a project file keeps under
    // "GlobalData", version "1.25", with the camera as it is now.
    void SaveGlobalData(QDataStream& out);
    // Reads a block of any version from "1.00" to "1.25": switches to the
    // database and project it names, then applies the camera, the folder
    // states, the time period and window and the remembered inputs. When the
    // service does not know the database, or the user may not use it,
    // m_GlobalDataRead is false and nothing after the ids is applied.
    void LoadGlobalData(QDataStream& in);
    // Whether the file exists and opens as a local store (opening adds the
    // store's base tables when they are missing).
    static bool canOpenProjectFile(const QString& path);
    // Reads the ids of a project file's block into projectID and databaseID
    // and asks the service whether the user may open that project. A file
    // that is no project file, or a project the user may not open, gives a
    // warning and false; a file without a readable block gives false alone.
    // Sets m_Loading, and clears it again when the answer is false.
    bool CheckProjectFile(const QString& fileName, const QString& userName, const QString& password,
        int* projectID, int* databaseID);
    // What the block needs of sign-in: the databases a user may open (id ->
    // name), and the switch to a database and project, which leaves the
    // user's database and project unchanged when the user may not use them.
    // They call GetDatabaseList and SwitchProject unless a test replaces them.
    std::function<QMap<QString, QString>(const QString& userName, const QString& password)> m_DatabaseLister;
    std::function<void(int databaseID, int projectID)> m_ProjectSwitcher;
    GlobalDataView* m_GlobalDataView = nullptr;     // the main window's time controls; set by the main window

    // --- View extent, blink and periodic timer (GAppDataView.cpp) ---
    static constexpr double WebMercatorLimit = 20037508.0;
    // The world coordinates of the view's lower-left and upper-right pixels.
    // With clamp each is held inside +-WebMercatorLimit, and the answer is
    // false when one had to be moved. Zeros without a map.
    bool GetViewExtent(double* xmin, double* ymin, double* xmax, double* ymax, bool clamp);
    // Recomputes m_ViewWidthPerScale and m_ViewHeightPerScale from the view
    // and the camera's parallel scale; a scale of 0, or a window without
    // pixels, changes nothing.
    void UpdateViewSizePerScale();

    // --- Main-window services (GAppDataMainWindow.cpp) ---
    // Lets the levels-by-period table reload the levels of m_TimePeriodID,
    // under the wait cursor; nothing when the project has no time periods.
    void UpdateGWLByTimePeriod();
    // Restarts the main window's redraw timer with the interval, once the
    // main window has finished its set-up (the timer's target is ready).
    void RestartUpdateTimer(int milliseconds, bool singleShot);

    QString m_MostRecentPath;               // folder of the last project-file dialog
    QString m_MostRecentFile;               // the last opened or saved project file

    // --- Single-feature zoom (GAppDataZoom.cpp) ---
    // The camera parallel scale of every "Zoom To" of one feature: the
    // smaller side of the view then shows 1100 map units (metres).
    double pointZoomScale() const;

    ZMapQuestElevation m_Elevation;         // elevation point and profile services
    int m_CheckTimerId = 0;
    int m_CheckTimerInterval = 0;           // milliseconds of the periodic timer, 0 while none runs
    QString m_ProjectTitle;                 // "untitled" while no project is open; persisted
    QString m_ProjectFile;                  // path of the open project file; persisted
    QString m_VersionText;                  // "<major>.<minor><patch>" of the version file
    QString m_GlobalDataVersion;            // version of the last global-data block
    float m_ActorScaleX = 1.0f;             // scale factors of tile, shapefile and chemistry actors; persisted
    float m_ActorScaleY = 1.0f;
    float m_ActorScaleZ = 1.0f;
    bool m_FolderExpanded[FolderStateCount];    // per object-tree folder index; persisted
    bool m_FolderVisible[FolderStateCount];     // per object-tree folder index; persisted
    std::atomic<bool> m_Stop { false };     // stop request for long operations and tile downloads
    bool m_Loading = false;                 // layers or a project are being loaded
    bool m_OpeningProject = false;          // a project file or default configuration is being opened;
                                            // the object tree ignores check changes meanwhile
    bool m_Modified = false;                // the project has unsaved changes
    bool m_FeaturePicked = false;           // a feature was picked on the map
    bool m_Probing = false;                 // a map tool runs a probe pick (the mouse rests on a feature)
    double m_ViewWidthPerScale = 1.0;       // view size in map units per unit of parallel scale
    double m_ViewHeightPerScale = 1.0;
    int m_InteractionMode = 0;              // the active map tool: 0 pan, 1 zoom, 2 select
    int m_StationIdKind = 1;                // copied into the station tables; persisted
    QString m_GeocodingHost;
    QString m_GeocodingKey;

    MapCursors* m_Cursors = nullptr;           // the map tools' and charts' cursors (owned)

    Mainform* m_MainForm = nullptr;             // parent of message boxes everywhere

    // What the main window offers the layers; set by the main window and
    // emptied when it goes, so empty without one (nothing is then offered).
    // Opens the save-as dialog of the project file.
    std::function<void()> m_SaveProjectAs;
    // Calls slot with the new time window at each step of the time-step
    // animation, until receiver is destroyed.
    std::function<void(QObject* receiver, const std::function<void(QDate start, QDate end)>& slot)>
        m_FollowTimeSteps;

    // The main window as a widget, for parenting message boxes and dialogs;
    // null while there is no application state or no main window. Defined
    // beside the main window, so that code below the shell needs only this
    // header.
    static QWidget* dialogParent();

    // The title of message boxes; empty while there is no application state.
    static QString applicationName();
    XObjectList* m_ObjectList = nullptr;        // set by the object tree
    XProgressBar* m_ProgressBar = nullptr;      // the main window's progress widget
    XStatusBarLabels* m_StatusBarLabels = nullptr;

    // Folders of the object tree, set by the tree; null until it is built.
    XFolder* m_AerialPhotoFolder = nullptr;
    XFolder* m_BaseMapFolder = nullptr;
    XFolder* m_PlacesFolder = nullptr;
    XFolder* m_SWStationFolder = nullptr;
    XFolder* m_DataMapFolder = nullptr;
    XFolder* m_RasterMapFolder = nullptr;
    XFolder* m_LandsatFolder = nullptr;
    XFolder* m_WeatherStationFolder = nullptr;
    XFolder* m_StiffFolder = nullptr;
    XFolder* m_PiperFolder = nullptr;
    XFolder* m_GTGroupFolder = nullptr;
    XFolder* m_ESSiteFolder = nullptr;
    XFolder* m_GTSiteFolder = nullptr;
    XFolder* m_GTUSTFolder = nullptr;
    XFolder* m_GTWellFolder = nullptr;
    XFolder* m_NWISGroupFolder = nullptr;
    XFolder* m_NWISStationFolder = nullptr;
    XFolder* m_NWISWellFolder = nullptr;
    XFolder* m_NWQMCGroupFolder = nullptr;
    XFolder* m_NWQMCSiteFolder = nullptr;
    XFolder* m_WQPDataMapFolder = nullptr;
    XFolder* m_ViewFolder = nullptr;
    XFolder* m_ShapeFolder = nullptr;
    XFolder* m_WellFolder = nullptr;
    XFolder* m_CaptionFolder = nullptr;

    XPropertyDockWindow* m_PropertyDockWindow = nullptr;
    XSettingDockWindow* m_SettingDockWindow = nullptr;
    XUpdateTimer* m_UpdateTimer = nullptr;      // re-renders the view after a resize

    // The map canvas and its VTK objects, set by the canvas.
    vtkCamera* m_Camera = nullptr;
    vtkRenderer* m_Renderer = nullptr;          // main renderer, layer 0
    vtkRenderer* m_OverlayRenderer = nullptr;   // overlay renderer, layer 1
    vtkRenderWindow* m_RenderWindow = nullptr;
    vtkRenderWindowInteractor* m_Interactor = nullptr;
    XCanvas3D* m_Canvas = nullptr;

    XObjectDockWindow* m_ObjectDockWindow = nullptr;
    QString m_ApplicationName;                  // title of message boxes
    QString m_ShortName;
    QList<ZObjectData*> m_SaveObjects;          // data objects collected from the folders

    // Last entries of the find-location dialog; persisted.
    int m_FindInputMode = 0;
    int m_FindFormatIndex = 2;
    double m_FindX = 0.0;
    double m_FindY = 0.0;
    int m_FindZoneIndex = 10;
    int m_FindHemisphereIndex = 0;
    int m_FindDatumIndex = 2;
    QString m_FoundWellID;                      // the well the find-well dialog found last

    QString m_ProjectFolder;                    // folder and file of the last opened project
    QString m_LastProjectFile;
    bool m_SaveSucceeded = true;                // success of a running project save
    bool m_RenderImmediately = true;            // an item that redraws itself also renders
    bool m_Closing = false;                     // the main window or the project is closing
    int m_NonDetectOption = 0;
    int m_WQStandardID = 3;
    int m_SoilStandardID = 12;
    int m_ImageFormatIndex = 1;                 // one-based; persisted
    NWQMCLookup* m_NWQMCLookup = nullptr;       // the Water Quality Portal code lists (owned)
    int m_TileThreadCount = MaxTileThreads;
    TiledMapDownloadThread* m_TileThreads[MaxTileThreads] = {};     // owned

    // The project tables and lookup lists of the data service (held by value)
    // join with their retriever classes.
    DBGetMappedList m_DBTableStatusList;        // server table name -> text of its last change
    DBGetMappedList m_DBHorizontalDatumList;    // datum id -> datum code
    DBCoordinateSystemTable m_DBCoordinateSystemTable;  // read by the conversion into map coordinates
    DBReportTable m_DBReportTable;              // report definitions of the current project
    DBProject m_DBProject;                      // the projects the user may open
    DBTimePeriod m_DBTimePeriod;                // the time periods of the current project
    DBAnalyteGroup m_DBAnalyteGroup;            // the analyte groups of the database
    DBUnitConversionTable m_DBUnitConversionTable;  // factors between unit ids
    DBGridTypeTable m_DBGridTypeTable;          // the grid types of the current project
    DBMapTable m_DBMapTable;                    // the project's aerial-photo mosaics
    DBOpenStreetMapTable m_DBOpenStreetMapTable;    // the project's web tile sources
    DBShapefileTable m_DBShapefileTable;        // the project's shapefiles on the service
    DBGWLByTimePeriodData m_DBGWLByTimePeriodData;  // levels chosen per well for the current time period
    // The lookup lists of the current database, in the order of their fetch (InitializeProjectData).
    DBGetMappedListWithSymbol m_DBAccessModeListX;
    DBGetMappedList m_DBVerticalDatumList;
    DBGetMappedList m_DBOrganizationList;
    DBGetMappedList m_DBWellProductionMethodList;
    DBGetMappedList m_DBReferenceFileTypeList;
    DBGetMappedList m_DBWellAliasSourceList_;       // of the current project
    DBGetMappedList m_DBAnalysisTypeList;
    DBGetMappedList m_DBGWBasinList;
    DBGetMappedList m_DBWellOwnerList;
    DBGetMappedListWithSymbol m_DBWellStatusList;
    DBGetMappedList m_DBWellActivityList;
    DBGetMappedListWithSymbol m_DBWellSiteUseList;
    DBGetMappedListWithSymbol m_DBWellSiteTypeList;
    DBGetMappedListWithSymbol m_DBMeasurementFrequencyList;
    DBGetMappedList m_DBCountyList;
    DBGetMappedList m_DBQualifierList;
    DBGetMappedList m_DBQualifierNameList;
    DBGetMappedList m_DBWQUnitList2;
    DBGetMappedList m_DBWQStandardList;
    DBGetMappedList m_DBSoilStandardList;
    DBGetMappedList m_DBSpeedUnitList;
    DBGetMappedList m_DBLengthUnitList;
    DBGetMappedList m_DBAnalyteUnitList;            // name-to-ID map: analyte name -> unit id
    DBGetMappedList m_DBAnalyteList;
    DBGetMappedList m_DBAnalyteIDUnitNameList;
    DBGetMappedList m_DBAnalyteID_SoilUnitNameList;
    DBGetMappedList m_DBAnalyteID_AirUnitNameList;
    DBGetMappedList m_DBORGXIDList;
    DBGetMappedList m_DBORGXXREFIDList;
    DBGetMappedListWithSymbol m_DBStationTypeList;
    DBGetMappedListWithSymbol m_DBStationGroupList2;
    DBGetMappedListWithSymbol m_DBSymbolList1;
    DBGetMappedList m_DBFlowMeasurementTypeList;
    DBGetMappedList m_DBXYMethodList;
    DBGetMappedList m_MeasurementMethodList;        // ends with "0" -> "All"
    DBGetMappedList m_DBManagementZoneList;
    DBGetMappedList m_DBGeophysicalLogTypeList;
    DBGetMappedList m_DBConfirmedCOCList;           // site codes of the "geotracker3" database
    DBGetMappedList m_DBPotentialCOCList;
    DBGetMappedList m_DBPotentialMediaAffectedList;
    UserData* m_UserData = nullptr;             // the signed-in user (owned); also g_CurrentUser

    // Icon textures (owned).
    vtkTexture* m_SelectionSquareTexture = nullptr;
    vtkTexture* m_SelectionCrossTexture = nullptr;
    vtkTexture* m_SelectionDocTexture = nullptr;
    vtkTexture* m_SelectionPicTexture = nullptr;
    vtkTexture* m_LithologyIndicatorTexture = nullptr;
    vtkTexture* m_SelectionXTexture = nullptr;
    vtkTexture* m_MyPlacesTexture = nullptr;

    vtkProp* m_HighlightActor1 = nullptr;       // highlight actors of the picked feature (owned)
    vtkProp* m_HighlightActor2 = nullptr;
    VObject* m_SelectedItem = nullptr;          // visual of the layer whose feature is picked
    QString m_SelectedFeatureID;                // id of the picked feature
    QImage m_UnknownImage;                      // shown where a document has no preview
    QDateTime m_NullDateTime;                   // the no-date value of the series readers
    QDateTime m_SavedDateTime1;                 // persisted, no other use
    QDateTime m_SavedDateTime2;
    int m_TimePeriodID = 0;                     // current time period; persisted
    QString m_SavedText1;                       // persisted, no other use
    QString m_SavedText2;
    QString m_SavedText3;
    QMap<QString, ReportSetting> m_ReportSettings;  // report options by report GUID; persisted
    std::string* m_ServiceUser = nullptr;       // the data-service account (owned)
    std::string* m_ServicePassword = nullptr;
    std::string m_DatabaseName;                 // the current database
    int m_MaxSelectedFeatures = 500;            // limit of features selected at once
    QList<int>* m_AccessibleWellIDs = nullptr;          // wells the user may see (owned)
    QList<int>* m_AccessibleSWStationIDs = nullptr;     // stations the user may see (owned)
    QMap<QString, SampleObsolete> m_ObsoleteSamples;    // read from global-data blocks of version "1.01"
    QStringList m_TempFiles;                    // downloaded files removed when the window closes
    bool m_GlobalDataRead = false;              // a global-data block naming a valid database was read
    QString m_HostName;                         // sent with usage lines and written into lock files
    QString m_MacAddress;
    QString m_WindowsUserName;                  // the account the program runs under
    int m_LegacyInt = 5000000;                  // persisted, no other use
    int m_FlySteps = 80;                        // steps of animated camera flights; persisted
    int m_RulerUnit1 = 3;                       // unit choices of the ruler dialog; persisted
    int m_RulerUnit2 = 3;
    int m_SearchRadiusUnit = 3;                 // select-by-radius unit and value; persisted
    double m_SearchRadius = 1.0;
    double m_AerialPhotoAreaRatio = 40.0;       // aerial photos hide above this view/photo area ratio
    int m_TimeStepIndex = 4;                    // animation settings; persisted
    unsigned int m_FrameDelay = 1000;
    unsigned int m_TimeStepLabelFontSize = 20;
    int m_TimeStepLabelMode = 0;                // map caption of the time period: 0 none, 1 dark, 2 light with shadow
    QDate m_StartDate;                          // the displayed time window; persisted
    QDate m_EndDate;
    int m_AnimationCheckState = 0;              // persisted
    BitmapFont* m_Font = nullptr;               // bitmap font of on-map labels (owned)
    vtkTexture* m_FontTexture = nullptr;        // its page texture (owned)
    ObjectStore* m_Cache = nullptr;             // the local cache file (owned)
    ZLithologySymbol* m_LithologySymbols = nullptr;     // lithology symbols of cross sections (owned)
    bool m_StopBlink = false;                   // stop the blink timer after its next tick
    double m_BlinkOpacity = 0.95;
    QTimer m_BlinkTimer;                        // 1000 ms, repeating
    bool m_NetworkOnline = false;               // see CheckOnline

public slots:
    // One step of the blink of the picked feature and of the canvas's
    // blinking props: their opacity alternates between 1.0 (for 1500 ms) and
    // 0.7 (for 100 ms). A set m_StopBlink stops the timer after this step.
    void blink();

protected:
    // The periodic step of m_CheckTimerId: trims the map-tile cache when
    // online and lets the base-map folder keep its tile caches.
    void timerEvent(QTimerEvent* event) override;

private:
    // Renders the map, once the canvas is shown (earlier renders crash).
    void renderMap();
    // Rows 9 to 79 and 94 to 118 of a global-data block of version v, and
    // the camera rows between them.
    void readGlobalSettings(QDataStream& in, double v);
    void readGlobalCamera(QDataStream& in, double v);
    void readGlobalInputs(QDataStream& in, double v);
    // Fills the time-period box, selects the block's period (or the first),
    // loads its levels and applies the animation state.
    void applyGlobalTimePeriod(double v);

    // Opens "~/Quorvel/QVXCache" into m_Cache, adds missing tables and
    // empties the data tables when the format mark differs.
    void OpenCache();

    // Has the object tree, when there is one, apply m_FolderExpanded and
    // m_FolderVisible. (framework/GAppDataFolders.cpp)
    void applyFolderStates();
    // Hides the base-map folder while the project has no web tile sources.
    // (framework/GAppDataFolders.cpp)
    void updateBaseMapFolderShown();
};

extern GAppData* g_AppData;
