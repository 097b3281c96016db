#pragma once

// A scripted correction engine for the tests of the engine's clients (the corrector's controller):
// it cuts the zones into real sentences (PhraseZone) like the real engine, but their analyses come
// from a script instead of the dictionaries and rules, so that a test knows exactly what each
// sentence reports, and when.
//
// Script format (UTF-8 text, one directive per line, fields separated by '|', blanks around fields
// ignored; '#' starts a comment line). A block describes the analysis of one sentence:
//
//   langue | fr                 before any "phrase": the language of the sentences of the script
//   phrase | Le chat dorrt.     starts a block: the sentence's text (its trailing blanks aside)
//   langue | en                 inside a block: the sentence's language (fr, en, or 0 for another)
//   detection | 2 | 1 | orthographe | fr.ortho.mot-inconnu | dort | Mot inconnu | Description
//                               on token 2 (from 0): kind (1 language, 2 typography, 4 style),
//                               category (orthographe, grammaire, typographie, ponctuation, style,
//                               langue), rule, correction ("-" for none), then optionally the title
//                               and the description
//   alternative | 2 | dors      one more proposal for token 2: a new alternative made like the
//                               token's first kind-1 detection, with this correction
//   identite | 5 | 12           the last detection's identity bits (DetectionMoteur::kIdentite…)
//                               and, optionally, its row id
//   commun | aussi | 3          the last detection's common text and, optionally, its common number
//   filtres | 212 | 213         the prism filters (identifiers) of the last (style) detection
//   vocabulaire | 0             whether the last (style) detection is one of vocabulary (1, the
//                               default of "style") or of phrasing (0)
//   etendue | 4                 the last detection covers its token through token 4: they make one
//                               group, held by the first token
//   secondaire                  the last (language) detection comes after the primary ones
//   article | 1204              the guide article (its reference) that explains the last detection;
//   article | 1_2101            or as language_number (IdArticle's text)
//   dicoperso                   the last detection offers to add its token's word to a personal
//                               dictionary
//   alerte                      the last (language) detection is an alert: the engine is not sure
//                               of it (not an error, nor a word out of the dictionaries)
//   groupe | 1 | 4              tokens 1 to 3 are read together: a span over their groups
//   attente | 50                the analysis is reported 50 ms after it is taken (automatic mode)
//   dialogue                    the sentence is a dialogue line
//   expression | 2 | 5 | 216 | fr.style.ne-pas   an expression over tokens 2 to 4 (end exclusive)
//                               of prism filter 216, with its rule
//   extrait | 2 | 3 | 16        one more extract of the last expression: tokens [2, 3) and its
//                               property bits (16: highlighted in the text)
//   exemptee                    the sentence is exempt from the long-sentence check
//   mot | 2 | 0x01000000 | 0x01000007   the word of token 2 (a noun) has a dictionary entry with these
//                               identities of its readings (hexadecimal), the first one its own
//
// In a field, "\|" is a '|', "\\" a backslash, "\n" a line feed and "\uXXXX" a UTF-16 unit.
// Sentences without a block get an analysis without detections in the script's language. A word that
// belongs to one of the engine's sets of variants ("clé", "clef") lists its variant, as with the real
// engine.
// Malformed scripts are refused with sdd::exceptions::ErreurDeserialisation naming the line.
//
// Reports come from the engine's own thread, as with the real engine, once the load is open to
// delivery (the test's next call to the engine). In automatic mode every sentence is reported as
// soon as possible; in step mode only when the test asks (LivreSuivantes), which waits for them.

#include "lexivor/CtrlCorr.h"
#include "lexivor/DetectionRegle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor::essai {

struct ScriptPhrase {
    struct Ligne {
        int jeton = 0;
        DonneesDetection detection;
        std::vector<UniChaine> alternatives; // further proposals
    };
    eLangue langue = kFrancais;
    std::vector<Ligne> detections;
    std::vector<std::pair<int, int>> groupes; // spans [begin, end)
    int attenteMs = 0;
    bool dialogue = false;
    bool exemptee = false;
    // By token: the identities of its word's readings ("mot").
    std::map<int, std::vector<std::uint32_t>> identitesMots;
    struct Expression {
        int debut = 0;
        int fin = 0;
        const Prisme* filtre = nullptr;
        std::string regle;
        std::vector<ExtraitPhrase> extraits;
    };
    std::vector<Expression> expressions;
};

