// What a place collection's menus do: manage, zoom to all places, add a place
// where the map was right-clicked, remove a place, and the legend picture.
#include "layers/places/XPOIItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "framework/MenuEntry.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/PlacesDialog.h"
#include "layers/places/ZPOI.h"

#include <QCursor>
#include <QFont>
#include <QMenu>
#include <QPainter>

#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>

void XPOIItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/add.png", tr("Manage Places..."), this, &XPOIItem::ManagePlaces);
    menu.addSeparator();
    // Zooming is offered only while the layer and all its ancestors are checked.
    MenuEntry::add(&menu, ":/images/zoomto.png", tr("Zoom to All Places"), this, &XPOIItem::ZoomToAllPlaces,
        isCheckedUpToRoot());
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

void XPOIItem::mapMenu()
{
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/add.png", tr("Add Place Here"), this, &XPOIItem::AddPlaceAtCursor);
    menu.exec(QCursor::pos());
}

void XPOIItem::mapFeatureMenu(const QString& featureId)
{
    // A blank feature ID opens no menu.
    if (featureId.trimmed().isEmpty())
        return;
    // Stored so that removePlace, run from the menu entry, knows which place to remove.
    m_CurrentPlaceID = featureId;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    // The entry shows R, the same key that RemoveFeature handles on the map.
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove from Display"), this, &XPOIItem::removePlace, true,
        QStringLiteral("R"));
    menu.exec(QCursor::pos());
}

void XPOIItem::RemoveFeature(const QString& id)
{
    bool ok = false;
    const int index = id.toInt(&ok);
    // IDs that are not numbers or are out of range are ignored: "abc", "-1" and "5" with 5 places
    // all do nothing.
    if (!ok || !m_Places || index < 0 || index >= m_Places->m_Places.size())
        return;
    m_CurrentPlaceID = id;
    removePlace();
}

void XPOIItem::removePlace()
{
    bool ok = false;
    const int index = m_CurrentPlaceID.toInt(&ok);
    if (!ok || !m_Places || index < 0 || index >= m_Places->m_Places.size())
        return;
    // removeAt shifts every later place down by one. The open dialog drops its row at the same
    // index, so its rows stay in step with the list.
    m_Places->m_Places.removeAt(index);
    if (m_Dialog && m_Dialog->isVisible())
        m_Dialog->removePlaceRow(index);
    if (!m_Places->m_Places.isEmpty()) {
        // The last remaining place becomes the pick. With 4 places, removing index 1 leaves 3, and
        // "2" is picked.
        FeaturePicked(QString::number(m_Places->m_Places.size() - 1), -1);
    } else {
        // Nothing is left to pick: the removed place's mark and data go.
        m_CurrentPlaceID.clear();
        XUtility::releasePick(m_Visual, false);
    }
    Redraw(true);
}

void XPOIItem::ZoomToAllPlaces()
{
    if (!m_Places || !g_AppData)
        return;
    // The project is marked modified before the empty check, so even a collection with no places
    // sets the flag.
    g_AppData->m_Modified = true;
    const QList<POIRecord>& places = m_Places->m_Places;
    if (places.isEmpty())
        return;
    // A single place has no extent, so the map flies straight to it at the point zoom scale.
    if (places.size() == 1) {
        XCanvas3D* canvas = g_AppData->m_Canvas;
        if (!canvas)
            return;
        // The map's size now: docks and panels resize the map without resizing the main window.
        g_AppData->UpdateViewSizePerScale();
        canvas->flyTo(places.first().m_X, places.first().m_Y, g_AppData->pointZoomScale(), 50, 1000.0);
        if (canvas->m_TrackballStyle)
            canvas->m_TrackballStyle->Update();
        return;
    }
    // The extent is ordered minimum x, maximum x, minimum y, maximum y. Places at (1,5) and (4,2)
    // give {1,4,2,5}.
    double extent[4] = { places.first().m_X, places.first().m_X, places.first().m_Y, places.first().m_Y };
    for (const POIRecord& place : places) {
        extent[0] = std::min(extent[0], place.m_X);
        extent[1] = std::max(extent[1], place.m_X);
        extent[2] = std::min(extent[2], place.m_Y);
        extent[3] = std::max(extent[3], place.m_Y);
    }
    flyToSiteExtent(extent);
}

void XPOIItem::AddPlaceAtCursor()
{
    if (!m_Places || !g_AppData || !g_AppData->m_Interactor || !g_AppData->m_Renderer)
        return;
    // The position of the last interactor event, which is the right click that opened the map
    // menu, is turned into world coordinates.
    const int* position = g_AppData->m_Interactor->GetEventPosition();
    vtkRenderer* renderer = g_AppData->m_Renderer;
    renderer->SetDisplayPoint(position[0], position[1], 0.0);
    renderer->DisplayToWorld();
    const double* world = renderer->GetWorldPoint();
    // World points are homogeneous, so x and y are divided by w. A w of 0 is treated as 1 to avoid
    // dividing by zero.
    const double w = world[3] != 0.0 ? world[3] : 1.0;
    POIRecord place;
    place.m_Name = tr("My Place");
    place.m_X = world[0] / w;
    place.m_Y = world[1] / w;
    // A point that cannot be turned into latitude and longitude adds no place.
    if (!PlaceLookup::toGeographic(place.m_X, place.m_Y, &place.m_Latitude, &place.m_Longitude))
        return;
    // Reverse geocoding is tried only when geocoding is allowed. If it fails, the user is asked
    // whether to add the place anyway, and No is the default.
    if (PlaceLookup::mayGeocode()) {
        double longitude = place.m_Longitude, latitude = place.m_Latitude;
        QString address;
        if (PlaceLookup::reverseGeocode(&longitude, &latitude, &address, false)) {
            place.m_Longitude = longitude;
            place.m_Latitude = latitude;
            place.m_Address = address;
        } else if (XPrompt::question(GAppData::dialogParent(), GAppData::applicationName(),
                       tr("Could not determine the address of this place.\nDo you want to add the place?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            return;
        }
    }
    // While the dialog is visible the place goes in through the dialog, so its rows stay in step.
    // In both cases the last index is then picked.
    if (m_Dialog && m_Dialog->isVisible())
        m_Dialog->addPlace(place);
    else
        m_Places->m_Places.append(place);
    FeaturePicked(QString::number(m_Places->m_Places.size() - 1), -1);
    Redraw(true);
}

void XPOIItem::DrawOnMapLegend()
{
    if (!m_Places)
        return;
    LogoData& legend = m_Places->m_Legend;
    // The picture is 20 pixels wide per width step, so a setting of 5 gives 100 pixels. A width of
    // 2 pixels or less clears the legend picture.
    const int width = 20 * legend.m_WidthSetting;
    if (width <= 2) {
        legend.m_Picture = QImage();
        return;
    }
    // The picture is a transparent canvas 60 pixels high, holding a white rounded card inset by
    // one pixel, the symbol 32 pixels high at (12,12), and the item's text in bold 22-pixel Arial.
    QImage picture(width, 60, QImage::Format_ARGB32);
    picture.fill(QColor(255, 255, 255, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1, 1, width - 2, 58), 8, 8);
    QImage symbol = m_Places->symbolImage();
    if (symbol.isNull())
        symbol = QImage(QStringLiteral(":/images/myplaces.png"));
    if (!symbol.isNull())
        painter.drawImage(QPointF(12, 12), symbol.scaledToHeight(32, Qt::SmoothTransformation));
    QFont font(QStringLiteral("arial"));
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(56, 36, text(0));
    painter.end();
    legend.m_Picture = picture;
}
