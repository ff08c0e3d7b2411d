/*
 * Holds one pump and well efficiency test as plain public fields with no behaviour; the virtual
 * destructor lets a derived record be deleted through a pointer to this class.
 */
#pragma once

#include <QString>

// One pump and well efficiency test of a well.
class WellEfficiencyRecord
{
public:
    virtual ~WellEfficiencyRecord() = default;

    int WellID = 0;
    int WellEfficiencyID = 0;
    double TestDate = 0.0;          // milliseconds since 1900-01-01 00:00
    float DischargePressure = 0.0f;
    float StaticLevel = 0.0f;
    float PumpingLevel = 0.0f;
    float FrictionLoss = 0.0f;
    float PumpingRate = 0.0f;
    float KWInput = 0.0f;
    float MotorEfficiency = 0.0f;
    float MotorHP = 0.0f;
    float PumpEfficiency = 0.0f;
    float TotalHead = 0.0f;
    float MotorLoad = 0.0f;
    float OverallEfficiency = 0.0f;
    bool IsDubious = false;
    QString DataTrackingID;
    QString Comments;
};
