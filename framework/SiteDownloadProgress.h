#pragma once

#include <QString>

class XProgressBar;

// The main window's progress widget and the application's loading flag while a site layer
// downloads the series of its selected sites: the bar runs from 0 to the count under the message;
// fewer than two sites show the message alone, the first bar hidden (with its label, where the
// family hides both). Events run once before the first fetch. The downloads are one operation of
// the heap's (HeapRetention::beginOperation): what they free goes back once, at the end. finish hides
// the widget, shows what was hidden again and ends the loading and the operation; the destructor does
// so on an early way out.
class SiteDownloadProgress
{
public:
    enum class SingleSite { BarHidden, BarAndLabelHidden };

    SiteDownloadProgress(const QString& message, int total, SingleSite single);
    ~SiteDownloadProgress();
    SiteDownloadProgress(const SiteDownloadProgress&) = delete;
    SiteDownloadProgress& operator=(const SiteDownloadProgress&) = delete;

    // The bar at done sites.
    void setDone(int done);
    // The bar one site further, letting pending events run, user input included.
    void step();
    void finish();

private:
    XProgressBar* m_Bar = nullptr;
    int m_Total = 0;
    SingleSite m_Single;
    bool m_Finished = false;
};
