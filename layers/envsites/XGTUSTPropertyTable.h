#pragma once

#include "layers/envsites/XEnvSitePropertyTable.h"

class XGTUSTItem;
class ZGTUST;

// The property table of a permitted UST facility: nine attributes of the
// downloaded record; its Global ID opens nothing.
class XGTUSTPropertyTable : public XEnvSitePropertyTable
{
    Q_OBJECT
public:
    XGTUSTPropertyTable(XGTUSTItem* owner, QWidget* parent);
    ~XGTUSTPropertyTable() override;

    void showSite(int recordIndex) override;

private:
    ZGTUST* m_USTData;
};
