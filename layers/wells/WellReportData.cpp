/*
 * Serializes the export choices as a versioned block. write always stamps "1.02", and read uses
 * the stored version to leave out fields that older blocks lack.
 */
#include "layers/wells/WellReportData.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

WellReportData::~WellReportData() = default;

void WellReportData::write(QDataStream& out)
{
    m_Version = QStringLiteral("1.02");
    out << m_Version << qint32(m_SetFlag) << qint32(m_ViewFile) << m_FromDate << m_ToDate << m_AnalyteIDs
        << qint32(m_SelectedWellsOnly) << m_AnalyteGroup << qint32(m_SelectedAnalytesOnly);
}

void WellReportData::read(QDataStream& in)
{
    in >> m_Version;
    // "1.01" parses as 1.01. Fields missing from older blocks keep the values they held before
    // read.
    const double version = m_Version.toDouble();
    m_SetFlag = WellStream::readInt(in);
    m_ViewFile = WellStream::readInt(in);
    in >> m_FromDate >> m_ToDate;
    StreamRead::list(in, m_AnalyteIDs);
    if (version >= 1.01)
        m_SelectedWellsOnly = WellStream::readInt(in);
    if (version >= 1.02) {
        in >> m_AnalyteGroup;
        m_SelectedAnalytesOnly = WellStream::readInt(in);
    }
}
