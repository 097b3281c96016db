// The favourites of the dictionaries: the favourite word's text forms (current, older, unusable), its
// columns and menu text, and the library controller's list: its settings and their migration, adding,
// removing and toggling, the observer, the current lookup made a favourite and run again.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/MotFavori.h"
#include "fondation/IListeObserver.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;

namespace essai_favoris {

RequeteDictionnaireImpl Requete(const char* texte, int type = RequeteDictionnaireImpl::kTypeRecherche) {
    return RequeteDictionnaireImpl(UniChaine::DepuisUTF8(texte), type);
}

// The language and the work have defaults because equality between favourites ignores them; tests
// that need equal but distinguishable favourites change only those two.
std::shared_ptr<IFavori> Favori(const char* texte, int langue = kFrancais, const char* ouvrage = "Définitions") {
    return std::make_shared<MotFavori>(Requete(texte), UniChaine::DepuisUTF8(ouvrage), langue);
}

// The cast to a reference throws std::bad_cast for another kind of favourite, which fails the test
// at once. The pointer must not be null.
const MotFavori& Mot(const std::shared_ptr<IFavori>& favori) {
    return dynamic_cast<const MotFavori&>(*favori);
}

// A favourite of another kind: every operation of the library refuses it.
class AutreFavori : public IFavori {
public:
    // Answering true to each comparison makes the refusals meaningful: a library that relied on
    // EstEgal would find this object equal to whatever is in its list.
    bool EstEgal(const std::shared_ptr<IFavori>&) const override { return true; }
    std::shared_ptr<IFavori> Clone() const override { return std::make_shared<AutreFavori>(); }
    UniChaine DonneTexteColonne(int) const override { return UniChaine(u"autre"); }
};

// ---- The favourite word

// The request's own text form holds "|", and so may the work name: both come back whole.
TEST(MotFavori, UnTexteContenantDesBarresRevientEntier) {
    RequeteDictionnaireImpl requete = Requete("chat");
    requete.MetsTexteEtat(UniChaine(u"<etat mot=\"a|b\"/>"), false);
    requete.MetsTypeDictionnaire(2);
    const MotFavori favori(requete, UniChaine(u"Synonymes | antonymes"), kAnglais);
    // Checks the premise: without a bar inside the request's own text, the round trip would say
    // nothing about escaping.
    ASSERT_NE(requete.Serialise().Cherche(UniChaine(u"|")), -1);

    const std::shared_ptr<IFavori> relu = MotFavori::Deserialise(favori.Serialise(), nullptr);
    ASSERT_TRUE(relu);
    EXPECT_TRUE(Mot(relu) == favori);
    EXPECT_EQ(Mot(relu).DonneRequete().Serialise(), requete.Serialise());
    EXPECT_EQ(Mot(relu).DonneRequete().DonneTexteEtat(), requete.DonneTexteEtat());
    EXPECT_EQ(Mot(relu).DonneNomOuvrage(), UniChaine(u"Synonymes | antonymes"));
    EXPECT_EQ(Mot(relu).DonneLangue(), kAnglais);
    // Writing the favourite read back gives the same text, so repeated loading and saving does not
    // alter a stored entry or add escapes to it.
    EXPECT_EQ(Mot(relu).Serialise(), favori.Serialise());
}

TEST(MotFavori, FormesTextuellesSelonLeNombreDElements) {
    const UniChaine requete = Requete("chat").Serialise();
    // Joining with escapes keeps the bars inside the request from counting as separators, so the
    // number of elements is exactly the number given here.
    auto joint = [](std::vector<UniChaine> elements) { return UniChaine::Joindre(elements, u'|', true); };
    struct Cas {
        const char* nom;
        UniChaine texte;
        std::optional<int> langue; // none: no favourite
        const char* ouvrage;
    };
    // Three elements are request, work and language, where "2" reads as kAnglais. Two have no
    // language and fall back to French. Zero, one, four or five elements give no favourite at all,
    // rather than one filled in part.
    const Cas cas[] = {
        {"trois", joint({requete, UniChaine(u"Définitions"), UniChaine(u"2")}), kAnglais, "Définitions"},
        {"deux", joint({requete, UniChaine(u"Synonymes")}), kFrancais, "Synonymes"},
        {"vide", UniChaine(), std::nullopt, ""},
        {"un", joint({requete}), std::nullopt, ""},
        {"quatre", joint({requete, UniChaine(u"a"), UniChaine(u"1"), UniChaine(u"x")}), std::nullopt, ""},
        {"cinq", joint({requete, UniChaine(u"a"), UniChaine(u"1"), UniChaine(u"x"), UniChaine(u"y")}), std::nullopt, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::shared_ptr<IFavori> favori = MotFavori::Deserialise(c.texte, nullptr);
        // Ties the two outcomes together: a favourite must exist exactly when the row names a
        // language. The rows without one then have nothing more to check.
        ASSERT_EQ(favori != nullptr, c.langue.has_value());
        if (!favori)
            continue;
        EXPECT_EQ(Mot(favori).DonneRequete().DonneChaine(), UniChaine(u"chat"));
        EXPECT_EQ(Mot(favori).DonneLangue(), *c.langue);
        EXPECT_EQ(Mot(favori).DonneNomOuvrage(), UniChaine::DepuisUTF8(c.ouvrage));
    }
}

// The oldest form names criteria (with their language from the eighth element on) or a word.
TEST(MotFavori, LaFormeAncienneDeCriteresGardeLeurLangue) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(u"ch?t"), 0);
    const UniChaine criteres = groupe->SerialiseEnChaine();
    // An empty text would leave element 5 blank, and the form would hold no criteria to test.
    ASSERT_FALSE(criteres.EstVide());
    for (const bool avecLangue : {false, true}) {
        // Seven elements, counted from zero: the work's name is number 4 and the criteria number
        // 5. The optional eighth, "2", is the language of the criteria.
        std::vector<UniChaine> elements{UniChaine(), UniChaine(), UniChaine(u"0"), UniChaine(u"0"),
                                        UniChaine(u"Recherche avancée"), criteres, UniChaine()};
        if (avecLangue)
            elements.push_back(UniChaine(u"2"));
        const std::shared_ptr<IFavori> favori = MotFavori::Deserialise(UniChaine::Joindre(elements, u'|', true), nullptr);
        ASSERT_TRUE(favori);
        EXPECT_TRUE(Mot(favori).DonneRequete().DonneCritere());
        EXPECT_EQ(Mot(favori).DonneRequete().DonneLangue(), avecLangue ? kAnglais : kLangueIndefinie);
        // The eighth element sets the language of the request only; the favourite itself is French
        // with or without it.
        EXPECT_EQ(Mot(favori).DonneLangue(), kFrancais);
        EXPECT_EQ(Mot(favori).DonneNomOuvrage(), UniChaine(u"Recherche avancée"));
    }
}

