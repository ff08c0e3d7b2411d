#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AttributeTableModel;

// The frame of the environmental-site attribute tables and tab-separated
// files: column set-up, coordinate texts and the file export.
class EnvSiteTables
{
public:
    EnvSiteTables() = delete;

    // A coordinate rounded to six decimals and written with exactly six.
    static QString coordinateText(double value);

    // Empties the model and gives it the columns: kind 5 and width 70 each,
    // 140 for the wide ones, the headers as their tool tips, column 0 (the
    // record index) hidden, the coordinate columns numeric.
    static void setColumns(AttributeTableModel* model, const QStringList& headers, const QList<int>& wideColumns,
        int latitudeColumn, int longitudeColumn);

    // The same for a list of sites keyed by their id in column 0: width 75,
    // 140 for column 1 (the site name), nothing hidden.
    static void setSiteListColumns(AttributeTableModel* model, const QStringList& headers, int latitudeColumn,
        int longitudeColumn);

    // Asks for a ".tsv" file and writes the header and the lines that
    // writeLines hands to its line function, each field separated by a tab
    // and every line ended with CR LF. The old file is replaced only by a
    // complete new one; a file that cannot be written is warned of.
    using Line = std::function<void(const QStringList& fields)>;
    static void exportTsv(const QStringList& header, const std::function<void(const Line& line)>& writeLines);
};
