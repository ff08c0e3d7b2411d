#pragma once

#include "layers/wqp/NWQMCSite.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressDialog;
class QWidget;
class RequestPool;
class ZViewData;

// The Water Quality Portal's station search over an area, shared by the
// site search dialog and the data-map dialog: the area's box cut into
// longitude strips of at most a quarter square degree, each strip's
// Station/search request with its number, a few in flight at a time (the
// next strip goes out as a reply comes back), each reply read into sites
// (inside a saved view's outline), the progress window with "Stop" and the
// site cap. Request numbers keep counting from search to search, so replies
// of a stopped or earlier search are dropped unread.
class WQPStationSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int RequestNumberAttribute = 1000;     // QNetworkRequest::User

    // The progress window is a child of the dialog.
    explicit WQPStationSearch(QWidget* dialog);
    ~WQPStationSearch() override;

    // n = ceil(height x width in degrees x 4); 0 for an empty or inverted box.
    static int stripCount(double south, double west, double north, double east);
    // A coordinate as the request writes it: six significant digits, the
    // shorter of plain and exponent notation, no trailing zeros.
    static QString numberText(double value);
    // "&<name>=" and the values, each percent-encoded on its own and joined
    // by ";"; empty without values.
    static QString filterParameter(const QString& name, const QStringList& values);
    // The path and query of one strip's request, the filters appended.
    static QString requestPath(double west, double south, double east, double north, const QString& filters);

    // Appends the sites of a Station/search reply, in reply order, that
    // have a latitude, a longitude and an id and, with a view, lie inside
    // its outline; false when the body holds no readable table.
    static bool readStations(const QByteArray& body, const ZViewData* view, QList<NWQMCSite>& sites);

    // A new search over the area entry (SiteSelectionArea's keys and index):
    // every earlier request becomes stale, the area is resolved, the strips
    // are sent. False when the portal's address is refused, the area cannot
    // be resolved (a message told the user) or the user declined a search of
    // very many strips; true also when the box is empty and nothing was sent.
    bool start(QWidget* parent, const QStringList& areaKeys, int areaIndex, const QString& filters);
    // Sends the request of one strip of the box; its reply.
    QNetworkReply* RequestStationList(int strip, double south, double west, double north, double east);

    // The search is under way: started and not stopped, complete or full.
    bool isRunning() const { return !m_Cancelled; }
    QProgressDialog* progress() const { return m_Progress; }
    // The strips of the current or last search that have answered.
    int stripsAnswered() const { return m_StripsAnswered; }
    // The saved view of the running search; null for the current view and
    // the project area.
    const ZViewData* selectedView() const { return m_SelectedView; }
    int requestsSent() const { return m_RequestsSent; }
    // The requests of the search: a few in flight at a time.
    const RequestPool* requestPool() const { return m_Pool; }

    // Takes the sites of one reply in reply order and answers how many sites
    // the search's list holds now; it adds only while that is below
    // m_MaxSites.
    std::function<int(const QList<NWQMCSite>&)> m_AddSites;
    int m_MaxSites = 50000;

public slots:
    // Every request sent so far becomes stale; the search ends.
    void cancelDownload();
    // As cancelDownload, and the progress window closes.
    void finish();
    void requestFinished(QNetworkReply* reply);

private:
    bool listFull() const { return m_SiteCount >= m_MaxSites; }
    void closeProgress();

    QNetworkAccessManager* m_Manager;   // child of this object
    RequestPool* m_Pool;                // child of this object
    QProgressDialog* m_Progress;        // child of the dialog
    const ZViewData* m_SelectedView = nullptr;
    QString m_Filters;                  // the filter parameters of the running search
    double m_StripWidth = 0.0;
    bool m_Cancelled = true;
    int m_RequestsSent = 0;             // the next request's number, across searches
    int m_FirstLiveRequest = 0;         // replies numbered below it are stale
    int m_SearchStart = 0;              // the first request number of the current search
    int m_StripCount = 0;
    int m_NextStrip = 0;                // the strip the pool sends next
    int m_StripsAnswered = 0;
    int m_SiteCount = 0;                // as m_AddSites last answered
};
