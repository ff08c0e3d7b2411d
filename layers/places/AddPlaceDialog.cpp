// The "Add Place" dialog: a name, an address found by geocoding, comments.
#include "layers/places/AddPlaceDialog.h"

#include "layers/places/PlaceLookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Labels are aligned right and to the top, so each sits next to the top edge of its field,
// including the taller comments box.
QLabel* formLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

} // namespace

AddPlaceDialog::AddPlaceDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , lePlaceName(new QLineEdit(this))
    , leAddress(new QLineEdit(this))
    , teComments(new QPlainTextEdit(this))
    , buttonOk(new QPushButton(this))
    , buttonCancel(new QPushButton(this))
{
    // The dialog is modal and at least 360 pixels wide; its three fields fill rows 0 to 2 of a
    // two-column grid.
    setObjectName(QStringLiteral("AddPlaceDialog"));
    setModal(true);
    resize(418, 217);
    setMinimumWidth(360);
    auto* grid = new QGridLayout(this);
    const QList<QWidget*> fields{ lePlaceName, leAddress, teComments };
    for (int row = 0; row < fields.size(); ++row) {
        QLabel* label = formLabel(this);
        // The labels are named label1 to label3 so languageChange can find them by name to set
        // their texts.
        label->setObjectName(QStringLiteral("label%1").arg(row + 1));
        grid->addWidget(label, row, 0);
        grid->addWidget(fields.at(row), row, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonOk);
    buttons->addWidget(buttonCancel);
    // The button row spans both columns below the fields, with a stretch pushing OK and Cancel to
    // the right.
    grid->addLayout(buttons, 3, 0, 1, 2);
    buttonOk->setDefault(true);
    buttonOk->setAutoDefault(true);
    // With OK the default and Cancel not auto-default, Enter in a field presses OK.
    buttonCancel->setAutoDefault(false);
    // The texts, including the "My Place" name, are set before textChanged is connected, so this
    // first setText does not run updateOk.
    languageChange();

    connect(buttonOk, &QPushButton::clicked, this, &AddPlaceDialog::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lePlaceName, &QLineEdit::textChanged, this, &AddPlaceDialog::placeNameChanged);
    connect(leAddress, &QLineEdit::textChanged, this, &AddPlaceDialog::addressChanged);
    // init runs after the connections and disables OK whatever the fields hold, then takes the
    // address rule from the user's geocoding role; a caller may still set m_AddressRequired
    // afterwards.
    init();
}

void AddPlaceDialog::languageChange()
{
    setWindowTitle(tr("Add Place"));
    findChild<QLabel*>(QStringLiteral("label1"))->setText(tr("Place Name:"));
    findChild<QLabel*>(QStringLiteral("label2"))->setText(tr("Address:"));
    findChild<QLabel*>(QStringLiteral("label3"))->setText(tr("Comments:"));
    lePlaceName->setText(tr("My Place"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
}

void AddPlaceDialog::init()
{
    buttonOk->setEnabled(false);
    m_AddressRequired = PlaceLookup::mayGeocode();
}

void AddPlaceDialog::updateOk()
{
    // OK needs a name with some non-blank text and, when the address is required, a non-blank
    // address too; a name of only spaces simplifies to empty and keeps OK disabled.
    buttonOk->setEnabled(!lePlaceName->text().simplified().isEmpty()
        && (!leAddress->text().simplified().isEmpty() || !m_AddressRequired));
}

// Both text slots ignore the new text and re-check both fields through updateOk.
void AddPlaceDialog::addressChanged(const QString& text)
{
    Q_UNUSED(text);
    updateOk();
}

void AddPlaceDialog::placeNameChanged(const QString& text)
{
    Q_UNUSED(text);
    updateOk();
}

// setData does not re-check OK itself; the textChanged connections call updateOk when the texts
// change.
void AddPlaceDialog::setData(const POIRecord& place)
{
    lePlaceName->setText(place.m_Name);
    leAddress->setText(place.m_Address);
    teComments->setPlainText(place.m_Comments);
}

void AddPlaceDialog::OK_Clicked()
{
    // Without a required address the typed text is taken as it stands and the dialog closes at
    // once.
    if (!m_AddressRequired) {
        accept();
        return;
    }
    double latitude = 0.0, longitude = 0.0;
    QString found;
    // The address is simplified and its blanks made "+" before geocoding, and the service may show
    // its own message; on success the found address and coordinates are kept and the dialog
    // closes.
    if (PlaceLookup::geocode(PlaceLookup::queryText(leAddress->text()), &latitude, &longitude, &found, true)) {
        m_FoundAddress = found;
        m_Latitude = latitude;
        m_Longitude = longitude;
        accept();
        return;
    }
    // A failed lookup leaves the dialog open with no found address, so the user can correct the
    // address and press OK again.
    m_FoundAddress.clear();
}

void AddPlaceDialog::getData(POIRecord& place)
{
    place.m_Name = lePlaceName->text();
    place.m_Comments = teComments->toPlainText();
    // A required address takes the geocoded text and coordinates; otherwise the typed address is
    // used and the place keeps the coordinates it came with.
    if (m_AddressRequired) {
        place.m_Address = m_FoundAddress;
        place.m_Longitude = m_Longitude;
        place.m_Latitude = m_Latitude;
    } else {
        place.m_Address = leAddress->text();
    }
    double x = 0.0, y = 0.0;
    // Map coordinates come from the place's latitude and longitude; when the conversion fails, m_X
    // and m_Y keep their earlier values.
    if (PlaceLookup::toMap(place.m_Latitude, place.m_Longitude, &x, &y)) {
        place.m_X = x;
        place.m_Y = y;
    }
}
