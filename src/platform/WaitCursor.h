#pragma once
// Shows the wait cursor for the lifetime of the object (short passes that
// cannot be cancelled).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
