/*
 * Implements the base data block of a layer. A new object gets a fresh UUID key and the current
 * time in every stamp. The block has a versioned binary layout shared by every family, and
 * temporary rasters and blobs are reached in the project file through ObjectStore instances.
 * Reading mirrors write field by field, skips the reserved slots and gates later fields on the
 * block's version number. The site, record and export methods are empty defaults. Each file access
 * first checks that the project file exists, and each write also checks that it is writable.
 */
#include "framework/ZObjectData.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "app/ZTransformationData.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace {
// Counts of placeholder slots in the base block; write and read must use the same counts, or every
// later field shifts.
constexpr int ReservedTexts = 5;
constexpr int ReservedFloats = 6;
constexpr int ReservedDoubles = 6;
constexpr int ReservedFlags = 3;

// The base-block version as a number; a blank version is the first one.
double blockVersion(const QString& text)
{
    const QString version = text.simplified();
    return version.isEmpty() ? 1.0 : version.toDouble();
}

// The project file as a store, or null when there is no project file. A
// path that does not exist is not opened: that would create the file.
std::unique_ptr<ObjectStore> openProjectFile()
{
    const QString path = g_AppData ? g_AppData->m_ProjectFile : QString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    auto store = std::make_unique<ObjectStore>(path, false);
    if (!store->isUsable())
        return nullptr;
    return store;
}

bool projectFileWritable()
{
    return g_AppData && !g_AppData->m_ProjectFile.isEmpty() && XUtility::isFileWritable(g_AppData->m_ProjectFile);
}

// The date of a temporary-raster key: its second, third and fourth "_"
// parts are year, month and day (a day of 0 or no number is the 1st).
bool tempRasterDate(const QString& key, QDate* date)
{
    // A key with only year and month parts gets day 1; an out-of-range month or a non-numeric part
    // fails the QDate validity test.
    const QStringList parts = key.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return false;
    const int year = parts.at(1).toInt();
    const int month = parts.at(2).toInt();
    int day = parts.size() > 3 ? parts.at(3).toInt() : 0;
    if (day <= 0)
        day = 1;
    const QDate parsed(year, month, day);
    if (!parsed.isValid())
        return false;
    *date = parsed;
    return true;
}
}

ZObjectData::ZObjectData()
    : m_Version(QStringLiteral("1.0"))
    , m_GuidKey(QUuid::createUuid().toString())
    , m_Transformation(new ZTransformationData)
{
    // The stamps and both period ends share one clock reading, so they compare equal on a new
    // object.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTime& stamp : m_TimeStamps)
        stamp = now;
    m_PeriodStart = now;
    m_PeriodEnd = now;
}

ZObjectData::~ZObjectData()
{
    delete m_Transformation;
}

void ZObjectData::writeHeader(QDataStream& out, const QString& version)
{
    m_Version = version;
    out << m_ObjectType << m_Name << m_Kind << m_SubKind << m_Version;
}

void ZObjectData::readHeader(QDataStream& in)
{
    in >> m_Name >> m_Kind >> m_SubKind >> m_Version;
}

void ZObjectData::write(QDataStream& out)
{
    // Always writes the current base-block constant, whatever m_Version holds, since m_Version
    // belongs to the family header.
    out << m_GuidKey << m_Opacity << QString::fromLatin1(BaseBlockVersion) << m_DisplayMode;
    for (int i = 0; i < ReservedTexts; ++i)
        out << QString();
    for (int i = 0; i < ReservedFloats; ++i)
        out << 0.0f;
    for (int i = 0; i < ReservedDoubles; ++i)
        out << 0.0;
    for (double extent : m_Extents)
        out << extent;
    for (const QDateTime& stamp : m_TimeStamps)
        out << stamp;
    out << m_PeriodStart << m_PeriodEnd;

    // Eleven flags in a fixed order that read repeats; section 1 sits between m_Flag6 and m_Flag7.
    const bool stored[] = { m_UseLOD, m_Wireframe, m_Drawn, m_Flag4, m_Pickable, m_Flag6, m_SectionExpanded[0],
        m_Flag7, m_Flag8, m_ItemExpanded, m_ItemChecked };
    for (bool flag : stored)
        out << qint8(flag ? 1 : 0);
    for (int i = 0; i < ReservedFlags; ++i)
        out << qint8(0);

    out << m_Legend;
    // Sections 6, 7 and 5 in that order, matching the fields read adds at 1.01 and then at 1.02.
    out << m_SectionExpanded[5] << m_SectionExpanded[6] << m_SectionExpanded[4];
    out << *m_Transformation;
}

