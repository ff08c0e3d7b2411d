#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <utility>

// Reads the records of one inflated data-service page: a little-endian QDataStream of records one
// after another, without count or header, up to the end of the page. Fields are 16-, 32- and 64-bit
// integers, doubles and byte arrays (a 32-bit length, then the bytes; the length 0xFFFFFFFF stands for
// a null array). Texts are byte arrays holding UTF-8.
class ServicePageReader
{
public:
    explicit ServicePageReader(const QByteArray& page);

    bool atEnd() const;
    // False once a read has run past the end of the page or met a malformed field.
    bool ok() const;

    qint16 readInt16();
    qint32 readInt32();
    qint64 readInt64();
    double readDouble();
    QByteArray readBytes();     // null for the length 0xFFFFFFFF
    QString readText();         // UTF-8; a null array reads as an empty text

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
    QByteArray m_Page;
    QDataStream m_Stream;
};
