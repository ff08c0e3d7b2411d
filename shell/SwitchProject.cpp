/*
 * Fills two combo boxes from the service's data. setData loads the databases and selects the
 * caller's current one. DatabaseChanged refills the projects for whichever database is shown, by
 * querying that database for the user's id and then for the user's active projects. Both boxes
 * hold ids as decimal text in their item data, and getData turns them back into integers.
 * m_SelectedProjectID survives a change of database, so the same project id is preselected in any
 * database that lists it.
 */
#include "shell/SwitchProject.h"

#include "app/XUtility.h"

#include <QPixmap>

SwitchProject::SwitchProject(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &SwitchProject::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &SwitchProject::Cancel_Clicked);
    init();
    connect(cbDatabase, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SwitchProject::DatabaseChanged);
}

void SwitchProject::init()
{
    pixmapLabel2->setPixmap(QPixmap(QStringLiteral(":/images/qvx.png")));
}

void SwitchProject::languageChange()
{
    retranslateUi(this);
}

void SwitchProject::getData(int& SelectedDatabaseID, int& SelectedProjectID, bool& setDefault)
{
    // A box without a current entry gives 0, and so does item data that is not a number.
    SelectedDatabaseID = cbDatabase->currentIndex() < 0 ? 0 : cbDatabase->currentData().toString().toInt();
    SelectedProjectID = cbProject->currentIndex() < 0 ? 0 : cbProject->currentData().toString().toInt();
    setDefault = cbMakeDefault->isChecked();
}

void SwitchProject::setData(QMap<QString, QString> databaseIdName, int SelectedDatabaseID, int SelectedProjectID,
                            bool setDefault, QString username, QString password)
{
    // Disconnected while the box is refilled, so clearing and adding items do not run the project
    // query for each passing index; one explicit call follows at the end.
    disconnect(cbDatabase, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &SwitchProject::DatabaseChanged);
    m_UserName = username;
    m_Password = password;
    m_SelectedProjectID = SelectedProjectID;
    cbDatabase->clear();
    // QMap orders its keys as text, so id "10" is listed before "2".
    for (auto it = databaseIdName.constBegin(); it != databaseIdName.constEnd(); ++it)
        cbDatabase->addItem(it.value(), it.key());
    const QString selectedName = databaseIdName.value(QString::number(SelectedDatabaseID));
    int current = -1;
    // The selected database is found by its name, and the first match wins. An unknown id or an
    // empty name leaves no current entry, which empties the project list and disables OK.
    for (int i = 0; i < cbDatabase->count() && current < 0 && !selectedName.isEmpty(); ++i) {
        if (cbDatabase->itemText(i) == selectedName)
            current = i;
    }
    cbDatabase->setCurrentIndex(current);
    cbMakeDefault->setChecked(setDefault);
    // With a single database there is nothing to choose, so the box is disabled.
    cbDatabase->setEnabled(databaseIdName.size() >= 2);
    connect(cbDatabase, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SwitchProject::DatabaseChanged);
    DatabaseChanged();
}

void SwitchProject::DatabaseChanged()
{
    const QString name = cbDatabase->currentText();
    QStringList rows;
    // Only names of the list the caller handed in, which the service listed, reach the texts.
    if (!name.isEmpty()) {
        const QString userId = XUtility::getScalar(
            QStringLiteral("Use Quorvel; select userid from ") + name
            + QStringLiteral(".[dbo].[User] where [Password] = ") + XUtility::sqlString(m_Password)
            + QStringLiteral(" and Username = ") + XUtility::sqlString(m_UserName));
        bool numeric = false;
        // When no user matches, the result is not a number and no projects are listed.
        const int id = userId.toInt(&numeric);
        if (numeric) {
            rows = XUtility::getContent(
                QStringLiteral("Use Quorvel; select p.[ProjectID], p.[Name] from ") + name
                    + QStringLiteral(".[dbo].ProjectUser as pu, ") + name
                    + QStringLiteral(".[dbo].Project as p  where p.IsActive = 1 and pu.ProjectID = p.ProjectID"
                                     " and UserID = ")
                    + QString::number(id) + QStringLiteral(" order by p.[Name] "),
                2, true);
        }
    }
    cbProject->clear();
    for (const QString& row : rows) {
        // Each row is "id<tab>name"; a missing column gives an empty string.
        const QStringList values = row.split(QLatin1Char('\t'));
        cbProject->addItem(values.value(1), values.value(0));
    }
    const int selected = cbProject->findData(QString::number(m_SelectedProjectID));
    // The remembered project is selected when it is listed, otherwise the first project, otherwise
    // none.
    cbProject->setCurrentIndex(selected >= 0 ? selected : (cbProject->count() > 0 ? 0 : -1));
    cbProject->setEnabled(cbProject->count() >= 2);
    buttonOk->setEnabled(cbProject->count() > 0);
}

void SwitchProject::OK_Clicked()
{
    accept();
}

void SwitchProject::Cancel_Clicked()
{
    reject();
}
