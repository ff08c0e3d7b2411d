/*
 * Reads an .xlsx book in one pass in open(): sheet names from the workbook part, shared strings, a
 * summary string per cell format from the styles part, then each sheet's widths, merges and cells.
 * Results are held in row-to-column maps, and the accessors read them with value(). A missing
 * sheet, row or column therefore gives a default Cell with exists false or an empty result, not an
 * error. open() clears earlier results first, so one reader can be reused, and every accessor is
 * empty until an open() succeeds.
 */
#include "support/XlsxReadBack.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

// Returns a null document when the part is absent, cannot be opened or does not parse. A caller
// taking documentElement() of it then gets a null element, and children() of that is empty, so a
// missing part simply contributes nothing.
QDomDocument zipPart(QuaZip& zip, const QString& part)
{
    QDomDocument doc;
    if (!zip.setCurrentFile(part))
        return doc;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return doc;
    doc.setContent(file.readAll(), true);
    return doc;
}

// Direct child elements only, in document order; a null parent gives an empty list.
QList<QDomElement> children(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

// "AB12" -> row 11, column 27.
bool cellPosition(const QString& reference, int* row, int* col)
{
    // Only upper-case letters followed by digits match, so a reference such as "$A$1" or "a1"
    // fails and its cell is skipped.
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(reference);
    if (!match.hasMatch())
        return false;
    // Letters are read as bijective base 26 and then made 0-based: "AB" gives 1*26+2 = 28, so
    // column 27; "12" gives row 11.
    int column = 0;
    for (const QChar c : match.captured(1))
        column = column * 26 + (c.unicode() - 'A' + 1);
    *col = column - 1;
    *row = match.captured(2).toInt() - 1;
    return true;
}

} // namespace

