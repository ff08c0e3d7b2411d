// Captions: their stream, names, box fitting, line breaks, setting table
// and the drag with snapping on the X display.

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XCaptionFolder.h"
#include "canvas/XCaptionItem.h"
#include "canvas/XCaptionSettingTable.h"
#include "canvas/XvtkTextRepresentation.h"
#include "canvas/ZCaptionData.h"
#include "charts/XSliderControl.h"
#include "charts/XSlider.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "layers/LayerFamilies.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QDataStream>
#include <QTest>

#include <vtkCommand.h>
#include <vtkCoordinate.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkTextWidget.h>

#include <cmath>
#include <memory>

namespace {
// Absolute tolerance of 1e-9, for box values the code derives by arithmetic (a top computed as
// position.y + size.y, a fraction such as 102/800) that may differ from a literal only by
// rounding.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}
} // namespace

// Each test slot gets a fresh host, application data, 800 by 600 canvas and object tree from init,
// and cleanup destroys them, so captions and their numbering never carry over between tests.
class TestCaptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void streamFieldOrder();
    void restoredCaptionKeepsItsFields();
    void firstCaptionAndItsBox();
    void tallTextGetsHalfTheHeight();
    void sizedCaptionKeepsWidthAndTop();
    void lineBreakShownAndStoredLiterally();
    void blankTextsAreRefused_data();
    void blankTextsAreRefused();
    void settingRowsChangeTheCaption();
    void dragSnapsToAnotherCaption();
    void interactionOffIgnoresTheMouse();
    void showAndHide();

private:
    // Adds one caption through the folder and returns it, or nullptr when the folder did not grow
    // by exactly one child.
    XCaptionItem* addCaption();
    // Feeds one VTK interactor event at a display point (origin lower left, y up) straight to the
    // canvas's interactor.
    void event(unsigned long id, QPoint at);
    // A full left-button drag built from four interactor events, with no real mouse involved.
    void drag(QPoint from, QPoint to);
    QPoint topLeftInside(const ZCaptionData& d, int dx, int dy) const;

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<XObjectList> m_Tree;
    // Not owned: it points into m_App's caption folder and is valid only between init and cleanup.
    XCaptionFolder* m_Folder = nullptr;
};

// Layer families are registered once for the whole run, before any init builds the application
// data and tree.
void TestCaptions::initTestCase()
{
    registerLayerFamilies();
}

void TestCaptions::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Tree = std::make_unique<XObjectList>();
    // The canvas size fixes the pixel scale the drag tests use: a box fraction of 100.0 / 800 is
    // 100 pixels across.
    m_Canvas->resize(800, 600);
    // The drags are synthetic: the real pointer, shared with the other tests
    // on this display, is kept off the map.
    m_Canvas->move(0, 0);
    QCursor::setPos(1279, 1023);
    m_Canvas->show();
    // The first Render follows the exposure check, so the render window's size read by
    // topLeftInside matches the shown canvas.
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    // The folder comes from the application data; the cast fails the test if it is not an
    // XCaptionFolder.
    m_Folder = dynamic_cast<XCaptionFolder*>(m_App->m_CaptionFolder);
    QVERIFY(m_Folder);
}

