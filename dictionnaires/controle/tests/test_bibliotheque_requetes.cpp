// The library controller's memory of what the user looked up: the recent requests (limit, order, the
// advanced-search page's rule, reruns), the requests of states and their running, the last state, the
// history saved and read back, and the clearing of all of it.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/EtatAbstrait.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <iterator>
#include <string>
#include <vector>

using essai_ouvrages::FenetreNotee;
using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;

namespace essai_bibliotheque_requetes {

UniChaine LisReglage(Prefs* prefs, const char* cle) {
    UniChaine valeur;
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &valeur));
    prefs->DonneValeur(&racine);
    return valeur;
}

void EcrisReglage(Prefs* prefs, const char* cle, UniChaine valeur) {
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &valeur));
    prefs->MetsValeur(&racine);
}

// The states the application is asked to show, with their type, string and language.
class LiensEtats : public LiensAppliDictionnaires {
public:
    LiensEtats(std::vector<std::string>& notes, Prefs* prefs) : mesNotes(notes), mesPrefs(prefs) {}
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher) override {
        mesNotes.push_back(std::to_string(etat->DonneTypeDictionnaire()) + ":" + etat->DonneChaineCourante().EnUTF8() +
                           ":" + std::to_string(etat->DonneOptionRecherche().langue) +
                           (nePasAfficher ? ":cache" : ":montre"));
    }
    Prefs* DonnePrefs() override { return mesPrefs; }

private:
    std::vector<std::string>& mesNotes;
    Prefs* mesPrefs;
};

RequeteDictionnaireImpl Requete(const std::string& texte) {
    return RequeteDictionnaireImpl(UniChaine::DepuisUTF8(texte), RequeteDictionnaireImpl::kTypeRecherche);
}

CritereRechercheAvancee::Pointeur Criteres(const char16_t* texte) {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->Remplis(UniChaine(texte), 0);
    return groupe;
}

std::vector<std::string> Chaines(const std::list<RequeteDictionnaireImpl>& requetes) {
    std::vector<std::string> chaines;
    for (const RequeteDictionnaireImpl& r : requetes)
        chaines.push_back(r.DonneChaine().EnUTF8());
    return chaines;
}

class RequetesBibliotheque : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        EnregistreEtatsDictionnaires();
        if (!PrefsLingPub::Commun()->EstLangueDisponible(kFrancais) ||
            !PrefsLingPub::Commun()->EstLangueDisponible(kAnglais))
            GTEST_SKIP() << "les deux langues sont nécessaires";
    }
    std::unique_ptr<CtrlBibliothequeImpl> Cree(IFenOuvrages* fenetre = nullptr) {
        return std::make_unique<CtrlBibliothequeImpl>(fenetre, nullptr,
                                                      std::make_unique<LiensEtats>(mesNotes, mesPrefs.get()));
    }
    void Cherche(CtrlBibliothequeImpl& bibliotheque, const char* mot, eLangue langue = kFrancais) {
        UniChaine texte = UniChaine::DepuisUTF8(mot);
        DAlerteInfo alerte;
        OptionRecherche options;
        options.langue = langue;
        ASSERT_TRUE(bibliotheque.LanceNouvelleRecherche(texte, nullptr, 17, alerte, options)) << mot;
    }

    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesNotes;
    FenetreNotee maFenetre;
};

// ---- Recent requests

TEST_F(RequetesBibliotheque, OnzeRequetesGardentLesDixDernieresEtUneEgaleRemonte) {
    auto bibliotheque = Cree();
    for (int i = 0; i < 11; ++i)
        bibliotheque->AjouteRequeteRecente(Requete("mot" + std::to_string(i)));
    std::vector<std::string> attendu;
    for (int i = 1; i < 11; ++i)
        attendu.push_back("mot" + std::to_string(i));
    EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()), attendu);

    bibliotheque->AjouteRequeteRecente(Requete("mot3"));
    attendu.erase(attendu.begin() + 2);
    attendu.push_back("mot3");
    EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()), attendu);
    // Saved at each addition, read back whole.
    EXPECT_EQ(Chaines(Cree()->DonneRequetesRecentes()), attendu);
}

// A stored list that does not read in part, or that an older program let grow: the parts that read,
// the newest ten.
TEST_F(RequetesBibliotheque, LaListeRelueGardeLesDixDernieresQuiSeLisent) {
    std::vector<UniChaine> textes;
    std::vector<std::string> attendu;
    for (int i = 0; i < 12; ++i) {
        textes.push_back(Requete("mot" + std::to_string(i)).Serialise());
        if (i >= 2)
            attendu.push_back("mot" + std::to_string(i));
        if (i == 6)
            textes.push_back(UniChaine(u"illisible"));
    }
    EcrisReglage(mesPrefs.get(), "requetesRecentes", UniChaine::Joindre(textes, u'|', true));
    auto bibliotheque = Cree();
    EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()), attendu);
}

