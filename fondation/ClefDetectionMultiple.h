#pragma once

// Key of a group of identical detections of the corrector, kept in standard sorted maps.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>

// An underline object that can order itself against another one.
class ISouligneOrdonnable {
public:
    virtual ~ISouligneOrdonnable() = default;
    // Strict order between two underline objects.
    virtual bool EstAvant(const ISouligneOrdonnable& autre) const = 0;
    virtual std::unique_ptr<ISouligneOrdonnable> Clone() const = 0;
};

// Order: language; then, without underline objects, the lower-cased texts; with both, the
// underline objects' own order; with only one, the key without it first.
class ClefDetectionMultiple {
public:
    ClefDetectionMultiple() = default;
    ClefDetectionMultiple(UniChaine texte, std::unique_ptr<ISouligneOrdonnable> souligne, std::int32_t langue)
        : monTexte(std::move(texte)), monSouligne(std::move(souligne)), maLangue(langue) {}
    ClefDetectionMultiple(const ClefDetectionMultiple& autre);
    ClefDetectionMultiple(ClefDetectionMultiple&&) noexcept = default;
    ClefDetectionMultiple& operator=(const ClefDetectionMultiple& autre);
    ClefDetectionMultiple& operator=(ClefDetectionMultiple&&) noexcept = default;
    ~ClefDetectionMultiple() = default;

    const UniChaine& DonneTexte() const { return monTexte; }
    const ISouligneOrdonnable* DonneSouligne() const { return monSouligne.get(); }
    std::int32_t DonneLangue() const { return maLangue; }

    friend bool operator<(const ClefDetectionMultiple& a, const ClefDetectionMultiple& b);

private:
    UniChaine monTexte;
    std::unique_ptr<ISouligneOrdonnable> monSouligne; // may be null
    std::int32_t maLangue = 0;
};
