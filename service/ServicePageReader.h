#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <utility>

// Reads the records of one inflated data-service page: a little-endian QDataStream of records one
// after another, without count or header, up to the end of the page. Fields are 16-, 32- and 64-bit
// integers, doubles and byte arrays (a 32-bit length, then the bytes; the length 0xFFFFFFFF stands for
// a null array). Texts are byte arrays holding UTF-8.
// The fields are read straight from the page's bytes (the same bytes QDataStream would read), since
// pages of many thousand records are decoded on the GUI thread.
class ServicePageReader
{
public:
    explicit ServicePageReader(const QByteArray& page)
        : m_Page(page)
        , m_Next(reinterpret_cast<const uchar*>(m_Page.constData()))
        , m_End(m_Next + m_Page.size())
    {
    }

    bool atEnd() const { return m_Next == m_End; }
    // False once a read has run past the end of the page or met a malformed field.
    bool ok() const { return m_Ok; }

    qint16 readInt16() { return readNumber<qint16>(); }
    qint32 readInt32() { return readNumber<qint32>(); }
    qint64 readInt64() { return readNumber<qint64>(); }
    double readDouble()
    {
        const quint64 bits = readNumber<quint64>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Null for the length 0xFFFFFFFF.
    QByteArray readBytes()
    {
        int size = 0;
        const char* bytes = readArray(size);
        return bytes ? QByteArray(bytes, size) : QByteArray();
    }
    // UTF-8; a null array reads as an empty text.
    QString readText()
    {
        int size = 0;
        const char* bytes = readArray(size);
        return size > 0 ? QString::fromUtf8(bytes, size) : QString();
    }

    // The same for a text that often repeats from one record to the next (a tracking id, a comment):
    // the bytes equal to those last read in the slot (0 to 3) give the same shared string, without a
    // new one.
    QString readRepeatedText(int slot)
    {
        int size = 0;
        const char* bytes = readArray(size);
        Repeated& last = m_Repeated[slot];
        if (size != last.size || (size > 0 && std::memcmp(bytes, last.bytes, static_cast<size_t>(size)) != 0)) {
            last.bytes = bytes;
            last.size = size;
            last.text = size > 0 ? QString::fromUtf8(bytes, size) : QString();
        }
        return last.text;
    }

    // Reads records with readRecord(ServicePageReader&) until the end of the page and hands each
    // complete one to takeRecord. Returns false when the page ends inside a record, whose partial
    // fields are then not handed on; the records before it were.
    template <typename ReadRecord, typename TakeRecord>
    bool readRecords(ReadRecord readRecord, TakeRecord takeRecord)
    {
        while (ok() && !atEnd()) {
            auto record = readRecord(*this);
            if (!ok())
                return false;
            takeRecord(std::move(record));
        }
        return ok();
    }

private:
    template <typename Number>
    Number readNumber()
    {
        if (!m_Ok || m_End - m_Next < static_cast<std::ptrdiff_t>(sizeof(Number))) {
            fail();
            return 0;
        }
        const Number value = qFromLittleEndian<Number>(m_Next);
        m_Next += sizeof(Number);
        return value;
    }

    // The bytes of a byte array and its size; null for a null array and after a failure.
    const char* readArray(int& size)
    {
        size = 0;
        const quint32 length = readNumber<quint32>();
        if (!m_Ok || length == 0xFFFFFFFFu)
            return nullptr;
        if (static_cast<quint64>(m_End - m_Next) < length) {
            fail();
            return nullptr;
        }
        const char* bytes = reinterpret_cast<const char*>(m_Next);
        m_Next += length;
        size = static_cast<int>(length);
        return bytes;
    }

    void fail()
    {
        m_Ok = false;
        m_Next = m_End;
    }

    struct Repeated
    {
        const char* bytes = nullptr;
        int size = -1;
        QString text;
    };

    QByteArray m_Page;
    Repeated m_Repeated[4];
    const uchar* m_Next;
    const uchar* m_End;
    bool m_Ok = true;
};
