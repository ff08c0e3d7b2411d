#pragma once

#include "charts/XDialog.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class ZPiper;

// The creation dialog of a Piper layer: data type, area (the current view,
// the project area or a saved view) and time span. On OK it writes the
// choice into the data object: the data type, the area as a longitude and
// latitude rectangle (plus a saved view's outline) and the two dates.
// Cancelling writes nothing.
class PiperDialog : public XDialog
{
    Q_OBJECT
public:
    PiperDialog(QWidget* parent, Qt::WindowFlags flags);

    ZPiper* m_Data = nullptr;   // set by the folder before initialize; not owned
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

signals:
    void closed();

public slots:
    // Shows the data object's data type and dates and lists the saved views.
    virtual void initialize();
    // Writes the choice into the data object; stays open with a message when
    // the chosen area's extent cannot be determined.
    void accept() override;
    void saveSettings();
    void languageChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The rectangle's corners into the data object's bounds; false when a
    // conversion fails, and then the bounds are written only with keepFailed.
    bool setBounds(double xmin, double ymin, double xmax, double ymax, bool keepFailed);
};
