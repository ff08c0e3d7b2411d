#pragma once

#include "service/WellPerforationData.h"
#include "service/dataRetriever.h"

#include <QList>
#include <QStringList>

// The perforated intervals of a list of wells, asked for in groups of 100 wells. Not cached; the
// records are not cleared before a fetch.
class DBWellPerforationData : public dataRetriever
{
    Q_OBJECT
public:
    static constexpr int GroupSize = 100;

    // The argument is not used.
    explicit DBWellPerforationData(int);
    ~DBWellPerforationData() override;

    // Fetches the intervals of m_WellIDs and emits actionEnds.
    void run() override;
    // Status 5 when every group arrived whole, 4 when the list is empty or any group failed (the
    // intervals of the other groups stay).
    void getAllFields();

    // The wellIDs text of a group: each id simplified, joined by ",".
    static QString groupText(const QStringList& ids);

    QStringList m_WellIDs;                  // filled by the creator before run
    QList<WellPerforationData*> m_Records;  // owned

private:
    // One group's count and pages; false when its count failed, which ends the whole fetch.
    bool fetchGroup(const QString& wellIDs);
};
