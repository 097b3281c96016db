#pragma once

// The names under which a text host goes on the session bus.
//
// A host registered under a name (the texteur name of its requests: "Mail-1234-…") owns the bus name
// made of kPrefixeNomBusTexteur and one element that escapes the registered name: ASCII letters and
// digits and "-" stay as they are, every other UTF-8 byte (and a leading digit, which a bus name
// element may not begin with) becomes "_" and two lower-case hexadecimal digits. The escape is
// reversible, and each bus name has one registered name only: a bus name that is not exactly the
// escape of some name reads as nothing. A name whose escape would exceed the bus's 255 characters,
// an empty name, a name that is not well-formed UTF-16 and a local name ("!!local!!-…", an object of
// the program itself) have no bus name.
//
// On that bus name the host object lives at kCheminObjetBusTexteur and answers the interface
// kInterfaceBusTexteur, whose method names are the selectors' parts joined by "_".
//
// Plain functions, any thread.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "fondrel/UniChaine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kInterfaceBusTexteur = "com.tolvane.QuilProtoTexteur";
inline constexpr const char* kCheminObjetBusTexteur = "/com/tolvane/QuilProtoTexteur";
inline constexpr std::string_view kPrefixeNomBusTexteur = "com.tolvane.QuilProtoTexteur.Hote.";
inline constexpr std::size_t kLongueurMaxNomBus = 255;

std::optional<std::string> NomBusDepuisNomEnregistre(const UniChaine& nomEnregistre);
std::optional<UniChaine> NomEnregistreDepuisNomBus(std::string_view nomBus);

// "selectTextRangeFrom:to:leID:" → "selectTextRangeFrom_to_leID".
std::string NomMethodeBus(MessageTexteur message);
std::optional<MessageTexteur> MessageDepuisNomMethodeBus(std::string_view nomMethode);
