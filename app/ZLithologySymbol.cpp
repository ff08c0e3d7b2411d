/*
 * Loads the lithology symbol picture and its definition table when constructed, then cuts a
 * material's symbol out of that picture on request. The table maps upper-case codes to rectangles,
 * and a pair of parallel lists keeps the listed codes and their descriptions.
 */
#include "app/ZLithologySymbol.h"

#include "app/XUtility.h"

#include <QFile>
#include <QTextStream>

namespace {
// Where a definition line with too few fields puts its code's symbol.
const QRect ShortLineRect(2, 2, 15, 15);
}

ZLithologySymbol::ZLithologySymbol()
{
    const QString folder = XUtility::programDataFolder() + QStringLiteral("/lithology/");
    m_Image.load(folder + QStringLiteral("material_symbols_100c.png"));
    loadDefinitions(folder + QStringLiteral("material_definition_100.txt"));
}

ZLithologySymbol::~ZLithologySymbol() = default;

void ZLithologySymbol::loadDefinitions(const QString& fileName)
{
    m_MaterialNames.clear();
    m_MaterialDescriptions.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().simplified();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('"')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // A line of separators only names no material.
        if (fields.isEmpty())
            continue;
        // Keys are upper case, and symbol upper-cases its argument too, so lookups ignore case.
        const QString code = fields.at(0).toUpper();
        if (fields.size() < 5) {
            // A line with one to four fields still gets a rectangle, but its code is not listed.
            m_SymbolRects[code] = ShortLineRect;
            continue;
        }
        m_SymbolRects[code] = QRect(fields.at(1).toInt(), fields.at(2).toInt(), fields.at(3).toInt(),
                                    fields.at(4).toInt());
        // A repeated code takes the rectangle of its later line but keeps its first description; a
        // code holding '-' gets a rectangle without being listed.
        if (!m_MaterialNames.contains(code) && !code.contains(QLatin1Char('-'))) {
            m_MaterialNames << code;
            m_MaterialDescriptions << (fields.size() >= 6 ? fields.at(5) : code);
        }
    }
}

QImage ZLithologySymbol::symbol(const QString& code) const
{
    const auto rect = m_SymbolRects.constFind(code.toUpper());
    // An unknown code gives a blank white tile rather than an empty image.
    if (rect == m_SymbolRects.constEnd()) {
        QImage blank(100, 100, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        return blank;
    }
    return m_Image.copy(*rect);
}
