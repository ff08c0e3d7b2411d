// The statistics record of one vegetation-index scene and its cache blob.
#include "layers/basemaps/NDVIResult.h"

#include "app/StreamRead.h"

#include <QDataStream>

NDVIResult::~NDVIResult() = default;

QByteArray NDVIResult::toByteArray() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << sceneID << extraText << acquisitionDate << qint32(dataTypeID) << fillValue << scaleFactor << sum << mean
        << variance << stdDev << median << values << qint32(count);
    return data;
}

bool NDVIResult::fromByteArray(const QByteArray& data)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_4_6);
    qint32 type = dataTypeID;
    qint32 valid = count;
    values.clear();
    in >> sceneID >> extraText >> acquisitionDate >> type >> fillValue >> scaleFactor >> sum >> mean >> variance
        >> stdDev >> median;
    // A count of values the blob cannot hold means the blob was cut short: the record keeps what was
    // read before it, as a read past the end does, and nothing is reserved for the missing values.
    quint32 stored = 0;
    in >> stored;
    if (StreamRead::holds(in, stored, StreamRead::itemBytes<double>())) {
        values.reserve(int(stored));
        for (quint32 i = 0; i < stored && in.status() == QDataStream::Ok; ++i) {
            double value = 0;
            in >> value;
            values.append(value);
        }
    } else {
        in.setStatus(QDataStream::ReadPastEnd);
    }
    if (in.status() == QDataStream::Ok)
        in >> valid;
    else
        valid = 0;
    dataTypeID = type;
    count = valid;
    return in.status() != QDataStream::ReadCorruptData;
}
