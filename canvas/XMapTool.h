#pragma once

#include <QObject>
#include <QString>

class QCursor;
class QTimer;
class RulerDialog;
class VObject;
class XCanvas3D;
class vtkCellPicker;
class vtkInteractorStyle;
class vtkRenderer;

// Map coordinates of the last mouse position over the map, written by the
// map tools; the shapefile layer places its probe label there.
extern double g_MouseWorldX;
extern double g_MouseWorldY;

// What the three map tools (pan, zoom and select) share, whatever VTK style
// they are built on: the cursor states and edge zones with their auto-pan,
// the keyboard pan and feature keys, the zoom about the cursor, picks and
// probes, the hover test and vertex drags of editable outlines, the clicks
// of the Measure Tool, the elevation probe, and the delayed refresh of the
// layers after a view change. Each tool derives from this class and from its
// VTK interactor style.
class XMapTool : public QObject
{
    Q_OBJECT
public:
    // Cursor states.
    enum CursorState {
        Outside = 0,
        EastZone = 1,
        SouthZone = 2,
        WestZone = 3,
        NorthZone = 4,
        NorthWestZone = 5,
        NorthEastZone = 6,
        SouthEastZone = 7,
        SouthWestZone = 8,
        ZoomIdle = 10,
        OverFeature = 11,
        MeasureTarget = 12,
        Dragging = 13,
        PanIdle = 14,
        SelectIdle = 15,
        Unknown = 99
    };

    ~XMapTool() override;

    // The edge-zone and cursor test at the current event position: sets the
    // cursor state (and the cursor when the state changes). Nothing happens
    // while the mouse is over an on-map legend.
    virtual void updateEdgeCursor();
    // Zoom about the cursor: the map point under the event position stays
    // under it while the parallel scale is divided by the factor.
    virtual void dollyAt(double factor);

    // The zone (1 to 8) of a display position in a window of w x h pixels,
    // 0 when it lies in none.
    static int edgeZone(int x, int y, int w, int h);
    // Whether the View menu's "Measure Tool" is checked.
    static bool measureToolOn();

    VObject* m_HoveredVisual = nullptr;     // visual whose vertex is under the cursor (or was tested last)
    vtkCellPicker* m_VertexPicker;          // picker of the hover test
    QTimer* m_UpdateTimer;                  // single shot: Update()
    QTimer* m_PanTimer;                     // repeating: PanCamera()
    QTimer* m_BasemapTimer;                 // single shot: UpdateBasemaps()
    int m_CursorState = Outside;
    int m_PanDirection = 0;                 // 0 none, 1 to 8 as the edge zones
    bool m_LeftDown = false;
    bool m_RightDown = false;
    bool m_Dragged = false;                 // the mouse moved with a button held since the press
    bool m_ViewChanged = false;             // the camera changed since the last Update()
    int m_HoveredVertex = -1;
    double m_MotionFactor = 10.0;           // wheel zoom sensitivity
    int m_WheelUpdateDelay = 400;           // ms from a wheel notch to Update()
    int m_KeyUpdateDelay;                   // ms from a key pan step to Update()
    int m_BasemapDelay = 150;               // ms per checked base map from a pan step to UpdateBasemaps()
    int m_AutoPanInterval = 30;             // ms between auto-pan steps in an edge zone
    int m_ProbeDelay = 500;                 // ms the mouse rests before the elevation probe
    double m_MouseLat = 0.0;                // WGS 84 position of the last mouse position
    double m_MouseLon = 0.0;
    int m_ProbeTimerId = 0;                 // running elevation-probe timer, 0 for none

public slots:
    // One pan step of 20 pixels (14 on each axis diagonally) in m_PanDirection.
    void PanCamera();
    // Refresh after a view change: every layer is redrawn for the new view.
    virtual void Update();
    // A pick (a probe) at the cursor through the interactor's pick event.
    void StartPick();
    void StartProbe();
    // Refreshes and redraws the base maps.
    void UpdateBasemaps();

protected:
    // idleState: the tool's cursor state when nothing else applies;
    // keyUpdateDelay: ms from a key pan to the refresh.
    XMapTool(int idleState, int keyUpdateDelay);

    // The VTK style this tool is.
    virtual vtkInteractorStyle* style() = 0;

    void timerEvent(QTimerEvent* event) override;

    // Sets the state and its cursor.
    void setCursorState(int state);
    void setCursor(const QCursor* cursor);
    // The event position in map coordinates (display depth 1.0).
    bool eventToMap(double* point);
    // Moves the camera so that the map under display point a comes under b.
    void panDisplay(double ax, double ay, double bx, double by);

    // The mouse-move prelude of every tool: map position into the globals
    // and the status bar, and the elevation probe timer restarted.
    void trackMouse();
    // The hover tests of a move without a button: saved views, then
    // baselines; with the Measure Tool on, the ruler's vertices instead
    // (and the measuring line's free end follows the mouse).
    void hoverTests();
    // The hover test: the vertex under the cursor of a visual whose kind
    // contains kind (and whose feature id is name, unless name is empty).
    void hoverVertex(const QString& kind, const QString& name);
    // A press in an edge zone starts the auto-pan in its direction; false
    // outside the zones.
    bool startAutoPan();
    // Stops the auto-pan of a press.
    void stopAutoPan();
    // A key pan step in the given direction, and the delayed refresh.
    void keyPan(int direction);
    // The letter keys: pans and the picked feature's select, deselect and
    // remove; the arrow keys.
    void handleChar();
    void handleKeyDown();
    // A click of the Measure Tool at the event position.
    void measuringClick();
    // The release of a vertex drag: a moved outline vertex is stored (a
    // dragged midpoint becomes a corner), then the owner item is told.
    void commitHoveredVertex();
    // After the release of the left button without a vertex drag or the
    // Measure Tool: a probe after a drag, else a pick; then the refresh
    // when the view changed.
    void pickAfterRelease(bool refresh);
    // The release of the left button after the style's own, for the pan
    // and zoom tools: the scale bar, then the Measure Tool's refresh or
    // click, the vertex drag's commit or the pick (refreshed when
    // viewChanged), and the hover state under the cursor again.
    void finishLeftRelease(bool viewChanged);
    // The release of the right button after the style's own: refresh,
    // pick, the map context menu unless the mouse was dragged, and the
    // removal of the measuring path's last point over one of its vertices.
    void finishRightRelease();
    // The scale bar redrawn (taken off) while the view changes.
    void updateScaleBar();
    void hideScaleBar();
    // Stops the tile downloads and refreshes the aerial-photo (and the
    // base-map) folders.
    void refreshMapFolders(bool basemaps);
    // Starts the base-map timer for the checked base maps.
    void startBasemapTimer();
    void removeProbeProps(bool render);

    static XCanvas3D* canvas();
    static RulerDialog* rulerDialog();

    int m_IdleState;
    bool m_UpdateMarksModified = true;      // Update() marks the project modified
};
