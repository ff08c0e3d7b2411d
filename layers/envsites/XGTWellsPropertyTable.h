#pragma once

#include "layers/envsites/XEnvSitePropertyTable.h"

class XGTWellItem;
class ZGTWells;

// The property table of the monitoring well last picked in a GeoTracker
// well collection: the "Monitoring Well" section with the well's own values
// and, when the well's Global ID names one site, the "Site Data" section
// with the site's details from the data service. The field point name
// opens the well's public results page, the Global ID the site's page.
class XGTWellsPropertyTable : public XEnvSitePropertyTable
{
    Q_OBJECT
public:
    static constexpr int WellRows = 8;      // the well section with its header
    static constexpr int SiteRows = 25;     // both sections

    XGTWellsPropertyTable(XGTWellItem* owner, QWidget* parent);
    ~XGTWellsPropertyTable() override;

    // Fills the table for the well; a well not in the collection leaves it
    // empty.
    void showWell(int wellID);
    void showSite(int recordIndex) override;

public slots:
    // Column 0 of a section header folds it; the well's name and the
    // Global ID open their pages.
    void CellClicked(int row, int column) override;

private:
    // The site's id for the Global ID when exactly one site has it, else 0.
    int siteId() const;
    // The site section from the details; false when the call failed or
    // answered nothing.
    bool fillSite(int siteId);
    void setHeader(int row, const QString& title, bool open);
    void setWellRow(int row, const QString& label, const QString& value, bool zoomPicture = false);
    void foldSection(int header, int first, int end, bool& open);

    ZGTWells* m_WellsData;
    QString m_GlobalID;
    QString m_WellName;
    QString m_County;
};
