/*
 * One static instance turns off multisampling in VTK's OpenGL windows at start-up.
 */
#include "support/TestRendering.h"

#include <vtkOpenGLRenderWindow.h>

TestRendering::TestRendering()
{
    vtkOpenGLRenderWindow::SetGlobalMaximumNumberOfMultiSamples(0);
}

namespace {
const TestRendering testRendering;
}