// Objects are destroyed in the reverse of init's order: tree, canvas, application data, then host.
void TestCaptions::cleanup()
{
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

XCaptionItem* TestCaptions::addCaption()
{
    // The new caption is expected at index `before`, the end of the folder's child list.
    const int before = m_Folder->childCount();
    m_Folder->AddXItem();
    if (m_Folder->childCount() != before + 1)
        return nullptr;
    return dynamic_cast<XCaptionItem*>(m_Folder->child(before));
}

void TestCaptions::event(unsigned long id, QPoint at)
{
    // The position is set before the event is invoked, so the observers that handle it read this
    // point.
    m_Canvas->m_Interactor->SetEventInformation(at.x(), at.y());
    m_Canvas->m_Interactor->InvokeEvent(id);
}

void TestCaptions::drag(QPoint from, QPoint to)
{
    // The first move places the pointer over the grab point before the press; a single move then
    // carries it to the end point before the release.
    event(vtkCommand::MouseMoveEvent, from);
    event(vtkCommand::LeftButtonPressEvent, from);
    event(vtkCommand::MouseMoveEvent, to);
    event(vtkCommand::LeftButtonReleaseEvent, to);
}

// A display point inside the caption's box, offset from its upper-left corner.
QPoint TestCaptions::topLeftInside(const ZCaptionData& d, int dx, int dy) const
{
    const int* size = m_Canvas->m_RenderWindow->GetSize();
    // The position is the box's lower-left corner as a fraction of the window, so its top is
    // position.y + size.y, and dy is subtracted to go down into the box in VTK's upward y. For a
    // box at (0.5, 0.5) of height 0.1 in an 800 by 600 window, offsets (60, 20) give (400 + 60,
    // 360 - 20) = (460, 340).
    return QPoint(qRound(d.m_Position.x * size[0]) + dx, qRound((d.m_Position.y + d.m_Size.y) * size[1]) - dy);
}

void TestCaptions::streamFieldOrder()
{
    ZCaptionData data;
    data.m_Name = QStringLiteral("Title #4");
    // The doubled backslash stores a backslash and an n, not a newline; the caption text keeps
    // line breaks in this two-character form.
    data.m_Kind = QStringLiteral("Line one\\nLine two");
    data.m_Position = ZPoint2D(0.1, 0.2);
    data.m_Size = ZPoint2D(0.3, 0.4);
    data.m_Color = QColor(10, 20, 30);
    data.m_Opacity = 55.0;
    data.m_FontFamily = 2;
    data.m_FontWeight = 1;
    data.m_FontStyle = 1;
    data.m_TextAlignment = 2;
    data.m_TextShadow = true;
    data.m_Sized = true;
    data.m_Drawn = false;
    data.m_ItemExpanded = true;
    data.m_ItemChecked = false;
    data.m_Interaction = false;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Both streams use the same stream version, so QColor and double are encoded alike and the
        // byte comparison is meaningful.
        out.setVersion(ZObjectData::StreamVersion);
        data.write(out);
    }
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // Expected order: type key, name, caption text, two fixed string fields, position x and y,
        // size x and y, colour, opacity, then four qint32 font family, weight, style and
        // alignment, then six bools matching shadow, sized, drawn, expanded, checked and
        // interaction as set above.
        out << QStringLiteral("Caption") << QStringLiteral("Title #4") << QStringLiteral("Line one\\nLine two")
            << QString() << QStringLiteral("1.00") << 0.1 << 0.2 << 0.3 << 0.4 << QColor(10, 20, 30) << 55.0
            << qint32(2) << qint32(1) << qint32(1) << qint32(2) << true << true << false << true << false << false;
    }
    QCOMPARE(bytes, expected); // no base block between version and fields

    // The reader starts after the type key, as the tree dispatches it.
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // Reading the type key first leaves the stream at the name, where read() begins.
    QString typeKey;
    in >> typeKey;
    ZCaptionData read;
    read.read(in);
    // An Ok status together with atEnd shows read() consumes exactly the bytes write() produced.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.m_Name, data.m_Name);
    QCOMPARE(read.m_Kind, data.m_Kind);
    QCOMPARE(read.m_Size.y, 0.4);
    QCOMPARE(read.m_Color, data.m_Color);
    QCOMPARE(read.m_TextAlignment, 2);
    QVERIFY(read.m_Sized && !read.m_Drawn && read.m_ItemExpanded && !read.m_ItemChecked && !read.m_Interaction);
}

void TestCaptions::restoredCaptionKeepsItsFields()
{
    XCaptionItem* original = addCaption();
    QVERIFY(original);
    ZCaptionData& d = *original->m_CaptionData;
    d.m_Name = QStringLiteral("Legend title");
    d.m_Kind = QStringLiteral("North\\nbasin");
    d.m_FontWeight = 1;
    d.m_Interaction = false;
    d.m_Opacity = 60;
    // Redraw fits the box before writing, so the streamed size and position are the drawn ones.
    original->Redraw(true);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        d.write(out);
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString typeKey;
    in >> typeKey;
    // The tree creates the restored caption from the type key and the rest of the stream, as it
    // would when loading.
    m_Tree->addObject(typeKey, in);

    // The original is child 0, so the restored caption is appended as child 1.
    auto* restored = dynamic_cast<XCaptionItem*>(m_Folder->child(1));
    QVERIFY(restored && restored->m_Created);
    QCOMPARE(restored->text(0), QStringLiteral("Legend title"));
    const ZCaptionData& r = *restored->m_CaptionData;
    QCOMPARE(r.m_Kind, d.m_Kind);
    QVERIFY(near(r.m_Size.x, d.m_Size.x) && near(r.m_Position.y, d.m_Position.y));
    QCOMPARE(r.m_FontWeight, 1);
    QCOMPARE(r.m_Opacity, 60.0);
    QVERIFY(!r.m_Interaction);
    // The tree item's key follows the data's key, which is freshly made on restore.
    QCOMPARE(restored->m_DataKey, r.m_GuidKey);
    QVERIFY(r.m_GuidKey != d.m_GuidKey); // no base block: a new key
}

