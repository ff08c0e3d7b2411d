#pragma once

#include "charts/XGroupedSelectionDialog.h"

class DBMapTable;

// The choice of the project's aerial-photo mosaics shown as layers: grouped
// by mosaic type, with name and description; OK writes the check boxes into
// the records' selected flags. The opener sets the title ("Aerial Photos").
class XMapSelectionDialog : public XGroupedSelectionDialog
{
    Q_OBJECT
public:
    explicit XMapSelectionDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Groups the list's mosaics under the types of the project's mosaics.
    virtual void Populate(DBMapTable* source);

    DBMapTable* Source = nullptr;  // not owned

protected:
    void writeRecordCheck(int record, int value) override;
};
