#pragma once

#include <QDate>
#include <QObject>

class FindLocationDialog;
class FindStationDialog;
class FindWellDialog;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class RulerDialog;
class XMapTool;
class XSlider;

// The "&View" menu of the main window with its "View" and "Animation" tool
// bars: the three map tools, the four modeless tool dialogs (find well, find
// station, find location, measure), the zooms to the project, the USA and
// the world, and the animation through the current time period: the step
// length, the step's start and end dates, the slider over the period and the
// five play actions. Every change of the time step is stored in the
// application state and announced by DateChanged. The object is a child of
// the main window; the canvas must exist when it is built. The time-step
// rules and the play loops are in ViewMenuSteps.cpp.
class ViewMenu : public QObject
{
    Q_OBJECT
public:
    // Step lengths, the indexes of the time-step box.
    enum StepLength { Day, Month, Quarter, HalfYear, Year, FiveYears, Decade };

    explicit ViewMenu(QMainWindow* window);
    ~ViewMenu() override;

    // Limits both date edits to the range; clearDateRange lifts the limits.
    void setDateRange(const QDate& min, const QDate& max);
    void clearDateRange();
    // Selects a step length without recomputing the step.
    void setTimeStepIndex(int index);
    // Moves the slider to the date, in proportion within the current period
    // (rounded up), without recomputing the step.
    void setTimeSliderPosition(const QDate& date);
    // Makes the span the current step unless it is the current one already
    // (in the edits and the application's time window) and force is false:
    // the application's time window, DateChanged, the edits, the slider and
    // the logo's caption.
    void setTimeStep(const QDate& start, const QDate& end, bool force);
    // Sets the display box without the change handling of a user's click.
    void setDisplayCheckState(int state);
    // Shows the dates in the edits (and puts the slider at the start)
    // without announcing a change.
    void showTimeStep(const QDate& start, const QDate& end);
    // The closing of a project: the find and measure tools unchecked (their
    // dialogs close), the measured lines cleared and the select tool
    // disabled, so that nothing of the closed project stays on the next.
    void resetTools();

    // The step arithmetic of the lengths. The step of the length that holds
    // the date; the end of a step that begins at start (a start moved to the
    // period's first day keeps the step's length in months or years); the
    // step after and the step before the step that begins at start.
    static void stepHolding(int length, const QDate& date, QDate* start, QDate* end);
    static QDate stepEnd(int length, const QDate& start);
    static void nextStep(int length, const QDate& start, QDate* nextStart, QDate* nextEnd);
    static void previousStep(int length, const QDate& start, QDate* previousStart, QDate* previousEnd);

    QMenu* m_Menu;
    QToolBar* m_ViewToolBar;
    QToolBar* m_AnimationToolBar;
    FindLocationDialog* m_FindLocationDialog;
    RulerDialog* m_RulerDialog;
    FindWellDialog* m_FindWellDialog;
    FindStationDialog* m_FindStationDialog;
    QAction* m_PanToolAction;
    QAction* m_ZoomToolAction;
    QAction* m_SelectToolAction;
    QAction* m_ZoomToProjectAction;
    QAction* m_ZoomToUSAAction;
    QAction* m_ZoomToWorldAction;
    QAction* m_FindWellAction;
    QAction* m_FindStationAction;
    QAction* m_FindLocationAction;
    QAction* m_MeasureToolAction;
    QDateEdit* m_StartDateEdit;
    QDateEdit* m_EndDateEdit;
    XSlider* m_TimeSlider;
    QCheckBox* m_DisplayBox;
    QComboBox* m_TimeStepBox;
    QAction* m_BackwardAction;
    QAction* m_StepBackwardAction;
    QAction* m_StopAction;
    QAction* m_StepForwardAction;
    QAction* m_ForwardAction;
    QActionGroup* m_PlayGroup;
    bool m_Stop = false;            // ends the running play loop after its frame

signals:
    void DateChanged(QDate start, QDate end);

public slots:
    void languageChange();
    void viewNavigation();
    void viewZoomIn();
    void viewSelection();
    // The tool toggles: on shows the dialog (find well and find station
    // only while a checked layer holds wells or stations), off closes it.
    void findWell(bool on);
    void findStation(bool on);
    void findLocation(bool on);
    void Ruler(bool on);
    // A dialog closed by its own buttons clears its toggle.
    void findWellDialogClosed();
    void findStationDialogClosed();
    void findLocationDialogClosed();
    void rulerClosed();
    // Plays through the current period until its end (start) or Stop.
    void playForwardSlot();
    void playBackwardSlot();
    // One step; at the period's end (start) the stop flag is set.
    void playStepForwardSlot();
    void playStepBackwardSlot();
    void stopSlot();
    // The step of the chosen length that holds the slider's date, held
    // inside the current period.
    void timeSliderReleasedSlot();
    // While the slider moves: the start of the step under it as a tooltip.
    void timeSliderValueChangedSlot(int value);
    void timeStepLengthChangedSlot(int index);
    void displayTimeStepChangedSlot(int checked);

private:
    // The current period's first and last day: the entry of the main
    // window's time-period box; false when there is none.
    bool currentPeriod(QDate* first, QDate* last) const;
    // The date of the slider's position within the period.
    QDate sliderDate(const QDate& first, const QDate& last) const;
    void useTool(XMapTool* tool, int code, QAction* action);
    void updateLogoCaption();
    // The warning of a refused tool toggle, which then is unchecked.
    void refuseTool(QAction* action, const QString& text);
    // Runs steps in one direction, the frame delay apart, until the stop
    // flag is set; the other direction's actions are disabled meanwhile.
    void play(bool forward);

    QMainWindow* m_Window;
    bool m_Playing = false;         // a play loop runs; a second one is not started
};
