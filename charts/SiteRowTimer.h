#pragma once

#include <QTableWidget>
#include <QTimer>

// The delay between a site viewer's control table moving its current row and the viewer acting on
// it (picking the row's site on the map): single shot, 300 ms, started again by every further move,
// so that running through the rows with the keys acts once, on the row where the user stops.
class SiteRowTimer : public QTimer
{
public:
    enum : int { DelayMs = 300 };

    explicit SiteRowTimer(QObject* parent = nullptr);

    // A move of the current row to another row starts the delay again; nothing while the viewer
    // does not follow its table (live false) or when only the column changed.
    void rowChanged(bool live, int currentRow, int previousRow);

    // Connects (on) or disconnects the table's cell edits and current-cell moves to the viewer's
    // ControlTableValueChanged and ControlTableCurrentChanged; connecting twice connects once.
    template <class Viewer>
    static void followTable(QTableWidget* table, Viewer* viewer, bool on)
    {
        if (!table)
            return;
        if (on) {
            QObject::connect(table, &QTableWidget::cellChanged, viewer, &Viewer::ControlTableValueChanged,
                Qt::UniqueConnection);
            QObject::connect(table, &QTableWidget::currentCellChanged, viewer, &Viewer::ControlTableCurrentChanged,
                Qt::UniqueConnection);
        } else {
            QObject::disconnect(table, &QTableWidget::cellChanged, viewer, &Viewer::ControlTableValueChanged);
            QObject::disconnect(table, &QTableWidget::currentCellChanged, viewer,
                &Viewer::ControlTableCurrentChanged);
        }
    }
};
