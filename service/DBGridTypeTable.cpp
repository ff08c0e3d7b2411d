/*
 * Loads the current project's grid types with two remote SQL queries through XUtility::getContent.
 * The first query yields fifteen tab-separated columns per grid type. Each row becomes a
 * GridTypeRecord that is entered into the record list, the two ID and name maps, the record map
 * and the name and ID lists, all keyed by the ID as decimal text. Only this first query's success
 * sets the status. The second query fills the names of the data types those grid types use. Every
 * container is cleared first, so each run replaces the earlier result.
 */
#include "service/DBGridTypeTable.h"

#include "app/XUtility.h"
#include "service/TableFetch.h"

void DBGridTypeTable::fetch(bool)
{
    getAllFields();
}

void DBGridTypeTable::getAllFields()
{
    // All seven containers are emptied together so that the lists and maps never mix results from
    // two runs.
    m_GridTypes.clear();
    m_NameByID.clear();
    m_IDByName.clear();
    m_GridTypeByID.clear();
    m_Names.clear();
    m_IDs.clear();
    m_DataTypeNameByID.clear();

    // The project ID enters the SQL as a formatted integer, so only digits are inserted there.
    const QString project = QString::number(TableFetch::currentProjectID());
    bool ok = false;
    const QStringList rows = XUtility::getContent(
        QStringLiteral("select gt.GridTypeID, [Name], [Description], [xllcorner], [yllcorner], cellsize, nodata, ncols, nrows, ")
            + QStringLiteral("unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID from GridType as gt, ")
            + QStringLiteral("ProjectGridType as p where p.GridTypeID = gt.GridTypeID and ")
            + QStringLiteral("p.ProjectID = %1").arg(project) + QStringLiteral(" order by gt.[Name]"),
        15, true, &ok);
    for (const QString& row : rows) {
        // Empty columns keep their places.
        const QStringList c = row.split(QLatin1Char('\t'));
        GridTypeRecord record;
        // QStringList::value gives an empty string past the end of a short row, so a missing
        // column becomes 0 or empty text instead of an out-of-range access.
        record.GridTypeID = c.value(0).toInt();
        record.Name = c.value(1);
        record.Description = c.value(2);
        record.xllcorner = c.value(3).toDouble();
        record.yllcorner = c.value(4).toDouble();
        record.cellsize = c.value(5).toDouble();
        record.nodata = c.value(6).toDouble();
        record.ncols = c.value(7).toInt();
        record.nrows = c.value(8).toInt();
        record.unitid = c.value(9).toInt();
        record.unitmultiplier = c.value(10).toDouble();
        record.coordinateSystemID = c.value(11).toInt();
        record.AvailableData = c.value(12).toInt();
        record.AggregateSum = c.value(13).toInt();
        // Kept as text; it is the key used in m_DataTypeNameByID.
        record.DataTypeID = c.value(14);
        m_GridTypes.append(record);
        // The key is the re-formatted integer, not the raw column: "007" in the row is stored as
        // "7".
        const QString id = QString::number(record.GridTypeID);
        m_NameByID.insert(id, record.Name);
        m_IDByName.insert(record.Name, id);
        m_GridTypeByID.insert(id, record);
        m_Names.append(record.Name);
        m_IDs.append(id);
    }
    // A failed query is no empty table.
    m_Status = ok ? StatusDone : StatusFailed;

    // No success flag is requested here, so a failure of this query leaves m_DataTypeNameByID
    // empty while m_Status still reflects only the grid-type query.
    const QStringList dataTypes = XUtility::getContent(
        QStringLiteral("select distinct d.DataTypeID, d.Name from DataType as d, GridType as gt, ProjectGridType as p where ")
            + QStringLiteral("p.GridTypeID = gt.GridTypeID and d.DataTypeID = gt.DataTypeID and p.ProjectID = %1 group by d.DataTypeID, d.Name")
                  .arg(project),
        2, true);
    for (const QString& row : dataTypes) {
        const QStringList c = row.split(QLatin1Char('\t'));
        m_DataTypeNameByID.insert(c.value(0), c.value(1));
    }
}
