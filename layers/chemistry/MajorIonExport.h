#pragma once

#include <QList>
#include <QString>

#include <vector>

class DBPiperDiagramData;
class GWPiperModel;
class QWidget;
class SpreadsheetBook;
class ZPiper;
class ZTimePeriod;

// The workbook of major ions that every Piper diagram dialog exports: one
// sheet per site with its ID and name rows, then per sample the ions in mg/L
// and meq/L, the six Piper percentages and the comment. The dialogs gather
// the sites and samples; what the multi-site and single-site kinds write
// differently (ID and date texts, presence tests, the meq/L source, comments)
// is told by the kind.
class MajorIonExport
{
public:
    MajorIonExport() = delete;

    enum Kind { MultiSite, SingleSite };
    // The ions in sheet order (columns 2 to 10 and 11 to 19).
    enum Ion { CaCO3, CO3, HCO3, SO4, Cl, Ca, Mg, Na, K, IonCount };

    struct Sample {
        QString id;                 // decimal sample ID
        double milliseconds = 0.0;  // since 1900-01-01 00:00
        double ions[IonCount] = {}; // mg/L, negative when not measured
        QString comment;
    };

    // A row between the name row and the header row (a well's alias).
    struct ExtraRow {
        QString label;
        QString value;
        bool leftValue = false;
    };

    struct SiteSheet {
        QString sheetName;
        QString idLabel;
        QString nameLabel;
        QString idCell;
        QString name;
        QList<ExtraRow> extraRows;
        bool noData = false;        // the site has no sample list at all
        std::vector<Sample> samples;
    };

    // A site's sheet named by its ID, with the labels of its ID and name rows.
    static SiteSheet identitySheet(const QString& idLabel, const QString& nameLabel, const QString& siteID,
        const QString& name);
    // The labels, ID and name of a Piper-layer site, its sheet named by the ID.
    static SiteSheet piperLayerSheet(const ZPiper& data, const QString& siteID);
    // Every row of the sample table, in the model's own order.
    static std::vector<Sample> modelSamples(const GWPiperModel& model);
    // The retriever's samples dated within the period, both ends included, in
    // its order; none without a period.
    static std::vector<Sample> periodSamples(const DBPiperDiagramData& data, const ZTimePeriod* period);

    // Asks for the file, writes the sheets, saves and opens the saved book
    // with the desktop; a failed save or a refused sheet shows the book's
    // reason. Nothing without a file name or a book.
    static void write(QWidget* parent, Kind kind, const QList<SiteSheet>& sheets);
    // The sheets into the book; false when the book refused a sheet or a cell.
    static bool fill(SpreadsheetBook& book, Kind kind, const QList<SiteSheet>& sheets);
    // The header row of a sheet: 5 plus its extra rows.
    static int headerRow(const SiteSheet& sheet);
};
