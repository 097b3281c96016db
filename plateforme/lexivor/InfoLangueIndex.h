#pragma once

// A language and an index in one key (etymology statistics: an etymology index per language).

#include "fondrel/FonctionsComparaison.h"
#include "fondrel/Langue.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace diacro {

class InfoLangueIndex {
public:
    InfoLangueIndex() = default;
    InfoLangueIndex(eLangue langue, std::int32_t index) : maLangue(langue), monIndex(index) {}

    eLangue DonneLangue() const { return maLangue; }
    std::int32_t DonneIndex() const { return monIndex; }

    // Mixes both fields so that the same index in two languages lands in different buckets.
    std::size_t hash() const {
        const auto cle = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(maLangue)) << 32) |
                         static_cast<std::uint32_t>(monIndex);
        return std::hash<std::uint64_t>{}(cle * 0x9E3779B97F4A7C15ull);
    }

    friend bool operator==(const InfoLangueIndex&, const InfoLangueIndex&) = default;

private:
    eLangue maLangue = kLangueIndefinie;
    std::int32_t monIndex = 0;
};

} // namespace diacro

template <> struct std::hash<diacro::InfoLangueIndex> {
    std::size_t operator()(const diacro::InfoLangueIndex& info) const noexcept { return info.hash(); }
};
template <> struct sdd::FonctionDeHache<diacro::InfoLangueIndex> {
    std::uint64_t operator()(const diacro::InfoLangueIndex& info) const { return info.hash(); }
};
