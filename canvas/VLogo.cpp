/*
 * Builds and refreshes the map's fixed overlays: a logo widget in the lower-right corner, a grey
 * notice centred along the bottom, a base-map attribution at the bottom right, and a time-period
 * caption in the upper-right corner. The constructor places the logo once in normalized viewport
 * coordinates. The texts are in pixels, so update() must rerun when the window size changes. Each
 * text is measured with the main renderer but added to the overlay renderer. removeFromRenderer()
 * takes the texts off before they are rebuilt, and buildCaption() is shared by update() and
 * updateTimePeriodCaption().
 */
#include "canvas/VLogo.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/XFolder.h"

#include <QImage>

#include <vtkActor2D.h>
#include <vtkImageData.h>
#include <vtkLogoRepresentation.h>
#include <vtkLogoWidget.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextMapper.h>
#include <vtkTextProperty.h>

namespace {
const char* const NoticeText = "Quorvel Explorer (c) its authors. All rights reserved.\n"
                               "Provided as is, without warranty; data remain subject to their sources' terms of use.";
const char* const AttributionText = "(c) OpenStreetMap (and) contributors, CC-BY-SA.";

// A text actor in the overlay's pixel coordinates; size receives the text's
// width and height as measured in the main renderer.
vtkSmartPointer<vtkActor2D> makeText(const QByteArray& text, int fontSize, vtkTextMapper** mapperOut)
{
    // The mapper is handed back through mapperOut so that callers can colour the text and measure
    // it after creation. The actor keeps its own reference to the mapper.
    auto mapper = vtkSmartPointer<vtkTextMapper>::New();
    mapper->SetInput(text.constData());
    mapper->GetTextProperty()->SetFontSize(fontSize);
    auto actor = vtkSmartPointer<vtkActor2D>::New();
    actor->SetMapper(mapper);
    actor->PickableOff();
    *mapperOut = mapper;
    return actor;
}
} // namespace

VLogo::VLogo()
    : VObject(nullptr)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    // Ownership of the image stays with the smart pointer here, and the representation takes its
    // own reference when SetImage is called.
    XUtility::imageToVtkImageDataKeyed(QImage(QStringLiteral(":/images/qvlogo.png")), image, false, QColor(), 0);
    m_LogoRepresentation = vtkSmartPointer<vtkLogoRepresentation>::New();
    m_LogoRepresentation->SetImage(image);
    m_LogoRepresentation->SetRenderer(g_AppData->m_OverlayRenderer);
    m_LogoRepresentation->ProportionalResizeOn();
    m_LogoRepresentation->SetShowBorderToOff();
    m_LogoRepresentation->BuildRepresentation();
    // Normalized viewport coordinates: the logo starts at 83% of the width on the bottom edge and
    // spans the remaining 17% of the width and 10% of the height. ProportionalResize keeps its
    // aspect within that box.
    m_LogoRepresentation->SetPosition(0.83, 0.0);
    m_LogoRepresentation->SetPosition2(0.17, 0.1);
    m_LogoRepresentation->GetImageProperty()->SetOpacity(0.85);

    m_LogoWidget = vtkSmartPointer<vtkLogoWidget>::New();
    m_LogoWidget->SetInteractor(g_AppData->m_Interactor);
    m_LogoWidget->SetCurrentRenderer(g_AppData->m_OverlayRenderer);
    m_LogoWidget->SetRepresentation(m_LogoRepresentation);
    m_LogoWidget->ResizableOff();
    m_LogoWidget->SelectableOn();
    // The widget is shown but ignores mouse events, so the logo can never be dragged or resized.
    m_LogoWidget->ProcessEventsOff();
    m_LogoWidget->On();
    // Construction can happen before the canvas exists, so rendering is skipped until it does.
    if (g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}

VLogo::~VLogo()
{
    // The texts are taken off first and the widget is switched off afterwards, so no overlay prop
    // outlives the object.
    removeFromRenderer();
    if (m_LogoWidget)
        m_LogoWidget->Off();
}

QString VLogo::className()
{
    return QStringLiteral("VLogo");
}

