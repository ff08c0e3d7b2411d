/*
 * Builds an .xlsx package in memory from a SpreadsheetBook and returns its bytes. Each part
 * (content types, relationships, workbook, styles, one worksheet per sheet, shared strings) is
 * rendered by its own function through xmlPart. write collects the results as named Parts and zips
 * them into a QBuffer with QuaZip. Cell format i of the book becomes style record i + 1 both in
 * styles and, through the styleIds hash built in write, in each worksheet. Worksheets must be
 * built before the shared string part, because they fill the string list, its index hash and the
 * reference count as they meet text cells.
 */
#include "platform/XlsxBookWriter.h"

#include "platform/SpreadsheetBook.h"

#include <QBuffer>
#include <QHash>
#include <QLocale>
#include <QXmlStreamWriter>

#include <cctype>
#include <climits>
#include <functional>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// Default namespace of the workbook, styles, worksheet and shared string parts.
const QString MainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// Bound to the "r" prefix in workbook and worksheet parts, and also the base of every relationship
// Type, such as RelNs + "/worksheet".
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Namespace of the two .rels parts.
const QString PackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// One zip entry: its path inside the archive and its bytes. write adds entries to the archive in
// the order of its Part list.
struct Part {
    QString name;
    QByteArray data;
};

// True when the four characters starting at from are ASCII hex digits, false when fewer than four
// remain. The u > 127 test keeps characters outside ASCII away from isxdigit.
bool isHex4(const QString& text, int from)
{
    if (from + 4 > text.size())
        return false;
    for (int i = from; i < from + 4; ++i) {
        const ushort u = text.at(i).unicode();
        if (u > 127 || !isxdigit(u))
            return false;
    }
    return true;
}

// Texts in spreadsheet XML escape the characters XML 1.0 can't carry as
// "_xHHHH_", and the underscore of a literal "_xHHHH_" as "_x005F_", so that
// readers give back the text as written.
QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Example: "a_x0041_b" matches at index 1, so the underscore becomes "_x005F_" and the rest is
    // copied, giving "a_x005F_x0041_b". U+0001 becomes "_x0001_", while tab, line feed and
    // carriage return pass through unchanged.
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        // i + 6 < size ensures the closing underscore at i + 6 exists before it is read.
        if (u == '_' && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x') && isHex4(text, i + 2)
            && text.at(i + 6) == QLatin1Char('_'))
            out += QStringLiteral("_x005F_");
        else if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            out += text.at(i);
    }
    return out;
}

// Shortest text that reads back as the same double, in 'g' form and not localized, so the decimal
// point is always '.'. For example, 2.5 gives "2.5" and 15 gives "15".
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Writes a standalone XML 1.0 declaration, lets body add the content, and closes any elements body
// left open. The bytes are UTF-8.
QByteArray xmlPart(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    body(xml);
    xml.writeEndDocument();
    return bytes;
}

// sheetCount must equal the number of worksheet parts that write adds, because each part needs a
// matching Override entry.
QByteArray contentTypes(int sheetCount)
{
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        // Declares the content type of one part by its absolute path within the package.
        auto override = [&](const QString& part, const QString& type) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), part);
            xml.writeAttribute(QStringLiteral("ContentType"), type);
        };
        const QString ml = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");
        override(QStringLiteral("/xl/workbook.xml"), ml + QStringLiteral("sheet.main+xml"));
        // Sheets are numbered from 1, matching the part names used in write.
        for (int i = 1; i <= sheetCount; ++i)
            override(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i), ml + QStringLiteral("worksheet+xml"));
        override(QStringLiteral("/xl/styles.xml"), ml + QStringLiteral("styles+xml"));
        override(QStringLiteral("/xl/sharedStrings.xml"), ml + QStringLiteral("sharedStrings+xml"));
        xml.writeEndElement();
    });
}

// Ids are given by position: targets[0] is rId1, targets[1] is rId2, and so on. Callers must order
// targets to match the ids other parts refer to.
QByteArray relationships(const QList<QPair<QString, QString>>& targets)
{
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(PackageRelNs);
        xml.writeStartElement(QStringLiteral("Relationships"));
        for (int i = 0; i < targets.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("Relationship"));
            xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
            xml.writeAttribute(QStringLiteral("Type"), targets[i].first);
            xml.writeAttribute(QStringLiteral("Target"), targets[i].second);
        }
        xml.writeEndElement();
    });
}

