#pragma once

#include <QString>
#include <QTableWidget>

class QPixmap;

// Base of every layer's setting and property table. Families fill the rows,
// grouped in collapsible sections, and connect the table's cellChanged to
// their value handler; the cell editors (XComboBox, XPushButton and the
// shared cell widgets) report their changes through that same signal.
class XPropertyTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit XPropertyTableWidget(QWidget* parent);
    ~XPropertyTableWidget() override;

    // Setting tables refresh their "Additional Information" rows.
    virtual void updateInformation();
    // Property tables fill themselves with one feature's attributes.
    virtual void showFeature(const QString& featureId);
    // Shows the current feature again.
    virtual void refreshFeature();

    // A read-only text cell (enabled only, left-aligned, vertically
    // centred, with the icon as decoration when given); the row is sized to
    // its contents and hidden unless visible.
    void setReadOnlyItem(int row, int column, const QString& text, bool visible, QPixmap* icon = nullptr);
    // The same cell with a tool tip.
    void setReadOnlyItemWithToolTip(int row, int column, const QString& text, bool visible, const QString& toolTip,
        QPixmap* icon = nullptr);
    // The same cell, editable.
    void setEditableItem(int row, int column, const QString& text, bool visible, QPixmap* icon = nullptr);

    // The two columns every dock table has: the headers, left-aligned; the
    // first column 130 pixels wide, the last stretched; no row header.
    void setColumns(const QString& first, const QString& second);
    // The title row of a collapsible section, across both columns on a light
    // grey background, with the open or closed indicator.
    void setSectionItem(int row, const QString& title, bool open);
    // Shows the section's indicator for the state.
    void setSectionIndicator(int row, bool open);

    QString m_FeatureId;        // the feature the table shows
    int m_ResizeCount = 0;      // row re-measures since the scroll bar appeared
    bool m_Initialised = false; // set by a derived table once its rows are filled

public slots:
    // A click in column 0 of a section's title row opens or closes that
    // section (tables with other clicks to handle override it).
    virtual void CellClicked(int row, int column);
    // Re-measures the rows after a header resize: always while the table
    // does not scroll, once per appearance of the scroll bar otherwise.
    void SectionResized();

protected:
    // Collapsible sections: the open flag kept (in the data object) for the
    // section whose title is the row, null for any other row; and the row
    // after that section's last row.
    virtual bool* sectionFlag(int sectionRow) const;
    virtual int sectionEnd(int sectionRow) const;
    // Shows the section's indicator and its rows by its flag (open without one).
    void applySection(int sectionRow);
    // Refuses a name that is blank or white space only: "The name of the
    // object may not be blank." over the table, and the row's value cell
    // shows the stored name again without reporting a change. True when
    // refused.
    bool refuseBlankName(int row, const QString& name, const QString& stored);

    void resizeEvent(QResizeEvent* event) override;
};
