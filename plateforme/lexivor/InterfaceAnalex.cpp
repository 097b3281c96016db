#include "lexivor/InterfaceAnalex.h"

#include "fondrel/Exceptions.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"

#include <limits>

using sdd::exceptions::ErreurDeserialisation;
using R = InterfaceAnalex_MotResultat;

namespace {

constexpr char16_t kSeparateur = u'|';
constexpr char16_t kEchappement = u'\\';
const std::u16string_view kEnteteFragment = u"MR1";
constexpr std::size_t kNombreChamps = 7;

void AjouteEchappe(std::u16string& sortie, const UniChaine& texte) {
    for (char16_t c : texte.Vue()) {
        if (c == kSeparateur || c == kEchappement)
            sortie += kEchappement;
        sortie += c;
    }
}

[[noreturn]] void LanceFragmentInvalide(const char* raison) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8(std::string("Fragment de mot invalide : ") + raison));
}

// Splits at unescaped separators, unescaping; refuses a dangling or unknown escape.
std::vector<std::u16string> DecoupeFragment(std::u16string_view fragment) {
    std::vector<std::u16string> champs(1);
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        const char16_t c = fragment[i];
        if (c == kEchappement) {
            if (i + 1 >= fragment.size())
                LanceFragmentInvalide("échappement en fin de texte");
            const char16_t suivant = fragment[++i];
            if (suivant != kSeparateur && suivant != kEchappement)
                LanceFragmentInvalide("échappement inconnu");
            champs.back() += suivant;
        } else if (c == kSeparateur) {
            if (champs.size() == kNombreChamps)
                LanceFragmentInvalide("champs en trop");
            champs.emplace_back();
        } else {
            champs.back() += c;
        }
    }
    return champs;
}

std::uint64_t LisNombre(std::u16string_view texte, std::uint64_t maximum) {
    if (texte.empty() || texte.size() > 10)
        LanceFragmentInvalide("nombre attendu");
    std::uint64_t n = 0;
    for (char16_t c : texte) {
        if (c < u'0' || c > u'9')
            LanceFragmentInvalide("nombre attendu");
        n = n * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    if (n > maximum)
        LanceFragmentInvalide("nombre trop grand");
    return n;
}

} // namespace

InterfaceAnalex_MotResultat::InterfaceAnalex_MotResultat(eLangue langue, UniChaine mot, UniChaine lemme,
                                                         UniChaine categorie, std::int32_t numeroEntree,
                                                         std::uint32_t drapeaux)
    : maLangue(langue), monMot(std::move(mot)), monLemme(std::move(lemme)), maCategorie(std::move(categorie)),
      monNumeroEntree(numeroEntree < 0 ? 0 : numeroEntree), mesDrapeaux(drapeaux) {}

std::unique_ptr<InterfaceAnalex_MotResultat> InterfaceAnalex_MotResultat::Clone() const {
    return std::make_unique<InterfaceAnalex_MotResultat>(*this);
}

UniChaine InterfaceAnalex_MotResultat::DonneFragmentEncode() const {
    std::u16string sortie(kEnteteFragment);
    for (const auto& nombre : {std::to_string(static_cast<int>(maLangue)), std::to_string(mesDrapeaux),
                               std::to_string(monNumeroEntree)}) {
        sortie += kSeparateur;
        sortie += UniChaine::DepuisUTF8(nombre).Vue();
    }
    for (const UniChaine* texte : {&monMot, &monLemme, &maCategorie}) {
        sortie += kSeparateur;
        AjouteEchappe(sortie, *texte);
    }
    return UniChaine(std::move(sortie));
}

InterfaceAnalex_MotResultat InterfaceAnalex_MotResultat::DepuisFragment(const UniChaine& fragment) {
    const auto champs = DecoupeFragment(fragment.Vue());
    if (champs.size() != kNombreChamps)
        LanceFragmentInvalide("nombre de champs");
    if (champs[0] != kEnteteFragment)
        LanceFragmentInvalide("en-tête inconnu");
    const auto langue = static_cast<int>(LisNombre(champs[1], kAnglais));
    const auto drapeaux =
        static_cast<std::uint32_t>(LisNombre(champs[2], std::numeric_limits<std::uint32_t>::max()));
    const auto numero =
        static_cast<std::int32_t>(LisNombre(champs[3], std::numeric_limits<std::int32_t>::max()));
    return InterfaceAnalex_MotResultat(static_cast<eLangue>(langue), UniChaine(champs[4]),
                                       UniChaine(champs[5]), UniChaine(champs[6]), numero, drapeaux);
}

std::unique_ptr<InterfaceAnalex> InterfaceAnalex::CreeInstance() {
    return std::unique_ptr<InterfaceAnalex>(new InterfaceAnalex());
}

std::unique_ptr<InterfaceAnalex_MotResultat>
InterfaceAnalex::DecodeFragment(const UniChaine& fragment) const {
    return std::make_unique<InterfaceAnalex_MotResultat>(
        InterfaceAnalex_MotResultat::DepuisFragment(fragment));
}

std::vector<InterfaceAnalex_MotResultat> InterfaceAnalex::Analyse(eLangue langue,
                                                                  const UniChaine& mot) const {
    std::vector<InterfaceAnalex_MotResultat> resultats;
    const auto module = lexivor::DonneModule(langue);
    if (!module || mot.EstVide())
        return resultats;

    // Typographic apostrophes count as plain ones, for Nuspell as for the index.
    const UniChaine normal = mot.NormaliseApostrophe();
    const bool correct = module->EstCorrect(mot) || (normal != mot && module->EstCorrect(normal));
    if (!correct) {
        resultats.emplace_back(langue, mot, UniChaine(), UniChaine(), 0, R::kMotInconnu);
        return resultats;
    }
    std::uint32_t drapeauxCommuns = R::kMotCorrect;
    const lexivor::IndexMorphologique& index = module->DonneIndexMorphologique();
    auto analyses = index.Analyse(normal.EnUTF8());
    if (analyses.empty()) {
        const UniChaine minuscules = normal.Minuscules();
        if (minuscules != normal) {
            analyses = index.Analyse(minuscules.EnUTF8());
            if (!analyses.empty())
                drapeauxCommuns |= R::kMotEnMinuscules;
        }
    }
    for (const auto& analyse : analyses) {
        std::uint32_t drapeaux = drapeauxCommuns | R::kMotAnalyse;
        if (analyse.parPrefixe)
            drapeaux |= R::kMotAvecPrefixe;
        const UniChaine categorie = lexivor::DonneTexteCategorie(analyse.morphologie, drapeaux);
        const std::string lemme = lexivor::DonneLemme(analyse.morphologie, analyse.racine);
        resultats.emplace_back(langue, mot, UniChaine::DepuisUTF8(lemme), categorie,
                               static_cast<std::int32_t>(analyse.numeroEntree), drapeaux);
    }
    if (resultats.empty())
        resultats.emplace_back(langue, mot, mot, UniChaine(), 0, drapeauxCommuns);
    return resultats;
}
