// The multiple-station Piper diagram: the multi-site dialog on a surface-water
// station collection's records, the rows its item adds and removes and the
// synchronisation with the collection's display settings.
#include "layers/surfacewater/XMsPiperDiagramDialog.h"

#include "layers/surfacewater/StationPiperRecords.h"
#include "layers/surfacewater/XMsPiperPlot.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/SWStationData.h"

XMsPiperDiagramDialog::XMsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : XPiperDiagramDialog(parent, flags)
    , m_StationItem(item)
{
    m_CallerID = StationCallerID;
    m_ClassName = QStringLiteral("XMsPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XMsPiperDiagramDialogGeometry");
    m_RampToolTip.clear();
    m_RampCount = StationRampCount;
    m_ShowIdText = tr("Show Station ID");
    m_ShowNameText = tr("Show Station Name");
    m_SymbolChoiceTitle = tr("Curve Symbol");
    m_SelectFirstText = tr("Select a station first!");
    m_HeaderToolTips = false;
    m_RepaintsListChanges = false;
    // The cells spell kind 6 right; the header's choice keeps the list's own spelling.
    m_DelegateSymbolNames = m_SymbolNames;
    m_DelegateSymbolNames[6] = tr("Filled Triangle");
    m_ColumnLabels = QStringList{ tr("On/Off"), tr("Highlight"), tr("Symbol Color"), tr("Symbol"), tr("Station ID"),
        tr("Station Name"), tr("Comments") };
    if (!item)
        return;
    build();
    connect(this, &XPiperViewerDialog::FeaturePickedSignal, item,
        static_cast<void (XSWStationItem::*)(const QString&, int)>(&XSWStationItem::FeaturePicked));
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XMsPiperDiagramDialog::StationPickedSlot);
}

ZSWStationData* XMsPiperDiagramDialog::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

// ---- The collection's stations ----

QString XMsPiperDiagramDialog::pickedSiteID() const
{
    return collection() ? m_StationItem->pickedStationOfThisLayer() : QString();
}

QStringList XMsPiperDiagramDialog::setupDownloads(const QString& pickedID) const
{
    return { pickedID };
}

QStringList XMsPiperDiagramDialog::listedSiteIDs() const
{
    QStringList ids;
    if (ZSWStationData* data = collection()) {
        for (auto it = data->m_Stations.cbegin(); it != data->m_Stations.cend(); ++it) {
            if (it->Selected && it->Displayed)
                ids << it.key();
        }
    }
    return ids;
}

bool XMsPiperDiagramDialog::siteRow(const QString& siteID, SiteRow* row) const
{
    const SWStationData* station = StationPiperRecords::station(collection(), siteID);
    if (!station)
        return false;
    const QString id = QString::number(station->SWStationID);
    row->id = id;
    row->identity = QStringList{ id, station->Name };
    row->shown = station->PiperShown != 0;
    row->highlighted = station->PiperHighlight != 0;
    row->color = station->PiperColor;
    row->symbolKind = station->PiperSymbol;
    row->comment = station->PiperComment;
    return true;
}

void XMsPiperDiagramDialog::storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value)
{
    SWStationData* station = StationPiperRecords::station(collection(), siteID);
    if (!station)
        return;
    switch (what) {
    case ShownValue: station->PiperShown = value.toInt() != 0 ? 1 : 0; break;
    case HighlightValue: station->PiperHighlight = value.toInt() != 0 ? 1 : 0; break;
    case ColorValue: station->PiperColor = value.value<QColor>(); break;
    case SymbolValue: station->PiperSymbol = value.toInt(); break;
    case CommentValue: station->PiperComment = value.toString(); break;
    }
}

bool XMsPiperDiagramDialog::sitePosition(const QString& siteID, double* x, double* y) const
{
    const SWStationData* station = StationPiperRecords::station(collection(), siteID);
    if (!station)
        return false;
    *x = station->MapX;
    *y = station->MapY;
    return true;
}

PiperOptions* XMsPiperDiagramDialog::diagramOptions() const
{
    return collection() ? &collection()->m_MultiStationPiperOptions : nullptr;
}

DBPiperDiagramData* XMsPiperDiagramDialog::newSiteData(const QString& siteID) const
{
    // Always a surface-water station: the whole ID is its number (0 when not numeric).
    return new DBPiperDiagramData(siteID.toInt(), DBPiperDiagramData::StationSite, 0);
}

QString XMsPiperDiagramDialog::dataLabelText(const QString& siteID) const
{
    return collection() ? StationPiperRecords::dataLabel(*collection(), siteID) : QString();
}

void XMsPiperDiagramDialog::activateItem()
{
    if (m_StationItem)
        m_StationItem->OnClicked();
}

XPiperPlot* XMsPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XMsPiperPlot(page, m_StationItem);
}

MajorIonExport::SiteSheet XMsPiperDiagramDialog::exportSheet(int, const QString& siteID)
{
    return StationPiperRecords::exportSheet(*collection(), siteID);
}

// ---- What the collection calls ----

bool XMsPiperDiagramDialog::AddStation(QString stationID)
{
    if (!AddSite(stationID))
        return false;
    m_TableReady = true;
    return true;
}

bool XMsPiperDiagramDialog::RemoveStation(QString stationID, bool dropData)
{
    return RemoveSites(QStringList{ stationID }, dropData);
}

bool XMsPiperDiagramDialog::RemoveStations(QStringList stationIDs, bool dropData)
{
    return RemoveSites(stationIDs, dropData);
}

void XMsPiperDiagramDialog::SetCurrentStation(QString stationID, bool force)
{
    SetCurrentSite(stationID, force);
}

DBPiperDiagramData* XMsPiperDiagramDialog::GetStationData(QString stationID)
{
    return GetSiteData(stationID);
}

void XMsPiperDiagramDialog::StationPickedSlot(int StationID, int CallerID)
{
    FeaturePickedSlot(QString::number(StationID), CallerID);
}

void XMsPiperDiagramDialog::SyncStationsWithCollection()
{
    syncRowsWithCollection();
}
