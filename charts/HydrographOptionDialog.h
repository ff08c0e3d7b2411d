#pragma once

#include "ui_HydrographOptionDialog.h"

#include <QDialog>
#include <QString>

class chartOptions;

// "Chart Options": the options of a time-series chart (titles, background,
// symbol size, well profile, right-axis curve, x and y ranges with their
// steps, grid lines), edited over one chartOptions record. SetData fills the
// widgets, GetData writes them back; the dialog checks nothing. The form's
// widgets are public, so viewers can enable and refill the right-axis list.
class HydrographOptionDialog : public QDialog, public Ui::HydrographOptionDialog
{
    Q_OBJECT
public:
    // kind "GW" (blanks around it ignored) shows the well-profile switch.
    HydrographOptionDialog(QWidget* parent, const QString& kind, Qt::WindowFlags flags = Qt::WindowFlags());

    double m_PeriodEnd = 0.0;           // project time period, chart seconds
    double m_PeriodStart = 0.0;
    double m_DataXMax = 0.0;            // x extent of the data, chart seconds
    double m_DataXMin = 0.0;
    double m_DataYMin = 0.0;            // extent on the left y axis
    double m_DataYMax = 0.0;
    double m_DataYRightMin = 0.0;       // extent on the right y axis
    double m_DataYRightMax = 0.0;
    QString m_YRightTitle1;             // right-axis titles of choices 1 and 2
    QString m_YRightTitle2;
    QString m_Kind;

public slots:
    virtual void OKClicked();
    // Hides the well-profile switch unless the kind is "GW" and fills the
    // colour pickers with their standard colours.
    virtual void init();
    // Record to widgets; the automatic and synchronised ranges then show
    // the data extents or the time period of the record.
    virtual void SetData(chartOptions* pData);
    // Widgets to record; the data extents and the time period stay as they are.
    virtual void GetData(chartOptions* pData);
    virtual void XRangeModeChanged();
    virtual void YRangeModeChanged();
    virtual void YRightRangeModeChanged();
    virtual void YRightAxisChanged();
    // Keeps the typed right-axis title for the current right-axis choice.
    virtual void PlotTitleYRightChanged();
    virtual void languageChange();
};
