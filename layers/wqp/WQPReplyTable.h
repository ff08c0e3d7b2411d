#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

// The table that every data reply of the Water Quality Portal carries: a zip
// archive whose first member is a tab-separated text with a header row. The
// member is unzipped in memory and read one record at a time; columns are
// found by their exact names, and a column the header lacks or a record too
// short for it gives the caller's default. Double quotes are dropped
// wherever they stand; numbers are read with a point.
class WQPReplyTable
{
public:
    WQPReplyTable() = default;
    WQPReplyTable(const WQPReplyTable&) = delete;
    WQPReplyTable& operator=(const WQPReplyTable&) = delete;

    // Unzips the first member of the archive and reads its header line;
    // false when the body is no zip archive or the member cannot be read.
    bool open(const QByteArray& body);
    // The column names of the header, quotes removed.
    QStringList header() const { return m_Header; }
    // Reads the next record; false at the end of the table.
    bool next();
    bool atEnd() const { return !m_Text || m_Text->atEnd(); }

    // Whether the header has the column and the current record reaches it.
    bool has(const QString& column) const;
    // The field of the column in the current record, or the fallback.
    QString text(const QString& column, const QString& fallback = QString()) const;
    // The field read as a decimal number with a point; text that is no
    // number gives 0, a missing field the fallback.
    double number(const QString& column, double fallback = 0.0) const;

private:
    int index(const QString& column) const;

    QByteArray m_Member;
    std::unique_ptr<QTextStream> m_Text;
    QStringList m_Header;
    QHash<QString, int> m_Columns;  // first occurrence of each name
    QStringList m_Fields;
};
