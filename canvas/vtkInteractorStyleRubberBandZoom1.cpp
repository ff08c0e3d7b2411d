/*
 * Implements a rubber-band zoom. The left button starts a band at the event position, and mouse
 * moves clamp its end to the window and show a QRubberBand over the band widget. Release zooms the
 * renderer found at press time, unless the band has no extent. CancelBand ends a drag without
 * zooming. The Qt band is created on first show and deleted with the style or when the band widget
 * changes.
 */
#include "canvas/vtkInteractorStyleRubberBandZoom1.h"

#include <QRect>
#include <QRubberBand>
#include <QWidget>

#include <vtkCamera.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cstdlib>

vtkStandardNewMacro(vtkInteractorStyleRubberBandZoom1);

vtkInteractorStyleRubberBandZoom1::vtkInteractorStyleRubberBandZoom1() = default;

vtkInteractorStyleRubberBandZoom1::~vtkInteractorStyleRubberBandZoom1()
{
    // m_Band is a QPointer, so it reads as null once Qt has destroyed the band with its parent,
    // and the delete then does nothing.
    delete m_Band;
}

void vtkInteractorStyleRubberBandZoom1::SetBandWidget(QWidget* widget)
{
    // The old band belongs to the old widget; the next showBand creates one over the new widget.
    delete m_Band;
    m_BandWidget = widget;
}

void vtkInteractorStyleRubberBandZoom1::OnLeftButtonDown()
{
    if (!this->Interactor)
        return;
    this->Moving = 1;
    const int* position = this->Interactor->GetEventPosition();
    // Start and end begin at the same point, so a click without a move zooms nothing.
    this->StartPosition[0] = this->EndPosition[0] = position[0];
    this->StartPosition[1] = this->EndPosition[1] = position[1];
    // The renderer under the press becomes CurrentRenderer, which Zoom uses.
    this->FindPokedRenderer(position[0], position[1]);
}

void vtkInteractorStyleRubberBandZoom1::OnMouseMove()
{
    if (!this->Interactor || !this->Moving)
        return;
    const int* position = this->Interactor->GetEventPosition();
    // An unchanged position leaves the band as it is.
    if (position[0] == this->EndPosition[0] && position[1] == this->EndPosition[1])
        return;
    const int* size = this->Interactor->GetRenderWindow()->GetSize();
    // The end is kept inside the window: with a width of 800, x 900 becomes 799 and x -5 becomes
    // 0.
    this->EndPosition[0] = std::clamp(position[0], 0, std::max(0, size[0] - 1));
    this->EndPosition[1] = std::clamp(position[1], 0, std::max(0, size[1] - 1));
    showBand();
}

void vtkInteractorStyleRubberBandZoom1::OnLeftButtonUp()
{
    if (!this->Interactor || !this->Moving)
        return;
    if (m_Band)
        m_Band->hide();
    if (this->StartPosition[0] != this->EndPosition[0] || this->StartPosition[1] != this->EndPosition[1])
        this->Zoom();
    this->Moving = 0;
}

void vtkInteractorStyleRubberBandZoom1::CancelBand()
{
    this->Moving = 0;
    if (m_Band)
        m_Band->hide();
}

void vtkInteractorStyleRubberBandZoom1::showBand()
{
    if (!m_BandWidget)
        return;
    if (!m_Band)
        m_Band = new QRubberBand(QRubberBand::Rectangle, m_BandWidget);
    // Display y runs up from the bottom row; the widget's runs down.
    const int height = m_BandWidget->height();
    const int left = std::min(this->StartPosition[0], this->EndPosition[0]);
    const int right = std::max(this->StartPosition[0], this->EndPosition[0]);
    // With a height of 600, display y 100 and 400 give widget rows 199 at the top and 499 at the
    // bottom.
    const int top = height - 1 - std::max(this->StartPosition[1], this->EndPosition[1]);
    const int bottom = height - 1 - std::min(this->StartPosition[1], this->EndPosition[1]);
    m_Band->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
    m_Band->show();
}

void vtkInteractorStyleRubberBandZoom1::Zoom()
{
    if (!this->CurrentRenderer)
        return;
    const int width = std::abs(this->EndPosition[0] - this->StartPosition[0]);
    const int height = std::abs(this->EndPosition[1] - this->StartPosition[1]);
    // The band's centre in display pixels: a band from x 100 to x 300 gives a centre x of 200.
    const double centre[2] = { std::min(this->StartPosition[0], this->EndPosition[0]) + width / 2.0,
        std::min(this->StartPosition[1], this->EndPosition[1]) + height / 2.0 };
    const int* size = this->CurrentRenderer->GetRenderWindow()->GetSize();
    const double windowCentre[2] = { size[0] / 2.0, size[1] / 2.0 };

    vtkCamera* camera = this->CurrentRenderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    // Both centres are unprojected at the focal point's display depth, so they land on the plane
    // through the focal point.
    this->ComputeWorldToDisplay(focal[0], focal[1], focal[2], focal);
    const double depth = focal[2];
    double bandWorld[4], windowWorld[4];
    this->ComputeDisplayToWorld(centre[0], centre[1], depth, bandWorld);
    this->ComputeDisplayToWorld(windowCentre[0], windowCentre[1], depth, windowWorld);

    double f[3], p[3];
    camera->GetFocalPoint(f);
    camera->GetPosition(p);
    for (int i = 0; i < 3; ++i) {
        // The position and the focal point move by the same offset, so the band's centre comes to
        // the window's centre without turning the view.
        f[i] += bandWorld[i] - windowWorld[i];
        p[i] += bandWorld[i] - windowWorld[i];
    }
    camera->SetFocalPoint(f);
    camera->SetPosition(p);

    // The longer band side sets the factor: an 800-wide window and a band of 200 by 100 give 4.
    // Equal sides use the height.
    const double factor = width > height ? static_cast<double>(size[0]) / width
                                         : static_cast<double>(size[1]) / height;
    camera->Zoom(factor);
    // The clipping range is reset only when the style's auto-adjust flag is on.
    if (this->AutoAdjustCameraClippingRange)
        this->CurrentRenderer->ResetCameraClippingRange();
    this->Interactor->Render();
}
