#pragma once

#include <QString>

// The major ions of one sample of a well or surface-water station, as a Piper diagram places it.
// A negative concentration is a missing value.
class SampleResultForPiperDiagram
{
public:
    virtual ~SampleResultForPiperDiagram() = default;

    int SampleID = 0;
    int WellID = 0;                 // the requested site (well or station)
    double SampleDateTime = 0.0;    // milliseconds since 1900-01-01 00:00
    double CACO3 = 0.0;
    double SO4 = 0.0;
    double Cl = 0.0;
    double Ca = 0.0;
    double Mg = 0.0;
    double Na = 0.0;
    double K = 0.0;
    double CO3 = 0.0;
    double HCO3 = 0.0;
    QString Comments;
};
