// The well collection's per-well dialogs: attribute editing, documents and
// photos, and the collection's attribute table.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XFileViewerDialog.h"
#include "charts/XPhotoViewerDialog.h"
#include "framework/AttributeTableDialog.h"
#include "framework/VObject.h"
#include "layers/wells/WellAttributeDialog.h"
#include "layers/wells/ZStationData.h"

namespace {

// Every dialog in this file is parented to what GAppData::dialogParent() returns.
QWidget* stationMainWindow()
{
    return GAppData::dialogParent();
}

// Title bar, system menu, maximise and close buttons.
const Qt::WindowFlags ViewerFlags =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

void XStationItem::Attributes()
{
    // Acts on the well that the map feature menu stored in m_MenuWellID when it opened.
    editAttributes(m_MenuWellID);
}

void XStationItem::editAttributes(const QString& wellID)
{
    // The menus offer editing only with the right; checked again here, as
    // the slot is reachable without them.
    if (!WellAttributeDialog::userMayEdit() || wellID.isEmpty() || !m_CollectionData)
        return;
    // A well ID that is absent from the collection ends the call without opening a dialog.
    auto well = m_CollectionData->m_Wells.find(wellID);
    if (well == m_CollectionData->m_Wells.end())
        return;
    // The dialog gets the address of the well's entry in m_Wells, not a copy of the WellData.
    WellAttributeDialog dialog(stationMainWindow(), &well.value());
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Only an accepted dialog refreshes the properties panel and redraws. A cancelled one changes
    // nothing on screen.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_Visual)
        m_Visual->showFeatureProperties(wellID);
    Redraw(false);
}

void XStationItem::DisplayDocuments()
{
    if (m_MenuWellID.isEmpty())
        return;
    {
        // The inner braces close the viewer before the run-time log entry is written.
        // QString::toInt gives 0 for an ID that is not numeric.
        XFileViewerDialog dialog(stationMainWindow(), 250, m_MenuWellID.toInt(), 0, ViewerFlags);
        dialog.exec();
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayDocuments"));
}

void XStationItem::DisplayPhotos()
{
    if (m_MenuWellID.isEmpty())
        return;
    {
        XPhotoViewerDialog dialog(stationMainWindow(), 180, m_MenuWellID.toInt(), 0, ViewerFlags);
        dialog.exec();
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayPhotos"));
}

void XStationItem::OpenAttributeTableSlot()
{
    // Without m_Data, the table title uses the tree item's column-0 text.
    const QString name = m_Data ? m_Data->m_Name : text(0);
    openAttributeTable(QStringLiteral("XStationItem::OpenAttributeTable"),
                       QStringLiteral("Well Attributes [") + name + QLatin1Char(']'), m_MenuWellID, true);
}
