#pragma once

#include "app/ZPolygon2D.h"
#include "charts/PiperOptions.h"
#include "charts/PiperSampleSetting.h"
#include "framework/ClassificationParameters.h"
#include "framework/ZObjectData.h"
#include "layers/chemistry/PiperSite.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

// The data object of a Piper layer: the wells and surface-water stations
// with complete major-ion samples inside an area and a time span. It keeps
// the query parameters chosen in the creation dialog, runs the site queries
// (ZPiperQuery.cpp), holds the sites by id ("S" keys before "W" keys), the
// options and per-sample settings of the layer's diagrams, and its project
// stream (ZPiperStream.cpp).
class ZPiper : public ZObjectData
{
public:
    static constexpr int MaxSites = 20000;

    ZPiper();
    ~ZPiper() override;

    void write(QDataStream& out) override;
    // Starts after the first type string.
    void read(QDataStream& in) override;

    // loadSites(m_DataType).
    bool Retrieve() override;
    void SetSiteSelected(const QString& id, bool selected) override;
    bool IsSiteSelected(const QString& id) override;
    // Sites both selected and displayed.
    int SelectedSiteCount() override;
    // Every site, whatever its flags.
    int DisplayedSiteCount() override;

    // Empties the sites, then runs the query of the data type (0 wells, 1
    // stations, 2 stations then wells); true when a query answered rows.
    bool loadSites(int dataType);
    // One site query each; true when the service answered at least one row,
    // even when every row was then left out.
    bool queryGroundwaterSites();
    bool querySurfaceWaterSites();
    // The SQL texts of the two queries for the current parameters.
    QString groundwaterSitesSql() const;
    QString surfaceWaterSitesSql() const;

    // The site's label for m_LabelContent (1 id, 2 name, else empty), simplified.
    QString labelText(const PiperSite& site) const;
    bool hasSitesOfKind(int kind) const;
    static QString kindCaption(int kind);
    static QImage kindIcon(int kind);
    // Shows or hides every site of a kind (0 wells, 1 stations) and keeps
    // the choice in m_KindShown; the sites' displayed flags follow.
    void setKindShown(int kind, bool shown);

    QMap<QString, PiperSite> m_Sites;
    int m_DataType = 0;             // 0 groundwater, 1 surface water, 2 both
    int m_AreaChoice = 0;           // creation dialog's area index
    double m_MinLongitude = 0.0;
    double m_MaxLongitude = 0.0;
    double m_MinLatitude = 0.0;
    double m_MaxLatitude = 0.0;
    QDateTime m_StartDate;          // the current time period's, null without one
    QDateTime m_EndDate;
    int m_Layer = 1000;             // drawing layer 1000..2000, depth = layer * -20
    int m_LabelContent = 0;         // 0 none, 1 id, 2 name
    int m_LabelDisplay = 0;         // 0 on hover, 1 zoomed in, 2 always, 3 never
    ClassificationParameters m_Classification;
    bool m_ReservedFlag = true;
    bool m_PropertiesExpanded = true;
    QList<int> m_KindShown = { 1, 1 };  // per kind (well, station): legend entry checked
    PiperOptions m_MultiSiteOptions;
    PiperOptions m_SingleSiteOptions;
    QMap<QString, PiperSampleSetting> m_SampleSettings;
    float m_VisiblePixels = 7.0f;   // icons are built while this many pixels span at most 1000 units; not saved
    ZPolygon2D m_Area;              // a saved view's outline; empty for the current view and the project area

private:
    // Runs one query and adds its qualifying rows as sites of the kind.
    bool querySites(const QString& sql, const QString& prefix, int kind);
};
