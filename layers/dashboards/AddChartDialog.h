#pragma once

#include "framework/XDialog.h"
#include "service/DBGetMappedList.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;

// The small modal dialog a chart dashboard runs to add a chart: the chart kind and, for a quality
// chart, the analyte, chosen among those with results at the features the dashboard lists (a
// production chart also takes its reporting interval). The two dashboards' dialogs differ only in
// their kinds, their analyte query and the interval box, which they pass to this base.
class AddChartDialog : public XDialog
{
    Q_OBJECT
public:
    // What distinguishes one dashboard's dialog.
    struct Layout {
        QString objectName;         // and the settings group "Dialogs/" + objectName
        QSize size;
        QStringList chartTypes;     // the chart-type entries
        QList<int> kinds;           // the ChartType of each entry
        int analyteEntry = -1;      // the entry that enables the analyte box
        int intervalEntry = -1;     // the entry that enables the interval box; -1: no interval box
        QString analyteQuery;       // appended to the dashboard's SQL prefix
    };

    AddChartDialog(QWidget* parent, const QString& sqlPrefix, const Layout& layout);
    ~AddChartDialog() override;

    // The kind of the chosen entry; -1 for any other entry.
    int GetChartType() const;
    // The chosen analyte's id text; empty when the list is empty.
    QString GetAnalyteID() const;
    // The chosen reporting interval, 0 weekly to 6 annual October to September; -1 without the box.
    int GetInterval() const;

    QString m_SQLPrefix;
    DBGetMappedList m_AnalyteList;
    QString m_SettingsGroup;

    QComboBox* cbChartType = nullptr;
    QLabel* labelAnalyte = nullptr;
    QComboBox* cbAnalyte = nullptr;
    QLabel* labelInterval = nullptr;
    QComboBox* cbInterval = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;

public slots:
    void accept() override;
    void reject() override;
    // Enables the boxes the chosen kind uses.
    void ChartTypeChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual void saveSettings();
    virtual void restoreSettings();

private:
    void buildForm();
    void fillAnalytes();

    Layout m_Layout;
};
