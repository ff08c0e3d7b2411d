#pragma once

#include "service/dataRetriever.h"

#include <QHash>
#include <QString>

// The rule of the per-site series caches: a retriever that ran to its end (done, an empty series
// included) is the site's series and may be kept; one whose fetch failed is deleted and answered as
// null, so that the next use fetches again instead of showing the failure as "no data" until the
// layer is loaded anew.
class FetchedSeries
{
public:
    FetchedSeries() = delete;

    // The retriever when its fetch is done; otherwise it is deleted and the answer is null.
    template <typename Retriever>
    static Retriever* orNull(Retriever* retriever)
    {
        if (retriever && retriever->m_Status == dataRetriever::StatusDone)
            return retriever;
        delete retriever;
        return nullptr;
    }

    // As orNull; a done retriever is also kept in the cache under the key.
    template <typename Retriever>
    static Retriever* keep(QHash<QString, Retriever*>& cache, const QString& key, Retriever* retriever)
    {
        Retriever* fetched = orNull(retriever);
        if (fetched)
            cache.insert(key, fetched);
        return fetched;
    }
};
