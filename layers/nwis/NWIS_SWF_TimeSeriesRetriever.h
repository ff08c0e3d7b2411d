#pragma once

#include "layers/nwis/NWISTimeSeriesRetriever.h"

// The series downloader of an NWIS stream-station layer: daily flows. Its
// progress shows as soon as a download starts.
class NWIS_SWF_TimeSeriesRetriever : public NWISTimeSeriesRetriever
{
    Q_OBJECT
public:
    explicit NWIS_SWF_TimeSeriesRetriever(ZNWISData* data);
    ~NWIS_SWF_TimeSeriesRetriever() override;

    // The stream-flow viewer's parameter ("cbProperty").
    void Retrieve(QDialog* viewer, const QStringList& siteIDs) override;

protected:
    void showProgress() override;
    void stepProgress() override;
};
