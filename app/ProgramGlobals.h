#pragma once

// Program-wide objects that live outside the application state: they are built before main runs and
// destroyed after every window is gone, so start-up can fill them before any window exists. They are
// written at start-up or on the GUI thread; g_ServiceEndpoint is also read by worker threads.

#include "app/PreferencesData.h"

#include <QString>

class DataService2SoapProxy;
class OGRSpatialReference;

extern QString g_LastImageFile;     // path of the last map image saved
extern QString g_LastImageType;     // file-type filter chosen with it
extern QString g_HostName;          // name of the local computer, kept by localHostName

// The world Mercator reference (ESRI:54004) of the map, prepared at start-up by initWorldMercatorSRS;
// g_WorldMercatorSRSValid says whether that succeeded. The reference is never destroyed: its destructor
// would run in the clean-up of static objects, after the projection library's own context is gone.
extern OGRSpatialReference& g_WorldMercatorSRS;
extern bool g_WorldMercatorSRSValid;

// The GUI thread's data-service proxy; worker threads use their own (ServiceProxies::forCurrentThread).
extern DataService2SoapProxy g_ServiceProxy;
extern QString g_ServiceEndpoint;   // fourth line of the version file

extern bool g_CloseCacheAfterUse;   // second line of the version file contains "true"
extern int g_VersionMajor;
extern int g_VersionMinor;
extern int g_VersionPatch;

// 1, except while the map is rendered into an enlarged image: the legends and the scale bar divide
// the window size by it, so that they keep their window placement in the image.
extern int g_ImageMagnification;

// Builds g_WorldMercatorSRS with the traditional longitude-first axis order and returns
// g_WorldMercatorSRSValid. Failure leaves the reference empty and shows nothing.
bool initWorldMercatorSRS();

// The signed-in user's display preferences.
extern PreferencesData g_Preferences;
