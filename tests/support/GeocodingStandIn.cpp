// devweb as the geocoding services of a test.
#include "support/GeocodingStandIn.h"

#include "app/GAppData.h"

GeocodingStandIn::~GeocodingStandIn()
{
    if (m_Started)
        XGeocoder::setSettings(m_Previous);
}

bool GeocodingStandIn::start(QString* error)
{
    if (!m_Web.start(error))
        return false;
    // The old settings are taken only once devweb runs, so a failed start leaves them untouched
    // and the destructor restores nothing.
    m_Previous = XGeocoder::settings();
    m_Started = true;
    XGeocoder::Settings settings = m_Previous;
    settings.scheme = QStringLiteral("http");
    // Both hosts reach the same devweb port, written once as localhost and once as 127.0.0.1.
    settings.googleHost = googleHost();
    settings.bingHost = bingHost();
    settings.timeout = 10000;
    XGeocoder::setSettings(settings);
    return true;
}

QString GeocodingStandIn::googleHost() const
{
    return QStringLiteral("localhost:%1").arg(m_Web.port());
}

QString GeocodingStandIn::bingHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_Web.port());
}

void GeocodingStandIn::useBing(GAppData& app) const
{
    app.m_GeocodingHost = bingHost();
    app.m_GeocodingKey = QStringLiteral("test-geocoding-key");
}

void GeocodingStandIn::useGoogle(GAppData& app) const
{
    app.m_GeocodingHost = googleHost();
    // Google is used without a key, so any key left by an earlier useBing() is dropped.
    app.m_GeocodingKey.clear();
}
