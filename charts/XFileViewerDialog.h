#pragma once

#include "framework/XDialog.h"
#include "service/DBGetMappedList.h"

#include <QList>
#include <QMap>
#include <QStringList>

class DBReferenceFileTable;
class QLineEdit;
class QPushButton;
class XPropertyTableWidget;

// "Documents": the library files linked to one well, surface-water station or
// project, grouped under collapsible file-type headers, with a find field that
// highlights every file whose name or description holds a term. A
// double-click downloads a file and opens it. Position, size, the term and
// the open or closed groups persist in the settings file.
//
// The layers run it modally with the main window as parent, the picked
// feature's id and the object type (0 well, 1 surface-water station).
class XFileViewerDialog : public XDialog
{
    Q_OBJECT
public:
    // width: not used (the layers pass the width they show documents at).
    XFileViewerDialog(QWidget* parent, int width, int objectId, int objectType,
                      Qt::WindowFlags flags = Qt::WindowFlags());
    ~XFileViewerDialog() override;

    XPropertyTableWidget* m_Table = nullptr;
    DBReferenceFileTable* m_Files = nullptr;
    DBGetMappedList m_FileTypes;
    int m_ObjectID;
    int m_ObjectType;
    QList<bool> m_Expanded;         // per group
    QList<int> m_HeaderRows;        // per group: the row of its header
    QStringList m_GroupTypeIDs;     // per group: its file type id as text
    QMap<int, int> m_GroupStates;   // file type id -> 1 open, 0 closed
    QList<int> m_Matches;           // rows matching the term, in table order
    int m_CurrentMatch = -1;
    bool m_Populated = false;
    QLineEdit* m_FindEdit = nullptr;
    QPushButton* m_NextButton = nullptr;
    QPushButton* m_PreviousButton = nullptr;

public slots:
    void reject() override;
    virtual void CellClicked(int row, int column);
    void CellDoubleClicked(int row, int column);
    void collapseAll();
    void expandAll();
    void FindNext();
    void FindPrevious();
    void Find_and_Select_All();
    virtual void SearchTermChanged(QString term);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void load();
    void fillTable();
    void saveSettings();
    // Opens or closes the group, its header icon and rows.
    void setGroupExpanded(int group, bool expanded);
    void selectMatch();
    QString term() const;

    static const QString SettingsGroup;
};
