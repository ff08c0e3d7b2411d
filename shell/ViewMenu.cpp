// The View menu's construction, its map tools and the toggles of its four
// tool dialogs.
#include "shell/ViewMenu.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "canvas/RulerDialog.h"
#include "canvas/VLogo.h"
#include "canvas/VPolyline.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleRubberBandZoom.h"
#include "canvas/XInteractorStyleSelection.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/XSlider.h"
#include "shell/FindLocationDialog.h"
#include "shell/FindStationDialog.h"
#include "shell/FindWellDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vtkRenderWindowInteractor.h>

namespace {
// A range of 0 to 99999 with a tick every 10000 gives ten tick intervals below the slider.
constexpr int SliderMaximum = 99999;
// A tool window with title, system menu and close button.
const Qt::WindowFlags RulerFlags(0x800300b);

// Read-only and without arrows, because the dates only display the current time step; both start
// at today.
QDateEdit* dateEdit(QWidget* parent)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setReadOnly(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

// Created without text; languageChange supplies the text, tip and shortcut.
QAction* toolAction(const QString& icon, QWidget* parent, bool checkable)
{
    auto* a = new QAction(QIcon(icon), QString(), parent);
    a->setCheckable(checkable);
    return a;
}
} // namespace

// Every widget, dialog and action is parented to the window, which owns and deletes them, and the
// menu itself is also the window's child. g_AppData and its canvas must exist before construction,
// because both are used below without a check.
ViewMenu::ViewMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_ViewToolBar(new QToolBar(window))
    , m_AnimationToolBar(new QToolBar(window))
    , m_FindLocationDialog(new FindLocationDialog(window))
    , m_RulerDialog(new RulerDialog(window, RulerFlags))
    , m_FindWellDialog(new FindWellDialog(window))
    , m_FindStationDialog(new FindStationDialog(window))
    , m_PanToolAction(toolAction(QStringLiteral(":/images/handtool.png"), window, true))
    , m_ZoomToolAction(toolAction(QStringLiteral(":/images/zoomtool.png"), window, true))
    , m_SelectToolAction(new QAction(window))
    , m_ZoomToProjectAction(toolAction(QStringLiteral(":/images/zoomextent.png"), window, false))
    , m_ZoomToUSAAction(toolAction(QStringLiteral(":/images/usa.png"), window, false))
    , m_ZoomToWorldAction(toolAction(QStringLiteral(":/images/world.png"), window, false))
    , m_FindWellAction(toolAction(QStringLiteral(":/images/searchwells.png"), window, true))
    , m_FindStationAction(toolAction(QStringLiteral(":/images/searchstations.png"), window, true))
    , m_FindLocationAction(toolAction(QStringLiteral(":/images/locator.png"), window, true))
    , m_MeasureToolAction(toolAction(QStringLiteral(":/images/ruler.png"), window, true))
    , m_StartDateEdit(dateEdit(window))
    , m_EndDateEdit(dateEdit(window))
    , m_TimeSlider(new XSlider(window))
    , m_DisplayBox(new QCheckBox(window))
    , m_TimeStepBox(new QComboBox(window))
    , m_BackwardAction(toolAction(QStringLiteral(":/images/backward.png"), window, true))
    , m_StepBackwardAction(toolAction(QStringLiteral(":/images/stepbackward.png"), window, true))
    , m_StopAction(toolAction(QStringLiteral(":/images/stopplaying.png"), window, true))
    , m_StepForwardAction(toolAction(QStringLiteral(":/images/stepforward.png"), window, true))
    , m_ForwardAction(toolAction(QStringLiteral(":/images/forward.png"), window, true))
    , m_PlayGroup(new QActionGroup(window))
    , m_Window(window)
{
    m_Menu->setObjectName(QStringLiteral("ViewMenu"));
    // Only the location and ruler dialogs are initialized once here; the well and station dialogs
    // are initialized each time their tool is turned on.
    m_FindLocationDialog->initialize();
    m_RulerDialog->initialize();
    // Non-modal, so the map stays usable while a tool dialog is open.
    for (QDialog* dialog : std::initializer_list<QDialog*> { m_FindLocationDialog, m_RulerDialog, m_FindWellDialog,
             m_FindStationDialog })
        dialog->setModal(false);

    // The selection icon has a separate disabled image. The tool starts disabled, and resetTools
    // disables it again.
    QIcon selectIcon;
    selectIcon.addFile(QStringLiteral(":/images/selectionTool.png"), QSize(), QIcon::Normal, QIcon::On);
    selectIcon.addFile(QStringLiteral(":/images/selectionTool.png"), QSize(), QIcon::Normal, QIcon::Off);
    selectIcon.addFile(QStringLiteral(":/images/selection_disabled.png"), QSize(), QIcon::Disabled, QIcon::On);
    m_SelectToolAction->setIcon(selectIcon);
    m_SelectToolAction->setCheckable(true);
    // Pan starts checked as the active map tool.
    m_PanToolAction->setChecked(true);
    m_SelectToolAction->setEnabled(false);

    // A null entry stands for a separator in both the menu and the tool bar, which keeps the two
    // in the same order.
    const QList<QAction*> entries = { m_PanToolAction, m_ZoomToolAction, m_SelectToolAction, nullptr,
        m_FindWellAction, m_FindStationAction, m_FindLocationAction, m_MeasureToolAction, nullptr,
        m_ZoomToProjectAction, m_ZoomToUSAAction, m_ZoomToWorldAction };
    m_ViewToolBar->setObjectName(QStringLiteral("ViewToolBar"));
    for (QAction* entry : entries) {
        if (entry) {
            m_Menu->addAction(entry);
            m_ViewToolBar->addAction(entry);
        } else {
            m_Menu->addSeparator();
            m_ViewToolBar->addSeparator();
        }
    }
    window->addToolBar(m_ViewToolBar);

    // The order must match the indices stored in m_TimeStepIndex: 0 is Day and 6 is Decade.
    m_TimeStepBox->addItems({ tr("Day"), tr("Month"), tr("Quarter"), tr("6-Month"), tr("Year"), tr("5-Year"),
        tr("Decade") });
    m_TimeStepBox->setCurrentIndex(g_AppData->m_TimeStepIndex);
    m_TimeSlider->setOrientation(Qt::Horizontal);
    m_TimeSlider->setRange(0, SliderMaximum);
    m_TimeSlider->setTickInterval(10000);
    m_TimeSlider->setTickPosition(QSlider::TicksBelow);
    m_TimeSlider->setFixedWidth(100);
    m_DisplayBox->setTristate(true);
    // The stored integer is cast straight to a check state, so 0, 1 and 2 mean unchecked,
    // partially checked and checked.
    m_DisplayBox->setCheckState(Qt::CheckState(g_AppData->m_AnimationCheckState));

    const QString stepTip = tr("This is the length of an animation time step");
    auto* stepLabel = new QLabel(tr("Time Step: "), window);
    stepLabel->setToolTip(stepTip);
    m_TimeStepBox->setToolTip(stepTip);
    m_DisplayBox->setToolTip(tr("Check this box to display the time step on the map.\n"
                                "White if checked; black if partially checked."));
    m_StartDateEdit->setToolTip(tr("Start date of the current time step"));
    m_EndDateEdit->setToolTip(tr("End date of the current time step"));
    auto* spacer = new QWidget(window);
    spacer->setFixedWidth(6);

    const struct {
        QAction* action;
        QString text;
    } plays[] = { { m_BackwardAction, tr("Backward") }, { m_StepBackwardAction, tr("Step backward") },
        { m_StopAction, tr("Stop") }, { m_StepForwardAction, tr("Step forward") }, { m_ForwardAction, tr("Forward") } };
    // Exclusive: checking one play action unchecks the others, so at most one play mode is shown
    // as active.
    m_PlayGroup->setExclusive(true);
    m_AnimationToolBar->setObjectName(QStringLiteral("AnimationToolBar"));
    m_AnimationToolBar->setWindowTitle(tr("Animation"));
    m_AnimationToolBar->addWidget(stepLabel);
    m_AnimationToolBar->addWidget(m_TimeStepBox);
    m_AnimationToolBar->addSeparator();
    for (const auto& play : plays) {
        play.action->setText(play.text);
        m_PlayGroup->addAction(play.action);
        m_AnimationToolBar->addAction(play.action);
    }
    m_AnimationToolBar->addWidget(m_TimeSlider);
    m_AnimationToolBar->addSeparator();
    m_AnimationToolBar->addWidget(m_DisplayBox);
    m_AnimationToolBar->addWidget(spacer);
    m_AnimationToolBar->addWidget(m_StartDateEdit);
    m_AnimationToolBar->addWidget(new QLabel(tr(" to "), window));
    m_AnimationToolBar->addWidget(m_EndDateEdit);
    // The time controls take a tool-bar row of their own.
    window->addToolBarBreak();
    window->addToolBar(m_AnimationToolBar);

    connect(m_ForwardAction, &QAction::triggered, this, &ViewMenu::playForwardSlot);
    connect(m_StepForwardAction, &QAction::triggered, this, &ViewMenu::playStepForwardSlot);
    connect(m_StopAction, &QAction::triggered, this, &ViewMenu::stopSlot);
    connect(m_StepBackwardAction, &QAction::triggered, this, &ViewMenu::playStepBackwardSlot);
    connect(m_BackwardAction, &QAction::triggered, this, &ViewMenu::playBackwardSlot);
    connect(m_DisplayBox, &QCheckBox::stateChanged, this, &ViewMenu::displayTimeStepChangedSlot);
    connect(m_TimeSlider, &XSlider::valueChanged, this, &ViewMenu::timeSliderValueChangedSlot);
    connect(m_TimeSlider, &XSlider::mouseButtonReleased, this, &ViewMenu::timeSliderReleasedSlot);
    // The new step is computed with the new length before the length is stored.
    connect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeSliderReleasedSlot);
    // Qt calls the slots of one signal in the order they were connected, so this connection must
    // stay after the one above.
    connect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeStepLengthChangedSlot);
    // Called here so the actions have their texts, tips and shortcuts before the menu is first
    // shown.
    languageChange();

    connect(m_PanToolAction, &QAction::triggered, this, &ViewMenu::viewNavigation);
    connect(m_ZoomToolAction, &QAction::triggered, this, &ViewMenu::viewZoomIn);
    connect(m_SelectToolAction, &QAction::triggered, this, &ViewMenu::viewSelection);
    XCanvas3D* canvas = g_AppData->m_Canvas;
    // The zoom actions call the canvas directly and do not change the active tool.
    connect(m_ZoomToProjectAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToProject);
    connect(m_ZoomToUSAAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToUSA);
    connect(m_ZoomToWorldAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToWorld);
    // These use toggled rather than triggered, so a setChecked(false) from code also reaches the
    // slot and closes the dialog.
    connect(m_FindWellAction, &QAction::toggled, this, &ViewMenu::findWell);
    connect(m_FindStationAction, &QAction::toggled, this, &ViewMenu::findStation);
    connect(m_FindLocationAction, &QAction::toggled, this, &ViewMenu::findLocation);
    connect(m_MeasureToolAction, &QAction::toggled, this, &ViewMenu::Ruler);
    // When a dialog closes itself, its closed signal unchecks the matching action, so the tool bar
    // and the dialog agree.
    connect(m_FindLocationDialog, &FindLocationDialog::closed, this, &ViewMenu::findLocationDialogClosed);
    connect(m_RulerDialog, &RulerDialog::closed, this, &ViewMenu::rulerClosed);
    connect(m_FindWellDialog, &FindWellDialog::closed, this, &ViewMenu::findWellDialogClosed);
    connect(m_FindStationDialog, &FindStationDialog::closed, this, &ViewMenu::findStationDialogClosed);

    // The measuring lines show their lengths in the ruler dialog while it is
    // open; the map tools measure while the Measure Tool is checked.
    canvas->m_RulerPath->m_RulerDialog = m_RulerDialog;
    canvas->m_RulerLine->m_RulerDialog = m_RulerDialog;
    canvas->m_MeasureToolAction = m_MeasureToolAction;
}

