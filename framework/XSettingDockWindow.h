#pragma once

#include "framework/XTableDockWindow.h"

// "Settings": the dock that shows the setting table of the current layer,
// or the empty default table.
class XSettingDockWindow : public XTableDockWindow
{
    Q_OBJECT
public:
    XSettingDockWindow(const QString& title, QWidget* parent);
    ~XSettingDockWindow() override;
};
