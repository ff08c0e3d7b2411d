// The dock tables of a shapefile layer in a shown main window: the setting
// table's 26 rows in six sections, its edits (the opacity applied without a
// rebuild, the draw level and the rest with one, a blank name refused, the
// legend reset, the symbology dialog behind "Colors"), the point type list,
// and the property table of a layer whose table has no fields.
#include "support/PromptRecorder.h"
#include "support/ShapefileFixture.h"
#include "support/TestPaths.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPushButton2.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XPushButton.h"
#include "layers/shapefiles/ShapeSymbolDialog.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/XShapeSettingTable.h"
#include "layers/shapefiles/XShapefilePropertyTable.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"
#include "shell/Mainform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gdal_priv.h>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>

#include <memory>

namespace {
void releaseSlider(XShapeSettingTable* table, int row, int value)
{
    auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(row, 1));
    QVERIFY(slider);
    slider->setValue(value);
    slider->sliderReleased();
}

// Selects an entry in the combo box in column 1 of the row. The table only reacts when the index
// actually changes. So picking the entry that is already current emits nothing, which is why the
// "display label, the current entry" case expects no rebuild. A failed QVERIFY returns from this
// helper only.
void chooseEntry(XShapeSettingTable* table, int row, int index)
{
    auto* box = qobject_cast<XComboBox*>(table->cellWidget(row, 1));
    QVERIFY(box);
    box->setCurrentIndex(index);
}
} // namespace

// Runs each test slot against a newly built and shown main window, prompt recorder and temporary
// folder, created in init and destroyed in cleanup. The well service is started once in
// initTestCase and shared by every test.
class TestShapefileTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowsFromTheLayer();
    void sections_data();
    void sections();
    void opacityWithoutRebuild();
    void editsRedraw_data();
    void editsRedraw();
    void blankNameIsRefused();
    void legendRows();
    void pointTypeList();
    void colorsRunsTheSymbologyDialog_data();
    void colorsRunsTheSymbologyDialog();
    void layerWithoutFields();

private:
    // A polygon layer with two fields imported from disk (or a point layer
    // without fields).
    XShapeItem* importLayer(bool withFields = true);
    // Returns null if the item's setting table is not an XShapeSettingTable. The tests dereference
    // the result without checking it.
    XShapeSettingTable* settings(XShapeItem* item) const
    {
        return qobject_cast<XShapeSettingTable*>(item->m_SettingTable);
    }

    // Lives for the whole run; the tests reach the canvas, the shape folder and the modified flag
    // through its app.
    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    // Queues the answers to file prompts and collects the texts of message prompts, so no dialog
    // waits for a user.
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<QTemporaryDir> m_Files;
};

// GDAL drivers must be registered before any fixture writes a shapefile. The service start reports
// its own error text on failure.
void TestShapefileTables::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    GDALAllRegister();
    QVERIFY(initWorldMercatorSRS());
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

// The window is shown and exposed before any layer is imported, and the canvas is moved to the
// same fixed position each time, so every test starts from one view.
void TestShapefileTables::init()
{
    m_Files = std::make_unique<QTemporaryDir>();
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Service.app->m_Canvas->jumpTo(-13547000.0, 4705000.0, 20000.0);
}

// The window goes first, and posted deferred deletions are flushed right after it. This way
// widgets queued with deleteLater are gone before the recorder they may prompt through and the
// files they may hold open are destroyed.
void TestShapefileTables::cleanup()
{
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Prompts.reset();
    m_Files.reset();
}

void TestShapefileTables::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

// Writes zones.shp into the temporary folder. It then queues its path as the answer to the file
// prompt raised by AddOfflineXItem, and returns the folder's last child as the imported layer. The
// result is null if the write fails or the folder is still empty. The first feature's name has
// leading, trailing and doubled spaces, which later tests expect to be collapsed.
XShapeItem* TestShapefileTables::importLayer(bool withFields)
{
    const QString path = m_Files->filePath(QStringLiteral("zones.shp"));
    ShapefileFixture fixture(path, withFields ? wkbPolygon : wkbPoint);
    if (withFields) {
        fixture.field("ZONE", OFTString, 20).field("LEVEL", OFTReal, 10, 2);
        fixture.feature("POLYGON((600000 4300000,600000 4310000,610000 4310000,610000 4300000,600000 4300000))",
            { "  North   Zone ", 12.5 });
        fixture.feature("POLYGON((612000 4300000,612000 4310000,622000 4310000,622000 4300000,612000 4300000))",
            { "South Zone", 7.0 });
    } else {
        fixture.feature("POINT(605000 4305000)");
    }
    fixture.projection(26910);
    if (!fixture.write())
        return nullptr;
    auto* folder = dynamic_cast<XShapeFolder*>(m_Service.app->m_ShapeFolder);
    m_Prompts->fileAnswers.enqueue(path);
    folder->AddOfflineXItem();
    return folder->childCount() > 0 ? dynamic_cast<XShapeItem*>(folder->child(folder->childCount() - 1)) : nullptr;
}