TEST(MotFavori, ColonnesEtEgalite) {
    const std::shared_ptr<IFavori> favori = Favori("chat");
    EXPECT_EQ(favori->DonneTexteColonne(0), UniChaine(u"chat"));
    EXPECT_EQ(favori->DonneTexteColonne(2), UniChaine(u"Définitions"));
    // The columns run from 0 to 2; an index on either side gives an empty text instead of an
    // error.
    EXPECT_TRUE(favori->DonneTexteColonne(3).EstVide());
    EXPECT_TRUE(favori->DonneTexteColonne(-1).EstVide());
    // Equal requests, whatever the work and language; never null nor another kind.
    EXPECT_TRUE(favori->EstEgal(Favori("chat", kAnglais, "Synonymes")));
    EXPECT_FALSE(favori->EstEgal(Favori("chien")));
    EXPECT_FALSE(favori->EstEgal(nullptr));
    EXPECT_FALSE(favori->EstEgal(std::make_shared<AutreFavori>()));
    const std::shared_ptr<IFavori> copie = favori->Clone();
    EXPECT_NE(copie, favori);
    EXPECT_TRUE(favori->EstEgal(copie));
}

TEST(MotFavori, TexteDuMenu) {
    // Close words: the displayed title alone, neither category nor work.
    const MotFavori proches(Requete("chat", RequeteDictionnaireImpl::kTypeMotsProches), UniChaine(u"Définitions"),
                            kFrancais);
    EXPECT_EQ(proches.DonneTitreMenu(), proches.DonneRequete().DonneTitreAffiche());
    EXPECT_EQ(proches.DonneTitreMenu().Cherche(UniChaine(u"Définitions")), -1);
    // A search: its work after a dash; criteria bring their category after a comma and a no-break space.
    EXPECT_EQ(Mot(Favori("chat")).DonneTitreMenu(), UniChaine(u"chat - Définitions"));
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(u"ch?t"), 0);
    // With an empty work name, the expected menu text stops at the category, with no dash after
    // it.
    const MotFavori criteres(RequeteDictionnaireImpl(groupe, kFrancais), UniChaine(), kFrancais);
    const UniChaine categorie = criteres.DonneRequete().DonneCategorie();
    // An empty category would make the next comparison pass or fail without testing how it is
    // joined to the title.
    ASSERT_FALSE(categorie.EstVide());
    EXPECT_EQ(criteres.DonneTitreMenu(), criteres.DonneRequete().DonneTitreAffiche() + UniChaine(u",\u00A0") + categorie);
}

