#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QVector>

// A push button that offers a list of colours in a popup, plus a free choice
// through the colour dialog, and shows the current colour as a swatch (its
// name as the tool tip). The colour cells of the setting and control tables
// and the option dialogs are built on it.
class QtColorPicker : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool colorDialog READ colorDialogEnabled WRITE setColorDialogEnabled)

public:
    // columns -1 lays the popup out in a near-square grid.
    explicit QtColorPicker(QWidget* parent = nullptr, int columns = -1, bool enableColorDialog = true);

    // Adds a colour to the list (at index, or at the end for -1); a colour
    // already listed is not added again. The first colour of an empty list
    // becomes the current one.
    void insertColor(const QColor& color, const QString& text = QString(), int index = -1);
    // The 17 standard colours of Qt: black, white, the six primaries and
    // secondaries in light and dark, and three greys.
    void setStandardColors();

    QColor currentColor() const;
    int colorCount() const;
    QColor color(int index) const;

    void setColorDialogEnabled(bool enabled);
    bool colorDialogEnabled() const;

public slots:
    // Makes the colour current and emits colorChanged; an invalid colour or
    // the current one changes nothing, an unlisted one is added first.
    void setCurrentColor(const QColor& color);

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        QColor color;
        QString text;
    };

    int indexOf(const QColor& color) const;
    void showPopup();
    void chooseFreeColor();
    void showCurrent();

    QVector<Entry> m_Colors;
    QColor m_Current;
    int m_Columns;
    bool m_ColorDialogEnabled;
};
