#pragma once

// How a well collection's item opens its time-series viewers and runs its
// report dialogs: each viewer is made once per item, titled with the
// collection's name, its closing wired to the item's closer, and shown; each
// report runs modally over the main window. The openings are logged under
// the item's slot names.
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wells/XStationItem.h"

#include <QString>

namespace WellViewerOpening {

void showLevelViewer(XStationItem* item);
void showProductionViewer(XStationItem* item);
void showQualityViewer(XStationItem* item);
void showEfficiencyViewer(XStationItem* item);

// Runs the report dialog for the collection, then logs the slot's use
// whatever the outcome.
template <typename Dialog>
void runReport(XStationItem* item, const QString& slotName)
{
    Dialog dialog(GAppData::dialogParent(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_StationItem = item;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::") + slotName);
}

} // namespace WellViewerOpening
