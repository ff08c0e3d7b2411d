// The left-axis title cases both water-quality viewers' tests run.
#include "support/QualityAxisTitleRows.h"

#include <QString>
#include <QTest>

// Adds the data columns and rows for a QTest data function; the caller names one unit id without a
// title of its own and its row, so each viewer's test can pick that case.
void addQualityAxisTitleRows(int otherUnit, const char* otherRow)
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("title");
    // Units 6 and 8 share one title, as do 9 and 10; each title ends with the unit's text "u" in
    // brackets, except units 11 and 63, which show "-".
    QTest::newRow("6") << 6 << "Concentration [u]";
    QTest::newRow("8") << 8 << "Concentration [u]";
    QTest::newRow("9") << 9 << "Degrees [u]";
    QTest::newRow("10") << 10 << "Degrees [u]";
    QTest::newRow("11") << 11 << "Measured Value [-]";
    QTest::newRow("14") << 14 << "Radioactivity [u]";
    QTest::newRow("15") << 15 << "Oder units [u]";
    QTest::newRow("63") << 63 << "Assesment [-]";
    QTest::newRow(otherRow) << otherUnit << "Measured Value [u]";
}
