#include "lexivor/EntreesLexique.h"

#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/WordNet.h"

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

// Low bits of an English number: the class (1–5) and whether WordNet is its source.
constexpr std::uint32_t kBitWordNet = 8;
constexpr std::uint32_t kPasAnglais = 16;
constexpr std::uint32_t kBitsPlaceWordNet = 28;

std::int32_t NumeroEntreeAnglaise(std::uint32_t rang, eClasseAnglaise classe, bool wordnet) {
    if (rang == 0 || rang >= (0x7FFFFFFFu - kBaseEntreesAnglaises) / kPasAnglais)
        return 0;
    return kBaseEntreesAnglaises + static_cast<std::int32_t>(rang * kPasAnglais + (wordnet ? kBitWordNet : 0) + classe);
}

std::int32_t NumeroEntreeWordNet(std::uint32_t entreeWordNet) {
    const std::uint32_t nature = (entreeWordNet >> kBitsPlaceWordNet);
    if (nature < 1 || nature > 4)
        return 0;
    const std::uint32_t place = entreeWordNet & ((1u << kBitsPlaceWordNet) - 1);
    // Noun, verb, adjective, adverb: WordNet's order is the classes' order.
    return NumeroEntreeAnglaise(place + 1, static_cast<eClasseAnglaise>(kClasseAnglaiseNom + nature - 1), true);
}

std::uint32_t DonneEntreeWordNet(std::int32_t numero) {
    if (DonneLangueEntree(numero) != kAnglais)
        return 0;
    const auto bas = static_cast<std::uint32_t>(numero - kBaseEntreesAnglaises) % kPasAnglais;
    const std::uint32_t classe = bas & (kBitWordNet - 1);
    if (!(bas & kBitWordNet) || classe < kClasseAnglaiseNom || classe > kClasseAnglaiseAdverbe)
        return 0;
    return ((classe - kClasseAnglaiseNom + 1) << kBitsPlaceWordNet) + DonneRangEntree(numero) - 1;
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
        return static_cast<std::uint32_t>(numero - kBaseEntreesAnglaises) / kPasAnglais;
    default:
        return 0;
    }
}

eClasseAnglaise DonneClasseEntreeAnglaise(std::int32_t numero) {
    const auto classe = static_cast<std::uint32_t>(numero - kBaseEntreesAnglaises) % kPasAnglais % kBitWordNet;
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

namespace {

// The rank of a root of the index written exactly so; 0 when none.
std::uint32_t RangExact(const IndexMorphologique& index, std::string_view mot) {
    for (const auto& a : index.Analyse(mot))
        if (!a.parAffixe && a.racine == mot)
            return a.numeroEntree;
    return 0;
}

// The readings the tagger lexicon gives (its tags, the most frequent first, each with the lemma its
// rules find), numbered in the dictionary; `flechies` tells those of an inflected tag (plural, past,
// comparative …).
std::vector<LemmeAnglais> LemmesLexique(std::string_view mot, const std::string& bas,
                                        const std::vector<std::string>& racines, const IndexMorphologique& index,
                                        std::vector<bool>& flechies) {
    std::vector<LemmeAnglais> sortie;
    bool flechie = false;
    const LexiqueAnglais* lexique = LexiqueAnglais::Commun();
    if (!lexique)
        return sortie;
    const auto ajoute = [&](std::string lemme, eClasseAnglaise classe) {
        if (lemme.empty())
            return;
        for (const LemmeAnglais& l : sortie)
            if (l.lemme == lemme && l.classe == classe)
                return;
        const std::int32_t numero = NumeroEntreeAnglaise(DonneRangLemme(index, lemme), classe);
        sortie.push_back({std::move(lemme), classe, numero});
        flechies.push_back(flechie);
    };
    const auto racineAutre = [&]() -> std::string {
        for (const std::string& r : racines)
            if (r != bas && r != mot)
                return r;
        return bas;
    };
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
        flechie = false;
        switch (t) {
        case kNNP: case kNNPS:
            ajoute(lemme.value_or(std::string(mot)), ClasseDe(t));
            break;
        case kNNS: case kVBZ: case kVBD: case kVBN: case kVBG: case kJJR: case kJJS: case kRBR: case kRBS:
            flechie = true;
            ajoute(lemme ? *lemme : racineAutre(), ClasseDe(t));
            break;
        default:
            ajoute(bas, ClasseDe(t));
            break;
        }
    }
    return sortie;
}

// WordNet's lemma as the dictionaries show it: blanks between words, and the case of the word when
// only that spelling is the dictionary's ("Paris", not "paris").
std::string LemmeAffiche(std::string_view lemmeWordNet, std::string_view mot, const std::string& bas,
                         const IndexMorphologique& index) {
    std::string lemme(lemmeWordNet);
    std::replace(lemme.begin(), lemme.end(), '_', ' ');
    if (lemme == bas && mot != bas && RangExact(index, mot) != 0 && RangExact(index, bas) == 0)
        return std::string(mot);
    return lemme;
}

} // namespace

