/*
 * Converts x and y in place through the overload that takes explicit tables, drawing the
 * coordinate systems and horizontal datum names from g_AppData, and returns 1 when there is no
 * g_AppData.
 */
#include "app/XUtility.h"

#include "app/GAppData.h"

int XUtility::toMapCoordinates(int coordinateSystemId, double* x, double* y, bool subtractFalseOrigin)
{
    if (!g_AppData)
        return 1;
    return toMapCoordinates(g_AppData->m_DBCoordinateSystemTable.m_CoordinateSystems,
                            g_AppData->m_DBHorizontalDatumList.m_IDToName, coordinateSystemId, x, y,
                            subtractFalseOrigin);
}
