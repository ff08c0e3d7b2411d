// The NWIS layer in the project stream: version 1.03 written, 1.00 to 1.03
// read, with the defaults older versions lack.
#include "layers/nwis/ZNWISData.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"
#include "app/UserData.h"
#include "layers/nwis/NWISSiteStream.h"
#include "layers/shapefiles/ShapeStream.h"

#include <QDataStream>

// The order written here must match read() step for step: header, base object, filter options,
// chart options, the eight layer values, then the sites.
void ZNWISData::write(QDataStream& out)
{
    writeHeader(out, QStringLiteral("1.03"));
    ZObjectData::write(out);
    m_FilterOptions.write(out);
    m_ChartOptions.write(out);
    // Each int goes out as qint32 so its width in the stream is fixed, matching the qint32 values
    // read() reads back.
    out << qint32(m_Reserved) << qint32(m_SiteKind) << qint32(m_Layer) << m_GeneralExpanded << m_SiteDataExpanded
        << m_ClassVisible << qint32(m_LabelField) << qint32(m_LabelDisplay);
    NWISSiteStream::writeSites(out, m_Sites);
}

void ZNWISData::read(QDataStream& in)
{
    readHeader(in);
    // The header's version text becomes a number, for example "1.01" gives 1.01, and the
    // comparisons below use it to choose which values the stream holds.
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    m_FilterOptions.read(in);
    m_ChartOptions.read(in);
    // Only well layers stored before 1.03 get their chart titles replaced; a station layer or a
    // 1.03 well layer keeps the titles it was stored with.
    if (version < 1.03 && m_ObjectType == QLatin1String("NWISWELL"))
        resetOldWellChartTitles();
    // The layer's own values take effect only when the whole stream was
    // read: a damaged one leaves the stream failed and the layer as it was.
    qint32 reserved = 0, siteKind = 0, layer = 0, labelField = m_LabelField, labelDisplay = 1;
    bool generalExpanded = true, siteDataExpanded = true;
    in >> reserved >> siteKind >> layer >> generalExpanded >> siteDataExpanded;
    QList<bool> classVisible;
    quint32 classCount = 0;
    in >> classCount;
    // When StreamRead::check rejects the class count, reading ends here and no layer value has
    // been changed yet.
    if (!StreamRead::check(in, classCount, 1))
        return;
    for (quint32 i = 0; i < classCount; ++i)
        classVisible.append(ShapeStream::readFlag(in));
    // Older streams lack these values: before 1.01 labelField keeps the layer's current value, and
    // before 1.02 labelDisplay stays 1, so a 1.01 stream reads the first but not the second.
    if (version >= 1.01)
        in >> labelField;
    if (version >= 1.02)
        in >> labelDisplay;
    QMap<QString, NWISSite> sites;
    // The sites are read into a local map, so a failed read returns before anything below is
    // assigned.
    if (!NWISSiteStream::readSites(in, sites))
        return;
    // Every value is assigned only here, after the sites were read whole, so the layer takes all
    // of the stream or none of it.
    m_Reserved = reserved;
    m_SiteKind = siteKind;
    m_Layer = layer;
    m_GeneralExpanded = generalExpanded;
    m_SiteDataExpanded = siteDataExpanded;
    m_ClassVisible = classVisible;
    m_LabelField = labelField;
    m_LabelDisplay = labelDisplay;
    m_Sites = sites;
}

void ZNWISData::resetOldWellChartTitles()
{
    // The depth title is metric only under unit system 2; a missing application or user data gives
    // the feet title.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    m_ChartOptions.m_Title = QStringLiteral("Groundwater Level Time Series");
    m_ChartOptions.m_TitleY = metric ? QStringLiteral("Depth to Water Level [m]")
                                     : QStringLiteral("Depth from Land Surface to Water Level [ft]");
}
