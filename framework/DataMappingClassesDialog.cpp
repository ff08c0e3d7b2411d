/*
 * Edits a dialog-owned copy of a ClassificationParameters through a table whose rows follow
 * m_ClassColors in ascending order, so a row number is a position in the multimap; breakAt and
 * breakPosition convert between the two. Every edit first changes m_Parameters and then refills
 * the table through fillTable, which detaches CellChanged while it writes. The ramp chooser holds
 * one picture per preset, and its signals are blocked while it is refilled, so only a user's
 * choice recolours the breaks. setParameters must run before the edits, since it fills the chooser
 * and sets m_Initialised. Classification files hold FileTag followed by the stream block.
 */
#include "framework/DataMappingClassesDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/BackgroundDelegate.h"
#include "framework/ClassificationDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/colorRamp.h"
#include "platform/LinkedSaveFile.h"

#include <QDataStream>
#include <QFile>
#include <QInputDialog>
#include <QPixmap>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <memory>

// ReadParameter rejects any file whose first string differs from this tag.
const QString DataMappingClassesDialog::FileTag = QStringLiteral("ClassificationParameters");

namespace {
constexpr int RampIconHeight = 15;
// One picture per preset ramp, indexes 0 to 57, as in m_ColorRamp.
constexpr int ClassRampCount = 58;
const QString GeometryGroup = QStringLiteral("DataMappingClassesDialogGeometry");
const QString FileFilter = QStringLiteral("All files (*.*)");

} // namespace

DataMappingClassesDialog::DataMappingClassesDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);
    // Nothing is selected until setParameters picks the layer's ramp.
    ColorRampComboBox->setCurrentIndex(-1);
    table->setItemDelegate(new BackgroundDelegate(table));
    table->setStyleSheet(
        QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black"));

    connect(pbOK, &QPushButton::clicked, this, &DataMappingClassesDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &DataMappingClassesDialog::reject);
    connect(pbCancel_2, &QPushButton::clicked, this, &DataMappingClassesDialog::ClassifyClicked);
    connect(pushButton, &QPushButton::clicked, this, &DataMappingClassesDialog::AddClicked);
    connect(pushButton_2, &QPushButton::clicked, this, &DataMappingClassesDialog::DeleteClicked);
    connect(pbSave, &QPushButton::clicked, this, &DataMappingClassesDialog::SaveParameter);
    connect(pbImport, &QPushButton::clicked, this, &DataMappingClassesDialog::ReadParameter);
    connect(table, &QTableWidget::cellDoubleClicked, this, &DataMappingClassesDialog::CellDoubleClicked);
    connect(table, &QTableWidget::cellChanged, this, &DataMappingClassesDialog::CellChanged);
    connect(ColorRampComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DataMappingClassesDialog::ColorRampChanged);
}

void DataMappingClassesDialog::setParameters(ClassificationParameters parameters)
{
    // The argument is a copy, so edits touch only the dialog's own parameters until the caller
    // takes them back.
    m_Parameters = parameters;
    SetupColorRampComboBox();
    // Not shown yet, so selecting the ramp does not recolour the breaks.
    ColorRampComboBox->setCurrentIndex(m_Parameters.m_ColorRamp);
    fillTable();
    initialize();
    // Set last, so a resize before this point leaves the still-empty chooser alone.
    m_Initialised = true;
}

void DataMappingClassesDialog::languageChange()
{
    retranslateUi(this);
}

void DataMappingClassesDialog::resizeEvent(QResizeEvent* event)
{
    XDialog::resizeEvent(event);
    if (!m_Initialised)
        return;
    // The pictures are redrawn at the new width. The blocker keeps reselecting from reaching
    // ColorRampChanged; with no selection, the first ramp is chosen.
    const int selected = ColorRampComboBox->currentIndex();
    const QSignalBlocker blocker(ColorRampComboBox);
    SetupColorRampComboBox();
    ColorRampComboBox->setCurrentIndex(selected >= 0 ? selected : 0);
}

void DataMappingClassesDialog::SetupColorRampComboBox()
{
    // Filling the list is no choice of the user.
    const QSignalBlocker blocker(ColorRampComboBox);
    ColorRampComboBox->clear();
    // The icons are 20 pixels narrower than the box, but at least 1 pixel wide.
    const int width = std::max(1, ColorRampComboBox->width() - 20);
    ColorRampComboBox->setIconSize(QSize(width, RampIconHeight));
    for (int ramp = 0; ramp < ClassRampCount; ++ramp) {
        // The pixmap is deleted once its icon has been made.
        const std::unique_ptr<QPixmap> picture(colorRampPixmap(width, RampIconHeight, colorRamp(ramp)));
        ColorRampComboBox->addItem(QIcon(*picture), QString());
    }
}

