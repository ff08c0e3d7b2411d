/*
 * Builds the portal's endpoint by writing the scheme and host into an INI file, under the
 * WaterQualityPortal group, in a temporary folder that is removed on return.
 * WebServiceEndpoint::singleHost then reads that group back.
 */
#include "support/PortalEndpoint.h"

#include <QSettings>
#include <QTemporaryDir>

WebServiceEndpoint PortalEndpoint::at(const QString& scheme, const QString& host)
{
    QTemporaryDir dir;
    QSettings configuration(dir.filePath(QStringLiteral("quorvel.ini")), QSettings::IniFormat);
    configuration.setValue(QStringLiteral("WaterQualityPortal/Scheme"), scheme);
    configuration.setValue(QStringLiteral("WaterQualityPortal/Host"), host);
    return WebServiceEndpoint::singleHost(configuration, QStringLiteral("WaterQualityPortal"), QStringLiteral("https"),
        QString());
}
