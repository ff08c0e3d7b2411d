#pragma once

#include <QVariantList>

class QSortFilterProxyModel;

// Sorts a column of values (edit role) through the proxy, in ascending order, over a plain source
// model of columnCount columns, and checks that the proxy's rows read sorted. Reports failures as
// the calling test's.
void verifyProxySorting(QSortFilterProxyModel& proxy, int columnCount, int column, const QVariantList& values,
                        const QVariantList& sorted);
