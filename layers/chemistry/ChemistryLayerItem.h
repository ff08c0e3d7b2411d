#pragma once

#include "app/GAppData.h"
#include "framework/XItem.h"

#include <QDataStream>
#include <QString>

// The tree item of a water-chemistry layer (Piper sites, Stiff patterns) owns the layer's data
// object and visual. This holds what both do alike with them: taking or reading the data object,
// building the visual, the first display of a built layer with its dock tables, and releasing the
// visual and the data object at the end. Base is the item class the family derives from.
template <class Base, class Data, class Visual>
class ChemistryLayerItem : public Base
{
protected:
    // A new or restored layer marks the project modified.
    template <class Folder>
    ChemistryLayerItem(Folder* folder, const QString& text)
        : Base(folder, text)
    {
        if (g_AppData)
            g_AppData->m_Modified = true;
    }

    // The setting and property tables, owned by their docks.
    virtual void createTables() = 0;

    // The data object becomes the layer's.
    void takeData(Data* data)
    {
        m_LayerData = data;
        this->m_Data = data;
        data->m_Item = this;
    }

    // A new data object read from the project stream, with the tree state it was saved in; false
    // for a damaged stream, whose layer stays unbuilt so that the folder drops it.
    bool readData(QDataStream& in, bool* checked, bool* expanded)
    {
        takeData(new Data);
        m_LayerData->read(in);
        if (in.status() != QDataStream::Ok)
            return false;
        *checked = m_LayerData->m_ItemChecked;
        *expanded = m_LayerData->m_ItemExpanded;
        return true;
    }

    // The visual and its first build; m_Created tells the outcome.
    bool buildLayer()
    {
        m_LayerVisual = new Visual(this, m_LayerData);
        this->m_Visual = m_LayerVisual;
        this->setText(0, m_LayerData->m_Name);
        this->m_Created = m_LayerVisual->Build();
        return this->m_Created;
    }

    // A built layer in the tree: checked as told, its tables and legend entries made, expanded as
    // told.
    void showBuiltLayer(bool checked, bool expanded)
    {
        m_LayerData->m_ItemChecked = checked;
        this->setChecked(checked, false);
        createTables();
        this->legendPixmap();
        this->XItem::setExpanded(expanded);
    }

    // A restored layer as it was saved: in the tree, and its on-map legend when that was shown.
    void restoreBuiltLayer(bool checked, bool expanded)
    {
        showBuiltLayer(checked, expanded);
        if (m_LayerData->m_Legend.m_Visible)
            this->CreateOnMapLegend();
    }

    // The end of the layer: the visual off the map and deleted, the data object unlinked and deleted.
    void releaseLayer()
    {
        if (g_AppData && m_LayerVisual)
            m_LayerVisual->removeFromRenderer(g_AppData->m_Renderer, false);
        delete m_LayerVisual;
        m_LayerVisual = nullptr;
        this->m_Visual = nullptr;
        if (m_LayerData)
            m_LayerData->m_Item = nullptr;
        delete m_LayerData;
        m_LayerData = nullptr;
        this->m_Data = nullptr;
    }

    Data* m_LayerData = nullptr;        // owned; the same object as m_Data
    Visual* m_LayerVisual = nullptr;    // owned; the same object as m_Visual
};