// On the advanced-search page every edit of the criteria would be a request: a plain one is recorded
// only after criteria became current, and asking for the list records the current request first.
TEST_F(RequetesBibliotheque, PageDeRechercheNEnregistreQuUneNouvelleRecherche) {
    auto bibliotheque = Cree();
    bibliotheque->DonneOuvrages().MetsOuvrageCourant(16);
    ASSERT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 16);
    bibliotheque->AjouteRequeteRecente(Requete("chat"));
    // Asking for the list would record the current request, under the same rule.
    EXPECT_TRUE(bibliotheque->DonneRequetesRecentes().empty());

    bibliotheque->MetsRequeteCritere(Criteres(u"ch?t"));
    ASSERT_EQ(bibliotheque->DonneRequetesRecentes().size(), 1u);
    EXPECT_TRUE(bibliotheque->DonneRequetesRecentes().back().DonneCritere());
    // Recorded once: the flag went down.
    bibliotheque->AjouteRequeteRecente(Requete("chien"));
    EXPECT_EQ(bibliotheque->DonneRequetesRecentes().size(), 1u);

    bibliotheque->DonneOuvrages().MetsOuvrageCourant(17);
    bibliotheque->AjouteRequeteRecente(Requete("chien"));
    EXPECT_EQ(bibliotheque->DonneRequetesRecentes().size(), 2u);
}

TEST_F(RequetesBibliotheque, UnePositionHorsDeLaListeNeRelanceRien) {
    auto bibliotheque = Cree(&maFenetre);
    bibliotheque->AjouteRequeteRecente(Requete("chat"));
    bibliotheque->AjouteRequeteRecente(Requete("chien"));
    const UniChaine vedette = bibliotheque->DonneVedette();
    for (int position : {-1, -5, 2, 7}) {
        SCOPED_TRACE(position);
        bibliotheque->RelanceRequeteRecente(position);
        EXPECT_EQ(bibliotheque->DonneVedette(), vedette);
        EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()), (std::vector<std::string>{"chat", "chien"}));
    }
    bibliotheque->RelanceRequeteRecente(0);
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"chat"));
    EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()), (std::vector<std::string>{"chien", "chat"}));
}

// A request of the other language runs in the language shown, its string or its criteria.
TEST_F(RequetesBibliotheque, UneRequeteDeLAutreLangueEstRelanceeDansCelleAffichee) {
    auto bibliotheque = Cree(&maFenetre);
    Cherche(*bibliotheque, "maison");
    ASSERT_EQ(bibliotheque->DonneLangue(), kFrancais);
    bibliotheque->AjouteRequeteRecente(RequeteDictionnaireImpl(Criteres(u"ho?se"), kAnglais));
    bibliotheque->AjouteRequeteRecente(Requete("chat"));
    mesNotes.clear();
    bibliotheque->RelanceRequeteRecente(0);
    EXPECT_EQ(mesNotes, (std::vector<std::string>{"16:ho?se:1:montre"}));

    // The rerun one became the newest; the plain string, now the oldest, runs in French.
    ASSERT_TRUE(bibliotheque->DonneRequetesRecentes().back().DonneCritere());
    bibliotheque->RelanceRequeteRecente(0);
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"chat"));
    EXPECT_EQ(bibliotheque->DonneLangue(), kFrancais);
    bibliotheque->RelanceDerniereRequete();
    EXPECT_EQ(Chaines(bibliotheque->DonneRequetesRecentes()).back(), "chat");
}

// ---- Requests of states

TEST_F(RequetesBibliotheque, LaRequeteDUnEtatGardeLaVedetteEtSeRelance) {
    auto bibliotheque = Cree(&maFenetre);
    bibliotheque->MetsVedette(UniChaine(u"maison"));
    EtatAbstrait etat;
    etat.MetsTypeDictionnaire(2);
    etat.MetsMot(UniChaine(u"maison"));
    RequeteDictionnaireImpl requete(*bibliotheque, etat);
    EXPECT_FALSE(requete.EstPageRecherche());
    EXPECT_NE(requete.DonneTexteEtat().Cherche(UniChaine(u"maison")), -1);

    requete.Lance(bibliotheque.get());
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"maison"));
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 2);

    // Without a library nothing runs; criteria go to the application's advanced search.
    mesNotes.clear();
    RequeteDictionnaireImpl(Criteres(u"ch?t"), kFrancais).Lance(nullptr);
    EXPECT_TRUE(mesNotes.empty());
    RequeteDictionnaireImpl(Criteres(u"ch?t"), kFrancais).Lance(bibliotheque.get());
    EXPECT_EQ(mesNotes, (std::vector<std::string>{"16:ch?t:1:montre"}));
}

