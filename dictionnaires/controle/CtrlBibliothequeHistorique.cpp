// The library controller's recent requests, its moves in the history, the choice of a work, the
// request of a state shown, the running of a request in the library and the advanced searches it
// starts (a quick one from one criterion and a typed value).

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EtatMotInconnu.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "fondation/EtatAbstrait.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"

#include <boost/intrusive_ptr.hpp>

#include <iterator>
#include <optional>

namespace {

using D = CtrlDictionnaires;
using R = InterfaceAnalex_MotResultat;

// The holder of a state with one reference, the caller's: it lets the reference go.
boost::intrusive_ptr<EtatAbstrait> Adopte(EtatAbstrait* etat) {
    // The false argument means no reference is added. With true the count would still be one after
    // the holder is gone, and the state would leak.
    return boost::intrusive_ptr<EtatAbstrait>(etat, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The request of a state shown

RequeteDictionnaireImpl::RequeteDictionnaireImpl(CtrlBibliothequeImpl& bibliotheque, const EtatAbstrait& etat)
    : RequeteDictionnaireImpl() {
    CtrlOuvragesDictionnaires& ouvrages = bibliotheque.DonneOuvrages();
    const bool pageRecherche = etat.DonneTypeDictionnaire() == static_cast<std::uint32_t>(D::kTypeRecherche);
    // The request keeps the state as text, so it does not depend on how long the state object
    // lives.
    UniChaine texte = CtrlOuvrages::SerialiseEtat(&etat);
    // A request of an ordinary page records the headword it was made for.
    if (etat.DonneChaineCourante().EstVide() && !pageRecherche) {
        // The state received is const, so the headword is put into a second state read back from
        // the text, which is then serialised again. If the text cannot be read back, the first one
        // is kept, without a headword.
        if (const auto relu = Adopte(ouvrages.DeserialiseEtat(texte))) {
            relu->MetsChaineCourante(bibliotheque.DonneVedetteSaisie());
            texte = CtrlOuvrages::SerialiseEtat(relu.get());
        }
    }
    MetsTexteEtat(texte, pageRecherche);
}

// A request holds a word, a saved state or a criterion, tried in that order: a request with a
// string never reaches its state or its criterion. One that holds none of them does nothing.
void RequeteDictionnaireImpl::Lance(CtrlBibliotheque* controleur) {
    auto* bibliotheque = dynamic_cast<CtrlBibliothequeImpl*>(controleur);
    if (!bibliotheque)
        return;
    if (!maChaine.EstVide() || !maFormeMot.EstVide()) {
        // The lookup takes its text by reference and may clean or fill it, so it works on a copy
        // and the stored string stays as recorded.
        UniChaine chaine = maChaine;
        OptionRecherche options;
        // This flag makes LanceNouvelleRecherche open the unknown-word page whatever type is
        // passed, and skip the results kept by language.
        options.drapeaux[4] = monType == kTypeMotsProches;
        // With the language undefined, MasqueLangues opens the lookup to the languages available
        // instead of holding it to one.
        options.langue = kLangueIndefinie;
        DAlerteInfo alerte;
        bibliotheque->LanceNouvelleRecherche(chaine, DonneMotResultat(), monTypeDictionnaire, alerte, options);
    } else if (!monTexteEtat.EstVide()) {
        const auto etat = Adopte(bibliotheque->DonneOuvrages().DeserialiseEtat(monTexteEtat));
        if (!etat)
            return;
        // Only a state that lacks its word result but still has the encoded fragment needs
        // decoding. With the result in place, RetablisEtat can show that very word instead of
        // searching for the string.
        if (!etat->DonneMotResultat() && !etat->DonneFragmentEncoday().EstVide())
            etat->MetsMotResultat(DonneInterfaceAnalex().DecodeFragment(etat->DonneFragmentEncoday()));
        bibliotheque->RetablisEtat(etat.get());
    } else if (monCritere) {
        CtrlBibliothequeImpl::LanceRechercheAvancee(monCritere, maLangue, bibliotheque->DonneLiens());
    }
}

RequeteDictionnaireImpl CtrlBibliothequeImpl::RequetePourEtat(const EtatAbstrait& etat) {
    return RequeteDictionnaireImpl(*this, etat);
}

// ---------------------------------------------------------------------------------------------------
// Current request

void CtrlBibliothequeImpl::MetsRequeteChaine(const UniChaine& texte) {
    maVedette = texte;
    MetsRequete(RequeteDictionnaireImpl(texte, RequeteDictionnaireImpl::kTypeRecherche));
}

void CtrlBibliothequeImpl::MetsRequeteCritere(const CritereRechercheAvancee::Pointeur& criteres) {
    MetsRequete(RequeteDictionnaireImpl(criteres, static_cast<eLangue>(maLangue)));
}

// The request is made before the work changes. The last state the history finds for that work is
// used if there is one; otherwise a state is built from the headword, word result and language now
// shown. Without a current page nothing happens.
void CtrlBibliothequeImpl::ChoisisOuvrage(int type) {
    if (!mesOuvrages.DonneCtrlCourant())
        return;
    // The state found is not released here, unlike the one made below, whose reference belongs to
    // this method.
    if (EtatAbstrait* trouve = mesOuvrages.DonneHistorique().ChercheEtatOuvrage(type)) {
        MetsRequete(RequeteDictionnaireImpl(*this, *trouve));
    } else {
        auto nouveau = Adopte(new EtatAbstrait());
        nouveau->MetsChaineCourante(maVedette);
        nouveau->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
        // The state receives its own clone, so the controller keeps the word it shows.
        nouveau->MetsMotResultat(monMotResultat ? monMotResultat->Clone() : nullptr);
        nouveau->DonneOptionRecherche().langue = static_cast<eLangue>(maLangue);
        MetsRequete(RequeteDictionnaireImpl(*this, *nouveau));
    }
    mesOuvrages.ChangeOuvrage(type);
}

// ---------------------------------------------------------------------------------------------------
// Recent requests

const std::list<RequeteDictionnaireImpl>& CtrlBibliothequeImpl::DonneRequetesRecentes() {
    if (mesOuvrages.DonneTypeDictionnaireCourant() == D::kTypeRecherche)
        AjouteRequeteRecente(maRequeteCourante);
    return mesRequetesRecentes;
}

// The list runs from the oldest at the front to the newest at the back, without duplicates. A
// request that is not valid leaves it untouched.
void CtrlBibliothequeImpl::AjouteRequeteRecente(const RequeteDictionnaireImpl& requete) {
    if (!requete.EstValide())
        return;
    // On the advanced-search page each edit of a criterion is a request: only a new search is kept.
    if (!maNouvelleRecherche && mesOuvrages.DonneTypeDictionnaireCourant() == D::kTypeRecherche)
        return;
    // A repeated request moves to the back instead of appearing twice: with A, B, C in the list,
    // adding A gives B, C, A.
    mesRequetesRecentes.remove_if([&](const RequeteDictionnaireImpl& r) { return r == requete; });
    mesRequetesRecentes.emplace_back(requete);
    // The front holds the oldest request, so that is the one dropped when the list is over its
    // limit.
    while (mesRequetesRecentes.size() > kNbRequetesRecentes)
        mesRequetesRecentes.pop_front();
    SauvegardeRequetesRecentes();
    // The mark is used up by one addition: later edits on the advanced-search page are refused
    // until a new search sets it again.
    maNouvelleRecherche = false;
}

// Position 0 is the oldest request. A position outside the list is ignored.
void CtrlBibliothequeImpl::RelanceRequeteRecente(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= mesRequetesRecentes.size())
        return;
    // The copy is essential: AjouteRequeteRecente first removes the entry equal to its argument,
    // so a reference into the list would be dead before it is added again.
    const RequeteDictionnaireImpl copie(*std::next(mesRequetesRecentes.begin(), position));
    AjouteRequeteRecente(copie);
    // A request made in the language now in use runs as recorded. In another language only its
    // criteria or its string are taken up, as a word result or a saved state would bring the
    // former language back.
    if (copie.DonneLangue() == maLangue) {
        RequeteDictionnaireImpl(copie).Lance(this);
        return;
    }
    if (CritereRechercheAvancee::Pointeur criteres = copie.DonneCritere()) {
        LanceRechercheAvancee(criteres, maLangue, *mesLiens);
        return;
    }
    UniChaine chaine = copie.DonneChaine();
    OptionRecherche options;
    options.langue = static_cast<eLangue>(maLangue);
    DAlerteInfo alerte;
    // No word result and type 0: the text is searched afresh, and an ordinary page that is open
    // stays the one used.
    LanceNouvelleRecherche(chaine, nullptr, 0, alerte, options);
}

void CtrlBibliothequeImpl::RelanceDerniereRequete() {
    if (!mesRequetesRecentes.empty())
        RelanceRequeteRecente(static_cast<int>(mesRequetesRecentes.size()) - 1);
}

// The mark goes down too. Otherwise the next call of DonneRequetesRecentes on the advanced-search
// page could put the current request straight back.
void CtrlBibliothequeImpl::EffaceRequetesRecentes() {
    maNouvelleRecherche = false;
    mesRequetesRecentes.clear();
    SauvegardeRequetesRecentes();
}

// ---------------------------------------------------------------------------------------------------
// The history

EtatAbstrait* CtrlBibliothequeImpl::NavigueVers(int position) {
    return mesOuvrages.DonneHistorique().Navigue(position, false);
}

void CtrlBibliothequeImpl::ArchiveEtatCourant() {
    mesOuvrages.DonneHistorique().AjouteEtatCourant();
}

void CtrlBibliothequeImpl::RetireEtatVisite(EtatAbstrait* etat) {
    mesOuvrages.DonneHistorique().RetireDesEtatsVisites(etat, false);
}

// Shows the present state again without adding to the history. Recording is turned off around the
// whole work, and RetablisEtat, which saves and restores the same setting, leaves it off until the
// last line here.
void CtrlBibliothequeImpl::RechargeEtatCourant() {
    CtrlEtats& historique = mesOuvrages.DonneHistorique();
    const bool enregistrement = historique.EstEnregistrementActif();
    historique.MetsEnregistrementActif(false);
    const auto courant = Adopte(DonneEtatCourant());
    const auto* inconnu = dynamic_cast<const EtatMotInconnu*>(courant.get());
    // These pages hold more than a word, so they are shown again from their own state: the
    // advanced search with its criteria, the unknown-word page when it came from a request with
    // flag 4.
    if (mesOuvrages.DonneTypeDictionnaireCourant() == D::kTypeRecherche ||
        (inconnu && inconnu->DonneOptionRecherche().drapeaux[4])) {
        RetablisEtat(courant.get());
    } else {
        // The word shown read again from its identifier: the engine may have changed since.
        auto nouveau = Adopte(new EtatAbstrait());
        nouveau->MetsChaineCourante(maVedette);
        // An unknown word is not decoded: the state then carries the headword alone, and
        // RetablisEtat searches for it as text.
        if (monMotResultat && !monMotResultat->PossedeDrapeaux(R::kMotInconnu))
            nouveau->MetsMotResultat(monAnalyseur->DecodeFragment(monMotResultat->DonneIdentifiant()));
        RetablisEtat(nouveau.get());
    }
    historique.MetsEnregistrementActif(enregistrement);
}

// ---------------------------------------------------------------------------------------------------
// Advanced search

void CtrlBibliothequeImpl::LanceRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, int langue) {
    // For callers without a controller at hand: links with default settings serve for this one
    // call.
    LiensAppliDictionnaires application;
    LanceRechercheAvancee(criteres, langue, application);
}

void CtrlBibliothequeImpl::LanceRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, int langue,
                                                 LiensAppliDictionnaires& liens) {
    auto etat = Adopte(new EtatRecherche());
    auto* recherche = static_cast<EtatRecherche*>(etat.get());
    recherche->MetsRequete(criteres);
    // The title is drawn from the request held by the state, so the criteria must be set before
    // it.
    recherche->MetsChaineCourante(CtrlRechercheAvancee::PreteFormeAbregee(recherche->DonneRequete(), true, true));
    // One bit for each language, here a single one: language 2 would give 1 << 2, that is 4.
    recherche->DonneOptionsRequete()[rdico::BitsLanguesActives] = 1u << static_cast<unsigned>(langue);
    recherche->DonneOptionRecherche().langue = static_cast<eLangue>(langue);
    liens.AfficheEtatDictionnaires(recherche, false);
}

