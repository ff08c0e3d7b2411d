#pragma once

#include "charts/ComboChart.h"
#include "charts/PiperOptions.h"
#include "charts/PiperSampleSetting.h"
#include "charts/chartOptions.h"
#include "framework/ZObjectData.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/WellFiltrationOptions.h"
#include "layers/wells/WellReportData.h"
#include "service/DBGetMappedList.h"
#include "service/WellData.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CrossSectionBaseline;
class DBGWLElevationData;
class DBGWProductionData;
class DBGWQData;
class DBWellEfficiencyData;
class DBWellPerforationData;
class QWidget;
class WellPerforationData;

// A well collection: the data object of one wells layer. It holds the wells
// the user chose, each well's server record with its display settings, how
// wells are labelled and classed on the map, the options of the charts,
// diagrams, exports and cross sections opened from it, its cross-section
// baselines, and caches of the per-well series fetched for its viewers.
//
// Well ids are the decimal text of the integer well id. Records, caches and
// per-well queries are keyed by the canonical form of an id (wellKey), so
// "007" and "7" name the same well.
class ZStationData : public ZObjectData
{
public:
    // A remote query: SQL text, number of columns, whether the text may be
    // sent unscrambled, and where to say whether the call was answered;
    // answers one text per row.
    using ContentQuery = std::function<QStringList(const QString& sql, int nValues, bool allowClearCode, bool* ok)>;
    // Shows the notice that a well is excluded; answers whether the user
    // asked not to be told again.
    using ExclusionNotice = std::function<bool(const QString& text)>;

    static constexpr const char* StreamVersion = "1.23";
    static constexpr double NoValue = -999999.0;

    ZStationData();
    ~ZStationData() override;

    // The collection stream (header, base block, members) and its reader,
    // which starts after the first type string.
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    void SetSiteSelected(const QString& wellID, bool selected) override;
    bool IsSiteSelected(const QString& wellID) override;
    int SelectedSiteCount() override;
    int DisplayedSiteCount() override;
    // The wells of m_WellIDs in class code of the legend category that are
    // not selected yet: how many selecting that class would add.
    int SiteCountByFilter(int code) override;
    // Twelve columns per displayed well, in key order.
    void FillAttributeTable(AttributeTableModel* model) override;

    // Fetches the records of the listed wells and merges them into m_Wells;
    // false, nothing changed, when the fetch fails or returns no record.
    // Refreshes the alias list. m_WellIDs is left to the caller.
    bool LoadStationData(const QStringList& stationIDs);
    // Drops the wells the signed-in user may not see, telling the user of
    // each while warn holds; the number dropped. Nothing is dropped while
    // the list of accessible wells is unknown (its query failed).
    int removeInaccessibleWells(bool warn);
    // Asks for a well-ID list file and reads the ids (or aliases) in it that
    // name existing wells the user may see; false, with a message, when none
    // is left (no message when the dialog was cancelled).
    bool importFromFile(QStringList& importedWellIDs, QWidget* parentWidget);

    // The SQL condition, on the aliases ws (well site) and w (well), that
    // limits wells to those the signed-in user may see.
    static QString accessCondition();
    // The same for quality samples, on the aliases w, s (sample) and sr
    // (sample result).
    static QString qualityAccessCondition();
    // The ids of the wells the signed-in user may see, asked through the
    // query; a new list that the caller owns, null when the query failed.
    static QList<int>* getAccessibleWellIDs(const ContentQuery& query);

    // The canonical key of a well id: the decimal text of its integer value;
    // the simplified text itself when it is no whole number.
    static QString wellKey(const QString& wellID);

    QString labelText(const WellData& well) const;
    // The label of a held well, or the id itself.
    QString labelTextById(const QString& wellID) const;
    int lengthUnitOf(const QString& wellID) const;          // 85 when the well is not held
    int productionUnitOf(const QString& wellID) const;      // 103 when the well is not held
    // From the well's length unit to the signed-in user's unit system (UnitFactor::length); 1 for a
    // well that is not held, none when the conversion table lacks the well's unit pair.
    std::optional<double> lengthConversionFactor(const QString& wellID) const;
    static void setChartUnitLabels(chartOptions* options, int unitSystem);
    // Display name and code of a class of a legend category (0 status,
    // 1 measurement frequency, 2 site use, 3 site type, 4 access mode).
    static QString attributeName(int code, int kind);
    static int attributeCode(const QString& name, int kind);

    bool hasWellsInClass(int code) const;
    bool isWellInClass(int wellID, int code) const;
    void legendClassStyle(int code, double& red, double& green, double& blue, int& symbolIndex, QString& name) const;
    void legendSymbolImage(QImage& image, int code) const;