// ---- The library's list

class ObservateurCompte : public IListeObserver {
public:
    // The counters belong to the test and are held by reference, because the destruction must
    // still be readable once the observer is gone. They have to outlive it.
    ObservateurCompte(int& changements, int& destructions) : mesChangements(changements), mesDestructions(destructions) {}
    ~ObservateurCompte() override { ++mesDestructions; }
    void ListeAChange() override { ++mesChangements; }

private:
    int& mesChangements;
    int& mesDestructions;
};

class FavorisBibliotheque : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        // The states are registered after the engine's own setup and before a test creates its
        // first library.
        EnregistreEtatsDictionnaires();
    }
    std::unique_ptr<CtrlBibliothequeImpl> Cree(IFenOuvrages* fenetre = nullptr) {
        // Each library made in a test gets the same preferences, so calling Cree a second time
        // acts like a restart that reads what the first one stored. The window is a plain pointer,
        // hence a member of the fixture that outlives the library.
        return std::make_unique<CtrlBibliothequeImpl>(fenetre, nullptr, std::make_unique<LiensNotes>(mesAppels, mesPrefs.get()));
    }
    // The stored list of a key of "favoris"; none when the key is absent.
    std::optional<std::vector<UniChaine>> Stocke(const char* cle) {
        std::vector<UniChaine> textes;
        Adaptateur1 racine{UniChaine()};
        // AjouteEnfant returns the added node, so the chain builds root, "favoris", then the key.
        // The leaf keeps the address of the vector, which DonneValeur fills in place.
        racine.AjouteEnfant(new Adaptateur1(UniChaine("favoris")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &textes));
        // A missing key gives no value, distinct from a key that holds an empty list; the
        // migration tests depend on the difference.
        if (!mesPrefs->DonneValeur(&racine))
            return std::nullopt;
        return textes;
    }
    // The list is taken by value because the adapter needs the address of a modifiable vector;
    // this one lives until MetsValeur has returned.
    void Stocke(const char* cle, std::vector<UniChaine> textes) {
        Adaptateur1 racine{UniChaine()};
        racine.AjouteEnfant(new Adaptateur1(UniChaine("favoris")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &textes));
        mesPrefs->MetsValeur(&racine);
    }

    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    FenetreNotee maFenetre;
};

