// A GeoTracker monitoring well: the defaults that follow the user's symbol
// preferences.
#include "layers/envsites/GTWellRecord.h"

#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"

GTWellRecord::GTWellRecord()
    : m_GWLSymbol(g_Preferences.GWLSymbolID)
    , m_GWQSymbol(g_Preferences.GWQSymbolID)
{
}

GTWellRecord::~GTWellRecord() = default;