// Clears only the canvas pointers that still point to this menu's ruler dialog and measure action;
// pointers set by anything else are left alone. The checks on g_AppData and its canvas keep the
// destructor from relying on either still existing.
ViewMenu::~ViewMenu()
{
    // A play loop still running sees the flag after its frame.
    m_Stop = true;
    if (g_AppData && g_AppData->m_Canvas) {
        XCanvas3D* canvas = g_AppData->m_Canvas;
        if (canvas->m_MeasureToolAction == m_MeasureToolAction)
            canvas->m_MeasureToolAction = nullptr;
        if (canvas->m_RulerPath->m_RulerDialog == m_RulerDialog)
            canvas->m_RulerPath->m_RulerDialog = nullptr;
        if (canvas->m_RulerLine->m_RulerDialog == m_RulerDialog)
            canvas->m_RulerLine->m_RulerDialog = nullptr;
    }
}

void ViewMenu::languageChange()
{
    m_Menu->setTitle(tr("&View"));
    m_ViewToolBar->setWindowTitle(tr("View"));
    struct Caption {
        QAction* action;
        QString text;
        QString tip;
        QString shortcut;
    };
    const Caption captions[] = {
        { m_PanToolAction, tr("&Pan Tool"), tr("Pan Tool (Ctrl+P)"), QStringLiteral("Ctrl+P") },
        { m_ZoomToolAction, tr("&Zoom Tool"), tr("Zoom Tool (Ctrl+Z)"), QStringLiteral("Ctrl+Z") },
        { m_SelectToolAction, tr("Select &Tool"), tr("Select Tool (Ctrl+T)"), QStringLiteral("Ctrl+T") },
        { m_ZoomToProjectAction, tr("Zoom to &Project"), tr("Zoom to Project"), QString() },
        { m_ZoomToUSAAction, tr("Zoom to &USA"), tr("Zoom to USA"), QString() },
        { m_ZoomToWorldAction, tr("Zoom to &World"), tr("Zoom to World"), QString() },
        { m_FindWellAction, tr("Find &Well Tool"), tr("Find Well Tool (Ctrl+W)"), QStringLiteral("Ctrl+W") },
        { m_FindStationAction, tr("Find &Station Tool"), tr("Find Station Tool (Ctrl+F)"), QStringLiteral("Ctrl+F") },
        { m_FindLocationAction, tr("Find &Location Tool"), tr("Find Location Tool (Ctrl+L)"),
            QStringLiteral("Ctrl+L") },
        // The tip names the shortcut the tool had before it became Ctrl+R.
        { m_MeasureToolAction, tr("&Measure Tool"), tr("Measure Tool (Ctrl+M)"), QStringLiteral("Ctrl+R") },
    };
    // An empty shortcut text gives an empty key sequence, so the three zoom actions get no
    // shortcut.
    for (const Caption& c : captions) {
        c.action->setText(c.text);
        c.action->setToolTip(c.tip);
        c.action->setShortcut(QKeySequence(c.shortcut));
    }
    // Runs after the loop so that each zoom's What's This text is the translated tip just set.
    for (QAction* zoom : { m_ZoomToProjectAction, m_ZoomToUSAAction, m_ZoomToWorldAction })
        zoom->setWhatsThis(zoom->toolTip());
}

