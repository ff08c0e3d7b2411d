/*
 * Builds the Properties table of a web base map: one "Map Data" section, its open state the map's
 * first section flag, with URL template and credits simplified.
 */
#include "layers/basemaps/XOSMPropertyTable.h"

#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/ZOSM.h"

XOSMPropertyTable::XOSMPropertyTable(XOSMItem* item, QWidget* dock)
    : BaseMapPropertyTable(item, tr("Map Data"), item->m_Map->m_SectionExpanded[0],
          { { tr("Server URL Schema"), item->m_Map->m_UrlTemplate.simplified() },
              { tr("Credits"), item->m_Map->m_Comments.simplified() } },
          dock)
    , m_Owner(item)
{
}
