#pragma once

#include "support/PromptRecorder.h"
#include "support/StationTestService.h"

#include "service/SWStationData.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QTreeWidget>
#include <QVector>

#include <functional>
#include <memory>

class DBSWFlowData;
class FlowRecord;
class GAppData;
class QwtPlot;
class XFolder;
class XPlotCurve;
class chartOptions;
class XSWStationFolder;
class XSWStationItem;
class XSWStationViewerDialog;
class ZSWStationData;

// The scene of the surface-water station viewers' tests: the local data service with the station
// lookup lists and the viewer's own, the demo stations 1 to 5 loaded once under a stations folder,
// and for each test a stations item whose collection holds them selected and displayed, with
// prompts recorded. With the helpers the viewers' tests share: a station's row, a curve of given
// samples and a station's flows put in the collection's cache.
class SWStationViewerBed
{
public:
    // Starts the service, fills the lookup lists and then the viewer's (fillLists), loads the
    // stations and makes the folder; false with the reason in error.
    bool startBed(const std::function<void(GAppData&)>& fillLists, QString* error);
    // The demo user with right 14, no fault injected, no saved dialog settings, a new recorder, no
    // picked feature, and a new item whose stations are selected and displayed; false when the
    // service refused to clear its fault.
    bool openBed();
    // The item and recorder of the test go.
    void closeBed();
    void stopBed();

    // The control table's row of a station, -1 when it is not listed.
    static int rowOf(const XSWStationViewerDialog& viewer, const QString& id);
    // A curve of the samples drawn on the plot and owned by the viewer's curve list.
    static XPlotCurve* addCurve(XSWStationViewerDialog& viewer, QwtPlot* plot, const QVector<QPointF>& samples);
    // The viewer's axes scaled again: the x range mode set and, where fixedY holds y min, y max and
    // step, the left axis fixed to them (else automatic).
    static void rescaleAxes(XSWStationViewerDialog& viewer, QwtPlot* plot, chartOptions& options, int xMode,
                            const QVector<double>& fixedY);
    // Replaces a station's flow series in the collection's cache (the cache owns it) with the
    // records, in the stations' two units.
    DBSWFlowData* heldFlows(const QString& id, int unitID1, int unitID2, QList<FlowRecord*> records);

    StationTestService m_Service;
    QMap<QString, SWStationData> m_Loaded;
    QTreeWidget m_Tree;
    XFolder* m_Root = nullptr;
    XSWStationFolder* m_Folder = nullptr;
    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Data = nullptr;
    std::unique_ptr<PromptRecorder> m_Prompts;
};
