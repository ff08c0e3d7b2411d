#pragma once

#include <QDate>
#include <QString>

class QDataStream;

// The options of one server report, kept by the application state in m_ReportSettings under the
// report's GUID: what the report dialogs chose last (delivery, format, time span, collections,
// identifier choices and analytes), plus the fields its saved form carries unused.
class ReportSetting
{
public:
    ReportSetting();
    virtual ~ReportSetting();

    QString m_Version = QStringLiteral("1.00");
    QString m_Name;                     // the report's GUID when the report-list sync added the entry
    int m_InUse = 0;                    // mark of the report-list sync; not saved
    int m_DeliveryMethod = 0;           // 0 display when ready, 1 e-mail
    QString m_Recipients;               // e-mail addresses separated by semicolons
    QString m_OutputFormat = QStringLiteral("PDF");
    QString m_SpareText1;
    QDate m_StartDate = QDate(1755, 1, 1);  // not later than 1755-01-01: unset
    QDate m_EndDate = QDate(1755, 1, 1);
    QString m_WellCollection;
    QString m_WellAliasSource;
    QString m_SpareText2;
    QString m_AnalyteIDs;               // comma-separated
    int m_SelectedOnly = 0;             // 1: only the selected wells or stations
    int m_WellAnalyteOption = 0;
    QString m_AnalyteSelection = QStringLiteral("-1");
    QString m_StationCollection;
    QString m_StationAliasSource;
    QString m_SpareText3;
    int m_SpareInt1 = 1;
    int m_SpareInt2 = 0;
    int m_StationAnalyteOption = 0;
    QString m_SpareText4 = QStringLiteral("-1");
    QString m_ReservedText;             // written into the reserved places of the saved form
    int m_ReservedInt = 0;
    double m_ReservedDouble = 0.0;
};

// Stream form: the fields in six groups, with the reserved values written
// into the reserved places between them (four, three and two texts, four,
// four and three integers, three times four doubles). The reader fills every
// reserved place into its reserved field, so these end with the last value
// read; it does not check m_Version. m_InUse is not streamed.
QDataStream& operator<<(QDataStream& out, const ReportSetting& setting);
QDataStream& operator>>(QDataStream& in, ReportSetting& setting);
