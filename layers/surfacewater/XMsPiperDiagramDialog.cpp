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

// These are the explicit instantiations that match the header's extern declarations, so the
// templates for stations are compiled only in this file.
template class CollectionPiperFrame<XPiperDiagramDialog, XSWStationItem, ZSWStationData, SWStationData>;
template class CollectionPiperDialog<XSWStationItem, ZSWStationData, SWStationData>;

XMsPiperDiagramDialog::XMsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : CollectionPiperDialog(parent, item, flags,
          { &ZSWStationData::m_Stations, &ZSWStationData::stationKey, &XSWStationItem::pickedStationOfThisLayer,
              &StationPiperRecords::dataLabel, &ZSWStationData::m_MultiStationPiperOptions,
              DBPiperDiagramData::StationSite })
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
    // The cast picks the overload of FeaturePicked that takes a string and a number. Picks made in
    // the dialog go to the item, and the item's picks come back through StationPickedSlot.
    connect(this, &XPiperViewerDialog::FeaturePickedSignal, item,
        static_cast<void (XSWStationItem::*)(const QString&, int)>(&XSWStationItem::FeaturePicked));
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XMsPiperDiagramDialog::StationPickedSlot);
}

// ---- The collection's stations ----

QStringList XMsPiperDiagramDialog::siteIdentity(const QString& id, const SWStationData& station) const
{
    // The identity is the id followed by the station's name.
    return { id, station.Name };
}

int XMsPiperDiagramDialog::siteNumber(const SWStationData& station) const
{
    // Sites are numbered by their plain station number.
    return station.SWStationID;
}

XPiperPlot* XMsPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XMsPiperPlot(page, m_StationItem);
}

MajorIonExport::SiteSheet XMsPiperDiagramDialog::exportSheet(int, const QString& siteID)
{
    // The row is not used; the sheet is built from the collection by the site id alone.
    return StationPiperRecords::exportSheet(*collection(), siteID);
}

// ---- What the collection calls ----

bool XMsPiperDiagramDialog::AddStation(QString stationID)
{
    if (!AddSite(stationID))
        return false;
    // m_TableReady is set only when the row was really added.
    m_TableReady = true;
    return true;
}

bool XMsPiperDiagramDialog::RemoveStation(QString stationID, bool dropData)
{
    // The single id is wrapped in a list for the shared removal.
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
    // The station number becomes the text id that the base class uses as its site key.
    FeaturePickedSlot(QString::number(StationID), CallerID);
}

void XMsPiperDiagramDialog::SyncStationsWithCollection()
{
    syncRowsWithCollection();
}
