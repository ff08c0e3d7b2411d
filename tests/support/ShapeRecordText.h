#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ShapeRecord;

// Shape records as lines of text that tests compare: "#<number> <type>",
// then the point's coordinates, or for parts and point sets the part starts,
// the point count, the box and the ranges of elevations and measures
// ("none" without measures), then the content length ("len=").
class ShapeRecordText
{
public:
    ShapeRecordText() = delete;

    // With points, the coordinates of every point of parts and point sets
    // follow the box.
    static QString describe(const ShapeRecord& record, bool withPoints = false);
    static QStringList describeAll(const std::vector<std::unique_ptr<ShapeRecord>>& records, bool withPoints = false);
};
