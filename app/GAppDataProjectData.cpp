// The project data of the current database and project: lookup lists, project tables, the
// geocoding account and the ids of the wells and stations the user may see.
#include "app/GAppData.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XProgressBar.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/ZStationData.h"

#include <QCoreApplication>
#include <QProgressBar>

void GAppData::InitializeProjectData()
{
    bool cursorSet = XUtility::setWaitCursor();
    if (m_ProgressBar) {
        m_ProgressBar->setProgress(0, 60);
        m_ProgressBar->setMessage(QStringLiteral("Initializing Project Data"));
        m_ProgressBar->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto step = [this]() {
        if (m_ProgressBar)
            m_ProgressBar->stepBy(1);
    };

    const QStringList account = XUtility::getGeocodingAccountData(m_UserData->m_UserName, m_UserData->m_Password);
    m_GeocodingHost = account.value(0);
    m_GeocodingKey = account.value(1);
    step();

    delete m_AccessibleWellIDs;
    m_AccessibleWellIDs = ZStationData::getAccessibleWellIDs(
        [](const QString& sql, int nValues, bool allowClearCode) {
            return XUtility::getContent(sql, nValues, allowClearCode);
        });
    step();
    delete m_AccessibleSWStationIDs;
    m_AccessibleSWStationIDs = ZSWStationData::GetAccessibleSWStationIDs();
    step();

    XUtility::sleep(100);
    if (m_ProgressBar) {
        m_ProgressBar->hide();
        m_ProgressBar->m_FirstBar->hide();
    }
    XUtility::restoreCursor(cursorSet);
}
