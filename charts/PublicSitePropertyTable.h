#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The property dock's table shared by the site layers of the public data
// services: a "Site Data" section in row 0 over read-only rows of the
// picked site, each behind a blank indicator, all shown or folded with the
// section. Which rows a site has stays with each service's table.
class PublicSitePropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    ~PublicSitePropertyTable() override;

protected:
    // One row of the site: its place, its label and its value, with an
    // optional icon beside the value.
    struct SiteRow
    {
        int row;
        QString label;
        QString value;
        QPixmap* valueIcon = nullptr;
    };

    // The two columns, the header row alone, and a click on a cell handed
    // to CellClicked (the derived table's own where it has one).
    explicit PublicSitePropertyTable(QWidget* parent);

    // Row 0: "Site Data", open or folded.
    void setHeaderRow(bool open);
    // Empties the table for the next site, and leaves it without rows when
    // the layer holds no such site; answers whether it holds one.
    bool startSite(bool siteHeld);
    // The site's rows: rowCount rows in all, the header first.
    void showSiteRows(const QString& siteID, int rowCount, bool open, const QList<SiteRow>& rows);
    // A latitude or longitude rounded to six decimals, all six shown.
    static QString coordinateText(double value);

private:
    QPixmap m_Nothing;
};
