// The stream of a Water Quality Portal data map in a project file: header,
// base block, settings, area, classes, the sites, the aggregated records and
// the downloaded series with their results. Every count is checked against
// the bytes left before it is read; a list cut short is emptied.
#include "layers/wqp/ZWQP_DM.h"

#include "app/StreamRead.h"
#include "layers/wqp/NWQMCTimeSeries.h"

#include <QDataStream>

#include <memory>

namespace {

// The fewest bytes of a stored block: its version text's length.
constexpr qint64 WqpBlockBytes = 4;

// Whether the block's version text, read as a number, is at least first.
bool wqpSince(const QString& version, double first)
{
    return version.toDouble() >= first - 1e-9;
}

void writeMapRecord(QDataStream& out, const DataMappingRecord& record)
{
    out << QStringLiteral("1.03") << record.m_ID << record.m_IDText << record.m_SiteName << record.m_Average
        << record.m_MinValue << record.m_MaxValue << record.m_X << record.m_Y << record.m_Latitude
        << record.m_Longitude << record.m_OutsideView << record.m_Drawn << record.m_ValueCount
        << record.m_MeasurementMethod << record.m_MinPerforation << record.m_MaxPerforation << record.m_LengthUnitID;
}

// Groups missing from an older block keep the record's defaults.
void readMapRecord(QDataStream& in, DataMappingRecord& record)
{
    QString version;
    in >> version >> record.m_ID >> record.m_IDText >> record.m_SiteName >> record.m_Average >> record.m_MinValue
        >> record.m_MaxValue >> record.m_X >> record.m_Y >> record.m_Latitude >> record.m_Longitude
        >> record.m_OutsideView >> record.m_Drawn;
    if (wqpSince(version, 1.01))
        in >> record.m_ValueCount;
    if (wqpSince(version, 1.02))
        in >> record.m_MeasurementMethod;
    if (wqpSince(version, 1.03))
        in >> record.m_MinPerforation >> record.m_MaxPerforation >> record.m_LengthUnitID;
}

void writeResult(QDataStream& out, const NWQMCTimeSeriesRecord& result)
{
    out << QStringLiteral("1.01") << result.m_Date << result.m_Time << result.m_Value << result.m_DateValue
        << result.m_TimeZone << result.m_Unit << result.m_QualifierCode << result.m_AnalyticalMethod
        << result.m_DetectionCondition << result.m_SampleFraction << result.m_LaboratoryName
        << result.m_AnalysisStartDate << result.m_CharacteristicName << result.m_DepthHeight
        << result.m_DepthHeightUnit << result.m_DepthReferencePoint;
}

void readResult(QDataStream& in, NWQMCTimeSeriesRecord& result)
{
    QString version;
    in >> version >> result.m_Date >> result.m_Time >> result.m_Value >> result.m_DateValue >> result.m_TimeZone
        >> result.m_Unit >> result.m_QualifierCode >> result.m_AnalyticalMethod >> result.m_DetectionCondition
        >> result.m_SampleFraction >> result.m_LaboratoryName >> result.m_AnalysisStartDate
        >> result.m_CharacteristicName;
    if (wqpSince(version, 1.01))
        in >> result.m_DepthHeight >> result.m_DepthHeightUnit >> result.m_DepthReferencePoint;
}

void writeSeries(QDataStream& out, const NWQMCTimeSeries& series)
{
    out << QStringLiteral("1.00") << series.m_SiteID << series.m_SiteName << series.m_Value << series.m_Flag
        << quint32(series.m_Records.size());
    for (const NWQMCTimeSeriesRecord& result : series.m_Records)
        writeResult(out, result);
}

// Null when the stream fails inside the block.
NWQMCTimeSeries* readSeries(QDataStream& in)
{
    QString version, siteId, siteName;
    double value = 0.0;
    bool flag = false;
    in >> version >> siteId >> siteName >> value >> flag;
    auto series = std::make_unique<NWQMCTimeSeries>(siteId, siteName);
    series->m_Value = value;
    series->m_Flag = flag;
    StreamRead::list(in, series->m_Records, WqpBlockBytes, readResult);
    return in.status() == QDataStream::Ok ? series.release() : nullptr;
}

} // namespace

void ZWQP_DM::write(QDataStream& out)
{
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    out << m_SpareInt1 << m_ValueKind << m_SpareInt2;
    out << m_Unit << m_Units;
    out << m_AreaChoice;
    for (double edge : m_AreaRect)
        out << edge;
    out << m_StartDateTime << m_EndDateTime;
    out << m_LayerLevel << m_LabelKind << m_LabelDisplay;
    out << m_GeneralExpanded << m_SymbolExpanded << m_TimeSpanExpanded << m_SpareFlag;
    out << m_AreaPolygon;
    out << m_Classification;
    out << m_Analyte;

    out << quint32(m_Sites.size());
    for (const NWQMCSite& site : qAsConst(m_Sites))
        site.write(out);
    out << quint32(m_MapRecords.size());
    for (const DataMappingRecord& record : qAsConst(m_MapRecords))
        writeMapRecord(out, record);
    // As Qt writes a hash: its entries in reverse iteration order.
    QList<QPair<QString, const NWQMCTimeSeries*>> entries;
    for (auto it = m_SeriesTable.cbegin(); it != m_SeriesTable.cend(); ++it)
        entries.prepend({ it.key(), it.value() });
    out << quint32(entries.size());
    for (const auto& entry : qAsConst(entries)) {
        out << entry.first;
        writeSeries(out, *entry.second);
    }
}

void ZWQP_DM::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    in >> m_SpareInt1 >> m_ValueKind >> m_SpareInt2 >> m_Unit;
    StreamRead::list(in, m_Units);
    in >> m_AreaChoice;
    for (double& edge : m_AreaRect)
        in >> edge;
    in >> m_StartDateTime >> m_EndDateTime;
    in >> m_LayerLevel >> m_LabelKind >> m_LabelDisplay;
    in >> m_GeneralExpanded >> m_SymbolExpanded >> m_TimeSpanExpanded >> m_SpareFlag;
    in >> m_AreaPolygon;
    in >> m_Classification;
    in >> m_Analyte;

    StreamRead::list(in, m_Sites, WqpBlockBytes, [](QDataStream& stream, NWQMCSite& site) { site.read(stream); });
    StreamRead::list(in, m_MapRecords, WqpBlockBytes, readMapRecord);

    deleteAllSeries();
    // A series entry: its key, then the series block.
    StreamRead::each(in, 2 * WqpBlockBytes, [this](QDataStream& stream) {
        QString key;
        stream >> key;
        NWQMCTimeSeries* series = stream.status() == QDataStream::Ok ? readSeries(stream) : nullptr;
        if (series)
            m_SeriesTable.insert(key, series);
    });
    if (in.status() != QDataStream::Ok)
        deleteAllSeries();
}
