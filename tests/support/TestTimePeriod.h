#pragma once

#include <vector>

class GAppData;
class ZTimePeriod;

// Time periods the tests add to the application state's list.
class TestTimePeriod
{
public:
    // A period from start to end (milliseconds since the epoch) under that id, owned by the list.
    static ZTimePeriod* add(GAppData& app, int id, double startMilliseconds, double endMilliseconds);
    // A period from 0 up to the middle one of the dates, which it includes; inPeriod counts the
    // dates it holds.
    static ZTimePeriod* addUpToMiddle(GAppData& app, int id, std::vector<double> dates, int* inPeriod);
};