std::vector<LemmeAnglais> DonneLemmesAnglais(std::string_view mot, const IndexMorphologique& index) {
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
    std::vector<bool> flechies;
    std::vector<LemmeAnglais> lexique = LemmesLexique(mot, bas, racines, index, flechies);
    std::vector<LemmeAnglais> sortie;
    const auto ajoute = [&](LemmeAnglais l) {
        if (l.lemme.empty())
            return;
        for (const LemmeAnglais& deja : sortie)
            if (deja.lemme == l.lemme && deja.classe == l.classe)
                return;
        sortie.push_back(std::move(l));
    };

    if (const auto wordnet = WordNet::Commun()) {
        // WordNet's spelling of the word, to tell its own lemmas and those of its exception lists
        // (sure) from those of the detachment rules.
        std::string formeWN = bas;
        std::replace(formeWN.begin(), formeWN.end(), ' ', '_');
        std::vector<std::pair<LemmeAnglais, bool>> parWordNet;
        for (const LemmeWordNet& l : wordnet->DonneLemmes(mot))
            if (const std::int32_t numero = NumeroEntreeWordNet(l.entree)) {
                const auto irregulieres = wordnet->DonneBasesIrregulieres(formeWN, l.nature);
                const bool sur = l.lemme == formeWN ||
                                 std::find(irregulieres.begin(), irregulieres.end(), l.lemme) != irregulieres.end();
                parWordNet.push_back(
                    {{LemmeAffiche(l.lemme, mot, bas, index), DonneClasseEntreeAnglaise(numero), numero}, sur});
            }
        // The parts of speech in the lexicon's order of frequency: WordNet's lemmas of each (for an
        // inflected tag, a base before the word itself: "bigger" is big before being an adjective of
        // its own; else the lexicon's lemma first), else the lexicon's own reading (a function word,
        // a name WordNet lacks).
        for (std::size_t i = 0; i < lexique.size(); ++i) {
            const LemmeAnglais& l = lexique[i];
            const auto premier = [&](const LemmeAnglais& w) {
                return flechies[i] ? w.lemme != LemmeAffiche(formeWN, mot, bas, index) : w.lemme == l.lemme;
            };
            bool deWordNet = false;
            for (int passe = 0; passe < 2; ++passe)
                for (const auto& [w, sur] : parWordNet)
                    if (w.classe == l.classe && premier(w) == (passe == 0)) {
                        ajoute(w);
                        deWordNet = true;
                    }
            if (!deWordNet)
                ajoute(l);
        }
        // Then WordNet's other parts of speech ("bark", a verb too), but not a part of speech the
        // lexicon never gives the word found by a detachment rule alone ("was": "wa").
        for (const auto& [w, sur] : parWordNet)
            if (lexique.empty() || sur)
                ajoute(w);
    } else {
        for (LemmeAnglais& l : lexique)
            ajoute(std::move(l));
    }
    if (sortie.empty())
        for (const std::string& r : racines)
            ajoute({r, kClasseAnglaiseAutre, NumeroEntreeAnglaise(DonneRangLemme(index, r), kClasseAnglaiseAutre)});
    return sortie;
}

std::optional<LemmeAnglais> DonneLemmeEntreeAnglaise(std::int32_t numero, const IndexMorphologique& index) {
    if (DonneLangueEntree(numero) != kAnglais)
        return std::nullopt;
    const eClasseAnglaise classe = DonneClasseEntreeAnglaise(numero);
    if (const std::uint32_t entree = DonneEntreeWordNet(numero)) {
        const auto wordnet = WordNet::Commun();
        const auto lemme = wordnet ? wordnet->DonneLemme(entree) : std::nullopt;
        if (!lemme)
            return std::nullopt;
        std::string texte = lemme->lemme;
        std::replace(texte.begin(), texte.end(), '_', ' ');
        return LemmeAnglais{std::move(texte), classe, numero};
    }
    std::string racine(index.DonneRacine(DonneRangEntree(numero)));
    if (racine.empty())
        return std::nullopt;
    return LemmeAnglais{std::move(racine), classe, numero};
}

} // namespace lexivor
