#pragma once

// Holds an sdd::DMutex for the length of a block, exceptions included. A null mutex is allowed:
// the lock then does nothing.

namespace sdd {
class DMutex;
}

class VerrouMutex {
public:
    explicit VerrouMutex(sdd::DMutex* mutex);
    ~VerrouMutex();
    VerrouMutex(const VerrouMutex&) = delete;
    VerrouMutex& operator=(const VerrouMutex&) = delete;

private:
    sdd::DMutex* const monMutex;
};
