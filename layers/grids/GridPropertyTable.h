#pragma once

#include "framework/XPropertyTableWidget.h"

// The Properties dock's table of a grid layer that shows one picked cell: two columns, and three
// collapsible sections (General in row 0, the observation span's, the time step's) whose open
// states are the data object's section flags 2 to 4. A feature id is the cell's decimal id.
class GridPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    // Fills the table for the cell; a negative one shows the last cell again.
    virtual void showCell(int cell) = 0;
    void showFeature(const QString& featureId) override;
    void refreshFeature() override;

    // Acres in a square kilometre: the areas in US customary units.
    static constexpr double AcresPerKm2 = 247.105381;
    // The length units whose values convert to inch or mm.
    static bool lengthUnit(int unit);

protected:
    // The title rows of the span and step sections, and the row after the step section.
    GridPropertyTable(int spanSectionRow, int stepSectionRow, int rowTotal, QWidget* parent);

    // The data object's section flags; null without a data object.
    virtual bool* sectionStates() const = 0;
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    int m_SpanSectionRow;
    int m_StepSectionRow;
    int m_RowTotal;
};
