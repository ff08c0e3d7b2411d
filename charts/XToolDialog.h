#pragma once

#include "framework/XDialog.h"

// A modeless tool dialog that a menu's checkable action shows and hides:
// closed by its own button (accept) or its close box it stores its settings
// and announces closed(), so that the action can be unchecked.
class XToolDialog : public XDialog
{
    Q_OBJECT
public:
    explicit XToolDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void closed();

public slots:
    void accept() override;
    // The dialog's place and whatever else it keeps between showings.
    virtual void saveSettings() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
};
