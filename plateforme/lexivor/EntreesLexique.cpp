#include "lexivor/EntreesLexique.h"

#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LexiqueAnglais.h"

#include <algorithm>

namespace lexivor {

namespace {

using R = InterfaceAnalex_MotResultat;

eClasseAnglaise ClasseDe(ePenn t) {
    switch (t) {
    case kNN: case kNNS: case kNNP: case kNNPS:
        return kClasseAnglaiseNom;
    case kVB: case kVBD: case kVBG: case kVBN: case kVBP: case kVBZ: case kMD:
        return kClasseAnglaiseVerbe;
    case kJJ: case kJJR: case kJJS:
        return kClasseAnglaiseAdjectif;
    case kRB: case kRBR: case kRBS:
        return kClasseAnglaiseAdverbe;
    default:
        return kClasseAnglaiseAutre;
    }
}

} // namespace

std::int32_t NumeroEntreeAnglaise(std::uint32_t rang, eClasseAnglaise classe) {
    if (rang == 0 || rang >= (0x7FFFFFFFu - kBaseEntreesAnglaises) / 8)
        return 0;
    return kBaseEntreesAnglaises + static_cast<std::int32_t>(rang * 8 + classe);
}

eLangue DonneLangueEntree(std::int32_t numero) {
    if (numero <= 0)
        return kLangueIndefinie;
    return numero >= kBaseEntreesAnglaises ? kAnglais : kFrancais;
}

std::uint32_t DonneRangEntree(std::int32_t numero) {
    switch (DonneLangueEntree(numero)) {
    case kFrancais:
        return static_cast<std::uint32_t>(numero);
    case kAnglais:
        return static_cast<std::uint32_t>(numero - kBaseEntreesAnglaises) / 8;
    default:
        return 0;
    }
}

eClasseAnglaise DonneClasseEntreeAnglaise(std::int32_t numero) {
    const auto classe = static_cast<std::uint32_t>(numero - kBaseEntreesAnglaises) % 8;
    return classe >= kClasseAnglaiseAutre && classe <= kClasseAnglaiseAdverbe ? static_cast<eClasseAnglaise>(classe)
                                                                              : kClasseAnglaiseAutre;
}

std::uint32_t DonneDrapeauxClasseAnglaise(eClasseAnglaise classe) {
    switch (classe) {
    case kClasseAnglaiseNom: return R::kMotNom;
    case kClasseAnglaiseVerbe: return R::kMotVerbe;
    case kClasseAnglaiseAdjectif: return R::kMotAdjectif;
    case kClasseAnglaiseAdverbe: return R::kMotAdverbe;
    default: return 0;
    }
}

std::u16string_view DonneCleCategorie(std::uint32_t d) {
    if (d & R::kMotNomPropre)
        return u"npr";
    if (d & R::kMotVerbe)
        return u"verbe";
    if (d & R::kMotNom)
        return u"nom";
    if (d & R::kMotAdjectif)
        return u"adj";
    if (d & R::kMotAdverbe)
        return u"adv";
    if (d & R::kMotGrammatical)
        return u"gram";
    if (d & R::kMotInterjection)
        return u"interj";
    return u"autre";
}

std::uint32_t DonneRangLemme(const IndexMorphologique& index, std::string_view lemme) {
    const auto cherche = [&](std::string_view mot) -> std::uint32_t {
        for (const auto& a : index.Analyse(mot))
            if (!a.parAffixe && a.racine == mot)
                return a.numeroEntree;
        return 0;
    };
    if (const std::uint32_t rang = cherche(lemme))
        return rang;
    const std::string bas = BasAnglais(UniChaine::DepuisUTF8(lemme).Vue());
    return bas != lemme ? cherche(bas) : 0;
}

std::vector<LemmeAnglais> DonneLemmesAnglais(std::string_view mot, const IndexMorphologique& index) {
    std::vector<LemmeAnglais> sortie;
    const auto ajoute = [&](std::string lemme, eClasseAnglaise classe) {
        if (lemme.empty())
            return;
        for (const LemmeAnglais& l : sortie)
            if (l.lemme == lemme && l.classe == classe)
                return;
        sortie.push_back({std::move(lemme), classe});
    };
    const std::string bas = BasAnglais(UniChaine::DepuisUTF8(mot).Vue());
    // The roots the affix rules find: the lemma of the regular forms ("cities" → "city").
    std::vector<std::string> racines;
    for (std::string_view forme : {mot, std::string_view(bas)}) {
        for (const auto& a : index.Analyse(forme))
            if (std::find(racines.begin(), racines.end(), a.racine) == racines.end())
                racines.push_back(a.racine);
        if (!racines.empty())
            break;
    }
    const auto racineAutre = [&]() -> std::string {
        for (const std::string& r : racines)
            if (r != bas && r != mot)
                return r;
        return bas;
    };

    if (const LexiqueAnglais* lexique = LexiqueAnglais::Commun()) {
        const MasquePenn masque = lexique->Etiquettes(mot);
        // The lexicon's tags, the most frequent first, then those the dictionary's flags give.
        std::vector<std::pair<ePenn, std::uint32_t>> etiquettes;
        auto comptes = lexique->Comptes(mot);
        if (comptes.empty())
            comptes = lexique->Comptes(bas);
        for (const auto& c : comptes)
            if (masque & Bit(c.etiquette))
                etiquettes.emplace_back(c.etiquette, c.nombre);
        std::stable_sort(etiquettes.begin(), etiquettes.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (int t = 0; t < kNombrePenn; ++t)
            if ((masque & Bit(static_cast<ePenn>(t))) &&
                std::none_of(etiquettes.begin(), etiquettes.end(), [&](const auto& e) { return e.first == t; }))
                etiquettes.emplace_back(static_cast<ePenn>(t), 0);
        for (const auto& [t, nombre] : etiquettes) {
            std::optional<std::string> lemme;
            switch (t) {
            case kNNS: case kNNPS: lemme = lexique->Singulier(bas); break;
            case kVBZ: lemme = lexique->FormeDeBase(bas); break;
            case kVBD: case kVBN: lemme = lexique->BaseDuPasse(bas); break;
            default: break;
            }
            switch (t) {
            case kNNP: case kNNPS:
                ajoute(lemme.value_or(std::string(mot)), ClasseDe(t));
                break;
            case kNNS: case kVBZ: case kVBD: case kVBN: case kVBG: case kJJR: case kJJS: case kRBR: case kRBS:
                ajoute(lemme ? *lemme : racineAutre(), ClasseDe(t));
                break;
            default:
                ajoute(bas, ClasseDe(t));
                break;
            }
        }
    }
    if (sortie.empty())
        for (const std::string& r : racines)
            ajoute(r, kClasseAnglaiseAutre);
    return sortie;
}

} // namespace lexivor
