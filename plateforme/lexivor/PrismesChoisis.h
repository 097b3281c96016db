#pragma once

// The prisms chosen in their parents' lists, as the settings store keeps them: the identifiers of the
// chosen prisms. Internal to Lexivor (the prism adapter binds it).

#include <cstdint>
#include <vector>

std::vector<std::uint32_t>& DonnePrismesChoisis();