// ---- Last state and history

TEST_F(RequetesBibliotheque, UnEtatDeRechercheNeDevientJamaisLeDernierEtat) {
    auto bibliotheque = Cree(&maFenetre);
    Cherche(*bibliotheque, "maison");
    const boost::intrusive_ptr<EtatAbstrait> avant(bibliotheque->DonneDernierEtat(), false);
    ASSERT_TRUE(avant);
    const UniChaine texteAvant = LisReglage(mesPrefs.get(), "dernierEtatDictionnaires");
    auto* recherche = new EtatRecherche();
    bibliotheque->MemoriseDernierEtat(recherche);
    recherche->Relache();
    const boost::intrusive_ptr<EtatAbstrait> apres(bibliotheque->DonneDernierEtat(), false);
    EXPECT_EQ(apres.get(), avant.get());
    EXPECT_EQ(LisReglage(mesPrefs.get(), "dernierEtatDictionnaires"), texteAvant);
}

TEST_F(RequetesBibliotheque, LHistoriqueSauveEstReluParUnNouveauControleur) {
    {
        auto bibliotheque = Cree(&maFenetre);
        Cherche(*bibliotheque, "maison");
        Cherche(*bibliotheque, "chat");
        bibliotheque->SauvegardeNavigation();
    }
    auto relu = Cree(&maFenetre);
    EXPECT_EQ(relu->DonneOuvrages().DonneHistorique().DonneEtatsVisites().size(), 2u);
    EXPECT_EQ(relu->DonneVedette(), UniChaine(u"chat"));
    EtatAbstrait* precedent = relu->Recule();
    ASSERT_NE(precedent, nullptr);
    relu->RetablisEtat(precedent);
    EXPECT_EQ(relu->DonneVedette(), UniChaine(u"maison"));
    EXPECT_EQ(relu->NavigueVers(5), nullptr);
}

// On the advanced-search page the last state stands for the search; without one nothing is added.
TEST_F(RequetesBibliotheque, SauverSurLaPageDeRechercheAjouteLeDernierEtatSIlExiste) {
    struct Cas {
        const char* nom;
        bool dernierEtat;
        std::size_t etats;
    };
    for (const Cas& c : {Cas{"sans dernier état", false, 0}, Cas{"avec", true, 1}}) {
        SCOPED_TRACE(c.nom);
        mesPrefs->MetsEtatsHistoriqueBibliotheque({});
        EcrisReglage(mesPrefs.get(), "dernierEtatDictionnaires", UniChaine());
        auto bibliotheque = Cree();
        if (c.dernierEtat) {
            EtatAbstrait* etat = new EtatAbstrait();
            etat->MetsChaineCourante(UniChaine(u"maison"));
            etat->MetsTypeDictionnaire(17);
            bibliotheque->MemoriseDernierEtat(etat);
            etat->Relache();
        }
        bibliotheque->DonneOuvrages().MetsOuvrageCourant(16);
        bibliotheque->SauvegardeNavigation();
        const std::vector<UniChaine> etats = mesPrefs->DonneEtatsHistoriqueBibliotheque();
        ASSERT_EQ(etats.size(), c.etats);
        EXPECT_EQ(mesPrefs->DonneBibliotheque().histFleches.size(), c.etats);
        for (const UniChaine& texte : etats)
            EXPECT_NE(texte.Cherche(UniChaine(u"maison")), -1) << texte.EnUTF8();
    }
}

TEST_F(RequetesBibliotheque, EffacerLaNavigationLaisseLaPagePrincipale) {
    auto bibliotheque = Cree(&maFenetre);
    Cherche(*bibliotheque, "maison");
    bibliotheque->DonneOuvrages().MetsOuvrageCourant(2);
    Cherche(*bibliotheque, "chat");
    bibliotheque->AjouteRequeteRecente(Requete("chat"));
    bibliotheque->SauvegardeNavigation();

    // The program knows its own name as a word of the user's.
    lexivor::MotsPersonnels::Commun().Ajoute(kFrancais, UniChaine(u"Quillane"));
    bibliotheque->EffaceNavigation();
    lexivor::MotsPersonnels::Commun().Retire(kFrancais, UniChaine(u"Quillane"));
    EXPECT_TRUE(bibliotheque->DonneRequetesRecentes().empty());
    EXPECT_TRUE(LisReglage(mesPrefs.get(), "requetesRecentes").EstVide());
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 17);
    EXPECT_LE(bibliotheque->DonneOuvrages().DonneHistorique().DonneEtatsVisites().size(), 1u);
    EXPECT_LE(mesPrefs->DonneEtatsHistoriqueBibliotheque().size(), 1u);
    EXPECT_EQ(bibliotheque->DonneRequeteCourante().DonneChaine(), UniChaine(u"Quillane"));
}

