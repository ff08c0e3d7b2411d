#pragma once

#include "layers/envsites/EnvSiteAreaDialog.h"

// The area dialog of :a GeoTracker cleanup-site layer ("GeoTracker Cleanup Sites").
class GTSiteDialog : public EnvSiteAreaDialog
{
    Q_OBJECT
public:
    GTSiteDialog(QWidget* parent, Qt::WindowFlags flags);
    ~GTSiteDialog() override;

public slots:
    void languageChange() override;
};
