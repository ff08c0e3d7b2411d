#pragma once

#include "service/SampleResultForPiperDiagram.h"
#include "service/dataRetriever.h"

#include <vector>

class ns1__ArrayOfSampleResultForPiperDiagram;

// The major-ion results of every sample of one well (kind 0) or one surface-water station (kind 1)
// that a Piper diagram can place. Not cached; the records are not cleared before a fetch.
class DBPiperDiagramData : public dataRetriever
{
    Q_OBJECT
public:
    enum : int { WellSite = 0, StationSite = 1 };

    // The third argument is not used.
    DBPiperDiagramData(int siteID, int kind, int);

    // Fetches the samples of the site's kind (nothing for another kind) and emits actionEnds.
    void run() override;

    // Whether the sample can be drawn: a time of 0 or more, one of CACO3, HCO3 and CO3 and all of
    // SO4, Cl, Ca, Mg, Na and K at 0 or more.
    static bool isDrawable(const SampleResultForPiperDiagram& sample);

    std::vector<SampleResultForPiperDiagram> m_Records;
    int m_Kind;
    int m_SiteID;

private:
    void getWellSamples();
    void getStationSamples();
    // The count call's operation, then the pages through takePage.
    template <typename CountCall, typename PageCall>
    void fetch(const char* countOperation, const char* pageOperation, CountCall count, PageCall page);
    // Appends the drawable samples of one answer; taken counts every element that arrived.
    bool takePage(const ns1__ArrayOfSampleResultForPiperDiagram* array, int& received, int& taken);
};
