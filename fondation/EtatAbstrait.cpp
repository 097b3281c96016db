/*
 * Implements the common part of a navigation state: releasing references, copying, comparing,
 * building the title, and passing to and from a property tree. A state that holds a word result
 * takes the title's category and the saved fragment from it. Charge brings back just the fragment,
 * which the title code decodes through the engine when it needs the category. Subclasses call
 * Sauvegarde and Charge here on the same tree as their own, so the keys sit under the EtatAbstrait
 * prefix, apart from Version at the root.
 */
#include "fondation/EtatAbstrait.h"

#include "fondation/BullesDAide.h"
#include "fondrel/Exceptions.h"
#include "lexivor/InterfaceAnalex.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace {

// ", category" unless the result is of an unknown word.
void AjouteCategorie(UniChaine& titre, const InterfaceAnalex_MotResultat& resultat) {
    if (resultat.DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotInconnu)
        return;
    titre += UniChaine(", ");
    titre += resultat.DonneTexteCategorie();
}

} // namespace

UniChaine LisChaineEtat(const boost::property_tree::ptree& arbre, const char* chemin) {
    return UniChaine::DepuisUTF8(arbre.get<std::string>(chemin, std::string()));
}

EtatAbstrait::EtatAbstrait() = default;

EtatAbstrait::EtatAbstrait(const EtatAbstrait& autre)
    : monEstCourant(autre.monEstCourant), monMot(autre.monMot), monOuvrage(autre.monOuvrage),
      monNoMot(autre.monNoMot), monTypeDictionnaire(autre.monTypeDictionnaire),
      monMotResultat(autre.monMotResultat ? autre.monMotResultat->Clone() : nullptr),
      maChaineCourante(autre.maChaineCourante), mesEntiersPage{autre.mesEntiersPage[0],
                                                               autre.mesEntiersPage[1]},
      monDefilement(autre.monDefilement), monOptionRecherche(autre.monOptionRecherche) {}

EtatAbstrait& EtatAbstrait::operator=(const EtatAbstrait& autre) {
    // Without this test, assigning a state to itself would empty its fragment and title.
    if (this == &autre)
        return *this;
    monEstCourant = autre.monEstCourant;
    monFragmentEncoday.Vide();
    monMot = autre.monMot;
    monOuvrage = autre.monOuvrage;
    monNoMot = autre.monNoMot;
    monNomEtat.Vide();
    monTypeDictionnaire = autre.monTypeDictionnaire;
    // Each state owns its result, so this one gets its own clone; the assignment frees the result
    // held before.
    monMotResultat = autre.monMotResultat ? autre.monMotResultat->Clone() : nullptr;
    maChaineCourante = autre.maChaineCourante;
    mesEntiersPage[0] = autre.mesEntiersPage[0];
    mesEntiersPage[1] = autre.mesEntiersPage[1];
    monDefilement = autre.monDefilement;
    monOptionRecherche = autre.monOptionRecherche;
    return *this;
}

// Defined here because the header only forward-declares InterfaceAnalex_MotResultat, and
// unique_ptr needs the complete type to delete it.
EtatAbstrait::~EtatAbstrait() = default;

void EtatAbstrait::Relache() {
    // Tested before the decrement: a count of 2 drops to 1 and the state lives on, a count of 1
    // deletes it. Nothing may touch a member after the delete, hence the return.
    if (monCompteReferences <= 1) {
        delete this;
        return;
    }
    --monCompteReferences;
}

void EtatAbstrait::MetsMotResultat(std::unique_ptr<InterfaceAnalex_MotResultat> motResultat) {
    monMotResultat = std::move(motResultat);
}

bool EtatAbstrait::EstEphemere() const {
    return false;
}

bool EtatAbstrait::EstCourant() const {
    return monEstCourant;
}

bool EtatAbstrait::EstEquivalent(const EtatAbstrait& autre) const {
    return EstEquivalentDeBase(autre);
}

bool EtatAbstrait::EstDifferent(const EtatAbstrait& autre) const {
    // Goes through the virtual EstEquivalent, so a subclass that overrides the comparison gets a
    // matching EstDifferent.
    return !EstEquivalent(autre);
}

