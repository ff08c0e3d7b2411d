#pragma once

#include "layers/grids/MapCreationDialog.h"

#include <QDateTime>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class ZPolygon2D;

// The fields of a chemistry layer's data object that its creation dialog
// shows and writes; all null when the dialog has no data object.
struct ChemistryLayerChoice
{
    int* dataType = nullptr;
    int* areaChoice = nullptr;
    double* minLongitude = nullptr;
    double* maxLongitude = nullptr;
    double* minLatitude = nullptr;
    double* maxLatitude = nullptr;
    QDateTime* startDate = nullptr;
    QDateTime* endDate = nullptr;
    ZPolygon2D* area = nullptr;
};

// What tells the twin creation dialogs apart.
struct ChemistryDialogForm
{
    const char* objectName;
    const char* title;
    int height;
    const char* typeLabel;
    bool typeLabelAbove;    // the data-type label above its combo, else beside it
    int typeCount;          // the first entries of groundwater, surface water, both
    const char* settingsGroup;
};

// The creation dialog of a water-chemistry layer: data type, area (the
// current view, the project area or a saved view) and time span. On OK it
// writes the choice into the data object: the data type, the area as a
// longitude and latitude rectangle (plus a saved view's outline) and the two
// dates. Cancelling writes nothing.
class ChemistryLayerDialog : public MapCreationDialog
{
    Q_OBJECT
public:
    ChemistryLayerDialog(QWidget* parent, Qt::WindowFlags flags, const ChemistryDialogForm& form);

    QStringList m_AreaKeys;     // parallel to cbArea: "Current View", "Project Area", saved views' keys

    QGroupBox* groupBox_2;
    QLabel* textLabelType;
    QComboBox* cbDataType;
    QGroupBox* groupBox;
    QLabel* textLabelArea;
    QComboBox* cbArea;
    QGroupBox* groupBox_3;
    QLabel* textLabelStart;
    QDateEdit* deStartDate;
    QLabel* textLabelEnd;
    QDateEdit* deEndDate;
    QPushButton* pbOK;
    QPushButton* pbCancel;

public slots:
    // Shows the data object's data type and dates and lists the saved views.
    void initialize() override;
    // Writes the choice into the data object; stays open with a message when
    // the chosen area's extent cannot be determined.
    void accept() override;
    void languageChange();

protected:
    // The data object's fields, or none.
    virtual ChemistryLayerChoice choice() const = 0;

private:
    // The rectangle's corners into the data object's bounds; false when a
    // conversion fails, and then the bounds are written only with keepFailed.
    bool setBounds(const ChemistryLayerChoice& fields, double xmin, double ymin, double xmax, double ymax,
        bool keepFailed);

    ChemistryDialogForm m_Form;
};
