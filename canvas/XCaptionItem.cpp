/*
 * A layer-tree item for one text caption drawn in the overlay renderer. It owns its caption data,
 * which the base class also reaches through m_Data. Redraw builds a VTK text widget and
 * representation from that data, and both constructors call it after adopting the data. Redraw
 * first fits the box to the text's proportions, then pushes position, size and text style into the
 * representation. Show and Hide switch the widget on and off and keep the data's drawn flag in
 * step.
 */
#include "canvas/XCaptionItem.h"

#include "app/GAppData.h"
#include "canvas/XCaptionFolder.h"
#include "canvas/XCaptionSettingTable.h"
#include "canvas/XvtkTextRepresentation.h"
#include "canvas/ZCaptionData.h"
#include "framework/XSettingDockWindow.h"

#include <QCursor>
#include <QMenu>

#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>
#include <vtkTextWidget.h>

namespace {
// The caption text as shown: backslash-n breaks the line.
QByteArray shownText(const QString& text)
{
    // Replaces the two-character sequence backslash and n: typing a\nb gives the two lines a and
    // b.
    QString shown = text;
    shown.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return shown.toUtf8();
}
} // namespace

XCaptionItem::XCaptionItem(XCaptionFolder* folder)
    : XOverlayItem(folder, QStringLiteral("Caption"))
    , m_Folder(folder)
{
    auto* data = new ZCaptionData;
    data->m_Name = uniqueName(data->m_Name);
    data->m_ItemChecked = true;
    data->m_Drawn = true;
    data->m_ItemExpanded = true;
    // The data is adopted before Redraw, which reads it.
    adopt(data);
    Redraw(true);
    m_Created = true;
    setChecked(true, false);
    setText(0, data->m_Name);
}

XCaptionItem::XCaptionItem(XCaptionFolder* folder, QDataStream& in)
    : XOverlayItem(folder, QStringLiteral("Caption"))
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    auto* data = new ZCaptionData;
    data->read(in);
    setText(0, data->m_Name);
    adopt(data);
    Redraw(true);
    m_Created = true;
    // A restored item keeps the checked state read from the stream.
    setChecked(data->m_ItemChecked, false);
}

XCaptionItem::~XCaptionItem()
{
    // The widget is switched off before the data goes, so it stops handling events.
    if (m_Widget)
        m_Widget->Off();
    // The back-pointer is cleared so that nothing reaches this item through the representation
    // afterwards.
    if (m_Representation)
        m_Representation->m_Item = nullptr;
    delete m_CaptionData;
    // m_Data points to the same object deleted just above.
    m_Data = nullptr;
}

void XCaptionItem::adopt(ZCaptionData* data)
{
    m_CaptionData = data;
    m_Data = data;
    data->m_Item = this;
    setSettingTable(new XCaptionSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr));
}

int XCaptionItem::type() const
{
    return 102;
}

void XCaptionItem::Show(bool render)
{
    // Does nothing when the caption is already drawn or before Redraw has built the widget. The
    // drawn flag is set even when there is no interactor to switch the widget on.
    if (!m_CaptionData || m_CaptionData->m_Drawn || !m_Widget)
        return;
    if (m_Widget->GetInteractor())
        m_Widget->On();
    if (render)
        renderMap();
    m_CaptionData->m_Drawn = true;
}

void XCaptionItem::Hide(bool render)
{
    if (!m_CaptionData || !m_CaptionData->m_Drawn || !m_Widget)
        return;
    m_Widget->Off();
    if (render)
        renderMap();
    m_CaptionData->m_Drawn = false;
}

void XCaptionItem::contextMenu()
{
    QMenu menu;
    addRemoveAndMoveActions(&menu);
    menu.exec(QCursor::pos());
}

