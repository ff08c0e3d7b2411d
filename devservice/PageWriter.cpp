/*
 * Builds a page stream in memory. The QDataStream writes little-endian fields into m_Data through
 * its own buffer. cutLastRecord, repeatLastRecord and appendRecords change m_Data directly and
 * then move that buffer to the end, so later fields follow them. m_LastRecordStart marks where the
 * last record begins.
 */
#include "devservice/PageWriter.h"

#include <zlib.h>

PageWriter::PageWriter()
    : m_Stream(&m_Data, QIODevice::WriteOnly)
{
    m_Stream.setByteOrder(QDataStream::LittleEndian);
}

void PageWriter::beginRecord()
{
    m_LastRecordStart = m_Data.size();
}

void PageWriter::writeText(const QString& text)
{
    writeBytes(text.isNull() ? QByteArray() : text.toUtf8());
}

void PageWriter::cutLastRecord()
{
    const int recordSize = m_Data.size() - m_LastRecordStart;
    if (recordSize > 0)
        m_Data.truncate(m_LastRecordStart + recordSize / 2);
    m_Stream.device()->seek(m_Data.size());
}

void PageWriter::repeatLastRecord(int times)
{
    const QByteArray record = m_Data.mid(m_LastRecordStart);
    for (int i = 0; i < times && !record.isEmpty(); ++i) {
        m_LastRecordStart = m_Data.size();
        m_Data.append(record);
    }
    m_Stream.device()->seek(m_Data.size());
}

void PageWriter::appendRecords(const QByteArray& records, const QVector<int>& starts, int first, int last)
{
    if (first < 0 || last > starts.size() || first >= last)
        return;
    const int begin = starts.at(first);
    const int end = last < starts.size() ? starts.at(last) : records.size();
    // Where the last appended record lands: with starts {0, 10, 25}, first 1 and last 3, it is the
    // current size plus 25 - 10 = 15.
    m_LastRecordStart = m_Data.size() + starts.at(last - 1) - begin;
    m_Data.append(records.constData() + begin, end - begin);
    m_Stream.device()->seek(m_Data.size());
}

QByteArray PageWriter::gzip(const QByteArray& bytes)
{
    z_stream z{};
    // Window bits 31 (15 plus 16) make zlib write a gzip header and trailer instead of a zlib
    // wrapper.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // Sized beyond deflateBound so that the single Z_FINISH call below can end the stream; any
    // other outcome returns an empty array.
    QByteArray out(static_cast<int>(deflateBound(&z, static_cast<uLong>(bytes.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.truncate(static_cast<int>(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}
