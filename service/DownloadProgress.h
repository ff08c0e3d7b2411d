#pragma once

#include <QString>

class XProgressBar;

// The main window's progress widget during a download of more than one page: the second bar counts
// the pages under the second message; when the widget was hidden it is shown with the first message
// (its first bar hidden) and hidden again at the end. A download of one page or none shows nothing.
// The destructor restores the widget on every way out.
class DownloadProgress
{
public:
    DownloadProgress(int pages, const QString& firstMessage, const QString& secondMessage);
    ~DownloadProgress();
    DownloadProgress(const DownloadProgress&) = delete;
    DownloadProgress& operator=(const DownloadProgress&) = delete;

    // One more page arrived.
    void step();
    // Replaces the second message (a download whose pages each have their own text); nothing when
    // the progress is not shown.
    void setSecondMessage(const QString& message);

private:
    XProgressBar* m_Bar = nullptr;
    bool m_ShowedWidget = false;
};
