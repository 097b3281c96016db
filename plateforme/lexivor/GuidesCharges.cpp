/*
 * Finds, reads and caches the guides of French and English. DonneGuidesCharges compares the data
 * folders' version with the one last checked; on a change it searches again through
 * DonneCheminGuides, and calls Lis only if the path differs. One mutex is held even while reading,
 * so that two threads do not read the same folder side by side.
 */
#include "lexivor/GuidesCharges.h"

#include "lexivor/Lexivor.h"
#include "lexivor/RechercheGuidesPropositions.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace lexivor {

namespace {

// Anything but kFrancais gives "en", so callers refuse other languages first.
const char* CodeDossier(eLangue langue) {
    return langue == kFrancais ? "fr" : "en";
}

struct Registre {
    std::mutex acces;
    std::vector<std::unique_ptr<GuidesCharges>> lus; // never emptied: readers keep plain pointers
    // Indexed by the eLangue value: a language let in must be below 3.
    const GuidesCharges* courants[3] = {nullptr, nullptr, nullptr};
    std::uint64_t versions[3] = {0, 0, 0};
};

// Outlives every reader, those of threads still running at the process's end included.
Registre& LeRegistre() {
    static Registre* registre = new Registre;
    return *registre;
}

// Never returns null: a failure is kept in the object, so the registry remembers it instead of
// reading again at each call.
std::unique_ptr<GuidesCharges> Lis(eLangue langue, const UniChemin& chemin) {
    auto guides = std::make_unique<GuidesCharges>();
    guides->langue = langue;
    guides->chemin = chemin;
    if (chemin.EstVide())
        return guides;
    guides->arbre = ArborescenceGuide::Charge(chemin, langue, guides->erreur);
    if (!guides->arbre) {
        std::cerr << "Lexivor : guides " << CodeDossier(langue) << " absents, " << guides->erreur << '\n';
        return guides;
    }
    // The rules are read against the tree, hence after it; a table that cannot be opened adds no
    // error.
    const std::filesystem::path table = std::filesystem::path(chemin.Natif()) / "regles-articles.tsv";
    std::ifstream f(table, std::ios::binary);
    if (f) {
        const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::vector<std::string> erreurs;
        guides->table = ReglesArticlesGuides::Lis(texte, *guides->arbre, erreurs);
        for (const std::string& e : erreurs) {
            std::cerr << "Lexivor : " << table.string() << ", " << e << '\n';
            guides->erreur += (guides->erreur.empty() ? "" : "\n") + e;
        }
    }
    return guides;
}

} // namespace

UniChemin DonneCheminGuides(eLangue langue) {
    if (langue != kFrancais && langue != kAnglais)
        return {};
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        UniChemin chemin = dossier;
        chemin.AjouteComposantChemin(UniChaine(u"lexivor"));
        chemin.AjouteComposantChemin(UniChaine(u"guides"));
        chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(CodeDossier(langue)));
        // This overload reports through e instead of throwing: a folder that cannot be examined is
        // passed over.
        std::error_code e;
        if (std::filesystem::is_regular_file(std::filesystem::path(chemin.Natif()) / "guides.xml", e))
            return chemin;
    }
    return {};
}

const GuidesCharges* DonneGuidesCharges(eLangue langue) {
    if (langue != kFrancais && langue != kAnglais)
        return nullptr;
    Registre& r = LeRegistre();
    const auto i = static_cast<std::size_t>(langue);
    // Taken before the search: if the folders change meanwhile, the older version is stored and
    // the next call checks again.
    const std::uint64_t version = DonneVersionDossiersDonnees();
    std::lock_guard verrou(r.acces);
    if (r.courants[i] && r.versions[i] == version)
        return r.courants[i];
    // The folders changed: the same guides folder keeps what was read of it.
    const UniChemin chemin = DonneCheminGuides(langue);
    if (!r.courants[i] || r.courants[i]->chemin != chemin) {
        // Growth of the vector moves the unique_ptrs, not the objects, so pointers given out stay
        // valid.
        r.lus.push_back(Lis(langue, chemin));
        r.courants[i] = r.lus.back().get();
    }
    r.versions[i] = version;
    return r.courants[i];
}

} // namespace lexivor
