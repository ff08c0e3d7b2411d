#pragma once

#include "charts/chartOptions.h"
#include "layers/envsites/GTParameters.h"
#include "layers/envsites/GTWellRecord.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class DBGTGWLElevationData;
class DBGTGWQData;

// A GeoTracker monitoring-well collection's data object: the wells of the
// chosen area that have at least the chosen numbers of water-level and
// water-quality values, with their selection and curve settings, the
// options of the two viewers and the wells' level and quality retrievers.
// The wells are downloaded afresh whenever the collection is restored; the
// project keeps only their ids and settings.
//
// The base's members hold the area (box and areaPolygon, the saved view's
// outline), layer, labelField, labelMode, retrieved and showProgress; of its
// sectionExpanded flags 0 is "General", 2 "Symbol", 3 "Site Data" and 1 the
// stored spare flag.
class ZGTWells : public ZEnvSiteData
{
public:
    static constexpr const char* StreamVersion = "1.04";

    // Type strings "GeoTracker Wells", "Well Collection", "GeoTracker Wells",
    // version "1.00"; the options' symbol sizes follow the user's preferences.
    ZGTWells();
    // Deletes the retrievers.
    ~ZGTWells() override;

    // Counts the wells of the area (ZGTWells.cpp), then downloads them in
    // pages; true when at least one well arrived and every counted well was
    // read. Wells outside the area's outline are counted but not kept.
    bool Retrieve() override;
    // The count query as the service receives it.
    QString countQuery() const;

    void SetSiteSelected(const QString& wellID, bool selected) override;
    bool IsSiteSelected(const QString& wellID) override;
    // Both 0 while the first class ("Monitoring Wells") is hidden.
    int SelectedSiteCount() override;
    int DisplayedSiteCount() override;

    // The attribute table and the tab-separated file (ZGTWellsTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    void ExportTSV() override;

    // The wells' series, built and run on first use and kept once fetched (ZGTWellsSeries.cpp);
    // null when nothing could be fetched. A well without water-level values has no level retriever.
    DBGTGWLElevationData* getGWLevelData(const QString& wellID);
    // The level series of every selected well, under the progress widget.
    void downloadGWLevelData();
    // The quality retriever of a well, whatever analyte it was built for;
    // one is built only for a named analyte.
    DBGTGWQData* getGWQualityData(const QString& wellID, const QString& analyte);
    // Drops every quality retriever, then fetches the analyte's results of
    // every selected well.
    void downloadGWQualityData(const QString& analyte);
    // The well's length unit, 85 (feet) for a well not in the collection.
    int wellLengthUnit(const QString& wellID) const;

    // The project block, version "1.04" (ZGTWellsStream.cpp).
    void write(QDataStream& out) override;
    // Reads "1.00" to "1.04" after the first type string and downloads the
    // wells again; stored settings go to the well of the same global id and
    // field point name. When the download fails the stored wells are kept
    // as they were read and written back by the next write.
    void read(QDataStream& in) override;
    void writeWellSettings(QDataStream& out, const GTWellRecord& well) const;
    void readWellSettings(QDataStream& in, GTWellRecord& well) const;

    QMap<QString, GTWellRecord> m_Wells;    // by the well id's decimal text
    QString m_Comment;
    int m_Reserved = 0;
    int m_MinValueCountGWL = 0;             // least number of water-level values of a well
    int m_MinValueCountGWQ = 0;             // ... of water-quality values
    bool m_WellSectionExpanded = true;      // "Monitoring Well" section of the property table
    GTParameters m_Parameters;
    chartOptions m_GWLOptions;
    chartOptions m_GWQOptions;
    QHash<QString, DBGTGWLElevationData*> m_GWLData;    // owned
    QHash<QString, DBGTGWQData*> m_GWQData;             // owned
    // The wells a project stored (global id, field point name and settings)
    // while their download failed; empty once a download succeeds.
    QList<GTWellRecord> m_StoredWells;

private:
    // Downloads the count wells of the area into m_Wells (ZGTWells.cpp).
    bool downloadWells(int count);
};
