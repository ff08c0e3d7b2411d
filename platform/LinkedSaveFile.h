#pragma once

#include <QSaveFile>
#include <QString>

// A save file (written aside, and put in the old file's place only when complete) for the file that a
// name leads to once its symbolic links are followed as the system follows them: a relative link target
// counts from the real folder of its link. QSaveFile follows links itself, but joins a relative target
// to the folder as written and drops ".." by text, so that through a linked folder it could replace
// another file than the one the name opens. A link stays a link and leads to the new file.
class LinkedSaveFile : public QSaveFile
{
public:
    LinkedSaveFile() = default;
    explicit LinkedSaveFile(const QString& name);

    // The file that path leads to, also when the last link points at no file yet; an empty text when
    // the links never end (a loop).
    static QString target(const QString& path);

    // Names the file that name leads to.
    void setName(const QString& name);
    // Fails, with the system's words for it, when the name's links never end: nothing is written.
    bool open(OpenMode mode) override;

private:
    bool m_Loop = false;
};