class ScriptAnalyses {
public:
    // ErreurDeserialisation when malformed.
    static ScriptAnalyses Lis(std::string_view texte);
    // ErreurFichier when it cannot be read.
    static ScriptAnalyses LisFichier(const UniChemin& chemin);

    eLangue DonneLangue() const { return maLangue; }
    // The block of a sentence (its text without its trailing blanks), or null.
    const ScriptPhrase* Trouve(const UniChaine& texte) const;
    std::size_t DonneNombrePhrases() const { return mesPhrases.size(); }

private:
    eLangue maLangue = kFrancais;
    std::map<std::u16string, ScriptPhrase> mesPhrases;
};

class MoteurEssai final : public CtrlCorr {
public:
    enum eMode { kAutomatique, kPasAPas };

    MoteurEssai(ClientCorr* client, std::shared_ptr<const ScriptAnalyses> script, eMode mode = kAutomatique);
    ~MoteurEssai() override;

    // A factory for CtrlCorr::MetsFabrique; `dernier`, when given, receives each engine it makes.
    static Fabrique FabriquePour(std::shared_ptr<const ScriptAnalyses> script, eMode mode = kAutomatique,
                                 MoteurEssai** dernier = nullptr);

    // Step mode: reports up to `nombre` waiting sentences, in text order, from the engine's thread,
    // and returns once they were reported; returns how many were.
    int LivreSuivantes(int nombre = 1);
    // The engine's operations the client called, in order ("ChargeZones", "InterromptAnalyse" …).
    std::vector<std::string> DonneJournal() const;
    // Sentences reported so far.
    int DonneNombreLivrees() const;

    void MetsPositionAffichage(std::int32_t nombre) override;
    void TermineAffichage(bool drapeau = false) override;
    void TronqueApres(const Phrase* phrase) override;
    eLangue DonneLanguePrincipale() override;
    std::uint32_t DonneMasqueLangues() override;
    void DonnePhrases(std::vector<Phrase*>& phrases) override;
    void DonneProportionsLangues(std::vector<double>& proportions) override;
    void DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& signes) override;
    void InterromptAnalyse() override;
    const JeuDeVariantes* LisJeuDeVariantes(sdd::TamponMemoire& flux) override;
    void PhraseAffichee(const Phrase* phrase, bool consommee, bool rechargement, bool drapeau) override;
    void MetsLanguesACorriger(std::uint32_t masque) override;
    void MetsOptionsDocument(bool ignoreMajuscules, bool ignoreChiffres, bool documentTeX) override;
    void ChargeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) override;
    void Active() override;
    bool AnalyseEnCours() override;
    void InvalideAnalyses() override;
    void Vide() override;
    void DecoupeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) override;
    std::unique_ptr<InterfaceAnalex_MotResultat> DonneResultatMot(const MotPourPrismeMots& mot) override;

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};

// Scripted engines in place of the engine factory for a test: the factory it found comes back when it
// goes, however many scripts the test set meanwhile.
class FabriqueEssai {
public:
    FabriqueEssai() = default;
    FabriqueEssai(const FabriqueEssai&) = delete;
    FabriqueEssai& operator=(const FabriqueEssai&) = delete;
    ~FabriqueEssai() { Retablis(); }

    // ErreurDeserialisation for a malformed script.
    void Scripte(std::string_view script, MoteurEssai::eMode mode = MoteurEssai::kAutomatique,
                 MoteurEssai** dernier = nullptr) {
        auto s = std::make_shared<const ScriptAnalyses>(ScriptAnalyses::Lis(script));
        CtrlCorr::Fabrique ancienne = CtrlCorr::MetsFabrique(MoteurEssai::FabriquePour(s, mode, dernier));
        if (!monChange)
            monAncienne = std::move(ancienne);
        monChange = true;
    }
    // Gives the factory back now.
    void Retablis() {
        if (monChange)
            CtrlCorr::MetsFabrique(monAncienne);
        monChange = false;
    }

private:
    CtrlCorr::Fabrique monAncienne;
    bool monChange = false;
};

} // namespace lexivor::essai
