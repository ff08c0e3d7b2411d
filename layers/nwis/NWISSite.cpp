// A USGS site of an NWIS layer: the defaults that follow the user's symbol
// preferences.
#include "layers/nwis/NWISSite.h"

#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"

NWISSite::NWISSite()
    : m_GWLSymbol(g_Preferences.GWLSymbolID)
    , m_FlowSymbol(g_Preferences.SFSymbolID)
{
}

NWISSite::~NWISSite() = default;
