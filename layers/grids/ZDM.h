#pragma once

#include "app/ZPolygon2D.h"
#include "framework/ClassificationParameters.h"
#include "layers/grids/DataMappingRecord.h"
#include "layers/grids/ZDataMap.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The data object of a data map ("Scatter Map"): one classed symbol per site that has values of one
// kind (an analyte, groundwater production, level elevation or depth) in an area and a span, the
// service aggregating the values per site. The span lives in the base block's second and third time
// stamps, as the gridded maps keep theirs.
//
// Split by concern: values, classes and names here, the download (ZDMRetrieve.cpp), the project
// stream (ZDMStream.cpp) and the attribute table and tab-separated export (ZDMTable.cpp).
class ZDM : public ZDataMap
{
public:
    static constexpr const char* ClassVersion = "1.00";
    static constexpr const char* StreamVersion = "1.07";
    static constexpr int MaxPageSize = 1000;

    // What is mapped (m_DataType).
    enum DataType {
        GWQuality = 0, SWQuality = 1, GWSWQuality = 2, SoilConcentration = 3, SoilGasConcentration = 4,
        SWAir = 5, SoilGasSWAir = 6, Production = 7, LevelElevation = 8, LevelDepth = 9
    };
    // Which value is shown over which time (m_DisplayType).
    enum DisplayType {
        SpanAverage = 0, SpanMin = 1, SpanMax = 2, StepAverage = 3, StepMin = 4, StepMax = 5, SpanSum = 6,
        StepSum = 7
    };

    ZDM();
    ~ZDM() override;

    // --- Download (ZDMRetrieve.cpp) ---
    // The records of the current settings: the reference value of the preferred standard into both
    // classifications, then one download, or two merged ones for data types 2 and 6.
    bool Retrieve() override;
    // One download of the sites of a domain and matrix into m_Records (replacing them): the count,
    // then pages of at most 1000 sites until every counted site was handled.
    virtual bool GetData(int domain, int matrixID);

    // --- Values and classes ---
    // m_StepClasses for the current-step display types, else m_SpanClasses.
    ClassificationParameters& currentClasses();
    const ClassificationParameters& currentClasses() const;
    // Whether the display type shows the View menu's current time step.
    bool showsTimeStep() const;
    // The visible class of a value: class i spans break i to break i + 1, both ends included, the
    // lower class winning on a shared break; -1 for none or a hidden class.
    virtual int classIndex(double value) const;
    // The value of a record for the display type.
    virtual double recordValue(int index) const;
    // Smallest and largest value over the records (averages for production, else the minima and
    // maxima); false without records.
    virtual bool valueRange(double& min, double& max) const;
    // Sets the range and class counts of m_SpanClasses from valueRange (2 classes for a single
    // value, else 6).
    void setSpanRangeFromRecords();

    // The span's dates; for the current-step display types clipped to the View menu's window.
    QDate displayStartDate() const;
    QDate displayEndDate() const;
    // What is mapped: the data type's name or the analyte's.
    QString dataName() const;
    // The unit of the values by data type and unit system; empty for another unit system.
    QString unitText() const;
    // The symbol picture of a symbol code.
    static QImage symbolImage(int symbol);

    // --- Tables (ZDMTable.cpp) ---
    // The production, quality or level layout; only records in a visible class.
    void FillAttributeTable(AttributeTableModel* model) override;
    // Every record as tab-separated text, through a save file.
    void ExportTSV() override;

    // --- Project stream (ZDMStream.cpp) ---
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // Aliases of base-block fields.
    qint32& m_DisplayType;
    QDateTime& m_SpanStart;
    QDateTime& m_SpanEnd;

    QList<DataMappingRecord> m_Records;
    qint32 m_DataType = GWQuality;
    qint32 m_AnalyteID = 0;
    qint32 m_MeasurementMethod = 0;
    qint32 m_AreaType = 0;          // 0 current view, 1 project area, 2.. a saved view
    double m_MinLongitude = 0.0;
    double m_MaxLongitude = 0.0;
    double m_MinLatitude = 0.0;
    double m_MaxLatitude = 0.0;
    qint32 m_Layer = 1000;
    qint32 m_LabelType = 0;
    qint32 m_LabelMode = 0;
    qint32 m_UnitSystem = 0;        // 1 US customary, 2 metric; fixed when the map is made
    bool m_DataLoaded = false;
    ClassificationParameters m_SpanClasses;
    ClassificationParameters m_StepClasses;
    bool m_SpareExpanded = true;
    bool m_ShowProgress = true;     // not stored
    ZPolygon2D m_AreaPolygon;       // map coordinates; empty unless a saved view is the area
    // The unit pairs of the last download without a factor ("85 to unit 86"); the sites measured in
    // them were left off the map, and Retrieve tells the user. Not stored.
    QStringList m_MissingUnitPairs;

private:
    // The date strings of a request: the span, or its part in the View window for the
    // current-step display types; false when that window lies wholly outside the span.
    bool requestDates(QString& minDt, QString& maxDt) const;
};
