/*
 * Reads WordNet's synsets out of four data files, one per part of speech, where a synset is
 * addressed by the byte offset of its line. Synset cuts the line at one offset and ParcoursSynsets
 * walks a whole file; both pass the line to LisSynsetWordNet, which takes its fields from left to
 * right and then splits the gloss. A line that does not state its own position as its offset is
 * refused. Commun shares one opened instance per version of the data folders, behind a mutex.
 */
#include "lexivor/SynsetsWordNet.h"

#include "fondrel/EmpreinteFichier.h"
#include "fondrel/Exceptions.h"
#include "lexivor/Lexivor.h"

#include <charconv>
#include <iostream>
#include <mutex>

namespace lexivor {

namespace {

constexpr eNatureWordNet kNaturesDonnees[] = {eNatureWordNet::kNom, eNatureWordNet::kVerbe,
                                              eNatureWordNet::kAdjectif, eNatureWordNet::kAdverbe};

UniChemin FichierDonnees(const UniChemin& dossier, eNatureWordNet nature) {
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChaine::DepuisUTF8(std::string("data.") + DonneNomFichierNature(nature)));
    return chemin;
}

// Reads the next blank-separated field; empty at the end.
std::string_view Champ(std::string_view& reste) {
    std::size_t debut = 0;
    while (debut < reste.size() && reste[debut] == ' ')
        ++debut;
    std::size_t fin = debut;
    while (fin < reste.size() && reste[fin] != ' ')
        ++fin;
    const std::string_view champ = reste.substr(debut, fin - debut);
    // The field is consumed, so the order of the calls is the order of the line. Past the end the
    // field is empty, which the callers treat as malformed.
    reste.remove_prefix(fin);
    return champ;
}

// The whole field must be a number: from_chars stops at the first foreign character, and the test
// on `fin` then refuses a text such as "12a".
bool Nombre(std::string_view texte, std::uint32_t& valeur, int base = 10) {
    if (texte.empty())
        return false;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur, base);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

std::optional<eNatureWordNet> NatureDeLettre(std::string_view lettre) {
    if (lettre == "n")
        return eNatureWordNet::kNom;
    if (lettre == "v")
        return eNatureWordNet::kVerbe;
    if (lettre == "a" || lettre == "s")
        return eNatureWordNet::kAdjectif;
    if (lettre == "r")
        return eNatureWordNet::kAdverbe;
    return std::nullopt;
}

// The carriage return goes with the blanks, so a file with "\r\n" line ends reads the same.
std::string_view SansBlancs(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// The gloss: a definition, then examples in double quotes, parts separated by "; ".
void LisGlose(std::string_view glose, SynsetWordNet& synset) {
    std::size_t i = 0;
    std::string definition;
    while (i < glose.size()) {
        const std::size_t pointVirgule = glose.find(';', i);
        // Without a further ';', `pointVirgule - i` is a huge count, which substr cuts down to
        // what remains.
        std::string_view partie = SansBlancs(glose.substr(i, pointVirgule - i));
        i = pointVirgule == std::string_view::npos ? glose.size() : pointVirgule + 1;
        if (partie.size() >= 2 && partie.front() == '"') {
            // An example may hold a ';' of its own: take up to its closing quote.
            std::string exemple(partie.substr(1));
            // The gloss part `"stop; go"` is first cut to `"stop`. Having no closing quote, it
            // takes back the ';' and the next piece, giving `stop; go"`, and the quote is removed
            // below. At the end of the gloss an unclosed example is kept as it is.
            while (!exemple.empty() && exemple.back() != '"' && i < glose.size()) {
                const std::size_t suite = glose.find(';', i);
                exemple += ";";
                exemple += glose.substr(i, suite - i);
                i = suite == std::string_view::npos ? glose.size() : suite + 1;
            }
            exemple = std::string(SansBlancs(exemple));
            if (!exemple.empty() && exemple.back() == '"')
                exemple.pop_back();
            synset.exemples.push_back(std::move(exemple));
        } else if (synset.exemples.empty() && !partie.empty()) {
            // The pieces of a definition that holds ';' are joined again. Once an example has been
            // read, unquoted parts no longer reach this branch and are left out.
            if (!definition.empty())
                definition += "; ";
            definition += partie;
        }
    }
    synset.definition = std::move(definition);
}

} // namespace

// Reads, in this order, the offset, a number that is checked but not kept, the part of speech, the
// words, the pointers, then the gloss after " | ". When it answers false, `synset` may be partly
// filled and must not be used.
bool LisSynsetWordNet(std::string_view ligne, SynsetWordNet& synset) {
    // ParcoursSynsets reuses one object for its lines: without this, words and pointers would pile
    // up from one to the next.
    synset = SynsetWordNet();
    const std::size_t barre = ligne.find(" | ");
    std::string_view reste = ligne.substr(0, barre);
    std::uint32_t valeur = 0, nombreMots = 0, nombrePointeurs = 0;
    if (!Nombre(Champ(reste), synset.offset) || !Nombre(Champ(reste), valeur))
        return false;
    const auto nature = NatureDeLettre(Champ(reste));
    // The number of words is hexadecimal, "0a" meaning 10, unlike the number of pointers below.
    // The upper bounds refuse an absurd count before the loop.
    if (!nature || !Nombre(Champ(reste), nombreMots, 16) || nombreMots == 0 || nombreMots > 1000)
        return false;
    synset.nature = *nature;
    for (std::uint32_t k = 0; k < nombreMots; ++k) {
        std::string_view mot = Champ(reste);
        // Each word is followed by a field that must be there but whose value is not kept.
        if (mot.empty() || Champ(reste).empty())
            return false;
        // Adjectives may carry a syntactic marker: "galore(ip)".
        if (mot.back() == ')' && mot.find('(') != std::string_view::npos)
            mot = mot.substr(0, mot.find('('));
        synset.mots.emplace_back(mot);
    }
    if (!Nombre(Champ(reste), nombrePointeurs) || nombrePointeurs > 10000)
        return false;
    for (std::uint32_t k = 0; k < nombrePointeurs; ++k) {
        PointeurWordNet p;
        p.symbole = std::string(Champ(reste));
        // Declarators are initialised from left to right, so the three calls take offset, letter
        // and word numbers in the order of the line.
        const std::string_view offset = Champ(reste), lettre = Champ(reste), motsLies = Champ(reste);
        const auto natureCible = NatureDeLettre(lettre);
        std::uint32_t lies = 0;
        if (p.symbole.empty() || !Nombre(offset, p.offset) || !natureCible || motsLies.size() != 4 ||
            !Nombre(motsLies, lies, 16))
            return false;
        p.nature = *natureCible;
        // The four hexadecimal digits hold two numbers: "0102" gives source 1 and cible 2, and
        // "0000" joins whole synsets.
        p.source = static_cast<std::uint8_t>(lies >> 8);
        p.cible = static_cast<std::uint8_t>(lies & 0xFF);
        synset.pointeurs.push_back(std::move(p));
    }
    if (barre != std::string_view::npos)
        LisGlose(ligne.substr(barre + 3), synset);
    return true;
}

std::unique_ptr<SynsetsWordNet> SynsetsWordNet::Ouvre(const UniChemin& dossier) {
    std::unique_ptr<SynsetsWordNet> synsets(new SynsetsWordNet());
    for (eNatureWordNet nature : kNaturesDonnees)
        synsets->mesDonnees[static_cast<int>(nature)] = sdd::FichierProjete(FichierDonnees(dossier, nature));
    return synsets;
}

std::uint64_t SynsetsWordNet::DonneSource(const UniChemin& dossier) {
    std::uint64_t h = sdd::kFnv64Depart;
    for (eNatureWordNet nature : kNaturesDonnees)
        h = sdd::MeleEmpreinteFichier(h, FichierDonnees(dossier, nature).Natif());
    return h;
}

std::optional<SynsetWordNet> SynsetsWordNet::Synset(eNatureWordNet nature, std::uint32_t offset) const {
    // The mask keeps the index between 0 and 3.
    const std::string_view vue = mesDonnees[static_cast<int>(nature) & 3].Vue();
    // Accepts the start of the file or a byte that follows a line end. An offset inside a line is
    // refused before parsing, and the offset written in the line is compared as well just below.
    if (offset >= vue.size() || (offset > 0 && vue[offset - 1] != '\n'))
        return std::nullopt;
    const std::size_t fin = vue.find('\n', offset);
    SynsetWordNet synset;
    if (!LisSynsetWordNet(vue.substr(offset, fin - offset), synset) || synset.offset != offset)
        return std::nullopt;
    synset.nature = nature;  // a satellite ("s") is an adjective of data.adj
    return synset;
}

// `f` gets a reference to one object that is refilled for each line: it must copy what it wants to
// keep.
void SynsetsWordNet::ParcoursSynsets(eNatureWordNet nature, const std::function<void(const SynsetWordNet&)>& f) const {
    const std::string_view vue = mesDonnees[static_cast<int>(nature) & 3].Vue();
    SynsetWordNet synset;
    std::size_t debut = 0;
    while (debut < vue.size()) {
        std::size_t fin = vue.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = vue.size();
        const std::string_view ligne = vue.substr(debut, fin - debut);
        // The licence's lines start with blanks.
        if (!ligne.empty() && ligne[0] != ' ' && LisSynsetWordNet(ligne, synset) && synset.offset == debut) {
            synset.nature = nature;
            f(synset);
        }
        debut = fin + 1;
    }
}

std::shared_ptr<const SynsetsWordNet> SynsetsWordNet::Commun() {
    static std::mutex acces;
    static std::shared_ptr<const SynsetsWordNet> synsets;
    static std::uint64_t version = ~std::uint64_t{0};
    std::lock_guard verrou(acces);
    const std::uint64_t actuelle = DonneVersionDossiersDonnees();
    if (version == actuelle)
        return synsets;
    // Recorded before the opening: a failure gives null until the data folders change, instead of
    // being tried and reported again at each call.
    version = actuelle;
    synsets.reset();
    if (!WordNet::Commun())
        return synsets;  // off: WordNet::Commun has said why
    try {
        synsets = Ouvre(WordNet::Commun()->DonneDossier());
    } catch (const sdd::exceptions::Exception& e) {
        synsets.reset();
        std::cerr << "Lexivor : WordNet sans définitions : " << e.MessageComplet().EnUTF8() << '\n';
    }
    return synsets;
}

} // namespace lexivor
