#pragma once

// What the pages' script gives of a selection (quillane_contexte_selection(), ContexteSelection.js),
// read back with its checks, and the link text under which a page routes a looked-up element inside
// itself (the synonyms' definitions panel).
//
// Main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"

#include <QVariant>

#include <optional>

// The context a page's script answered: an object with exactly the string "vedette" (not empty),
// the string "phrase", and the whole numbers "offset" and "longueur", the selection lying inside the
// phrase. Anything else (null, other fields, other types, a range outside the phrase) gives none.
std::optional<ContexteSelection> LisContexteSelection(const QVariant& reponse);

// The link text of an element, as the page's own lookup routes it: "homographe_" and the fragment of
// a word result, else "motcliquay_" and the headword; none for an element without a word.
std::optional<UniChaine> LienPourElementRecherche(const ElementRecherche& element);

// The page's script that answers the selection's context.
inline constexpr const char* kScriptContexteSelection = "quillane_contexte_selection()";
