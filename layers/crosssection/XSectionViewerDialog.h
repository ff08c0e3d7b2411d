#pragma once

#include "app/ZMapQuestElevation.h"
#include "app/ZPoint2D.h"
#include "framework/XDialog.h"

#include <QList>
#include <QString>

class CrossSectionBaseline;
class QSplitter;
class QTimer;
class XSetionPlot;
class XStationItem;
class XTableWidget;
class ZStationData;

// The cross-section viewer of one well collection: the section of the
// current baseline above a control table of all its baselines (on/off,
// name, line colour, comments), buttons to add, delete and zoom to
// baselines, the options, and saving and printing the plot. It fetches the
// ground profile of a baseline from its own elevation client. The item
// creates it once and deletes it (later) when it announces its closing.
class XSectionViewerDialog : public XDialog
{
    Q_OBJECT
public:
    // Control-table columns; the hidden last one holds the baseline id.
    enum Column { OnOffColumn = 0, NameColumn, ColorColumn, CommentsColumn, IdColumn, ColumnCount };

    XSectionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XSectionViewerDialog() override;

    // Opens the collection's cross-section viewer, or shows the open one again.
    static void showFor(XStationItem* item);

    // The id in the row's hidden column; empty outside the table.
    QString baselineIdOfRow(int row) const;
    QString currentBaselineId() const;
    // Fetches the baseline's ground profile (or fills it with no-value
    // points when online elevations are off) and waits for the answer.
    void requestGroundProfile(const QString& id);

    XTableWidget* m_ControlTable = nullptr;
    bool m_Ready = false;
    XStationItem* m_StationItem;
    XSetionPlot* m_Plot = nullptr;
    QSplitter* m_Splitter = nullptr;
    bool m_WaitingForProfile = false;
    QTimer* m_UpdateTimer = nullptr;
    int m_SortDescending[ColumnCount] = { 0, 0, 0, 0, 0 };
    ZMapQuestElevation m_Elevation;
    // The longest wait for a profile; the client's own time-outs end it
    // sooner, this only bounds a service that never answers.
    int m_ProfileWaitLimitMs = 60000;

signals:
    void dialogClosed();

public slots:
    void UpdateCrossSection();
    virtual void TimePeriodChanged();
    virtual void CellClicked(int row, int column);
    bool InsertRow2ControlTable(CrossSectionBaseline* pBaseline);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void SetCurrentRowOnControlTable(QString m_id);
    void reject() override;
    virtual void addClicked();
    virtual void deleteClicked();
    virtual void zoomToClicked();
    virtual void optionsClicked();
    virtual void Save_Clicked();
    virtual void Print_Clicked();
    virtual void BaselinePickedSlot(QString m_id);
    virtual void GSProfileReady(QString m_id, QList<ZPoint2D> profile);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ZStationData* collection() const;
    void buildLayout();
    void populateControlTable();
    void fillControlTableRow(int row, CrossSectionBaseline* baseline);
    void connectTableSignals(bool cellChanged, bool currentCell, bool connectThem);
    void readSettings();
    void saveSettings();
    void redrawMap();
};
