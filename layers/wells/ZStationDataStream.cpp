// The collection stream of a well collection: writer of version "1.23" and
// the reader of every version back to "1.02".
#include "layers/wells/ZStationData.h"

#include "app/StreamRead.h"
#include "app/UserData.h"
#include "framework/SiteRecordStream.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/WellStream.h"
#include "layers/wells/XStationItem.h"

#include <QDataStream>

namespace {

// Falls back to unit system 1 when no user is signed in.
int streamUnitSystem()
{
    return g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;
}

// Any status other than Ok counts as failure, including past-end and corrupt data.
bool failed(const QDataStream& in)
{
    return in.status() != QDataStream::Ok;
}

} // namespace

// This pair defines the per-well settings block that copyWellSettings sends through a byte array.
void ZStationData::writeWellSettings(const WellData& well, QDataStream& out)
{
    well.write(out);
}

void ZStationData::readWellSettings(WellData& well, QDataStream& in)
{
    well.read(in);
}

void ZStationData::write(QDataStream& out)
{
    // An open dashboard's layout goes into the stream as it stands now.
    if (auto* item = qobject_cast<XStationItem*>(m_Item)) {
        // The layout is stored only when this collection's item has its dashboard window open.
        if (WellViewerSet::openWindow(WellViewerSet::Window::Dashboard, item))
            item->viewerSet()->storeDashboardLayout();
    }
    // The header and the base object data come first; read consumes the same order before looking
    // at the version.
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    out << m_SymbolRadius;
    // Enumerations are widened to qint32 so that their size in the stream does not depend on the
    // enum type.
    out << qint32(m_LegendCategory) << qint32(m_LabelField) << qint32(m_LabelDisplay) << qint32(m_LabelSize)
        << qint32(m_DrawLevel);
    // Only the second expanded-section flag is written; read takes it back only from version 1.13
    // on.
    out << qint8(m_WellSiteGroupExpanded ? 1 : 0) << qint8(m_WellDataGroupExpanded ? 1 : 0) << m_SectionExpanded[1];
    m_LevelChartOptions.write(out);
    m_QualityChartOptions.write(out);
    m_SwPiperOptions.write(out);
    m_MwPiperOptions.write(out);
    m_FilterOptions.write(out);
    m_SeriesReportOptions.write(out);
    m_QualityReportOptions.write(out);
    m_ConstructionReportOptions.write(out);
    m_EfficiencyChartOptions.write(out);
    m_ProductionChartOptions.write(out);

    // The ids come from the records in key order, with the settings of wells whose records could
    // not be fetched when the collection was read kept in their place.
    SiteRecordStream::write(out, m_Wells, m_UnfetchedSettings, &WellData::WellID);

    out << m_SampleSettings;
    // The five class maps always go out in this fixed order; read takes the later ones only from
    // the versions that introduced them.
    for (const QMap<QString, int>* classes :
         { &m_StatusClasses, &m_FrequencyClasses, &m_SiteUseClasses, &m_SiteTypeClasses, &m_AccessModeClasses })
        WellStream::writeClassMap(out, *classes);
    out << m_CrossSectionOptions;
    // A count ahead of the baselines and ahead of the splitter sizes lets a reader know how many
    // entries follow.
    out << quint32(m_Baselines.size());
    for (const CrossSectionBaseline* baseline : qAsConst(m_Baselines))
        out << *baseline;
    out << m_BaselinesVisible << m_ShowBaselineVertices << qint32(m_BaselineWidth) << qint32(m_BaselineOpacity)
        << m_ShowIndicators;
    out << m_ChartLayout;
    out << quint32(m_ChartSplitterSizes.size());
    for (int size : qAsConst(m_ChartSplitterSizes))
        out << qint32(size);
    out << m_ShowDubiousData << m_ShowDynamicWL;
}

