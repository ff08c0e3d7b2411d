#include "layers/wells/WellAttributeDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"
#include "service/WellData.h"

#include <QSettings>

#include <limits>

namespace {

constexpr double AttributeNoData = -999999.0;

// A number as the dialog shows and sends it: general format, 6 significant
// digits, capital E ("1.23457E+06").
QString elevationText(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'G', 6);
}

// The text as a number when it is one over the whole range of doubles.
bool toElevation(const QString& text, double& value)
{
    if (!XUtility::isValidDouble(text, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()))
        return false;
    bool ok = false;
    value = text.simplified().toDouble(&ok);
    return ok;
}

QString messageTitle()
{
    return g_AppData ? g_AppData->m_ApplicationName : QString();
}

} // namespace

bool WellAttributeDialog::userMayEdit()
{
    return g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(EditRight);
}

WellAttributeDialog::WellAttributeDialog(QWidget* parent, WellData* well)
    : XDialog(parent)
    , m_Well(well)
{
    setupUi(this);
    readSettings();
    WellText->setText(QStringLiteral("Well ID = %1; Well Name = %2").arg(m_Well->WellID).arg(m_Well->WellName));
    if (userMayEdit())
        loadAttributes();
    // Shown in every case: after a failed read the fields hold what accept
    // compares with, so a field the user leaves alone is never written.
    cbBedrock->setCurrentIndex(m_Bedrock);
    leAttribute1->setText(m_BOAText);
    connect(pbOK, &QPushButton::clicked, this, &WellAttributeDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &WellAttributeDialog::reject);
}

void WellAttributeDialog::loadAttributes()
{
    const QStringList rows = XUtility::getContent(
        QStringLiteral("Select BedrockEncountered, BOAElevation from Wellsite where wellsiteid = %1").arg(m_Well->WellSiteID),
        2, true);
    if (rows.isEmpty())
        return;
    const QStringList fields = rows.first().split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    if (fields.size() != 2)
        return;
    m_Bedrock = fields[0].isEmpty() ? 0 : fields[0].toInt();
    double elevation = 0.0;
    m_BOAText = fields[1].isEmpty() || !toElevation(fields[1], elevation) || elevation == AttributeNoData
        ? QStringLiteral("n/a")
        : elevationText(elevation);
}

void WellAttributeDialog::changes(int& bedrock, QString& elevation) const
{
    // A stored code outside the combo's items shows no item; unless the user
    // picks one, the code stays.
    const int index = cbBedrock->currentIndex();
    bedrock = index >= 0 && index != m_Bedrock ? index : -1;
    elevation.clear();
    if (leAttribute1->text() != m_BOAText) {
        double value = AttributeNoData;
        if (!toElevation(leAttribute1->text(), value))
            value = AttributeNoData;
        elevation = elevationText(value);
    }
}

QString WellAttributeDialog::updateStatement(int bedrock, const QString& elevation, int wellSiteID)
{
    QString assignments;
    if (bedrock >= 0 && !elevation.isEmpty())
        assignments = QStringLiteral("BedrockEncountered = %1, BOAElevation = %2 where WellsiteID = %3")
                          .arg(bedrock)
                          .arg(elevation)
                          .arg(wellSiteID);
    else if (!elevation.isEmpty())
        assignments = QStringLiteral("BOAElevation = %1 where WellsiteID = %2").arg(elevation).arg(wellSiteID);
    else if (bedrock >= 0)
        assignments = QStringLiteral("BedrockEncountered = %1 where WellsiteID = %2").arg(bedrock).arg(wellSiteID);
    else
        return QString();
    return QStringLiteral("Update Wellsite set ") + assignments;
}

void WellAttributeDialog::accept()
{
    if (!userMayEdit()) {
        XPrompt::warning(this, messageTitle(), QStringLiteral("You are not permitted to change the attributes of wells."),
                         QMessageBox::Ok);
        reject();
        return;
    }
    int bedrock = -1;
    QString elevation;
    changes(bedrock, elevation);
    const QString sql = updateStatement(bedrock, elevation, m_Well->WellSiteID);
    if (!sql.isEmpty()) {
        bool cursor = XUtility::setWaitCursor();
        const int changed = XUtility::executeNonQuery(sql);
        XUtility::restoreCursor(cursor);
        if (changed <= 0) {
            // Nothing was saved: the user may try again or cancel.
            XPrompt::warning(this, messageTitle(),
                             QStringLiteral("The attributes of well %1 could not be saved.").arg(m_Well->WellID),
                             QMessageBox::Ok);
            return;
        }
        // The record takes what the server stored: the values as sent.
        if (bedrock >= 0)
            m_Well->BedrockEncountered = bedrock;
        if (!elevation.isEmpty())
            m_Well->BOAElevation = XUtility::roundToDecimals(elevation.toDouble(), 6);
    }
    writeSettings();
    QDialog::accept();
}

void WellAttributeDialog::reject()
{
    writeSettings();
    QDialog::reject();
}

void WellAttributeDialog::readSettings()
{
    // Restored as saved; the dialog does not move itself back onto a screen.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(m_SettingsGroup));
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
}

void WellAttributeDialog::writeSettings()
{
    XDialogSettings::saveGeometry(this, XDialogSettings::versionGroup(m_SettingsGroup));
}
