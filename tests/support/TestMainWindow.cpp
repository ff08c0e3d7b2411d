#include "support/TestMainWindow.h"

#include "app/GAppData.h"
#include "shell/Mainform.h"

#include <QTest>

void TestMainWindow::show(GAppData& app, std::unique_ptr<Mainform>& window)
{
    app.m_SelectedItem = nullptr;
    app.m_SelectedFeatureID.clear();
    window = std::make_unique<Mainform>();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}
