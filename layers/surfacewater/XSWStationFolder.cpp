// The surface-water stations folder: new collections from the selection dialog and stored ones
// from a project.
#include "layers/surfacewater/XSWStationFolder.h"

#include "app/XUtility.h"
#include "framework/ReportActions.h"
#include "layers/surfacewater/SWStations.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

XSWStationFolder::XSWStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 7, 4)
{
    m_TypeKey = QStringLiteral("SWStation");
}

int XSWStationFolder::type() const
{
    return 3006;
}

void XSWStationFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XSWStationFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

// The period id is not used: the folder redraws its items and each child that is a station
// collection passes the change to its open viewers; other children fail the cast and are skipped.
void XSWStationFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
    for (int i = 0; i < childCount(); ++i) {
        if (auto* item = dynamic_cast<XSWStationItem*>(child(i)))
            item->TimePeriodChanged();
    }
}

void XSWStationFolder::AddXItem()
{
    // The data object is deleted here only on cancel; otherwise the new item takes it.
    auto* data = new ZSWStationData;
    QStringList chosen;
    if (!SWStations::chooseStations(data, nullptr, &chosen)) {
        delete data;
        return;
    }
    data->m_StationIDs += chosen;
    auto* item = new XSWStationItem(this, data, QStringLiteral("Selected Stations"));
    // Read before the item is handed to adoptNewItem; only a built collection updates the report
    // actions and is logged.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (!created)
        return;
    ReportActions::update();
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationFolder::AddXItem"));
}

void XSWStationFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XSWStationItem(this, in, QStringLiteral("Selected Stations")));
}
