#pragma once

#include "charts/chartOptions.h"
#include "framework/PublicSiteData.h"
#include "layers/nwis/NWISFiltrationOptions.h"
#include "layers/nwis/NWISSite.h"

#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QString>

class NWISTimeSeries;
class NWISTimeSeriesRetriever;

// The persisted state of an NWIS layer (USGS wells or stream stations): the
// search settings that produced it, its sites keyed by site number, the
// series downloaded for them, the options of its series chart and its
// display settings. The search dialog fills the settings and the sites;
// the object answers the selection queries, fills the attribute table,
// exports its sites and writes and reads itself in the project stream
// (ZNWISDataStream.cpp, ZNWISDataTable.cpp).
class ZNWISData : public PublicSiteData<NWISSite>
{
public:
    enum SiteKind { Wells = 0, Stations = 1 };

    ~ZNWISData() override;

    // The layer stream: writes version "1.03"; reads 1.00 to 1.03.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // Sites both selected and displayed.
    int SelectedSiteCount() override;
    int DisplayedSiteCount() override;

    // Columns "Site ID", "Site Name", "Longitude", "Latitude"; a row per site.
    void FillAttributeTable(AttributeTableModel* model) override;
    // The site list as a tab-separated UTF-8 file the user chooses.
    void ExportTSV() override;

    // The site's series in the order they were stored (the hash lists a
    // key's values newest first).
    QList<NWISTimeSeries*> seriesOf(const QString& siteID) const;

    QList<bool> m_ClassVisible { true, true, true, true, true };
    chartOptions m_ChartOptions;
    NWISTimeSeriesRetriever* m_Retriever = nullptr;    // the series downloader, made by the subclass
    NWISFiltrationOptions m_FilterOptions;
    QMultiHash<QString, NWISTimeSeries*> m_Series;     // by site number; owned
    int m_SiteKind = Wells;
    int m_Reserved = 0;
    int m_LabelField = 1;       // 0 none, 1 site name, 2 site number, 3 the spare number
    int m_LabelDisplay = 0;     // 0 on mouse-over, 1 zoomed in, 2 always, 3 never
    int m_Layer = 1000;         // drawing layer, 1000 to 2000
    bool m_GeneralExpanded = true;
    bool m_SiteDataExpanded = true;

protected:
    // The four type strings are the type key, the key again as the layer's
    // name, the key, and an empty text; version "1.00", opacity 95,
    // pickable. The series chart gets its title, "Date" along the time axis,
    // the value axis's title and the symbol size of this kind of layer.
    ZNWISData(const QString& typeKey, int siteKind, const QString& chartTitle, const QString& chartTitleY,
        int symbolSize);

private:
    // The chart titles a well layer of a version before 1.03 gets on reading.
    void resetOldWellChartTitles();
};
