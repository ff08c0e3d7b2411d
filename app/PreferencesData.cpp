/*
 * Reads, inserts and writes the signed-in user's preferences through remote SQL. The Columns table
 * pairs each column name with a member pointer, and columnList, Load, InsertDefaults and Save all
 * walk it in the same order, so the names in each statement line up with the values. Remote calls
 * go through m_RemoteSql, which defaults to XUtility and can be replaced; a missing function
 * answers false or -1. Every load and write ends by looking up the two standard names from the ids
 * held in memory.
 */
#include "app/PreferencesData.h"

#include "app/XUtility.h"

namespace {
// The preference columns of "QVXPreferences" in the order of every
// statement, with their fields; the time-series symbol and size come third
// in their groups.
struct Column {
    const char* name;
    // A pointer to an int member; this->*field reads or writes that member of a given instance.
    int PreferencesData::*field;
};
const Column Columns[] = { { "GWLSymbolID", &PreferencesData::GWLSymbolID },
    { "GWQSymbolID", &PreferencesData::GWQSymbolID },
    { "TimeSeriesSymbolID", &PreferencesData::TimeSeriesSymbolID },
    { "WESymbolID", &PreferencesData::WESymbolID }, { "SFSymbolID", &PreferencesData::SFSymbolID },
    { "EFSymbolID", &PreferencesData::EFSymbolID }, { "SWQSymbolID", &PreferencesData::SWQSymbolID },
    { "GWLSymbolSizeID", &PreferencesData::GWLSymbolSizeID },
    { "GWQSymbolSizeID", &PreferencesData::GWQSymbolSizeID },
    { "TimeSeriesSymbolSizeID", &PreferencesData::TimeSeriesSymbolSizeID },
    { "WESymbolSizeID", &PreferencesData::WESymbolSizeID }, { "SFSymbolSizeID", &PreferencesData::SFSymbolSizeID },
    { "EFSymbolSizeID", &PreferencesData::EFSymbolSizeID },
    { "SWQSymbolSizeID", &PreferencesData::SWQSymbolSizeID }, { "WQStandardID", &PreferencesData::WQStandardID },
    { "SoilStandardID", &PreferencesData::SoilStandardID }, { "NonDetectOption", &PreferencesData::NonDetectOption },
    { "MapCacheLimit", &PreferencesData::MapCacheLimit } };
// 18 here, which is also the number of tab-separated values Load needs in the answered row.
constexpr int ColumnCount = int(sizeof(Columns) / sizeof(Columns[0]));

// For example "GWLSymbolID, GWQSymbolID, TimeSeriesSymbolID, ..." in table order, used both as the
// select list and as the insert column list.
QString columnList()
{
    QStringList names;
    for (const Column& column : Columns)
        names << QLatin1String(column.name);
    return names.join(QStringLiteral(", "));
}

// unitSystemUpdate(2, 7) gives "Update [User] set UnitSystemID = 2 where userid = 7".
QString unitSystemUpdate(int unitSystem, int userId)
{
    return QStringLiteral("Update [User] set UnitSystemID = %1 where userid = %2").arg(unitSystem).arg(userId);
}
}

PreferencesData::PreferencesData()
{
    // The data service's remote SQL, unless a test replaces it.
    m_RemoteSql.query = [](const QString& sql, int nValues, bool allowClearCode, QStringList* rows) {
        bool ok = false;
        *rows = XUtility::getContent(sql, nValues, allowClearCode, &ok);
        return ok;
    };
    m_RemoteSql.execute = [](const QString& sql) { return XUtility::executeNonQuery(sql); };
}

PreferencesData::~PreferencesData() = default;

void PreferencesData::setRemoteSql(const RemoteSql& remoteSql)
{
    m_RemoteSql = remoteSql;
}

bool PreferencesData::query(const QString& sql, int nValues, QStringList* rows) const
{
    // Cleared first, so a failed or absent query leaves no rows; standardName relies on this.
    rows->clear();
    return m_RemoteSql.query && m_RemoteSql.query(sql, nValues, true, rows);
}

