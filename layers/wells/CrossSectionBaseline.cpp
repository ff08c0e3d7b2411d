// The cross-section baseline record: its defaults and its stream form inside
// the well collection's block.
#include "layers/wells/CrossSectionBaseline.h"

#include "app/StreamRead.h"

#include <QDataStream>
#include <QUuid>

// Each constructed baseline gets a fresh id; copies keep theirs.
CrossSectionBaseline::CrossSectionBaseline()
    : m_id(QUuid::createUuid().toString())
{
}

CrossSectionBaseline::~CrossSectionBaseline() = default;

QDataStream& operator<<(QDataStream& out, const CrossSectionBaseline& b)
{
    // The field order must match operator>> exactly.
    out << CrossSectionBaseline::CurrentVersion << b.m_id << b.m_Visible << b.m_Name << b.m_Width
        << b.m_Color << b.m_Comments;
    // The vertex count goes out as a 32-bit value, then the vertices; the ground profile below
    // follows the same pattern.
    out << quint32(b.m_Vertices.size());
    for (const ZVertex2D& vertex : b.m_Vertices)
        out << vertex.m_X << vertex.m_Y << vertex.m_WellID;
    out << b.m_ProfileOutdated;
    out << quint32(b.m_GroundProfile.size());
    for (const ZPoint2D& point : b.m_GroundProfile)
        out << point;
    return out;
}

QDataStream& operator>>(QDataStream& in, CrossSectionBaseline& b)
{
    in >> b.m_Version >> b.m_id >> b.m_Visible >> b.m_Name >> b.m_Width;
    StreamRead::color(in, b.m_Color);
    in >> b.m_Comments;
    // The version read first only chooses this vertex format; from 1.01 on, each vertex also
    // carries its well id after x and y.
    if (b.m_Version >= 1.01) {
        StreamRead::list(in, b.m_Vertices, ZPoint2D::StoredBytes, [](QDataStream& stream, ZVertex2D& vertex) {
            stream >> vertex.m_X >> vertex.m_Y >> vertex.m_WellID;
        });
    } else {
        // Version 1.00 stored plain points: vertices on no well.
        StreamRead::list(in, b.m_Vertices, ZPoint2D::StoredBytes, [](QDataStream& stream, ZVertex2D& vertex) {
            stream >> vertex.m_X >> vertex.m_Y;
        });
    }
    in >> b.m_ProfileOutdated;
    StreamRead::list(in, b.m_GroundProfile, ZPoint2D::StoredBytes);
    // Whatever version was read, the baseline now holds the current one, so the next write uses
    // the current format.
    b.m_Version = CrossSectionBaseline::CurrentVersion;
    return in;
}

QDataStream& operator<<(QDataStream& out, const QList<CrossSectionBaseline>& baselines)
{
    out << quint32(baselines.size());
    for (const CrossSectionBaseline& baseline : baselines)
        out << baseline;
    return out;
}

QDataStream& operator>>(QDataStream& in, QList<CrossSectionBaseline>& baselines)
{
    // A baseline begins with its version, a double.
    StreamRead::list(in, baselines, 8);
    return in;
}
