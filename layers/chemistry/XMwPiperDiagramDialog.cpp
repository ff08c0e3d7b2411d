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

XMwPiperDiagramDialog::XMwPiperDiagramDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XPiperDiagramDialog(parent, flags)
    , m_StationItem(item)
{
    m_CallerID = WellCallerID;
    m_ClassName = QStringLiteral("XMwPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XMwPiperDiagramDialogGeometry");
    m_PrintKey = QStringLiteral("MwPiperDiagram");
    m_RampToolTip = tr("Assign colors to selected wells.");
    m_ShowIdText = tr("Show Well ID");
    m_ShowNameText = tr("Show Well Name");
    m_HeaderToolTips = false;
    m_RepaintsListChanges = false;
    m_CommentsColumn = WellCommentsColumn;
    m_ColumnLabels = QStringList{ tr("On/Off"), tr("Highlight"), tr("Symbol Color"), tr("Symbol"), tr("Well ID"),
        item && item->m_CollectionData ? WellPiperRecords::aliasSourceName(*item->m_CollectionData) : QString(),
        tr("Well Name"), tr("Comments") };
    m_ColumnWidths = { 24, 24, 85, 85, 80, 80, 85, 80 };
    if (!item)
        return;
    build();
    connect(this, &XPiperViewerDialog::FeaturePickedSignal, item, &XStationItem::FeaturePicked);
    connect(item, &XStationItem::WellPickedSignal, this, &XMwPiperDiagramDialog::WellPickedSlot);
}

ZStationData* XMwPiperDiagramDialog::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

WellData* XMwPiperDiagramDialog::collectionWell(const QString& wellID) const
{
    ZStationData* data = collection();
    if (!data)
        return nullptr;
    auto it = data->m_Wells.find(ZStationData::wellKey(wellID));
    return it == data->m_Wells.end() ? nullptr : &it.value();
}

// ---- The collection's wells ----

QString XMwPiperDiagramDialog::pickedSiteID() const
{
    return collection() ? m_StationItem->pickedWellOfThisLayer() : QString();
}

QStringList XMwPiperDiagramDialog::setupDownloads(const QString& pickedID) const
{
    return { pickedID };
}

QStringList XMwPiperDiagramDialog::listedSiteIDs() const
{
    QStringList ids;
    if (ZStationData* data = collection()) {
        for (auto it = data->m_Wells.cbegin(); it != data->m_Wells.cend(); ++it) {
            if (it->Selected && it->Displayed)
                ids << it.key();
        }
    }
    return ids;
}

bool XMwPiperDiagramDialog::siteRow(const QString& siteID, SiteRow* row) const
{
    const WellData* well = collectionWell(siteID);
    if (!well)
        return false;
    const QString id = QString::number(well->WellID);
    row->id = id;
    row->identity = QStringList{ id, WellPiperRecords::alias(*collection(), id), well->WellName };
    row->shown = well->PiperShown != 0;
    row->highlighted = well->PiperHighlight != 0;
    row->color = well->PiperColor;
    row->symbolKind = well->PiperSymbol;
    row->comment = well->PiperComment;
    return true;
}

void XMwPiperDiagramDialog::storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value)
{
    WellData* well = collectionWell(siteID);
    if (!well)
        return;
    switch (what) {
    case ShownValue: well->PiperShown = value.toInt() != 0 ? 1 : 0; break;
    case HighlightValue: well->PiperHighlight = value.toInt() != 0 ? 1 : 0; break;
    case ColorValue: well->PiperColor = value.value<QColor>(); break;
    case SymbolValue: well->PiperSymbol = value.toInt(); break;
    case CommentValue: well->PiperComment = value.toString(); break;
    }
}

bool XMwPiperDiagramDialog::sitePosition(const QString& siteID, double* x, double* y) const
{
    const WellData* well = collectionWell(siteID);
    if (!well)
        return false;
    *x = well->MapX;
    *y = well->MapY;
    return true;
}

PiperOptions* XMwPiperDiagramDialog::diagramOptions() const
{
    return collection() ? &collection()->m_MwPiperOptions : nullptr;
}

DBPiperDiagramData* XMwPiperDiagramDialog::newSiteData(const QString& siteID) const
{
    // Always a well: the whole ID is its number (0 when not numeric).
    return new DBPiperDiagramData(siteID.toInt(), DBPiperDiagramData::WellSite, 0);
}

QString XMwPiperDiagramDialog::dataLabelText(const QString& siteID) const
{
    return collection() ? WellPiperRecords::dataLabel(*collection(), siteID) : QString();
}

void XMwPiperDiagramDialog::activateItem()
{
    if (m_StationItem)
        m_StationItem->OnClicked();
}

XPiperPlot* XMwPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XMwPiperPlot(page, m_StationItem);
}

MajorIonExport::SiteSheet XMwPiperDiagramDialog::exportSheet(int row, const QString& siteID)
{
    MajorIonExport::SiteSheet sheet = WellPiperRecords::exportSheet(*collection(), siteID);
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
    m_ControlTable->horizontalHeaderItem(AliasColumn)->setText(WellPiperRecords::aliasSourceName(*data));
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        QTableWidgetItem* cell = m_ControlTable->item(row, AliasColumn);
        if (cell)
            cell->setText(WellPiperRecords::alias(*data, getSiteID(row)));
    }
}
