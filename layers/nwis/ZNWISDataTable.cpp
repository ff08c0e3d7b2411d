// The NWIS layer's attribute table and its tab-separated site list.
#include "layers/nwis/ZNWISData.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteTables.h"

void ZNWISData::FillAttributeTable(AttributeTableModel* model)
{
    const QStringList headers { QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude") };
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    model->m_Cells.clear();
    model->m_HeaderTexts = headers;
    model->m_ColumnNames = headers;
    model->m_HeaderToolTips = headers;
    for (int column = 0; column < headers.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(column == 1 ? 140 : 75);
    }
    model->m_LatitudeColumn = 3;
    model->m_LongitudeColumn = 2;
    model->m_IdColumn = 0;
    model->m_HiddenColumns.clear();
    model->m_NumericColumns = QList<int> { 3, 2 };
    for (const NWISSite& site : qAsConst(m_Sites)) {
        model->m_Cells << 0 << site.m_SiteID << site.m_SiteName << EnvSiteTables::coordinateText(site.m_Longitude)
                       << EnvSiteTables::coordinateText(site.m_Latitude);
    }
}

void ZNWISData::ExportTSV()
{
    const QStringList header { QStringLiteral("SiteID"), QStringLiteral("SiteName"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude") };
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        for (const NWISSite& site : qAsConst(m_Sites)) {
            line({ site.m_SiteID, site.m_SiteName, EnvSiteTables::coordinateText(site.m_Latitude),
                EnvSiteTables::coordinateText(site.m_Longitude) });
        }
    });
}