void ZStationData::read(QDataStream& in)
{
    // From here on, each block is read only when the stream's version (parsed as a number, so
    // "1.2" is 1.2) is at least the one that added it. Older streams leave the defaults set below.
    readHeader(in);
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    m_Pickable = true;
    // The stored radius is read to keep the stream position right, and the radius is then set to 7
    // whatever was stored.
    float radius = 0.0f;
    in >> radius;
    m_SymbolRadius = 7.0f;
    m_LegendCategory = WellStream::readInt(in);
    m_LabelField = WellStream::readInt(in);
    // Streams before 1.19 carry no label display, so they get 1.
    m_LabelDisplay = 1;
    if (version >= 1.19)
        m_LabelDisplay = WellStream::readInt(in);
    if (version >= 1.23)
        m_LabelSize = WellStream::readInt(in);
    if (version >= 1.15)
        m_DrawLevel = WellStream::readInt(in);
    // Older streams count the label choices from 0.
    if (version <= 1.1)
        ++m_LabelField;
    m_WellSiteGroupExpanded = WellStream::readByteFlag(in);
    m_WellDataGroupExpanded = WellStream::readByteFlag(in);
    if (version >= 1.13)
        in >> m_SectionExpanded[1];
    m_LevelChartOptions.read(in);
    if (version >= 1.02) {
        m_QualityChartOptions.read(in);
        setChartUnitLabels(&m_QualityChartOptions, streamUnitSystem());
    }
    if (version >= 1.03)
        m_SwPiperOptions.read(in);
    if (version >= 1.04)
        m_MwPiperOptions.read(in);
    if (version >= 1.05)
        m_FilterOptions.read(in);
    if (version >= 1.06) {
        m_SeriesReportOptions.read(in);
        m_QualityReportOptions.read(in);
        m_ConstructionReportOptions.read(in);
    }
    if (version >= 1.1) {
        m_EfficiencyChartOptions.read(in);
        setChartUnitLabels(&m_EfficiencyChartOptions, streamUnitSystem());
    }
    if (version >= 1.12) {
        m_ProductionChartOptions.read(in);
        setChartUnitLabels(&m_ProductionChartOptions, streamUnitSystem());
    }
    // Each failure check returns early and leaves the collection as far as it had been read.
    if (failed(in))
        return;
    refreshAliasList();

    QStringList storedIDs;
    StreamRead::list(in, storedIDs);
    int count = storedIDs.size();
    if (version >= 1.08)
        count = qBound(0, WellStream::readInt(in), storedIDs.size());
    if (failed(in))
        return;

    // Ids are outside input on their way into SQL: only positive whole numbers, in decimal form.
    const QStringList fetchIDs = SiteRecordStream::fetchableIds(storedIDs);
    m_Wells.clear();
    m_UnfetchedSettings.clear();
    // An empty fetch list counts as fetched without a query.
    const bool fetched = fetchIDs.isEmpty() || LoadStationData(fetchIDs);
    QStringList keys;
    // Keys are built for every stored id, not only the fetchable ones, so the settings blocks stay
    // paired with their ids.
    for (const QString& id : qAsConst(storedIDs))
        keys.append(wellKey(id));
    SiteRecordStream::read(in, keys, count, fetched, m_Wells, m_UnfetchedSettings, &WellData::WellID);
    if (failed(in))
        return;
    if (fetched) {
        rebuildWellIDs();
    } else {
        // The records could not be fetched: the collection keeps its wells and their settings so
        // that a save does not lose them.
        m_WellIDs = fetchIDs;
        SiteRecordStream::warnKeptUnfetched(QStringLiteral("wells"), m_Name);
    }

    m_SampleSettings.clear();
    if (version >= 1.04) {
        in >> m_SampleSettings;
        // For streams up to 1.13, each sample takes its symbol from the single-well Piper style: a
        // positive style moves up by one (2 becomes 3), while 0 or a negative style stays as it
        // is.
        if (version <= 1.13) {
            const int symbol = m_SwPiperOptions.m_SymbolStyle;
            for (PiperSampleSetting& setting : m_SampleSettings)
                setting.m_SymbolKind = symbol > 0 ? symbol + 1 : symbol;
        }
    }
    if (version >= 1.07) {
        StreamRead::map(in, m_StatusClasses);
        StreamRead::map(in, m_FrequencyClasses);
    }
    if (version >= 1.09) {
        StreamRead::map(in, m_SiteUseClasses);
        StreamRead::map(in, m_SiteTypeClasses);
    }
    if (version >= 1.21)
        StreamRead::map(in, m_AccessModeClasses);
    if (failed(in))
        return;

    // Wells are screened only after the records and class maps are in place.
    removeInaccessibleWells(true);

    if (version >= 1.16) {
        in >> m_CrossSectionOptions;
        qDeleteAll(m_Baselines);
        m_Baselines.clear();
        // A baseline begins with its version, a double.
        StreamRead::each(in, 8, [this](QDataStream& stream) {
            auto* baseline = new CrossSectionBaseline;
            stream >> *baseline;
            // A baseline that fails to read is deleted rather than kept half-filled. If the outer
            // stream fails, every baseline is dropped.
            if (failed(stream))
                delete baseline;
            else
                m_Baselines.append(baseline);
        });
        if (failed(in)) {
            qDeleteAll(m_Baselines);
            m_Baselines.clear();
        }
        // Owners are set only after the list is final, so every remaining baseline points back to
        // this collection.
        for (CrossSectionBaseline* baseline : qAsConst(m_Baselines))
            baseline->m_Owner = this;
        m_CrossSectionOptions.setUnitSystem(streamUnitSystem());
        computeBaselineExtent();
        updateBaselines();
    }
    if (version >= 1.17) {
        in >> m_BaselinesVisible >> m_ShowBaselineVertices;
        m_BaselineWidth = WellStream::readInt(in);
        m_BaselineOpacity = WellStream::readInt(in);
    }
    if (version >= 1.18)
        in >> m_ShowIndicators;
    m_ChartSplitterSizes.clear();
    if (version >= 1.2) {
        in >> m_ChartLayout;
        StreamRead::list(in, m_ChartSplitterSizes);
        in >> m_ShowDubiousData;
    } else {
        // Streams before 1.2 carry no splitter sizes, so they get a default pair.
        m_ChartSplitterSizes = { 480, 140 };
    }
    if (version >= 1.22)
        in >> m_ShowDynamicWL;
}

// Wells with id 0 are left out of the id list.
void ZStationData::rebuildWellIDs()
{
    m_WellIDs.clear();
    for (const WellData& well : qAsConst(m_Wells)) {
        if (well.WellID != 0)
            m_WellIDs.append(QString::number(well.WellID));
    }
}

void ZStationData::copyWellSettings(const WellData& from, WellData& to)
{
    // The block is the one place that lists the settings: a round trip through it copies exactly them.
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    // Both ends use the same stream version, so the bytes read back are encoded just as they were
    // written.
    out.setVersion(ZObjectData::StreamVersion);
    writeWellSettings(from, out);
    QDataStream in(block);
    in.setVersion(ZObjectData::StreamVersion);
    // The target's own id is saved and put back, because reading the block would otherwise
    // overwrite it with the source's id.
    const int wellID = to.WellID;
    readWellSettings(to, in);
    to.WellID = wellID;
}
