#pragma once

#include "service/QualityResultRecord.h"

#include <QString>

class QDataStream;
class ServicePageReader;

// One result of one analyte in a sample of a surface-water station. AuxCode is the attention flag:
// non-zero marks the result in the quality viewer.
class SWQRecord : public QualityResultRecord
{
public:
    QString Version = QStringLiteral("1.01");
    // MeasurementMethod since 1.01.

    // One record of a GetSWQRecordsGZip2 page, for the analyte asked for.
    void readPage(ServicePageReader& page, int analyteID);
    // The cached form (the version text first); the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
