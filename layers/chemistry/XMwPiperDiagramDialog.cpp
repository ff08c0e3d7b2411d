// The multiple-well Piper diagram: the multi-site dialog on a well
// collection's records, the alias column, the rows its item adds and removes
// and the synchronisation with the collection's display settings.
#include "layers/chemistry/XMwPiperDiagramDialog.h"

#include "app/GAppData.h"
#include "charts/XTableWidget.h"
#include "layers/chemistry/WellPiperRecords.h"
#include "layers/chemistry/XMwPiperPlot.h"
#include "layers/wells/WellExportBook.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/WellData.h"

// Explicit instantiations for the well collection; the header declares them extern so other files
// link to these.
template class CollectionPiperFrame<XPiperDiagramDialog, XStationItem, ZStationData, WellData>;
template class CollectionPiperDialog<XStationItem, ZStationData, WellData>;

// The base receives the wells map, the key function, the picked-well lookup, the data-label
// function, where the multi-well options live and the site type.
XMwPiperDiagramDialog::XMwPiperDiagramDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : CollectionPiperDialog(parent, item, flags,
          { &ZStationData::m_Wells, &ZStationData::wellKey, &XStationItem::pickedWellOfThisLayer,
              &WellPiperRecords::dataLabel, &ZStationData::m_MwPiperOptions, DBPiperDiagramData::WellSite })
{
    m_CallerID = WellCallerID;
    m_ClassName = QStringLiteral("XMwPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XMwPiperDiagramDialogGeometry");
    m_PrintKey = QStringLiteral("MwPiperDiagram");
    m_RampToolTip = tr("Assign colors to selected wells.");
    m_ShowIdText = tr("Show Well ID");
    m_ShowNameText = tr("Show Well Name");
    m_HeaderToolTips = false;
    // Off because the collection's item repaints the plot itself after adding or removing rows.
    m_RepaintsListChanges = false;
    m_CommentsColumn = WellCommentsColumn;
    // The alias header names the collection's alias source; without collection data it stays
    // empty.
    m_ColumnLabels = QStringList{ tr("On/Off"), tr("Highlight"), tr("Symbol Color"), tr("Symbol"), tr("Well ID"),
        item && item->m_CollectionData ? WellPiperRecords::aliasSourceName(*item->m_CollectionData) : QString(),
        tr("Well Name"), tr("Comments") };
    // One width per label, eight columns in all.
    m_ColumnWidths = { 24, 24, 85, 85, 80, 80, 85, 80 };
    // Without an item the fields are set but nothing is built or connected.
    if (!item)
        return;
    build();
    // Picks made here go to the item, and the item's well picks come back through WellPickedSlot.
    connect(this, &XPiperViewerDialog::FeaturePickedSignal, item, &XStationItem::FeaturePicked);
    connect(item, &XStationItem::WellPickedSignal, this, &XMwPiperDiagramDialog::WellPickedSlot);
}

// ---- The collection's wells ----

QStringList XMwPiperDiagramDialog::siteIdentity(const QString& id, const WellData& well) const
{
    // Order matches columns 4, 5 and 6: ID, alias, name.
    return { id, WellPiperRecords::alias(*collection(), id), well.WellName };
}

int XMwPiperDiagramDialog::siteNumber(const WellData& well) const
{
    return well.WellID;
}

XPiperPlot* XMwPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XMwPiperPlot(page, m_StationItem);
}

MajorIonExport::SiteSheet XMwPiperDiagramDialog::exportSheet(int row, const QString& siteID)
{
    MajorIonExport::SiteSheet sheet = WellPiperRecords::exportSheet(*collection(), siteID);
    // In the export book's orgx mode the sheet is named by the cross-reference ID, or NA_ plus the
    // row (row 3 gives NA_3), and gains an XREF row reading N/A when no ID exists.
    if (WellExportBook::orgxMode()) {
        const QString xref = WellExportBook::xrefID(siteID);
        sheet.sheetName = xref.isEmpty() ? QStringLiteral("NA_%1").arg(row) : xref;
        sheet.extraRows << MajorIonExport::ExtraRow { QStringLiteral("ORGX XREF ID:"),
            xref.isEmpty() ? QStringLiteral("N/A") : xref, true };
    }
    return sheet;
}

// ---- What the collection calls ----

bool XMwPiperDiagramDialog::AddWell(QString wellID)
{
    return AddSite(wellID);
}

bool XMwPiperDiagramDialog::RemoveWell(QString wellID, bool dropData)
{
    // A single ID is wrapped in a list so both removals share RemoveSites.
    return RemoveSites(QStringList{ wellID }, dropData);
}

bool XMwPiperDiagramDialog::RemoveWells(QStringList wellIDs, bool dropData)
{
    return RemoveSites(wellIDs, dropData);
}

void XMwPiperDiagramDialog::SetCurrentWell(QString wellID, bool force)
{
    SetCurrentSite(wellID, force);
}

DBPiperDiagramData* XMwPiperDiagramDialog::GetWellData(QString wellID)
{
    return GetSiteData(wellID);
}

void XMwPiperDiagramDialog::WellPickedSlot(int wellId, int CallerID)
{
    // Numeric well IDs become the string keys the dialog compares, e.g. 42 becomes "42".
    FeaturePickedSlot(QString::number(wellId), CallerID);
}

void XMwPiperDiagramDialog::SyncWellsWithCollection()
{
    syncRowsWithCollection();
}

void XMwPiperDiagramDialog::UpdateAliasColumn()
{
    ZStationData* data = collection();
    if (!data || !m_ControlTable)
        return;
    // The header text and each row's alias cell are rewritten in place; rows without an alias cell
    // are skipped.
    m_ControlTable->horizontalHeaderItem(AliasColumn)->setText(WellPiperRecords::aliasSourceName(*data));
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        QTableWidgetItem* cell = m_ControlTable->item(row, AliasColumn);
        if (cell)
            cell->setText(WellPiperRecords::alias(*data, getSiteID(row)));
    }
}