void XCaptionItem::Redraw(bool)
{
    if (!m_CaptionData || !g_AppData)
        return;
    ZCaptionData& d = *m_CaptionData;
    const QByteArray text = shownText(d.m_Kind);
    vtkRenderer* overlay = g_AppData->m_OverlayRenderer;
    vtkRenderWindow* window = g_AppData->m_RenderWindow;

    // The text's proportions at a fixed font size decide the box's.
    const int* windowSize = window ? window->GetSize() : nullptr;
    // Sizing is skipped in a window without pixels, and the box keeps its stored geometry.
    if (overlay && windowSize && windowSize[0] > 0 && windowSize[1] > 0) {
        vtkNew<vtkTextMapper> mapper;
        vtkTextProperty* measure = mapper->GetTextProperty();
        measure->SetFontFamily(d.m_FontFamily);
        // The measuring size is fixed, since only the ratio of width to height is used.
        measure->SetFontSize(50);
        measure->SetLineSpacing(1.0);
        measure->SetJustificationToLeft();
        measure->SetVerticalJustificationToBottom();
        mapper->SetInput(text.constData());
        // Text width and height as fractions of the window, the same viewport units the box uses.
        const double fw = double(mapper->GetWidth(overlay)) / windowSize[0];
        const double fh = double(mapper->GetHeight(overlay)) / windowSize[1];
        if (fw > 0.0 && fh > 0.0) {
            if (d.m_Sized) {
                // The width and the top edge stay.
                const double height = d.m_Size.x * fh / fw;
                d.m_Position.y -= height - d.m_Size.y;
                d.m_Size.y = height;
            } else {
                // A first fit: the width is 0.5 when the text is more than half as wide as it is
                // high, otherwise the height is 0.5. For example, fw 0.4 and fh 0.1 give a size of
                // 0.5 × 0.125 placed at (0.02, 0.855).
                if (fw / fh > 0.5)
                    d.m_Size = ZPoint2D(0.5, fh * 0.5 / fw);
                else
                    d.m_Size = ZPoint2D(fw * 0.5 / fh, 0.5);
                d.m_Position = ZPoint2D(0.02, 0.98 - d.m_Size.y);
                d.m_Sized = true;
            }
        }
    }

    // Built once and then reused; the back-pointer lets the representation reach this item.
    if (!m_Representation) {
        m_Representation = vtkSmartPointer<XvtkTextRepresentation>::New();
        m_Representation->m_Item = this;
        m_Representation->SetRenderer(overlay);
        m_Representation->ProportionalResizeOn();
    }
    // Position2 holds the box size, relative to Position.
    m_Representation->GetPositionCoordinate()->SetValue(d.m_Position.x, d.m_Position.y);
    m_Representation->GetPosition2Coordinate()->SetValue(d.m_Size.x, d.m_Size.y);
    vtkTextProperty* property = m_Representation->GetTextActor()->GetTextProperty();
    property->SetFontFamily(d.m_FontFamily);
    property->SetBold(d.m_FontWeight);
    property->SetShadow(d.m_TextShadow);
    property->SetItalic(d.m_FontStyle);
    // Opacity is stored as a percentage.
    property->SetOpacity(d.m_Opacity / 100.0);
    property->SetColor(d.m_Color.redF(), d.m_Color.greenF(), d.m_Color.blueF());
    property->SetJustification(d.m_TextAlignment);
    property->SetVerticalJustificationToBottom();
    m_Representation->SetText(text.constData());

    if (!m_Widget) {
        m_Widget = vtkSmartPointer<vtkTextWidget>::New();
        m_Widget->SetCurrentRenderer(overlay);
        m_Widget->SetInteractor(g_AppData->m_Interactor);
        m_Widget->SetRepresentation(m_Representation);
    }
    // Only checked captions are switched on here; unchecked ones keep their current widget state.
    if (d.m_ItemChecked) {
        // With interaction on, the border shows and the widget takes moves and resizes; with it
        // off, the widget is only selectable.
        m_Representation->SetShowBorder(d.m_Interaction ? vtkBorderRepresentation::BORDER_ACTIVE
                                                        : vtkBorderRepresentation::BORDER_OFF);
        m_Widget->SetProcessEvents(d.m_Interaction);
        m_Widget->SetResizable(d.m_Interaction);
        m_Widget->SetSelectable(!d.m_Interaction);
        if (m_Widget->GetInteractor()) {
            m_Widget->On();
            m_Widget->Render();
        }
    }
}

void XCaptionItem::applyOpacity()
{
    // Changes only the opacity without refitting the box, and renders only when the widget has an
    // interactor.
    if (!m_Widget || !m_Representation || !m_CaptionData)
        return;
    m_Representation->GetTextActor()->GetTextProperty()->SetOpacity(m_CaptionData->m_Opacity / 100.0);
    if (m_Widget->GetInteractor())
        m_Widget->Render();
}
