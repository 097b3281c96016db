#pragma once

// Descriptor of a language module: <data folder>/lexivor/<fr|en>/module.txt, UTF-8 "clé=valeur"
// lines ('#' starts a comment line; unknown keys are ignored so that later modules can add some):
//   langue=fr                 the module's language, must match its folder
//   version=9.0.0             three numbers; a major number other than the engine's is incompatible
//   dictionnaire=fr_FR        base name of the Nuspell/Hunspell files (.aff and .dic)
//   thesaurus=th_fr_FR_v2     base name of the MyThes files (.idx and .dat); optional
//   variante.GB=en_GB         base name of the dictionary of a regional variety, by its code
//                             (optional, any number; loaded only when the settings ask for it)
// Base names are plain file names: no folder, no "..".

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

struct DescripteurModule {
    eLangue langue = kLangueIndefinie;
    int version[3] = {0, 0, 0};
    std::string dictionnaire;
    std::string thesaurus;
    std::vector<std::pair<std::string, std::string>> variantes; // (code, base name), in file order

    // ErreurDeserialisation when a required key is missing or a value is malformed.
    static DescripteurModule Lis(std::string_view texte, eLangue langueAttendue);
};

// "fr", "en"; empty for other languages.
const char* CodeDossierLangue(eLangue langue);

} // namespace lexivor
