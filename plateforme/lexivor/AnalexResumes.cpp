// The summaries under the list of works: one per work that holds something for the word, its text in
// light markup (PAGES.md, "Summaries of the list of works").

#include "lexivor/InterfaceAnalex.h"

#include "lexivor/ContenuOuvrages.h"
#include "fondrel/Traduction.h"

#include <array>

namespace {

using R = InterfaceAnalex_MotResultat;
using A = InterfaceAnalex;

constexpr const char* kContexteResumes = "Résumé d'un ouvrage dans la liste des ouvrages";

// The summaries are read by the works' light markup (the list of works, the detailed proposals), which
// has no bold: a count is plain text.
UniChaine Nombre(int n) { return UniChaine::DonneNombreFormatay(static_cast<long long>(n)); }

// A count and its noun: "12 citations".
UniChaine Compte(int n, const char* singulier, const char* pluriel) {
    return sdd::Remplis(_TrP(singulier, pluriel, n, kContexteResumes), {Nombre(n)});
}

struct ResumeOuvrage {
    int ouvrage;                 // the analyser's work number
    ResumesDicos::eTypeResume type;
    const char* singulier;
    const char* pluriel;
};

// The other works, in the order of the list of works; definitions and phrases come first, apart.
constexpr std::array<ResumeOuvrage, 8> kResumes{{
    {A::kOuvrageSynonymes, ResumesDicos::kResumeSynonymes, "{1} synonyme", "{1} synonymes"},
    {A::kOuvrageAntonymes, ResumesDicos::kResumeAntonymes, "{1} antonyme", "{1} antonymes"},
    {A::kOuvrageCombinatoire, ResumesDicos::kResumeCombinatoire, "{1} cooccurrence", "{1} cooccurrences"},
    {A::kOuvrageChampLexical, ResumesDicos::kResumeChampLexical, "{1} mot du champ lexical",
     "{1} mots du champ lexical"},
    {A::kOuvrageConjugaison, ResumesDicos::kResumeConjugaison, "{1} tableau de conjugaison",
     "{1} tableaux de conjugaison"},
    {A::kOuvrageFamille, ResumesDicos::kResumeFamille, "{1} mot de la famille", "{1} mots de la famille"},
    {A::kOuvrageCitations, ResumesDicos::kResumeCitations, "{1} citation", "{1} citations"},
    {A::kOuvrageHistorique, ResumesDicos::kResumeHistorique, "{1} élément d'histoire", "{1} éléments d'histoire"},
}};

} // namespace

void InterfaceAnalex::DonneResumes(const MotResultat& resultat, ResumesDicos::Liste& resumes) const {
    resumes.clear();
    if (resultat.EstVide() || resultat.PossedeDrapeaux(R::kMotInconnu) ||
        resultat.PossedeDrapeaux(R::kMotPlusieursMots) || resultat.DonneGenre() == R::kGenreRecherche)
        return;
    if (lexivor::OuvragePossible(kOuvrageDefinitions, resultat.DonneLangue())) {
        const lexivor::ComptesDefinitions d = lexivor::CompteDefinitions(*this, resultat, true);
        if (d.definitions > 0 || d.locutions > 0) {
            ResumesDicos::Resume r;
            r.TypeDictionnaire = ResumesDicos::kResumeDefinitions;
            std::vector<UniChaine> parties;
            if (d.definitions > 0) {
                r.Info |= ResumesDicos::kInfoDefinitions;
                parties.push_back(Compte(d.definitions, "{1} définition", "{1} définitions"));
            }
            if (d.locutions > 0) {
                r.Info |= ResumesDicos::kInfoLocutions;
                parties.push_back(Compte(d.locutions, "{1} locution", "{1} locutions"));
            }
            r.ChaineResume = parties.size() == 2 ? parties[0] + UniChaine(u", ") + parties[1] : parties[0];
            resumes.push_back(std::move(r));
        }
    }
    for (const ResumeOuvrage& o : kResumes) {
        const int n = lexivor::CompteOuvrage(*this, resultat, o.ouvrage);
        if (n <= 0)
            continue;
        ResumesDicos::Resume r;
        r.TypeDictionnaire = o.type;
        r.ChaineResume = Compte(n, o.singulier, o.pluriel);
        resumes.push_back(std::move(r));
    }
    // The illustrated dictionary: no picture data here, so never a summary of it.
}