// Checks the table's shape and its starting values right after import. The six section titles span
// both columns, and the name comes from the file's base name. The identify list holds the two
// fields in file order, so entry 1 is LEVEL.
void TestShapefileTables::rowsFromTheLayer()
{
    XShapeItem* item = importLayer();
    QVERIFY(item);
    XShapeSettingTable* table = settings(item);
    QCOMPARE(table->rowCount(), 26);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Setting"));
    QCOMPARE(table->columnWidth(0), 130);
    const QStringList labels = { "General", "Name", "Identify By", "Opacity", "Layer", "Line Weight", "Colors",
        "Pickable", "On-map Legend", "Visible", "Opacity", "Width", "Reset Legend", "Label", "Visible", "Field",
        "Display Label", "Size", "Color", "Point Feature", "Type", "Size", "Polyline Feature", "Label Distance",
        "Polygon Feature", "Fill Polygon" };
    for (int row = 0; row < 26; ++row)
        QCOMPARE(table->item(row, 0)->text(), labels.at(row));
    // Section titles sit at rows 0, 8, 13, 19, 22 and 24.
    for (int row : { 0, 8, 13, 19, 22, 24 })
        QCOMPARE(table->columnSpan(row, 0), 2);
    QCOMPARE(table->item(XShapeSettingTable::NameRow, 1)->text(), QStringLiteral("zones"));
    auto* identify = qobject_cast<XComboBox*>(table->cellWidget(XShapeSettingTable::IdentifyRow, 1));
    QCOMPARE(identify->count(), 2);
    QCOMPARE(identify->itemText(1), QStringLiteral("LEVEL"));
    QVERIFY(qobject_cast<XColorPushButton2*>(table->cellWidget(XShapeSettingTable::ColorsRow, 1)));
    QVERIFY(qobject_cast<XPushButton*>(table->cellWidget(XShapeSettingTable::ResetLegendRow, 1)));
    QCOMPARE(table->item(XShapeSettingTable::FillPolygonRow, 1)->checkState(), Qt::Checked);
    QCOMPARE(table->item(XShapeSettingTable::PickableRow, 1)->checkState(), Qt::Checked);
    // Filling the table changed nothing.
    QVERIFY(m_Prompts->texts().isEmpty());
}

// Each data row gives a title row and the first and last rows it folds. For example, General at
// row 0 hides rows 1 to 7, and Polyline Feature at row 22 hides row 23 alone.
void TestShapefileTables::sections_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("General") << 0 << 1 << 7;
    QTest::newRow("On-map Legend") << 8 << 9 << 12;
    QTest::newRow("Label") << 13 << 14 << 18;
    QTest::newRow("Point Feature") << 19 << 20 << 21;
    QTest::newRow("Polyline Feature") << 22 << 23 << 23;
    QTest::newRow("Polygon Feature") << 24 << 25 << 25;
}

// A click in column 1 of a title row does nothing. A click in column 0 hides exactly the section's
// rows, and a second click in column 0 shows all 26 rows again.
void TestShapefileTables::sections()
{
    QFETCH(int, section);
    QFETCH(int, first);
    QFETCH(int, last);
    XShapeItem* item = importLayer();
    XShapeSettingTable* table = settings(item);
    table->CellClicked(section, 1);     // only the title's own column counts
    QVERIFY(!table->isRowHidden(first));
    table->CellClicked(section, 0);
    for (int row = 0; row < 26; ++row)
        QCOMPARE(table->isRowHidden(row), row >= first && row <= last);
    table->CellClicked(section, 0);
    for (int row = 0; row < 26; ++row)
        QVERIFY(!table->isRowHidden(row));
}

