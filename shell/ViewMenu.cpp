#include "shell/ViewMenu.h"

#include "app/GAppData.h"
#include "app/GlobalDataView.h"
#include "canvas/VLogo.h"
#include "canvas/VPolyline.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleRubberBandZoom.h"
#include "canvas/XInteractorStyleSelection.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/XSlider.h"
#include "layers/places/RulerDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vtkRenderWindowInteractor.h>

namespace {
constexpr int SliderMaximum = 99999;

QDateEdit* dateEdit(QWidget* parent)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setReadOnly(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}
} // namespace

ViewMenu::ViewMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_ViewToolBar(new QToolBar(window))
    , m_AnimationToolBar(new QToolBar(window))
    , m_RulerDialog(new RulerDialog(window))
    , m_PanToolAction(new QAction(QIcon(QStringLiteral(":/images/hand.png")), QString(), window))
    , m_ZoomToolAction(new QAction(QIcon(QStringLiteral(":/images/zoom.png")), QString(), window))
    , m_SelectToolAction(new QAction(QIcon(QStringLiteral(":/images/selection.png")), QString(), window))
    , m_MeasureToolAction(new QAction(window))
    , m_ZoomToProjectAction(new QAction(window))
    , m_ZoomToUSAAction(new QAction(window))
    , m_ZoomToWorldAction(new QAction(window))
    , m_TimeStepBox(new QComboBox(window))
    , m_TimeSlider(new XSlider(window))
    , m_DisplayBox(new QCheckBox(window))
    , m_StartDateEdit(dateEdit(window))
    , m_EndDateEdit(dateEdit(window))
{
    m_Menu->setObjectName(QStringLiteral("ViewMenu"));
    m_RulerDialog->setModal(false);

    for (QAction* tool : { m_PanToolAction, m_ZoomToolAction, m_SelectToolAction, m_MeasureToolAction })
        tool->setCheckable(true);
    m_PanToolAction->setChecked(true);
    m_SelectToolAction->setEnabled(false);

    const QList<QAction*> entries = { m_PanToolAction, m_ZoomToolAction, m_SelectToolAction, nullptr,
        m_MeasureToolAction, nullptr, m_ZoomToProjectAction, m_ZoomToUSAAction, m_ZoomToWorldAction };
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

    m_TimeStepBox->addItems({ tr("Day"), tr("Month"), tr("Quarter"), tr("6-Month"), tr("Year"), tr("5-Year"),
        tr("Decade") });
    m_TimeStepBox->setCurrentIndex(g_AppData->m_TimeStepIndex);
    m_TimeSlider->setOrientation(Qt::Horizontal);
    m_TimeSlider->setRange(0, SliderMaximum);
    m_TimeSlider->setTickInterval(10000);
    m_TimeSlider->setTickPosition(QSlider::TicksBelow);
    m_TimeSlider->setFixedWidth(100);
    m_DisplayBox->setTristate(true);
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

    m_AnimationToolBar->setObjectName(QStringLiteral("AnimationToolBar"));
    m_AnimationToolBar->setWindowTitle(tr("Animation"));
    m_AnimationToolBar->addWidget(stepLabel);
    m_AnimationToolBar->addWidget(m_TimeStepBox);
    m_AnimationToolBar->addSeparator();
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

    connect(m_DisplayBox, &QCheckBox::stateChanged, this, &ViewMenu::displayTimeStepChangedSlot);
    connect(m_TimeSlider, &XSlider::mouseButtonReleased, this, &ViewMenu::timeSliderReleasedSlot);
    // The new step is computed with the new length before the length is stored.
    connect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeSliderReleasedSlot);
    connect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeStepLengthChangedSlot);
    languageChange();

    connect(m_PanToolAction, &QAction::triggered, this, &ViewMenu::viewNavigation);
    connect(m_ZoomToolAction, &QAction::triggered, this, &ViewMenu::viewZoomIn);
    connect(m_SelectToolAction, &QAction::triggered, this, &ViewMenu::viewSelection);
    XCanvas3D* canvas = g_AppData->m_Canvas;
    connect(m_ZoomToProjectAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToProject);
    connect(m_ZoomToUSAAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToUSA);
    connect(m_ZoomToWorldAction, &QAction::triggered, canvas, &XCanvas3D::ZoomToWorld);
    connect(m_MeasureToolAction, &QAction::toggled, this, &ViewMenu::Ruler);
    connect(m_RulerDialog, &QDialog::finished, this, &ViewMenu::rulerClosed);

    // The measuring lines show their lengths in the ruler dialog while it is
    // open; the map tools measure while the Measure Tool is checked.
    canvas->m_RulerPath->m_RulerDialog = m_RulerDialog;
    canvas->m_RulerLine->m_RulerDialog = m_RulerDialog;
    canvas->m_MeasureToolAction = m_MeasureToolAction;
}

ViewMenu::~ViewMenu()
{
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
        { m_MeasureToolAction, tr("&Measure Tool"), tr("Measure Tool (Ctrl+M)"), QStringLiteral("Ctrl+R") },
    };
    for (const Caption& c : captions) {
        c.action->setText(c.text);
        c.action->setToolTip(c.tip);
        c.action->setShortcut(QKeySequence(c.shortcut));
    }
    for (QAction* zoom : { m_ZoomToProjectAction, m_ZoomToUSAAction, m_ZoomToWorldAction })
        zoom->setWhatsThis(zoom->toolTip());
}

