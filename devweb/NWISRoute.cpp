// devweb's USGS site service over the demo sites.
#include "devweb/NWISRoute.h"

#include <QFile>
#include <QTextStream>
#include <QUrlQuery>
#include <QXmlStreamWriter>

namespace {

void writeNWISSite(QXmlStreamWriter& xml, const NWISRoute::Site& site)
{
    xml.writeStartElement(QStringLiteral("site"));
    xml.writeAttribute(QStringLiteral("sno"), site.number);
    xml.writeAttribute(QStringLiteral("sna"), site.name);
    xml.writeAttribute(QStringLiteral("cat"), site.type);
    xml.writeAttribute(QStringLiteral("lat"), QString::number(site.latitude, 'f', 7));
    xml.writeAttribute(QStringLiteral("lng"), QString::number(site.longitude, 'f', 7));
    xml.writeAttribute(QStringLiteral("agc"), QStringLiteral("USGS"));
    xml.writeEndElement();
}

} // namespace

NWISRoute::NWISRoute(const QString& dataFolder)
{
    QFile file(dataFolder + QLatin1Char('/') + sitesFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() != 6)
            continue;
        m_Sites.append({ fields[0], fields[1], fields[2].toDouble(), fields[3].toDouble(), fields[4],
            fields[5].split(QLatin1Char(','), Qt::SkipEmptyParts) });
    }
}

WebReply NWISRoute::answer(const WebRequest& request)
{
    if (request.path != QLatin1String("/nwis/site/"))
        return WebReply::error(404, "No such service");
    const QUrlQuery query(request.target.section(QLatin1Char('?'), 1));
    const QStringList box = query.queryItemValue(QStringLiteral("bBox")).split(QLatin1Char(','));
    double edges[4] = {};
    bool valid = box.size() == 4 && query.queryItemValue(QStringLiteral("format")) == QLatin1String("mapper");
    for (int i = 0; valid && i < 4; ++i)
        edges[i] = box[i].toDouble(&valid);
    if (!valid || edges[0] > edges[2] || edges[1] > edges[3])
        return WebReply::error(400, "Expected format=mapper and bBox=west,south,east,north");
    const double west = edges[0], south = edges[1], east = edges[2], north = edges[3];
    const QStringList types = query.queryItemValue(QStringLiteral("siteType")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList dataTypes
        = query.queryItemValue(QStringLiteral("hasDataTypeCd")).split(QLatin1Char(','), Qt::SkipEmptyParts);

    WebReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mapper"));
    xml.writeStartElement(QStringLiteral("sites"));
    if (request.dense > 0) {
        const QString boxNumber = QStringLiteral("%1%2")
                                      .arg(qRound64((west + 180.0) * 10000.0), 7, 10, QLatin1Char('0'))
                                      .arg(qRound64((south + 90.0) * 100.0), 5, 10, QLatin1Char('0'));
        for (int i = 0; i < request.dense; ++i) {
            const double share = (i + 0.5) / request.dense;
            writeNWISSite(xml, { boxNumber + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                   QStringLiteral("DENSE WELL %1").arg(i + 1), south + (north - south) * share,
                                   west + (east - west) * (1.0 - share), QStringLiteral("GW"), {} });
        }
    } else {
        for (const Site& site : qAsConst(m_Sites)) {
            const bool inside = site.longitude >= west && site.longitude <= east && site.latitude >= south
                && site.latitude <= north;
            bool hasData = dataTypes.isEmpty();
            for (const QString& type : dataTypes)
                hasData = hasData || site.dataTypes.contains(type);
            if (inside && hasData && types.contains(site.type))
                writeNWISSite(xml, site);
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}
