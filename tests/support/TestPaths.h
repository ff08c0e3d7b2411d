#pragma once

#include <QString>

// Where the build and the source tree are, for tests that need the built
// devservice, the program's data folder or source fixtures. CTest hands them
// over in the environment rather than as compile definitions, so the test
// objects stay the same in every clone and the compiler cache keeps hitting.
class TestPaths
{
public:
    static QString binaryDir();
    static QString sourceDir();
};
