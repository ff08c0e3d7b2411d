// The grid type's available-data flags and date range, read by remote SQL.
#include "layers/grids/GridAvailableRange.h"

#include "app/XUtility.h"
#include "charts/XEnum.h"

#include <QDateTime>
#include <QStringList>

namespace {

// A date of the range query: "yyyy-MM-dd", or the service's date-time form ("M/d/yyyy h:mm:ss AM"),
// in which the service sends date columns.
QDate availableGridDate(const QString& text)
{
    // The first ten characters are tried as an ISO date; anything else goes to the service's
    // date-time parser, and unreadable text gives an invalid date.
    const QDate iso = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid())
        return iso;
    bool ok = false;
    const QDateTime dateTime = XUtility::parseDateTime(text, &ok);
    return ok ? dateTime.date() : QDate();
}

} // namespace

int GridAvailableRange::availableData(int gridTypeID)
{
    const int flags = XUtility::getScalarInt(
        QStringLiteral("select AvailableData from GridType where [GridTypeID] = %1").arg(gridTypeID));
    return flags > 0 ? flags : 0;
}

bool GridAvailableRange::dates(int gridTypeID, int flags, QDate& first, QDate& last)
{
    // Builds a month/day/year text from the row's parts, with a null month read as 1, a month over
    // 12 as 12 and a null day as 1, and converts it with SQL Server style 101 (mm/dd/yyyy).
    const QString day = QStringLiteral(
        "Convert(date, CAST((case when ([MONTH] IS NULL) THEN 1 when ([MONTH] > 12) THEN 12 ELSE [MONTH] END) as "
        "varchar(2))  + '/' + CAST(coalesce([Day], 1) as varchar(2))  + '/' + CAST([YEAR] as varchar(4)),101)");
    const QStringList rows = XUtility::getContent(
        QStringLiteral("select MIN(%1), MAX(%1) from Grid where [GridTypeID] = %2").arg(day, QString::number(gridTypeID)), 2,
        true);
    if (rows.isEmpty())
        return false;
    // The two columns arrive tab-separated in the first row.
    const QStringList fields = rows.first().split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return false;
    QDate from = availableGridDate(fields.at(0));
    QDate to = availableGridDate(fields.at(1));
    if (!from.isValid() || !to.isValid())
        return false;
    // Annual wins over monthly when both bits are set; with neither bit, the dates stay as read.
    // For a last date in February of a leap year, the monthly case widens to the 29th through
    // daysInMonth.
    if (flags & XEnum::Annual) {
        from = QDate(from.year(), 1, 1);
        to = QDate(to.year(), 12, 31);
    } else if (flags & XEnum::Monthly) {
        from = QDate(from.year(), from.month(), 1);
        to = QDate(to.year(), to.month(), to.daysInMonth());
    }
    first = from;
    last = to;
    return true;
}