// tool must also be a vtkInteractorStyle, because the cast result is used without a null check.
// Without an interactor the style is not installed, but the mode and the check marks still change.
// The three tool actions are kept mutually exclusive by hand here, because they belong to no
// action group; for example, viewZoomIn checks Zoom and unchecks Pan and Select.
void ViewMenu::useTool(XMapTool* tool, int code, QAction* action)
{
    auto* style = dynamic_cast<vtkInteractorStyle*>(tool);
    if (g_AppData->m_Interactor)
        g_AppData->m_Interactor->SetInteractorStyle(style);
    // The mode codes are 0 for pan, 1 for zoom and 2 for selection, as the three view slots pass
    // them.
    g_AppData->m_InteractionMode = code;
    // Unknown makes the tool work out its cursor again on the next mouse move.
    tool->m_CursorState = XMapTool::Unknown;
    // One move sets the tool's cursor at once.
    if (style->GetInteractor())
        style->OnMouseMove();
    m_PanToolAction->setChecked(action == m_PanToolAction);
    m_ZoomToolAction->setChecked(action == m_ZoomToolAction);
    m_SelectToolAction->setChecked(action == m_SelectToolAction);
}

void ViewMenu::viewNavigation()
{
    useTool(g_AppData->m_Canvas->m_TrackballStyle, 0, m_PanToolAction);
}

