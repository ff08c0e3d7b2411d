#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the user chose in a quality export dialog: the analytes, the measurement method and the
// reporting period, as the sheet writers of the wells and the stations read them.
struct AnalyteExportChoice
{
    QStringList analyteNames;   // in table order
    QStringList analyteIDs;     // parallel to the names
    QString methodID;           // "0" for every method
    QString methodName;
    QDate start;
    QDate end;
};
