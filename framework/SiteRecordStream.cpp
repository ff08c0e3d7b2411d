/*
 * Filters stored site ids before the service is asked, and warns when the settings of unfetched
 * sites were kept.
 */
#include "framework/SiteRecordStream.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

#include <QSet>

QStringList SiteRecordStream::fetchableIds(const QStringList& storedIDs)
{
    QStringList ids;
    QSet<int> listed;
    for (const QString& id : storedIDs) {
        bool ok = false;
        // Whitespace is simplified and the text is rewritten from its number. So " 007 " becomes
        // "7", a later "7" is skipped as a duplicate, and zero, negative and non-numeric ids are
        // dropped.
        const int value = id.simplified().toInt(&ok);
        if (ok && value > 0 && !listed.contains(value)) {
            listed.insert(value);
            ids.append(QString::number(value));
        }
    }
    return ids;
}

void SiteRecordStream::warnKeptUnfetched(const QString& sites, const QString& collectionName)
{
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
        QStringLiteral("Could not load the %1 of \"%2\" from the data service.\nThe %1 are kept and will be saved "
                       "with the project.")
            .arg(sites, collectionName));
}
