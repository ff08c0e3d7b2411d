#pragma once

#include "layers/envsites/EnvSiteAreaDialog.h"

// The area dialog of :a GeoTracker permitted UST layer ("GeoTracker Permitted UST Facilities").
class GTUSTDialog : public EnvSiteAreaDialog
{
    Q_OBJECT
public:
    GTUSTDialog(QWidget* parent, Qt::WindowFlags flags);
    ~GTUSTDialog() override;

public slots:
    void languageChange() override;
};
