// The rules that make a shapefile layer's symbology entries from its
// attribute table: unique values, the data range, break values and the
// colours of the graduated classes.
#include "layers/shapefiles/ZSymbolData.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/colorRamp.h"
#include "layers/shapefiles/ZShapeData.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// An attribute text as a number: white space collapsed, 0 when it is none.
double symbolValue(const QString& text)
{
    // Surrounding and repeated white space is collapsed before parsing: " 12.5 " gives 12.5, and
    // "abc" or an empty text gives 0.
    return text.simplified().toDouble();
}

} // namespace

int ZSymbolData::fieldIndex(const ZShapeData& data, const QString& name)
{
    // The literal "None" always means no field, even when an attribute field has that name.
    if (name == QLatin1String("None"))
        return -1;
    // With duplicate field names, the lowest index wins.
    for (int i = 0; i < data.m_Fields.size(); ++i) {
        if (data.m_Fields.at(i).m_Name == name)
            return i;
    }
    return -1;
}

bool ZSymbolData::collectUniqueValues(const ZShapeData& data, int fieldPosition)
{
    // Position 0 or below clears the unique entries and counts as success.
    if (fieldPosition <= 0) {
        setUniqueValues(QStringList());
        return true;
    }
    const int field = fieldPosition - 1;
    QStringList values;
    // The set finds repeats; the list keeps first-seen order until the sort.
    QSet<QString> seen;
    for (int record = 0; record < data.m_RecordCount; ++record) {
        const QString text = data.attributeValue(field, record);
        if (seen.contains(text))
            continue;
        seen.insert(text);
        values.append(text);
        // The test runs after the append, so the 10001st distinct text fails, and the earlier
        // entries are left as they were.
        if (values.size() > MaxUniqueValues) {
            XPrompt::warning(GAppData::dialogParent(),
                             GAppData::applicationName(),
                             QStringLiteral("The number of unique values exceeds the limitation of 10000.\n\n"),
                             QMessageBox::Ok);
            return false;
        }
    }
    // QString's operator< compares UTF-16 codes, so "10" sorts before "9", and "B" before "a".
    std::sort(values.begin(), values.end());
    setUniqueValues(values);
    return true;
}

void ZSymbolData::computeDataRange(const ZShapeData& data, const QString& valueField,
                                   const QString& normalizationField)
{
    // All four ends are zeroed first, so a missing field or a layer with no records leaves both
    // ranges at 0.
    m_RangeMin = m_RangeMax = m_DataMin = m_DataMax = 0.0;
    const int valueColumn = fieldIndex(data, valueField);
    if (valueColumn < 0)
        return;
    const int normalizationColumn = fieldIndex(data, normalizationField);
    for (int record = 0; record < data.m_RecordCount; ++record) {
        double value = symbolValue(data.attributeValue(valueColumn, record));
        if (normalizationColumn >= 0) {
            const double divisor = symbolValue(data.attributeValue(normalizationColumn, record));
            // A zero divisor keeps the raw value rather than dividing.
            if (divisor != 0.0)
                value /= divisor;
        }
        // The first record seeds both ends, so negative values are not held against a starting 0.
        if (record == 0) {
            m_RangeMin = m_RangeMax = value;
        } else {
            m_RangeMin = std::min(m_RangeMin, value);
            m_RangeMax = std::max(m_RangeMax, value);
        }
    }
    m_DataMin = m_RangeMin;
    m_DataMax = m_RangeMax;
}

void ZSymbolData::makeBreaks(const ZShapeData& data, const QString& valueField, int classCount)
{
    // Without the value field, the breaks and their colours and flags stay untouched.
    if (fieldIndex(data, valueField) < 0)
        return;
    const int n = std::max(classCount, 0);
    QVector<double> breaks;
    // Example on the log scale: min 1, max 1000, 4 breaks give a = 0 and d = 1, so 1, 10 and 100,
    // with 1000 appended as the exact maximum.
    if (m_LogScale && m_RangeMin > 0.0 && m_RangeMax > 0.0) {
        const double a = std::log10(m_RangeMin);
        const double d = n > 1 ? (std::log10(m_RangeMax) - a) / (n - 1) : 0.0;
        for (int i = 0; i < n - 1; ++i)
            breaks.append(std::pow(10.0, a + i * d));
        if (n > 0)
            breaks.append(m_RangeMax);
    } else {
        // Example in equal steps: min 0, max 10, 3 breaks give d = 5, so 0, 5 and 10; a single
        // break is the minimum.
        const double d = n > 1 ? (m_RangeMax - m_RangeMin) / (n - 1) : 0.0;
        for (int i = 0; i < n; ++i)
            breaks.append(m_RangeMin + i * d);
    }
    resizeGraduated(n);
    for (int i = 0; i < n; ++i)
        m_GraduateValues[i] = QString::number(breaks.at(i), 'g', 6);
}

void ZSymbolData::makeGraduatedColors(int classCount, const QList<QColor>& ramp)
{
    // An empty ramp leaves the colours, texts and count as they were.
    if (ramp.isEmpty())
        return;
    const int n = std::max(classCount, 0);
    // The texts are resized too, so a count unlike the number of breaks adds empty texts or drops
    // the last ones.
    resizeGraduated(n);
    for (int i = 0; i < n; ++i)
        m_GraduateColors[i] = colorRampColor(ramp, float(i) / float(n));
}
