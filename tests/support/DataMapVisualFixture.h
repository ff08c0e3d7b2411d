#pragma once

#include "support/VisualCanvasFixture.h"

#include "framework/ClassificationParameters.h"
#include "layers/grids/DataMappingRecord.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QTest>

#include <memory>

// What the tests of a data-map visual share, whatever the family: a shown canvas with its fonts, the
// layer's data made anew for each test, its visual built on demand and rebuilt in the renderer, and
// sites placed with their values under three classes. Data is the family's data class, Visual its
// visual. A test class derives from it besides QObject.
template <class Data, class Visual>
class DataMapVisualFixture : public VisualCanvasFixture
{
protected:
    // A shown canvas with the label fonts, and empty data.
    void openDataMapCanvas()
    {
        openCanvas();
        QVERIFY(m_App->m_Font && m_App->m_FontTexture);
        m_Data = std::make_unique<Data>();
    }
    // Drops the visual, the data and then the canvas.
    void closeDataMapCanvas()
    {
        dropVisual(m_Visual);
        m_Data.reset();
        closeCanvas();
    }

    // Replaces the records by one a point, ids 100 on, with the id text that idText makes of the
    // point's index and the value as average, minimum and maximum; breaks 0, 50 and 100 in red, blue
    // and green, all shown, sizes "Small" to "Large".
    template <class IdText>
    static void placeRecords(QList<DataMappingRecord>& records, ClassificationParameters& classes,
                             const QList<QPointF>& points, const QList<double>& values, IdText idText)
    {
        records.clear();
        for (int i = 0; i < points.size(); ++i) {
            DataMappingRecord record;
            record.m_ID = 100 + i;
            record.m_IDText = idText(i);
            record.m_X = points.at(i).x();
            record.m_Y = points.at(i).y();
            record.m_Average = record.m_MinValue = record.m_MaxValue = values.at(i);
            records << record;
        }
        classes.m_ClassColors.clear();
        classes.m_ClassColors.insert(0.0, Qt::red);
        classes.m_ClassColors.insert(50.0, Qt::blue);
        classes.m_ClassColors.insert(100.0, Qt::green);
        classes.m_ClassVisible = { true, true, true };
        classes.m_MinSizeIndex = 2;
        classes.m_MaxSizeIndex = 4;
    }

    // The visual over the data (made on the first call), rebuilt with its labels and put back into
    // the renderer.
    Visual* rebuild()
    {
        if (!m_Visual)
            m_Visual = std::make_unique<Visual>(nullptr, m_Data.get());
        m_Visual->removeFromRenderer(m_App->m_Renderer, false);
        m_Visual->Rebuild(false, true);
        m_Visual->addToRenderer(m_App->m_Renderer, false);
        return m_Visual.get();
    }

    std::unique_ptr<Data> m_Data;
    std::unique_ptr<Visual> m_Visual;
};
