// The data map's project stream: the writer of version "1.07" and the reader of "1.00" to "1.07".
// The records are not stored; a restored map downloads them again.
#include "layers/grids/ZDM.h"

#include "app/UserData.h"

void ZDM::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    // The field order must match read, which takes the fields in the same sequence.
    out << m_DataType << m_DisplayType << m_AnalyteID << m_MeasurementMethod << m_UnitSystem << m_AreaType;
    out << m_MinLongitude << m_MaxLongitude << m_MinLatitude << m_MaxLatitude;
    out << m_SpanStart << m_SpanEnd;
    out << m_Layer << m_LabelType << m_LabelMode;
    out << m_GeneralExpanded << m_SymbolExpanded << m_TimeSpanExpanded << m_SpareExpanded;
    out << m_AreaPolygon;
    out << m_SpanClasses << m_StepClasses;
}

void ZDM::read(QDataStream& in)
{
    readHeader(in);
    const double version = m_Version.toDouble();
    // The small tolerance lets a parsed version such as 1.05 count as reaching 1.05 despite
    // floating-point error.
    const auto since = [version](double first) { return version >= first - 1e-9; };
    ZObjectData::read(in);

    in >> m_DataType >> m_DisplayType >> m_AnalyteID;
    // Fields newer than a stream's version get defaults: method 0, label type 0, label mode 1, an
    // empty outline and blank step classes.
    m_MeasurementMethod = 0;
    if (since(1.05))
        in >> m_MeasurementMethod;
    // For streams before 1.06 the unit system falls back to the current user's, or to 1 without a
    // user.
    m_UnitSystem = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;
    if (since(1.06))
        in >> m_UnitSystem;
    in >> m_AreaType >> m_MinLongitude >> m_MaxLongitude >> m_MinLatitude >> m_MaxLatitude;
    in >> m_SpanStart >> m_SpanEnd >> m_Layer;
    m_LabelType = 0;
    if (since(1.03))
        in >> m_LabelType;
    m_LabelMode = 1;
    if (since(1.04))
        in >> m_LabelMode;
    in >> m_GeneralExpanded >> m_SymbolExpanded >> m_TimeSpanExpanded >> m_SpareExpanded;
    m_AreaPolygon = ZPolygon2D();
    if (since(1.02))
        in >> m_AreaPolygon;
    in >> m_SpanClasses;
    m_StepClasses = ClassificationParameters();
    if (since(1.07))
        in >> m_StepClasses;
}