TEST_F(FavorisBibliotheque, LAncienneCleEstLueEtReecriteSousLaNouvelle) {
    const std::vector<UniChaine> anciens{Mot(Favori("chat")).Serialise(), Mot(Favori("chien", kAnglais)).Serialise()};
    Stocke("motsFavoris", anciens);
    // The older key is read when the new one is absent, so the test has to start without it.
    ASSERT_FALSE(Stocke("motsFavoris2"));
    auto bibliotheque = Cree();
    ASSERT_EQ(bibliotheque->DonneFavoris().size(), 2u);
    EXPECT_EQ(Mot(bibliotheque->DonneFavoris()[1]).DonneLangue(), kAnglais);
    // Creating the library is enough to migrate: the texts are under the new key, unchanged and in
    // the same order, before any favourite is added.
    EXPECT_EQ(Stocke("motsFavoris2"), anciens);
    // Read from the new key from now on, the older one left as it was.
    Stocke("motsFavoris", {});
    EXPECT_EQ(Cree()->DonneFavoris().size(), 2u);
}

TEST_F(FavorisBibliotheque, SansAucuneCleUneListeVideEstEcrite) {
    auto bibliotheque = Cree();
    EXPECT_TRUE(bibliotheque->DonneFavoris().empty());
    // An absent key would compare unequal to an empty vector, so this proves that the key was
    // written and not merely that the list is empty.
    EXPECT_EQ(Stocke("motsFavoris2"), std::vector<UniChaine>());
}

TEST_F(FavorisBibliotheque, UnFavoriIllisibleEstIgnoreAvecUnMessage) {
    // The middle text has a single element, which gives no favourite. Its neighbours must both be
    // kept, in their order.
    Stocke("motsFavoris2", {Mot(Favori("chat")).Serialise(), UniChaine(u"illisible"), Mot(Favori("chien")).Serialise()});
    ::testing::internal::CaptureStderr();
    // The list is read while the library is created, so the capture of the error stream has to be
    // open before this line.
    auto bibliotheque = Cree();
    const std::string erreurs = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(bibliotheque->DonneFavoris().size(), 2u);
    EXPECT_EQ(bibliotheque->DonneFavoris()[0]->DonneTexteColonne(0), UniChaine(u"chat"));
    EXPECT_EQ(bibliotheque->DonneFavoris()[1]->DonneTexteColonne(0), UniChaine(u"chien"));
    // The message quotes the text that was refused, so the entry at fault can be identified.
    EXPECT_NE(erreurs.find("illisible"), std::string::npos) << erreurs;
}

