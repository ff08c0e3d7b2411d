// The GeoTracker well collection's attribute table and tab-separated file,
// both in the text order of the well ids.
#include "layers/envsites/ZGTWells.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/EnvSiteTables.h"

void ZGTWells::FillAttributeTable(AttributeTableModel* model)
{
    EnvSiteTables::setColumns(model,
        { QStringLiteral("ID"), QStringLiteral("Field Point Name"), QStringLiteral("County"),
            QStringLiteral("WL Value Count"), QStringLiteral("WQ Value Count"), QStringLiteral("Longitude"),
            QStringLiteral("Latitude") },
        { 1 }, 6, 5);
    // The well id is the feature id and stays in view; the counts are numbers too.
    model->m_HiddenColumns.clear();
    model->m_NumericColumns = QList<int> { 6, 5, 3, 4 };
    for (const GTWellRecord& well : qAsConst(m_Wells)) {
        model->m_Cells << 0 << well.m_WellID << well.m_WellName << well.m_County << well.m_WLCount << well.m_WQCount
                       << EnvSiteTables::coordinateText(well.m_Longitude)
                       << EnvSiteTables::coordinateText(well.m_Latitude);
    }
}

void ZGTWells::ExportTSV()
{
    const QStringList header { QStringLiteral("GlobalID"), QStringLiteral("WellName"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("County"), QStringLiteral("Link to Well Details") };
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        const QString host = EnvSiteLinks::geoTrackerHost();
        for (const GTWellRecord& well : qAsConst(m_Wells)) {
            line({ well.m_GlobalID, well.m_WellName, EnvSiteTables::coordinateText(well.m_Latitude),
                EnvSiteTables::coordinateText(well.m_Longitude), well.m_County,
                EnvSiteLinks::geoTrackerWellProfile(host, well.m_GlobalID, well.m_WellName) });
        }
    });
}