void TestCaptions::firstCaptionAndItsBox()
{
    XCaptionItem* first = addCaption();
    QVERIFY(first && first->m_Created);
    // Default names count up from #0 in the order captions are added, as the second caption's name
    // below confirms.
    QCOMPARE(first->text(0), QStringLiteral("Caption #0"));
    QCOMPARE(first->type(), 102);
    const ZCaptionData& d = *first->m_CaptionData;
    QCOMPARE(d.m_Kind, QStringLiteral("Caption"));
    QCOMPARE(QString::fromUtf8(first->m_Representation->GetText()), QStringLiteral("Caption"));
    // A wide text: width 0.5 at the upper left, the top at 0.98.
    QVERIFY(d.m_Sized);
    // A default one-line caption gets a width of 0.5 and sits 0.02 in from the left and 0.02 below
    // the top.
    QCOMPARE(d.m_Size.x, 0.5);
    QCOMPARE(d.m_Position.x, 0.02);
    QVERIFY(near(d.m_Position.y + d.m_Size.y, 0.98));
    QVERIFY(d.m_Size.y > 0.0 && d.m_Size.y < 0.5);
    QVERIFY(first->m_Widget->GetEnabled());
    // The representation's position coordinate is the same lower-left corner held in the data.
    const double* position = first->m_Representation->GetPositionCoordinate()->GetValue();
    QVERIFY(near(position[0], 0.02) && near(position[1], d.m_Position.y));

    // The folder is shown and expanded, the caption current and checked.
    QVERIFY(m_Folder->isChecked() && m_Folder->isExpanded());
    QVERIFY(first->isChecked());
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(first));

    XCaptionItem* second = addCaption();
    QCOMPARE(second->text(0), QStringLiteral("Caption #1"));
}

void TestCaptions::tallTextGetsHalfTheHeight()
{
    XCaptionItem* item = addCaption();
    ZCaptionData& d = *item->m_CaptionData;
    d.m_Kind = QStringLiteral("a\\nb\\nc\\nd\\ne");
    // Clearing m_Sized makes Redraw fit the box to the text anew.
    d.m_Sized = false;
    item->Redraw(true);
    // Five lines would be taller than half the window, so the height is capped at 0.5 and the
    // width follows from it; the top stays at 0.98, giving position.y = 0.98 - 0.5 = 0.48.
    QCOMPARE(d.m_Size.y, 0.5);
    QVERIFY(d.m_Size.x < 0.5);
    QCOMPARE(d.m_Position.x, 0.02);
    QVERIFY(near(d.m_Position.y, 0.48));
}

void TestCaptions::sizedCaptionKeepsWidthAndTop()
{
    XCaptionItem* item = addCaption();
    ZCaptionData& d = *item->m_CaptionData;
    d.m_Size.x = 0.3;
    item->Redraw(true);
    // The top and one-line height are taken after Redraw, from the fitted box.
    const double top = d.m_Position.y + d.m_Size.y;
    const double oneLine = d.m_Size.y;
    auto* table = qobject_cast<XCaptionSettingTable*>(item->m_SettingTable);
    // Row 2 holds the caption text; editing it refits the height of a sized caption while keeping
    // its width and top edge.
    table->item(2, 1)->setText(QStringLiteral("Caption\\nCaption"));
    QCOMPARE(d.m_Size.x, 0.3);
    QVERIFY(near(d.m_Position.y + d.m_Size.y, top));
    QVERIFY(d.m_Size.y > 1.5 * oneLine);

    // Another font keeps them as well.
    const double twoLines = d.m_Size.y;
    // The combo in row 6 sets the font family; a different family changes the fitted height but
    // not the width or top.
    qobject_cast<XComboBox*>(table->cellWidget(6, 1))->setCurrentIndex(1);
    QCOMPARE(d.m_FontFamily, 1);
    QCOMPARE(d.m_Size.x, 0.3);
    QVERIFY(near(d.m_Position.y + d.m_Size.y, top));
    QVERIFY(d.m_Size.y != twoLines);
}