TEST_F(RequetesBibliotheque, ChoisirUnOuvrageRendSaRequeteCourante) {
    auto bibliotheque = Cree(&maFenetre);
    Cherche(*bibliotheque, "maison");
    bibliotheque->ChoisisOuvrage(2);
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 2);
    EtatAbstrait etat;
    ASSERT_TRUE(bibliotheque->DonneRequeteCourante().DonneEtat(&etat));
    EXPECT_EQ(etat.DonneTypeDictionnaire(), 2u);
    EXPECT_EQ(etat.DonneChaineCourante(), UniChaine(u"maison"));

    // Shown again: the same word on the same page, no new history entry.
    const std::size_t entrees = bibliotheque->DonneOuvrages().DonneHistorique().DonneListeNavigation().size();
    bibliotheque->RechargeEtatCourant();
    EXPECT_EQ(bibliotheque->DonneVedette(), UniChaine(u"maison"));
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneTypeDictionnaireCourant(), 2);
    EXPECT_EQ(bibliotheque->DonneOuvrages().DonneHistorique().DonneListeNavigation().size(), entrees);
}

// ---- Quick advanced search

// A group of one criterion from the search menu: a word kind takes the known word typed, else the
// headword shown; a text kind the text, else the headword; any other kind keeps its default.
TEST_F(RequetesBibliotheque, UnCritereRapidePrendSaValeurDuTexteOuDeLaVedette) {
    auto bibliotheque = Cree(&maFenetre);
    struct Cas {
        const char16_t* ident;
        const char16_t* texte;
        std::string attendu; // the value's form, "(nombre) n", or "-" for none
    };
    const auto Lis = [&](const Cas& c) {
        SCOPED_TRACE(UniChaine(c.ident).EnUTF8() + " \"" + UniChaine(c.texte).EnUTF8() + "\"");
        const auto groupe = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee>(
            bibliotheque->CreeCritereRecherche(UniChaine(c.ident), UniChaine(c.texte)));
        ASSERT_TRUE(groupe);
        const auto critere = groupe->DonneNiemeCritere(UniChaine(c.ident), 0, false);
        ASSERT_TRUE(critere);
        ASSERT_EQ(groupe->Taille(), 1u);
        const ValeurRechercheAvancee& valeur =
            critere->DonneParametre(CritereSimpleRechercheAvancee::kParametreResultatAttendu);
        std::string lu = "-";
        if (valeur.DonneType() == ValeurRechercheAvancee::kNombre)
            lu = "(nombre) " + std::to_string(valeur.ValeurNombre());
        else if (!valeur.EstVide())
            lu = valeur.ValeurForme().EnUTF8();
        EXPECT_EQ(lu, c.attendu);
        if (valeur.DonneType() == ValeurRechercheAvancee::kMot) {
            // A word value names its word by an identifier the analyser reads back.
            EXPECT_TRUE(InterfaceAnalex::CreeInstance()->DecodeFragment(valeur.ValeurChaine()));
        }
    };
    // Nothing shown yet: an unknown word gives no value.
    ASSERT_TRUE(bibliotheque->DonneVedette().EstVide());
    Lis({u"Synonyme", u"xqzwvk", "-"});
    Lis({u"Synonyme", u"chat", "chat"});

    Cherche(*bibliotheque, "maison");
    for (const Cas& c : {Cas{u"Synonyme", u"chat", "chat"}, Cas{u"Synonyme", u"xqzwvk", "maison"},
                         Cas{u"Synonyme", u"", "maison"}, Cas{u"Mot", u"ch?t", "ch?t"}, Cas{u"Mot", u"", "maison"},
                         Cas{u"NombreLettres", u"12", "(nombre) 1"}, Cas{u"Categorie", u"verbe", "-"}})
        Lis(c);

    // An unknown kind: an empty group.
    const auto vide = std::dynamic_pointer_cast<CritereGroupeRechercheAvancee>(
        bibliotheque->CreeCritereRecherche(UniChaine(u"Inconnu"), UniChaine(u"chat")));
    ASSERT_TRUE(vide);
    EXPECT_EQ(vide->Taille(), 0u);

    // Searched as it is built: the advanced-search page in the language shown.
    mesNotes.clear();
    CtrlBibliothequeImpl::LanceRechercheAvancee(bibliotheque->CreeCritereRecherche(UniChaine(u"Mot"), UniChaine(u"ch?t")),
                                                kFrancais, bibliotheque->DonneLiens());
    ASSERT_EQ(mesNotes.size(), 1u);
    EXPECT_EQ(mesNotes[0].rfind("16:", 0), 0u) << mesNotes[0];
    EXPECT_NE(mesNotes[0].find("ch?t"), std::string::npos) << mesNotes[0];
}

} // namespace essai_bibliotheque_requetes
