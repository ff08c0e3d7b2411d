#pragma once

#include "layers/grids/MapCreationDialog.h"
#include "ui_DataMappingDialog.h"

#include <QStringList>

class ZDM;

// The creation dialog of a data map ("Scatter Map"): what is mapped (a data type and, for the
// water-quality and soil types, an analyte and a measurement method), the area (the current view,
// the project area or a saved view) and the span. OK writes the choices into the data object; an area
// whose extent cannot be determined is refused with a message and the dialog stays open.
class DataMappingDialog : public MapCreationDialog, public Ui::DataMappingDialog
{
    Q_OBJECT
public:
    DataMappingDialog(QWidget* parent, Qt::WindowFlags flags);
    ~DataMappingDialog() override;

    ZDM* m_Data = nullptr;          // set by the folder before initialize; not owned
    QStringList m_AreaKeys;         // one key per cbArea entry

public slots:
    // Shows the data object's data type, analyte and span, the measurement methods and the saved
    // views, and restores the dialog's place.
    void initialize() override;
    void accept() override;
    virtual void languageChange();
    // Lists the analytes of the chosen data type's samples (from the cache while the sample tables
    // are unchanged); production and level types disable the analyte and method rows instead.
    void PopulateAnalytes();

private:
    // The eight data types with their codes in place of the form's items; the entry at current
    // becomes current.
    void fillDataTypes(int current);
};
