#pragma once

// The private drag type of a word of the dictionaries' result lists: the data is the request's text
// form in UTF-8, nothing else, so that whatever another program puts under this type is only ever
// read as text. The lists that drag words write it; the fields and windows that take words read it.

#include <QString>

#include <optional>

class QMimeData;

namespace type_glisse_mot {

inline constexpr const char* kTypeMotGlisse = "application/x-quil_dictionnaires_mot";
// What a page of the web engine adds under types of its own while a word is dragged out of it arrives
// in one entry of this type: a pickle of UTF-16 (type, value) pairs. The dictionaries' pages put the
// private type there.
inline constexpr const char* kTypeDonneesWeb = "chromium/x-web-custom-data";

// Puts the request's text form under the private type (any text already there stays).
void EcrisMotGlisse(QMimeData& donnees, const QString& formeTexte);
// The request's text form, under the private type or inside a page's data; none when the type is
// missing, its data is not valid UTF-8, or the page's data does not read.
std::optional<QString> LisMotGlisse(const QMimeData& donnees);
bool PorteMotGlisse(const QMimeData& donnees);
// The value of `type` in a page's data (kTypeDonneesWeb); none when absent or when the data is
// malformed in any way (sizes past its end, counts it cannot hold).
std::optional<QString> LisDonneeWeb(const QByteArray& octets, const QString& type);

} // namespace type_glisse_mot
