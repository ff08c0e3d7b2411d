// The cross-section baseline record: its defaults and its stream form inside
// the well collection's block.
#include "layers/crosssection/CrossSectionBaseline.h"

#include "framework/StreamStateSaver.h"

#include <QDataStream>
#include <QUuid>

namespace {

// Reads a counted list element by element, the way Qt's list reader does
// but without reserving the stored count up front: a damaged count then
// ends in a failed status instead of a huge allocation. The list is left
// empty when an element fails.
template <typename T, typename ReadOne>
void readList(QDataStream& in, QList<T>& list, ReadOne readOne)
{
    const StreamStateSaver state(in);
    list.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        T element;
        readOne(element);
        if (in.status() != QDataStream::Ok) {
            list.clear();
            break;
        }
        list.append(element);
    }
}

} // namespace

CrossSectionBaseline::CrossSectionBaseline()
    : m_id(QUuid::createUuid().toString())
{
}

CrossSectionBaseline::~CrossSectionBaseline() = default;

QDataStream& operator<<(QDataStream& out, const CrossSectionBaseline& b)
{
    out << CrossSectionBaseline::CurrentVersion << b.m_id << b.m_Visible << b.m_Name << b.m_Width
        << b.m_Color << b.m_Comments;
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
    in >> b.m_Version >> b.m_id >> b.m_Visible >> b.m_Name >> b.m_Width >> b.m_Color >> b.m_Comments;
    if (b.m_Version >= 1.01) {
        readList(in, b.m_Vertices, [&in](ZVertex2D& vertex) {
            in >> vertex.m_X >> vertex.m_Y >> vertex.m_WellID;
        });
    } else {
        // Version 1.00 stored plain points: vertices on no well.
        readList(in, b.m_Vertices, [&in](ZVertex2D& vertex) {
            in >> vertex.m_X >> vertex.m_Y;
        });
    }
    in >> b.m_ProfileOutdated;
    readList(in, b.m_GroundProfile, [&in](ZPoint2D& point) { in >> point; });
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
    readList(in, baselines, [&in](CrossSectionBaseline& baseline) { in >> baseline; });
    return in;
}
