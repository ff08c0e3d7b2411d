// The Stiff pattern map's tree icon and on-map legend picture: an example
// pattern with its ion names, and a scale bar in meq/L for the layer's
// pattern size and shape.
#include "layers/chemistry/XStiffItem.h"

#include "app/XUtility.h"
#include "framework/LegendCard.h"
#include "framework/XObjectList.h"
#include "framework/XvtkLogoWidget.h"
#include "layers/chemistry/ZStiff.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

void XStiffItem::legendPixmap()
{
    if (!m_StiffData)
        return;
    // Setting the icon must not reach the tree's reaction to checked items.
    auto* list = qobject_cast<XObjectList*>(treeWidget());
    // The tree's previous m_Ready is put back rather than forced to true, so a list that is still
    // being built stays not ready.
    const bool ready = list && list->m_Ready;
    if (list)
        list->m_Ready = false;
    // The icon is white with a black-outlined square from (1,1) to (14,14), filled with the layer
    // colour.
    QPixmap icon(15, 15);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(QBrush(m_StiffData->m_Color, Qt::SolidPattern));
    painter.drawPolygon(QPolygon({ QPoint(1, 1), QPoint(14, 1), QPoint(14, 14), QPoint(1, 14) }));
    painter.end();
    setData(0, Qt::DecorationRole, icon);
    if (list)
        list->m_Ready = ready;
}

void XStiffItem::CreateOnMapLegend()
{
    XObjectItem::CreateOnMapLegend();
    // The base class creates the legend widget first; resizing is switched off only if that widget
    // exists.
    if (m_LegendWidget)
        m_LegendWidget->ResizableOff();
}

QString XStiffItem::legendScaleText(const ZStiff& data)
{
    // Half the scale bar, (10 W - 4) / 2 pixels, in meq/L at the pattern's
    // pixels per meq/L.
    const int sizeIndex = qBound(0, data.m_SizeIndex, 6);
    const int widthIndex = qBound(0, data.m_WidthIndex, 5);
    const double half = (10.0 * data.m_Legend.m_WidthSetting - 4) * 0.5;
    const double scale = half / (data.m_SizeTable[sizeIndex] * data.m_WidthTable[widthIndex]);
    return QString::number(XUtility::roundToDecimals(scale, 2), 'f', 2);
}

void XStiffItem::DrawOnMapLegend()
{
    if (!m_StiffData)
        return;
    ZStiff& d = *m_StiffData;
    LogoData& legend = d.m_Legend;
    const QString title = d.m_Name.simplified();
    // The card is 10 times the width setting wide, and 130 high with a title or 100 without. A
    // width of zero or less clears the picture instead.
    const double w = 10.0 * legend.m_WidthSetting;
    const double h = title.isEmpty() ? 100.0 : 130.0;
    if (w <= 0.0) {
        legend.m_Picture = QImage();
        return;
    }
    const int width = int(w), height = int(h);
    LegendCard card(width, height);
    QPainter& painter = card.painter();

    // The example pattern: Na + K, Ca and Mg to the left, Cl, HCO3 and SO4 to
    // the right, in rows at 78, h + 18 and 2h - 42.
    const int rows[3] = { 78, int(h + 18), int(2 * h - 42) };
    // With w = 200 and h = 130, the rows lie at 78, 148 and 218. The top spans x 100..266, the
    // middle 80..300, and the bottom 177..240.
    const QPolygon pattern({ QPoint(int(0.5 * w), rows[0]), QPoint(int(4 * w / 3), rows[0]),
        QPoint(int(1.5 * w), rows[1]), QPoint(int(1.2 * w), rows[2]), QPoint(int(8 * w / 9), rows[2]),
        QPoint(int(0.4 * w), rows[1]) });
    painter.setPen(QPen(d.m_Color));
    painter.setBrush(QBrush(d.m_Color, Qt::SolidPattern));
    painter.drawPolygon(pattern, Qt::OddEvenFill);

    painter.setPen(QPen(Qt::black));
    // This rule under the title runs at y 60; the pattern's centre line below stops at y 64, just
    // beneath it.
    painter.drawLine(8, 60, 2 * (width - 4), 60);
    if (!title.isEmpty()) {
        QFont font(QStringLiteral("arial"), 22, 75);
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(16, 40, title);
    }

    const QString value = legendScaleText(d);
    QFont small(QStringLiteral("arial"), 20, 50);
    small.setPixelSize(20);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    // The scale value is drawn at both ends of the bar and the unit is centred at x = width. For a
    // height of 130 the baseline is 2 × 128 = 256.
    const int baseline = 2 * (height - 2);
    painter.drawText(8, baseline, value);
    painter.drawText(2 * (width - 4) - metrics.horizontalAdvance(value), baseline, value);
    const QString unit = QStringLiteral("meq/L");
    painter.drawText(2 * (width / 2) - metrics.horizontalAdvance(unit) / 2, baseline, unit);

    // Cation names end one space before their vertex, and anion names start one space after
    // theirs. Each is lowered by half the font height to sit on its row.
    const int half = metrics.height() / 2;
    const int blank = metrics.horizontalAdvance(QStringLiteral(" "));
    painter.drawText(int(0.5 * w) - metrics.horizontalAdvance(QStringLiteral("Na + K ")), half + rows[0],
        QStringLiteral("Na + K"));
    painter.drawText(int(0.4 * w) - metrics.horizontalAdvance(QStringLiteral("Ca ")), half + rows[1],
        QStringLiteral("Ca"));
    painter.drawText(int(8 * w / 9) - metrics.horizontalAdvance(QStringLiteral("Mg ")), half + rows[2],
        QStringLiteral("Mg"));
    painter.drawText(int(4 * w / 3) + blank, half + rows[0], QStringLiteral("Cl"));
    painter.drawText(int(1.5 * w) + blank, half + rows[1], QStringLiteral("HCO3"));
    painter.drawText(int(1.2 * w) + blank, half + rows[2], QStringLiteral("SO4"));

    // For a height of 130 the bar lies at y 232, with end ticks rising to 228 and a centre line
    // from x = width up to y 64.
    const int axis = 2 * (height - 14);
    const int tick = 2 * (height - 16);
    painter.drawLine(8, axis, 2 * (width - 4), axis);
    painter.drawLine(8, axis, 8, tick);
    painter.drawLine(2 * (width - 4), axis, 2 * (width - 4), tick);
    painter.drawLine(width, axis, width, 64);
    legend.m_Picture = card.finish();
}
