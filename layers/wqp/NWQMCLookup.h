#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>

class QNetworkAccessManager;

// The Water Quality Portal's code lists that the site search offers:
// providers, sample media, characteristic names and types, site types.
class NWQMCLookup : public QObject
{
    Q_OBJECT
public:
    NWQMCLookup();
    ~NWQMCLookup() override;

    // All five lists hold entries.
    bool isComplete() const;

    QNetworkAccessManager* m_Manager;   // owned; sends the code-list requests
    QStringList m_Providers;
    QStringList m_SampleMedia;
    QStringList m_CharacteristicNames;
    QStringList m_CharacteristicTypes;
    QStringList m_SiteTypes;
    QList<QColor> m_SiteTypeColors;     // one per entry of m_SiteTypes
};
