#pragma once

// How the test programs render. The tests' OpenGL is llvmpipe, which computes every sample of a
// pixel on the processor, and VTK's default of eight samples per pixel made up about a quarter of
// a map test's processor time. The tests check what is drawn, not how smooth its edges are: their
// render windows take one sample per pixel. A static instance applies this as a test program starts
// (the object library quorvel_teststart is linked into every test program).
class TestRendering
{
public:
    TestRendering();
};
