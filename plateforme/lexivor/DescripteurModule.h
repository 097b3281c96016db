#pragma once

// Descriptor of a language module: <data folder>/lexivor/<fr|en>/module.txt, UTF-8 "clé=valeur"
// lines ('#' starts a comment line; unknown keys are ignored so that later modules can add some):
//   langue=fr                 the module's language, must match its folder
//   version=9.0.0             three numbers; a major number other than the engine's is incompatible
//   dictionnaire=fr_FR        base name of the Nuspell/Hunspell files (.aff and .dic)
//   thesaurus=th_fr_FR_v2     base name of the MyThes files (.idx and .dat); optional
// Base names are plain file names: no folder, no "..".

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <string>
#include <string_view>

namespace lexivor {

struct DescripteurModule {
    eLangue langue = kLangueIndefinie;
    int version[3] = {0, 0, 0};
    std::string dictionnaire;
    std::string thesaurus;

    // ErreurDeserialisation when a required key is missing or a value is malformed.
    static DescripteurModule Lis(std::string_view texte, eLangue langueAttendue);
};

// "fr", "en"; empty for other languages.
const char* CodeDossierLangue(eLangue langue);

} // namespace lexivor
