#pragma once

// A text with style runs as one JSON message, as it crosses between a text host and the connector
// side:
//     {"InfosStyle":[{"Debut":0,"Fin":5,"Style":3}],"Nom":"…","Texte":"…"}
// "Texte" (always) and "Nom" (optional) hold the Base64 of the UTF-8 bytes; "InfosStyle" (only when
// there are runs) one object per run, in order: start, end (exclusive) and a style code 0 … 65535.
// Offsets count positions in the attributed text's own type (bytes of its UTF-8 text).
//
// The message comes from another program: the reader rejects anything but this form (malformed JSON,
// wrong types, bad Base64, a run ending before it starts or past the text, a style out of range) with
// sdd::exceptions::ErreurDeserialisation and a clear explanation. No state; any thread.

#include "fondrel/ChaineTemplateAvecAttributs.h"
#include "fondrel/UniChaine.h"

#include <string_view>

namespace UtilInterfaceAgentTexteur {

// The text's UTF-8 bytes in Base64.
UniChaine EncodeEnBase64(const UniChaine& texte);
// Base64 bytes decoded and read as UTF-8; ErreurDeserialisation when they are not Base64.
UniChaine DecodeDeBase64(std::string_view octets);

// Compact JSON with the keys in order, followed by a line feed; no "Nom".
UniChaine CreeMessageChaineAvecAttributs(const sdd::ChaineNAvecAttributs& texte);
// The attributed text of a message (UTF-8 text); `nom` takes the "Nom" value (empty when absent).
// An empty message gives an empty text and leaves `nom` untouched.
sdd::ChaineNAvecAttributs LisMessageChaineAvecAttributs(const UniChaine& message, UniChaine& nom);

} // namespace UtilInterfaceAgentTexteur