// An unchanged mapper modification time shows that no new mapper was built. The slider value 55 is
// stored as is and reaches the actor as an opacity of 0.55. The modified flag is cleared first, so
// the last check shows that this edit set it.
void TestShapefileTables::opacityWithoutRebuild()
{
    XShapeItem* item = importLayer();
    VShapefile* visual = item->m_ShapeVisual;
    QVERIFY(visual->m_Mapper);
    const vtkMTimeType built = visual->m_Mapper->GetMTime();
    m_Service.app->m_Modified = false;
    releaseSlider(settings(item), XShapeSettingTable::OpacityRow, 55);
    QCOMPARE(item->m_ShapeData->m_Opacity, 55.0);
    QCOMPARE(visual->m_Mapper->GetMTime(), built);
    auto* actor = vtkActor::SafeDownCast(visual->m_MainProps->GetItemAsObject(0));
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.55);
    QVERIFY(m_Service.app->m_Modified);
}

// The meaning of value depends on the row's widget: a slider value, a combo index, or a check
// state given as 0 or 1. "Rebuilt" tells whether a new mapper is expected. Identify By is stored
// without a redraw, because it only matters at the next pick.
void TestShapefileTables::editsRedraw_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("rebuilt");

    QTest::newRow("layer") << int(XShapeSettingTable::LayerRow) << 1500 << true;
    QTest::newRow("line weight") << int(XShapeSettingTable::LineWeightRow) << 4 << true;
    QTest::newRow("label field") << int(XShapeSettingTable::LabelFieldRow) << 1 << true;
    QTest::newRow("display label, another entry") << int(XShapeSettingTable::LabelDisplayRow) << 2 << true;
    QTest::newRow("display label, the current entry") << int(XShapeSettingTable::LabelDisplayRow) << 0 << false;
    QTest::newRow("label size") << int(XShapeSettingTable::LabelSizeRow) << 3 << true;
    QTest::newRow("point type") << int(XShapeSettingTable::PointTypeRow) << 4 << true;
    QTest::newRow("point size") << int(XShapeSettingTable::PointSizeRow) << 5 << true;
    QTest::newRow("label distance") << int(XShapeSettingTable::LabelDistanceRow) << 3 << true;
    QTest::newRow("identify by: the next pick uses it") << int(XShapeSettingTable::IdentifyRow) << 1 << false;
    QTest::newRow("fill polygon") << int(XShapeSettingTable::FillPolygonRow) << 0 << true;
    QTest::newRow("label visible") << int(XShapeSettingTable::LabelVisibleRow) << 1 << true;
    QTest::newRow("pickable") << int(XShapeSettingTable::PickableRow) << 0 << true;
}

// Applies the edit through whichever widget sits in column 1: a slider, then a combo box, else a
// checkable item. It then checks the redraw and that the stored field equals the value given.
void TestShapefileTables::editsRedraw()
{
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(bool, rebuilt);
    XShapeItem* item = importLayer();
    XShapeSettingTable* table = settings(item);
    ZShapeData& d = *item->m_ShapeData;
    // A rebuild makes a new mapper (perhaps where the old one was): a later time.
    const vtkMTimeType built = item->m_ShapeVisual->m_Mapper->GetMTime();
    m_Service.app->m_Modified = false;
    if (qobject_cast<XSliderControl*>(table->cellWidget(row, 1)))
        releaseSlider(table, row, value);
    else if (qobject_cast<XComboBox*>(table->cellWidget(row, 1)))
        chooseEntry(table, row, value);
    else
        table->item(row, 1)->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(item->m_ShapeVisual->m_Mapper->GetMTime() != built, rebuilt);
    // The modified flag is only required when a rebuild happened.
    QVERIFY(m_Service.app->m_Modified || !rebuilt);
    // Boolean fields go in as 0 or 1, so they compare against the same values as the check states
    // used above.
    const QMap<int, int> stored = { { XShapeSettingTable::LayerRow, d.m_Layer },
        { XShapeSettingTable::LineWeightRow, d.m_LineWeight }, { XShapeSettingTable::LabelFieldRow, d.m_LabelField },
        { XShapeSettingTable::LabelDisplayRow, d.m_LabelDisplay },
        { XShapeSettingTable::LabelSizeRow, d.m_LabelSizeIndex }, { XShapeSettingTable::PointTypeRow, d.m_PointSymbol },
        { XShapeSettingTable::PointSizeRow, d.m_PointSizeIndex },
        { XShapeSettingTable::LabelDistanceRow, d.m_LabelDistanceIndex },
        { XShapeSettingTable::IdentifyRow, d.m_IdentifyField }, { XShapeSettingTable::FillPolygonRow, d.m_FillPolygon },
        { XShapeSettingTable::LabelVisibleRow, d.m_ShowLabels }, { XShapeSettingTable::PickableRow, d.m_Pickable } };
    QCOMPARE(stored.value(row), value);
    // A draw level of 1500 is expected to put the first point of the rebuilt geometry at z =
    // -30000.
    if (row == XShapeSettingTable::LayerRow)
        QCOMPARE(item->m_ShapeVisual->m_Mapper->GetInput()->GetPoint(0)[2], -30000.0);
}