bool EtatAbstrait::EstEquivalentDeBase(const EtatAbstrait& autre) const {
    if (monTypeDictionnaire != autre.monTypeDictionnaire || monMot != autre.monMot ||
        maChaineCourante != autre.maChaineCourante)
        return false;
    // Results are compared only when both states hold one. A state with no result, such as one
    // freshly read from a tree, can thus match one that has it, on type, word and current string
    // alone.
    if (monMotResultat && autre.monMotResultat)
        return *monMotResultat == *autre.monMotResultat;
    return true;
}

const UniChaine& EtatAbstrait::DonneNomEtat() {
    // Starts the title afresh on each call; until then DonneTitre and Sauvegarde keep giving the
    // previous one.
    monNomEtat = monMot.EstVide() ? maChaineCourante : monMot;
    if (monMotResultat) {
        AjouteCategorie(monNomEtat, *monMotResultat);
    } else if (monNoMot != 0 && !monFragmentEncoday.EstVide()) {
        // A state read back from the settings keeps only the fragment of its entry.
        try {
            const auto resultat = InterfaceAnalex::CreeInstance()->DecodeFragment(monFragmentEncoday);
            if (resultat)
                AjouteCategorie(monNomEtat, *resultat);
        } catch (const sdd::exceptions::ErreurDeserialisation&) {
            // A damaged fragment only costs the title its category.
        }
    }
    if (!monOuvrage.EstVide()) {
        monNomEtat += UniChaine(u" \u2013 ");
        monNomEtat += monOuvrage;
    }
    return monNomEtat;
}

void EtatAbstrait::Sauvegarde(boost::property_tree::ptree& arbre) const {
    arbre.put("Version", kVersion);
    // The tree holds the index of the type, not the type itself; Charge converts it back.
    arbre.put("EtatAbstrait.TypeDictionnaire",
              DonneIndexPourTypeDictionnaire(static_cast<int>(monTypeDictionnaire)));
    // The held result takes precedence; the stored fragment serves only without one, so a state
    // that was read back can be saved again with its entry.
    arbre.put("EtatAbstrait.FragmentEncoday",
              (monMotResultat ? monMotResultat->DonneFragmentEncode() : monFragmentEncoday).EnUTF8());
    arbre.put("EtatAbstrait.NoMot", monNoMot);
    arbre.put("EtatAbstrait.ChaineCourante", maChaineCourante.EnUTF8());
    // An empty ChaineMot stands for a word equal to the current string, which avoids writing it
    // twice.
    arbre.put("EtatAbstrait.ChaineMot", monMot != maChaineCourante ? monMot.EnUTF8() : std::string());
    arbre.put("EtatAbstrait.Ouvrage", monOuvrage.EnUTF8());
    arbre.put("EtatAbstrait.Defilement", monDefilement);
    arbre.put("EtatAbstrait.OptionRecherche", monOptionRecherche.Emballe());
    // Writes the title as last built, since this const method cannot call DonneNomEtat.
    arbre.put("EtatAbstrait.NomEtat", monNomEtat.EnUTF8());
}

void EtatAbstrait::Charge(const boost::property_tree::ptree& arbre) {
    // The default goes through the same conversion as a saved value, because the next step expects
    // an index and not a type.
    const std::int64_t index = arbre.get<std::int64_t>(
        "EtatAbstrait.TypeDictionnaire", DonneIndexPourTypeDictionnaire(kTypeDictionnaireParDefaut));
    // A negative index wraps far past the table, hence type 0 like any index beyond it.
    monTypeDictionnaire =
        static_cast<std::uint32_t>(DonneTypeDictionnairePourIndex(static_cast<std::uint64_t>(index)));
    monFragmentEncoday = LisChaineEtat(arbre, "EtatAbstrait.FragmentEncoday");
    monNoMot = arbre.get<std::int32_t>("EtatAbstrait.NoMot", 0);
    maChaineCourante = LisChaineEtat(arbre, "EtatAbstrait.ChaineCourante");
    monMot = LisChaineEtat(arbre, "EtatAbstrait.ChaineMot");
    // Undoes the shortcut of Sauvegarde, so the current string must already have been read.
    if (monMot.EstVide())
        monMot = maChaineCourante;
    monOuvrage = LisChaineEtat(arbre, "EtatAbstrait.Ouvrage");
    monDefilement = arbre.get<std::int32_t>("EtatAbstrait.Defilement", 0);
    monOptionRecherche = OptionRecherche::Deballe(arbre.get<std::int32_t>("EtatAbstrait.OptionRecherche", 0));
    monNomEtat = LisChaineEtat(arbre, "EtatAbstrait.NomEtat");
}
