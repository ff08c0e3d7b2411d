// The project block of a GeoTracker well collection: the area, settings and
// viewer options, and the ids and settings of its wells, which are matched
// to the wells downloaded again when the block is read.
#include "layers/envsites/ZGTWells.h"

#include "app/StreamRead.h"

#include <QDataStream>
#include <QHash>

namespace {

QString gtWellKey(const QString& globalID, const QString& wellName)
{
    // A global id "G1" with field point name "MW-1" gives "G1:MW-1". Two wells sharing a global id
    // but differing in name get different keys.
    return globalID + QLatin1Char(':') + wellName;
}

// The members a well's settings block holds.
void copyGTWellSettings(const GTWellRecord& from, GTWellRecord& to)
{
    // Only selection and curve settings move across; the target keeps its downloaded ids, position
    // and value counts.
    to.m_Selected = from.m_Selected;
    to.m_GWLCurveShown = from.m_GWLCurveShown;
    to.m_GWLColor = from.m_GWLColor;
    to.m_GWLSymbolColor = from.m_GWLSymbolColor;
    to.m_GWLSymbol = from.m_GWLSymbol;
    to.m_GWQCurveShown = from.m_GWQCurveShown;
    to.m_GWQColor = from.m_GWQColor;
    to.m_GWQSymbolColor = from.m_GWQSymbolColor;
    to.m_GWQSymbol = from.m_GWQSymbol;
}

} // namespace

void ZGTWells::writeWellSettings(QDataStream& out, const GTWellRecord& well) const
{
    // The block always carries version "1.00" and a 0 ahead of the fields. readWellSettings must
    // read them in exactly this order.
    out << QStringLiteral("1.00") << qint32(0) << well.m_Selected << well.m_GlobalID;
    out << qint32(well.m_GWLCurveShown) << well.m_GWLColor << well.m_GWLSymbolColor << qint32(well.m_GWLSymbol);
    out << qint32(well.m_GWQCurveShown) << well.m_GWQColor << well.m_GWQSymbolColor << qint32(well.m_GWQSymbol);
}

void ZGTWells::readWellSettings(QDataStream& in, GTWellRecord& well) const
{
    QString version;
    // The version and the following integer are read into throwaways and the version is never
    // checked, so every block is read in this one layout.
    qint32 value = 0;
    in >> version >> value >> well.m_Selected >> well.m_GlobalID;
    in >> value;
    well.m_GWLCurveShown = value;
    StreamRead::color(in, well.m_GWLColor);
    StreamRead::color(in, well.m_GWLSymbolColor);
    in >> value;
    well.m_GWLSymbol = value;
    in >> value;
    well.m_GWQCurveShown = value;
    StreamRead::color(in, well.m_GWQColor);
    StreamRead::color(in, well.m_GWQSymbolColor);
    in >> value;
    well.m_GWQSymbol = value;
}

void ZGTWells::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    // The third integer is always 0, and read discards it.
    out << qint32(m_Reserved) << qint32(labelMode) << qint32(0);
    out << m_Comment;
    out << minLongitude << maxLongitude << minLatitude << maxLatitude;
    out << m_PeriodStart << m_PeriodEnd;
    out << qint32(layer);
    // The flags go in the order 0, 2, 1, then the well section, then 3, then two zero bytes. read
    // mirrors this order exactly.
    out << sectionExpanded[0] << sectionExpanded[2] << sectionExpanded[1] << m_WellSectionExpanded
        << sectionExpanded[3] << quint8(0) << quint8(0);
    out << qint32(m_MinValueCountGWL) << qint32(m_MinValueCountGWQ);
    out << areaPolygon;
    out << qint32(labelField);
    m_Parameters.write(out);
    m_GWLOptions.write(out);
    m_GWQOptions.write(out);

    // After a failed download the wells the project stored are written back
    // as they were, with the settings of those that did arrive.
    QList<const GTWellRecord*> wells;
    // With no stored wells, the downloaded wells are written in the map's order of id text.
    if (m_StoredWells.isEmpty()) {
        for (const GTWellRecord& well : qAsConst(m_Wells))
            wells.append(&well);
    } else {
        QHash<QString, const GTWellRecord*> fetched;
        for (const GTWellRecord& well : qAsConst(m_Wells))
            fetched.insert(gtWellKey(well.m_GlobalID, well.m_WellName), &well);
        // In stored order, a stored well is replaced by the downloaded well with the same key,
        // else written as stored. Downloaded wells absent from the stored list are not written.
        for (const GTWellRecord& stored : qAsConst(m_StoredWells))
            wells.append(fetched.value(gtWellKey(stored.m_GlobalID, stored.m_WellName), &stored));
    }
    QStringList globalIDs, wellNames;
    for (const GTWellRecord* well : qAsConst(wells)) {
        globalIDs.append(well->m_GlobalID);
        wellNames.append(well->m_WellName);
    }
    // The list lengths tell read how many settings blocks follow, so both lists and the blocks
    // must stay equal in number.
    out << globalIDs << wellNames;
    for (const GTWellRecord* well : qAsConst(wells))
        writeWellSettings(out, *well);
}