// Shows two things. A name of only spaces raises the blank-name prompt, restores the old text in
// the cell, and leaves the tree item unchanged. An accepted name is trimmed and its inner runs of
// spaces collapsed: "  Pressure   zones " becomes "Pressure zones" in both the data and the tree.
void TestShapefileTables::blankNameIsRefused()
{
    XShapeItem* item = importLayer();
    XShapeSettingTable* table = settings(item);
    table->item(XShapeSettingTable::NameRow, 1)->setText(QStringLiteral("   "));
    QCOMPARE(m_Prompts->texts(), QStringList { "The name of the object may not be blank.\n\n" });
    QCOMPARE(table->item(XShapeSettingTable::NameRow, 1)->text(), QStringLiteral("zones"));
    QCOMPARE(item->text(0), QStringLiteral("zones"));
    table->item(XShapeSettingTable::NameRow, 1)->setText(QStringLiteral("  Pressure   zones "));
    QCOMPARE(item->m_ShapeData->m_Name, QStringLiteral("Pressure zones"));
    QCOMPARE(item->text(0), QStringLiteral("Pressure zones"));
}

// Checking Visible creates the legend widget. A width setting of 40 gives a width of 400. After a
// width of 0, a setting of 30 leaves the width at 0. A cellChanged signal on the reset row
// restores width 20, opacity 85, position (6, 50) and width 200, and both sliders are set back to
// show these values.
void TestShapefileTables::legendRows()
{
    XShapeItem* item = importLayer();
    XShapeSettingTable* table = settings(item);
    LogoData& legend = item->m_ShapeData->m_Legend;
    table->item(XShapeSettingTable::LegendVisibleRow, 1)->setCheckState(Qt::Checked);
    QVERIFY(legend.m_Visible && item->m_LegendWidget);
    releaseSlider(table, XShapeSettingTable::LegendOpacityRow, 60);
    QCOMPARE(legend.m_Opacity, 60.0);
    releaseSlider(table, XShapeSettingTable::LegendWidthRow, 40);
    QCOMPARE(legend.m_WidthSetting, 40);
    QCOMPARE(legend.m_Size.x, 400.0);
    // From a width of 0 the size stays as it is.
    releaseSlider(table, XShapeSettingTable::LegendWidthRow, 0);
    releaseSlider(table, XShapeSettingTable::LegendWidthRow, 30);
    QCOMPARE(legend.m_Size.x, 0.0);
    legend.m_Position = ZPoint2D { 300.0, 20.0 };
    emit table->cellChanged(XShapeSettingTable::ResetLegendRow, 1);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Position.y, 50.0);
    QCOMPARE(legend.m_Size.x, 200.0);
    QCOMPARE(qobject_cast<XSliderControl*>(table->cellWidget(XShapeSettingTable::LegendOpacityRow, 1))->value(), 85.0f);
    QCOMPARE(qobject_cast<XSliderControl*>(table->cellWidget(XShapeSettingTable::LegendWidthRow, 1))->value(), 20.0f);
}

