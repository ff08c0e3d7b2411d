// The single-site Piper plot on a well collection's samples.
#include "layers/chemistry/XSwPiperPlot.h"

#include "layers/chemistry/WellPiperRecords.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

// The base plot gets no second argument; the item and the dialog are only held, not owned.
XSwPiperPlot::XSwPiperPlot(QWidget* parent, XStationItem* item, XSwPiperDiagramDialog* dialog)
    : XIndividualSitePiperPlot(parent, nullptr)
    , m_StationItem(item)
    , m_Dialog(dialog)
{
}

const PiperOptions* XSwPiperPlot::plotOptions() const
{
    // Null when there is no item or the item has no collection data, so every reader must check.
    return m_StationItem && m_StationItem->m_CollectionData ? &m_StationItem->m_CollectionData->m_SwPiperOptions
                                                            : nullptr;
}

void XSwPiperPlot::DrawPickedSample(QPainter& painter)
{
    // With no model, or a model without rows, nothing is drawn.
    if (!m_Model || m_Model->rowCount() == 0)
        return;
    XIndividualSitePiperPlot::DrawPickedSample(painter);
}

QMap<QString, PiperSampleSetting>* XSwPiperPlot::sampleSettings() const
{
    return m_StationItem && m_StationItem->m_CollectionData ? &m_StationItem->m_CollectionData->m_SampleSettings
                                                            : nullptr;
}

QStringList XSwPiperPlot::titleLines() const
{
    // The first line is always present, e.g. "Well ID = 17".
    QStringList lines { QStringLiteral("Well ID = ") + m_SiteID };
    const ZStationData* data = m_StationItem ? m_StationItem->m_CollectionData : nullptr;
    const QString alias = data ? WellPiperRecords::alias(*data, m_SiteID) : QString();
    // The alias line is added only when the well has a nonempty alias.
    if (!alias.isEmpty())
        lines << WellPiperRecords::aliasSourceName(*data) + QStringLiteral(" = ") + alias;
    return lines;
}

int XSwPiperPlot::drawnRowCount() const
{
    // Without a dialog no rows are drawn.
    return m_Dialog ? m_Dialog->GetNumberOfSamples(m_SiteID) : 0;
}

PiperDrawing::LegendLayout XSwPiperPlot::legendLayout() const
{
    return collectionLegendLayout();
}
