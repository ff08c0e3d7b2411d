// The export choices as a station collection saves them: block "1.01" and its reader back to "1.00".
#include "layers/surfacewater/SurfaceWaterReportData.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

SurfaceWaterReportData::~SurfaceWaterReportData() = default;

void SurfaceWaterReportData::write(QDataStream& out)
{
    // write always stamps "1.01", overwriting any older version that read stored.
    m_Version = QStringLiteral("1.01");
    // The field order here must match read step for step.
    out << m_Version << qint32(m_Initialized) << qint32(m_OpenExportedFile) << m_StartTime << m_EndTime
        << m_SelectedAnalyteIDs << qint32(m_Reserved) << m_AnalyteGroupGUID << qint32(m_SelectedAnalytesOnly);
}

void SurfaceWaterReportData::read(QDataStream& in)
{
    in >> m_Version;
    // The version is compared as a number: "1.00" gives 1.0, so the group GUID and the analyte
    // switch are not read. A version text that is not a number gives 0, with the same effect.
    const double version = m_Version.toDouble();
    m_Initialized = WellStream::readInt(in);
    m_OpenExportedFile = WellStream::readInt(in);
    in >> m_StartTime >> m_EndTime;
    StreamRead::list(in, m_SelectedAnalyteIDs);
    m_Reserved = WellStream::readInt(in);
    if (version >= 1.01) {
        in >> m_AnalyteGroupGUID;
        m_SelectedAnalytesOnly = WellStream::readInt(in);
    }
}
