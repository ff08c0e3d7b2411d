// devweb's code lists of the Water Quality Portal.
#include "devweb/PortalCodeRoute.h"

#include "devweb/PortalDemoData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>
#include <QXmlStreamWriter>

PortalCodeRoute::PortalCodeRoute(const QString& dataFolder)
{
    // Each "*.txt" file of the codes folder becomes one list, keyed by its base name in lower
    // case, so "Sitetype.txt" answers "/Codes/sitetype" and "/Codes/SiteType" alike.
    const QDir folder(dataFolder + QLatin1Char('/') + PortalDemoData::codesFolder());
    for (const QFileInfo& info : folder.entryInfoList({ QStringLiteral("*.txt") }, QDir::Files)) {
        QFile file(info.filePath());
        // A file that cannot be opened is skipped, so its list answers 404. Empty lines are
        // dropped, so a trailing line end adds no empty code.
        if (file.open(QIODevice::ReadOnly))
            m_Lists.insert(info.baseName().toLower(),
                QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
}

WebReply PortalCodeRoute::answer(const WebRequest& request)
{
    // The text after "/Codes/" is lower-cased before the lookup, matching the lower-cased keys
    // built in the constructor.
    const QString name = request.path.mid(prefix().size()).toLower();
    if (!m_Lists.contains(name))
        return WebReply::error(404, "No such code list");
    // Only the text after the first "?" is parsed, and mimeType must be exactly "xml".
    const QUrlQuery query(request.target.section(QLatin1Char('?'), 1));
    if (query.queryItemValue(QStringLiteral("mimeType")) != QLatin1String("xml"))
        return WebReply::error(400, "Expected mimeType=xml");
    WebReply reply;
    reply.contentType = "application/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Codes"));
    for (const QString& value : m_Lists.value(name)) {
        xml.writeStartElement(QStringLiteral("Code"));
        xml.writeAttribute(QStringLiteral("value"), value);
        xml.writeAttribute(QStringLiteral("providers"), QStringLiteral("NWIS STEWARDS STORET"));
        xml.writeEndElement();
    }
    // The count is the number of lines of the file, duplicates included, written after the last
    // "Code" element.
    xml.writeTextElement(QStringLiteral("recordCount"), QString::number(m_Lists.value(name).size()));
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}
