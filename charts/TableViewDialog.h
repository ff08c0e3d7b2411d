#pragma once

#include "framework/XDialog.h"
#include "ui_TableViewDialog.h"

#include <QString>

class QAbstractItemModel;
class QCloseEvent;

// The data-table window of a chart panel: a caption, a sortable read-only
// table and a close button. Its place, size and column layout are kept per
// name (the chart kind) in the group "<version>/Dialogs/TableViewDialog/<name>"
// of the dialogs' settings file, saved whenever the window closes.
class TableViewDialog : public XDialog, public Ui::TableViewDialog
{
    Q_OBJECT
public:
    // Version of the stored header layout; another version is ignored.
    static constexpr int HeaderStateVersion = 4;

    TableViewDialog(QWidget* parent, const QString& name);

    QString m_SettingsGroup;    // "Dialogs/TableViewDialog/<name>"

public slots:
    void accept() override;
    void reject() override;

    virtual void SetModel(QAbstractItemModel* model);
    // Applies the stored column order, widths and sort indicator.
    virtual void RestoreHeaderState();
    virtual void SaveSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
};
