#pragma once

// CtrlGuidesImpl: the logic of the language guides behind CtrlGuides. It knows the guide tree of each
// active language, which language the guides show, which article or search hit is current, the hits
// of the last search, the favourite articles and the navigation history, and keeps what must outlive
// the run in Prefs (group "guides", and "favoris" for the favourites). It owns no window: the window
// drives it and is told through ICtrlGuidesObserver. Main thread.
//
// A hit keeps the language of its search with it: its rule index means something only in that
// language's rule table, which may not be the current one (a hit opened in an inactive language does
// not switch the language).

#include "application/StockagesPrefs.h"
#include "application/modules/CtrlGuides.h"
#include "fondation/CtrlEtats.h"
#include "fondrel/ListeC.h"
#include "lexivor/RechercheGuidesPropositions.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ICtrlGuidesObserver;
class IListeObserver;
class Prefs;

class CtrlGuidesImpl : public CtrlGuides {
public:
    using Resultat = RechercheGuidesPropositions::Resultat;
    using PtrResultat = std::shared_ptr<Resultat>;

    // Which languages the program serves, and the interface's: the engine's and the translations' in
    // the program, a fixed answer in tests.
    struct Langues {
        std::function<unsigned()> masqueActives; // 1 << eLangue for each active language
        std::function<int()> langueInterface;
        static Langues DuProgramme();
    };

    // The history asks `proprietaire` for states (this controller when null). Without `prefs` nothing is
    // read or kept.
    CtrlGuidesImpl(SourceEtats* proprietaire, Prefs* prefs, Langues langues = Langues::DuProgramme());
    ~CtrlGuidesImpl() override;

    void MetsObservateur(ICtrlGuidesObserver* observateur);
    void MetsObservateurListe(IListeObserver* observateur);

    // ---- Language and trees
    void MetsLangue(int langue) override;
    int DonneLangue() const override { return maLangue; }
    bool EstLangueActive(int langue) const;
    const ArborescenceGuide* DonneArborescence(int langue) const override;
    const std::map<int, const ArborescenceGuide*>& DonneArborescences() const { return mesArborescences; }
    static UniChemin DonneCheminGuides(int langue);
    static UniChaine DonneTitreFenetre();

    // ---- Current article and hit
    // With a hit, the first article of its rule (0 when the rule is outside its table or lists none).
    int DonneNoArticleCourant() const;
    IdArticle DonneIdArticleCourant() const;
    // (first article of the hit's rule, current language); 0 for an empty pointer.
    IdArticle DonneIdArticlePourResultat(const PtrResultat& resultat) const;
    // The rule at that index of the current language's table; IndexHorsBorne outside it.
    const RechercheGuidesPropositions::Regle& DonneRegle(int index) const;
    // The rule at that index of a language's table; null outside it or for a language without guides.
    const RechercheGuidesPropositions::Regle* ChercheRegle(int index, int langue) const;
    // The window loads `fichier` from the guides folder when `html` is empty, shows `html` otherwise.
    void DonneContenuArticleCourant(int& noArticle, UniChaine& fichier, UniChaine& html) const;
    UniChaine DonneTitreArticle(IdArticle article) const override;
    void AfficheArticle(IdArticle article, const UniChaine& surlignage);
    void AfficheResultat(const PtrResultat& resultat, int langue);
    const PtrResultat& DonneResultatCourant() const { return monResultat; }
    int DonneLangueResultatCourant() const { return maLangueResultat; }
    const UniChaine& DonneChaineRecherchee() const { return maChaineRecherchee; }
    void MetsChaineRecherchee(const UniChaine& chaine) { maChaineRecherchee = chaine; }
    const UniChaine& DonneTexteASurligner() const { return monTexteASurligner; }
    double DonneDefilement() const { return monDefilement; }
    void MetsDefilement(double defilement) { monDefilement = defilement; }

    // ---- Search
    void ChercheArticles(const UniChaine& texte);
    void ChercheArticles(const UniChaine& texte, int langue);
    const sdd::ListeC<PtrResultat>& DonneResultats() const { return mesResultats; }
    // The order of the hits: relevance, then the greater rule text first.
    static bool VaAvant(const Resultat& a, const Resultat& b);
    static void TrieResultats(sdd::ListeC<PtrResultat>& resultats);

    // ---- Clearing
    void SupprimeDonneesNavigation() override;

    // ---- History
    EtatAbstrait* DonneEtatCourant() override;
    void EtatVisiteRetire(EtatAbstrait*) override {}
    void RetablisEtat(EtatAbstrait* etat);
    EtatAbstrait* NavigueDe(int pas);
    EtatAbstrait* NavigueArriere() { return NavigueDe(-1); }
    EtatAbstrait* NavigueAvant() { return NavigueDe(1); }
    std::vector<UniChaine> DonneTitresHistorique(int& index);
    void SauvegardeHistorique();
    void ChargeHistorique();
    CtrlEtats& DonneHistorique() { return monHistorique; }

    // ---- Favourites
    void ChargeFavoris();
    void SauvegardeFavoris();
    void AjouteAuxFavoris(IdArticle article);
    void RetireDesFavoris(IdArticle article) override;
    void BasculeFavori(IdArticle article);
    bool EstFavori(IdArticle article) const;
    const std::vector<IdArticle>& DonneFavoris() const override { return mesFavoris; }

private:
    const RechercheGuidesPropositions* DonneRecherche(int langue) const;
    void ChoisisLangue();
    // Writes the visited states and the arrows' positions into the settings as they stand.
    void EcritHistorique();
    void MemoriseDernierArticle(IdArticle article);
    void MetsSurRecherche(bool surRecherche);
    void PrevientListe();

    Prefs* monPrefs;
    Langues mesLangues;
    std::optional<StockageHistoriquePrefs> monStockage;
    int monNoArticle = 0;
    PtrResultat monResultat;
    int maLangueResultat = 0;
    double monDefilement = 0;
    UniChaine maChaineRecherchee;
    UniChaine monTexteASurligner;
    CtrlEtats monHistorique;
    sdd::ListeC<PtrResultat> mesResultats;
    std::unique_ptr<ICtrlGuidesObserver> monObservateur;
    std::map<int, const ArborescenceGuide*> mesArborescences;
    int maLangue = 0;
    std::vector<IdArticle> mesFavoris;
    std::unique_ptr<IListeObserver> monObservateurListe;
};
