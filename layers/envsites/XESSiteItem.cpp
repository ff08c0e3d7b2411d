// The EnviroStor layer item: its visual, tables, legend rows and export.
#include "layers/envsites/XESSiteItem.h"

#include "app/GAppData.h"
#include "layers/envsites/EnvSiteShapefile.h"
#include "layers/envsites/VESSite.h"
#include "layers/envsites/XESSitePropertyTable.h"
#include "layers/envsites/XESSiteSettingTable.h"
#include "layers/envsites/XESSymbolCheckListItem.h"
#include "layers/envsites/ZESSite.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

XESSiteItem::XESSiteItem(XItem* folder, ZESSite* data, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_ESData(data)
{
    // The layer is made over the data object handed in.
    createLayer(data, name);
}

XESSiteItem::XESSiteItem(XItem* folder, QDataStream& in, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_ESData(new ZESSite)
{
    // A fresh data object is filled from the stream, which must stand at this layer's block.
    restoreLayer(m_ESData, in);
}

XESSiteItem::~XESSiteItem() = default;

int XESSiteItem::type() const
{
    return TypeId;
}

VEnvSite* XESSiteItem::createVisual()
{
    return new VESSite(this, m_ESData);
}

void XESSiteItem::createTables()
{
    // Without application data both tables get no dock window.
    m_SettingTable = new XESSiteSettingTable(this, m_ESData, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XESSitePropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XESSiteItem::siteCount() const
{
    // 0 when there is no data object.
    return m_ESData ? m_ESData->records.size() : 0;
}

QString XESSiteItem::attributeTableTitle() const
{
    return QStringLiteral("EnviroStor Site Attributes [") + m_ESData->m_Name + QLatin1Char(']');
}

QString XESSiteItem::attributeTableUsage() const
{
    return QStringLiteral("XESSiteItem::OpenAttributeTable");
}

bool XESSiteItem::currentWhenAlreadyPicked() const
{
    // False: a click on the layer already holding the pick does not make it current.
    return false;
}

void XESSiteItem::ExportToShapefile()
{
    // Nothing is exported without a data object.
    if (m_ESData)
        EnvSiteShapefile::exportESSites(*m_ESData);
}

void XESSiteItem::legendPixmap()
{
    if (!m_ESData)
        return;
    // A class gets a legend row only if some record uses it; class indices outside 0 to ClassCount
    // - 1 are ignored.
    bool present[ESParameters::ClassCount] = {};
    for (const ESSiteRecord& record : qAsConst(m_ESData->records)) {
        if (record.classIndex >= 0 && record.classIndex < ESParameters::ClassCount)
            present[record.classIndex] = true;
    }
    fillLegendRows([this, &present]() {
        const ESParameters& p = m_ESData->parameters;
        for (int c = 0; c < ESParameters::ClassCount; ++c) {
            if (!present[c])
                continue;
            // A 17 x 15 white picture with an antialiased, black-outlined triangle in the class
            // colour: apex (7, 1), base from (1, 13) to (14, 13).
            QPixmap picture(17, 15);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
            painter.setBrush(p.classColor[c]);
            const QPointF corners[3] = { QPointF(7, 1), QPointF(14, 13), QPointF(1, 13) };
            painter.drawPolygon(corners, 3);
            // The painter is ended before the picture is handed to the new legend row.
            painter.end();
            // Rows follow class order, each a check list item for class c with its name.
            addLegendRow(new XESSymbolCheckListItem(c, this, m_ESData, p.className[c]), picture);
        }
    });
}
