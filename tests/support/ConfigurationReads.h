#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The keys of the program's configuration file "quorvel.ini" that program sources read, found in
// their text. In each function the QSettings objects count that are not opened on the dialog
// settings file (XDialogSettings::fileName()), as do QSettings& parameters; their beginGroup,
// endGroup, value and contains calls with text arguments give the keys. A group or key handed in
// as a parameter is taken from the text arguments of the function's callers in any source.
class ConfigurationReads
{
public:
    // sources: file name -> source text.
    explicit ConfigurationReads(const QMap<QString, QString>& sources);

    // Every key read, as "Group/Key" (keys outside a group under "General"), sorted. A part that is
    // neither text nor named as text by a caller stays "<expression>".
    QStringList keys() const;
    // The files whose functions read at least one key.
    QStringList readingFiles() const;

    // The text with comments blanked out (line breaks and string literals kept).
    static QString withoutComments(const QString& text);

private:
    struct Function
    {
        QString file;
        QString header;
        QString body;
    };

    void splitFunctions(const QString& file, const QString& text);
    void readFunction(const Function& function);
    // The key of a value or contains call with these arguments inside these groups.
    void addRead(const Function& function, const QStringList& groups, const QStringList& arguments);
    QStringList resolve(const Function& function, const QString& key) const;

    QMap<QString, QString> m_Sources;
    QList<Function> m_Functions;
    QMap<QString, QStringList> m_KeysByFile;
};
