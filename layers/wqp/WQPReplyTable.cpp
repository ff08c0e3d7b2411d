// Reading the zipped tab-separated replies of the Water Quality Portal in
// memory: first archive member only, UTF-8 unless a byte-order mark says
// otherwise, lines ending at LF or CR LF.
#include "layers/wqp/WQPReplyTable.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>

namespace {
// A line with its double quotes dropped, split at TAB, empty fields kept.
QStringList wqpFields(QString line)
{
    line.remove(QLatin1Char('"'));
    return line.split(QLatin1Char('\t'));
}
} // namespace

bool WQPReplyTable::open(const QByteArray& body)
{
    m_Text.reset();
    m_Header.clear();
    m_Columns.clear();
    m_Fields.clear();
    m_Member.clear();

    QByteArray archive = body;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) || !zip.goToFirstFile())
        return false;
    QuaZipFile member(&zip);
    if (!member.open(QIODevice::ReadOnly))
        return false;
    m_Member = member.readAll();
    const bool complete = member.getZipError() == UNZ_OK;
    member.close();
    zip.close();
    if (!complete || member.getZipError() != UNZ_OK) {
        m_Member.clear();
        return false;
    }

    // The portal writes UTF-8; a byte-order mark still chooses its own
    // encoding.
    m_Text = std::make_unique<QTextStream>(&m_Member, QIODevice::ReadOnly);
    m_Text->setCodec("UTF-8");
    if (!m_Text->atEnd())
        m_Header = wqpFields(m_Text->readLine());
    for (int i = m_Header.size() - 1; i >= 0; --i)
        m_Columns.insert(m_Header.at(i), i);
    return true;
}

bool WQPReplyTable::next()
{
    if (atEnd()) {
        m_Fields.clear();
        return false;
    }
    m_Fields = wqpFields(m_Text->readLine());
    return true;
}

int WQPReplyTable::index(const QString& column) const
{
    const int i = m_Columns.value(column, -1);
    return i < m_Fields.size() ? i : -1;
}

bool WQPReplyTable::has(const QString& column) const
{
    return index(column) >= 0;
}

QString WQPReplyTable::text(const QString& column, const QString& fallback) const
{
    const int i = index(column);
    return i >= 0 ? m_Fields.at(i) : fallback;
}

double WQPReplyTable::number(const QString& column, double fallback) const
{
    const int i = index(column);
    return i >= 0 ? m_Fields.at(i).toDouble() : fallback;
}
