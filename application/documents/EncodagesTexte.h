#pragma once

// Encodings of plain-text documents: which one a file is read in, and writing a text back in it.
//
// Reading chooses, in this order: the encoding tag of the file's extended attribute
// "user.com.apple.TextEncoding" when it names one we know (for a UTF-16 tag, a byte-order mark of the
// other order wins); a byte-order mark; UTF-16 without a mark when zero bytes fill one side of the
// code units (a UTF-16 text whose tag was lost on the way); UTF-8 when the bytes are valid UTF-8
// holding at least one non-ASCII character (before the byte-ratio rule, so that "Î" (C3 8E) or
// Cyrillic (D1 8E …) is not taken for Mac OS Roman); then, on the first 2,047 bytes up to the first
// zero byte, the e-acute ratio (0x8E Mac OS Roman, 0xE9 ISO Latin 1, more than one byte in a hundred)
// and the encoding names the text declares; then UTF-8 for ASCII, else Windows Latin 1.
//
// Writing gives UTF-16 its byte-order mark: copies, archives, mail and file systems without extended
// attributes drop the tag, and the mark still tells the encoding.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

enum class EncodageTexte { UTF8, MacRoman, Latin1, Latin9, WindowsLatin1, DOSLatin1, UTF16LE, UTF16BE };

// The rule on the start of the file (ratio, then names); none when no rule holds.
std::optional<EncodageTexte> DonneEncodageDeclare(std::string_view octets);
// The whole choice for a file's bytes, given its tag (already read from the attribute) if any.
EncodageTexte ChoisisEncodageLecture(std::string_view octets, std::optional<EncodageTexte> etiquette);
bool EstUTF8Valide(std::string_view octets);

// Bytes → text (a byte-order mark is dropped; undecodable bytes become U+FFFD).
std::u16string DecodeTexte(std::string_view octets, EncodageTexte encodage);
// Text → the bytes of a file (UTF-16 with its byte-order mark); none when a character cannot be held
// by the encoding.
std::optional<std::string> EncodeTexte(std::u16string_view texte, EncodageTexte encodage);

// Single bytes decoded one at a time (the \'hh escapes of RTF), as DecodeTexte decodes a byte alone
// (U+FFFD when it gives nothing): each encoding's 256 bytes are decoded once, with one converter,
// into a table.
class DecodeurOctets {
public:
    char16_t Decode(unsigned char octet, EncodageTexte encodage);

private:
    std::map<EncodageTexte, std::array<char16_t, 256>> mesTables;
};

// The tag "name;number" of the attribute (the number is the Core Foundation encoding), read by the
// number first, then by the name; none when it names nothing we know.
std::optional<EncodageTexte> LisEtiquetteEncodage(std::string_view etiquette);
std::string FormeEtiquetteEncodage(EncodageTexte encodage);
const char* DonneNomEncodage(EncodageTexte encodage); // a user-readable name

// The attribute of a file; none when it has none or the file system has no attributes.
std::optional<std::string> LisAttributEncodage(const std::string& cheminNatif);
// Records the encoding on an open file; 0, or the errno value of the failure (ENOTSUP: the file
// system keeps no attributes).
[[nodiscard]] int EcrisAttributEncodage(int descripteur, EncodageTexte encodage);

inline constexpr const char* kAttributEncodage = "user.com.apple.TextEncoding";
