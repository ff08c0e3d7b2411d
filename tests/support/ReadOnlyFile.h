#pragma once

#include <QString>

// Makes a file read-only for this process for as long as it lives: root
// writes files without write permission, so the file is also made immutable
// when root runs the test. isReadOnly() is false when neither worked.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isReadOnly() const;

private:
    QString m_Path;
    bool m_Immutable = false;
};
