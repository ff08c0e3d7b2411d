#pragma once

#include "charts/SiteQualityReportDialog.h"

class XSWStationItem;
class ZSWStationData;
class SurfaceWaterReportData;
class chartOptions;

extern template class SiteQualityReportDialog<XSWStationItem, ZSWStationData, SurfaceWaterReportData, chartOptions>;

// "Export Surface Water Data": the quality export of a station collection, a workbook with a
// "Stations" sheet and one sheet of quality results per exported station; the choices are kept in
// the collection's quality-export record for the next time.
class XSWQReportDialog
    : public SiteQualityReportDialog<XSWStationItem, ZSWStationData, SurfaceWaterReportData, chartOptions>
{
    Q_OBJECT
public:
    // More analytes than this are refused by the export.
    static constexpr int MaxAnalytes = 200;

    XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags);

    // The names the station layer's callers know the group's GUID and the group box by.
    QString& m_GUIDofAnalyteGroup = m_AnalyteGroupGUID;
    QGroupBox* const groupBox_2 = AnalyteGroupBox;
};
