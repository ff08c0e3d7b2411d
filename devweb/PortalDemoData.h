#pragma once

#include <QString>

// The Water Quality Portal's demo data that devweb serves, written once
// with a fixed seed into "<folder>/portal/": the five code lists as served
// (unsorted, one value twice), the characteristics with their types, about
// 600 monitoring locations in and around the demo valley and their results
// over twenty years. The rows hold the cases the program must read: quotes
// in names, a latitude of 0, sites on the meridians where search strips
// meet, a location type missing from the site-type list, units differing in
// case, empty values with a detection condition, and both date forms.
class PortalDemoData
{
public:
    explicit PortalDemoData(const QString& folder);

    // False, with the reason, when a file cannot be written.
    bool write(QString& error) const;

    static QString codesFolder() { return QStringLiteral("portal/codes"); }
    // "name TAB type" per line.
    static QString characteristicsFile() { return QStringLiteral("portal/characteristics.txt"); }
    // A header row, then per site its box latitude and longitude, its
    // site-type code and its provider, followed by its Station/search row.
    static QString stationsFile() { return QStringLiteral("portal/stations.txt"); }
    // The Result/search table: its header row and every result row.
    static QString resultsFile() { return QStringLiteral("portal/results.txt"); }
    // Leading columns of the stations file that the portal does not send.
    static int stationFilterColumns() { return 4; }

private:
    bool writeFile(const QString& name, const QByteArray& content, QString& error) const;
    bool writeCodes(QString& error) const;

    QString m_Folder;
};
