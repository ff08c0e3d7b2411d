#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;

// The Water Quality Portal's code lists that the site search offers:
// providers, sample media, characteristic names and types, site types. They
// come from the local cache at once and are asked of the portal afresh at
// every start; each fresh list replaces the cached one and is cached. Site
// types also get their display colours here.
class NWQMCLookup : public QObject
{
    Q_OBJECT
public:
    // The lists in the order of their request numbers (attribute 1000).
    enum List { Providers, SampleMedia, CharacteristicNames, CharacteristicTypes, SiteTypes, ListCount };

    // Loads the cache, then asks the portal for the five lists without
    // waiting for the answers.
    NWQMCLookup();
    ~NWQMCLookup() override;

    // All five lists hold entries.
    bool isComplete() const;

    // Each list from its cache record; a key without a record leaves its list.
    void loadFromCache();
    // The cache record of a list: "1.0", the time of writing, the count and
    // the entries, in a data stream of version 12.
    void saveToCache(const QString& key, const QStringList& list);
    // One code list answer: every "value" of a "code" element, each once, in
    // code-point order ("All others" last for site types), then cached. An
    // answer that is no XML or holds no code leaves a list that holds codes.
    void readCodeList(QNetworkReply* reply, List list);
    // One colour per site type: fixed ones for wells, ocean, stream and
    // lakes, the others drawn from the named colours that stay visible on
    // the map (no white, pale or transparent ones) by a generator seeded
    // with 32345, so that a list gives the same colours every time.
    void assignSiteTypeColors();
    // Position of the type in m_SiteTypes ("River/Stream" as "Stream"); the
    // last position ("All others") for a type not in the list.
    int siteTypeIndex(const QString& type) const;

    // The request path and query, and the cache key, of a list.
    static QString requestPath(List list);
    static QString cacheKey(List list);

    QNetworkAccessManager* m_Manager;   // owned; sends the code-list requests
    QStringList m_Providers;
    QStringList m_SampleMedia;
    QStringList m_CharacteristicNames;
    QStringList m_CharacteristicTypes;
    QStringList m_SiteTypes;
    QList<QColor> m_SiteTypeColors;     // one per entry of m_SiteTypes

public slots:
    virtual void requestFinished(QNetworkReply* reply);

private:
    QStringList& codes(List list);
};
