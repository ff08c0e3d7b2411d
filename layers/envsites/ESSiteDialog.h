#pragma once

#include "layers/envsites/EnvSiteAreaDialog.h"

// The area dialog of :an EnviroStor site layer ("EnviroStor Sites").
class ESSiteDialog : public EnvSiteAreaDialog
{
    Q_OBJECT
public:
    ESSiteDialog(QWidget* parent, Qt::WindowFlags flags);
    ~ESSiteDialog() override;

public slots:
    void languageChange() override;
};
