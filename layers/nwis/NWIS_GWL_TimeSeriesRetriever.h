#pragma once

#include "layers/nwis/NWISTimeSeriesRetriever.h"

// The series downloader of an NWIS well layer: daily groundwater levels and,
// when the level viewer asks for them, field measurements. Its progress
// shows only when a download outlasts the progress dialog's delay.
class NWIS_GWL_TimeSeriesRetriever : public NWISTimeSeriesRetriever
{
    Q_OBJECT
public:
    explicit NWIS_GWL_TimeSeriesRetriever(ZNWISData* data);
    ~NWIS_GWL_TimeSeriesRetriever() override;

    // The level viewer's parameter ("cbProperty") and its "Show Manually
    // Measured Values" box ("cbShowManualValues").
    void Retrieve(QDialog* viewer, const QStringList& siteIDs) override;

protected:
    void showProgress() override;
    void stepProgress() override;
};
