#pragma once

// The wait cursor for the length of a scope, unless an override cursor is shown already (then the
// outer operation keeps its own and restores it).
class ScopedWaitCursor
{
public:
    ScopedWaitCursor();
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    bool m_Set;
};
