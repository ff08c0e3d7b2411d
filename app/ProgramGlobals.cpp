#include "app/ProgramGlobals.h"

#include "soapDataService2SoapProxy.h"

#include <ogr_spatialref.h>

#include <QtGlobal>

QString g_LastImageFile;
QString g_LastImageType;
QString g_HostName;
OGRSpatialReference& g_WorldMercatorSRS = *new OGRSpatialReference;
bool g_WorldMercatorSRSValid = false;
DataService2SoapProxy g_ServiceProxy;
QString g_ServiceEndpoint;

bool g_CloseCacheAfterUse = true;
int g_VersionMajor = 0;
int g_VersionMinor = 0;
int g_VersionPatch = 0;
int g_ImageMagnification = 1;

bool initWorldMercatorSRS()
{
    OGRSpatialReference srs;
    g_WorldMercatorSRSValid = srs.SetFromUserInput("ESRI:54004") == OGRERR_NONE;
    if (g_WorldMercatorSRSValid) {
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        g_WorldMercatorSRS = srs;
    } else {
        g_WorldMercatorSRS.Clear();
    }
    return g_WorldMercatorSRSValid;
}

// The compiled-in resource bundle is registered as the last step of global construction and
// unregistered first at exit. (The resource macros must stand outside any namespace.)
static void registerResources()
{
    Q_INIT_RESOURCE(quorvel);
}

static void unregisterResources()
{
    Q_CLEANUP_RESOURCE(quorvel);
}

namespace {
struct ResourceBundle
{
    ResourceBundle() { registerResources(); }
    ~ResourceBundle() { unregisterResources(); }
};
const ResourceBundle s_ResourceBundle;
}

PreferencesData g_Preferences;
