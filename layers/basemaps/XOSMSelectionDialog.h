#pragma once

#include "charts/XGroupedSelectionDialog.h"

class DBOpenStreetMapTable;

// "Base Maps": the choice of the project's web base maps shown as layers,
// grouped by base-map type; OK writes the check boxes into the records'
// selected flags.
class XOSMSelectionDialog : public XGroupedSelectionDialog
{
    Q_OBJECT
public:
    explicit XOSMSelectionDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Groups the list's base maps under the types of the project's base maps.
    virtual void Populate(DBOpenStreetMapTable* source);

    DBOpenStreetMapTable* Source = nullptr;  // not owned

protected:
    void writeRecordCheck(int record, int value) override;
};
