#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QVector>

// Writes the records of a compressed page: fields in little-endian
// QDataStream form one after another, with no count and no header; byte
// arrays as a 32-bit length and the bytes, a null array as length 0xFFFFFFFF.
class PageWriter
{
public:
    PageWriter();

    // Marks the start of a record (for cutLastRecord).
    void beginRecord();
    void writeInt16(qint16 value) { m_Stream << value; }
    void writeInt32(qint32 value) { m_Stream << value; }
    void writeInt64(qint64 value) { m_Stream << value; }
    void writeDouble(double value) { m_Stream << value; }
    void writeBytes(const QByteArray& bytes) { m_Stream << bytes; }
    // UTF-8 bytes of the text; a null text writes a null array.
    void writeText(const QString& text);

    const QByteArray& data() const { return m_Data; }
    // Ends the stream inside its last record (about half of it is kept).
    void cutLastRecord();
    // Appends copies of the last record.
    void repeatLastRecord(int times);
    // Appends the records first to last - 1 of a stream written before, whose records begin at the
    // offsets of starts; the last of them counts as the last record.
    void appendRecords(const QByteArray& records, const QVector<int>& starts, int first, int last);

    // RFC 1952 gzip stream of the bytes.
    static QByteArray gzip(const QByteArray& bytes);

private:
    QByteArray m_Data;
    QDataStream m_Stream;
    int m_LastRecordStart = 0;
};
