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
    StreamRead::list(in, values);
    in >> valid;
    dataTypeID = type;
    count = valid;
    return in.status() != QDataStream::ReadCorruptData;
}
