#pragma once

#include <QString>

class QDataStream;

// One analyte group: a named set of water-quality analytes.
class AnalyteGroup
{
public:
    AnalyteGroup();
    virtual ~AnalyteGroup();

    // The cached form: version, id, name, GUID, comments.
    void write(QDataStream& out) const;
    void read(QDataStream& in);

    int AnalyteGroupID = 0;
    QString GUID;
    QString Name;
    QString comments;
    QString m_Version = QStringLiteral("1.0");
};
