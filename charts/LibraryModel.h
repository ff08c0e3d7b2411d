#pragma once

#include "framework/XBaseTableModel.h"

#include <QString>

// The project library's files, one row per file of the current project that
// the service lists for the type, condition and limit: type, name, size,
// description, server path and provider. Read only.
class LibraryModel : public XBaseTableModel
{
    Q_OBJECT
public:
    explicit LibraryModel(QObject* parent = nullptr);

    // Fetches the files and fills the rows; true.
    bool refresh() override;
    bool validate(const QModelIndex& index, const QVariant& value) override;
    bool isRowEditable(int row) const override;
    // The type and provider columns show names, the size column a size text;
    // the edit role keeps the stored values.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "1023 Bytes", "1.00 KB", "1024.00 KB", "1.00 MB": KB and MB to two decimals.
    static QString sizeText(qint64 bytes);

    int m_FileTypeID = 0;       // 0: every type
    int m_MaxRecords = 0;       // 0: no limit
    QString m_Condition;        // SQL fragment the service appends, beginning with " and "

private:
    void declareColumns();
};
