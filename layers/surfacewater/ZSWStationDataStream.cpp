// The collection stream of a station collection: the writer of version "1.08" and the reader of
// every version back to "1.00", which fetches the stored stations afresh before it applies their
// saved settings.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/StreamRead.h"
#include "framework/SiteRecordStream.h"
#include "layers/surfacewater/SWStationViewerSet.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

namespace {

bool stationStreamFailed(const QDataStream& in)
{
    return in.status() != QDataStream::Ok;
}

} // namespace

void ZSWStationData::write(QDataStream& out)
{
    // An open dashboard's layout goes into the stream as it stands now.
    if (auto* item = qobject_cast<XSWStationItem*>(m_Item)) {
        if (SWStationViewerSet::openDashboard(item))
            item->viewerSet()->storeDashboardLayout();
    }
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    out << m_SymbolSize << qint32(m_LabelContent) << qint32(m_LabelDisplay) << qint32(m_LegendClassification)
        << qint32(m_DrawingLayer) << m_ShowIndicators << qint8(m_SectionExpanded[1] ? 1 : 0);
    m_FlowChartOptions.write(out);
    m_EffluentChartOptions.write(out);
    m_WaterParameterChartOptions.write(out);
    m_FiltrationOptions.write(out);
    m_SingleStationPiperOptions.write(out);
    m_MultiStationPiperOptions.write(out);
    m_FlowReportData.write(out);
    m_ReportData2.write(out);
    m_SWQReportData.write(out);

    // The ids come from the records in key order, in the same pass as the count, with the settings
    // of stations that could not be fetched when the collection was read kept in their place.
    SiteRecordStream::write(out, m_Stations, m_UnfetchedSettings, &SWStationData::SWStationID);

    out << m_PiperSampleSettings << m_StationTypeVisible << m_StationGroupVisible;
    out << m_ChartLayout << quint32(m_ChartSplitterSizes.size());
    for (int size : qAsConst(m_ChartSplitterSizes))
        out << qint32(size);
    out << m_ChartShowDubiousData;
}

void ZSWStationData::read(QDataStream& in)
{
    readHeader(in);
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    m_Pickable = true;
    in >> m_SymbolSize;
    m_LabelContent = WellStream::readInt(in);
    // Streams before 1.03 count the label choices from 0.
    if (version < 1.03)
        ++m_LabelContent;
    m_LabelDisplay = version >= 1.06 ? WellStream::readInt(in) : 1;
    if (version >= 1.07)
        m_LegendClassification = WellStream::readInt(in);
    if (version >= 1.04)
        m_DrawingLayer = WellStream::readInt(in);
    if (version >= 1.05)
        in >> m_ShowIndicators;
    m_SectionExpanded[1] = WellStream::readByteFlag(in);
    m_FlowChartOptions.read(in);
    m_EffluentChartOptions.read(in);
    m_WaterParameterChartOptions.read(in);
    m_FiltrationOptions.read(in);
    if (version >= 1.02) {
        m_SingleStationPiperOptions.read(in);
        m_MultiStationPiperOptions.read(in);
    }
    if (version >= 1.01) {
        m_FlowReportData.read(in);
        m_ReportData2.read(in);
        m_SWQReportData.read(in);
    }
    QStringList storedIDs;
    StreamRead::list(in, storedIDs);
    const int count = WellStream::readInt(in);
    if (!stationStreamFailed(in) && count < 0)
        in.setStatus(QDataStream::ReadCorruptData);
    if (stationStreamFailed(in))
        return;

    // Ids are outside input on their way to the service: only positive whole numbers, each once.
    const QStringList fetchIDs = SiteRecordStream::fetchableIds(storedIDs);
    m_Stations.clear();
    m_UnfetchedSettings.clear();
    m_FlowNetwork.clear();
    bool fetched = true;
    if (!fetchIDs.isEmpty()) {
        loadStationRecords(fetchIDs, &fetched);
        FetchFlowNetwork(fetchIDs);
    }
    QStringList keys;
    for (const QString& id : qAsConst(storedIDs))
        keys.append(stationKey(id));
    SiteRecordStream::read(in, keys, count, fetched, m_Stations, m_UnfetchedSettings, &SWStationData::SWStationID);
    if (stationStreamFailed(in))
        return;
    m_StationIDs.clear();
    if (fetched) {
        // Stations that the service no longer returns leave the collection.
        for (const SWStationData& station : qAsConst(m_Stations)) {
            if (station.SWStationID != 0)
                m_StationIDs.append(QString::number(station.SWStationID));
        }
    } else {
        // The records could not be fetched: the collection keeps its stations and their settings so
        // that a save does not lose them.
        m_StationIDs = fetchIDs;
        SiteRecordStream::warnKeptUnfetched(QStringLiteral("stations"), m_Name);
    }

    in >> m_PiperSampleSettings;
    StreamRead::map(in, m_StationTypeVisible);
    if (version >= 1.07)
        StreamRead::map(in, m_StationGroupVisible);
    m_ChartSplitterSizes.clear();
    if (version < 1.08) {
        m_ChartSplitterSizes = { 480, 140 };
        return;
    }
    in >> m_ChartLayout;
    StreamRead::list(in, m_ChartSplitterSizes);
    in >> m_ChartShowDubiousData;
}
