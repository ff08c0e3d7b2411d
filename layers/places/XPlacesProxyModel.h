#pragma once

#include <QSortFilterProxyModel>

// The sort proxy of the places table: sorting compares the display texts, so
// "On" groups the switched-on places (shown as a blank) together.
class XPlacesProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit XPlacesProxyModel(QObject* parent = nullptr);
};
