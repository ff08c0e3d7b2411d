#pragma once

#include <QDataStream>
#include <QMap>
#include <QString>
#include <QStringList>

// The per-site settings records in a site collection's stream (wells, surface-water stations): the
// saved id list, the record count and one record per id. Records are keyed by the canonical text
// of the site id; a Record has an int id member and write(QDataStream&) const / read(QDataStream&).
// The settings of sites that could not be fetched when the collection was read are kept apart
// (unfetched), saved again in their place and applied when a later fetch returns the site.
class SiteRecordStream
{
public:
    SiteRecordStream() = delete;

    // The ids, the count (unless withCount is false) and the records in key order: the held records
    // of a site (id not 0) and the unfetched ones.
    template <typename Record>
    static void write(QDataStream& out, const QMap<QString, Record>& held, const QMap<QString, Record>& unfetched,
        int Record::*id, bool withCount = true)
    {
        QMap<QString, const Record*> records;
        for (auto it = unfetched.cbegin(); it != unfetched.cend(); ++it)
            records.insert(it.key(), &it.value());
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if ((*it).*id != 0)
                records.insert(it.key(), &it.value());
        }
        QStringList ids;
        for (const Record* record : qAsConst(records))
            ids.append(QString::number(record->*id));
        out << ids;
        if (withCount)
            out << qint32(ids.size());
        for (const Record* record : qAsConst(records))
            record->write(out);
    }

    // Reads count records; the i-th belongs to the site of keys[i] (canonical keys of the stored
    // ids). A held site takes its record; when the fetch failed, the record of a site that is not
    // held and whose key is a positive whole number is kept as unfetched; any other is read and
    // dropped. Stops at a failed stream.
    template <typename Record>
    static void read(QDataStream& in, const QStringList& keys, int count, bool fetched, QMap<QString, Record>& held,
        QMap<QString, Record>& unfetched, int Record::*id)
    {
        for (int i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            const QString key = i < keys.size() ? keys.at(i) : QString();
            const auto site = key.isEmpty() ? held.end() : held.find(key);
            if (site != held.end()) {
                site->read(in);
                continue;
            }
            Record scratch;
            scratch.read(in);
            if (in.status() != QDataStream::Ok || fetched)
                continue;
            bool ok = false;
            const int value = key.toInt(&ok);
            if (!ok || value <= 0)
                continue;
            scratch.*id = value;
            unfetched.insert(key, scratch);
        }
    }

    // The stored ids worth asking the service for: positive whole numbers in decimal form, each
    // once, in stored order. Ids from a file are outside input on their way to the service.
    static QStringList fetchableIds(const QStringList& storedIDs);

    // Tells the user that the sites ("wells", "stations") of the named collection could not be
    // fetched when it was read and are kept for the next save.
    static void warnKeptUnfetched(const QString& sites, const QString& collectionName);
};