int PreferencesData::execute(const QString& sql) const
{
    return m_RemoteSql.execute ? m_RemoteSql.execute(sql) : -1;
}

void PreferencesData::Load(int userId)
{
    QStringList rows;
    if (query(QStringLiteral("select UnitSystemID from [user] where userid = ") + QString::number(userId), 1,
            &rows)) {
        // An empty answer gives 0, which the next check turns into 1 and writes back.
        UnitSystemID = rows.isEmpty() ? 0 : rows.first().toInt();
        if (UnitSystemID != 1 && UnitSystemID != 2) {
            UnitSystemID = 1;
            execute(unitSystemUpdate(UnitSystemID, userId));
        }
    }

    const QString sql = QStringLiteral("select ") + columnList()
        + QStringLiteral(" from QVXPreferences where UserID = ") + QString::number(userId);
    const bool answered = query(sql, ColumnCount, &rows);
    bool loaded = false;
    if (answered && rows.size() == 1) {
        // Empty parts are skipped, so a row with one empty value yields 17 parts and counts as
        // incomplete.
        const QStringList values = rows.first().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (values.size() == ColumnCount) {
            for (int i = 0; i < ColumnCount; ++i)
                this->*Columns[i].field = values.at(i).toInt();
            loaded = true;
        }
    }

    // Runs even when nothing was loaded, naming the standards held in memory.
    GetSoilStandardName();
    GetWQStandardName();

    // Only an answer without one complete row means the user has no usable
    // preferences; a call that failed says nothing about the stored rows.
    if (answered && !loaded) {
        // Deleting first leaves the user with one row: an answer of two rows removes both, then
        // one is inserted.
        execute(QStringLiteral("delete from QVXPreferences where UserID = ") + QString::number(userId));
        InsertDefaults(userId);
    }
}

void PreferencesData::InsertDefaults(int userId)
{
    // UserID comes first, so the 19 values match "UserID, " followed by the 18 columns.
    QStringList values { QString::number(userId) };
    for (const Column& column : Columns)
        values << QString::number(this->*column.field);
    execute(QStringLiteral("Insert into QVXPreferences (UserID, ") + columnList() + QStringLiteral(") VALUES(")
        + values.join(QLatin1Char(',')) + QStringLiteral(")"));
    GetWQStandardName();
    GetSoilStandardName();
}

void PreferencesData::Save(int userId)
{
    // The results of both statements are not checked; a failed write keeps the values in memory
    // unchanged.
    execute(unitSystemUpdate(UnitSystemID, userId));

    QStringList assignments;
    for (const Column& column : Columns)
        assignments << QLatin1String(column.name) + QStringLiteral(" = ") + QString::number(this->*column.field);
    execute(QStringLiteral("Update QVXPreferences set ") + assignments.join(QLatin1Char(','))
        + QStringLiteral(" where UserID = ") + QString::number(userId));

    GetWQStandardName();
    GetSoilStandardName();
}

QString PreferencesData::standardName(int standardId, int matrixId, const QString& fallback) const
{
    QStringList rows;
    // The result is ignored: query has already cleared rows, so a failed call ends in the
    // fallback.
    query(QStringLiteral("select Name from WQStandard where WQStandardID = %1 and MatrixID = %2")
              .arg(standardId)
              .arg(matrixId),
        1, &rows);
    const QString name = rows.isEmpty() ? QString() : rows.first();
    // A blank or whitespace-only name gives the fallback; any other name is returned untrimmed.
    return name.trimmed().isEmpty() ? fallback : name;
}

void PreferencesData::GetWQStandardName()
{
    WQStandardName = standardName(WQStandardID, 1, QStringLiteral("MCL"));
}

void PreferencesData::GetSoilStandardName()
{
    SoilStandardName = standardName(SoilStandardID, 3, QStringLiteral("N/A"));
}