void ZObjectData::read(QDataStream& in)
{
    QString versionText;
    in >> m_GuidKey >> m_Opacity >> versionText;
    const double version = blockVersion(versionText);
    // Blocks older than 1.04 have no display mode, so m_DisplayMode keeps its default of -1.
    if (version >= 1.04)
        in >> m_DisplayMode;

    QString text;
    // Reserved slots are read and dropped only to advance the stream.
    for (int i = 0; i < ReservedTexts; ++i)
        in >> text;
    float reservedFloat;
    for (int i = 0; i < ReservedFloats; ++i)
        in >> reservedFloat;
    double reservedDouble;
    for (int i = 0; i < ReservedDoubles; ++i)
        in >> reservedDouble;
    for (double& extent : m_Extents)
        in >> extent;
    for (QDateTime& stamp : m_TimeStamps)
        in >> stamp;
    if (version >= 1.03) {
        in >> m_PeriodStart >> m_PeriodEnd;
    } else {
        // No limit: the earliest and latest moments the program knows.
        m_PeriodStart = QDateTime(QDate(1800, 1, 1), QTime(0, 0));
        m_PeriodEnd = QDateTime(QDate(3000, 12, 31), QTime(23, 59, 59, 999));
    }

    bool* const stored[] = { &m_UseLOD, &m_Wireframe, &m_Drawn, &m_Flag4, &m_Pickable, &m_Flag6,
        &m_SectionExpanded[0], &m_Flag7, &m_Flag8, &m_ItemExpanded, &m_ItemChecked };
    qint8 byte;
    for (bool* flag : stored) {
        in >> byte;
        *flag = byte != 0;
    }
    for (int i = 0; i < ReservedFlags; ++i)
        in >> byte;

    // The legend and sections 6 and 7 came with 1.01 and section 5 with 1.02; older blocks keep
    // the constructor's values for them.
    if (version >= 1.01)
        in >> m_Legend >> m_SectionExpanded[5] >> m_SectionExpanded[6];
    if (version >= 1.02)
        in >> m_SectionExpanded[4];
    in >> *m_Transformation;
}

// The base has no records or sites, so these defaults give neutral answers that families override.
bool ZObjectData::Retrieve()
{
    return false;
}

void ZObjectData::SetSiteSelected(const QString& siteId, bool selected)
{
    Q_UNUSED(siteId);
    Q_UNUSED(selected);
}

bool ZObjectData::IsSiteSelected(const QString& siteId)
{
    Q_UNUSED(siteId);
    return false;
}

int ZObjectData::SelectedSiteCount()
{
    return 0;
}

int ZObjectData::DisplayedSiteCount()
{
    return 0;
}

int ZObjectData::SiteCountByFilter(int code)
{
    Q_UNUSED(code);
    return 0;
}

QString ZObjectData::tempRasterPrefix() const
{
    return QStringLiteral("raster.") + m_GuidKey;
}

void ZObjectData::TempRasterKeys(QStringList& keys)
{
    // Keys are cleared first, so a missing file or table yields an empty list, not stale keys.
    keys.clear();
    std::unique_ptr<ObjectStore> store = openProjectFile();
    if (store && store->tableExists(QLatin1String(TempRasterTable)))
        keys = store->selectKeysWithPrefix(QLatin1String(TempRasterTable), tempRasterPrefix());
}

bool ZObjectData::FindTempRasters(QDate& first, QDate& last)
{
    QStringList keys;
    TempRasterKeys(keys);
    // Sorting does not change the minimum or maximum; keys that fail to parse are skipped.
    std::sort(keys.begin(), keys.end());
    bool found = false;
    for (const QString& key : qAsConst(keys)) {
        QDate date;
        if (!tempRasterDate(key, &date))
            continue;
        if (!found) {
            first = date;
            last = date;
            found = true;
        } else {
            first = std::min(first, date);
            last = std::max(last, date);
        }
    }
    return found;
}

void ZObjectData::PruneTempRasters(const QDate& from, const QDate& to)
{
    if (!projectFileWritable())
        return;
    std::unique_ptr<ObjectStore> store = openProjectFile();
    const QString table = QLatin1String(TempRasterTable);
    // Pruning and deletion return quietly when the file cannot be opened or the table is missing.
    if (!store || !store->tableExists(table))
        return;
    const QStringList keys = store->selectKeysWithPrefix(table, tempRasterPrefix());
    for (const QString& key : keys) {
        QDate date;
        // A key without a date is kept: nothing says it is out of range.
        if (tempRasterDate(key, &date) && (date < from || date > to))
            store->deleteKey(key, table);
    }
}

void ZObjectData::DeleteTempRasters()
{
    if (!projectFileWritable())
        return;
    std::unique_ptr<ObjectStore> store = openProjectFile();
    const QString table = QLatin1String(TempRasterTable);
    if (store && store->tableExists(table))
        store->deleteKeysWithPrefix(table, tempRasterPrefix());
}

void ZObjectData::FillAttributeTable(AttributeTableModel* model)
{
    Q_UNUSED(model);
}

void ZObjectData::ExportTSV()
{
}

bool ZObjectData::LoadRaster(const QString& key, QByteArray& data, const QString& table)
{
    std::unique_ptr<ObjectStore> store = openProjectFile();
    if (!store)
        return false;
    // Success is judged by the blob being non-empty, so a stored empty raster reads as a failure.
    store->getBlob(data, key, table);
    return !data.isEmpty();
}

std::unique_ptr<ObjectStore> ZObjectData::openRasterStore(bool forWriting) const
{
    // Readers skip the writability check, so a read-only project file still opens for loading.
    if (forWriting && !projectFileWritable())
        return nullptr;
    std::unique_ptr<ObjectStore> store = openProjectFile();
    if (store)
        store->setCloseAfterUse(false);
    return store;
}

bool ZObjectData::StoreRaster(const QString& key, const QByteArray& data, const QString& table)
{
    if (!projectFileWritable())
        return false;
    std::unique_ptr<ObjectStore> store = openProjectFile();
    return store && store->putBlob(key, data, table);
}
