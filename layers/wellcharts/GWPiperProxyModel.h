#pragma once

#include <QSortFilterProxyModel>

// The sort order of the Piper dialogs' sample tables: the sample id and the
// comments by the base comparison, the date and every concentration by value.
class GWPiperProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GWPiperProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
