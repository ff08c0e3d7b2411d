#pragma once

// What the environmental-site map tests share: the local data service with the demo user, a shown
// main window per test on the view of the demo valley, "Add..." answered in the real area dialog,
// views of one site at a chosen scale, and the layer's project block.
#include "support/FolderAdd.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/RadiusAnswer.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/TestMainWindow.h"
#include "support/TestPaths.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/RadiusDialog.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSliderControl.h"
#include "framework/AttributeTableDialog.h"
#include "framework/XComboBox.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPushButton.h"
#include "framework/XSettingDockWindow.h"
#include "layers/envsites/EnvSiteAreaDialog.h"
#include "layers/envsites/GTWellDialog.h"
#include "layers/envsites/VESSite.h"
#include "layers/envsites/VGTSite.h"
#include "layers/envsites/VGTUST.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/XESSiteFolder.h"
#include "layers/envsites/XESSiteItem.h"
#include "layers/envsites/XEnvSitePropertyTable.h"
#include "layers/envsites/XEnvSiteSettingTable.h"
#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"
#include "layers/envsites/XGTSiteFolder.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/XGTUSTFolder.h"
#include "layers/envsites/XGTUSTItem.h"
#include "layers/envsites/XGTWellFolder.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"
#include "layers/envsites/ZGTWells.h"
#include "service/ZProject.h"
#include "shell/Mainform.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QTest>

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>
#include <cmath>
#include <memory>

// The demo valley holding every environmental site of the demo data.
constexpr double ValleyWest = -122.15, ValleyEast = -121.25, ValleySouth = 38.35, ValleyNorth = 39.55;

inline QPointF mercator(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

inline vtkPolyData* envGeometry(vtkProp* prop)
{
    auto* actor = vtkActor::SafeDownCast(prop);
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

// The side of the first square of an actor, in map units.
inline double squareSide(vtkProp* prop)
{
    vtkPolyData* data = envGeometry(prop);
    if (!data || data->GetNumberOfCells() == 0)
        return 0.0;
    double bounds[6];
    data->GetCell(0)->GetBounds(bounds);
    return bounds[1] - bounds[0];
}

// The layer's project block, and the block opened for a folder: its type key read.
inline QByteArray savedBlock(XEnvSiteItem* item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    item->m_Data->write(out);
    return bytes;
}

inline QString openBlock(QDataStream& in)
{
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    return type;
}

class EnvSiteMapFixture
{
protected:
    void startFixture();
    void fillCodeLists();
    void openWindow();
    void closeWindow();
    void stopFixture();
    XEnvSiteFolder* folder(const QString& family) const;
    // Runs "Add..." of the family's folder answering its area dialog with the entry (or Cancel
    // when entry is -1); the new layer, null when none was made.
    XEnvSiteItem* addLayer(const QString& family, int entry = 0);
    // "Add..." of the monitoring-well folder with the current view and the two least counts; the
    // new collection, null when none was made.
    XGTWellItem* addGTWells(int minLevels = 0, int minResults = 0);
    // The view on the whole valley, or on the site of a layer at units map units per pixel.
    void viewValley();
    void viewSite(XEnvSiteItem* item, int record, double units);
    // The view centred on a monitoring well of a collection at units map units per pixel, redrawn.
    void viewGTWell(XGTWellItem* item, const QString& id, double units);
    QStringList usageLines(const QString& tag) const;
    // Answers the next radius dialog with the radius in metres, or cancels it for a negative one;
    // the answer waits no longer than scope lives.
    void answerRadius(QObject* scope, double metres);
    // A key as Qt delivers it to the map widget: pressed and released.
    void mapKey(int qtKey, const QString& text);

    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
};

inline void EnvSiteMapFixture::startFixture()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    fillCodeLists();
}

inline void EnvSiteMapFixture::fillCodeLists()
{
    WellTestService::fillList(m_Service.app->m_DBConfirmedCOCList, { "ARSENIC", "BENZENE", "TCE" },
        { "Arsenic", "Benzene", "Trichloroethylene (TCE)" });
    WellTestService::fillList(m_Service.app->m_DBPotentialCOCList, { "LEAD", "MTBE", "PCE" },
        { "Lead", "MTBE", "Tetrachloroethylene (PCE)" });
    WellTestService::fillList(m_Service.app->m_DBPotentialMediaAffectedList, { "SOIL", "AQUIFER", "SVAPOR" },
        { "Soil", "Aquifer", "Soil Vapor" });
}

inline void EnvSiteMapFixture::openWindow()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    TestMainWindow::show(*m_Service.app, m_Window);
    QVERIFY(folder(QStringLiteral("es")) && folder(QStringLiteral("gt")) && folder(QStringLiteral("ust")));
    viewValley();
}

