// Along-section geometry of a baseline: which wells stand on its vertices and
// how far along the baseline each vertex lies, measured on the earth's surface.
#include "layers/wells/CrossSectionBaseline.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/ZStationData.h"

namespace {

const QString kBaselineDatum = QStringLiteral("WGE");
const double kBaselineFeetPerMetre = 3.2808399;
// A free vertex stands on a well closer than this squared map distance.
const double kVertexOnWellSquared = 0.1;

} // namespace

void CrossSectionBaseline::UpdateGeometry()
{
    if (!m_Owner)
        return;
    m_WellIDs.clear();
    m_WellDistance.clear();
    m_VertexDistances.clear();
    m_WellVertex.clear();
    m_ProfileOutdated = true;
    m_DataOutdated = true;

    const QMap<QString, WellData>& wells = m_Owner->m_Wells;
    for (ZVertex2D& vertex : m_Vertices) {
        const auto well = wells.constFind(QString::number(vertex.m_WellID));
        if (well != wells.constEnd() && well->Displayed) {
            vertex.m_X = well->MapX;
            vertex.m_Y = well->MapY;
        }
    }

    const double unitFactor = g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2 ? 1.0 : kBaselineFeetPerMetre;
    double distance = 0.0;
    bool previousConverted = false;
    double previousLatitude = 0.0, previousLongitude = 0.0;
    for (int i = 0; i < m_Vertices.size(); ++i) {
        ZVertex2D& vertex = m_Vertices[i];
        double latitude = 0.0, longitude = 0.0;
        const bool converted =
            XUtility::mercatorToGeodetic(vertex.m_X, vertex.m_Y, kBaselineDatum, &latitude, &longitude, kBaselineDatum)
            == 0;
        // A segment whose end cannot be converted adds nothing.
        if (i > 0 && converted && previousConverted)
            distance += XUtility::haversineDistance(previousLatitude, previousLongitude, latitude, longitude) * unitFactor;
        previousConverted = converted;
        previousLatitude = latitude;
        previousLongitude = longitude;
        m_VertexDistances.append(distance);

        const WellData* onWell = nullptr;
        if (vertex.m_WellID < 1) {
            // A free vertex counts as standing on the first displayed well it lies on; it stays free.
            for (const WellData& well : wells) {
                const double dx = well.MapX - vertex.m_X;
                const double dy = well.MapY - vertex.m_Y;
                if (well.Displayed && dx * dx + dy * dy < kVertexOnWellSquared) {
                    onWell = &well;
                    break;
                }
            }
        } else {
            const auto well = wells.constFind(QString::number(vertex.m_WellID));
            if (well != wells.constEnd() && well->Displayed)
                onWell = &well.value();
            else
                vertex.m_WellID = 0;
        }
        if (onWell) {
            m_WellIDs.append(onWell->WellID);
            m_WellDistance.insert(onWell->WellID, distance);
            m_WellVertex.insert(onWell->WellID, i);
        }
    }
}

QList<ZPoint2D> CrossSectionBaseline::GeographicVertices() const
{
    QList<ZPoint2D> points;
    if (m_Vertices.size() < 2)
        return points;
    for (const ZVertex2D& vertex : m_Vertices) {
        double latitude = 0.0, longitude = 0.0;
        if (XUtility::mercatorToGeodetic(vertex.m_X, vertex.m_Y, kBaselineDatum, &latitude, &longitude, kBaselineDatum)
            == 0)
            points.append(ZPoint2D(longitude, latitude));
    }
    return points;
}