TEST_F(FavorisBibliotheque, AjouterRetirerEtBasculer) {
    auto bibliotheque = Cree();
    int changements = 0, destructions = 0;
    // The library takes ownership of the observer, so the test does not delete it.
    bibliotheque->MetsObservateur(new ObservateurCompte(changements, destructions));

    // The same object twice: appended once.
    const std::shared_ptr<IFavori> premier = bibliotheque->CreeFavoriCourant();
    EXPECT_TRUE(bibliotheque->AjouteFavori(premier));
    // The refusal rests on identity, not equality: the same pointer is turned away while an equal
    // favourite, just below, is accepted.
    EXPECT_FALSE(bibliotheque->AjouteFavori(premier));
    // An equal favourite made separately: appended too.
    const std::shared_ptr<IFavori> second = bibliotheque->CreeFavoriCourant();
    EXPECT_TRUE(bibliotheque->AjouteFavori(second));
    EXPECT_EQ(bibliotheque->DonneFavoris(), (std::vector<std::shared_ptr<IFavori>>{premier, second}));
    EXPECT_TRUE(bibliotheque->EstFavori(second));
    // Two additions succeeded and one was refused; the refused one did not notify.
    EXPECT_EQ(changements, 2);
    // The stored list follows each change at once, without waiting for the library to be closed.
    EXPECT_EQ(Stocke("motsFavoris2")->size(), 2u);

    // Toggling the second removes the first equal entry: the first.
    bibliotheque->BasculeFavori(second);
    EXPECT_EQ(bibliotheque->DonneFavoris(), (std::vector<std::shared_ptr<IFavori>>{second}));
    // Toggling again removes the last; once more appends a copy.
    bibliotheque->BasculeFavori(second);
    EXPECT_TRUE(bibliotheque->DonneFavoris().empty());
    bibliotheque->BasculeFavori(second);
    ASSERT_EQ(bibliotheque->DonneFavoris().size(), 1u);
    // Toggling stores a clone, whereas AjouteFavori keeps the very object it receives, as the
    // comparison of pointers above shows.
    EXPECT_NE(bibliotheque->DonneFavoris()[0], second);
    // Two additions and three toggles make five notifications, one for each change of the list.
    EXPECT_EQ(changements, 5);
    EXPECT_EQ(Stocke("motsFavoris2")->size(), 1u);

    // Null and other kinds: refused, nothing changes nor is told.
    const std::shared_ptr<IFavori> autre = std::make_shared<AutreFavori>();
    // The list holds one entry at this point, so the other kind of favourite, which claims to
    // equal everything, would be found or would remove that entry if its type were not checked
    // first.
    for (const std::shared_ptr<IFavori>& refuse : {std::shared_ptr<IFavori>(), autre}) {
        EXPECT_FALSE(bibliotheque->AjouteFavori(refuse));
        EXPECT_FALSE(bibliotheque->EstFavori(refuse));
        EXPECT_FALSE(bibliotheque->RetireFavori(refuse));
        bibliotheque->BasculeFavori(refuse);
    }
    EXPECT_EQ(bibliotheque->DonneFavoris().size(), 1u);
    EXPECT_EQ(changements, 5);

    // A new observer deletes the previous one.
    bibliotheque->MetsObservateur(nullptr);
    // The counters are declared after the library and so disappear before it. Detaching the
    // observer here also keeps it from counting into them when the library is destroyed.
    EXPECT_EQ(destructions, 1);
}

// Between equal favourites, RetireFavori takes the first; the removal by identity takes the one given.
TEST_F(FavorisBibliotheque, RetirerLePremierEgalOuLObjetLuiMeme) {
    auto bibliotheque = Cree();
    const std::shared_ptr<IFavori> francais = Favori("chat", kFrancais);
    const std::shared_ptr<IFavori> anglais = Favori("chat", kAnglais);
    const std::shared_ptr<IFavori> chien = Favori("chien");
    for (const auto& f : {francais, chien, anglais})
        ASSERT_TRUE(bibliotheque->AjouteFavori(f));

    // The list is French chat, chien, English chat. A new French chat equals both of the others
    // called chat, and the first goes, leaving chien and the English one.
    EXPECT_TRUE(bibliotheque->RetireFavori(Favori("chat")));
    // Vectors of shared pointers compare by address, so this tells the two equal favourites apart.
    EXPECT_EQ(bibliotheque->DonneFavoris(), (std::vector<std::shared_ptr<IFavori>>{chien, anglais}));
    EXPECT_FALSE(bibliotheque->RetireFavori(Favori("loup")));

    // The French chat now comes last, after its English equal. RetireFavori would take the English
    // one, so removing the French one proves that the search is by identity.
    ASSERT_TRUE(bibliotheque->AjouteFavori(francais));
    EXPECT_TRUE(bibliotheque->RetireObjetFavori(francais));
    EXPECT_EQ(bibliotheque->DonneFavoris(), (std::vector<std::shared_ptr<IFavori>>{chien, anglais}));
    // An equal object that is not in the list is not removed.
    EXPECT_FALSE(bibliotheque->RetireObjetFavori(Favori("chien")));
    EXPECT_FALSE(bibliotheque->RetireObjetFavori(nullptr));
    EXPECT_EQ(bibliotheque->DonneFavoris().size(), 2u);
}

