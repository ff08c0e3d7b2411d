#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QPixmap>
#include <QUrl>

class XObjectItem;
class ZEnvSiteData;

// The property dock's table of an environmental-site layer: one section
// "Site Data" with a row per attribute of the picked site. The section's
// open state is kept in the data object, so it holds from pick to pick and
// in the project. A click on the Global ID value opens the site's public
// profile page where the family has one.
class XEnvSitePropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    ~XEnvSitePropertyTable() override;

    // Fills the table for the record with that index (decimal text).
    void showFeature(const QString& featureId) override;
    // Fills the table for the record at that index; an index outside the
    // records leaves the table empty.
    virtual void showSite(int recordIndex) = 0;

    XObjectItem* m_OwnerItem;

public slots:
    // Row 0, column 0 opens or closes the section; row 1, column 1 opens
    // the Global ID's profile page.
    void CellClicked(int row, int column) override;

protected:
    XEnvSitePropertyTable(XObjectItem* owner, ZEnvSiteData* data, QWidget* parent);

    // Empties the table; with rows, makes them and the "Site Data" title.
    void beginSite(int rows);
    // One attribute row; with a tool tip on both cells when one is given,
    // with the zoom picture before the value when asked.
    void addAttribute(int row, const QString& label, const QString& value, const QString& toolTip = QString(),
        bool zoomPicture = false);
    // The profile page of a Global ID; an empty address for none.
    virtual QUrl profileUrl(const QString& globalId) const;
    bool sectionOpen() const;
    // Coordinates rounded to 6 decimals and written with exactly 6.
    static QString coordinateText(double value);

    ZEnvSiteData* m_SiteData;

private:
    QPixmap m_Nothing;
    QPixmap m_ZoomTo;
};
