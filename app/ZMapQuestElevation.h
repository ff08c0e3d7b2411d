#pragma once

#include "app/ZPoint2D.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

#include <functional>

class QDomDocument;
class QNetworkReply;
class QSettings;

// Asks public elevation services for the ground elevation of a point (shown
// in the status bar) or along a line (handed back by ProfileReady). The
// National Map service is preferred, then Google, then MapQuest; a service
// that does not answer in time is not asked again during this run, and a
// point one service can't give is asked of the next.
class ZMapQuestElevation : public QObject
{
    Q_OBJECT
public:
    // Where the services are and how long their answers may take. The
    // program reads these from its configuration (readSettings).
    struct Settings {
        QString scheme = QStringLiteral("https");
        QString nationalMapHost = QStringLiteral("nationalmap.gov");
        QString googleHost = QStringLiteral("maps.googleapis.com");
        QString mapQuestHost = QStringLiteral("open.mapquestapi.com");
        QString mapQuestKey;
        int nationalMapPointTimeout = 55000; // milliseconds
        int nationalMapVertexTimeout = 5000;
        int googleTimeout = 5000;
        int mapQuestTimeout = 5000;
    };

    // What the requests need of the program around them. By default that is
    // the application state (programEnvironment); tests put their own.
    // Unset parts read as offline, not closing, US customary units, pointer
    // off the map, and no status text.
    struct Environment {
        std::function<bool()> isOnline;
        std::function<bool()> isClosing;
        std::function<int()> unitSystem; // 1 US customary (feet), 2 metric
        std::function<bool()> isPointerOverMap;
        std::function<QString()> elevationText;
        std::function<void(const QString&)> setElevationText;
    };

    explicit ZMapQuestElevation(QObject* parent = nullptr);

    // Settings from the group "Elevation" of a configuration: keys "Scheme",
    // "NationalMapHost", "GoogleHost", "MapQuestHost", "MapQuestKey",
    // "NationalMapPointTimeout", "NationalMapVertexTimeout", "GoogleTimeout",
    // "MapQuestTimeout"; missing keys keep their defaults.
    static Settings readSettings(QSettings& configuration);
    // The settings of the program's configuration file beside "version.txt",
    // the defaults when it has none; a new object starts with these.
    static Settings programSettings();
    // The application state's online flag, closing flag, the signed-in
    // user's unit system, the canvas's pointer-over flag and the status
    // bar's elevation label; each read when used.
    static Environment programEnvironment();
    void setSettings(const Settings& settings) { m_Settings = settings; }
    void setEnvironment(const Environment& environment) { m_Environment = environment; }

    // The elevation of a point (degrees) for the status bar.
    void RequestElevation(double longitude, double latitude);
    // The elevation profile along vertices (x longitude, y latitude, degrees);
    // the answer comes by ProfileReady.
    void RequestProfile(const QString& name, const QList<ZPoint2D>& vertices);
    // Whether a request can still be answered: online and not closing. A
    // caller waiting for ProfileReady stops waiting when this turns false.
    bool acceptsRequests() const { return online() && !closing(); }

signals:
    // x = distance along the line (metres, or feet in US customary units),
    // y = elevation.
    void ProfileReady(QString name, QList<ZPoint2D> profile);

public slots:
    void NationalMapElevationReady(QNetworkReply* reply);
    void GoogleElevationReady(QNetworkReply* reply);
    void MapQuestElevationReady(QNetworkReply* reply);
    void GetElevationFromNationalMapResponse(QNetworkReply* reply);
    void GetElevationFromGoogleResponse(QNetworkReply* reply);
    void GSProfileReady(QNetworkReply* reply);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using ReplySlot = void (ZMapQuestElevation::*)(QNetworkReply*);

    void startNationalMapPoint(double longitude, double latitude);
    void startGooglePoint(double longitude, double latitude);
    void startMapQuestPoint(double longitude, double latitude);
    void startNationalMapProfile(const QString& name, const QList<ZPoint2D>& vertices);
    void startGoogleProfile(const QString& name, const QList<ZPoint2D>& vertices);
    void startMapQuestProfile(const QString& name, const QList<ZPoint2D>& vertices);
    bool beginProfile(const QString& name, const QList<ZPoint2D>& vertices);
    void sendNationalMapVertex();
    void sendGoogleVertex();
    void nextVertex(void (ZMapQuestElevation::*sendVertex)());
    bool takePointAnswer(QNetworkReply* reply, int& timerId, const QString& service,
                         const std::function<bool(const QDomDocument&, double&)>& read);

    void send(const QString& pathAndQuery, const QString& host, ReplySlot slot);
    void restartTimer(int& timerId, int milliseconds);
    void stopTimer(int& timerId);
    double vertexDistance(int index) const;

    bool online() const;
    bool closing() const;
    bool metric() const;
    bool pointerOverMap() const;
    QString elevationText() const;
    void setElevationText(const QString& text);
    QString unitText() const;

    QNetworkAccessManager m_Network;
    bool m_Busy = false;
    double m_LastLatitude;
    double m_LastLongitude;
    QList<ZPoint2D> m_Vertices;
    QList<ZPoint2D> m_Profile;
    QString m_ProfileName;
    int m_VertexIndex = 0;
    bool m_UseGoogle = true;
    bool m_UseNationalMap = true;
    bool m_UseMapQuest = true;
    int m_GoogleTimer = 0;
    int m_NationalMapTimer = 0;
    int m_MapQuestTimer = 0;
    QNetworkRequest m_Request;

    Settings m_Settings;
    Environment m_Environment;
};