void VLogo::removeFromRenderer()
{
    vtkRenderer* overlay = g_AppData ? g_AppData->m_OverlayRenderer : nullptr;
    if (!overlay)
        return;
    // Any of the three actors may be null, for example the attribution while no base map is loaded
    // or the caption while it is off, so each one is checked before removal.
    for (vtkActor2D* actor : { m_Notice.Get(), m_Attribution.Get(), m_Caption.Get() }) {
        if (actor)
            overlay->RemoveViewProp(actor);
    }
}

void VLogo::update()
{
    // The old actors must leave the overlay before the pointers are cleared below, or they would
    // stay drawn with nothing left to remove them.
    removeFromRenderer();
    m_Notice = nullptr;
    m_Attribution = nullptr;
    vtkRenderer* renderer = g_AppData->m_Renderer;
    vtkRenderer* overlay = g_AppData->m_OverlayRenderer;
    const int* size = renderer->GetRenderWindow()->GetSize();
    const int width = size[0];

    vtkTextMapper* mapper = nullptr;
    m_Notice = makeText(QByteArray(NoticeText), 11, &mapper);
    mapper->GetTextProperty()->SetColor(0.4, 0.4, 0.4);
    int text[2];
    mapper->GetSize(renderer, text);
    // Centred horizontally, 6 pixels above the bottom edge. For example, a 1000-pixel window and a
    // 400-pixel text give x = 300.
    m_Notice->SetPosition((width - text[0]) / 2, 6);
    overlay->AddViewProp(m_Notice);

    // The attribution is built only while the base-map folder exists and has at least one child.
    // Otherwise m_Attribution stays null.
    if (g_AppData->m_BaseMapFolder && g_AppData->m_BaseMapFolder->childCount() > 0) {
        m_Attribution = makeText(QByteArray(AttributionText), 11, &mapper);
        mapper->GetTextProperty()->SetColor(0.4, 0.4, 0.4);
        mapper->GetSize(renderer, text);
        // Right-aligned with a 3-pixel margin, on the same baseline as the notice.
        m_Attribution->SetPosition(width - text[0] - 3, 6);
        overlay->AddViewProp(m_Attribution);
    }
    overlay->ResetCameraClippingRange();
    buildCaption();
    if (g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}

QString VLogo::timePeriodText()
{
    return QStringLiteral("%1 - %2").arg(g_AppData->m_StartDate.toString(QStringLiteral("MM/dd/yyyy")),
        g_AppData->m_EndDate.toString(QStringLiteral("MM/dd/yyyy")));
}

void VLogo::buildCaption()
{
    // Only the pointer is dropped here, not the actor in the overlay, so each caller must remove
    // the old caption from the renderer first. update() does this through removeFromRenderer() and
    // updateTimePeriodCaption() does it directly.
    m_Caption = nullptr;
    const int mode = g_AppData->m_TimeStepLabelMode;
    // Mode 0 or below means no caption at all. Mode 2 gives near-white text with a shadow, and any
    // other positive mode gives near-black text without one.
    if (mode <= 0)
        return;
    vtkRenderer* renderer = g_AppData->m_Renderer;
    vtkTextMapper* mapper = nullptr;
    // The font size from the application state is truncated to an int, and the text is converted
    // to Latin-1 for the mapper.
    m_Caption = makeText(timePeriodText().toLatin1(), int(g_AppData->m_TimeStepLabelFontSize), &mapper);
    vtkTextProperty* property = mapper->GetTextProperty();
    property->BoldOn();
    property->SetOpacity(1.0);
    property->SetShadow(mode == 2);
    if (mode == 2)
        property->SetColor(0.98, 0.98, 0.98);
    else
        property->SetColor(0.05, 0.05, 0.05);
    const int* size = renderer->GetRenderWindow()->GetSize();
    int text[2];
    mapper->GetSize(renderer, text);
    // The top-right corner of the text box sits 10 pixels in from both window edges. For example,
    // an 800 × 600 window and a 150 × 20 text give the position (640, 570).
    m_Caption->SetPosition(size[0] - text[0] - 10, size[1] - text[1] - 10);
    g_AppData->m_OverlayRenderer->AddViewProp(m_Caption);
    g_AppData->m_OverlayRenderer->ResetCameraClippingRange();
}

void VLogo::updateTimePeriodCaption(bool render)
{
    if (m_Caption)
        g_AppData->m_OverlayRenderer->RemoveViewProp(m_Caption);
    buildCaption();
    if (render && g_AppData->m_Canvas)
        g_AppData->m_Canvas->render();
}