    // Per-well series, fetched on first use and kept (owned) in the caches; null when nothing could
    // be fetched, which is not kept, so that the next use asks the service again.
    DBGWLElevationData* getGWLevelData(const QString& wellID, bool reload);
    DBGWProductionData* getGWProductionData(const QString& wellID, bool reload);
    // With reload the retriever is not kept: the caller owns it.
    DBGWQData* getGWQualityData(const QString& wellID, const QString& analyteID, bool reload);
    DBWellEfficiencyData* getWellEfficiencyData(const QString& wellID);
    void getWellPerforations(const QString& wellID);
    bool loadWellPerforations(const QStringList& wellIDs);
    // The series of every selected well, with the progress widget.
    void downloadGWLevelData();
    void downloadGWProductionData();
    void downloadGWQualityData(const QString& analyteID);
    void downloadWellEfficiencyData();

    // Cross-section baselines.
    bool createCrossSectionBaseline();
    CrossSectionBaseline* findBaseline(const QString& id) const;
    QString baselineIdAtVertex(int index) const;
    void updateBaselines();
    void computeBaselineExtent();

    // The per-well settings block of version "1.12" and its reader.
    static void writeWellSettings(const WellData& well, QDataStream& out);
    static void readWellSettings(WellData& well, QDataStream& in);
    // The display settings of the block, from one record onto another.
    static void copyWellSettings(const WellData& from, WellData& to);

    // Replaces the exclusion notice (tests); an empty one restores the
    // message dialog.
    static void setExclusionNotice(const ExclusionNotice& notice);

    float m_SymbolRadius = 7.0f;        // half symbol size, screen pixels
    int m_LegendCategory = 0;           // 0 status, 1 frequency, 2 site use, 3 site type, 4 access mode
    int m_LabelField = 1;               // 0 none, 1 id, 2 name, 3 alias, 4 owner, 5 depth, 6 site id, 7 GS, 8 BOA
    int m_LabelDisplay = 0;             // 0 on hover, 1 zoomed in, 2 always, 3 never
    int m_DrawLevel = 500;
    int m_LabelSize = 1;                // 0 small .. 3 extra large
    QMap<QString, int> m_StatusClasses;     // class name -> shown (non-zero)
    QMap<QString, int> m_FrequencyClasses;
    QMap<QString, int> m_SiteUseClasses;
    QMap<QString, int> m_SiteTypeClasses;
    QMap<QString, int> m_AccessModeClasses;
    bool m_WellSiteGroupExpanded = true;
    bool m_WellDataGroupExpanded = true;
    chartOptions m_EfficiencyChartOptions;
    chartOptions m_LevelChartOptions;
    chartOptions m_QualityChartOptions;
    chartOptions m_ProductionChartOptions;
    PiperOptions m_SwPiperOptions;
    PiperOptions m_MwPiperOptions;
    QStringList m_WellIDs;              // the user's order
    WellFiltrationOptions m_FilterOptions;
    DBGetMappedList m_AliasList;        // well id -> alias of the chosen alias source
    DBWellPerforationData* m_PerforationRetriever = nullptr;   // owned
    QMap<QString, WellData> m_Wells;    // well id -> record
    QMap<QString, PiperSampleSetting> m_SampleSettings;
    WellReportData m_SeriesReportOptions;
    WellReportData m_QualityReportOptions;
    WellReportData m_ConstructionReportOptions;
    QHash<QString, DBWellEfficiencyData*> m_EfficiencyCache;   // owned
    QHash<QString, DBGWLElevationData*> m_LevelCache;          // owned
    QHash<QString, DBGWProductionData*> m_ProductionCache;     // owned
    QHash<QString, DBGWQData*> m_QualityCache;                 // owned
    QMap<QString, QList<WellPerforationData*>> m_Perforations;
    QList<CrossSectionBaseline*> m_Baselines;                  // owned
    CrossSectionOption m_CrossSectionOptions;
    int m_BaselineWidth = 4;
    bool m_ShowBaselineVertices = true;
    bool m_BaselinesVisible = true;
    bool m_ShowIndicators = true;
    int m_BaselineOpacity = 95;
    QList<ComboChart> m_ChartLayout;
    QList<int> m_ChartSplitterSizes = { 480, 140 };
    bool m_ShowDubiousData = false;
    bool m_ShowDynamicWL = true;

    // The saved settings of wells whose records could not be fetched when
    // the collection was read (the service failed): saved again with the
    // collection, applied when a later fetch returns the well.
    QMap<QString, WellData> m_UnfetchedSettings;

private:
    void refreshAliasList();
    // The class value of the well in the current legend category; false for
    // a category outside 0 to 4.
    bool classValue(const WellData& well, int& value) const;
    const WellData* findWell(const QString& wellID) const;
    void rebuildWellIDs();
    // Runs fetch for every selected well, in key order, with the progress widget.
    void downloadSelected(const QString& message, const std::function<void(const QString&)>& fetch);
    void clearCaches();
};
