// The paged site download of the environmental-site layers: count, pages,
// progress and the end states of the loop.
#include "layers/envsites/EnvSiteDownload.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "service/ServicePageReader.h"

#include <cmath>

namespace {

// The first bar of the main window's progress widget for a download of
// several pages; the widget is shown only when it was hidden, and hidden
// again only by the download that showed it.
class EnvSitePageProgress
{
public:
    EnvSitePageProgress(int pages, bool show, const QString& text)
    {
        if (pages <= 1 || !show || !g_AppData || !g_AppData->m_ProgressBar)
            return;
        m_Bar = g_AppData->m_ProgressBar;
        if (m_Bar->isHidden()) {
            m_Bar->setMessage(text);
            m_Bar->show();
            m_Bar->showFirstBar(true);
            m_Bar->setProgress(0, pages);
            m_Showed = true;
        }
        m_Bar->showSecondBar(false);
    }
    ~EnvSitePageProgress()
    {
        if (m_Showed)
            m_Bar->hide();
    }
    EnvSitePageProgress(const EnvSitePageProgress&) = delete;
    EnvSitePageProgress& operator=(const EnvSitePageProgress&) = delete;

    void pageRead()
    {
        if (m_Bar)
            m_Bar->stepBy(1);
    }

private:
    XProgressBar* m_Bar = nullptr;
    bool m_Showed = false;
};

} // namespace

EnvSiteDownload::EnvSiteDownload(const QString& progressText, bool showProgress)
    : m_ProgressText(progressText), m_ShowProgress(showProgress)
{
}

bool EnvSiteDownload::run(int count, const FetchPage& fetchPage, const ReadRecord& readRecord)
{
    if (count < 0)
        return false;
    const int chunk = qMin(count, PageLimit);
    const int pages = chunk > 0 ? static_cast<int>(std::ceil(static_cast<double>(count) / chunk)) : 0;
    EnvSitePageProgress progress(pages, m_ShowProgress, m_ProgressText);

    int received = 0;
    bool& failed = m_Failed;
    failed = false;
    for (;;) {
        QByteArray payload;
        if (!fetchPage(received, qMin(chunk, count - received), payload)) {
            failed = true;
            break;
        }
        const int before = received;
        ServicePageReader in(payload);
        while (!in.atEnd()) {
            readRecord(in);
            if (!in.ok())
                break;
            ++received;
        }
        progress.pageRead();
        // A damaged page, or one that brings no site while sites are still
        // missing (asking again would only repeat it), ends the download.
        if (!in.ok() || (received == before && received < count)) {
            failed = true;
            break;
        }
        if (received >= count)
            break;
    }
    return !failed && received > 0 && received == count;
}

bool EnvSiteDownload::placeSite(double latitude, double longitude, const ZPolygon2D& area, double& mapX,
    double& mapY)
{
    const QString datum = QStringLiteral("WGE");
    if (XUtility::geodeticToMercator(latitude, longitude, datum, &mapX, &mapY, datum) != 0)
        return false;
    return area.m_Points.size() <= 2 || XUtility::isPointInPolygon(area, ZPoint2D(mapX, mapY));
}