void ViewMenu::useTool(XMapTool* tool, int code, QAction* action)
{
    auto* style = dynamic_cast<vtkInteractorStyle*>(tool);
    if (g_AppData->m_Interactor)
        g_AppData->m_Interactor->SetInteractorStyle(style);
    g_AppData->m_InteractionMode = code;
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

void ViewMenu::Ruler(bool on)
{
    if (on) {
        m_RulerDialog->setWindowTitle(tr("Measure"));
        m_RulerDialog->showNormal();
    } else {
        m_RulerDialog->close();
    }
}

void ViewMenu::rulerClosed()
{
    m_MeasureToolAction->setChecked(false);
}

bool ViewMenu::currentPeriod(QDate* first, QDate* last) const
{
    GlobalDataView* view = g_AppData->m_GlobalDataView;
    QComboBox* box = view ? view->timePeriodBox() : nullptr;
    const int index = box ? box->currentIndex() : -1;
    const QList<ZTimePeriod*>& periods = g_AppData->m_DBTimePeriod.m_TimePeriods;
    if (index < 0 || index >= periods.size())
        return false;
    *first = periods[index]->m_StartDateTime.date();
    *last = periods[index]->m_EndDateTime.date();
    return true;
}

void ViewMenu::setDateRange(const QDate& min, const QDate& max)
{
    m_StartDateEdit->setDateRange(min, max);
    m_EndDateEdit->setDateRange(min, max);
}

void ViewMenu::clearDateRange()
{
    for (QDateEdit* edit : { m_StartDateEdit, m_EndDateEdit }) {
        edit->clearMinimumDate();
        edit->clearMaximumDate();
    }
}

void ViewMenu::setTimeStepIndex(int index)
{
    disconnect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeSliderReleasedSlot);
    m_TimeStepBox->setCurrentIndex(index);
    connect(m_TimeStepBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ViewMenu::timeSliderReleasedSlot);
}

void ViewMenu::setTimeSliderPosition(const QDate& date)
{
    QDate first, last;
    if (!currentPeriod(&first, &last))
        return;
    const qint64 span = first.daysTo(last);
    const qint64 range = m_TimeSlider->maximum() - m_TimeSlider->minimum();
    // Rounded up, so that releasing the slider where it was put finds the
    // date again rather than the day before it. A period of one day puts the
    // slider at its start.
    const qint64 offset = span > 0 ? (first.daysTo(date) * range + span - 1) / span : 0;
    const QSignalBlocker blocker(m_TimeSlider);
    m_TimeSlider->setValue(int(m_TimeSlider->minimum() + offset));
}

void ViewMenu::stepHolding(int length, const QDate& date, QDate* start, QDate* end)
{
    const int year = date.year();
    switch (length) {
    case Day:
        *start = date;
        *end = date;
        return;
    case Month:
        *start = QDate(year, date.month(), 1);
        *end = start->addMonths(1).addDays(-1);
        return;
    case Quarter:
        *start = QDate(year, (date.month() - 1) / 3 * 3 + 1, 1);
        *end = start->addMonths(3).addDays(-1);
        return;
    case HalfYear:
        *start = QDate(year, date.month() <= 6 ? 1 : 7, 1);
        *end = start->addMonths(6).addDays(-1);
        return;
    case FiveYears:
        *start = QDate(year, 1, 1);
        *end = QDate(year + 4, 12, 31);
        return;
    case Decade:
        *start = QDate(year, 1, 1);
        *end = QDate(year + 9, 12, 31);
        return;
    default:
        *start = QDate(year, 1, 1);
        *end = QDate(year, 12, 31);
        return;
    }
}

void ViewMenu::timeSliderReleasedSlot()
{
    QDate first, last;
    if (!currentPeriod(&first, &last))
        return;
    const double fraction = double(m_TimeSlider->value()) / (m_TimeSlider->maximum() - m_TimeSlider->minimum());
    const QDate date = first.addDays(qint64(first.daysTo(last) * fraction));
    const int length = m_TimeStepBox->currentIndex();
    QDate start, end;
    stepHolding(length, date, &start, &end);
    // A step cut at the period's start ends where the step holding its new
    // start ends.
    if (start < first) {
        start = first;
        QDate ignored;
        stepHolding(length, start, &ignored, &end);
    }
    if (end > last)
        end = last;
    setTimeStep(start, end, false);
}

void ViewMenu::timeStepLengthChangedSlot(int index)
{
    g_AppData->m_TimeStepIndex = index;
}

void ViewMenu::displayTimeStepChangedSlot(int checked)
{
    g_AppData->m_AnimationCheckState = checked;
    g_AppData->m_Modified = true;
    updateLogoCaption();
}

void ViewMenu::setDisplayCheckState(int state)
{
    const QSignalBlocker blocker(m_DisplayBox);
    m_DisplayBox->setCheckState(Qt::CheckState(state));
}

void ViewMenu::showTimeStep(const QDate& start, const QDate& end)
{
    m_StartDateEdit->setDate(start);
    m_EndDateEdit->setDate(end);
    setTimeSliderPosition(start);
}

void ViewMenu::setTimeStep(const QDate& start, const QDate& end, bool force)
{
    GAppData& app = *g_AppData;
    // The edits clamp their dates to the period's range, so they alone may
    // show a span that the application's time window does not hold.
    if (!force && m_StartDateEdit->date() == start && m_EndDateEdit->date() == end && app.m_StartDate == start
        && app.m_EndDate == end)
        return;
    // The layers that follow the step redraw without rendering one by one;
    // the caption below renders once.
    const bool renderImmediately = app.m_RenderImmediately;
    app.m_RenderImmediately = false;
    app.m_Modified = true;
    app.m_StartDate = start;
    app.m_EndDate = end;
    emit DateChanged(start, end);
    showTimeStep(start, end);
    app.m_RenderImmediately = renderImmediately;
    updateLogoCaption();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ViewMenu::updateLogoCaption()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    if (canvas && canvas->m_Logo)
        canvas->m_Logo->updateTimePeriodCaption(true);
}
