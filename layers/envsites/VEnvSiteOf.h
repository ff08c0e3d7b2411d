#pragma once

#include "layers/envsites/VEnvSite.h"

// The visual of one site family over its data object: the records, their
// map positions, the symbol size from the family's size table and the label,
// which is the record's name field (white space simplified) when the layer is
// labelled by name.
template <class Data, auto NameField>
class VEnvSiteOf : public VEnvSite
{
public:
    double symbolFactor() const override { return m_Family->parameters.sizeTable[m_Family->parameters.symbolSize]; }
    int recordCount() const override { return m_Family->records.size(); }

protected:
    VEnvSiteOf(XObjectItem* item, Data* data)
        : VEnvSite(item, data)
        , m_Family(data)
    {
    }

    void recordPosition(int index, double& x, double& y) const override
    {
        x = m_Family->records.at(index).mapX;
        y = m_Family->records.at(index).mapY;
    }

    QString labelText(int index) const override
    {
        return m_Family->labelField == 1 ? (m_Family->records.at(index).*NameField).simplified() : QString();
    }

    Data* m_Family;     // the same object as m_SiteData
};
