/*
 * Turns lines of rule keys and article numbers into a lookup table, then finds the article of a
 * key in it. Reading checks each number against the guide's tree and gathers the refusals as text,
 * so a bad line costs only itself. Lookups read the stored entries and pair the number with the
 * tree's language; the static one first fetches the table held by that language's loaded guides.
 */
#include "lexivor/ReglesArticlesGuides.h"

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/GuidesCharges.h"

#include <algorithm>

namespace {

std::string_view SansBlancs(std::string_view s) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

ReglesArticlesGuides ReglesArticlesGuides::Lis(std::string_view texte, const ArborescenceGuide& arbre,
                                               std::vector<std::string>& erreurs) {
    ReglesArticlesGuides table;
    table.maLangue = arbre.DonneLangue();
    int numeroLigne = 0;
    while (!texte.empty()) {
        const std::size_t finLigne = texte.find('\n');
        std::string_view ligne = texte.substr(0, finLigne);
        texte.remove_prefix(finLigne == std::string_view::npos ? texte.size() : finLigne + 1);
        ++numeroLigne;
        // The first '#' cuts the line wherever it stands, so a key cannot contain one. The line
        // has already been counted, which keeps the numbers in the refusals true to the text.
        if (const std::size_t diese = ligne.find('#'); diese != std::string_view::npos)
            ligne = ligne.substr(0, diese);
        ligne = SansBlancs(ligne);
        if (ligne.empty())
            continue;
        const auto refuse = [&](const std::string& pourquoi) {
            erreurs.push_back("ligne " + std::to_string(numeroLigne) + " : " + pourquoi);
        };
        const std::size_t tab = ligne.find('\t');
        if (tab == std::string_view::npos) {
            refuse("il manque la tabulation entre la clé et le numéro");
            continue;
        }
        const std::string cle(SansBlancs(ligne.substr(0, tab)));
        const std::string_view nombre = SansBlancs(ligne.substr(tab + 1));
        if (cle.empty() || cle.find_first_of(" \t") != std::string::npos) {
            refuse("clé vide ou avec des blancs");
            continue;
        }
        // Six digits at most keep std::stoi within an int, and digits alone rule out a sign: "12"
        // passes, "-12" and "1234567" are refused.
        if (nombre.empty() || nombre.size() > 6 ||
            !std::all_of(nombre.begin(), nombre.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            refuse("« " + std::string(nombre) + " » n’est pas un numéro d’article");
            continue;
        }
        const int numero = std::stoi(std::string(nombre));
        const NoeudGuide* noeud = arbre.DonneNoeudPourArticle(numero);
        if (!noeud || !noeud->EstArticle()) {
            refuse("« " + cle + " » : " + std::string(nombre) + " n’est pas un article du manifeste");
            continue;
        }
        // emplace leaves an entry already there as it is, so the first line given for a key wins.
        if (!table.mesEntrees.emplace(cle, numero).second)
            refuse("« " + cle + " » est déjà donnée");
    }
    return table;
}

IdArticle ReglesArticlesGuides::DonneArticle(std::string_view cle) const {
    if (mesEntrees.empty() || cle.empty())
        return {};
    auto it = mesEntrees.find(std::string(cle));
    if (it == mesEntrees.end()) {
        const std::size_t barre = cle.find('/');
        if (barre == std::string_view::npos)
            return {};
        it = mesEntrees.find(std::string(cle.substr(0, barre)) + "/*");
        if (it == mesEntrees.end())
            return {};
    }
    return IdArticle(static_cast<std::uint32_t>(maLangue), static_cast<std::uint32_t>(it->second));
}

IdArticle ReglesArticlesGuides::DonneArticlePourRegle(eLangue langue, std::string_view cle) {
    const lexivor::GuidesCharges* guides = lexivor::DonneGuidesCharges(langue);
    return guides ? guides->table.DonneArticle(cle) : IdArticle();
}
