#pragma once

#include <QDate>
#include <QObject>

class QAction;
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
// bars: the three map tools, the Measure Tool and its ruler dialog, the zooms
// to the project, the USA and the world, and the current time step of the
// animation (its length, its start and end dates and the slider over the
// current time period). Every change of the time step is stored in the
// application state and announced by DateChanged. The object is a child of
// the main window; the canvas must exist when it is built.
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
    // (in the edits and the application's time window) and force is false: the application's time window, DateChanged, the edits,
    // the slider and the logo's caption.
    void setTimeStep(const QDate& start, const QDate& end, bool force);
    // Sets the display box without the change handling of a user's click.
    void setDisplayCheckState(int state);
    // Shows the dates in the edits (and puts the slider at the start)
    // without announcing a change.
    void showTimeStep(const QDate& start, const QDate& end);

    // The step of the length that holds the date.
    static void stepHolding(int length, const QDate& date, QDate* start, QDate* end);

    QMenu* m_Menu;
    QToolBar* m_ViewToolBar;
    QToolBar* m_AnimationToolBar;
    RulerDialog* m_RulerDialog;
    QAction* m_PanToolAction;
    QAction* m_ZoomToolAction;
    QAction* m_SelectToolAction;
    QAction* m_MeasureToolAction;
    QAction* m_ZoomToProjectAction;
    QAction* m_ZoomToUSAAction;
    QAction* m_ZoomToWorldAction;
    QComboBox* m_TimeStepBox;
    XSlider* m_TimeSlider;
    QCheckBox* m_DisplayBox;
    QDateEdit* m_StartDateEdit;
    QDateEdit* m_EndDateEdit;

signals:
    void DateChanged(QDate start, QDate end);

public slots:
    void languageChange();
    void viewNavigation();
    void viewZoomIn();
    void viewSelection();
    void Ruler(bool on);
    void rulerClosed();
    // The step of the chosen length that holds the slider's date, held
    // inside the current period.
    void timeSliderReleasedSlot();
    void timeStepLengthChangedSlot(int index);
    void displayTimeStepChangedSlot(int checked);

private:
    // The current period's first and last day: the entry of the main
    // window's time-period box; false when there is none.
    bool currentPeriod(QDate* first, QDate* last) const;
    void useTool(XMapTool* tool, int code, QAction* action);
    void updateLogoCaption();
};
