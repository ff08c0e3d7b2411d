#pragma once

#include <QColor>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <limits>
#include <type_traits>

// The readers that every project-file and cache stream uses for what Qt's own readers take on trust:
// counted lists and maps, whose stored count Qt reserves before reading a single element, and colours,
// whose stored colour spec Qt takes as it comes. A count is checked against what the rest of the stream
// can hold (and a ceiling where the caller names one) before anything is reserved or looped; a colour
// must carry one of the specs a colour can have. What fails leaves the stream's status bad
// (ReadCorruptData for a count or spec that cannot be, ReadPastEnd for a stream cut short) and the
// container empty. The stored form is Qt's: a quint32 count, then the elements, maps highest key first.
class StreamRead
{
public:
    StreamRead() = delete;

    // The fewest bytes one stored element of type T takes: what a count of them is checked against.
    template <typename T>
    static constexpr qint64 itemBytes()
    {
        if constexpr (std::is_same_v<T, float>)
            return 4;   // a float takes 4 or 8 bytes, by the stream's precision
        else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            return qint64(sizeof(T));
        else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray> || std::is_same_v<T, QColor>
                           || std::is_same_v<T, QDate>)
            return 4;
        else if constexpr (std::is_same_v<T, QDateTime>)
            return 9;
        else
            return 1;
    }

    // Whether count elements of at least bytesEach bytes can still be in the stream (always true on a
    // sequential device, whose remaining size is unknown).
    static bool holds(const QDataStream& in, quint64 count, qint64 bytesEach);

    // Checks a count read from the stream (or a size that stands for one): at most ceiling, and no more
    // elements of bytesEach bytes than the stream still holds. A count that fails marks the stream
    // corrupt; false then, or when the stream is bad already.
    static bool check(QDataStream& in, quint64 count, qint64 bytesEach,
                      quint64 ceiling = std::numeric_limits<quint64>::max());

    // Reads a quint32 count and checks it as above; false when it fails or the stream was or went bad.
    static bool readCount(QDataStream& in, quint32& count, qint64 bytesEach,
                          quint32 ceiling = std::numeric_limits<quint32>::max());

    // A checked count, then readOne (in) called that often; it stops at the first element that leaves
    // the stream bad. Whether every element was read.
    template <typename ReadOne>
    static bool each(QDataStream& in, qint64 bytesEach, ReadOne readOne)
    {
        quint32 count = 0;
        if (!readCount(in, count, bytesEach))
            return false;
        for (quint32 i = 0; i < count; ++i) {
            readOne(in);
            if (in.status() != QDataStream::Ok)
                return false;
        }
        return true;
    }

    // A counted list (QList, QVector, QStringList) of elements read by readItem (in, element): checked
    // count, room reserved for it only, the list emptied when an element fails.
    template <typename Container, typename ReadItem>
    static bool list(QDataStream& in, Container& list, qint64 bytesEach, ReadItem readItem)
    {
        list.clear();
        quint32 count = 0;
        if (!readCount(in, count, bytesEach))
            return false;
        if (in.device() && !in.device()->isSequential())
            list.reserve(int(count));
        for (quint32 i = 0; i < count; ++i) {
            typename Container::value_type item {};
            readItem(in, item);
            if (in.status() != QDataStream::Ok) {
                list.clear();
                return false;
            }
            list.append(item);
        }
        return true;
    }

    // A counted list of elements with a stream operator of their own (a colour through color()), each
    // taking at least bytesEach bytes.
    template <typename Container>
    static bool list(QDataStream& in, Container& elements,
                     qint64 bytesEach = itemBytes<typename Container::value_type>())
    {
        using T = typename Container::value_type;
        return list(in, elements, bytesEach, [](QDataStream& stream, T& item) { readItem(stream, item); });
    }

    // A counted map of (key, value) pairs in Qt's map form; a multi-map keeps every stored entry of a key,
    // in the order Qt's own reader gives them.
    template <typename Key, typename Value>
    static bool map(QDataStream& in, QMap<Key, Value>& map)
    {
        return readPairs(in, map, [&map](const Key& key, const Value& value) { map.insert(key, value); });
    }
    template <typename Key, typename Value>
    static bool map(QDataStream& in, QMultiMap<Key, Value>& map)
    {
        return readPairs(in, map, [&map](const Key& key, const Value& value) { map.insert(key, value); });
    }

    // A colour in Qt's stored form; a colour spec no colour has fails the stream.
    static bool color(QDataStream& in, QColor& color);

    // A stored number, 0 when the stream is bad or cut short.
    static qint32 int32(QDataStream& in);
    static quint32 uint32(QDataStream& in);
    // A flag stored as a qint8: set when not 0.
    static bool flag(QDataStream& in);

private:
    template <typename T>
    static void readItem(QDataStream& in, T& item)
    {
        if constexpr (std::is_same_v<T, QColor>)
            color(in, item);
        else
            in >> item;
    }

    template <typename Key, typename Value, typename Insert>
    static bool readPairs(QDataStream& in, QMap<Key, Value>& map, Insert insert)
    {
        map.clear();
        const bool whole = each(in, itemBytes<Key>() + itemBytes<Value>(), [&insert](QDataStream& stream) {
            Key key {};
            Value value {};
            readItem(stream, key);
            readItem(stream, value);
            if (stream.status() == QDataStream::Ok)
                insert(key, value);
        });
        if (!whole)
            map.clear();
        return whole;
    }
};
