// The conjugation page's navigation state: its options and selection saved and read back (through the
// states' XML text), option texts that restore nothing or skip a value, and equivalence.

#include "dictionnaires/controle/EtatConjugaison.h"

#include "fondation/SerialisationEtat.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lexivor;
using Options = std::vector<std::pair<UniChaine, unsigned>>;

OptionsConjugaison Table(const Options& options) {
    OptionsConjugaison t;
    for (const auto& [nom, valeur] : options)
        t[nom] = valeur;
    return t;
}

TEST(EtatConjugaison, SesOptionsEtSaSelectionReviennentDuTexteSauve) {
    EtatConjugaison etat;
    etat.MetsTypeDictionnaire(13);
    etat.MetsMot(UniChaine(u"aimer"));
    etat.MetsSelection(65535);
    const OptionsConjugaison options = Table({{kOptionConjugaisonVariantePhonetique, 1},
                                              {kOptionConjugaisonAfficherPhonetique, 1},
                                              {kOptionConjugaisonMasqueOptionAccordAvecAvoir, 4000000000u}});
    etat.MetsOptions(options);

    boost::property_tree::ptree arbre;
    etat.Sauvegarde(arbre);
    // In name order, values in decimal.
    EXPECT_EQ(arbre.get<std::string>("EtatConjugaison.OptionsConjugaison"),
              "afficherPhonetique|1|masqueAccordAvecAvoir|4000000000|variantePhonetique|1");

    boost::intrusive_ptr<EtatAbstrait> relu(
        DeserialiseEtatUTF8(SerialiseEtatUTF8(etat), [](int) -> EtatAbstrait* { return new EtatConjugaison(); }),
        false);
    const auto* conjugaison = dynamic_cast<const EtatConjugaison*>(relu.get());
    ASSERT_NE(conjugaison, nullptr);
    EXPECT_TRUE(OptionsSontEquivalentes(conjugaison->DonneOptions(), options));
    EXPECT_EQ(conjugaison->DonneSelection(), 65535);
    EXPECT_EQ(conjugaison->DonneMot().EnUTF8(), "aimer");
    EXPECT_TRUE(conjugaison->EstEquivalent(etat));
}

TEST(EtatConjugaison, TextesDOptionsLus) {
    struct Cas {
        const char* texte;
        Options attendues;
    };
    const Options avant{{kOptionConjugaisonAuxiliaireAvecFocus, 2}};
    const Cas cas[] = {
        // Three pieces (name, value, name): nothing restored, the options as they were.
        {"afficherPhonetique|1|variantePhonetique", avant},
        {"", avant},
        {"estFormePronominale|1|auxiliaireAvecFocus|7",
         {{kOptionConjugaisonEstFormePronominale, 1}, {kOptionConjugaisonAuxiliaireAvecFocus, 7}}},
        // Values are unsigned: a negative, a number followed by letters, one beyond 32 bits or an empty
        // value names nothing (atoi would have made them 4294967295, 12, 0 and 0).
        {"estFormePronominale|-1|afficherPhonetique|1", {{kOptionConjugaisonAuxiliaireAvecFocus, 2},
                                                        {kOptionConjugaisonAfficherPhonetique, 1}}},
        {"estFormePronominale|12abc|variantePhonetique|4294967296|auxiliaireCourant|", avant},
        {"masqueAccordAvecEtre|4294967295", {{kOptionConjugaisonAuxiliaireAvecFocus, 2},
                                             {kOptionConjugaisonMasqueOptionAccordAvecEtre, 4294967295u}}},
    };
    for (const Cas& c : cas) {
        EtatConjugaison etat;
        etat.MetsOptions(Table(avant));
        boost::property_tree::ptree arbre;
        if (*c.texte)
            arbre.put("EtatConjugaison.OptionsConjugaison", c.texte);
        etat.Charge(arbre);
        EXPECT_TRUE(OptionsSontEquivalentes(etat.DonneOptions(), Table(c.attendues))) << c.texte;
    }
}

TEST(EtatConjugaison, MemeMotAutresOptionsNonEquivalents) {
    EtatConjugaison a, b;
    for (EtatConjugaison* e : {&a, &b}) {
        e->MetsTypeDictionnaire(13);
        e->MetsMot(UniChaine(u"lever"));
        e->MetsChaineCourante(UniChaine(u"lever"));
    }
    a.MetsOptions(Table({{kOptionConjugaisonEstFormePronominale, 1}}));
    EXPECT_FALSE(a.EstEquivalent(b));
    EXPECT_FALSE(b.EstEquivalent(a));
    b.MetsOptions(a.DonneOptions());
    EXPECT_TRUE(a.EstEquivalent(b));
    // A copy carries the options; a state of another class is never equivalent.
    const EtatConjugaison copie(a);
    EXPECT_TRUE(copie.EstEquivalent(a));
    EtatAbstrait autre;
    autre.MetsTypeDictionnaire(13);
    autre.MetsMot(UniChaine(u"lever"));
    autre.MetsChaineCourante(UniChaine(u"lever"));
    EXPECT_FALSE(a.EstEquivalent(autre));
}

} // namespace
