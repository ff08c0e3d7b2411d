/*
 * Reads page fields through a little-endian QDataStream over the reader's own copy of the page.
 * Each read starts from a zero or empty value, so a read that fails returns that value and leaves
 * ok() false.
 */
#include "service/ServicePageReader.h"

ServicePageReader::ServicePageReader(const QByteArray& page)
    : m_Page(page)
    , m_Stream(&m_Page, QIODevice::ReadOnly)
{
    // QDataStream defaults to big-endian, so without this every number on the page would come out
    // byte-swapped.
    m_Stream.setByteOrder(QDataStream::LittleEndian);
}

bool ServicePageReader::atEnd() const
{
    return m_Stream.atEnd();
}

bool ServicePageReader::ok() const
{
    return m_Stream.status() == QDataStream::Ok;
}

qint16 ServicePageReader::readInt16()
{
    // A failed read leaves this zero; only ok() tells it apart from a stored zero.
    qint16 value = 0;
    m_Stream >> value;
    return value;
}

qint32 ServicePageReader::readInt32()
{
    qint32 value = 0;
    m_Stream >> value;
    return value;
}

qint64 ServicePageReader::readInt64()
{
    qint64 value = 0;
    m_Stream >> value;
    return value;
}

double ServicePageReader::readDouble()
{
    double value = 0.0;
    m_Stream >> value;
    return value;
}

QByteArray ServicePageReader::readBytes()
{
    QByteArray value;
    m_Stream >> value;
    return value;
}

QString ServicePageReader::readText()
{
    // A null array converts to an empty text.
    return QString::fromUtf8(readBytes());
}
