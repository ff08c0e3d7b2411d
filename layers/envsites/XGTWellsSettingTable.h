#pragma once

#include "layers/envsites/XEnvSiteSettingTable.h"

class XGTWellItem;
class ZGTWells;

// The setting table of a GeoTracker monitoring-well collection: the shared
// rows of the environmental-site layers with the well labels, then the
// "Additional Information" section with the numbers of displayed and
// selected wells. A name must differ from the other collections' names.
class XGTWellsSettingTable : public XEnvSiteSettingTable
{
    Q_OBJECT
public:
    enum WellRow { InformationRow = SymbolSizeRow + 1, DisplayedRow, SelectedRow, WellRowCount };

    XGTWellsSettingTable(XGTWellItem* item, QWidget* parent);
    ~XGTWellsSettingTable() override;

    // The two counts from the collection.
    void updateInformation() override;

protected:
    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;
    QString nameRefusal(const QString& name) const override;

private:
    XGTWellItem* m_WellItem;
    ZGTWells* m_WellsData;
};
