#pragma once

// Property trees (Boost) and XML for sdd::Valeur.
//
// Each value is one tree node whose attribute "type" names its type (nul, booleen, entier, reel,
// chaine, octets, tableau, dictionnaire). A dictionary's entries are child nodes named by their
// keys; an array's elements are child nodes named "element"; a leaf holds its text (booleans
// "true"/"false", bytes in Base64). In XML the attribute is a real attribute and the whole value is
// the element <valeur>:
//
//   <valeur type="dictionnaire"><preferences type="dictionnaire">
//     <delaiTooltip type="entier">2</delaiTooltip></preferences></valeur>
//
// Dictionary keys must be XML names for the XML form (ErreurTypeValeur otherwise).
// Reading raises ErreurDeserialisation (ErreurSyntaxe with the line for malformed XML) on an
// unknown type, a leaf that does not parse, or nesting deeper than Valeur::kProfondeurMax.
// A node without "type" is read as a dictionary when it has children, else as text.

#include "fondrel/Valeur.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <string>
#include <string_view>

namespace sdd {

// Fills `arbre` (its data, attribute and children) with the value.
void VersArbrePropriete(const Valeur& valeur, boost::property_tree::ptree& arbre);
Valeur DepuisArbrePropriete(const boost::property_tree::ptree& arbre);

std::string EnXML(const Valeur& valeur);
Valeur DepuisXML(std::string_view texte);

// The property trees' XML reader recurses once per element level, so a text must be checked for depth
// before it runs. This walks the text as that reader does — comments, CDATA sections, declarations,
// processing instructions and document types (their bracketed subsets included) skipped where it
// skips them, quotes counted only around attribute values, closing tags not compared with opening
// ones — and gives the offset of the first start tag that opens level `profondeurMax` + 1, or npos
// when there is none before the end or before the point where the reader would stop on a fault.
std::size_t DepasseProfondeurXML(std::string_view texte, int profondeurMax);

} // namespace sdd
