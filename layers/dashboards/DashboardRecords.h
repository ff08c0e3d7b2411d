#pragma once

#include "layers/dashboards/XChartDashboard.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What both dashboards ask of their collection's records (wells, stations), which are kept in a map
// by id and carry the same selection, display and dashboard fields: the listed records, the records
// a whole-collection pass visits, and a record's dashboard fields and map position.
template <class Record>
class DashboardRecords
{
public:
    using Map = QMap<QString, Record>;

    // The record of a key; null when the map lacks it.
    static Record* find(Map& records, const QString& key)
    {
        auto it = records.find(key);
        return it == records.end() ? nullptr : &it.value();
    }

    // The keys of the selected and displayed records, in key order.
    static QStringList listed(const Map& records)
    {
        return keys(records, [](const QString&) { return false; });
    }

    // The listed keys and currentKey when the map holds it, in key order.
    static QStringList pass(const Map& records, const QString& currentKey)
    {
        return keys(records, [&currentKey](const QString& key) { return key == currentKey; });
    }

    // Points style at the record's dashboard fields; false without a record.
    static bool style(Record* record, XChartDashboard::FeatureStyle* style)
    {
        if (!record)
            return false;
        style->shown = &record->DashboardShown;
        style->color = &record->DashboardColor;
        style->symbol = &record->DashboardSymbol;
        return true;
    }

    // The record's displayed map position; false without a record.
    static bool position(const Record* record, double* x, double* y)
    {
        if (!record)
            return false;
        *x = record->MapX;
        *y = record->MapY;
        return true;
    }

private:
    template <class Also>
    static QStringList keys(const Map& records, Also also)
    {
        QStringList ids;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            if ((it->Selected && it->Displayed) || also(it.key()))
                ids << it.key();
        }
        return ids;
    }
};
