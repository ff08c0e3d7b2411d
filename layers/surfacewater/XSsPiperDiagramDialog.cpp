// The single-station Piper diagram: the single-site dialog on a surface-water
// station collection's samples, settings and colour-ramp choices.
#include "layers/surfacewater/XSsPiperDiagramDialog.h"

#include "layers/surfacewater/StationPiperRecords.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSsPiperPlot.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/SWStationData.h"

// The header declares this instantiation extern, so the frame's template code for these four types
// is compiled here once for every file that includes the header.
template class CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XSWStationItem, ZSWStationData, SWStationData>;

// The frame is handed where the collection keeps its station records, how a station id becomes a
// record key, how the item answers its picked station, how a record is labelled, which options the
// diagram uses and the station site kind of DBPiperDiagramData.
XSsPiperDiagramDialog::XSsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : CollectionPiperFrame(parent, item, flags,
          { &ZSWStationData::m_Stations, &ZSWStationData::stationKey, &XSWStationItem::pickedStationOfThisLayer,
              &StationPiperRecords::dataLabel, &ZSWStationData::m_SingleStationPiperOptions,
              DBPiperDiagramData::StationSite })
{
    m_CallerID = StationCallerID;
    m_ClassName = QStringLiteral("XSsPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XSsPiperDiagramDialogGeometry");
    // Without an item nothing is built and no pick is connected, so the dialog then shows only the
    // base frame and never follows the layer's picks.
    if (!item)
        return;
    build();
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XSsPiperDiagramDialog::StationPickedSlot);
}

QMap<QString, PiperSampleSetting>* XSsPiperDiagramDialog::sampleSettings() const
{
    return collection() ? &collection()->m_PiperSampleSettings : nullptr;
}

int* XSsPiperDiagramDialog::siteColorRamp(const QString& siteKey) const
{
    SWStationData* station = collectionSite(siteKey);
    return station ? &station->m_PiperColorRamp : nullptr;
}

XIndividualSitePiperPlot* XSsPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XSsPiperPlot(page, m_StationItem, this);
}

MajorIonExport::SiteSheet XSsPiperDiagramDialog::exportSheet() const
{
    return StationPiperRecords::exportSheet(*collection(), m_CurrentSiteID);
}

DBPiperDiagramData* XSsPiperDiagramDialog::GetStationData(QString stationID)
{
    return GetSiteData(stationID);
}

void XSsPiperDiagramDialog::SetCurrentStation(QString stationID, bool force)
{
    SetCurrentSite(stationID, force);
}

int XSsPiperDiagramDialog::GetNumberOfSamples(QString stationID)
{
    const DBPiperDiagramData* data = GetStationData(stationID);
    return data ? static_cast<int>(data->m_Records.size()) : 0;
}

void XSsPiperDiagramDialog::StationPickedSlot(int stationID, int CallerID)
{
    // The layer picks by integer id; its decimal text, 42 becoming "42", is the same form
    // stationKey gives, so the pick reaches the same record.
    FeaturePickedSlot(QString::number(stationID), CallerID);
}
