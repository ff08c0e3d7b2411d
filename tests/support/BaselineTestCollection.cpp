// The well collection of the cross-section tests: wells by degrees, displayed,
// and baselines through them.
#include "support/BaselineTestCollection.h"

#include "app/XUtility.h"

// Placing a well by degrees fills its map position too, so vertexOn and the baselines can use it.
WellData& BaselineTestCollection::addWell(int wellID, double latitude, double longitude, int lengthUnitID)
{
    WellData well;
    well.WellID = wellID;
    well.WellSiteID = wellID;
    well.Latitude = latitude;
    well.Longitude = longitude;
    well.LengthUnitID = lengthUnitID;
    well.Displayed = true;
    const ZVertex2D position = vertexAt(latitude, longitude);
    well.MapX = position.m_X;
    well.MapY = position.m_Y;
    // The key is the id in decimal: re-adding an id replaces the record, while the id list keeps
    // its first place and holds the id only once.
    const QString key = QString::number(wellID);
    data.m_Wells.insert(key, well);
    if (!data.m_WellIDs.contains(key))
        data.m_WellIDs.append(key);
    // Returns the stored record, not the local copy, so changes reach the collection.
    return data.m_Wells[key];
}

ZVertex2D BaselineTestCollection::vertexAt(double latitude, double longitude, int wellID)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return ZVertex2D(wellID, x, y);
}

ZVertex2D BaselineTestCollection::vertexOn(int wellID) const
{
    // An unknown id yields a default-constructed record, whose map position is used as is.
    const WellData well = data.m_Wells.value(QString::number(wellID));
    return ZVertex2D(wellID, well.MapX, well.MapY);
}

CrossSectionBaseline* BaselineTestCollection::addBaseline(const QList<ZVertex2D>& vertices)
{
    auto* baseline = new CrossSectionBaseline;
    // Owner and vertices are set, and the baseline is listed in the collection, before its
    // geometry is updated.
    baseline->m_Owner = &data;
    baseline->m_Vertices = vertices;
    data.m_Baselines.append(baseline);
    baseline->UpdateGeometry();
    return baseline;
}