void DataMappingClassesDialog::ColorRampChanged(int index)
{
    // Ignored while hidden (the selection made by setParameters), when the ramp is unchanged, with
    // no selection, or while the list is empty.
    if (!isVisible() || index == m_Parameters.m_ColorRamp || index < 0 || ColorRampComboBox->count() == 0)
        return;
    m_Parameters.m_ColorRamp = index;
    const QList<QColor> ramp = colorRamp(ColorRampComboBox->currentIndex());
    if (ramp.isEmpty())
        return;
    // The breaks are spread over the whole ramp, first to last colour.
    auto& breaks = m_Parameters.m_ClassColors;
    const int count = breaks.size();
    int i = 0;
    // Unlike setRampClasses, the breaks here are spread from the first to the last colour.
    // Example: three breaks take ramp positions 0, 0.5 and 1. The flags are left unchanged.
    for (auto it = breaks.begin(); it != breaks.end(); ++it, ++i)
        it.value() = count == 1 ? ramp.first() : colorRampColor(ramp, float(i) / float(count - 1));
    fillTable();
}

void DataMappingClassesDialog::ClassifyClicked()
{
    if (!isVisible())
        return;
    // The classification editor works on its own copy; a cancel changes nothing.
    ClassificationDialog dialog(m_Parameters, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The editor always builds ramp classes, whatever the reference value.
    m_Parameters = dialog.m_Parameters;
    m_Parameters.setRampClasses();
    fillTable();
}

void DataMappingClassesDialog::AddClicked()
{
    bool ok = false;
    // Values from -1e20 to 1e20, entered with up to six decimals.
    const double value = QInputDialog::getDouble(this, tr("Add Value"), tr("Enter Value:"), 0.0, -1e20, 1e20, 6, &ok);
    if (!ok)
        return;

    auto& breaks = m_Parameters.m_ClassColors;
    auto& flags = m_Parameters.m_ClassVisible;
    if (breaks.isEmpty()) {
        // The first break of an empty classification resets the flags to a single visible one.
        breaks.insert(value, QColor(200, 200, 0));
        flags = { true };
        fillTable();
        return;
    }

    QColor color;
    // A value outside the range copies the colour of the nearer end.
    if (value <= breaks.firstKey()) {
        color = breaks.first();
    } else if (value >= breaks.lastKey()) {
        color = breaks.last();
    } else {
        // The first neighbouring pair that holds the value gives their mean
        // colour; a value equal to an inner break is added once.
        auto lower = breaks.constBegin();
        for (auto upper = std::next(lower); upper != breaks.constEnd(); ++lower, ++upper) {
            if (lower.key() <= value && value <= upper.key()) {
                const QColor& a = lower.value();
                const QColor& b = upper.value();
                // Example: blue (0, 0, 255) and red (255, 0, 0) give (127, 0, 127).
                color = QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2, 255);
                break;
            }
        }
    }

    // The new break's place among equal values is found from the returned iterator, not assumed.
    const int position = breakPosition(breaks.insert(value, color));
    // Flag k shows the class from break k to break k + 1: the new break's
    // class starts at it, or ends at it when it is the new last break.
    const int flagIndex = position < breaks.size() - 1 ? position : std::max(0, position - 1);
    // Clamped so that a list with fewer flags than breaks still accepts the insert.
    flags.insert(std::min(flagIndex, flags.size()), true);
    fillTable();
}

void DataMappingClassesDialog::DeleteClicked()
{
    const int row = table->currentRow();
    if (row < 0 || row >= m_Parameters.m_ClassColors.size())
        return;
    m_Parameters.m_ClassColors.erase(breakAt(row));
    // The flag list may be shorter than the breaks, so only an existing flag is removed.
    if (row < m_Parameters.m_ClassVisible.size())
        m_Parameters.m_ClassVisible.removeAt(row);
    fillTable();
}

void DataMappingClassesDialog::CellDoubleClicked(int row, int column)
{
    if (column != 0 || row < 0 || row >= m_Parameters.m_ClassColors.size())
        return;
    QTableWidgetItem* cell = table->item(row, 0);
    if (!cell)
        return;
    // An invalid colour means the choice was cancelled.
    const QColor color = XPrompt::getColor(cell->background().color(), nullptr, QString());
    if (!color.isValid())
        return;
    breakAt(row).value() = color;
    // The cell is updated in place without a refill; any cellChanged this raises is for column 0,
    // which CellChanged ignores.
    cell->setBackground(QBrush(color));
}