TEST_F(FavorisBibliotheque, TitresDesColonnes) {
    auto bibliotheque = Cree();
    // The titles cover the same indexes 0 to 2 as DonneTexteColonne, and index 3 gives an empty
    // text in both.
    EXPECT_EQ(bibliotheque->DonneNbColonnes(), 3);
    EXPECT_EQ(bibliotheque->DonneTitreColonne(0), UniChaine(u"Favori"));
    EXPECT_EQ(bibliotheque->DonneTitreColonne(1), UniChaine(u"Catégorie"));
    EXPECT_EQ(bibliotheque->DonneTitreColonne(2), UniChaine(u"Ouvrage"));
    EXPECT_TRUE(bibliotheque->DonneTitreColonne(3).EstVide());
}

// The lookup shown becomes a favourite with its work and language, and runs again from it.
TEST_F(FavorisBibliotheque, LaRechercheCouranteDevientUnFavoriQuiSeRelance) {
    // The lookups below need the French data; where it is not available, the test is skipped
    // rather than failed.
    if (!PrefsLingPub::Commun()->EstLangueDisponible(kFrancais))
        GTEST_SKIP() << "le français est nécessaire";
    auto bibliotheque = Cree(&maFenetre);
    UniChaine texte(u"maison");
    DAlerteInfo alerte;
    OptionRecherche options;
    options.langue = kFrancais;
    ASSERT_TRUE(bibliotheque->LanceNouvelleRecherche(texte, nullptr, CtrlDictionnaires::kTypeSynonymes, alerte, options));
    EXPECT_TRUE(bibliotheque->PeutAjouterAuxFavoris());

    const std::shared_ptr<IFavori> favori = bibliotheque->CreeFavoriCourant();
    const MotFavori& mot = Mot(favori);
    EXPECT_EQ(mot.DonneRequete().DonneTypeDictionnaire(), CtrlDictionnaires::kTypeSynonymes);
    // The favourite takes the work's name from the controller that is current when it is created,
    // so it has to be compared before another lookup changes that controller.
    EXPECT_EQ(mot.DonneNomOuvrage(), bibliotheque->DonneOuvrages().DonneCtrlCourant()->DonneNomOuvrage(-1));
    EXPECT_EQ(mot.DonneLangue(), bibliotheque->DonneLangue());
    // Creating the favourite of the current lookup does not add it to the list; that takes a
    // separate call to AjouteFavori.
    EXPECT_TRUE(bibliotheque->DonneFavoris().empty());

    UniChaine autre(u"jardin");
    // A second lookup, with another word and another dictionary, moves the library away from
    // "maison". The headword found after ConsulteFavori can then only come from the favourite.
    ASSERT_TRUE(bibliotheque->LanceNouvelleRecherche(autre, nullptr, CtrlDictionnaires::kTypeDefinitions, alerte, options));
    CtrlBibliothequeImpl::ConsulteFavori(bibliotheque.get(), favori);
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"maison"));
    // Another kind of favourite runs nothing.
    CtrlBibliothequeImpl::ConsulteFavori(bibliotheque.get(), std::make_shared<AutreFavori>());
    // The headword must remain that of the previous lookup: the refused favourite neither runs a
    // search nor clears the page.
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"maison"));
}

TEST_F(FavorisBibliotheque, LesMotsProchesPeuventToujoursDevenirFavoris) {
    auto bibliotheque = Cree();
    // The text is the same in both requests, so the type alone decides: close words can be added
    // without any lookup having been run, while the plain search for this text cannot.
    bibliotheque->MetsRequete(Requete("zzxq", RequeteDictionnaireImpl::kTypeMotsProches));
    EXPECT_TRUE(bibliotheque->PeutAjouterAuxFavoris());
    bibliotheque->MetsRequete(Requete("zzxq"));
    EXPECT_FALSE(bibliotheque->PeutAjouterAuxFavoris());
}

} // namespace essai_favoris
