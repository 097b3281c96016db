#pragma once

// The French grammar rules on the tagged sentence (agreement, participles, infinitives,
// conjugation, homophones) and what they share. Internal to the engine.

#include "lexivor/Etiquetage.h"
#include "lexivor/Regles.h"
#include "lexivor/ReglesMots.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace lexivor {
class CacheMots;
class IndexMorphologique;
} // namespace lexivor

namespace lexivor::detail {

class GrammaireFrancais {
public:
    // Each thread's room for what is read of the tokens, reused from one sentence to the next.
    struct Tampons {
        std::vector<std::uint8_t> fr;
        std::vector<std::uint16_t> numeros;
        std::vector<int> signales;
    };

    GrammaireFrancais(ContexteRegles& contexte, const Etiquetage& etiquetage, const CacheMots* cache,
                      Tampons& tampons);

    void AccordGroupeNominal();
    void AccordSujetVerbe();
    void Participes();
    void Infinitif();
    void Conjugaison();
    void Homophones();

private:
    struct Lemmes {
        std::uint32_t etre = 0, avoir = 0, aller = 0, pouvoir = 0, devoir = 0, vouloir = 0, falloir = 0;
    };
    // A subject: a personal pronoun, or a determiner and a noun at the start of the sentence.
    struct GroupeSujet {
        bool pronom = false;
        int debut = 0;
        int fin = 0; // after its last token
        std::uint8_t personne = 0;
        std::uint8_t genres = 0;  // one bit when known
        std::uint8_t nombres = 0; // one bit when known
    };

    // Subject and verb: a noun phrase (false) or a subject pronoun (true).
    void AccordVerbe(bool pronom);

    static UniChaine U(std::u16string_view v);

    // The number of the word at i among those the lists name (ReglesMots.h); 0 for another
    // word or token.
    std::uint16_t N(int i) const {
        return i >= 0 && i < static_cast<int>(mesNumeros.size()) ? mesNumeros[static_cast<std::size_t>(i)]
                                                                 : 0;
    }
    // The word at i's readings (gathered once per word by the tagging).
    bool Peut(int i, eNature nature) const { return e.Mot(i).Peut(nature); }
    bool PeutVerbe(int i, std::uint16_t tiroirs) const { return e.Mot(i).PeutVerbe(tiroirs); }

    // A French word that the rules may report on (read once per token, at the start).
    bool EstFr(int i) const {
        return i >= 0 && i < static_cast<int>(mesFr.size()) && mesFr[static_cast<std::size_t>(i)];
    }
    // The word in lower case (empty for another token).
    std::u16string_view B(int i) const;
    bool EstLemme(int i, std::uint32_t lemme, std::uint16_t tiroirs) const;
    std::uint8_t PersonneSujet(int i) const;
    // The person of the subject pronoun at i, when it is one there (0 otherwise).
    int EstSujetPronom(int i) const;
    bool EstClitique(int i) const;
    bool EstReflechi(int i) const;
    bool EstAdverbeIntercale(int i) const;
    int ApresClitiques(int i, bool* reflechi = nullptr) const;
    int ApresAdverbes(int i) const;
    bool GroupeNominal(int debut, int fin, GroupeSujet& groupe) const;
    // The subject of the verb at i, when the words before it show one clearly.
    bool Sujet(int i, GroupeSujet& groupe, bool& reflechi) const;

    // The form of the word at i's entry (readings kept by `source`) that has a reading `voulue`,
    // with the word's capital.
    std::optional<UniChaine> Forme(int i, const std::function<bool(const Lecture&)>& source,
                                   const std::function<bool(const Lecture&)>& voulue) const;
    UniChaine Casse(int i, UniChaine forme) const;
    DetectionRegle* Signale(int i, UniChaine correction, const Regle& regle, UniChaine titre,
                            UniChaine description);
    bool DejaSignale(int i) const;
    void Note(int i, DetectionRegle* d);
    // The homophone rules' common report: `correction` for the word at i.
    void Homophone(int i, std::u16string_view correction, const Regle& regle, UniChaine explication);
    UniChaine Apostrophe(std::u16string_view forme) const;

    ContexteRegles& c;
    const Etiquetage& e;
    const IndexMorphologique* monIndex;
    Lemmes lemmes;
    std::vector<int>& mesSignales;          // tokens already reported by a grammar rule
    std::vector<std::uint8_t>& mesFr;       // per token: EstFr
    std::vector<std::uint16_t>& mesNumeros; // per token: N
};

} // namespace lexivor::detail
