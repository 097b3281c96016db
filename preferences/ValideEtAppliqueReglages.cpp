#include "preferences/ValideEtAppliqueReglages.h"

#include "application/Appli.h"
#include "application/FenAlerte.h"
#include "application/HoteAppli.h"
#include "application/Prefs.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "application/StockPreferences.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "preferences/ContexteInterfacePreferences.h"
#include "preferences/PanneauPreferencesMaison.h"
#include "preferences/ReceveurLangueAffichageAChangay.h"
#include "lexivor/ReglagesLinguistiques.h"

void MontreAlerteSurFenetre(QWidget* fenetre, const DAlerteInfo& info) {
    FenAlerte parent(fenetre);
    if (Appli* appli = Appli::DonneAppli())
        appli->MontreAlerte(&parent, info);
    else
        DAlerteDeleguay::DAlerteParDeleguay(info);
}

ReglagesQuillane* DonneReglagesActifs() {
    Appli* appli = Appli::DonneAppli();
    Prefs* prefs = appli ? appli->DonnePrefs() : nullptr;
    if (prefs && prefs->DonneReglages())
        return prefs->DonneReglages();
    return ReglagesQuillane::DonneReglagesQuillane();
}

namespace {

void MontreAlerte(ContexteInterfacePreferences& contexte, const DAlerteInfo& info) {
    MontreAlerteSurFenetre(contexte.window(), info);
}

bool Different(const ReglagesQuillane& a, const ReglagesQuillane& b, const char* cle) {
    const Reglage* x = a.ChercheReglage(cle);
    const Reglage* y = b.ChercheReglage(cle);
    if (!x || !y)
        return x != y;
    return !x->Egal(*y);
}

// What the edits change in the look of the open windows (compared before the active set changes).
struct ChangementsApparence {
    bool soulignes = false;
    bool surlignes = false;
    bool polices = false;
    bool complements = false;
    bool UnSeul() const { return soulignes || surlignes || polices || complements; }
};

ChangementsApparence CompareApparence(const ReglagesQuillane& edites, const ReglagesQuillane& actifs) {
    ChangementsApparence c;
    const Reglage* s1 = edites.ChercheReglage(ReglagesQuillane::kCleCouleurSoulignes);
    const Reglage* s2 = actifs.ChercheReglage(ReglagesQuillane::kCleCouleurSoulignes);
    c.soulignes = s1 && s2 && s1->DonneValeurEntier() != s2->DonneValeurEntier();
    c.surlignes = Different(edites, actifs, ReglagesQuillane::kCleCouleurSurlignes) ||
                  Different(edites, actifs, ReglagesQuillane::kCleCouleurSurlignesSecondaires);
    c.polices = Different(edites, actifs, ReglagesQuillane::kClePoliceCorrecteur) ||
                Different(edites, actifs, ReglagesQuillane::kClePoliceDictionnaires) ||
                Different(edites, actifs, ReglagesQuillane::kClePoliceGuides);
    c.complements = edites.ComplementsDeRechercheOntChange(actifs);
    return c;
}

sdd::Valeur SerialiseTout(const ReglagesQuillane& reglages) {
    sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
    reglages.Serialise(dictionnaire, eFiltreReglagesUtilisateur);
    reglages.Serialise(dictionnaire, eFiltreReglagesVerrouillays);
    return dictionnaire;
}

// The agent reads whether to show its menu-bar icon from its own domain.
void EcritSansMenu(const ReglagesQuillane& edites) {
    const Reglage* fiole = edites.ChercheReglage(ReglagesQuillane::kCleAfficherFiole);
    if (!fiole)
        return;
    StockPreferences agent(kDomaineAgentQuillane);
    agent.Mets(UniChaine("SansMenu"), sdd::Valeur(!fiole->DonneValeurBooleen()));
    agent.Synchronise();
}

void Applique(ContexteInterfacePreferences& contexte, bool appliquerMaintenant, bool ajusterFenetres,
              const CompletionReglages& completion) {
    Appli* appli = Appli::DonneAppli();
    Prefs* prefs = appli ? appli->DonnePrefs() : nullptr;
    ReglagesQuillane* actifs = DonneReglagesActifs();
    ReglagesQuillane* edites = contexte.reglages();

    // 1–2. The house panes write their own data.
    bool motsTusOntChange = false;
    if (PanneauxMaison* maison = contexte.panneauxMaison()) {
        if (auto it = maison->find("MotsIgnores"); it != maison->end() && it->second)
            motsTusOntChange = it->second->motsTusOntChangay();
        for (auto& [nom, panneau] : *maison) {
            if (panneau)
                panneau->sauvegarderPreferences();
        }
    }

    // 3. The change mask.
    unsigned masque = 0;
    if (contexte.estContextuel()) {
        if (Reglage* panneau = contexte.panneau())
            masque = panneau->DonneImpactHierarchique();
    } else if (edites && prefs) {
        masque = static_cast<unsigned>(prefs->CalculeChangementsReglages(*edites, motsTusOntChange));
    }

    // 4. A change that no flag describes (a setting of impact 0) is still a change of the user's
    // settings: it is loaded and saved, only the side effects outside the settings are skipped.
    if (masque == 0) {
        const bool aSauver =
            edites ? !(SerialiseTout(*edites) == SerialiseTout(*actifs)) : contexte.panneau() != nullptr;
        if (!aSauver) {
            if (completion)
                completion();
            return;
        }
    }

    // 5. Nothing ends an idle program here: the mail-check flag has nothing to hold back.
    // 6. The agent's menu-bar icon.
    if ((masque & kMasqueFioleAgent) && edites) {
        EcritSansMenu(*edites);
        // An agent that is not running reads its domain when it starts: only a failed send is logged.
        if (appli) {
            const int code = appli->EnvoieReouvertureAgent(false);
            if (code != 0 && code != kReouvertureAgentAbsent)
                std::fprintf(stderr, "kAEReopenApplication com.tolvane.AgentQuillane: %d\n", code);
        }
    }

    // 7.
    const ChangementsApparence apparence =
        edites && actifs ? CompareApparence(*edites, *actifs) : ChangementsApparence();

    // 8. The edits become the active settings.
    sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
    if (edites) {
        dictionnaire = SerialiseTout(*edites);
    } else if (Reglage* panneau = contexte.panneau()) {
        panneau->SerialiseHierarchique(dictionnaire);
    }
    if (actifs)
        actifs->Deserialise(dictionnaire);

    // 9.
    if (prefs)
        prefs->Sauvegarde(UniChaine());

    // 10. The administrator-locked settings, written with privileges when the user may.
    if (auto* cocoa = dynamic_cast<PrefsMacCocoa*>(prefs); cocoa && edites) {
        sdd::Valeur verrouillays = sdd::Valeur::NouveauDictionnaire();
        edites->Serialise(verrouillays, eFiltreReglagesVerrouillays);
        cocoa->EcritReglagesVerrouillays(&verrouillays);
    }

    // 11. The colours and fonts carry no change flag: the windows follow them whatever the mask.
    if (appli) {
        if (apparence.UnSeul() && ajusterFenetres)
            appli->AjustePolices(apparence.polices, apparence.surlignes, apparence.soulignes);
        // The engine leaves a silenced word out of its analyses (and keeps them): a reactivated word
        // is reported again only by analyses made anew over the same sentences, which the correctors'
        // redisplay (flag 4) does not ask for. The known words changed, as when the personal
        // dictionaries consulted change: that flag drops the analyses (the dictionaries themselves
        // follow their settings only when those changed).
        const unsigned reanalyse = motsTusOntChange ? ReglagesLinguistiques::kImpactDicosPerso : 0u;
        if ((masque & kMasqueReglagesCorrecteurs) && appliquerMaintenant)
            appli->AppliqueReglagesAuxCorrecteurs(masque | reanalyse);
        else if (reanalyse != 0)
            appli->AppliqueReglagesAuxCorrecteurs(reanalyse);
    }

    // 12.
    if (completion)
        completion();
}

} // namespace

