#pragma once

// Base64 with the standard alphabet and '=' padding.
// Decode ignores ASCII white space (so wrapped text is fine) and raises ErreurDeserialisation,
// naming the faulty character and its position (from 0), on anything else that is not Base64:
// a foreign character, a length that is not a multiple of 4, or misplaced padding.

#include <cstddef>
#include <string>
#include <string_view>

namespace sdd::Base64 {

std::string Encode(const void* octets, std::size_t taille);
std::string Encode(std::string_view octets);
std::string Decode(std::string_view texte);

} // namespace sdd::Base64
