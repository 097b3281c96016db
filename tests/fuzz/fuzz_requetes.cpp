// The requests of the dictionaries, read back from the library's current and recent requests and
// from the favourites: any text gives a request, valid or not, never an exception; what reads writes
// a text that reads back the same; the criteria inside (also read alone, from states and links) and
// a search state's text held by the request are read too.
//
// An input is the request's text form as UTF-8.

#include "Mutateur.h"

#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

namespace {

bool LisRequete(std::string_view octets) {
    const UniChaine texte = UniChaine::DepuisUTF8(std::string(octets));
    const RequeteDictionnaireImpl requete = RequeteDictionnaireImpl::Deserialise(texte);
    (void)requete.DonneTitreAffiche();
    (void)requete.DonneCategorie();
    (void)requete.DonneChaine();
    (void)requete.DonneFormeLongue();
    boost::intrusive_ptr<EtatRecherche> etat(new EtatRecherche(), false);
    (void)requete.DonneEtat(etat.get());
    const UniChaine ecrit = requete.Serialise();
    EXPECT_EQ(RequeteDictionnaireImpl::Deserialise(ecrit).Serialise(), ecrit) << ecrit;
    for (const UniChaine& champ : texte.Jetonise(u'|', true)) {
        if (const auto criteres = CritereRechercheAvancee::DeserialiseDeChaine(champ)) {
            const auto relus = CritereRechercheAvancee::DeserialiseDeChaine(criteres->SerialiseEnChaine());
            EXPECT_TRUE(relus && *relus == *criteres) << champ;
        }
    }
    return requete.EstValide();
}

} // namespace

TEST(Fuzz, Requetes) {
    fuzz::Parcours("requetes", 20000, LisRequete);
}
