#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QStringList>

class XObjectItem;
class ZEnvSiteData;

// The settings dock's table of an environmental-site layer: "General" (name,
// label, label display, opacity, layer), "On-map Legend" (visible, opacity,
// width, reset) and "Symbol" (symbol size and, for cleanup sites, the
// display type), each section opening and closing with a flag the layer
// saves. An edit goes into the data object at once and redraws the layer or
// its on-map legend.
class XEnvSiteSettingTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    enum Row {
        GeneralRow, NameRow, LabelRow, LabelDisplayRow, OpacityRow, LayerRow, LegendSectionRow, LegendVisibleRow,
        LegendOpacityRow, LegendWidthRow, ResetRow, SymbolSectionRow, SymbolSizeRow, DisplayTypeRow
    };

    ~XEnvSiteSettingTable() override;

    // Nothing to refresh or show here.
    void updateInformation() override;
    void showFeature(const QString& featureId) override;

    XObjectItem* m_OwnerItem;

signals:
    void NameChanged(QString oldName, QString newName);

public slots:
    // A click in column 0 of a section's title row opens or closes it.
    void ValueChanged(int row, int column);

protected:
    // labelNames follow "None" in the "Label" list; displayType, when given,
    // adds the "Display Type" row on it.
    XEnvSiteSettingTable(XObjectItem* item, ZEnvSiteData* data, int* symbolSize, int* displayType,
        const QStringList& labelNames, QWidget* parent);

    bool* sectionFlag(int sectionRow) const override;
    int sectionEnd(int sectionRow) const override;
    // The warning that refuses a new (non-blank) name; empty to accept it.
    virtual QString nameRefusal(const QString& name) const;
    void setLabel(int row, const QString& label);

    ZEnvSiteData* m_SiteData;

private:
    void addCombo(int row, const QString& label, const QStringList& entries, int index);
    void addSlider(int row, const QString& label, int minimum, int maximum, int value);
    void rename(const QString& text);

    int* m_SymbolSize;
    int* m_DisplayType;
};
