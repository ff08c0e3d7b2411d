/*
 * Counts the matching sites, then fetches them page by page through the data service and hands
 * each parsed row to the caller's callback. count must run first: it sets the capped row total and
 * the page count that readPages loops over, and it resets the kept tally. readPages keeps the
 * application's loading flag raised for the run and shows progress only when there is more than
 * one page.
 */
#include "charts/SitePageReader.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "service/DBGetSimpleMappedList.h"

#include <QCoreApplication>

SitePageReader::SitePageReader(int pageSize, int maxRows)
    : m_PageSize(pageSize)
    , m_MaxRows(maxRows)
{
}

int SitePageReader::count(const QString& countSql)
{
    m_Count = XUtility::getScalarInt(countSql);
    // qBound turns a failed count below zero into 0 and cuts a large count to maxRows; for
    // example, a count of 2500 with maxRows 1000 gives 1000 rows to read.
    m_Rows = qBound(0, m_Count, m_MaxRows);
    m_Pages = SiteQuery::pageCount(m_Rows, m_PageSize);
    m_Kept = 0;
    return m_Rows;
}

bool SitePageReader::readPages(const PageSql& pageSql, const Row& row)
{
    GAppData* app = g_AppData;
    // A single page gets no progress widget, so small reads show nothing.
    XProgressBar* progress = app && m_Pages > 1 ? app->m_ProgressBar : nullptr;
    if (progress) {
        progress->setProgress(0, m_Pages);
        progress->setMessage(QStringLiteral("Querying data..."));
        progress->show();
        // Events other than user input are processed so the widget is drawn before the first
        // blocking query.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The earlier flag value is kept so that finish restores it rather than clearing it, which
    // leaves an outer loading run flagged.
    const bool loading = app && app->m_Loading;
    if (app)
        app->m_Loading = true;
    auto finish = [app, progress, loading]() {
        if (progress)
            progress->hide();
        if (app)
            app->m_Loading = loading;
    };
    for (int page = 0; page < m_Pages; ++page) {
        // With a page size of 500, page 0 asks for rows 1 to 500 and page 1 for rows 501 to 1000.
        const int first = page * m_PageSize + 1;
        // The last page ends at the cap: no row beyond it is asked for.
        const int last = qMin(first + m_PageSize - 1, m_Rows);
        DBGetSimpleMappedList list;
        list.m_SQL1 = pageSql(first, last);
        list.m_SQL2 = SiteQuery::pageCountSql(first, last);
        list.run();
        if (list.m_Status != dataRetriever::StatusDone) {
            finish();
            return false;
        }
        // The m_Kept < m_Rows test stops handing on rows once the cap is reached, even if a page
        // returned more keys.
        for (int i = 0; i < list.m_Keys.size() && m_Kept < m_Rows; ++i) {
            QString name;
            double longitude = 0.0, latitude = 0.0;
            if (SiteQuery::splitRow(list.m_Values.value(i), name, longitude, latitude)
                && row(list.m_Keys.at(i), name, longitude, latitude))
                ++m_Kept;
        }
        if (progress)
            progress->setValue(page + 1);
    }
    finish();
    return true;
}
