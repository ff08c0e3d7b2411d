#pragma once

#include "framework/XDialog.h"
#include "ui_AddBaseMapDialog.h"

// "Custom Base Map": the name, tile-server URL template, zoom range, layer,
// opacity and comments of a web base map the user defines. OK refuses a
// missing name or server and a maximum zoom below the minimum; both ways out
// keep the window geometry. The caller reads the fields after acceptance.
class AddBaseMapDialog : public XDialog, public Ui::AddBaseMapDialog
{
    Q_OBJECT
public:
    explicit AddBaseMapDialog(QWidget* parent = nullptr);

public slots:
    void accept() override;
    void reject() override;
};
