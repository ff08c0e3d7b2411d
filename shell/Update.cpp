/*
 * A yes/no dialog for a required update: OK accepts and Cancel rejects, and the caller reads the
 * answer from exec. notesHtml returns whatever the browser shows, the built-in notes or the
 * replaced ones.
 */
#include "shell/Update.h"

Update::Update(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &Update::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &Update::Cancel_Clicked);
}

void Update::setReleaseMessage(const QString& html)
{
    if (!html.isEmpty())
        textBrowser->setHtml(html);
}

QString Update::notesHtml() const
{
    return textBrowser->toHtml();
}

void Update::OK_Clicked()
{
    accept();
}

void Update::Cancel_Clicked()
{
    reject();
}
