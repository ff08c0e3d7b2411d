#pragma once

#include "ui_XFlowReportDialog.h"

#include <QDate>
#include <QDialog>

class XSWStationItem;
class ZSWStationData;

// "Export Stream Flow Data" / "Export Effluent/Water Supply Data": the
// reporting period of a station collection's flow export. "Export Data"
// writes a workbook with a "Stations" sheet and one sheet of flow values per
// exported station, and keeps the period and the view choice in the
// collection's flow-export record for the next time.
class XFlowReportDialog : public QDialog, public Ui::XFlowReportDialog
{
    Q_OBJECT
public:
    XFlowReportDialog(QWidget* parent, Qt::WindowFlags flags);

    XSWStationItem* m_StationItem = nullptr;    // set by the opener; not owned
    int m_FlowType = 1;                         // 1 stream flow, 2 effluent/water supply

public slots:
    virtual void CreateReportClicked();
    virtual void initialize(int flowtypeid);
    virtual void Cancel_Clicked();
    virtual void Date1Changed(const QDate& date);
    virtual void Date2Changed(const QDate& date);
    virtual void languageChange();

private:
    ZSWStationData* stationData() const;
    // Writes the workbook; false when no book could be made.
    bool exportWorkbook(QString fileName);
};