void ViewMenu::viewZoomIn()
{
    useTool(g_AppData->m_Canvas->m_RubberBandStyle, 1, m_ZoomToolAction);
}

void ViewMenu::viewSelection()
{
    useTool(g_AppData->m_Canvas->m_SelectionStyle, 2, m_SelectToolAction);
}

// Unchecking the action emits toggled(false), so the find slot runs again with on false and closes
// the dialog, which had not been shown.
void ViewMenu::refuseTool(QAction* action, const QString& text)
{
    XPrompt::warning(m_Window, g_AppData->m_ApplicationName, text, QMessageBox::Ok);
    action->setChecked(false);
}

void ViewMenu::findWell(bool on)
{
    if (!on) {
        m_FindWellDialog->close();
        return;
    }
    // The tool opens only when the checked layer holds sites; otherwise the warning appears and
    // the action is unchecked.
    if (!m_FindWellDialog->checkedLayerHoldsSites()) {
        refuseTool(m_FindWellAction, tr("No wells have been added to the display yet. \nPlease add wells first!"));
        return;
    }
    // Initialized and filled again on each opening, so the list reflects the layers as they are at
    // that moment.
    m_FindWellDialog->initialize();
    m_FindWellDialog->SetupWellList();
    m_FindWellDialog->showNormal();
}

