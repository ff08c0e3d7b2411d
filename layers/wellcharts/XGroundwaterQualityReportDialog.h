#pragma once

#include "charts/AnalyteExportDialog.h"

class XStationItem;
class ZStationData;

// "Export Groundwater Data": the quality export of a well collection, a workbook with a "Wells"
// sheet and one sheet of quality results per exported well; the choices are kept in the
// collection's quality-export record for the next time.
class XGroundwaterQualityReportDialog : public AnalyteExportDialog
{
    Q_OBJECT
public:
    // More analytes than this are refused by the export.
    static constexpr int MaxAnalytes = 1000;

    XGroundwaterQualityReportDialog(QWidget* parent, Qt::WindowFlags flags);

    XStationItem* m_StationItem = nullptr;      // set by the opener; not owned

protected:
    bool hasCollection() const override;
    SavedChoices savedChoices() const override;
    void storeChoices(const SavedChoices& choices) override;
    QString chartMethodID() const override;
    double chartStart() const override;
    double chartEnd() const override;
    QStringList exportedSiteIDs() const override;
    void writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                         const ExportWorkbook::Formats& formats) override;
    QStringList siteSheetNames(const QStringList& siteIDs) const override;
    SpreadsheetSheet* addSiteSheet(SpreadsheetBook& book, const QString& name) override;
    void writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID, const AnalyteExportChoice& choice,
                        const ExportWorkbook::Formats& formats) override;

private:
    ZStationData* stationData() const;
};
