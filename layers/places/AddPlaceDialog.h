#pragma once

#include "layers/places/POIRecord.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Asks the name, address and comments of a new place. When the address is
// required, "&OK" geocodes it and the dialog closes only once it was found.
class AddPlaceDialog : public QDialog
{
    Q_OBJECT
public:
    AddPlaceDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QLineEdit* lePlaceName;
    QLineEdit* leAddress;
    QPlainTextEdit* teComments;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;

    QString m_FoundAddress;
    double m_Longitude = 0.0;
    double m_Latitude = 0.0;
    bool m_AddressRequired = false;

public slots:
    void init();
    void OK_Clicked();
    void setData(const POIRecord& place);
    void getData(POIRecord& place);
    void addressChanged(const QString& text);
    void placeNameChanged(const QString& text);
    void languageChange();

private:
    void updateOk();
};
