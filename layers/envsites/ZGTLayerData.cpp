// The project block and site count of the GeoTracker layers.
#include "layers/envsites/ZGTLayerData.h"

#include "app/XUtility.h"

#include <QDataStream>

ZGTLayerData::ZGTLayerData(const QString& objectType, const QString& kind, int displayType)
    : ZEnvSiteData(QLatin1String(StreamVersion), objectType, kind), displayType(displayType)
{
}

ZGTLayerData::~ZGTLayerData() = default;

// Any non-zero case state counts as closed, so type 1 with caseClosed 2 passes and type 2 with it
// does not.
bool ZGTLayerData::passesDisplayType(int displayType, int caseClosed)
{
    switch (displayType) {
    case 0:
        return true;
    case 1:
        return caseClosed != 0;
    case 2:
        return caseClosed == 0;
    default:
        return false;
    }
}

bool ZGTLayerData::countSites(const QString& table, int& count) const
{
    // The bounds keep every digit: the pages are asked for the same box as
    // the count, so both see the same sites.
    auto bound = [](double value) { return QString::number(value, 'g', 17); };
    // The table name and the four bounds fill the placeholders in order, so the inclusive box
    // matches the one the pages are asked for.
    const QString sql = QStringLiteral("use [GeoTracker3]; SELECT count(*) from %1 where longitude >= %2 and "
                                       "longitude <= %3 and latitude >= %4 and latitude <= %5")
                            .arg(table, bound(minLongitude), bound(maxLongitude), bound(minLatitude),
                                bound(maxLatitude));
    bool ok = false;
    const QString text = XUtility::getScalar(sql, &ok);
    // The count is set even when the query fails, and text that is not a number gives 0. Only ok
    // tells the caller whether the query ran.
    count = text.toInt(nullptr, 10);
    return ok;
}

void ZGTLayerData::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    // The third integer is a zero placeholder that read consumes and drops.
    out << qint32(displayType) << qint32(labelMode) << qint32(0);
    out << minLongitude << maxLongitude << minLatitude << maxLatitude;
    out << m_PeriodStart << m_PeriodEnd;
    out << qint32(layer);
    writeSections(out);
    out << areaPolygon;
    out << qint32(labelField);
    parameters.write(out);
}

void ZGTLayerData::read(QDataStream& in)
{
    readHeader(in);
    // The header's version text is compared as a number. "1.00" skips the polygon and label field,
    // which keep their current values, and reads the label mode as 1.
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    qint32 value = 0;
    in >> value;
    displayType = value;
    in >> value;
    // The stored value is still consumed, so the fields after it stay aligned.
    labelMode = version < 1.03 ? 1 : value;
    in >> value;
    in >> minLongitude >> maxLongitude >> minLatitude >> maxLatitude;
    in >> m_PeriodStart >> m_PeriodEnd;
    in >> value;
    layer = value;
    readSections(in);
    if (version >= 1.01)
        in >> areaPolygon;
    if (version >= 1.02) {
        in >> value;
        labelField = value;
    }
    parameters.read(in);
}
