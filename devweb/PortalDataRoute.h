#pragma once

#include "devweb/WebRoute.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The Water Quality Portal's searches over the demo data, each answered
// with a tab-separated table (header row first) zipped as the first member
// of an archive whose second member is a notice, or unzipped unless
// "zip=yes" (and always unzipped under a "nozip" fault); "mimeType=tsv" is
// required. The query is decoded as the portal does: "+" is a blank, then
// percent escapes; a value lists several choices separated by ";".
//   /data/Station/search?bBox=<w>,<s>,<e>,<n>  the sites inside the box
//       (edges included), narrowed by characteristicName,
//       characteristicType, siteType, providers and sampleMedia: a site
//       passes a filter when it has a result (or is of a site type, of a
//       provider) among the choices
//       (a "dense" fault answers made-up wells in place of the data)
//   /data/Result/search?siteid=<ids>  the results of the sites, with
//       characteristicName only those of the characteristics; a single
//       site with a table file "portal/replies/<id>.tsv" in the data folder
//       (ids of letters, digits, ".", "_" and "-") gets that file as it
//       stands, whatever the filters, read when asked, so that tests can
//       play the rows a filtered search never sends (other sites, other
//       characteristics, any order)
class PortalDataRoute : public WebRoute
{
public:
    explicit PortalDataRoute(const QString& dataFolder);

    QString family() const override { return QStringLiteral("portal"); }
    QString prefix() const override { return QStringLiteral("/data/"); }
    WebReply answer(const WebRequest& request) override;

private:
    struct Station
    {
        double latitude = 0.0;      // where the site lies, also when its row says otherwise
        double longitude = 0.0;
        QString siteType;
        QString provider;
        QSet<QString> characteristics;
        QSet<QString> characteristicTypes;
        QSet<QString> media;
        QByteArray row;
    };
    struct Result
    {
        QString characteristic;
        QByteArray row;
    };
    using Parameters = QHash<QString, QStringList>;

    // The sites of the box, or under a "dense" fault that many made-up
    // wells spread over it, with ids of their own for each box.
    WebReply stations(const Parameters& parameters, bool zipped, int dense) const;
    QByteArray denseStations(const double* edges, int count) const;
    WebReply results(const Parameters& parameters, bool zipped) const;
    void loadStations(const QString& dataFolder);
    void loadResults(const QString& dataFolder);

    QByteArray m_StationHeader;
    QList<Station> m_Stations;
    QByteArray m_ResultHeader;
    QHash<QString, QList<Result>> m_Results;    // by MonitoringLocationIdentifier
    // The fixed reply of a site; null without one.
    QByteArray fixedResults(const QString& site) const;
    QString m_DataFolder;
};