// Lists the sheets in book order. Sheet i gets sheetId i + 1 and r:id rId{i+1}, which points at
// worksheets/sheet{i+1}.xml only because write puts the sheet relationships first.
QByteArray workbook(const SpreadsheetBook& book)
{
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(MainNs);
        xml.writeNamespace(RelNs, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeStartElement(QStringLiteral("bookViews"));
        xml.writeEmptyElement(QStringLiteral("workbookView"));
        // The first tab is active. worksheet marks the same sheet with tabSelected.
        xml.writeAttribute(QStringLiteral("activeTab"), QStringLiteral("0"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("sheets"));
        for (int i = 0; i < book.sheetCount(); ++i) {
            xml.writeEmptyElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), escapeText(book.sheet(i)->name()));
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            xml.writeAttribute(RelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// Writes a colour as an index into the palette, not as an RGB value.
void writeColor(QXmlStreamWriter& xml, const QString& element, int paletteIndex)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("indexed"), QString::number(paletteIndex));
}

// Children are written in the order b, sz, color, name, family. Bold adds an empty b element, and
// the color element is left out for AutomaticColor.
void writeFont(QXmlStreamWriter& xml, const SpreadsheetFont& font)
{
    xml.writeStartElement(QStringLiteral("font"));
    if (font.bold())
        xml.writeEmptyElement(QStringLiteral("b"));
    xml.writeEmptyElement(QStringLiteral("sz"));
    xml.writeAttribute(QStringLiteral("val"), QString::number(font.size()));
    if (font.color() != SpreadsheetFont::AutomaticColor)
        writeColor(xml, QStringLiteral("color"), font.color());
    xml.writeEmptyElement(QStringLiteral("name"));
    xml.writeAttribute(QStringLiteral("val"), font.name());
    xml.writeEmptyElement(QStringLiteral("family"));
    xml.writeAttribute(QStringLiteral("val"), QStringLiteral("2"));
    xml.writeEndElement();
}

// A negative foreground writes a pattern with no colour children. styles uses this for the "none"
// and "gray125" fills.
void writePatternFill(QXmlStreamWriter& xml, const QString& pattern, int foreground)
{
    xml.writeStartElement(QStringLiteral("fill"));
    xml.writeStartElement(QStringLiteral("patternFill"));
    xml.writeAttribute(QStringLiteral("patternType"), pattern);
    if (foreground >= 0) {
        writeColor(xml, QStringLiteral("fgColor"), foreground);
        writeColor(xml, QStringLiteral("bgColor"), 64);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// With thin set, all four sides get a thin line. Otherwise each side is an empty element, which
// gives no line.
void writeBorder(QXmlStreamWriter& xml, bool thin)
{
    xml.writeStartElement(QStringLiteral("border"));
    for (const char* side : { "left", "right", "top", "bottom" }) {
        if (thin) {
            xml.writeStartElement(QLatin1String(side));
            xml.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
            writeColor(xml, QStringLiteral("color"), 64);
            xml.writeEndElement();
        } else {
            xml.writeEmptyElement(QLatin1String(side));
        }
    }
    xml.writeEmptyElement(QStringLiteral("diagonal"));
    xml.writeEndElement();
}

// The default cell format record: number format, font, fill and border 0. Attributes written after it
// belong to it.
void writeDefaultXf(QXmlStreamWriter& xml)
{
    // Used twice in styles: on its own as the only cellStyleXfs record, and as cellXfs record 0
    // followed by an xfId attribute.
    xml.writeEmptyElement(QStringLiteral("xf"));
    xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
}

// Cell format i of the book is cell style record i + 1; record 0 is the default.
QByteArray styles(const SpreadsheetBook& book)
{
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(MainNs);
        xml.writeStartElement(QStringLiteral("styleSheet"));

        // Custom number formats are keyed by format id, and QMap yields them in ascending id
        // order. numFmts is left out entirely when there are none.
        const QMap<int, QString>& custom = book.customNumFormats();
        if (!custom.isEmpty()) {
            xml.writeStartElement(QStringLiteral("numFmts"));
            xml.writeAttribute(QStringLiteral("count"), QString::number(custom.size()));
            for (auto it = custom.cbegin(); it != custom.cend(); ++it) {
                xml.writeEmptyElement(QStringLiteral("numFmt"));
                xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(it.key()));
                xml.writeAttribute(QStringLiteral("formatCode"), it.value());
            }
            xml.writeEndElement();
        }

        xml.writeStartElement(QStringLiteral("fonts"));
        // Font 0 is the book's default font and book font i is fontId i + 1. The fontId computed
        // for each format relies on this shift.
        xml.writeAttribute(QStringLiteral("count"), QString::number(book.fontCount() + 1));
        writeFont(xml, book.defaultFont());
        for (int i = 0; i < book.fontCount(); ++i)
            writeFont(xml, *book.font(i));
        xml.writeEndElement();

        // Fills 0 and 1 are reserved by the format; each solid format has its own.
        QList<int> fillIds;
        int fillCount = 2;
        // Example: formats [solid, none, solid] give fillIds [2, 0, 3] and fillCount 4. An id of 0
        // means the format uses the empty fill.
        for (int i = 0; i < book.formatCount(); ++i)
            fillIds.append(book.format(i)->fillPattern() == SpreadsheetFormat::FillSolid ? fillCount++ : 0);
        xml.writeStartElement(QStringLiteral("fills"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(fillCount));
        writePatternFill(xml, QStringLiteral("none"), -1);
        writePatternFill(xml, QStringLiteral("gray125"), -1);
        // Solid fills are written in the same order their ids were assigned, so fill k ends up at
        // position k.
        for (int i = 0; i < book.formatCount(); ++i) {
            if (fillIds[i])
                writePatternFill(xml, QStringLiteral("solid"), book.format(i)->patternForegroundColor());
        }
        xml.writeEndElement();

        xml.writeStartElement(QStringLiteral("borders"));
        // Only two borders exist: 0 has no lines and 1 is thin on all sides.
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        writeBorder(xml, false);
        writeBorder(xml, true);
        xml.writeEndElement();

        xml.writeStartElement(QStringLiteral("cellStyleXfs"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        writeDefaultXf(xml);
        xml.writeEndElement();

        xml.writeStartElement(QStringLiteral("cellXfs"));
        // One more than formatCount, because record 0 is the default.
        xml.writeAttribute(QStringLiteral("count"), QString::number(book.formatCount() + 1));
        writeDefaultXf(xml);
        xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        // Indexed directly by the values of alignH() and alignV(), so entry order must follow the
        // value order of those enums.
        static const char* const alignH[] = { "general", "left", "center", "right" };
        static const char* const alignV[] = { "top", "center", "bottom" };
        for (int i = 0; i < book.formatCount(); ++i) {
            const SpreadsheetFormat& format = *book.format(i);
            // An alignment element is written only when something differs from general horizontal,
            // bottom vertical and no wrap.
            const bool aligned = format.alignH() != SpreadsheetFormat::AlignHGeneral
                || format.alignV() != SpreadsheetFormat::AlignVBottom || format.wrap();
            // A format without a font uses font 0, the book default. Otherwise fontIndex is
            // shifted by one past that default.
            const int fontId = format.font() ? book.fontIndex(format.font()) + 1 : 0;
            xml.writeStartElement(QStringLiteral("xf"));
            xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(format.numFormat()));
            xml.writeAttribute(QStringLiteral("fontId"), QString::number(fontId));
            xml.writeAttribute(QStringLiteral("fillId"), QString::number(fillIds[i]));
            xml.writeAttribute(QStringLiteral("borderId"), format.border() == SpreadsheetFormat::BorderThin ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            // Each apply flag is set only where this record differs from record 0.
            if (format.numFormat() != 0)
                xml.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            if (fontId)
                xml.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (fillIds[i])
                xml.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
            if (format.border() != SpreadsheetFormat::BorderNone)
                xml.writeAttribute(QStringLiteral("applyBorder"), QStringLiteral("1"));
            if (aligned) {
                xml.writeAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
                xml.writeEmptyElement(QStringLiteral("alignment"));
                if (format.alignH() != SpreadsheetFormat::AlignHGeneral)
                    xml.writeAttribute(QStringLiteral("horizontal"), QLatin1String(alignH[format.alignH()]));
                if (format.alignV() != SpreadsheetFormat::AlignVBottom)
                    xml.writeAttribute(QStringLiteral("vertical"), QLatin1String(alignV[format.alignV()]));
                if (format.wrap())
                    xml.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();

        // One built-in "Normal" style pointing at cellStyleXfs record 0, the record every cellXfs
        // entry names through xfId.
        xml.writeStartElement(QStringLiteral("cellStyles"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        xml.writeEmptyElement(QStringLiteral("cellStyle"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        xml.writeEndElement();

        xml.writeEndElement();
    });
}

// Sets xml:space="preserve" only when the first or last character is whitespace, so readers keep
// those spaces. The text is escaped as in escapeText.
void writeText(QXmlStreamWriter& xml, const QString& text)
{
    xml.writeStartElement(QStringLiteral("t"));
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(escapeText(text));
    xml.writeEndElement();
}

// stringIds, strings and stringCount are shared across all sheets and updated in place. A text
// first seen gets the next index, in order of first appearance, and every text cell adds one to
// stringCount.
QByteArray worksheet(const SpreadsheetBook& book, int sheetIndex, const QHash<const SpreadsheetFormat*, int>& styleIds,
    QHash<QString, int>& stringIds, QStringList& strings, int& stringCount)
{
    const SpreadsheetSheet& sheet = *book.sheet(sheetIndex);
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(MainNs);
        xml.writeNamespace(RelNs, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("worksheet"));

        // Rows are read as a key-ordered map of row index to cells keyed by column. Example: rows
        // 2 {cols 1..3} and 5 {cols 0, 4} give "A3:E6". An empty sheet gives "A1".
        const auto& rows = sheet.rows();
        QString dimension = QStringLiteral("A1");
        if (!rows.isEmpty()) {
            int firstCol = INT_MAX;
            int lastCol = 0;
            for (const auto& row : rows) {
                firstCol = std::min(firstCol, row.firstKey());
                lastCol = std::max(lastCol, row.lastKey());
            }
            dimension = XlsxBookWriter::cellReference(rows.firstKey(), firstCol) + QLatin1Char(':')
                + XlsxBookWriter::cellReference(rows.lastKey(), lastCol);
        }
        xml.writeEmptyElement(QStringLiteral("dimension"));
        xml.writeAttribute(QStringLiteral("ref"), dimension);

        xml.writeStartElement(QStringLiteral("sheetViews"));
        xml.writeEmptyElement(QStringLiteral("sheetView"));
        if (sheetIndex == 0)
            xml.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        xml.writeEndElement();

        xml.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        xml.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));

        // Column bounds are 0-based in the book and 1-based in the file. Every listed column gets
        // customWidth.
        const QList<SpreadsheetSheet::Column> columns = sheet.columns();
        if (!columns.isEmpty()) {
            xml.writeStartElement(QStringLiteral("cols"));
            for (const SpreadsheetSheet::Column& col : columns) {
                xml.writeEmptyElement(QStringLiteral("col"));
                xml.writeAttribute(QStringLiteral("min"), QString::number(col.first + 1));
                xml.writeAttribute(QStringLiteral("max"), QString::number(col.last + 1));
                xml.writeAttribute(QStringLiteral("width"), number(col.width));
                if (col.format)
                    xml.writeAttribute(QStringLiteral("style"), QString::number(styleIds.value(col.format)));
                if (col.hidden)
                    xml.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
                xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }

        xml.writeStartElement(QStringLiteral("sheetData"));
        // Rows and cells are visited in ascending key order, so the r references ascend as the
        // format expects.
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(row.key() + 1));
            for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
                xml.writeStartElement(QStringLiteral("c"));
                xml.writeAttribute(QStringLiteral("r"), XlsxBookWriter::cellReference(row.key(), cell.key()));
                if (cell->format)
                    xml.writeAttribute(QStringLiteral("s"), QString::number(styleIds.value(cell->format)));
                // A text cell stores the index of its string in the shared string part, marked
                // t="s". Number cells store the value itself with no t attribute.
                if (cell->isText) {
                    auto found = stringIds.constFind(cell->text);
                    int id = 0;
                    if (found == stringIds.cend()) {
                        id = strings.size();
                        stringIds.insert(cell->text, id);
                        strings.append(cell->text);
                    } else {
                        id = found.value();
                    }
                    ++stringCount;
                    xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                    xml.writeTextElement(QStringLiteral("v"), QString::number(id));
                } else {
                    xml.writeTextElement(QStringLiteral("v"), number(cell->number));
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();

        // The mergeCells element is written only when the sheet has merged ranges.
        if (!sheet.merges().isEmpty()) {
            xml.writeStartElement(QStringLiteral("mergeCells"));
            xml.writeAttribute(QStringLiteral("count"), QString::number(sheet.merges().size()));
            for (const SpreadsheetSheet::Range& range : sheet.merges()) {
                xml.writeEmptyElement(QStringLiteral("mergeCell"));
                xml.writeAttribute(QStringLiteral("ref"),
                    XlsxBookWriter::cellReference(range.rowFirst, range.colFirst) + QLatin1Char(':')
                        + XlsxBookWriter::cellReference(range.rowLast, range.colLast));
            }
            xml.writeEndElement();
        }

        // Fixed page margins, the same for every sheet.
        xml.writeEmptyElement(QStringLiteral("pageMargins"));
        xml.writeAttribute(QStringLiteral("left"), QStringLiteral("0.7"));
        xml.writeAttribute(QStringLiteral("right"), QStringLiteral("0.7"));
        xml.writeAttribute(QStringLiteral("top"), QStringLiteral("0.75"));
        xml.writeAttribute(QStringLiteral("bottom"), QStringLiteral("0.75"));
        xml.writeAttribute(QStringLiteral("header"), QStringLiteral("0.3"));
        xml.writeAttribute(QStringLiteral("footer"), QStringLiteral("0.3"));

        xml.writeEndElement();
    });
}

// count is the total number of text cell references across all sheets, and uniqueCount is the
// number of distinct strings. Entries are written in index order, so position k matches the index
// k stored in the cells.
QByteArray sharedStrings(const QStringList& strings, int count)
{
    return xmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(MainNs);
        xml.writeStartElement(QStringLiteral("sst"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(count));
        xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(strings.size()));
        for (const QString& text : strings) {
            xml.writeStartElement(QStringLiteral("si"));
            writeText(xml, text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

} // namespace

// Columns use bijective base 26. Example: col 27 gives n = 28, which yields 'B' and then n = 1,
// which yields 'A', so (0, 27) gives "AB1". Col 25 gives "Z".
QString XlsxBookWriter::cellReference(int row, int col)
{
    QString letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar('A' + (n - 1) % 26));
    return letters + QString::number(row + 1);
}

QByteArray XlsxBookWriter::write(const SpreadsheetBook& book, QString* error)
{
    // Maps each format to its cellXfs position, i + 1, which matches the order styles writes them
    // in.
    QHash<const SpreadsheetFormat*, int> styleIds;
    for (int i = 0; i < book.formatCount(); ++i)
        styleIds.insert(book.format(i), i + 1);

    QList<Part> parts;
    const int sheetCount = book.sheetCount();
    parts.append({ QStringLiteral("[Content_Types].xml"), contentTypes(sheetCount) });
    parts.append({ QStringLiteral("_rels/.rels"),
        relationships({ { RelNs + QStringLiteral("/officeDocument"), QStringLiteral("xl/workbook.xml") } }) });
    parts.append({ QStringLiteral("xl/workbook.xml"), workbook(book) });
    // Sheet relationships come first so that sheet i gets rId{i+1}, as workbook assumes. Styles
    // and shared strings take the next two ids.
    QList<QPair<QString, QString>> bookTargets;
    for (int i = 1; i <= sheetCount; ++i)
        bookTargets.append({ RelNs + QStringLiteral("/worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(i) });
    bookTargets.append({ RelNs + QStringLiteral("/styles"), QStringLiteral("styles.xml") });
    bookTargets.append({ RelNs + QStringLiteral("/sharedStrings"), QStringLiteral("sharedStrings.xml") });
    parts.append({ QStringLiteral("xl/_rels/workbook.xml.rels"), relationships(bookTargets) });
    parts.append({ QStringLiteral("xl/styles.xml"), styles(book) });

    // Filled by the worksheet calls below and read only after all sheets are built.
    QHash<QString, int> stringIds;
    QStringList strings;
    int stringCount = 0;
    for (int i = 0; i < sheetCount; ++i) {
        parts.append({ QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
            worksheet(book, i, styleIds, stringIds, strings, stringCount) });
    }
    parts.append({ QStringLiteral("xl/sharedStrings.xml"), sharedStrings(strings, stringCount) });

    // The inner block ends the QuaZip object's life before the buffer's bytes are taken.
    QBuffer buffer;
    {
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate)) {
            *error = QStringLiteral("can't create the workbook archive (zip error %1)").arg(zip.getZipError());
            return QByteArray();
        }
        for (const Part& part : parts) {
            QuaZipFile file(&zip);
            // Each part becomes its own entry named by QuaZipNewInfo. A short write counts as a
            // failure, just as a failed open does.
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name)) || file.write(part.data) != part.data.size()) {
                *error = QStringLiteral("can't write %1 into the workbook archive").arg(part.name);
                return QByteArray();
            }
            file.close();
            // The entry's error is checked again after close, since close can fail without the
            // write reporting it.
            if (file.getZipError() != 0) {
                *error = QStringLiteral("can't write %1 into the workbook archive").arg(part.name);
                return QByteArray();
            }
        }
        // The archive's error code is checked after closing it. Any non-zero code drops the whole
        // result.
        zip.close();
        if (zip.getZipError() != 0) {
            *error = QStringLiteral("can't complete the workbook archive (zip error %1)").arg(zip.getZipError());
            return QByteArray();
        }
    }
    // On success error is left untouched and the zipped bytes are returned.
    return buffer.data();
}
