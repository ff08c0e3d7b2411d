#include "shell/PreferencesDialog.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "shell/ClearDownloadedDataDialog.h"

namespace {
// Fills the box with the list's names, the ids as item data, and makes the
// entry of the id current (none when the id is not listed).
void fillStandards(QComboBox* box, const DBGetMappedList& list, int currentId)
{
    for (int i = 0; i < list.m_Names.size() && i < list.m_IDs.size(); ++i)
        box->addItem(list.m_Names.at(i), list.m_IDs.at(i));
    box->setCurrentIndex(list.m_IDs.indexOf(QString::number(currentId)));
}

int currentStandard(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}
} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    PreferencesData& preferences = g_Preferences;

    fillStandards(cbWQStandard, g_AppData->m_DBWQStandardList, g_AppData->m_WQStandardID);
    fillStandards(cbSoilStandard, g_AppData->m_DBSoilStandardList, g_AppData->m_SoilStandardID);
    cbNonDetect->setCurrentIndex(g_AppData->m_NonDetectOption);
    cbUnitSystem->setCurrentIndex(g_CurrentUser->m_UnitSystemID - 1);

    // The cache limit is kept as loaded; its row is not offered.
    sbMapCacheLimit->setValue(preferences.MapCacheLimit);
    labelMapCacheLimit->hide();
    sbMapCacheLimit->hide();
    labelMB->hide();

    for (const auto& field : symbolFields())
        field.first->setCurrentIndex(*field.second);
    // Spare width goes to the boxes, not to the gap before "Size:".
    symbolsLayout->setColumnStretch(1, 3);
    symbolsLayout->setColumnStretch(3, 2);

    sbFrameDelay->setValue(static_cast<int>(g_AppData->m_FrameDelay));
    sbFontSize->setValue(static_cast<int>(g_AppData->m_TimeStepLabelFontSize));
}

QVector<QPair<QComboBox*, int*>> PreferencesDialog::symbolFields() const
{
    PreferencesData& p = g_Preferences;
    return {{cbGWLSymbol, &p.GWLSymbolID}, {cbGWLSymbolSize, &p.GWLSymbolSizeID},
            {cbGWQSymbol, &p.GWQSymbolID}, {cbGWQSymbolSize, &p.GWQSymbolSizeID},
            {cbWESymbol, &p.WESymbolID}, {cbWESymbolSize, &p.WESymbolSizeID},
            {cbSFSymbol, &p.SFSymbolID}, {cbSFSymbolSize, &p.SFSymbolSizeID},
            {cbEFSymbol, &p.EFSymbolID}, {cbEFSymbolSize, &p.EFSymbolSizeID},
            {cbSWQSymbol, &p.SWQSymbolID}, {cbSWQSymbolSize, &p.SWQSymbolSizeID},
            {cbTimeSeriesSymbol, &p.TimeSeriesSymbolID}, {cbTimeSeriesSymbolSize, &p.TimeSeriesSymbolSizeID}};
}

void PreferencesDialog::clearDownloadedData_slot()
{
    ClearDownloadedDataDialog dialog(this, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::Dialog);
    dialog.exec();
}

void PreferencesDialog::OK_slot()
{
    PreferencesData& preferences = g_Preferences;
    for (const auto& field : symbolFields())
        *field.second = field.first->currentIndex();
    preferences.UnitSystemID = cbUnitSystem->currentIndex() + 1;
    preferences.WQStandardID = currentStandard(cbWQStandard);
    preferences.SoilStandardID = currentStandard(cbSoilStandard);
    preferences.MapCacheLimit = sbMapCacheLimit->value();
    // The non-detect choice is a preference like the others: it is saved too,
    // so that it is the one in effect at the next sign-in.
    preferences.NonDetectOption = cbNonDetect->currentIndex();

    g_AppData->m_NonDetectOption = preferences.NonDetectOption;
    g_AppData->m_WQStandardID = preferences.WQStandardID;
    g_AppData->m_SoilStandardID = preferences.SoilStandardID;
    g_CurrentUser->m_UnitSystemID = preferences.UnitSystemID;
    preferences.Save(g_CurrentUser->m_UserID);

    g_AppData->m_FrameDelay = static_cast<unsigned int>(sbFrameDelay->value());
    g_AppData->m_TimeStepLabelFontSize = static_cast<unsigned int>(sbFontSize->value());
    accept();
}
