// The Water Quality Portal's code lists: cache records, the five requests at
// start-up, reading their XML answers, and the site-type colours and index.
#include "layers/wqp/NWQMCLookup.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/StreamRead.h"
#include "layers/wqp/NWQMCPortal.h"

#include <QDataStream>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <random>

namespace {
const QString CodeCacheTable = QStringLiteral("Objects");
// This entry is appended after sorting, so it is always the last site type, the one siteTypeIndex
// falls back to.
const QString AllOtherSiteTypes = QStringLiteral("All others");

struct CodeListSource
{
    const char* path;
    const char* key;
};

// Indexed by List, so the rows must follow the enum's order, as must the pointer table in codes().
const CodeListSource CodeListSources[NWQMCLookup::ListCount] = {
    { "/Codes/providers?mimeType=xml", "MWQMC_provider" },
    { "/Codes/Samplemedia?mimeType=xml", "MWQMC_SampleMedia" },
    { "/Codes/Characteristicname?mimeType=xml", "MWQMC_analyteName" },
    { "/Codes/Characteristictype?mimeType=xml", "MWQMC_analyteType" },
    { "/Codes/Sitetype?mimeType=xml", "MWQMC_siteType" },
};

ObjectStore* codeCache()
{
    // Null without application data; loading from and saving to the cache then do nothing.
    return g_AppData ? g_AppData->m_Cache : nullptr;
}

// The named colours a site type may draw: opaque ones of a relative luminance of at most 0.5, so
// that a symbol keeps a contrast of at least 1.5 to the map's light background and more to white
// (white, the pale tints and "transparent" would draw a symbol that cannot be seen).
QStringList siteTypeColorNames()
{
    auto linear = [](double channel) {
        // The sRGB transfer curve, taking each channel from 0 to 1 to its linear light value
        // before the luminance weights are applied.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    QStringList names;
    for (const QString& name : QColor::colorNames()) {
        const QColor color(name);
        const double luminance = 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
            + 0.0722 * linear(color.blueF());
        // The alpha test drops "transparent"; the luminance test drops white and the pale tints.
        if (color.alpha() == 255 && luminance <= 0.5)
            names << name;
    }
    return names;
}
} // namespace

NWQMCLookup::NWQMCLookup()
    : QObject(nullptr)
    , m_Manager(new QNetworkAccessManager(this))
{
    // One slot handles all five replies and tells them apart by the list number carried in the
    // request.
    connect(m_Manager, &QNetworkAccessManager::finished, this, &NWQMCLookup::requestFinished);
    // The cache is loaded first, so the lists can be used before any answer comes, and they stay
    // in use when the portal may not be asked.
    loadFromCache();
    if (!NWQMCPortal::isAllowed()) {
        qWarning("The Water Quality Portal's address %s is not allowed: plain http goes only to this computer.",
            qPrintable(NWQMCPortal::url(QString()).toString()));
        return;
    }
    for (int list = 0; list < ListCount; ++list) {
        QNetworkRequest request = NWQMCPortal::request(requestPath(List(list)));
        request.setAttribute(QNetworkRequest::User, list);
        m_Manager->get(request);
    }
}

NWQMCLookup::~NWQMCLookup() = default;

QString NWQMCLookup::requestPath(List list)
{
    return QLatin1String(CodeListSources[list].path);
}

QString NWQMCLookup::cacheKey(List list)
{
    return QLatin1String(CodeListSources[list].key);
}

QStringList& NWQMCLookup::codes(List list)
{
    QStringList* const lists[ListCount]
        = { &m_Providers, &m_SampleMedia, &m_CharacteristicNames, &m_CharacteristicTypes, &m_SiteTypes };
    return *lists[list];
}

bool NWQMCLookup::isComplete() const
{
    return !m_Providers.isEmpty() && !m_SampleMedia.isEmpty() && !m_CharacteristicNames.isEmpty()
        && !m_CharacteristicTypes.isEmpty() && !m_SiteTypes.isEmpty();
}

void NWQMCLookup::loadFromCache()
{
    ObjectStore* cache = codeCache();
    if (!cache)
        return;
    for (int list = 0; list < ListCount; ++list) {
        QByteArray record;
        // A key without a record skips only that list.
        if (!cache->getBlob(record, cacheKey(List(list)), CodeCacheTable))
            continue;
        QDataStream in(record);
        // The stream version must be the one saveToCache writes with.
        in.setVersion(QDataStream::Qt_4_6);
        QString version;
        QDateTime written;
        in >> version >> written;
        QStringList entries;
        // A broken record leaves its list as it was.
        if (!StreamRead::list(in, entries))
            continue;
        codes(List(list)) = entries;
    }
    // The colours follow the site types just loaded, one per entry.
    assignSiteTypeColors();
}

void NWQMCLookup::saveToCache(const QString& key, const QStringList& list)
{
    ObjectStore* cache = codeCache();
    if (!cache)
        return;
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    // A count followed by the entries, the layout that loadFromCache reads back after the version
    // and the time.
    out << QStringLiteral("1.0") << QDateTime::currentDateTime() << quint32(list.size());
    for (const QString& entry : list)
        out << entry;
    cache->putBlob(key, record, CodeCacheTable);
}

void NWQMCLookup::requestFinished(QNetworkReply* reply)
{
    // A failed reply changes no list, but it is still released below.
    if (reply->error() == QNetworkReply::NoError) {
        bool known = false;
        const int list = reply->request().attribute(QNetworkRequest::User).toInt(&known);
        // The range check keeps codes() and the source table from being indexed past their ends.
        if (known && list >= 0 && list < ListCount)
            readCodeList(reply, List(list));
    }
    // Released later, since the reply is still inside its own finished signal.
    reply->deleteLater();
}

void NWQMCLookup::readCodeList(QNetworkReply* reply, List list)
{
    // Checked again because the method is public and can be called apart from requestFinished.
    if (reply->error() != QNetworkReply::NoError)
        return;
    QStringList read;
    QXmlStreamReader xml(reply);
    // Reading stops at the end or at the first XML error; the codes read before an error stay in
    // read.
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
            read << xml.attributes().value(QLatin1String("value")).toString();
    }
    // An error page sent as a success, or a cut answer, would empty or
    // shorten a good list until the next start: the held list stays.
    QStringList& held = codes(list);
    // An empty held list takes even an empty or broken answer: on a first start without a cache,
    // such an answer leaves site types holding only "All others".
    if ((xml.hasError() || read.isEmpty()) && !held.isEmpty())
        return;

