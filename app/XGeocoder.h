#pragma once

#include "app/location.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkReply;
class QSettings;

// One geocoding request to a public service with an XML answer: an address
// to coordinates (forward) or coordinates to an address (reverse). The caller
// sets the host and the request's path and query; the host also chooses the
// element names read from the answer (the Google host, or else Bing's).
class XGeocoder : public QObject
{
    Q_OBJECT
public:
    // The services' hosts, the scheme of the requests, the key of the
    // fallback account and how long an answer may take. The program reads
    // them from its configuration (group "Geocoding" of the file beside
    // "version.txt").
    struct Settings {
        QString scheme = QStringLiteral("https");
        QString googleHost = QStringLiteral("maps.googleapis.com");
        QString bingHost = QStringLiteral("dev.virtualearth.net");
        QString fallbackKey;
        int timeout = 10000;    // milliseconds
    };

    // Keys "Scheme", "GoogleHost", "BingHost", "FallbackKey" and "Timeout";
    // missing keys keep their defaults.
    static Settings readSettings(QSettings& configuration);
    // The settings every geocoder uses: those of the program's configuration
    // file (the defaults when it has none) until setSettings replaces them.
    static Settings settings();
    static void setSettings(const Settings& settings);

    // An empty host takes the Google host, an empty path a reverse request
    // of a fixed point.
    XGeocoder(const QString& host, const QString& path);

    // Send the request, wait for the answer or the time-out while serving
    // events other than user input, and return m_Result.
    QString ForwardGeocoding();
    QString ReverseGeocoding();

    QString m_Host;
    QString m_Path;
    bool m_Busy = false;
    bool m_ReverseOK = false;
    bool m_ForwardOK = false;
    QString m_Result;           // the formatted address found, or a failure text
    location m_Location;

public slots:
    void timeout();
    virtual void ForwardGeocodingDone(QNetworkReply* reply);
    virtual void ReverseGeocodingDone(QNetworkReply* reply);

private:
    QString request(QNetworkAccessManager& network);
    // Reads the answer into m_Result and m_Location; whether it said "OK".
    bool readAnswer(QNetworkReply* reply, const QString& failureText);

    QNetworkAccessManager m_ForwardNetwork;
    QNetworkAccessManager m_ReverseNetwork;
    QNetworkReply* m_Reply = nullptr;     // the request in flight
    QTimer m_Timer;
};
