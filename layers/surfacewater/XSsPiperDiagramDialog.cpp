// The single-station Piper diagram: the single-site dialog on a surface-water
// station collection's samples, settings and colour-ramp choices.
#include "layers/surfacewater/XSsPiperDiagramDialog.h"

#include "layers/surfacewater/StationPiperRecords.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSsPiperPlot.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/SWStationData.h"

XSsPiperDiagramDialog::XSsPiperDiagramDialog(QWidget* parent, XSWStationItem* item, Qt::WindowFlags flags)
    : XIndividualSitePiperDiagramDialog(parent, flags)
    , m_StationItem(item)
{
    m_CallerID = StationCallerID;
    m_ClassName = QStringLiteral("XSsPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XSsPiperDiagramDialogGeometry");
    if (!item)
        return;
    build();
    connect(item, &XSWStationItem::FeaturePickedSignal, this, &XSsPiperDiagramDialog::StationPickedSlot);
}

ZSWStationData* XSsPiperDiagramDialog::collection() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

QString XSsPiperDiagramDialog::pickedSiteID() const
{
    return collection() ? m_StationItem->pickedStationOfThisLayer() : QString();
}

DBPiperDiagramData* XSsPiperDiagramDialog::newSiteData(const QString& siteKey) const
{
    // Always a surface-water station: the whole ID is its number (0 when not numeric).
    return new DBPiperDiagramData(siteKey.toInt(), DBPiperDiagramData::StationSite, 0);
}

QMap<QString, PiperSampleSetting>* XSsPiperDiagramDialog::sampleSettings() const
{
    return collection() ? &collection()->m_PiperSampleSettings : nullptr;
}

int* XSsPiperDiagramDialog::siteColorRamp(const QString& siteKey) const
{
    SWStationData* station = StationPiperRecords::station(collection(), siteKey);
    return station ? &station->m_PiperColorRamp : nullptr;
}

PiperOptions* XSsPiperDiagramDialog::diagramOptions() const
{
    return collection() ? &collection()->m_SingleStationPiperOptions : nullptr;
}

QString XSsPiperDiagramDialog::dataLabelText(const QString& siteKey) const
{
    return collection() ? StationPiperRecords::dataLabel(*collection(), siteKey) : QString();
}

void XSsPiperDiagramDialog::activateItem()
{
    if (m_StationItem)
        m_StationItem->OnClicked();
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
    FeaturePickedSlot(QString::number(stationID), CallerID);
}