void TestCaptions::lineBreakShownAndStoredLiterally()
{
    XCaptionItem* item = addCaption();
    auto* table = qobject_cast<XCaptionSettingTable*>(item->m_SettingTable);
    table->item(2, 1)->setText(QStringLiteral("  North   basin\\nwells  "));
    // Editing trims the ends and collapses runs of spaces, while the two-character line break is
    // kept in the data and turned into a real newline only in the text sent to the representation.
    QCOMPARE(item->m_CaptionData->m_Kind, QStringLiteral("North basin\\nwells"));
    QCOMPARE(QString::fromUtf8(item->m_Representation->GetText()), QStringLiteral("North basin\nwells"));
    QCOMPARE(table->item(2, 1)->toolTip(), QStringLiteral("Type \\n to separate lines."));
}

void TestCaptions::blankTextsAreRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    // Row 1 is the name and row 2 the caption text; each refusal message ends in two newlines.
    QTest::newRow("name") << 1 << QStringLiteral("The name of the object may not be blank.\n\n");
    QTest::newRow("caption text") << 2 << QStringLiteral("The caption text may not be blank.\n\n");
}

void TestCaptions::blankTextsAreRefused()
{
    QFETCH(int, row);
    QFETCH(QString, message);
    XCaptionItem* item = addCaption();
    auto* table = qobject_cast<XCaptionSettingTable*>(item->m_SettingTable);
    PromptRecorder prompts;
    // A text of only spaces counts as blank: one prompt appears and the cell returns to its
    // previous value, with the data and tree label unchanged.
    table->item(row, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList { message });
    // The prompt's title is the application name set in init.
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The name row falls back to the default name, the text row to the default caption text.
    const QString stored = row == 1 ? QStringLiteral("Caption #0") : QStringLiteral("Caption");
    QCOMPARE(table->item(row, 1)->text(), stored);
    QCOMPARE(item->m_CaptionData->m_Name, QStringLiteral("Caption #0"));
    QCOMPARE(item->m_CaptionData->m_Kind, QStringLiteral("Caption"));
    QCOMPARE(item->text(0), QStringLiteral("Caption #0"));

    // A real name is taken by the tree too.
    table->item(1, 1)->setText(QStringLiteral(" Basin   title "));
    QCOMPARE(item->text(0), QStringLiteral("Basin title"));
    QCOMPARE(prompts.messages.size(), 1);
}

void TestCaptions::settingRowsChangeTheCaption()
{
    XCaptionItem* item = addCaption();
    auto* table = qobject_cast<XCaptionSettingTable*>(item->m_SettingTable);
    // Eleven rows: the section row 0 and ten setting rows below it; the table stays hidden until
    // shown.
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("General"));
    QVERIFY(table->isHidden());
    vtkTextProperty* property = item->m_Representation->GetTextActor()->GetTextProperty();

    // Checking row 10 turns on the text shadow in both the data and the VTK text property.
    table->item(10, 1)->setData(Qt::CheckStateRole, Qt::Checked);
    QVERIFY(item->m_CaptionData->m_TextShadow);
    QVERIFY(property->GetShadow());
    // Index 1 of the row 7 combo sets bold; index 1 of the row 9 combo sets justification 1, VTK's
    // centred value.
    qobject_cast<XComboBox*>(table->cellWidget(7, 1))->setCurrentIndex(1);
    QVERIFY(property->GetBold());
    qobject_cast<XComboBox*>(table->cellWidget(9, 1))->setCurrentIndex(1);
    QCOMPARE(property->GetJustification(), 1);

    auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(4, 1));
    // Opacity is held in percent in the data and as a 0 to 1 fraction on the text property, so 35
    // becomes 0.35 once sliderReleased is emitted.
    slider->m_Slider->setValue(35);
    slider->sliderReleased();
    QCOMPARE(item->m_CaptionData->m_Opacity, 35.0);
    QVERIFY(near(property->GetOpacity(), 0.35));

    // The section row closes and opens the rows below it.
    table->CellClicked(0, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(10));
    table->CellClicked(0, 0);
    QVERIFY(!table->isRowHidden(1));
}

