/*
 * Fetches the current project's reference files through DBReferenceFileTable and keeps them as a
 * flat list of cells, one row per file. The dialog sets the type, condition and limit, then calls
 * refresh, which declares the columns on first use and resets the model. data() turns the stored
 * type and provider IDs into names and the byte count into a size text for display only. validate
 * rejects every value, so no edit reaches the data.
 */
#include "charts/LibraryModel.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/DBReferenceFileTable.h"

#include <cmath>

LibraryModel::LibraryModel(QObject* parent)
    : XBaseTableModel(parent)
{
}

void LibraryModel::declareColumns()
{
    m_ColumnNames = QStringList {QStringLiteral("File Type"), QStringLiteral("File Name"), QStringLiteral("File Size"),
                                 QStringLiteral("Description"), QStringLiteral("Full Path"),
                                 QStringLiteral("File Provider")};
    m_HeaderTexts = m_ColumnNames;
    m_HeaderToolTips = m_ColumnNames;
    m_ColumnKinds = QList<int> {5, 5, 5, 5, 5, 5};
    m_ColumnWidths = QList<int> {120, 120, 80, 120, 120, 120};
}

bool LibraryModel::refresh()
{
    DBReferenceFileTable files(GAppData::dialogParent());
    files.ObjectID = g_CurrentUser->m_ProjectID;
    files.ObjectType = 2;
    files.FileTypeID = m_FileTypeID;
    files.loadThumbnail = 0;
    files.matchPattern = m_Condition;
    files.m_RecordLimit = m_MaxRecords;
    files.m_ShowProgress = 0;
    files.run();

    // Columns are declared once, on the first refresh, before the reset so the view sees them.
    if (m_ColumnNames.isEmpty())
        declareColumns();
    beginResetModel();
    m_Cells.clear();
    for (const ZReferenceFile& file : files.m_Files) {
        // Each file adds seven cells: a leading 0, then the six columns' values in their declared
        // order.
        m_Cells << 0 << file.m_FileTypeID << file.m_FileName << file.m_FileSize << file.m_Description << file.m_Path
                << file.m_ProviderID;
    }
    endResetModel();
    m_Filled = true;
    m_Loaded = true;
    return true;
}

bool LibraryModel::validate(const QModelIndex& index, const QVariant& value)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    // Rows report themselves editable, but since this returns false every edit is rejected.
    return false;
}

bool LibraryModel::isRowEditable(int row) const
{
    Q_UNUSED(row);
    return true;
}

QString LibraryModel::sizeText(qint64 bytes)
{
    // Two decimals, halves upward.
    auto rounded = [](double value) { return QString::number(std::floor(value * 100.0 + 0.5) / 100.0, 'f', 2); };
    // Worked values: 1023 gives "1023 Bytes"; 1536 gives 1.5, shown as "1.50 KB"; 1048576 gives
    // "1.00 MB". The rounding is floor(x * 100 + 0.5) / 100.
    if (bytes < 1024)
        return QStringLiteral("%1 Bytes").arg(bytes);
    if (bytes < 1048576)
        return QStringLiteral("%1 KB").arg(rounded(bytes / 1024.0));
    return QStringLiteral("%1 MB").arg(rounded(bytes / 1048576.0));
}

QVariant LibraryModel::data(const QModelIndex& index, int role) const
{
    const QVariant stored = XBaseTableModel::data(index, role);
    // Other roles and invalid cells pass through unchanged, so the edit role keeps the raw IDs and
    // byte counts.
    if (role != Qt::DisplayRole || !stored.isValid())
        return stored;
    switch (index.column()) {
    case 0:
        // An ID missing from the list yields the map's default value.
        return g_AppData->m_DBReferenceFileTypeList.m_IDToName.value(stored.toString());
    case 2:
        return sizeText(stored.toLongLong());
    case 5:
        return g_AppData->m_DBOrganizationList.m_IDToName.value(stored.toString());
    default:
        return stored;
    }
}
