/*
 * Holds the workbook model and hands out fonts, formats and sheets it owns through vectors of
 * unique_ptr, so the raw pointers it returns stay valid as long as the book lives. Each object's
 * index is its position in creation order, and fontIndex and formatIndex recover it by a linear
 * search. Failures return null or false and leave a reason in m_ErrorMessage, which a successful
 * save clears. save picks the binary or XML writer by kind and opens the file only after that
 * writer has produced bytes.
 */
#include "platform/SpreadsheetBook.h"

#include "platform/LinkedSaveFile.h"
#include "platform/XlsBookWriter.h"
#include "platform/XlsxBookWriter.h"

#include <QRegularExpression>

namespace {
// Identifiers below this are left to built-in number formats, so the first custom text gets 164
// and the second gets 165.
const int FirstCustomNumFormat = 164;
}

SpreadsheetBook::SpreadsheetBook(Kind kind)
    : m_Kind(kind)
    , m_DefaultFont(kind == Kind::Xls ? QStringLiteral("Arial") : QStringLiteral("Calibri"), kind == Kind::Xls ? 10 : 11)
{
}

SpreadsheetBook::~SpreadsheetBook() = default;

SpreadsheetFont* SpreadsheetBook::addFont()
{
    m_Fonts.push_back(std::make_unique<SpreadsheetFont>(m_DefaultFont));
    return m_Fonts.back().get();
}

SpreadsheetFormat* SpreadsheetBook::addFormat()
{
    m_Formats.push_back(std::make_unique<SpreadsheetFormat>(this));
    return m_Formats.back().get();
}

int SpreadsheetBook::addCustomNumFormat(const QString& formatText)
{
    // An empty text maps to 0, the General format, and is not stored.
    if (formatText.isEmpty())
        return 0;
    for (auto it = m_CustomNumFormats.cbegin(); it != m_CustomNumFormats.cend(); ++it) {
        if (it.value() == formatText)
            return it.key();
    }
    // Entries are never removed, so numbering by size gives distinct ids: with two texts stored,
    // the next one gets 166.
    const int id = FirstCustomNumFormat + m_CustomNumFormats.size();
    m_CustomNumFormats.insert(id, formatText);
    return id;
}

SpreadsheetSheet* SpreadsheetBook::addSheet(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(QLatin1Char('\''))
        || name.endsWith(QLatin1Char('\''))) {
        m_ErrorMessage = QStringLiteral("invalid sheet name \"%1\"").arg(name);
        return nullptr;
    }
    for (const auto& sheet : m_Sheets) {
        if (sheet->name().compare(name, Qt::CaseInsensitive) == 0) {
            m_ErrorMessage = QStringLiteral("a sheet named \"%1\" exists already").arg(name);
            return nullptr;
        }
    }
    m_Sheets.push_back(std::make_unique<SpreadsheetSheet>(this, name));
    return m_Sheets.back().get();
}

bool SpreadsheetBook::save(const QString& fileName)
{
    if (m_Sheets.empty()) {
        m_ErrorMessage = QStringLiteral("the book has no sheet");
        return false;
    }
    QString error;
    const QByteArray bytes = m_Kind == Kind::Xls ? XlsBookWriter::write(*this, &error)
                                                 : XlsxBookWriter::write(*this, &error);
    // An empty array is the writers' failure signal; the file is never opened in that case, so a
    // failed build leaves the target path alone.
    if (bytes.isEmpty()) {
        m_ErrorMessage = error;
        return false;
    }
    LinkedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_ErrorMessage = QStringLiteral("can't open file %1 for writing: %2").arg(fileName, file.errorString());
        return false;
    }
    // A short write and a failed commit both count as failure and both report the file's error
    // string.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        m_ErrorMessage = QStringLiteral("can't write file %1: %2").arg(fileName, file.errorString());
        return false;
    }
    m_ErrorMessage.clear();
    return true;
}

int SpreadsheetBook::maxRows() const
{
    return m_Kind == Kind::Xls ? 65536 : 1048576;
}

int SpreadsheetBook::maxColumns() const
{
    return m_Kind == Kind::Xls ? 256 : 16384;
}

int SpreadsheetBook::fontIndex(const SpreadsheetFont* font) const
{
    for (size_t i = 0; i < m_Fonts.size(); ++i) {
        if (m_Fonts[i].get() == font)
            return int(i);
    }
    return -1;
}

int SpreadsheetBook::formatIndex(const SpreadsheetFormat* format) const
{
    for (size_t i = 0; i < m_Formats.size(); ++i) {
        if (m_Formats[i].get() == format)
            return int(i);
    }
    return -1;
}
