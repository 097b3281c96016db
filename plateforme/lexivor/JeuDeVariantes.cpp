/*
 * Keeps a fixed table of words that have several accepted spellings and finds the set a written
 * word belongs to. The table is turned once, on first use, into a catalogue that owns the sets and
 * indexes them by identifier and by language plus folded form. Lookups return pointers into that
 * catalogue, so callers compare and keep them without owning anything. A stored set is only its
 * language and identifier; reading it back goes through the same catalogue, which supplies the
 * spellings.
 */
#include "lexivor/JeuDeVariantes.h"

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <map>
#include <memory>

namespace {

constexpr std::uint8_t kFormatJeu = 1;
// Upper bound on the length Lis accepts; an identifier in the table must stay within it to be read
// back.
constexpr std::uint64_t kLongueurMaxIdentifiant = 256;

struct DefinitionJeu {
    const char* identifiant;
    eLangue langue;
    std::vector<const char*> formes;
};

// Accepted written forms of one word; the first is the most common.
const DefinitionJeu kDefinitionsJeux[] = {
    {"fr.cle", kFrancais, {"clé", "clef"}},
    {"fr.cles", kFrancais, {"clés", "clefs"}},
    {"fr.evenement", kFrancais, {"événement", "évènement"}},
    {"fr.evenements", kFrancais, {"événements", "évènements"}},
    {"fr.paie", kFrancais, {"paie", "paye"}},
    {"fr.cuillere", kFrancais, {"cuillère", "cuiller"}},
    {"fr.allo", kFrancais, {"allô", "allo"}},
    {"fr.clafoutis", kFrancais, {"clafoutis", "clafouti"}},
    {"fr.lys", kFrancais, {"lys", "lis"}},
    {"fr.soul", kFrancais, {"soûl", "saoul"}},
    {"fr.oignon", kFrancais, {"oignon", "ognon"}},
    {"fr.nenufar", kFrancais, {"nénuphar", "nénufar"}},
    {"en.gray", kAnglais, {"gray", "grey"}},
    {"en.toward", kAnglais, {"toward", "towards"}},
    {"en.judgment", kAnglais, {"judgment", "judgement"}},
    {"en.okay", kAnglais, {"okay", "OK"}},
    {"en.email", kAnglais, {"email", "e-mail"}},
    {"en.acknowledgment", kAnglais, {"acknowledgment", "acknowledgement"}},
    {"en.afterward", kAnglais, {"afterward", "afterwards"}},
    {"en.catalog", kAnglais, {"catalog", "catalogue"}},
    {"en.dialog", kAnglais, {"dialog", "dialogue"}},
};

// Both the index keys and the searched words must pass through this same folding, or lookups would
// miss.
UniChaine FormeComparable(const UniChaine& mot) {
    return mot.Normalise(UniChaine::kMalgrayCasse | UniChaine::kMalgrayTypographie);
}

// The maps hold bare pointers into the sets owned by `jeux`, so no set may be removed or altered
// once indexed.
struct Catalogue {
    std::vector<std::unique_ptr<JeuDeVariantes>> jeux;
    std::map<std::string, const JeuDeVariantes*> parIdentifiant;
    std::map<std::pair<int, std::u16string>, const Variante*> parForme;

    Catalogue() {
        for (const DefinitionJeu& d : kDefinitionsJeux) {
            std::vector<UniChaine> formes;
            for (const char* f : d.formes)
                formes.push_back(UniChaine::DepuisUTF8(f));
            auto jeu = std::make_unique<JeuDeVariantes>(d.identifiant, d.langue, formes);
            for (long i = 0; i < jeu->DonneNombreVariantes(); ++i) {
                const UniChaine cle = FormeComparable(jeu->DonneVariante(i)->DonneTexte());
                // The language is part of the key, so one spelling can exist in two languages.
                // emplace keeps the first entry: if two sets of a language share a folded form,
                // the earlier definition wins.
                parForme.emplace(std::make_pair(static_cast<int>(d.langue), cle.u16()),
                                 jeu->DonneVariante(i));
            }
            parIdentifiant.emplace(d.identifiant, jeu.get());
            // Moving the unique_ptr leaves the set at its address, so the pointers just stored in
            // both maps stay valid.
            jeux.push_back(std::move(jeu));
        }
    }
    static const Catalogue& Instance() {
        static const Catalogue catalogue;
        return catalogue;
    }
};

} // namespace

