// The symbology record of a shapefile layer: defaults, the working copy, the
// fixed colour schemes of the unique values, and the stream block.
#include "layers/shapefiles/ZSymbolData.h"

#include "app/StreamRead.h"

#include <QDataStream>

#include <algorithm>

namespace {

// The schemes' colours by position (row) and scheme (column): Desert Sand,
// Lavender, Olive, Red Rose, Summer Flower, Pastels, Minerals.
const QRgb SymbolSchemes[ZSymbolData::SchemeSize][ZSymbolData::SchemeCount] = {
    { 0xB33300, 0x5B1D98, 0x839F00, 0x990033, 0xFF8200, 0xD2D2D2, 0xF3898B },
    { 0xB38C00, 0x981D98, 0x349F00, 0x991A00, 0xFFFF00, 0x9DC0C0, 0x7BFECD },
    { 0x80B300, 0x981D5A, 0x009F1C, 0x996600, 0x7DFF00, 0xDFC7AA, 0xB3B07B },
    { 0x27B302, 0x981D1D, 0x009F6B, 0x7F9900, 0x00FF02, 0xA1D197, 0x49BA85 },
    { 0xB30026, 0x1D1D98, 0x9F6C00, 0x99007F, 0xFF0200, 0xE2A6A6, 0x00DBFE },
    { 0xF34500, 0x7B27CE, 0xB8DF00, 0xD90048, 0xFFA140, 0xCBA6CB, 0x847FBA },
    { 0xFF6D34, 0x9B56DF, 0xD8FF20, 0xFF1A66, 0xFFC180, 0xFEA4A4, 0xFEA869 },
    { 0x00B333, 0x985B1D, 0x00839F, 0x339900, 0x00FF82, 0xA8ACD1, 0x17BCC4 },
    { 0xB30080, 0x1D5A98, 0x9F1C00, 0x660099, 0xFF007D, 0xC8D89A, 0xDC686D },
    { 0x34C5FF, 0x9ADF56, 0x4720FF, 0x1AFFB3, 0x80BEFF, 0xF3C4D8, 0x28803C },
    { 0x00AEF3, 0x7ACE27, 0x2700DF, 0x00D991, 0x409EFF, 0xE9E15E, 0xC09B43 },
    { 0x00B38C, 0x98981D, 0x00349F, 0x00991A, 0x00FCFF, 0xEEEEEE, 0x746FC0 },
    { 0x8D00B3, 0x1D9898, 0x9F0034, 0x1A0099, 0xFF00FC, 0xC0AB79, 0x9C9C9C },
    { 0x3300B3, 0x1D985B, 0x9F0083, 0x003399, 0x8200FF, 0xE2E17F, 0xEDFEA5 },
    { 0x0026FF, 0x1D981D, 0x6B009F, 0x007F99, 0x0300FF, 0xB4E1FE, 0x00E04D },
    { 0x0080B3, 0x5A981D, 0x1C009F, 0x009966, 0x007DFF, 0xE8DDFE, 0x86A9CE },
};

// The smallest stream form of an entry: an empty text, a colour of Qt's
// stream (a spec byte and five 16-bit values) and a flag.
constexpr quint64 SymbolEntryBytes = 4 + 11 + 4;

// The block's version as a number: not a number reads as 1.00, anything
// above 1.02 as 1.02.
double symbolBlockVersion(const QString& text)
{
    // The version text is parsed as a number: "1.01" gives 1.01, "2.0" is capped to 1.02, and a
    // text that is not a number, such as an empty one, gives 1.00.
    bool ok = false;
    const double version = text.toDouble(&ok);
    return ok ? std::min(version, 1.02) : 1.00;
}

// The entries of a style: texts, colours and shown flags, as many as the
// shortest of the three.
void writeSymbolEntries(QDataStream& out, const QVector<QString>& texts, const QVector<QColor>& colors,
                        const QVector<qint32>& visible, int count)
{
    // count is the shortest of the three vectors' lengths, so each at() stays in range.
    for (int i = 0; i < count; ++i)
        out << texts.at(i) << colors.at(i) << visible.at(i);
}

// Reads count entries; a break text keeps what stands before its first " to ".
void readSymbolEntries(QDataStream& in, quint32* count, QVector<QString>& texts, QVector<QColor>& colors,
                       QVector<qint32>& visible, bool cutRange)
{
    // The vectors are emptied first, so a rejected count leaves no entries from an earlier read.
    texts.clear();
    colors.clear();
    visible.clear();
    // StreamRead::check is given the count and the smallest entry size; when it rejects them, the
    // count is zeroed and nothing is read.
    if (!StreamRead::check(in, *count, SymbolEntryBytes)) {
        *count = 0;
        return;
    }
    // The loop stops at the first stream error instead of reading count entries from a broken
    // stream.
    for (quint32 i = 0; i < *count && in.status() == QDataStream::Ok; ++i) {
        QString text;
        QColor color;
        qint32 shown = 0;
        in >> text;
        StreamRead::color(in, color);
        in >> shown;
        // Only break texts are cut: "10 to 20" keeps "10", and a text without " to " stays whole.
        if (cutRange) {
            const int to = text.indexOf(QLatin1String(" to "));
            if (to >= 0)
                text.truncate(to);
        }
        texts.append(text);
        colors.append(color);
        visible.append(shown);
    }
    // Any stream error throws away the entries read so far and zeroes the count, so the count and
    // the three vectors always agree after a read.
    if (in.status() != QDataStream::Ok) {
        texts.clear();
        colors.clear();
        visible.clear();
        *count = 0;
    }
}

} // namespace