// The point type combo is the same widget as the one in its row. It has 10 entries whose data
// equals their index, and it starts on the stored symbol. Each icon is 13 pixels high, and every
// fully opaque pixel in it is the same blue.
void TestShapefileTables::pointTypeList()
{
    XShapeItem* item = importLayer();
    XComboBox* box = settings(item)->m_PointTypeCombo;
    QCOMPARE(box, qobject_cast<XComboBox*>(settings(item)->cellWidget(XShapeSettingTable::PointTypeRow, 1)));
    QCOMPARE(box->count(), 10);
    QCOMPARE(box->itemText(0), QStringLiteral("triangle"));
    QCOMPARE(box->itemText(9), QStringLiteral("star"));
    QCOMPARE(box->currentIndex(), item->m_ShapeData->m_PointSymbol);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(box->itemData(i).toInt(), i);
        const QImage icon = box->itemIcon(i).pixmap(box->itemIcon(i).availableSizes().first()).toImage();
        QCOMPARE(icon.height(), 13);
        // Every drawn pixel in the one blue.
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (qAlpha(icon.pixel(x, y)) == 255)
                    colours.insert(icon.pixel(x, y));
            }
        }
        QCOMPARE(colours, QSet<QRgb> { qRgb(55, 170, 253) });
    }
}

void TestShapefileTables::colorsRunsTheSymbologyDialog_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted: unique values of the first field") << true;
    QTest::newRow("cancelled: nothing changes") << false;
}

// Clicking Colors opens the symbology dialog modally, so the click does not return until the
// dialog closes. A 10 ms timer polls the top-level widgets meanwhile and answers once the dialog
// is visible and initialized.
void TestShapefileTables::colorsRunsTheSymbologyDialog()
{
    QFETCH(bool, accepted);
    XShapeItem* item = importLayer();
    const vtkMTimeType built = item->m_ShapeVisual->m_Mapper->GetMTime();
    // The dialog is shown before it is initialized and run: answered once it runs.
    auto* poll = new QTimer(this);
    // The answer is either to reject, or to set Show and the value field to entry 1 and accept.
    // activated is emitted by hand because setCurrentIndex alone does not emit it.
    connect(poll, &QTimer::timeout, this, [poll, accepted]() {
        ShapeSymbolDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<ShapeSymbolDialog*>(window);
            if (candidate && candidate->isVisible() && candidate->m_Initialized)
                dialog = candidate;
        }
        if (!dialog)
            return;
        poll->stop();
        QVERIFY(dialog->isModal());
        if (!accepted) {
            dialog->reject();
            return;
        }
        for (QComboBox* box : { dialog->Show, dialog->valueFieldComboBox }) {
            box->setCurrentIndex(1);
            emit box->activated(1);
        }
        dialog->accept();
    });
    poll->start(10);
    emit settings(item)->m_ColorButton->changeColorClicked();
    // Once accepted, the show type becomes 1 and the layer gets a new mapper and one child per
    // unique value. The first child is "North Zone", the file's value with its spaces collapsed. A
    // cancel leaves the show type at 0, one child and the old mapper.
    const ZSymbolData& s = *item->m_ShapeData->m_Symbology;
    QCOMPARE(s.m_ShowType, accepted ? 1 : 0);
    QCOMPARE(item->childCount(), accepted ? 2 : 1);
    QCOMPARE(item->m_ShapeVisual->m_Mapper->GetMTime() != built, accepted);
    if (accepted)
        QCOMPARE(item->child(0)->text(0), QStringLiteral("North Zone"));
}

// A point layer whose field data is emptied by hand. A setting table built afterwards offers no
// fields to identify or label by. Picking feature "0" then fills the property table with only its
// "Feature Data" row.
void TestShapefileTables::layerWithoutFields()
{
    // OGR writes no table without a field: the layer loses its fields here.
    XShapeItem* item = importLayer(false);
    QVERIFY(item);
    ZShapeData& d = *item->m_ShapeData;
    d.m_Fields.clear();
    d.m_FieldCount = 0;
    d.m_Values.clear();
    // Built after the fields are cleared, so that it reads the empty field list and not the one
    // used for the layer's own table.
    XShapeSettingTable table(item, nullptr);
    QCOMPARE(qobject_cast<XComboBox*>(table.cellWidget(XShapeSettingTable::IdentifyRow, 1))->count(), 0);
    QCOMPARE(qobject_cast<XComboBox*>(table.cellWidget(XShapeSettingTable::LabelFieldRow, 1))->count(), 0);
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* properties = qobject_cast<XShapefilePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(properties->rowCount(), 1);
    QCOMPARE(properties->item(0, 0)->text(), QStringLiteral("Feature Data"));
}

QTEST_MAIN(TestShapefileTables)
#include "tst_shapefiletables.moc"
