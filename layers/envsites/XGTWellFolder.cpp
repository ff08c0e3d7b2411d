// The folder of the GeoTracker monitoring-well collections: its keys and time periods.
#include "layers/envsites/XGTWellFolder.h"

#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTGWQViewerDialog.h"

// Same folder base as the UST folder, with its own ids 3012 and 12 and its own title and usage
// key.
XGTWellFolder::XGTWellFolder(XItem* parent, const QString& text)
    : XEnvSiteFolderOf(parent, text, 3012, 12, QStringLiteral("GeoTracker Wells"),
          QStringLiteral("XGTWellFolder::AddXItem"))
{
}

void XGTWellFolder::setTimePeriod(int periodId)
{
    // The period id is not used. All items are redrawn, then the open viewers of each child that
    // is an XGTWellItem are told of the change; dynamic_cast skips any other child.
    Q_UNUSED(periodId);
    redrawItems();
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XGTWellItem*>(child(i));
        if (item && item->m_GWLViewer)
            item->m_GWLViewer->TimePeriodChanged();
        if (item && item->m_GWQViewer)
            item->m_GWQViewer->TimePeriodChanged();
    }
}
