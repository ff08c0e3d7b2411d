#pragma once

class WellTestService;

// The demo user's right 14 (marking values dubious) in the project database for one test: held
// or withdrawn while it lives, so that the service accepts or refuses the dubious flag; held again
// when it goes.
class DubiousRight
{
public:
    DubiousRight(const WellTestService& service, bool held);
    ~DubiousRight();
    DubiousRight(const DubiousRight&) = delete;
    DubiousRight& operator=(const DubiousRight&) = delete;

    // Whether the database took the change.
    bool isSet() const { return m_Set; }

private:
    const WellTestService& m_Service;
    bool m_Set = false;
};
