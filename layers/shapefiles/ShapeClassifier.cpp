// The classes of a shapefile layer's records under its symbology.
#include "layers/shapefiles/ShapeClassifier.h"

#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <algorithm>

namespace {

// The first attribute field of that name, in table order; -1 for none.
int shapeFieldNamed(const ZShapeData& data, const QString& name)
{
    for (int i = 0; i < data.m_Fields.size(); ++i) {
        if (data.m_Fields.at(i).m_Name == name)
            return i;
    }
    return -1;
}

} // namespace

// Without a symbology the style is -1, so classOf gives -1 for every record and no rule is read.
ShapeClassifier::ShapeClassifier(const ZShapeData& data)
    : m_Data(data)
    , m_Style(data.m_Symbology ? data.m_Symbology->m_ShowType : -1)
{
    const ZSymbolData* symbology = data.m_Symbology.get();
    if (!symbology)
        return;
    m_SingleShown = symbology->m_SingleSymbolVisible != 0;
    if (m_Style == 1) {
        // Entries beyond either the stored count or the list are ignored, and an entry whose
        // visibility flag is missing counts as hidden. With the texts "A", "B" and "A ", the key
        // "A" maps to entry 0.
        const int count = std::min<int>(int(symbology->m_UniqueValueCount), symbology->m_UniqueValues.size());
        m_UniqueShown.resize(count);
        // Walked backwards so that the first entry of a text wins.
        for (int k = count - 1; k >= 0; --k) {
            m_UniqueEntry.insert(symbology->m_UniqueValues.at(k).simplified(), k);
            m_UniqueShown[k] = k < symbology->m_UniqueVisible.size() && symbology->m_UniqueVisible.at(k) != 0;
        }
    } else if (m_Style == 2 && symbology->m_GraduateValueField > 0) {
        m_ValueField = shapeFieldNamed(data, symbology->m_GraduateValueFieldName);
        if (symbology->m_NormalizationField > 0)
            m_NormalizationField = shapeFieldNamed(data, symbology->m_NormalizationFieldName);
        // n breaks bound n-1 classes: breaks 0, 10, 20 give class 0 for 0..10 and class 1 for
        // 10..20.
        const int count = std::min<int>(int(symbology->m_ClassCount), symbology->m_GraduateValues.size());
        for (int k = 0; k < count; ++k)
            m_Breaks.append(symbology->m_GraduateValues.at(k).toFloat());
        for (int k = 0; k + 1 < count; ++k)
            m_ClassShown.append(k < symbology->m_GraduateVisible.size() && symbology->m_GraduateVisible.at(k) != 0);
    }
}

float ShapeClassifier::classOf(int record) const
{
    switch (m_Style) {
    case 0:
        return m_SingleShown ? 0.0f : -1.0f;
    case 1:
        return uniqueClass(record);
    case 2:
        return graduatedClass(record);
    default:
        return -1.0f;
    }
}

float ShapeClassifier::uniqueClass(int record) const
{
    // Reached only for style 1, which the constructor sets only when a symbology exists; the
    // stored field is 1-based, with 0 for none.
    const int valueField = m_Data.m_Symbology->m_ValueField;
    if (valueField <= 0)
        return -1.0f;
    const auto entry = m_UniqueEntry.constFind(m_Data.attributeValue(valueField - 1, record).simplified());
    if (entry == m_UniqueEntry.constEnd() || !m_UniqueShown.at(entry.value()))
        return -1.0f;
    return float(entry.value());
}

float ShapeClassifier::numberAt(int field, int record) const
{
    if (field < 0)
        return 0.0f;
    bool ok = false;
    const float value = m_Data.attributeValue(field, record).toFloat(&ok);
    return ok ? value : 0.0f;
}

float ShapeClassifier::graduatedClass(int record) const
{
    if (m_Data.m_Symbology->m_GraduateValueField <= 0 || m_Breaks.size() < 2)
        return -1.0f;
    // A missing value field yields 0 for every record, and a zero divisor leaves the value
    // undivided.
    float value = numberAt(m_ValueField, record);
    if (m_NormalizationField >= 0) {
        const float divisor = numberAt(m_NormalizationField, record);
        if (divisor != 0.0f)
            value /= divisor;
    }
    // A value on a shared break belongs to the lower class.
    for (int k = 0; k + 1 < m_Breaks.size(); ++k) {
        if (m_Breaks.at(k) <= value && value <= m_Breaks.at(k + 1))
            return m_ClassShown.at(k) ? float(k) : -1.0f;
    }
    return -1.0f;
}