ZSymbolData::ZSymbolData() = default;

// The shown-flag vectors keep the source's lengths but are refilled with 1, so they stay aligned
// with the copied texts and colours.
ZSymbolData::ZSymbolData(const ZSymbolData& other)
    : m_ShowType(other.m_ShowType), m_ValueField(other.m_ValueField), m_ColorScheme(other.m_ColorScheme),
      m_GraduateValueField(other.m_GraduateValueField), m_NormalizationField(other.m_NormalizationField),
      m_ColorRamp(other.m_ColorRamp), m_Version(), m_GraduateValueFieldName(other.m_GraduateValueFieldName),
      m_NormalizationFieldName(other.m_NormalizationFieldName), m_UniqueValueCount(other.m_UniqueValueCount),
      m_ClassCount(other.m_ClassCount), m_SingleSymbolLabel(), m_UniqueValues(other.m_UniqueValues),
      m_UniqueColors(other.m_UniqueColors), m_UniqueVisible(other.m_UniqueVisible.size(), 1),
      m_GraduateValues(other.m_GraduateValues), m_GraduateColors(other.m_GraduateColors),
      m_GraduateVisible(other.m_GraduateVisible.size(), 1), m_SingleSymbolVisible(1),
      m_RangeMin(other.m_RangeMin), m_RangeMax(other.m_RangeMax), m_DataMin(other.m_DataMin),
      m_DataMax(other.m_DataMax), m_LogScale(other.m_LogScale)
{
}

ZSymbolData::~ZSymbolData() = default;

QColor ZSymbolData::schemeColor(int index) const
{
    // The scheme is chosen first; a scheme number below 0 or above 6 falls back to column 0 of the
    // table.
    const int scheme = m_ColorScheme >= 0 && m_ColorScheme < SchemeCount ? m_ColorScheme : 0;
    // The double modulo wraps negative indexes too: index 17 gives position 1, and index -1 gives
    // ((-1 % 16) + 16) % 16 = 15.
    const int position = ((index % SchemeSize) + SchemeSize) % SchemeSize;
    // The table holds RGB without alpha, so the top byte is set to make the colour opaque.
    return QColor(QRgb(0xFF000000u | SymbolSchemes[position][scheme]));
}

