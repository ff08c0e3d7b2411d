#pragma once

#include "charts/XDialog.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class DBShapefileTable;
class QCloseEvent;
class QLineEdit;
class QPushButton;
class XPropertyTableWidget;

// "Shapefiles": the current project's shapefiles on the data service,
// grouped under collapsible headers of their shapefile type, each with a
// check box that says whether it is shown as a layer, and a find field that
// highlights and steps through the shapefiles by name. OK writes the check
// boxes into the records' shown flags; every way out keeps the place, the
// search text and the collapsed groups in the settings file.
//
// The opener constructs it, makes it modal, calls restoreSettings, sets the
// title, calls populate with the project's shapefile list and runs it.
class XShapefileSelectionDialog : public XDialog
{
    Q_OBJECT
public:
    explicit XShapefileSelectionDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~XShapefileSelectionDialog() override;

    void restoreSettings();
    void saveSettings();

    XPropertyTableWidget* m_Table = nullptr;
    DBShapefileTable* m_ShapefileTable = nullptr;  // not owned
    QVector<bool> m_GroupExpanded;                  // per group
    QVector<int> m_GroupHeaderRow;                  // per group: the row of its header
    QStringList m_GroupTypeIds;                     // per group: its shapefile type id
    QMap<int, int> m_TypeExpanded;                  // type id -> 1 expanded, 0 collapsed
    QLineEdit* m_SearchEdit = nullptr;
    bool m_Populated = false;
    QList<int> m_Hits;                              // rows matching the search, in row order
    QList<int> m_HeaderRows;
    int m_HitIndex = -1;
    QPushButton* m_NextButton = nullptr;
    QPushButton* m_PreviousButton = nullptr;

    // The settings group's name.
    static const QString SettingsGroup;

public slots:
    // Groups the table's records under the types of the project's shapefiles.
    virtual void populate(DBShapefileTable* table);
    // A click on a header's indicator column collapses or expands its group.
    virtual void CellClicked(int row, int column);
    void collapseAll();
    void expandAll();
    virtual void SearchTermChanged(QString term);
    void FindNext();
    void FindPrevious();
    void Find_and_Select_All();
    // Writes the shown flags from the check boxes.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void setGroupExpanded(int group, bool expanded);
    // Expands the current hit's group and marks the hit's row as selected.
    void selectHit();
    QString searchTerm() const;
};
