#pragma once

#include "charts/RecordTableModel.h"

class QualityResultRecord;
class chartOptions;

// The record table of one analyte's quality results at one site, as a chart's options show them:
// which results a chart's period and method take, the texts of the result columns both kinds of
// site have, and the Dubious column whose check writes the flag back to the server (role 14).
class QualityResultModel : public RecordTableModel
{
    Q_OBJECT
public:
    // Where a kind of site has the shared columns, and how it shows a result.
    struct Columns {
        int dateTime, result, detectionLimit, qualifier, unit, analysisType, method, dubious, recordId;
        int resultDecimals, resultDigits;
    };

protected:
    // serverTable and idCondition name the table and the " where <id> = " the flag is written to.
    QualityResultModel(QObject* parent, const Columns& columns, const QString& serverTable,
                       const QString& idCondition);

    // Whether the rows take the result: its time in the options' x range (both ends included),
    // its method the options' one unless that is "0", and dubious only when showDubious.
    static bool shows(const QualityResultRecord& record, const chartOptions& options, bool showDubious);
    // The text of a shared column (the cell as text for any other column). A result at the no-data
    // value shows its qualifier's name (for instance below the detection limit); a limit there
    // shows nothing.
    QString resultCellText(int row, int column, const QVariant& cell) const;

    const Columns m_Columns;
};