void ZSymbolData::setUniqueValues(const QStringList& values)
{
    m_UniqueValues.clear();
    m_UniqueColors.clear();
    m_UniqueVisible.clear();
    // The count is the number of texts; duplicates are kept as separate entries.
    m_UniqueValueCount = quint32(values.size());
    for (int i = 0; i < values.size(); ++i) {
        // Colours follow list position, so after sorting the first text gets row 0, and from the
        // seventeenth text on the colours repeat.
        m_UniqueColors.append(schemeColor(i));
        m_UniqueValues.append(values.at(i));
        m_UniqueVisible.append(1);
    }
}

void ZSymbolData::write(QDataStream& out)
{
    // The object's version is stamped with the current one, so the block always starts with "1.02"
    // whatever was read.
    m_Version = QLatin1String(CurrentVersion);
    // The counts written are the shortest vector lengths, not m_UniqueValueCount or m_ClassCount,
    // so each count matches the entries that follow it.
    const int uniqueCount = std::min({ m_UniqueValues.size(), m_UniqueColors.size(), m_UniqueVisible.size() });
    const int classCount = std::min({ m_GraduateValues.size(), m_GraduateColors.size(), m_GraduateVisible.size() });
    // The field order here must stay the same as in read, and read must skip the same fields for
    // older versions.
    out << m_Version << m_ShowType << m_ValueField << quint32(uniqueCount) << m_ColorScheme << quint32(classCount)
        << m_GraduateValueField << m_NormalizationField << m_ColorRamp << m_GraduateValueFieldName
        << m_NormalizationFieldName << m_RangeMin << m_RangeMax << m_DataMin << m_DataMax << m_LogScale
        << m_SingleSymbolLabel << m_SingleSymbolVisible;
    writeSymbolEntries(out, m_UniqueValues, m_UniqueColors, m_UniqueVisible, uniqueCount);
    writeSymbolEntries(out, m_GraduateValues, m_GraduateColors, m_GraduateVisible, classCount);
}

void ZSymbolData::read(QDataStream& in)
{
    in >> m_Version >> m_ShowType >> m_ValueField >> m_UniqueValueCount >> m_ColorScheme >> m_ClassCount
        >> m_GraduateValueField >> m_NormalizationField >> m_ColorRamp >> m_GraduateValueFieldName
        >> m_NormalizationFieldName >> m_RangeMin >> m_RangeMax;
    const double version = symbolBlockVersion(m_Version);
    // The data range and log flag exist only from 1.01; an older block takes the classification
    // range as data range and keeps the current m_LogScale.
    if (version >= 1.01) {
        in >> m_DataMin >> m_DataMax >> m_LogScale;
    } else {
        m_DataMin = m_RangeMin;
        m_DataMax = m_RangeMax;
    }
    // An older block carries no label, so the current m_SingleSymbolLabel stays.
    if (version >= 1.02)
        in >> m_SingleSymbolLabel;
    in >> m_SingleSymbolVisible;
    // Unique texts are read whole; only the graduated texts have a range suffix cut off.
    readSymbolEntries(in, &m_UniqueValueCount, m_UniqueValues, m_UniqueColors, m_UniqueVisible, false);
    readSymbolEntries(in, &m_ClassCount, m_GraduateValues, m_GraduateColors, m_GraduateVisible, true);
}

void ZSymbolData::resizeGraduated(int classCount)
{
    m_GraduateValues.resize(classCount);
    m_GraduateColors.resize(classCount);
    // The old length marks where the new entries start, so existing shown flags are kept.
    const int shown = m_GraduateVisible.size();
    m_GraduateVisible.resize(classCount);
    // Only the added entries are set to shown; shrinking drops entries from the end.
    for (int i = shown; i < classCount; ++i)
        m_GraduateVisible[i] = 1;
    // The class count is kept equal to the number of breaks.
    m_ClassCount = quint32(classCount);
}
