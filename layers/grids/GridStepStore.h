#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class GridResult;
class ObjectStore;
class ZObjectData;

// The time steps of one gridded map in the project file: raster blobs of its GridResults in the
// table "tempRasters" under their raster keys. One connection to the file serves every read and
// write while the store lives, and the steps of one download chunk are written in one transaction.
// Steps are visited in the order of the dates their keys carry (keys), never in the store's own
// order, which may put month 10 before month 2.
class GridStepStore
{
public:
    enum Mode { Reading, Writing };

    // Opens the current project file for the object's steps; writing needs a writable file.
    GridStepStore(const ZObjectData& object, Mode mode);
    ~GridStepStore();
    GridStepStore(const GridStepStore&) = delete;
    GridStepStore& operator=(const GridStepStore&) = delete;

    bool isOpen() const { return m_Store != nullptr; }

    // The object's keys in date order (inDateOrder).
    QStringList keys();
    // The step under the key; false when there is none or its blob is cut short (the step is then
    // all zeros, as GridResult::fromByteArray leaves it).
    bool load(const QString& key, GridResult& step);

    // The steps of one chunk: begin, store each as it arrives, then commit, or roll back to leave
    // the table as it was before the chunk.
    bool beginChunk();
    bool store(const GridResult& step);
    bool commitChunk();
    void rollbackChunk();

    // Year, month, day and hour of a raster key (its parts 1 to 4 between "_", an hour that is no
    // number counting as 0); false when it has fewer than five parts or year, month and day (a day
    // of 0 or less counting as 1) are no valid date.
    static bool keyDate(const QString& key, int& year, int& month, int& day, int& hour);
    // Keys sorted by their dates (year, month, day, hour); keys without a valid date follow all
    // the others, in their given order.
    static QStringList inDateOrder(const QStringList& keys);

private:
    QString m_Name;
    QString m_Prefix;
    std::unique_ptr<ObjectStore> m_Store;
};
