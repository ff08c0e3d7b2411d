/*
 * A modal dialog that edits the search radius, with the number in a line edit and its unit in a
 * combo. initialize loads both from the application state. A unit change converts the shown number
 * with XUtility::convertLength, and m_Unit tracks the unit the text is in. OK checks the number,
 * saves the window position and writes radius and unit back before accepting. initialize should
 * run before exec, since the constructor leaves the edit empty and m_Unit at 3.
 */
#include "canvas/RadiusDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char* const GeometryGroup = "RadiusDialogGeometry";

QString radiusText(double radius)
{
    // The value is rounded to two decimals and shown with two places, so 1234.5678 shows as
    // "1234.57".
    return QString::number(XUtility::roundToDecimals(radius, 2), 'f', 2);
}
} // namespace

RadiusDialog::RadiusDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_RadiusEdit(new QLineEdit)
    , m_UnitCombo(new QComboBox)
    , m_OKButton(new QPushButton(tr("&OK")))
    , m_CancelButton(new QPushButton(tr("&Cancel")))
{
    setWindowTitle(tr("Radius"));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    resize(336, 131);
    m_UnitCombo->addItems({ tr("Meters"), tr("Kilometers"), tr("Feet"), tr("Miles") });
    m_OKButton->setAutoDefault(true);
    m_OKButton->setDefault(true);
    m_CancelButton->setAutoDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Radius")), 0, 0);
    layout->addWidget(m_RadiusEdit, 0, 1);
    layout->addWidget(m_UnitCombo, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_OKButton);
    buttons->addWidget(m_CancelButton);
    layout->addLayout(buttons, 1, 0, 1, 3);

    // activated fires only on the user's choice, not on setCurrentIndex, so the combo's reset in
    // unitChanged does not call this slot again.
    connect(m_UnitCombo, QOverload<int>::of(&QComboBox::activated), this, &RadiusDialog::unitChanged);
    connect(m_OKButton, &QPushButton::clicked, this, &RadiusDialog::OKClicked);
    connect(m_CancelButton, &QPushButton::clicked, this, &RadiusDialog::CancelClicked);
}

void RadiusDialog::initialize()
{
    if (g_AppData) {
        m_Unit = g_AppData->m_SearchRadiusUnit;
        m_UnitCombo->setCurrentIndex(m_Unit);
        m_RadiusEdit->setText(radiusText(g_AppData->m_SearchRadius));
    }
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(QLatin1String(GeometryGroup)));
}

bool RadiusDialog::shownRadius(double* radius)
{
    bool ok = false;
    *radius = m_RadiusEdit->text().trimmed().toDouble(&ok);
    if (ok && *radius > 0.0)
        return true;
    XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(),
        tr("Please enter a valid and positive numerical value for Radius"), QMessageBox::Ok);
    return false;
}

void RadiusDialog::unitChanged(int index)
{
    double radius = 0.0;
    if (!shownRadius(&radius))
        return;
    // The radius is converted in place from the unit it is shown in to the chosen one; if
    // conversion fails, the combo goes back to the old unit and the text is unchanged.
    if (XUtility::convertLength(m_Unit, index, &radius)) {
        m_RadiusEdit->setText(radiusText(radius));
        m_Unit = index;
    } else {
        m_UnitCombo->setCurrentIndex(m_Unit);
    }
}

void RadiusDialog::OKClicked()
{
    double radius = 0.0;
    if (!shownRadius(&radius))
        return;
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(QLatin1String(GeometryGroup)));
    if (g_AppData) {
        // The unit stored is the combo's, which matches the unit of the text after a successful
        // conversion.
        g_AppData->m_SearchRadiusUnit = m_UnitCombo->currentIndex();
        g_AppData->m_SearchRadius = radius;
    }
    accept();
}

void RadiusDialog::CancelClicked()
{
    reject();
}