    read.removeDuplicates();
    std::sort(read.begin(), read.end());    // code-point order, no locale
    if (list == SiteTypes)
        read << AllOtherSiteTypes;
    held = read;
    // Only site types have colours, so only they are recoloured, which keeps one colour per entry.
    if (list == SiteTypes)
        assignSiteTypeColors();
    saveToCache(cacheKey(list), held);
}

void NWQMCLookup::assignSiteTypeColors()
{
    // Computed once and shared by every later call.
    static const QStringList names = siteTypeColorNames();
    m_SiteTypeColors.clear();
    std::minstd_rand random(32345);
    for (const QString& type : qAsConst(m_SiteTypes)) {
        // The fixed types draw no number from the generator, so each other type's colour depends
        // only on its place among the non-fixed types.
        if (type == QLatin1String("Well"))
            m_SiteTypeColors << QColor(0, 216, 0);
        else if (type == QLatin1String("Ocean"))
            m_SiteTypeColors << QColor(255, 255, 64);
        else if (type == QLatin1String("Stream"))
            m_SiteTypeColors << QColor(64, 64, 255);
        else if (type.contains(QLatin1String("Lake")))
            m_SiteTypeColors << QColor(0, 255, 255);
        else
            m_SiteTypeColors << QColor(names.at(int(random() % quint32(names.size()))));
    }
}

int NWQMCLookup::siteTypeIndex(const QString& type) const
{
    const QString asked = type == QLatin1String("River/Stream") ? QStringLiteral("Stream") : type;
    const int index = m_SiteTypes.indexOf(asked);
    // A type that is not in the list gets the last index; with an empty list the answer is -1.
    return index >= 0 ? index : m_SiteTypes.size() - 1;
}
