// The add-chart dialog of the chart dashboards: the form, the analyte list fetched for the listed
// features, the enabling of the boxes by chart kind, and the saved geometry.
#include "layers/dashboards/AddChartDialog.h"

#include "app/GAppData.h"
#include "framework/XDialogSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

AddChartDialog::AddChartDialog(QWidget* parent, const QString& sqlPrefix, const Layout& layout)
    : XDialog(parent)
    , m_SQLPrefix(sqlPrefix)
    , m_SettingsGroup(QStringLiteral("Dialogs/") + layout.objectName)
    , m_Layout(layout)
{
    // The saved geometry is restored after the form's default resize, so it wins over that size.
    // ChartTypeChanged runs once directly to set the initial enabled states, before the signal is
    // connected.
    buildForm();
    restoreSettings();
    ChartTypeChanged();
    fillAnalytes();
    connect(cbChartType, qOverload<int>(&QComboBox::currentIndexChanged), this, &AddChartDialog::ChartTypeChanged);
    connect(pbOK, &QPushButton::clicked, this, &AddChartDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &AddChartDialog::reject);
}

AddChartDialog::~AddChartDialog() = default;

// With an interval box, the analyte goes in row 1 and the interval in row 2; without one, the
// analyte takes row 2. Row 3 holds the stretching spacer, and row 4 holds the buttons across both
// columns.
void AddChartDialog::buildForm()
{
    setObjectName(m_Layout.objectName);
    resize(m_Layout.size);
    QFont formFont(QStringLiteral("Segoe UI"), 9);
    setFont(formFont);
    setWindowTitle(tr("Add Chart"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* typeLabel = new QLabel(tr("Chart Type:"), this);
    grid->addWidget(typeLabel, 0, 0);
    cbChartType = new QComboBox(this);
    cbChartType->setObjectName(QStringLiteral("cbChartType"));
    cbChartType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cbChartType->addItems(m_Layout.chartTypes);
    grid->addWidget(cbChartType, 0, 1);

    const bool withInterval = m_Layout.intervalEntry >= 0;
    const int analyteRow = withInterval ? 1 : 2;
    labelAnalyte = new QLabel(tr("Parameter:"), this);
    labelAnalyte->setObjectName(QStringLiteral("labelAnalyte"));
    grid->addWidget(labelAnalyte, analyteRow, 0);
    cbAnalyte = new QComboBox(this);
    cbAnalyte->setObjectName(QStringLiteral("cbAnalyte"));
    cbAnalyte->setMaxVisibleItems(30);
    grid->addWidget(cbAnalyte, analyteRow, 1);

    if (withInterval) {
        labelInterval = new QLabel(tr("Production Reporting Interval:"), this);
        labelInterval->setObjectName(QStringLiteral("labelInterval"));
        grid->addWidget(labelInterval, 2, 0);
        cbInterval = new QComboBox(this);
        cbInterval->setObjectName(QStringLiteral("cbInterval"));
        cbInterval->addItems({ tr("Weekly"), tr("Monthly"), tr("Quarterly"), tr("Annually (January to December)"),
            tr("Annually (April to March)"), tr("Annually (July to June)"), tr("Annually (October to September)") });
        // Index 2, quarterly, is the initial interval.
        cbInterval->setCurrentIndex(2);
        grid->addWidget(cbInterval, 2, 1);
    }
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbOK = new QPushButton(tr("&OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setDefault(true);
    buttons->addWidget(pbOK);
    pbCancel = new QPushButton(tr("&Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addWidget(pbCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
}

void AddChartDialog::fillAnalytes()
{
    // No dependency tables: the list is always asked of the data service.
    m_AnalyteList.m_SQL = m_SQLPrefix + m_Layout.analyteQuery;
    // Each item shows the name at the same index (empty if the name list is shorter) and carries
    // the id as its data, which GetAnalyteID returns.
    m_AnalyteList.execute(true);
    for (int i = 0; i < m_AnalyteList.m_IDs.size(); ++i)
        cbAnalyte->addItem(m_AnalyteList.m_Names.value(i), m_AnalyteList.m_IDs.at(i));
}

int AddChartDialog::GetChartType() const
{
    // Gives -1 when there is no current entry (index -1) or the entry has no kind listed.
    return m_Layout.kinds.value(cbChartType->currentIndex(), -1);
}

QString AddChartDialog::GetAnalyteID() const
{
    return cbAnalyte->count() > 0 ? cbAnalyte->currentData().toString() : QString();
}

int AddChartDialog::GetInterval() const
{
    // cbInterval is created only when the layout names an interval entry.
    return cbInterval ? cbInterval->currentIndex() : -1;
}

void AddChartDialog::ChartTypeChanged()
{
    // Only the entry equal to analyteEntry enables the analyte box, and only intervalEntry enables
    // the interval box.
    const int entry = cbChartType->currentIndex();
    const bool analyte = entry == m_Layout.analyteEntry;
    labelAnalyte->setEnabled(analyte);
    cbAnalyte->setEnabled(analyte);
    if (cbInterval) {
        const bool interval = entry == m_Layout.intervalEntry;
        labelInterval->setEnabled(interval);
        cbInterval->setEnabled(interval);
    }
}

void AddChartDialog::accept()
{
    // The geometry is saved on OK, Cancel and window close alike, so the next dialog of this
    // layout reopens at the same place.
    saveSettings();
    XDialog::accept();
}

void AddChartDialog::reject()
{
    saveSettings();
    XDialog::reject();
}

void AddChartDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    XDialog::closeEvent(event);
}

void AddChartDialog::saveSettings()
{
    // The same versioned group is used for saving and restoring, so both refer to one stored
    // geometry per layout object name.
    XDialogSettings::saveGeometry(this, XDialogSettings::versionGroup(m_SettingsGroup));
}

void AddChartDialog::restoreSettings()
{
    XDialogSettings::restoreGeometry(this, XDialogSettings::versionGroup(m_SettingsGroup));
}