bool XlsxReadBack::open(const QString& path)
{
    // Cleared before any check, so a failed open leaves empty results rather than the previous
    // book's.
    m_SheetNames.clear();
    m_Sheets.clear();
    m_StyleSummaries.clear();
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;

    const QDomDocument book = zipPart(zip, QStringLiteral("xl/workbook.xml"));
    if (book.isNull())
        return false;
    // Searched through all descendants; the order of the sheet elements fixes each sheet's index
    // here and in m_Sheets.
    const QDomNodeList sheets = book.elementsByTagName(QStringLiteral("sheet"));
    for (int i = 0; i < sheets.size(); ++i)
        m_SheetNames << sheets.at(i).toElement().attribute(QStringLiteral("name"));

    // Read as a stream: the document model would drop texts made only of blanks.
    QStringList strings;
    if (zip.setCurrentFile(QStringLiteral("xl/sharedStrings.xml"))) {
        QuaZipFile file(&zip);
        if (file.open(QIODevice::ReadOnly)) {
            QXmlStreamReader xml(file.readAll());
            while (!xml.atEnd()) {
                // Each <si> starts a new string and each <t> inside it is appended, so a string
                // split into several runs comes back whole. A <t> before any <si> is ignored. A
                // cell's shared-string index is the position of its <si>.
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("si"))
                    strings << QString();
                else if (xml.name() == QLatin1String("t") && !strings.isEmpty())
                    strings.last() += xml.readElementText();
            }
        }
    }

    // With no styles part every list below is empty, no summaries are made, and styleSummary()
    // gives "" for every index.
    const QDomElement styles = zipPart(zip, QStringLiteral("xl/styles.xml")).documentElement();
    QMap<int, QString> numFormats;
    for (const QDomElement& f : children(styles.firstChildElement(QStringLiteral("numFmts")), QStringLiteral("numFmt")))
        numFormats.insert(f.attribute(QStringLiteral("numFmtId")).toInt(), f.attribute(QStringLiteral("formatCode")));
    const QList<QDomElement> fonts = children(styles.firstChildElement(QStringLiteral("fonts")), QStringLiteral("font"));
    const QList<QDomElement> fills = children(styles.firstChildElement(QStringLiteral("fills")), QStringLiteral("fill"));
    const QList<QDomElement> borders
        = children(styles.firstChildElement(QStringLiteral("borders")), QStringLiteral("border"));
    // One summary per cellXfs entry, so a cell's "s" index selects its summary. Parts appear in a
    // fixed order: bold, fill, border, h:, v:, wrap, numFmt. An absent id attribute reads as 0,
    // the first font, fill or border. An id beyond its list yields a null element, which adds
    // nothing.
    for (const QDomElement& xf : children(styles.firstChildElement(QStringLiteral("cellXfs")), QStringLiteral("xf"))) {
        QStringList parts;
        const QDomElement font = fonts.value(xf.attribute(QStringLiteral("fontId")).toInt());
        if (!font.firstChildElement(QStringLiteral("b")).isNull())
            parts << QStringLiteral("bold");
        const QDomElement fill = fills.value(xf.attribute(QStringLiteral("fillId")).toInt())
                                     .firstChildElement(QStringLiteral("patternFill"));
        // Only solid fills count, named by their indexed colour; fgColor indexed="13" gives
        // "fill13".
        if (fill.attribute(QStringLiteral("patternType")) == QLatin1String("solid"))
            parts << QStringLiteral("fill")
                    + fill.firstChildElement(QStringLiteral("fgColor")).attribute(QStringLiteral("indexed"));
        const QDomElement border = borders.value(xf.attribute(QStringLiteral("borderId")).toInt());
        // A border counts only when its left edge has a style; the other edges are not looked at.
        if (!border.firstChildElement(QStringLiteral("left")).attribute(QStringLiteral("style")).isEmpty())
            parts << QStringLiteral("border");
        const QDomElement alignment = xf.firstChildElement(QStringLiteral("alignment"));
        if (alignment.hasAttribute(QStringLiteral("horizontal")))
            parts << QStringLiteral("h:") + alignment.attribute(QStringLiteral("horizontal"));
        if (alignment.hasAttribute(QStringLiteral("vertical")))
            parts << QStringLiteral("v:") + alignment.attribute(QStringLiteral("vertical"));
        if (alignment.attribute(QStringLiteral("wrapText")) == QLatin1String("1"))
            parts << QStringLiteral("wrap");
        const int numFmt = xf.attribute(QStringLiteral("numFmtId")).toInt();
        // Format 0 is left out. Other ids show the format code defined in numFmts, or the bare
        // number when the id is not defined there, e.g. "numFmt:14".
        if (numFmt != 0)
            parts << QStringLiteral("numFmt:") + numFormats.value(numFmt, QString::number(numFmt));
        m_StyleSummaries << parts.join(QLatin1Char(' '));
    }

    for (int i = 0; i < m_SheetNames.size(); ++i) {
        Sheet sheet;
        // Sheet parts are found by position: the i-th sheet name is paired with sheet(i+1).xml,
        // not looked up through the workbook's relationships.
        const QDomElement root = zipPart(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)).documentElement();
        for (const QDomElement& col : children(root.firstChildElement(QStringLiteral("cols")), QStringLiteral("col"))) {
            // The min and max columns are 1-based and inclusive, while widths are stored 0-based:
            // min 2, max 3, width 12 sets columns 1 and 2 to 12.
            for (int c = col.attribute(QStringLiteral("min")).toInt(); c <= col.attribute(QStringLiteral("max")).toInt(); ++c)
                sheet.widths.insert(c - 1, col.attribute(QStringLiteral("width")).toDouble());
        }
        const QDomNodeList merges = root.elementsByTagName(QStringLiteral("mergeCell"));
        for (int k = 0; k < merges.size(); ++k)
            sheet.merges << merges.at(k).toElement().attribute(QStringLiteral("ref"));
        const QDomNodeList cells = root.elementsByTagName(QStringLiteral("c"));
        for (int k = 0; k < cells.size(); ++k) {
            const QDomElement c = cells.at(k).toElement();
            int row = 0;
            int column = 0;
            // A cell whose reference is missing or unparsable is dropped.
            if (!cellPosition(c.attribute(QStringLiteral("r")), &row, &column))
                continue;
            Cell cell;
            cell.exists = true;
            // No "s" attribute reads as 0, the default format.
            cell.style = c.attribute(QStringLiteral("s")).toInt();
            const QString value = c.firstChildElement(QStringLiteral("v")).text();
            // Only t="s" is treated as text. Every other cell reads its <v> as a number, and a
            // cell without <v> gets 0.
            if (c.attribute(QStringLiteral("t")) == QLatin1String("s")) {
                cell.isText = true;
                // A shared-string index out of range gives empty text.
                cell.text = strings.value(value.toInt());
            } else {
                cell.number = value.toDouble();
            }
            // Two cells with the same reference keep the later one.
            sheet.cells[row].insert(column, cell);
        }
        m_Sheets << sheet;
    }
    return true;
}

XlsxReadBack::Cell XlsxReadBack::cell(int sheet, int row, int col) const
{
    // Each value() falls back to a default, so any missing sheet, row or column yields a Cell with
    // exists false.
    return m_Sheets.value(sheet).cells.value(row).value(col);
}

QStringList XlsxReadBack::row(int sheet, int row) const
{
    const QMap<int, Cell> cells = m_Sheets.value(sheet).cells.value(row);
    QStringList texts;
    if (cells.isEmpty())
        return texts;
    // Runs from column 0, not from the first cell: cells at columns 1 and 3 give "", "t:…", "",
    // "n:…".
    for (int col = 0; col <= cells.lastKey(); ++col) {
        const Cell cell = cells.value(col);
        if (!cell.exists)
            texts << QString();
        else if (cell.isText)
            texts << QStringLiteral("t:") + cell.text;
        else
            texts << QStringLiteral("n:") + QString::number(cell.number, 'g', 12);
    }
    return texts;
}

QList<int> XlsxReadBack::rows(int sheet) const
{
    // QMap keys come out ascending, so rows are in sheet order.
    return m_Sheets.value(sheet).cells.keys();
}

double XlsxReadBack::columnWidth(int sheet, int col) const
{
    // Widths come only from the sheet's cols element; columns without an entry give 0.
    return m_Sheets.value(sheet).widths.value(col, 0.0);
}

QString XlsxReadBack::styleSummary(int style) const
{
    return m_StyleSummaries.value(style);
}
