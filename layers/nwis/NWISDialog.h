#pragma once

#include "charts/PublicSiteDialogOf.h"
#include "layers/nwis/NWISSite.h"
#include "service/WebServiceEndpoint.h"
#include "ui_NWISDialog.h"

#include <QNetworkAccessManager>
#include <QStringList>

class QNetworkReply;
class QProgressDialog;
class RequestPool;
class ZNWISData;
class ZViewData;

// The dialog in which the user chooses the USGS sites of an NWIS layer:
// the search options, a search of the public site service over the chosen
// area (NWISDialogSearch.cpp), the list of found sites and the list of
// sites to show. Acceptance writes the options and the chosen sites into
// the data object; until then the object is left as it was.
class NWISDialog : public PublicSiteDialogOf<NWISSite>, public Ui::NWISDialog
{
    Q_OBJECT
public:
    static constexpr int RequestNumberAttribute = 1000;     // QNetworkRequest::User

    NWISDialog(ZNWISData* data, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NWISDialog() override;

    // The site service the search asks; the program's configuration unless
    // set.
    void setEndpoint(const WebServiceEndpoint& endpoint) { m_Endpoint = endpoint; }

    // Strips of the search box: n = ceil(height x width in degrees), each
    // spanning the box's height and width / n of its longitudes, so that
    // none covers more than one square degree. 0 for an empty or inverted box.
    static int stripCount(double south, double west, double north, double east);
    // The path and query of one strip's site request.
    QString siteRequestPath(double south, double stripWest, double north, double stripEast) const;

    // The search's state, for the owner's progress and for tests.
    bool searchStopped() const { return m_Stopped; }
    QProgressDialog* progress() const { return m_Progress; }
    // The strips of the current or last search that have answered.
    int stripsAnswered() const { return m_StripsAnswered; }
    // The requests of the search: a few in flight at a time.
    const RequestPool* requestPool() const { return m_Pool; }

public slots:
    void initialize() override;
    void accept() override;

    // The search (NWISDialogSearch.cpp).
    void applyFiltersClicked() override;
    // Sends one strip's request; its reply.
    QNetworkReply* RequestSiteList(int stripIndex, double south, double west, double north, double east);
    void httpFinished(QNetworkReply* reply);
    void cancelDownload();

    void clearFiltersClicked();
    void selectedStationSelectionChanged();
    void languageChange();

protected:
    // The area page's icon; the availability page's while it is in the toolbox.
    void markFilterPages() override;

private:
    void setAreaPageIcon();
    // Ends the running search: stopped, progress hidden.
    void stopSearch();
    // Whether the filtered table holds the most rows it may.
    bool listFull() const;

    ZNWISData* m_Data;
    QStringList m_AreaNames;
    QProgressDialog* m_Progress = nullptr;
    WebServiceEndpoint m_Endpoint;

    // The search.
    QNetworkAccessManager* m_Network;     // child of the dialog
    RequestPool* m_Pool;                  // child of the dialog
    double m_StripWidth = 0.0;
    bool m_Stopped = false;
    int m_SiteCap = 50000;
    int m_NextRequestNo = 0;
    int m_FirstValidRequestNo = 0;
    int m_StripCount = 0;
    int m_NextStrip = 0;                  // the strip the pool sends next
    int m_StripsAnswered = 0;
    const ZViewData* m_AreaView = nullptr;
};