void TestCaptions::dragSnapsToAnotherCaption()
{
    XCaptionItem* fixed = addCaption();
    XCaptionItem* moving = addCaption();
    ZCaptionData& f = *fixed->m_CaptionData;
    ZCaptionData& m = *moving->m_CaptionData;
    // In pixels the fixed box's left edge is at 100 and the moving box's at 400, both 200 by 60.
    f.m_Position = ZPoint2D(100.0 / 800, 100.0 / 600);
    f.m_Size = ZPoint2D(0.25, 0.1);
    m.m_Position = ZPoint2D(400.0 / 800, 300.0 / 600);
    m.m_Size = ZPoint2D(0.25, 0.1);
    fixed->Redraw(true);
    moving->Redraw(true);
    const double height = m.m_Size.y;

    // The moving caption's left edge comes within 3 pixels of the other's.
    drag(topLeftInside(m, 60, 20), topLeftInside(m, 60 - 297, 20));
    QCOMPARE(m.m_Position.x, f.m_Position.x);
    QVERIFY(near(m.m_Size.x, 0.25));
    QVERIFY(near(m.m_Size.y, height));
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(moving)); // grabbing selects it

    // An unchecked caption attracts no edge.
    fixed->setCheckState(0, Qt::Unchecked);
    // The moving caption now starts at 100 pixels; a 2-pixel move lands at 102 with no snap,
    // because the only other caption is unchecked.
    drag(topLeftInside(m, 60, 20), topLeftInside(m, 60 + 2, 20));
    QVERIFY(near(m.m_Position.x, (100.0 + 2) / 800));
    fixed->setCheckState(0, Qt::Checked);
    m_Folder->setCheckState(0, Qt::Unchecked); // nor one under an unchecked folder
    // snapEdge is called directly with a value 1/800 from the fixed caption's left edge: it finds
    // no edge under an unchecked folder, and with the folder checked it replaces the value with
    // that edge.
    double value = (100.0 + 1) / 800;
    QVERIFY(!m_Folder->snapEdge(3, moving, &value, 4.0));
    m_Folder->setCheckState(0, Qt::Checked);
    QVERIFY(m_Folder->snapEdge(3, moving, &value, 4.0));
    QCOMPARE(value, f.m_Position.x);
}

void TestCaptions::interactionOffIgnoresTheMouse()
{
    XCaptionItem* item = addCaption();
    auto* table = qobject_cast<XCaptionSettingTable*>(item->m_SettingTable);
    // Unchecking row 3 turns interaction off: no border and no event processing by the widget.
    table->item(3, 1)->setData(Qt::CheckStateRole, Qt::Unchecked);
    ZCaptionData& d = *item->m_CaptionData;
    QVERIFY(!d.m_Interaction);
    QCOMPARE(item->m_Representation->GetShowBorder(), int(vtkBorderRepresentation::BORDER_OFF));
    QVERIFY(!item->m_Widget->GetProcessEvents());

    const ZPoint2D before = d.m_Position;
    // A 100 by 50 pixel drag inside the box leaves the position exactly as it was.
    drag(topLeftInside(d, 40, 10), topLeftInside(d, 140, 60));
    QCOMPARE(d.m_Position.x, before.x);
    QCOMPARE(d.m_Position.y, before.y);

    table->item(3, 1)->setData(Qt::CheckStateRole, Qt::Checked);
    // Re-enabling interaction brings the active border back, and the same drag now moves the box
    // 100/800 to the right.
    QCOMPARE(item->m_Representation->GetShowBorder(), int(vtkBorderRepresentation::BORDER_ACTIVE));
    drag(topLeftInside(d, 40, 10), topLeftInside(d, 140, 60));
    QVERIFY(near(d.m_Position.x, before.x + 100.0 / 800));
}

void TestCaptions::showAndHide()
{
    XCaptionItem* item = addCaption();
    // Unchecking the caption clears its checked and drawn flags and disables its widget; checking
    // it again restores both.
    item->setChecked(false, true);
    QVERIFY(!item->m_CaptionData->m_ItemChecked);
    QVERIFY(!item->m_Widget->GetEnabled());
    QVERIFY(!item->m_CaptionData->m_Drawn);
    item->setChecked(true, true);
    QVERIFY(item->m_Widget->GetEnabled());
    QVERIFY(item->m_CaptionData->m_Drawn);
    // Unchecking the folder disables the caption's widget as well.
    m_Folder->setChecked(false, true);
    QVERIFY(!item->m_Widget->GetEnabled());
}

// QTEST_MAIN creates the application object the widgets need; the moc include that follows
// supplies the Q_OBJECT code of a class declared in this .cpp.
QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
