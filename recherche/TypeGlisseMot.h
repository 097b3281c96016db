#pragma once

// The private drag type of a word of the dictionaries' result lists: the data is the request's text
// form in UTF-8, nothing else, so that whatever another program puts under this type is only ever
// read as text. The lists that drag words write it; the fields and windows that take words read it.

#include <QString>

#include <optional>

class QMimeData;

namespace type_glisse_mot {

inline constexpr const char* kTypeMotGlisse = "application/x-quil_dictionnaires_mot";

// Puts the request's text form under the private type (any text already there stays).
void EcrisMotGlisse(QMimeData& donnees, const QString& formeTexte);
// The request's text form; none when the type is missing or its data is not valid UTF-8.
std::optional<QString> LisMotGlisse(const QMimeData& donnees);
bool PorteMotGlisse(const QMimeData& donnees);

} // namespace type_glisse_mot
