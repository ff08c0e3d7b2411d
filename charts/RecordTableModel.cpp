// The shared display, header and flag write-back of the record tables of the well viewers and the
// Piper dialogs.
#include "charts/RecordTableModel.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/DBGetMappedList.h"

namespace {

// The texts a written flag takes in the cell and on the server. isClearRecordFlag counts only "0"
// or "false" (in any letter case) as unset, so every other text reads as a set flag.
const QString recordFlagSetText = QStringLiteral("1");
const QString recordFlagClearText = QStringLiteral("0");

bool isClearRecordFlag(const QVariant& cell)
{
    const QString text = cell.toString();
    return text == recordFlagClearText || text.toLower() == QLatin1String("false");
}

} // namespace

RecordTableModel::RecordTableModel(QObject* parent)
    : XBaseTableModel(parent)
{
}

bool RecordTableModel::refresh()
{
    return true;
}

bool RecordTableModel::validate(const QModelIndex& index, const QVariant& value)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    return true;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role != Qt::DisplayRole)
        return XBaseTableModel::data(index, role);
    // cellIndex maps the row and column to a position in the flat cell list. A position outside
    // that list gives no data, not a crash.
    const int position = cellIndex(index.row(), index.column());
    if (position < 0 || position >= m_Cells.size())
        return QVariant();
    const QVariant& cell = m_Cells.at(position);
    // Kind 0 is a check column. setColumns gives every column kind 5, which falls in the 1 to 6
    // range handed to cellText.
    const int kind = columnKind(index.column());
    // The stored "1" or "0" never shows as text; only the check box, served by the base for its
    // own role, shows the value.
    if (kind == 0)
        return isClearRecordFlag(cell) ? QString() : QStringLiteral(" ");
    if (kind > 6)
        return QVariant();
    return cellText(index.row(), index.column(), cell);
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only check toggles reach the server; an edit-role value is refused here and never enters the
    // cells.
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    const int position = cellIndex(index.row(), index.column());
    if (position < 0 || position >= m_Cells.size())
        return false;
    // A checkable column with no entry in m_FlagColumns answers true, so the view treats the check
    // as handled although no cell changed.
    const auto flag = m_FlagColumns.constFind(index.column());
    if (flag == m_FlagColumns.cend())
        return true;
    // The column may be checkable for a user who may not set the flag; then nothing is sent.
    if (!userHoldsRole(flag->role))
        return false;

    const int recordID = cellAt(index.row(), m_IdColumn).toInt();
    // Qt::Checked is 2, so only a full check writes "1"; both unchecked (0) and partially checked
    // (1) write "0".
    const QString text = value.toInt() == Qt::Checked ? recordFlagSetText : recordFlagClearText;
    // On a failed update the answer is still true, but the cell keeps its old text, so the view
    // goes on showing the stored value.
    if (!updateRecord(flag->serverColumn, text, m_IdCondition + QString::number(recordID)))
        return true;

    // The cell changes only after the server took the write, so the table never shows a flag the
    // server lacks.
    m_Cells[position] = text;
    // stateIndex points at the row's leading state cell. RowEdited is OR-ed in so the other state
    // bits survive.
    const int state = stateIndex(index.row());
    m_Cells[state] = m_Cells.at(state).toInt() | RowEdited;
    // flagWritten in the base answers -1, so a model that does not override it emits
    // TimeSeriesDataChanged(-1).
    const int wellID = flagWritten(recordID, flag->serverColumn, text.toInt());
    emit TimeSeriesDataChanged(wellID);
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, 0, index.row());
    return true;
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_Initialized || orientation == Qt::Vertical)
        return QVariant();
    return XBaseTableModel::headerData(section, orientation, role);
}

bool RecordTableModel::updateRecord(QString column, QString value, QString condition)
{
    if (m_ServerTable.isEmpty())
        return XBaseTableModel::updateRecord(column, value, condition);
    return XUtility::updateRecord(m_ServerTable, column, value, condition, true);
}

int RecordTableModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    Q_UNUSED(recordID);
    Q_UNUSED(serverColumn);
    Q_UNUSED(flag);
    return -1;
}

bool RecordTableModel::userHoldsRole(int role)
{
    // With no signed-in user (null g_CurrentUser), every role is refused.
    return g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(role);
}

bool RecordTableModel::metricUser()
{
    // With no signed-in user, the unit system counts as not metric.
    return g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2;
}

void RecordTableModel::setHeaderTexts(const QStringList& texts)
{
    m_ColumnNames = texts;
    m_HeaderTexts = texts;
}

void RecordTableModel::setColumns(const QList<int>& widths)
{
    m_ColumnWidths = widths;
    // The kinds are rebuilt to match the widths one for one, each kind 5, so every column goes to
    // cellText.
    m_ColumnKinds.clear();
    for (int i = 0; i < widths.size(); ++i)
        m_ColumnKinds.append(5);
}

QVariant RecordTableModel::cellAt(int row, int column) const
{
    // QList::value answers an invalid QVariant for a position outside the cells, so a bad row or
    // column reads as an empty cell.
    return m_Cells.value(cellIndex(row, column));
}

QString RecordTableModel::dateTimeText(const QVariant& milliseconds)
{
    // The milliseconds are divided by 1000 before conversion, so 86400000 becomes 86400 seconds,
    // and the text puts the month first.
    return XUtility::secondsToDateTime(milliseconds.toDouble() / 1000.0)
        .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

QString RecordTableModel::numberText(const QVariant& value, int decimals, int digits)
{
    if (!value.isValid())
        return QString();
    // The value is rounded first and then limited to significant digits. 1234.5678 with 2 decimals
    // and 3 digits becomes 1234.57, then "1.23e+03".
    return QString::number(XUtility::roundToDecimals(value.toDouble(), decimals), 'g', digits);
}

QString RecordTableModel::flagText(const QVariant& cell)
{
    return isClearRecordFlag(cell) ? QString() : QStringLiteral("Yes");
}

QString RecordTableModel::listName(const DBGetMappedList& list, const QVariant& id)
{
    // The id is looked up by its text, so 7 and "7" find the same name.
    return list.m_IDToName.value(id.toString());
}

QString RecordTableModel::providerName(const QVariant& id)
{
    if (id.toInt() == -1 || !g_AppData)
        return QString();
    return listName(g_AppData->m_DBOrganizationList, id);
}

QVariant RecordTableModel::converted(double value, std::optional<double> factor, double noData)
{
    // When convert answers nothing, the cell is an invalid QVariant, which numberText shows as
    // empty.
    const std::optional<double> shown = UnitFactor::convert(value, factor, noData);
    return shown ? QVariant(*shown) : QVariant();
}
