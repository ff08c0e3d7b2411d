/*
 * Shows a fresh main window and fills its time-period box from the application state.
 */
#include "support/TestMainWindow.h"

#include "app/GAppData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTest>

void TestMainWindow::show(GAppData& app, std::unique_ptr<Mainform>& window, const QSize& size)
{
    // Cleared before the window is built, so it does not start from another test's pick.
    app.m_SelectedItem = nullptr;
    app.m_SelectedFeatureID.clear();
    window = std::make_unique<Mainform>();
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::fillTimePeriods(GAppData& app, Mainform& window)
{
    QComboBox* box = window.m_TimePeriodBox;
    // Blocked so that clearing and refilling the box calls none of the window's handlers for its
    // signals.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const ZTimePeriod* period : qAsConst(app.m_DBTimePeriod.m_TimePeriods))
        box->addItem(period->m_Name, period->m_TimePeriodID);
    if (box->findData(app.m_TimePeriodID) < 0)
        app.m_TimePeriodID = box->itemData(0).toInt();
    box->setCurrentIndex(box->findData(app.m_TimePeriodID));
}
