#pragma once

#include "charts/SiteQualityReportDialog.h"

class XStationItem;
class ZStationData;
class WellReportData;
class chartOptions;

extern template class SiteQualityReportDialog<XStationItem, ZStationData, WellReportData, chartOptions>;

// "Export Groundwater Data": the quality export of a well collection, a workbook with a "Wells"
// sheet and one sheet of quality results per exported well; the choices are kept in the
// collection's quality-export record for the next time.
class XGroundwaterQualityReportDialog
    : public SiteQualityReportDialog<XStationItem, ZStationData, WellReportData, chartOptions>
{
    Q_OBJECT
public:
    // More analytes than this are refused by the export.
    static constexpr int MaxAnalytes = 1000;

    XGroundwaterQualityReportDialog(QWidget* parent, Qt::WindowFlags flags);
};
