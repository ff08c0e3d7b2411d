#pragma once

#include "framework/XObjectItem.h"

#include <QString>

class ClassificationParameters;
class XClassCheckListItem;

// The tree item of a layer drawn in value classes, whose data object and visual the family keeps
// as m_Data and m_Visual (the gridded maps, the vegetation index and the data maps): showing the
// layer, one legend row per class, the pick of a feature, and showing or hiding every class.
class XClassedLayerItem : public XObjectItem
{
    Q_OBJECT
public:
    void Show(bool render) override;
    // One row per class of the classes shown, with a swatch of the lower break's colour and the
    // text legendText gives. No classes: no rows.
    void legendPixmap() override;

    using XObjectItem::FeaturePicked;

    QString m_PickedID;     // the feature last picked on this layer

public slots:
    // The feature becomes the application's pick and is shown in the property table; the
    // highlight is cleared.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    virtual void showAllItems();
    // The pick released first.
    virtual void hideAllItems();

protected:
    // The tree node alone; the project is marked modified.
    XClassedLayerItem(XItem* folder, const QString& name);

    // The classes the legend rows show; null for none.
    virtual const ClassificationParameters* legendClasses() = 0;
    // The text of the class between two breaks: " <lower> to <upper>", each with 6 significant
    // digits as legendValue gives it.
    virtual QString legendText(double lower, double upper);
    // A class break as its legend row shows it; the base shows it as it is.
    virtual double legendValue(double value);
    // The family's legend row of one class.
    virtual XClassCheckListItem* makeLegendRow(int classIndex, const QString& text) = 0;
    // The property table shows the picked feature; the base hands it the feature's id.
    virtual void showPickedFeature(const QString& featureId);

private:
    // Checks or unchecks every legend row not in that state without a redraw per row; then one
    // redraw and one on-map legend update.
    void setAllClassRows(bool checked);
};