// Gives a group holding one criterion, with its expected result filled in where possible. The
// group is returned even when the identifier has no description or the criterion was not created,
// so the caller gets a group in each case.
CritereRechercheAvancee::Pointeur CtrlBibliothequeImpl::CreeCritereRecherche(const UniChaine& identifiant,
                                                                             const UniChaine& valeur) const {
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    groupe->AjouteCritere(identifiant);
    const DescriptionCritere* description = PreteDescriptionsCritere(identifiant);
    const auto critere = groupe->DonneNiemeCritere(identifiant, 0, false);
    if (!description || !critere)
        return groupe;
    // This is a working copy: the criterion itself changes only when MetsParametres is called at
    // the end.
    CritereSimpleRechercheAvancee::TableParametres parametres = critere->Parametres();
    switch (description->TypeResultatAttendu()) {
    case DescriptionCritere::kResultatMot: {
        const unsigned masque = MasqueLangues(static_cast<eLangue>(maLangue));
        // The analyser must turn the typed value into a word in the current language. If it
        // cannot, the headword shown is tried, and if that fails too the expected result is left
        // unset.
        std::optional<ValeurRechercheAvancee> mot = monAnalyseur->DonneValeurCritere(identifiant, valeur, masque);
        if (!mot)
            mot = monAnalyseur->DonneValeurCritere(identifiant, maVedette, masque);
        if (mot)
            parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] = *mot;
        break;
    }
    case DescriptionCritere::kResultatChaine:
        // A text criterion takes the value as typed, without asking the analyser; an empty value
        // is replaced by the headword.
        parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] =
            ValeurRechercheAvancee(valeur.EstVide() ? maVedette : valeur);
        break;
    default:
        break;
    }
    critere->MetsParametres(parametres);
    return groupe;
}
