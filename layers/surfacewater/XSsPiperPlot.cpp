// The single-site Piper plot on a surface-water station collection's samples.
#include "layers/surfacewater/XSsPiperPlot.h"

#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"

// The base gets null as its second argument; the overrides below read options and sample settings
// from the item's collection at each call.
XSsPiperPlot::XSsPiperPlot(QWidget* parent, XSWStationItem* item, XSsPiperDiagramDialog* dialog)
    : XIndividualSitePiperPlot(parent, nullptr)
    , m_StationItem(item)
    , m_Dialog(dialog)
{
}

const PiperOptions* XSsPiperPlot::plotOptions() const
{
    // Null while there is no item or the item holds no collection data.
    return m_StationItem && m_StationItem->m_CollectionData
        ? &m_StationItem->m_CollectionData->m_SingleStationPiperOptions
        : nullptr;
}

QMap<QString, PiperSampleSetting>* XSsPiperPlot::sampleSettings() const
{
    return m_StationItem && m_StationItem->m_CollectionData ? &m_StationItem->m_CollectionData->m_PiperSampleSettings
                                                            : nullptr;
}

QStringList XSsPiperPlot::titleLines() const
{
    return { QStringLiteral("Station ID = ") + m_SiteID };
}

int XSsPiperPlot::drawnRowCount() const
{
    // Without a dialog no rows are drawn; otherwise the dialog counts the station's samples, 0
    // when it has no data for it.
    return m_Dialog ? m_Dialog->GetNumberOfSamples(m_SiteID) : 0;
}

PiperDrawing::LegendLayout XSsPiperPlot::legendLayout() const
{
    return collectionLegendLayout();
}
