#pragma once

#include <QString>

// One water sample of one well or station as a Stiff pattern map draws it:
// the major-ion concentrations in mg/L, the station's map position and name,
// and the results of the ion- and TDS-balance tests.
class SampleResultForStiffDiagram
{
public:
    SampleResultForStiffDiagram() = default;
    SampleResultForStiffDiagram(const SampleResultForStiffDiagram&) = default;
    SampleResultForStiffDiagram& operator=(const SampleResultForStiffDiagram&) = default;
    virtual ~SampleResultForStiffDiagram();

    int m_SampleID = 0;
    int m_StationID = 0;        // well id or surface-water station id
    double m_SampleDate = 0.0;  // seconds since 1900-01-01 00:00 (XUtility::dateTimeToSeconds)
    double m_Alkalinity = 0.0;  // as CaCO3
    double m_Sulfate = 0.0;
    double m_Chloride = 0.0;
    double m_Calcium = 0.0;
    double m_Magnesium = 0.0;
    double m_Sodium = 0.0;
    double m_Potassium = 0.0;
    double m_Carbonate = 0.0;
    double m_Bicarbonate = 0.0;
    double m_TDS = -1.0;        // measured dissolved solids; -1 when none was returned
    double m_Fluoride = 0.0;
    double m_NitrateN = 0.0;    // nitrate as nitrogen
    double m_Silica = 0.0;
    double m_X = 0.0;           // station position in map coordinates
    double m_Y = 0.0;
    bool m_IonBalanceOK = false;
    bool m_TDSBalanceOK = false;
    QString m_StationName;
    bool m_Drawn = true;        // the pattern is on the map; rewritten by every build of the visual
};
