#pragma once

#include "framework/XDialog.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

class QCloseEvent;
class QLineEdit;
class QPushButton;
class XPropertyTableWidget;

// A modal choice of records from one of the project's lists: the records
// grouped under collapsible headers of their type, each with a check box,
// and a find field that highlights and steps through the records by name.
// OK writes the check boxes into the records; every way out keeps the place,
// the search text and the collapsed groups in the settings file.
//
// Record rows: column 0 empty, column 1 the check box, column 2 the name,
// further text columns up to the hidden index column, which holds the
// record's position in its list. A derived dialog names its list, its type
// query and its settings; the opener calls restoreSettings, then the
// derived populate, then exec.
class XGroupedSelectionDialog : public XDialog
{
    Q_OBJECT
public:
    // Where the dialog keeps its settings and how its table is laid out.
    struct Layout {
        QString settingsGroup;  // after the version group
        QString groupStateKey;  // the byte array of the group states
        int columns;            // table columns, the index column last
        int headerSpan;         // columns a group header spans
    };

    XGroupedSelectionDialog(const Layout& layout, QWidget* parent, Qt::WindowFlags flags);
    ~XGroupedSelectionDialog() override;

    void restoreSettings();
    void saveSettings();

    XPropertyTableWidget* m_Table = nullptr;
    QVector<bool> m_GroupExpanded;   // per group
    QVector<int> m_GroupHeaderRow;   // per group: the row of its header
    QStringList m_GroupTypeIds;      // per group: its type id
    QMap<int, int> m_TypeExpanded;   // type id -> 1 expanded, 0 collapsed; persisted
    QLineEdit* m_SearchEdit = nullptr;
    bool m_Populated = false;
    QList<int> m_Hits;               // rows matching the search, in row order
    QList<int> m_HeaderRows;
    int m_HitIndex = -1;
    QPushButton* m_NextButton = nullptr;
    QPushButton* m_PreviousButton = nullptr;

public slots:
    // A click on a header's indicator column collapses or expands its group.
    virtual void CellClicked(int row, int column);
    void collapseAll();
    void expandAll();
    virtual void SearchTermChanged(QString term);
    void FindNext();
    void FindPrevious();
    void Find_and_Select_All();
    // Writes the check boxes into the listed records.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

    // What a record of the list behind the dialog shows: its type id, its
    // check box and the texts of columns 2 up to the index column.
    struct Record {
        int type;
        bool checked;
        QStringList texts;
    };

    // Asks the data service for the (type id, type name) rows of the query
    // (%1 stands for the current project's id), builds one group per row in
    // the answer's order and under each the records of that type in list
    // order; then applies a restored search.
    void fillGroups(const QString& typeSql, const QVector<Record>& records);

    // Accepting: the check box's value (0 or 1) of the listed record at that
    // position.
    virtual void writeRecordCheck(int record, int value) = 0;

private:
    void buildLayout();
    void setGroupExpanded(int group, bool expanded);
    // Expands the current hit's group and marks the hit's row as selected.
    void selectHit();
    QString searchTerm() const;
    QString settingsGroup() const;

    const Layout m_Layout;
    int m_RecordCount = 0;  // records of the last fill
};
