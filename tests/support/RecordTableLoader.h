#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class RecordTableModel;
class dataRetriever;

// A record table of the well viewers or Piper dialogs over the series of WellSeriesFixture's well,
// fetched through the data service the program is connected to, for the record model tests.
class RecordTableLoader
{
public:
    enum Kind { Level, Production, Quality, Efficiency, Piper };

    RecordTableLoader();
    ~RecordTableLoader();

    // Fetches the kind's series in the unit (a length unit, a volume unit for production; the
    // quality series is the fixture's analyte) and fills a new model with the records in the x range
    // (chart seconds of the server's date-time texts) and of the measurement method ("0" for all).
    // False when the series could not be fetched.
    bool load(int kind, int unitID, const QString& from = QStringLiteral("2000-01-01 00:00:00"),
              const QString& to = QStringLiteral("2020-01-01 00:00:00"), const QString& method = QStringLiteral("0"));

    // The record ids of the rows, in row order, and the row of a record (-1 for none).
    QStringList rowIDs() const;
    int rowOf(int recordID) const;

    int kind = Level;
    int idColumn = 0;
    std::unique_ptr<dataRetriever> series;
    std::unique_ptr<RecordTableModel> model;
};
