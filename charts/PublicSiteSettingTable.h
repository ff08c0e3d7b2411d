#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QStringList>

class XObjectItem;
class ZObjectData;

// The settings dock's table shared by the site layers of the public data
// services: "General" (name, the family's own rows, label, label display,
// opacity, layer), "On-map Legend" (visible, opacity, width, reset) and
// "Additional Information" (the numbers of displayed and selected sites),
// each section opening and closing with a flag the layer saves. An edit
// goes into the layer's data at once and redraws the layer or its legend.
class PublicSiteSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    ~PublicSiteSettingTable() override;

    // The two counts from the layer's data.
    void updateInformation() override;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    virtual void ValueChanged(int row, int column);

protected:
    // The stored values the shared rows edit, in the layer's current data;
    // data is null while the table has no layer.
    struct Fields
    {
        ZObjectData* data = nullptr;
        int* labelField = nullptr;
        int* labelDisplay = nullptr;
        int* layer = nullptr;
        bool* generalOpen = nullptr;
    };

    // familyRows: how many rows of the family's own stand between "Name"
    // and "Label".
    PublicSiteSettingTable(XObjectItem* item, int familyRows, QWidget* parent);

    virtual Fields fields() const = 0;
    // An edit of one of the family's own rows; false for any other row.
    virtual bool familyRowChanged(int row);
    // The layer has taken a new name: the family's own follow-ups.
    virtual void renamed(const QString& name);

    // The shared rows, labelNames the choices of "Label" after "None".
    void addRows(const QStringList& labelNames);
    // The end of construction: counts, row heights (fitted to their contents
    // when asked, at least 26 pixels), sections, edits followed; hidden.
    void finishRows(bool fitToContents);

    int nameRow() const { return 1; }
    int labelRow() const { return 2 + m_FamilyRows; }
    int legendSectionRow() const { return labelRow() + 4; }
    int legendVisibleRow() const { return legendSectionRow() + 1; }
    int informationRow() const { return legendVisibleRow() + 4; }
    int displayedRow() const { return informationRow() + 1; }
    int selectedRow() const { return informationRow() + 2; }
    int rowTotal() const { return informationRow() + 3; }

    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;

private:
    // A blank name is refused and the old one put back; any other is taken
    // as typed.
    void rename(const QString& text);

    XObjectItem* m_SiteItem;
    int m_FamilyRows;
};
