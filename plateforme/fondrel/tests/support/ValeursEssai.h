#pragma once

// Values of the tests, written as JSON: Json(R"({"a": 1})").

#include "fondrel/Valeur.h"

inline sdd::Valeur Json(const char* texte) {
    return sdd::Valeur::DepuisJSON(texte);
}