inline void EnvSiteMapFixture::closeWindow()
{
    m_Window.reset();
}

inline void EnvSiteMapFixture::stopFixture()
{
    XUtility::setProgramDataFolder(QString());
}

inline XEnvSiteFolder* EnvSiteMapFixture::folder(const QString& family) const
{
    GAppData& app = *m_Service.app;
    XFolder* found = family == QLatin1String("es") ? app.m_ESSiteFolder
        : family == QLatin1String("gt")            ? app.m_GTSiteFolder
                                                   : app.m_GTUSTFolder;
    return qobject_cast<XEnvSiteFolder*>(found);
}

inline XEnvSiteItem* EnvSiteMapFixture::addLayer(const QString& family, int entry)
{
    XEnvSiteFolder* target = folder(family);
    // The dialog runs its own loop: answered from there, OK (or Cancel) pressed.
    QTimer::singleShot(0, [entry]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<EnvSiteAreaDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (entry < 0) {
                dialog->pbCancel->click();
                return;
            }
            dialog->cbArea->setCurrentIndex(entry);
            dialog->pbOK->click();
            if (dialog->isVisible())
                dialog->pbCancel->click();
            return;
        }
    });
    return FolderAdd::run<XEnvSiteItem>(target);
}

inline XGTWellItem* EnvSiteMapFixture::addGTWells(int minLevels, int minResults)
{
    auto* target = qobject_cast<XGTWellFolder*>(m_Service.app->m_GTWellFolder);
    QTimer::singleShot(0, [minLevels, minResults]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<GTWellDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            dialog->cbArea->setCurrentIndex(0);
            dialog->sbMinValueCountWL->setValue(minLevels);
            dialog->sbMinValueCountWQ->setValue(minResults);
            dialog->pbOK->click();
            if (dialog->isVisible())
                dialog->pbCancel->click();
            return;
        }
    });
    return FolderAdd::run<XGTWellItem>(target);
}

inline void EnvSiteMapFixture::viewValley()
{
    const QPointF low = mercator(ValleyWest, ValleySouth), high = mercator(ValleyEast, ValleyNorth);
    m_Service.app->m_Canvas->jumpTo((low.x() + high.x()) / 2, (low.y() + high.y()) / 2, (high.y() - low.y()) * 0.55);
}

inline void EnvSiteMapFixture::viewSite(XEnvSiteItem* item, int record, double units)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double x = 0.0, y = 0.0;
    item->m_SiteVisual->sitePosition(record, x, y);
    canvas->jumpTo(x, y, 10000.0);
    const double now = canvas->worldUnitsPerPixel(item->m_SiteVisual->depth());
    canvas->jumpTo(x, y, 10000.0 * units / now);
    item->Redraw(false);
}

inline void EnvSiteMapFixture::viewGTWell(XGTWellItem* item, const QString& id, double units)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    const GTWellRecord& well = item->m_WellsData->m_Wells[id];
    canvas->jumpTo(well.m_MapX, well.m_MapY, 10000.0);
    const double now = canvas->worldUnitsPerPixel(item->m_WellsVisual->depth());
    canvas->jumpTo(well.m_MapX, well.m_MapY, 10000.0 * units / now);
    item->Redraw(false);
}

inline QStringList EnvSiteMapFixture::usageLines(const QString& tag) const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1%'").arg(tag));
}

inline void EnvSiteMapFixture::answerRadius(QObject* scope, double metres)
{
    if (metres < 0.0)
        RadiusAnswer::cancel(scope);
    else
        RadiusAnswer::metres(scope, metres);
}

inline void EnvSiteMapFixture::mapKey(int qtKey, const QString& text)
{
    QWidget* map = m_Service.app->m_Canvas->m_VTKWidget;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(map, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(map, &release);
}
