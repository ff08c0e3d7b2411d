#pragma once

#include "charts/chartOptions.h"
#include "framework/PublicSiteData.h"
#include "layers/wqp/NWQMCFiltrationOptions.h"
#include "layers/wqp/NWQMCSite.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

class NWQMCTimeSeries;
class NWQMC_TimeSeriesRetriever;

// One Water Quality Portal site collection: the sites the user picked in the
// site search with the settings that found them, the layer's display
// settings, the viewer's chart options, and the downloaded results of its
// sites with their downloader. Stream in ZNWQMCDataStream.cpp, attribute
// table and export in ZNWQMCDataTable.cpp.
class ZNWQMCData : public PublicSiteData<NWQMCSite>
{
public:
    ZNWQMCData();
    ~ZNWQMCData() override;

    void write(QDataStream& out) override;
    // Reads the stream after its first type string; stops at the first
    // stream error, keeping what was read before it.
    void read(QDataStream& in) override;

    // The sites come from the search dialog: nothing to fetch.
    bool Retrieve() override;
    // Sites of switched-on types that are selected, and all of them; neither
    // looks at m_Displayed.
    int SelectedSiteCount() override;
    int DisplayedSiteCount() override;
    // Every site, whatever its type's switch.
    void FillAttributeTable(AttributeTableModel* model) override;
    // The sites of switched-on types as a tab-separated file.
    void ExportTSV() override;

    bool HasSite(const QString& siteId) const;
    // Whether the site's type (by its index in the code lists' site types)
    // has its flag set in m_SiteTypeVisible; an index beyond it is off.
    bool isSiteTypeVisible(const NWQMCSite& site) const;
    // The site-type index of the code lists; -1 without code lists.
    static int siteTypeIndex(const QString& siteType);
    // The number of site types the code lists know (0 without them).
    static int siteTypeCount();

    // The image of a symbol shape index; a circle for an unknown one.
    static QImage symbolImage(int shape);

    chartOptions m_ChartOptions;
    QList<bool> m_SiteTypeVisible;          // by site-type index
    NWQMC_TimeSeriesRetriever* m_Retriever; // owned
    NWQMCFiltrationOptions m_FiltrationOptions;
    QMultiHash<QString, NWQMCTimeSeries*> m_SeriesTable;   // downloaded results, owned; not stored
    QList<int> m_SiteTypesPresent;          // distinct site-type indices, first occurrence first
    int m_SymbolType = 4;                   // diamond
    int m_SymbolSize = 7;                   // screen pixels
    int m_SpareInt = 0;                     // carried by the stream only
    int m_LabelField = 1;                   // the site name
    int m_LabelMode = 0;                    // label shown under the mouse
    int m_Layer = 1000;
    bool m_GeneralSectionOpen = true;
    bool m_SiteDataSectionOpen = true;
};