void ViewMenu::findStation(bool on)
{
    if (!on) {
        m_FindStationDialog->close();
        return;
    }
    if (!m_FindStationDialog->checkedLayerHoldsSites()) {
        refuseTool(m_FindStationAction,
            tr("No stations have been added to the display yet. \nPlease add stations first!"));
        return;
    }
    m_FindStationDialog->initialize();
    m_FindStationDialog->SetupStationList();
    m_FindStationDialog->showNormal();
}

void ViewMenu::findLocation(bool on)
{
    if (on) {
        // setValue runs before each showing, so the dialog opens with fresh values.
        m_FindLocationDialog->setValue();
        m_FindLocationDialog->showNormal();
    } else {
        m_FindLocationDialog->close();
    }
}

void ViewMenu::Ruler(bool on)
{
    if (on) {
        // The title is set again on every opening.
        m_RulerDialog->setWindowTitle(tr("Measure"));
        m_RulerDialog->showNormal();
    } else {
        m_RulerDialog->close();
    }
}

void ViewMenu::resetTools()
{
    // Unchecking emits toggled(false), which closes each of the four dialogs. The ruler's
    // measurement is then cleared and the select tool disabled.
    for (QAction* tool : { m_MeasureToolAction, m_FindLocationAction, m_FindWellAction, m_FindStationAction })
        tool->setChecked(false);
    m_RulerDialog->clearClicked();
    m_SelectToolAction->setEnabled(false);
}

// These four closed handlers keep each check mark in step when a dialog is closed by its own
// window button.
void ViewMenu::findWellDialogClosed()
{
    m_FindWellAction->setChecked(false);
}

void ViewMenu::findStationDialogClosed()
{
    m_FindStationAction->setChecked(false);
}

void ViewMenu::findLocationDialogClosed()
{
    m_FindLocationAction->setChecked(false);
}

void ViewMenu::rulerClosed()
{
    m_MeasureToolAction->setChecked(false);
}

void ViewMenu::displayTimeStepChangedSlot(int checked)
{
    // The check state is stored as its integer and the application state is marked modified before
    // the logo caption is refreshed.
    g_AppData->m_AnimationCheckState = checked;
    g_AppData->m_Modified = true;
    updateLogoCaption();
}

void ViewMenu::setDisplayCheckState(int state)
{
    // Signals are blocked, so setting the state from outside does not mark the application state
    // modified or store the value again.
    const QSignalBlocker blocker(m_DisplayBox);
    m_DisplayBox->setCheckState(Qt::CheckState(state));
}

void ViewMenu::updateLogoCaption()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    // The canvas or its logo may be absent, and then nothing is refreshed.
    if (canvas && canvas->m_Logo)
        canvas->m_Logo->updateTimePeriodCaption(true);
}
