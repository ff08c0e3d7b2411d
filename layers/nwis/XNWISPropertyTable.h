#pragma once

#include "charts/PublicSitePropertyTable.h"

#include <QPixmap>

class XNWISItem;

// The property dock's table of an NWIS layer: the "Site Data" section with
// the picked site's name, number and coordinates. A click on the name
// opens the site's USGS inventory page in the web browser; the section's
// open state is saved with the layer.
class XNWISPropertyTable : public PublicSitePropertyTable
{
    Q_OBJECT
public:
    enum Row { SectionRow, NameRow, SiteIdRow, LatitudeRow, LongitudeRow, RowCount };

    XNWISPropertyTable(XNWISItem* item, QWidget* parent);
    ~XNWISPropertyTable() override;

    // The five rows of the site; no contents for a number the layer lacks.
    void showSite(const QString& siteID);

    XNWISItem* m_Item;

public slots:
    // The section folds; the name opens the inventory page.
    void CellClicked(int row, int column) override;

protected:
    bool* sectionFlag(int sectionRow) const override;

private:
    QPixmap m_ZoomTo;
};