// Form 1 is the quoted one: “gray” for English, « clé » with no-break spaces inside for other
// languages or without a set. Any other value gives the bare word.
UniChaine Variante::DonneTexte(int forme) const {
    if (forme != 1)
        return maForme;
    if (monJeu && monJeu->DonneLangue() == kAnglais)
        return UniChaine(u"\u201C") + maForme + UniChaine(u"\u201D");
    return UniChaine(u"\u00AB\u00A0") + maForme + UniChaine(u"\u00A0\u00BB");
}

JeuDeVariantes::JeuDeVariantes(std::string identifiant, eLangue langue, std::vector<UniChaine> formes)
    : monIdentifiant(std::move(identifiant)), maLangue(langue) {
    mesVariantes.reserve(formes.size());
    // Each variant keeps a pointer to this set, so the set must stay where it was built.
    for (UniChaine& forme : formes)
        mesVariantes.emplace_back(this, std::move(forme));
}

// Null outside the range: with two forms, indexes 0 and 1 are valid, -1 and 2 are not.
const Variante* JeuDeVariantes::DonneVariante(long index) const {
    return index >= 0 && index < DonneNombreVariantes() ? &mesVariantes[static_cast<std::size_t>(index)]
                                                        : nullptr;
}

const Variante* JeuDeVariantes::TrouveVariante(const UniChaine& mot) const {
    const UniChaine cle = FormeComparable(mot);
    for (const Variante& v : mesVariantes)
        if (FormeComparable(v.DonneTexte()) == cle)
            return &v;
    return nullptr;
}

// The spellings are not written, so renaming an identifier in the table makes data already stored
// under the old name unresolvable.
void JeuDeVariantes::Ecris(sdd::FluxSortie& flux) const {
    flux.EcrisOctet(kFormatJeu);
    flux.EcrisOctet(static_cast<std::uint8_t>(maLangue));
    EcrisVarElias(flux, monIdentifiant.size());
    flux.Ecris(monIdentifiant);
}

// Throws on an unknown format or an excessive length, but returns null when the record is well
// formed and its identifier is unknown or belongs to another language. The record is consumed in
// that case too.
const JeuDeVariantes* JeuDeVariantes::Lis(sdd::TamponMemoire& flux) {
    using sdd::exceptions::ErreurDeserialisation;
    if (flux.LisOctet() != kFormatJeu)
        throw ErreurDeserialisation(UniChaine("Jeu de variantes : format inconnu"));
    const int langue = flux.LisOctet();
    std::uint64_t longueur = 0;
    LisVarElias(flux, longueur);
    // Checked before the cast and the read, so a corrupt length cannot ask for more bytes than
    // remain.
    if (longueur > kLongueurMaxIdentifiant || longueur > flux.Restant())
        throw ErreurDeserialisation(UniChaine("Jeu de variantes : identifiant trop long"));
    const std::string identifiant(flux.LisVue(static_cast<std::size_t>(longueur)));
    const JeuDeVariantes* jeu = TrouveParIdentifiant(identifiant);
    return jeu && jeu->DonneLangue() == langue ? jeu : nullptr;
}

const Variante* JeuDeVariantes::TrouvePourMot(eLangue langue, const UniChaine& mot) {
    const auto& parForme = Catalogue::Instance().parForme;
    const auto it = parForme.find({static_cast<int>(langue), FormeComparable(mot).u16()});
    return it == parForme.end() ? nullptr : it->second;
}

const JeuDeVariantes* JeuDeVariantes::TrouveParIdentifiant(const std::string& identifiant) {
    const auto& parIdentifiant = Catalogue::Instance().parIdentifiant;
    const auto it = parIdentifiant.find(identifiant);
    return it == parIdentifiant.end() ? nullptr : it->second;
}

std::uint64_t JeuDeVariantes::DonneArticleGuide() const {
    // The language prefix is dropped, since the language is passed separately: "fr.cle" gives
    // "variantes/cle". An identifier without a period is used whole.
    const std::size_t point = monIdentifiant.find('.');
    return ReglesArticlesGuides::DonneArticlePourRegle(
        maLangue, "variantes/" + (point == std::string::npos ? monIdentifiant : monIdentifiant.substr(point + 1)));
}

std::uint64_t Variante::DonneArticleGuide() const {
    return monJeu ? monJeu->DonneArticleGuide() : 0;
}
