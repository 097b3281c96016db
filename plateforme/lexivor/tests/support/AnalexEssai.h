#pragma once

// A scriptable analyser for the tests of the dictionaries' controllers: each operation answers
// what the test wrote for it, and every call is noted (its name and text) so that a test sees what
// a controller asked. Encoded fragments are read by the real decoder. Never in the program.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ServicesOuvrages.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lexivor::essai {

class AnalexEssai : public InterfaceAnalex {
public:
    using R = InterfaceAnalex_MotResultat;

    AnalexEssai() = default;

    // ---- Script
    // The readings of a word in a language (Analyse, DonneMotResultat, RechercheMot); a word not
    // scripted reads as unknown (kMotInconnu).
    void MetsLectures(eLangue langue, const UniChaine& mot, std::vector<R> lectures);
    // The result of an entry number (DonneMotResultatEntree without a word).
    void MetsEntree(std::int32_t numero, R resultat);
    // The homographs of a word, whatever the mask.
    void MetsHomographes(const UniChaine& mot, std::vector<R> homographes);
    // The forms of a word.
    void MetsFormes(const UniChaine& mot, std::vector<UniChaine> formes);
    // The works' texts of a word (by its lemma, else its word) for its definitions generator; a word
    // not scripted gets a generator without texts (it counts 0).
    void MetsTextesDefinitions(const UniChaine& mot, std::vector<lexivor::TextesOuvrage> textes);
    // Entry numbers the acceptance test refuses (by default: every known result with a number).
    void RefuseEntree(std::int32_t numero) { mesRefusees.insert(numero); }

    // ---- What was asked: "Operation:texte", in order.
    const std::vector<std::string>& DonneAppels() const { return mesAppels; }
    void VideAppels() { mesAppels.clear(); }

    // ---- InterfaceAnalex
    std::vector<R> Analyse(eLangue langue, const UniChaine& mot) const override;
    std::unique_ptr<R> DonneMotResultat(const UniChaine& texte, UniChaine* texteTrouve, eLangue langue) const override;
    std::unique_ptr<R> DecodeFragment(const UniChaine& fragment) const override;
    std::unique_ptr<R> DonneMotResultatEntree(std::int32_t numero, const UniChaine& mot) const override;
    std::unique_ptr<R> DonneMotResultatLien(const UniChaine& lien) const override;
    bool AccepteMotResultat(const R* resultat) const override;
    void RechercheMot(const UniChaine& texte, std::vector<R>& resultats, int& premier, int& second,
                      unsigned masqueLangues) const override;
    std::vector<R> DonneHomographes(const R& resultat, unsigned masqueLangues) const override;
    std::vector<UniChaine> DonneFormes(const UniChaine& mot, eLangue langue, bool respecterCasse) const override;
    std::unique_ptr<XMLGenerateurDefinitions> CreeGenerateurDefinitions(const R& resultat, bool complet,
                                                                        int avecLocutions, std::uint8_t octet,
                                                                        std::uint32_t entier) const override;
    // A copy of the script, its calls list empty: what a background block gets.
    std::unique_ptr<InterfaceAnalex> CreeCopie() const override;

private:
    void Note(const char* operation, const UniChaine& texte) const;

    std::map<std::pair<eLangue, UniChaine>, std::vector<R>> mesLectures;
    std::map<std::int32_t, R> mesEntrees;
    std::map<UniChaine, std::vector<R>> mesHomographes;
    std::map<UniChaine, std::vector<UniChaine>> mesFormes;
    std::set<std::int32_t> mesRefusees;
    std::map<UniChaine, std::vector<lexivor::TextesOuvrage>> mesTextes;
    mutable std::vector<std::string> mesAppels;
};

} // namespace lexivor::essai
