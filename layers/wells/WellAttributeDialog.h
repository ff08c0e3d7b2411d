#pragma once

#include "framework/XDialog.h"
#include "ui_WellAttributeDialog.h"

#include <QString>

class WellData;

// Corrects two attributes of a well's site on the server: whether bedrock was
// encountered (0 "No", 1 "Unknown", 2 "Yes", the combo index) and the
// bottom-of-aquifer elevation (-999999 for no data). It reads both when it
// opens and, on OK, writes back only what the user changed, in one statement.
// Reading and writing both need the user's right 11, checked here as well as
// by whoever opens the dialog. A failed write is reported and the dialog
// stays open; the record takes only what the server accepted.
class WellAttributeDialog : public XDialog, public Ui::WellAttributeDialog
{
    Q_OBJECT
public:
    // The right that lets a user read and change the attributes.
    static constexpr int EditRight = 11;
    static bool userMayEdit();

    // The record is not owned; it must outlive the dialog.
    WellAttributeDialog(QWidget* parent, WellData* well);

    // The window geometry under "geometry" in the dialog's settings group.
    virtual void writeSettings();
    virtual void readSettings();

    QString m_SettingsGroup = QStringLiteral("Dialogs/WellAttributeDialog");
    WellData* m_Well;
    int m_Bedrock = 0;                  // as read from the server
    QString m_BOAText = QStringLiteral("n/a");    // as read, in the form shown

public slots:
    void accept() override;
    void reject() override;

private:
    void loadAttributes();
    // What the user changed: the bedrock code (-1 when unchanged) and the
    // elevation text to send (empty when unchanged).
    void changes(int& bedrock, QString& elevation) const;
    // "Update Wellsite set ..." with the changed values; empty when none.
    static QString updateStatement(int bedrock, const QString& elevation, int wellSiteID);
};
