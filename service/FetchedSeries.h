#pragma once

#include "service/SeriesFetchScope.h"
#include "service/dataRetriever.h"

#include <QHash>
#include <QString>

// The rule of the per-site series caches: a retriever that ran to its end (done, an empty series
// included) is the site's series and may be kept; one whose fetch failed is deleted and answered as
// null, so that the next use fetches again instead of showing the failure as "no data" until the
// layer is loaded anew. Within one operation (SeriesFetchScope) a failed site is not asked again.
class FetchedSeries
{
public:
    FetchedSeries() = delete;

    // Whether the key's fetch into the cache already failed in the open operation; the getter then
    // answers null without asking the service again.
    template <typename Retriever>
    static bool failedInOperation(const QHash<QString, Retriever*>& cache, const QString& key)
    {
        return SeriesFetchScope::hasFailed(&cache, key);
    }

    // The retriever when its fetch is done; otherwise it is deleted, the failure of the key's fetch
    // into the cache is remembered for the open operation, and the answer is null.
    template <typename Retriever>
    static Retriever* orNull(const QHash<QString, Retriever*>& cache, const QString& key, Retriever* retriever)
    {
        if (retriever && retriever->m_Status == dataRetriever::StatusDone)
            return retriever;
        delete retriever;
        SeriesFetchScope::noteFailure(&cache, key);
        return nullptr;
    }

    // As orNull; a done retriever is also kept in the cache under the key.
    template <typename Retriever>
    static Retriever* keep(QHash<QString, Retriever*>& cache, const QString& key, Retriever* retriever)
    {
        return keep(cache, key, key, retriever);
    }

    // As keep, with the failure remembered under failureKey: a cache of one series per site whose
    // fetch names an analyte too (analyteKey).
    template <typename Retriever>
    static Retriever* keep(QHash<QString, Retriever*>& cache, const QString& key, const QString& failureKey,
                           Retriever* retriever)
    {
        Retriever* fetched = orNull(cache, failureKey, retriever);
        if (fetched)
            cache.insert(key, fetched);
        return fetched;
    }

    // The failure key of a site's series of one analyte: another analyte of the site is still asked for.
    static QString analyteKey(const QString& siteKey, const QString& analyte)
    {
        return siteKey + QLatin1Char('/') + analyte;
    }
};
