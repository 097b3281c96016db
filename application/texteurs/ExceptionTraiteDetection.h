#pragma once

// A correction that the corrector refuses to write into the host's text: the message and the
// explanation are shown to the user as an alert; the code tells why.

#include "fondrel/Exceptions.h"

class ExceptionTraiteDetection : public sdd::exceptions::Exception {
public:
    // The replacement would touch a protected element of the text.
    static constexpr int kElementProtege = 2;
    // The replacement would overrun the text or shift characters.
    static constexpr int kDecalage = 3;

    ExceptionTraiteDetection(int code, UniChaine message, UniChaine explication)
        : Exception(std::move(message), std::move(explication), code) {}
    ~ExceptionTraiteDetection() override;
};