void ZGTWells::read(QDataStream& in)
{
    readHeader(in);
    // The version text is compared as a number, so "1.02" passes the 1.01 and 1.02 checks but not
    // 1.03.
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    qint32 value = 0;
    in >> value;
    m_Reserved = value;
    in >> value;
    // Blocks older than 1.04 ignore the stored label mode and use 1.
    labelMode = version < 1.04 ? 1 : value;
    in >> value;
    in >> m_Comment;
    in >> minLongitude >> maxLongitude >> minLatitude >> maxLatitude;
    in >> m_PeriodStart >> m_PeriodEnd;
    in >> value;
    layer = value;
    quint8 spare = 0;
    in >> sectionExpanded[0] >> sectionExpanded[2] >> sectionExpanded[1] >> m_WellSectionExpanded
        >> sectionExpanded[3] >> spare >> spare;
    // Fields added in later versions are skipped for older blocks, leaving the members' current
    // values.
    if (version >= 1.03) {
        in >> value;
        m_MinValueCountGWL = value;
        in >> value;
        m_MinValueCountGWQ = value;
    }
    if (version >= 1.01)
        in >> areaPolygon;
    if (version >= 1.02) {
        in >> value;
        labelField = value;
    }
    m_Parameters.read(in);
    m_GWLOptions.read(in);
    m_GWQOptions.read(in);
    QStringList globalIDs;
    QStringList wellNames;
    StreamRead::list(in, globalIDs);
    StreamRead::list(in, wellNames);
    // The collection is emptied before the status check, so a damaged stream leaves no wells and
    // no stored wells.
    m_Wells.clear();
    m_StoredWells.clear();
    if (in.status() != QDataStream::Ok)
        return;

    // The wells are always downloaded anew for the stored area and counts.
    if (!globalIDs.isEmpty())
        Retrieve();
    // Stored records are kept only when there were stored ids and the download failed. In that
    // case every settings block read is kept.
    const bool keepStored = !globalIDs.isEmpty() && fetchFailed;
    QHash<QString, QString> byKey;
    // byKey maps a global id and name pair to the map key. If two downloaded wells share a pair,
    // the later one in map order wins.
    for (auto well = m_Wells.constBegin(); well != m_Wells.constEnd(); ++well)
        byKey.insert(gtWellKey(well->m_GlobalID, well->m_WellName), well.key());
    for (int i = 0; i < globalIDs.size() && in.status() == QDataStream::Ok; ++i) {
        // A name list shorter than the id list yields an empty name for the missing entries.
        const QString key = gtWellKey(globalIDs.at(i), wellNames.value(i));
        GTWellRecord stored;
        readWellSettings(in, stored);
        // A partly read block is neither applied nor kept.
        if (in.status() != QDataStream::Ok)
            break;
        // The settings block holds no field point name, and its global id is overwritten, so both
        // come from the lists.
        stored.m_GlobalID = globalIDs.at(i);
        stored.m_WellName = wellNames.value(i);
        const auto id = byKey.constFind(key);
        // Settings of a stored well with no downloaded match are dropped unless keepStored holds.
        if (id != byKey.constEnd())
            copyGTWellSettings(stored, m_Wells[id.value()]);
        if (keepStored)
            m_StoredWells.append(stored);
    }
}
