/*
 * Writes and reads an analyte group's cached form, passing the id through qint32 so its size in
 * the stream is fixed.
 */
#include "service/AnalyteGroup.h"

#include <QDataStream>

AnalyteGroup::AnalyteGroup() = default;

AnalyteGroup::~AnalyteGroup() = default;

void AnalyteGroup::write(QDataStream& out) const
{
    out << m_Version << qint32(AnalyteGroupID) << Name << GUID << comments;
}

void AnalyteGroup::read(QDataStream& in)
{
    qint32 id = 0;
    in >> m_Version >> id >> Name >> GUID >> comments;
    AnalyteGroupID = id;
}