bool ValideChangementsContexte(ContexteInterfacePreferences& contexte) {
    Reglage* panneau = contexte.panneau();
    ReglagesQuillane* reglages = contexte.reglages();
    if (!panneau || !reglages)
        return true;
    try {
        reglages->ValidePanneau(panneau);
    } catch (const sdd::exceptions::Exception& e) {
        MontreAlerte(contexte, DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, e.DonneMessage(), UniChaine()));
        return false;
    }
    return true;
}

namespace {

// Whatever fails while validating or applying is told to the user; the window stays open with its edits.
template <typename F> void SansQuitter(ContexteInterfacePreferences& contexte, F&& action) {
    try {
        action();
    } catch (const sdd::exceptions::Exception& e) {
        MontreAlerte(contexte, DAlerteInfoPourException(e));
    } catch (const std::exception& e) {
        MontreAlerte(contexte,
                     DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                                 _Tr("Les réglages n’ont pas pu être appliqués."), UniChaine(e.what())));
    } catch (...) {
        MontreAlerte(contexte, DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                                           _Tr("Les réglages n’ont pas pu être appliqués."), UniChaine()));
    }
}

} // namespace

namespace {

// The interface language chosen in a set; 0 without linguistic settings.
int LangueInterface(const ReglagesQuillane* reglages) {
    const ReglagesLinguistiques* ling = reglages ? reglages->DonneReglagesLinguistiques() : nullptr;
    return ling ? ling->DonneLangueInterface() : 0;
}

} // namespace

void ValideEtAppliqueReglages(ContexteInterfacePreferences& contexte, bool appliquerMaintenant,
                              const CompletionReglages& completion) {
    SansQuitter(contexte, [&] {
        ReglagesQuillane* edites = contexte.reglages();
        if (!edites) {
            Applique(contexte, appliquerMaintenant, true, completion);
            return;
        }
        if (!ValideChangementsContexte(contexte))
            return;
        if (LangueInterface(edites) == LangueInterface(DonneReglagesActifs())) {
            Applique(contexte, appliquerMaintenant, true, completion);
            return;
        }
        // The new language shows only after a relaunch: the user says when.
        ReceveurLangueAffichageAChangay::Demande(contexte, completion);
    });
}

void AppliqueReglagesModifies(ContexteInterfacePreferences& contexte, bool appliquerMaintenant,
                              bool ajusterFenetres, const CompletionReglages& completion) {
    SansQuitter(contexte, [&] { Applique(contexte, appliquerMaintenant, ajusterFenetres, completion); });
}
