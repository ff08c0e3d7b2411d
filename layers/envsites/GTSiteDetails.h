#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <optional>

// The data service's details of a GeoTracker site as the property tables of cleanup sites and of
// monitoring wells show them: sixteen attributes from "Global ID" to "Last Update", most with a tool tip.
class GTSiteDetails
{
    Q_DECLARE_TR_FUNCTIONS(GTSiteDetails)
public:
    GTSiteDetails() = delete;

    struct Attribute {
        QString label;
        QString value;
        QString toolTip;
    };
    // The site's attributes, "Global ID" first; none when the service gives no details.
    static std::optional<QVector<Attribute>> fetch(int siteId);
};
