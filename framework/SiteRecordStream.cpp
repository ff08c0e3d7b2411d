#include "framework/SiteRecordStream.h"

#include <QSet>

QStringList SiteRecordStream::fetchableIds(const QStringList& storedIDs)
{
    QStringList ids;
    QSet<int> listed;
    for (const QString& id : storedIDs) {
        bool ok = false;
        const int value = id.simplified().toInt(&ok);
        if (ok && value > 0 && !listed.contains(value)) {
            listed.insert(value);
            ids.append(QString::number(value));
        }
    }
    return ids;
}
