#pragma once

#include "framework/XPropertyTableWidget.h"

#include <QList>
#include <QPair>

class XObjectItem;

// The Properties dock's table of a base-map layer: one collapsible section in row 0 over read-only
// (caption, text) rows. Whether the section is open is the layer's first section flag, which the
// project stream's base block carries.
class BaseMapPropertyTable : public XPropertyTableWidget
{
    Q_OBJECT
public:
    // The section opened as given (the flag set to it), then the rows.
    BaseMapPropertyTable(XObjectItem* layer, const QString& title, bool open,
                         const QList<QPair<QString, QString>>& rows, QWidget* dock);

public slots:
    // Row 0 opens or closes the section.
    void CellClicked(int row, int column) override;

private:
    void applySection();

    XObjectItem* m_Layer;
};
