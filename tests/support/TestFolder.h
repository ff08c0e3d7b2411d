#pragma once

#include "framework/XFolder.h"

#include <QStringList>

// A concrete folder for tests: its legend answer is set by the test, and
// every restoreState call is written to the shared log under its caption.
class TestFolder : public XFolder
{
public:
    TestFolder(QTreeWidget* tree, const QString& text, QStringList* log = nullptr);
    TestFolder(XItem* parent, const QString& text, QStringList* log = nullptr);

    bool anyLegendVisible() override { return legendVisible; }
    void restoreState() override;

    bool legendVisible = false;
    QStringList* restoreLog;
};
