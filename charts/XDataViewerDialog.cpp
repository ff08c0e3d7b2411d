/*
 * Sets up the bottom row shared by the site viewers: a More Actions menu, display check boxes,
 * navigation buttons and a close button, all wired to virtual slots. The base keeps the curve and
 * plot-item lists and passes clearing, bounding and removal to the XViewerCurves helpers. Chart
 * drawing, site operations and most button actions are left empty for each viewer to supply. On
 * destruction it returns freed heap memory to the system.
 */
#include "charts/XDataViewerDialog.h"

#include "charts/XPlotCurve.h"
#include "charts/XTimeSeriesPlot.h"
#include "charts/XViewerCurves.h"
#include "platform/HeapRetention.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include <qwt_symbol.h>

XDataViewerDialog::XDataViewerDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);

    // The menu is parented to the action button, so it is deleted with it; its three entries carry
    // the export, save and print actions.
    auto* menu = new QMenu(pbAction);
    QAction* exportAction = menu->addAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export Data"));
    QAction* saveAction = menu->addAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Chart"));
    QAction* printAction = menu->addAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Chart"));
    pbAction->setMenu(menu);

    connect(printAction, &QAction::triggered, this, &XDataViewerDialog::Print_Clicked);
    connect(exportAction, &QAction::triggered, this, &XDataViewerDialog::Export_Clicked);
    connect(saveAction, &QAction::triggered, this, &XDataViewerDialog::Save_Clicked);
    connect(cbShowDubiousData, &QCheckBox::clicked, this, &XDataViewerDialog::ShowDubiousDataClicked);
    connect(cbShowEDDMarks, &QCheckBox::clicked, this, &XDataViewerDialog::ShowEDDMarksClicked);
    connect(cbShowDynamicWL, &QCheckBox::clicked, this, &XDataViewerDialog::ShowDynamicWLClicked);
    connect(buttonOk, &QPushButton::clicked, this, &XDataViewerDialog::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XDataViewerDialog::Options_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XDataViewerDialog::Goto_Clicked);
    connect(pbPanto, &QPushButton::clicked, this, &XDataViewerDialog::Panto_Clicked);

    // These four controls start hidden, and nothing in the base shows them again.
    cbShowDynamicWL->hide();
    cbShowEDDMarks->hide();
    progressBar->hide();
    progressLabel->hide();
}

XDataViewerDialog::~XDataViewerDialog()
{
    // Set before anything else, so that callbacks raised while the children are torn down can see
    // that the dialog is closing.
    m_Closing = true;
    // The chart and its curves go with the dialog's children, before the posted trim runs.
    HeapRetention::giveBack();
}

int XDataViewerDialog::toQwtSymbolStyle(int symbol)
{
    // Maps the program's symbol choice numbers onto Qwt styles. For example, 4 gives Star2 and 7
    // gives DTriangle, while 0 and 9 both give NoSymbol.
    switch (symbol) {
    case 1:
        return QwtSymbol::Ellipse;
    case 2:
        return QwtSymbol::Rect;
    case 3:
        return QwtSymbol::Diamond;
    case 4:
        return QwtSymbol::Star2;
    case 5:
        return QwtSymbol::Hexagon;
    case 6:
        return QwtSymbol::Triangle;
    case 7:
        return QwtSymbol::DTriangle;
    case 8:
        return QwtSymbol::XCross;
    default:
        return QwtSymbol::NoSymbol;
    }
}

// The site-level operations do nothing here; each viewer gives them its chart.
void XDataViewerDialog::UpdateAxisScales() {}
void XDataViewerDialog::RemoveCurves(QStringList) {}
void XDataViewerDialog::RemoveCurve(QString) {}
void XDataViewerDialog::ReplotAndResetZoom() {}
XPlotCurve* XDataViewerDialog::PlotWell(QString)
{
    return nullptr;
}
void XDataViewerDialog::UpdateChart() {}
void XDataViewerDialog::SetupControlTable(QWidget*) {}
void XDataViewerDialog::PopulateControlTable() {}
bool XDataViewerDialog::SetCurrentRowOnControlTable(QString)
{
    return false;
}
void XDataViewerDialog::RefreshChart() {}

// Clears the extra plot items through the shared helper, using this dialog's plot and item list.
void XDataViewerDialog::ClearPlotItems()
{
    XViewerCurves::clearPlotItems(m_Plot, m_PlotItems);
}

QRectF XDataViewerDialog::GetDataBoundingRect(int mode)
{
    return XViewerCurves::dataBoundingRect(m_Curves, m_ActiveCurve, mode);
}

void XDataViewerDialog::RemoveCurrentCurves()
{
    XViewerCurves::removeCurrentCurves(m_Plot, m_Curves, m_ActiveCurve, m_ActiveSecondaryCurve);
}

void XDataViewerDialog::RemoveAllCurves()
{
    XViewerCurves::removeAllCurves(m_Plot, m_Curves, m_ActiveCurve, m_ActiveSecondaryCurve);
}

void XDataViewerDialog::setPlotSize() {}

void XDataViewerDialog::Print_Clicked()
{
    XViewerCurves::printChart(m_Plot, this, QStringLiteral("DataViewerDialog"));
}

void XDataViewerDialog::Save_Clicked()
{
    // Nothing is saved until a viewer has created m_Plot.
    if (m_Plot)
        m_Plot->SaveImage();
}

// These slots are wired in the constructor but do nothing in the base; because they are virtual, a
// viewer can give them an action.
void XDataViewerDialog::Export_Clicked() {}
void XDataViewerDialog::ShowDubiousDataClicked() {}
void XDataViewerDialog::ShowEDDMarksClicked() {}
void XDataViewerDialog::ShowDynamicWLClicked() {}
void XDataViewerDialog::Goto_Clicked() {}
void XDataViewerDialog::Panto_Clicked() {}
void XDataViewerDialog::Options_Clicked() {}
void XDataViewerDialog::OK_Clicked() {}

void XDataViewerDialog::languageChange()
{
    // Re-applies the texts of the generated form.
    retranslateUi(this);
}
