/*
 * Holds an editable table as one flat list of variants: each row is a state cell of bit flags
 * followed by one cell per column. Column kinds decide display, edit conversion, check boxes and
 * editability, and a column without a kind takes kind 5. setData stores a value, marks the row
 * edited and emits dataChanged, which the constructor's connection turns into the modified flag;
 * submitChanges clears that flag. The vertical header shows each row's state as an icon.
 */
#include "framework/XBaseTableModel.h"

#include <QPixmap>

namespace {
// Kind 5 shows the stored value as it is and is not editable.
constexpr int DefaultKind = 5;
const QVariant LeftCentred = QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));

QIcon resourceIcon(const QString& path)
{
    QIcon icon;
    icon.addPixmap(QPixmap(path), QIcon::Normal, QIcon::Off);
    return icon;
}
} // namespace

XBaseTableModel::XBaseTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_NewIcon(resourceIcon(QStringLiteral(":/Image/Image/new1.png")))
    , m_EditedIcon(resourceIcon(QStringLiteral(":/Image/Image/pen.png")))
    , m_DeletedIcon(resourceIcon(QStringLiteral(":/Image/Image/delete.png")))
    , m_LockIcon(resourceIcon(QStringLiteral(":/Image/Image/lock.png")))
    , m_WarningIcon(resourceIcon(QStringLiteral(":/Image/Image/warning.png")))
{
    connect(this, &QAbstractItemModel::dataChanged, this, &XBaseTableModel::dataChangedSlot);
}

XBaseTableModel::~XBaseTableModel() = default;

int XBaseTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The row width is the column count plus the state cell, and a trailing partial row is
    // dropped: 3 columns and 9 cells give 9 / 4 = 2.25, so 2 rows.
    return int(double(m_Cells.size()) / double(columnCount() + 1));
}

int XBaseTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_ColumnNames.size();
}

int XBaseTableModel::cellIndex(int row, int column) const
{
    // With 3 columns, row 2 column 1 sits at 2 * 4 + 1 + 1 = 10, after row 2's state cell at 8.
    return row * (columnCount() + 1) + column + 1;
}

int XBaseTableModel::stateIndex(int row) const
{
    return row * (columnCount() + 1);
}

int XBaseTableModel::columnKind(int column) const
{
    return m_ColumnKinds.value(column, DefaultKind);
}

QVariant XBaseTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int position = cellIndex(index.row(), index.column());
    if (position < 0 || position >= m_Cells.size())
        return QVariant();
    const QVariant& cell = m_Cells.at(position);
    const int kind = columnKind(index.column());

    switch (role) {
    case Qt::DisplayRole:
        switch (kind) {
        case 0:
            // A kind-0 cell shows a blank when nonzero and nothing otherwise; its check box
            // carries the value.
            return cell.toInt() != 0 ? QVariant(QStringLiteral(" ")) : QVariant(QString());
        case 1: case 2: case 3: case 4: case 5: case 6:
            return cell;
        default:
            return QVariant();
        }
    case Qt::EditRole:
        switch (kind) {
        // Edits of kinds 2, 3 and 4 come as text, a double and an int; other kinds hand out the
        // stored value.
        case 2:
            return cell.toString();
        case 3:
            return cell.toDouble();
        case 4:
            return cell.toInt();
        default:
            return cell;
        }
    case Qt::TextAlignmentRole:
        return LeftCentred;
    case Qt::CheckStateRole:
        if (kind != 0 && kind != 8)
            return QVariant();
        // Kinds 0 and 8 count as checked on the integer 1 or the text "True": "1" is checked, "2"
        // is not.
        return (cell.toInt() == 1 || cell.toString() == QLatin1String("True")) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

Qt::ItemFlags XBaseTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (columnKind(index.column())) {
    case 0:
        // Only kind 0 can be checked by the user; kind 8 shows its check state but cannot be
        // toggled.
        result |= Qt::ItemIsUserCheckable;
        break;
    case 1: case 2: case 3: case 4: case 7:
        result |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return result;
}

bool XBaseTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int position = cellIndex(index.row(), index.column());
    const int state = stateIndex(index.row());
    if (position < 0 || position >= m_Cells.size())
        return false;

    if (role == Qt::EditRole) {
        // A rejected value fails; an unchanged one succeeds without marking the row or emitting
        // anything.
        if (!validate(index, value))
            return false;
        if (m_Cells.at(position) == value)
            return true;
        m_Cells[position] = value;
    } else if (role == Qt::CheckStateRole) {
        // The check state is stored as "1" or "0", which data reads back through toInt.
        m_Cells[position] = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        return false;
    }
    // The edited flag is OR-ed in, so a row's new or deleted flags stay set.
    m_Cells[state] = m_Cells.at(state).toInt() | RowEdited;
    emit dataChanged(index, index);
    // The vertical header is refreshed from row 0 through the edited row, so that row's icon
    // updates.
    emit headerDataChanged(Qt::Vertical, 0, index.row());
    return true;
}

QVariant XBaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole:
            return section < m_HeaderTexts.size() ? QVariant(m_HeaderTexts.at(section)) : QVariant();
        case Qt::ToolTipRole:
            return section < m_HeaderToolTips.size() ? QVariant(m_HeaderToolTips.at(section)) : QVariant();
        case Qt::TextAlignmentRole:
            return LeftCentred;
        default:
            return QVariant();
        }
    }
    if (role != Qt::DecorationRole)
        return QVariant();
    // A row that cannot be edited shows the warning icon; otherwise new wins over deleted, and
    // deleted over edited. A missing state cell reads as 0, giving no icon.
    if (!isRowEditable(section))
        return m_WarningIcon;
    const int state = m_Cells.value(stateIndex(section)).toInt();
    if (state & RowNew)
        return m_NewIcon;
    if (state & RowDeleted)
        return m_DeletedIcon;
    if (state & RowEdited)
        return m_EditedIcon;
    return QVariant();
}

bool XBaseTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    Q_UNUSED(row);
    Q_UNUSED(count);
    Q_UNUSED(parent);
    return true;
}

bool XBaseTableModel::submitChanges()
{
    setModified(false);
    return true;
}

// One default kind per column name, replacing any kinds set before.
void XBaseTableModel::setDefaultColumnKinds()
{
    m_ColumnKinds.clear();
    for (int i = 0; i < m_ColumnNames.size(); ++i)
        m_ColumnKinds.append(DefaultKind);
}

bool XBaseTableModel::isModified() const
{
    return m_Modified;
}

bool XBaseTableModel::updateRecord(QString column, QString value, QString condition)
{
    Q_UNUSED(column);
    Q_UNUSED(value);
    Q_UNUSED(condition);
    return true;
}

bool XBaseTableModel::isRowEditable(int row) const
{
    Q_UNUSED(row);
    return true;
}

void XBaseTableModel::setModified(bool modified)
{
    m_Modified = modified;
}

void XBaseTableModel::setTextField2(QString text)
{
    m_TextField2 = text;
}

void XBaseTableModel::setTextField1(QString text)
{
    m_TextField1 = text;
}

void XBaseTableModel::clear()
{
    // Only the cells are cleared, so the column names stay and the row count drops to 0.
    beginResetModel();
    m_Cells.clear();
    endResetModel();
}

void XBaseTableModel::dataChangedSlot()
{
    // Any dataChanged from this model, including those emitted by setData, marks the model as
    // modified.
    setModified(true);
}
