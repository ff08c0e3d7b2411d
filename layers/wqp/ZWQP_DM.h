#pragma once

#include "app/ZPolygon2D.h"
#include "framework/ClassificationParameters.h"
#include "layers/grids/DataMappingRecord.h"
#include "layers/grids/ZDataMap.h"
#include "layers/wqp/NWQMCSite.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class NWQMCTimeSeries;
class WQP_DMRetriever;

// A Water Quality Portal data map: for one characteristic (the analyte) and
// one time span, one classed symbol per monitoring site showing the average,
// minimum or maximum of the site's results. The creation dialog gives it the
// sites, area and span; Retrieve downloads the results of every site and
// aggregates them. The downloaded series are kept (and stored), so a new
// span or unit re-aggregates without a download. Stream in
// ZWQP_DMStream.cpp, the tab-separated export in ZWQP_DMTable.cpp.
class ZWQP_DM : public ZDataMap
{
public:
    enum ValueKind { AverageValue = 0, MinimumValue = 1, MaximumValue = 2 };

    ZWQP_DM();
    ~ZWQP_DM() override;

    void write(QDataStream& out) override;
    // Reads the stream after its first type string; a list cut short by a
    // stream error is left empty.
    void read(QDataStream& in) override;
    // Downloads the results of every site with a new retriever, then
    // aggregates them; false when no site has a result in the span, and at
    // once while the object is being destroyed.
    bool Retrieve() override;
    // The records as a tab-separated file through the save dialog.
    void ExportTSV() override;

    // Rebuilds m_MapRecords from m_SeriesTable for the span and unit choice
    // and sets the classification's range and class count from them; false
    // when no record results.
    bool buildMapRecords();
    // The range of the records' average (0), minimum (1) or maximum (2);
    // false without records.
    bool getValueRange(int valueKind, double* min, double* max) const;
    // The switched-on class whose interval holds the value (a shared break
    // belongs to the lower class); -1 for none.
    int classIndexOf(double value) const;
    // The picture of a symbol type; a circle for 8 and unknown types.
    static QImage symbolImage(int symbolType);
    // Deletes every downloaded series.
    void deleteAllSeries();

    QList<NWQMCSite> m_Sites;                           // chosen in the creation dialog
    QMultiHash<QString, NWQMCTimeSeries*> m_SeriesTable; // results by site id, owned; a site may have several
    QList<DataMappingRecord> m_MapRecords;              // one per aggregated series
    ClassificationParameters m_Classification;
    ZPolygon2D m_AreaPolygon;                           // a saved view's outline (map coordinates), else empty
    QString m_Analyte;                                  // the characteristic name
    bool m_SpareFlag = true;                            // carried by the stream only
    qint32 m_SpareInt1 = 0;                             // carried by the stream only
    qint32 m_ValueKind = AverageValue;                  // what classes and sizes the symbols
    qint32 m_SpareInt2 = 0;                             // carried by the stream only
    qint32 m_AreaChoice = 0;                            // 0 current view, 1 project area, 2.. a saved view
    qint32 m_LayerLevel = 1000;
    qint32 m_LabelKind = 0;                             // 0 none, 1 id, 2 average, 3 minimum, 4 maximum
    qint32 m_LabelDisplay = 0;                          // 0 mouse over, 1 zoomed in, 2 always, 3 never
    QString m_Unit = QStringLiteral("All");             // "All" or one unit text
    QStringList m_Units;                                // "All" and the units met in the spans so far
    double m_AreaRect[4] = { 0.0, 0.0, 0.0, 0.0 };      // west, east, south, north in degrees
    QDateTime m_StartDateTime;                          // the span, both ends included
    QDateTime m_EndDateTime;
    WQP_DMRetriever* m_Retriever = nullptr;             // owned; the downloader of the last Retrieve
    bool m_Destroying = false;
};
