#pragma once

#include "charts/XGroupedSelectionDialog.h"

class DBShapefileTable;

// "Shapefiles": the current project's shapefiles on the data service,
// grouped under collapsible headers of their shapefile type, each with a
// check box that says whether it is shown as a layer, and a find field that
// highlights and steps through the shapefiles by name. OK writes the check
// boxes into the records' shown flags.
//
// The opener constructs it, makes it modal, calls restoreSettings, sets the
// title, calls populate with the project's shapefile list and runs it.
class XShapefileSelectionDialog : public XGroupedSelectionDialog
{
    Q_OBJECT
public:
    explicit XShapefileSelectionDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    DBShapefileTable* m_ShapefileTable = nullptr;  // not owned

    // The settings group's name.
    static const QString SettingsGroup;

public slots:
    // Groups the table's records under the types of the project's shapefiles.
    virtual void populate(DBShapefileTable* table);

protected:
    void writeRecordCheck(int record, int value) override;
};
