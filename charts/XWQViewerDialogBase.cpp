/*
 * Builds the shared viewer dialog from its designer form, puts the export, save and print actions
 * on pbAction's drop-down menu, and wires every button to a virtual slot. Curve keeping is
 * delegated to XViewerCurves, working on m_Plot, m_Curves and the two active curves. The
 * destructor deletes curves and plot items while m_Plot still exists, and only then hands the
 * freed heap back.
 */
#include "charts/XWQViewerDialogBase.h"

#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XViewerCurves.h"
#include "platform/HeapRetention.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

XWQViewerDialogBase::XWQViewerDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    // setupUi must run first: pbAction, buttonOk and the other widgets used below are created by
    // it.
    setupUi(this);

    // The menu is parented to the button and goes with it.
    auto* menu = new QMenu(pbAction);
    QAction* exportAction = menu->addAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export Data"));
    menu->addSeparator();
    QAction* saveAction = menu->addAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Chart"));
    QAction* printAction = menu->addAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Chart"));
    pbAction->setMenu(menu);

    connect(buttonOk, &QPushButton::clicked, this, &XWQViewerDialogBase::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XWQViewerDialogBase::Options_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XWQViewerDialogBase::Goto_Clicked);
    connect(pbPanto, &QPushButton::clicked, this, &XWQViewerDialogBase::Panto_Clicked);
    connect(printAction, &QAction::triggered, this, &XWQViewerDialogBase::Print_Clicked);
    connect(exportAction, &QAction::triggered, this, &XWQViewerDialogBase::Export_Clicked);
    connect(saveAction, &QAction::triggered, this, &XWQViewerDialogBase::Save_Clicked);
    connect(cbShowDubiousData, &QCheckBox::clicked, this, &XWQViewerDialogBase::ShowDubiousDataClicked);

    cbMeasurementMethod->hide();
    labelMeasurementMethod->hide();
    cbUnit->hide();
    labelUnit->hide();
}

XWQViewerDialogBase::~XWQViewerDialogBase()
{
    // Set before any curve is removed, so code that reads m_Closing during the removals below
    // already sees it.
    m_Closing = true;
    XViewerCurves::removeAllCurves(m_Plot, m_Curves, m_ActiveCurve, m_ActiveSecondaryCurve);
    XViewerCurves::clearPlotItems(m_Plot, m_PlotItems);
    // The two curves kept apart; the zoomer let go of its curves above.
    if (m_ActiveSecondaryCurve == m_ActiveCurve)
        m_ActiveSecondaryCurve = nullptr;
    // Active curves that were in m_Curves are already null here, so only those kept outside the
    // list are deleted; deleting null does nothing.
    delete m_ActiveCurve;
    delete m_ActiveSecondaryCurve;
    HeapRetention::giveBack();
}

QRectF XWQViewerDialogBase::GetDataBoundingRect(int mode)
{
    return XViewerCurves::dataBoundingRect(m_Curves, m_ActiveCurve, mode);
}

void XWQViewerDialogBase::ClearPlotItems()
{
    XViewerCurves::clearPlotItems(m_Plot, m_PlotItems);
}

void XWQViewerDialogBase::RemoveCurrentCurves()
{
    XViewerCurves::removeCurrentCurves(m_Plot, m_Curves, m_ActiveCurve, m_ActiveSecondaryCurve);
}

void XWQViewerDialogBase::RemoveAllCurves()
{
    XViewerCurves::removeAllCurves(m_Plot, m_Curves, m_ActiveCurve, m_ActiveSecondaryCurve);
}

void XWQViewerDialogBase::Replot()
{
    if (!m_Plot)
        return;
    m_Plot->replot();
    if (m_Plot->m_Zoomer)
        m_Plot->m_Zoomer->setZoomBase(true);
}

void XWQViewerDialogBase::languageChange()
{
    retranslateUi(this);
}

void XWQViewerDialogBase::Print_Clicked()
{
    XViewerCurves::printChart(m_Plot, this, QStringLiteral("WQViewerDialog"));
}

void XWQViewerDialogBase::Save_Clicked()
{
    if (m_Plot)
        m_Plot->SaveImage();
}

// Empty defaults. The constructor's connections reach a derived viewer's overrides, since these
// slots are virtual.
void XWQViewerDialogBase::Export_Clicked() {}
void XWQViewerDialogBase::ShowDubiousDataClicked() {}
void XWQViewerDialogBase::Goto_Clicked() {}
void XWQViewerDialogBase::Panto_Clicked() {}
void XWQViewerDialogBase::Options_Clicked() {}
void XWQViewerDialogBase::OK_Clicked() {}
