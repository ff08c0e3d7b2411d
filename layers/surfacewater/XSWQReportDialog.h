#pragma once

#include "charts/AnalyteExportDialog.h"

class XSWStationItem;
class ZSWStationData;

// "Export Surface Water Data": the quality export of a station collection, a workbook with a
// "Stations" sheet and one sheet of quality results per exported station; the choices are kept in
// the collection's quality-export record for the next time.
class XSWQReportDialog : public AnalyteExportDialog
{
    Q_OBJECT
public:
    // More analytes than this are refused by the export.
    static constexpr int MaxAnalytes = 200;

    XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags);

    XSWStationItem* m_StationItem = nullptr;    // set by the opener; not owned
    // The names the station layer's callers know the group's GUID and the group box by.
    QString& m_GUIDofAnalyteGroup = m_AnalyteGroupGUID;
    QGroupBox* const groupBox_2 = AnalyteGroupBox;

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
    ZSWStationData* stationData() const;
};