void DataMappingClassesDialog::CellChanged(int row, int column)
{
    if (column != 1 || row < 0 || row >= m_Parameters.m_ClassColors.size())
        return;
    const QTableWidgetItem* cell = table->item(row, 1);
    if (!cell)
        return;
    // A text that is not a number reads as 0.
    const double value = cell->text().toDouble();
    auto& breaks = m_Parameters.m_ClassColors;
    auto& flags = m_Parameters.m_ClassVisible;
    auto edited = breakAt(row);
    const QColor color = edited.value();
    // A multimap key cannot be changed in place, so the break is taken out and reinserted under
    // its new value.
    breaks.erase(edited);
    const int position = breakPosition(breaks.insert(value, color));
    // The break keeps its flag where it moves to.
    if (row < flags.size() && position < flags.size())
        flags.move(row, position);
    // The refill shows the break in its new row.
    fillTable();
}

void DataMappingClassesDialog::initialize()
{
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(GeometryGroup));
}

void DataMappingClassesDialog::accept()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(GeometryGroup));
    XDialog::accept();
}

void DataMappingClassesDialog::SaveParameter()
{
    const QString fileName = XPrompt::getSaveFileName(GAppData::dialogParent(), tr("Save File"), QString(), FileFilter);
    if (fileName.isEmpty())
        return;
    // The old file is replaced only by a complete new one.
    LinkedSaveFile file(fileName);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream out(&file);
        out << FileTag << m_Parameters;
        // Only a clean stream and a successful commit count as written; any failure, including a
        // failed open, shows the same message.
        written = out.status() == QDataStream::Ok && file.commit();
    }
    if (!written)
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("Could not open the selected file for writing.\n"),
            QMessageBox::Ok);
}

void DataMappingClassesDialog::ReadParameter()
{
    const QString fileName = XPrompt::getOpenFileName(GAppData::dialogParent(), tr("Open File"), QString(), FileFilter);
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            tr("Could not open the selected file for reading. Please check whether the file is being used by "
               "other applications.\n\n"),
            QMessageBox::Ok);
        return;
    }
    QDataStream in(&file);
    QString tag;
    in >> tag;
    // Read into a copy: a damaged file leaves the classification as it was.
    bool valid = false;
    if (in.status() == QDataStream::Ok && tag == FileTag) {
        // The copy starts from the current parameters, so fields that are not stored keep their
        // values.
        ClassificationParameters read = m_Parameters;
        in >> read;
        if (in.status() == QDataStream::Ok) {
            m_Parameters = read;
            valid = true;
        }
    }
    file.close();
    if (!valid)
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("The selected file does not contain valid data.\n\n"),
            QMessageBox::Ok);
    // The table is refilled whether or not the import succeeded.
    fillTable();
}

void DataMappingClassesDialog::fillTable()
{
    // Filling the table is no edit of the user.
    disconnect(table, &QTableWidget::cellChanged, this, &DataMappingClassesDialog::CellChanged);
    // Clearing deletes the old items; setItem gives the table ownership of the new ones.
    table->clearContents();
    table->setRowCount(m_Parameters.m_ClassColors.size());
    int row = 0;
    for (auto it = m_Parameters.m_ClassColors.constBegin(); it != m_Parameters.m_ClassColors.constEnd(); ++it, ++row) {
        auto* colorCell = new QTableWidgetItem();
        colorCell->setBackground(QBrush(it.value()));
        // The colour cell cannot be edited as text; a double click changes it.
        colorCell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, 0, colorCell);
        // Shown with six significant digits, so 1234567 appears as 1.23457e+06, and editing the
        // cell stores the shown value.
        table->setItem(row, 1, new QTableWidgetItem(QString::number(it.key(), 'g', 6)));
    }
    connect(table, &QTableWidget::cellChanged, this, &DataMappingClassesDialog::CellChanged);
}

QMultiMap<double, QColor>::iterator DataMappingClassesDialog::breakAt(int row)
{
    // A linear walk to the row-th break; row must be below the number of breaks.
    return std::next(m_Parameters.m_ClassColors.begin(), row);
}

int DataMappingClassesDialog::breakPosition(QMultiMap<double, QColor>::const_iterator it) const
{
    // The break's position in ascending order, which is its table row.
    return int(std::distance(m_Parameters.m_ClassColors.constBegin(), it));
}
