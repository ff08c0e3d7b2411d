// The project stream of a Stiff pattern map (one layout, "1.00"): header,
// base block, area and time span, display settings, group states, the area
// polygon and the station ids. Reading reloads the stored stations that the
// signed-in user may see.
#include "layers/chemistry/ZStiff.h"

#include "app/GAppData.h"
#include "app/SiteAccessCondition.h"
#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

namespace {

// The stored ids the user may see, as decimal texts. Only whole numbers are
// kept: the ids go into the text of the id statement.
QStringList stiffVisibleIds(const QStringList& stored, int allRight1, int allRight2, const QList<int>* accessible)
{
    const bool all = SiteAccessCondition::userHolds(allRight1) && SiteAccessCondition::userHolds(allRight2);
    QStringList kept;
    for (const QString& text : stored) {
        bool ok = false;
        const int id = text.toInt(&ok);
        if (ok && (all || (accessible && accessible->contains(id))))
            kept.append(QString::number(id));
    }
    return kept;
}

} // namespace

void ZStiff::write(QDataStream& out)
{
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    out << qint32(m_DataType) << qint32(m_AreaChoice) << m_MinLongitude << m_MaxLongitude << m_MinLatitude
        << m_MaxLatitude << m_StartDate << m_EndDate << qint32(m_Layer) << qint32(m_MainLabel)
        << qint32(m_SecondaryLabel) << qint32(m_LabelDisplay) << m_Color << qint32(m_SizeIndex)
        << qint32(m_WidthIndex) << m_IonBalanceTolerance << m_TDSBalanceTolerance << m_CheckIonBalance
        << m_CheckTDSBalance << m_ShowCenterAxis;
    for (bool expanded : m_GroupExpanded)
        out << expanded;
    // Stations that could not be loaded at the restore go back as they were read.
    out << m_Area << (m_StationIDs.isEmpty() ? m_UnloadedStationIDs : m_StationIDs);
}

void ZStiff::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    m_DataType = WellStream::readInt(in);
    m_AreaChoice = WellStream::readInt(in);
    in >> m_MinLongitude >> m_MaxLongitude >> m_MinLatitude >> m_MaxLatitude >> m_StartDate >> m_EndDate;
    m_Layer = WellStream::readInt(in);
    m_MainLabel = WellStream::readInt(in);
    m_SecondaryLabel = WellStream::readInt(in);
    m_LabelDisplay = WellStream::readInt(in);
    StreamRead::color(in, m_Color);
    m_SizeIndex = qBound(0, WellStream::readInt(in), 6);
    m_WidthIndex = qBound(0, WellStream::readInt(in), 5);
    in >> m_IonBalanceTolerance >> m_TDSBalanceTolerance >> m_CheckIonBalance >> m_CheckTDSBalance
        >> m_ShowCenterAxis;
    for (bool& expanded : m_GroupExpanded)
        in >> expanded;
    in >> m_Area;
    QStringList stored;
    StreamRead::list(in, stored);

    QStringList visible;
    if (m_DataType == 0) {
        visible = stiffVisibleIds(stored, 33, 34, g_AppData ? g_AppData->m_AccessibleWellIDs : nullptr);
        loadWellsByID(visible);
    } else if (m_DataType == 1) {
        visible = stiffVisibleIds(stored, 43, 44, g_AppData ? g_AppData->m_AccessibleSWStationIDs : nullptr);
        loadSWStationsByID(visible);
    } else {
        m_StationIDs.clear();
        m_StationLocations.clear();
        m_StationNames.clear();
    }
    m_UnloadedStationIDs = m_StationIDs.isEmpty() ? visible : QStringList();
    m_StationsLoaded = true;
}
