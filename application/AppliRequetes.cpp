// Appli: the request dispatcher and the opening of the modules.

#include "application/Appli.h"

#include "application/DocumentAppli.h"
#include "application/FabriqueModules.h"
#include "application/FenModule.h"
#include "application/HoteAppli.h"
#include "application/IdentiteProduit.h"
#include "application/MessagesApplication.h"
#include "application/MoteurLinguistique.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/CtrlBibliotheque.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/modules/CtrlGuides.h"
#include "application/modules/FenBibliotheque.h"
#include "application/modules/FenCorrecteur.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "application/modules/FenGuides.h"
#include "application/modules/RequeteDictionnaire.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/FabriqueEtats.h"
#include "fondation/TravailleurAfficheur.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Profil.h"

#include <stdexcept>

namespace {

// The dictionary type whose copy is shown as the default page.
constexpr std::uint32_t kTypeDictionnaireRemplace = 15;

void SignaleMessage(DAlerteInfo::eTypeDialogue type, int numero) {
    DAlerteDeleguay::DAlerteParDeleguay(CreeAlerteErreur(type, numero, 0));
}

// Message of the window that could not be created.
int DonneMessageEchecFenetre(int typeModule) {
    // Types other than dictionaries and guides, personal dictionaries included, share message 7.
    switch (typeModule) {
    case kTypeModuleDictionnaires:
        return 4;
    case kTypeModuleGuides:
        return 6;
    default:
        return 7;
    }
}

} // namespace

// Takes charge of the document: one not yet known is either deleted on refusal or adopted into
// mesDocuments. From then on, the exits below go through LibereSiInutilise, which destroys it if
// no module has taken hold.
void Appli::TraiteRequete(DocumentAppli* document, int typeModule, int panneau, int langue) {
    const bool connu = PossedeDocument(document);
    // Refused when there is no module, when the application has not started, or when a corrector
    // is asked for without a document. A document already known survives the refusal if a module
    // still holds it.
    if (typeModule == 0 || !monEstDemarree || (typeModule == kTypeModuleCorrecteur && !document)) {
        // Nobody holds a dropped document but us.
        if (document && !connu)
            delete document;
        else
            LibereSiInutilise(document);
        return;
    }
    // Adoption comes before any work because LibereSiInutilise ignores unlisted documents; a
    // failed opening would otherwise leak this one.
    if (document && !connu)
        mesDocuments.Ajoute(document);

    if (typeModule == kTypeModuleCorrecteur) {
        // For the corrector the panel serves only as a mode flag: 1 gives true, and other values
        // give false.
        document->MetsModeRequete(panneau == 1, 0);
        OuvreCorrecteur(document);
        // Destroys the document if the opening left it without any module bit.
        LibereSiInutilise(document);
        return;
    }

    // Personal dictionaries skip this preparation. An exception from it ends the request with an
    // alert and releases the document.
    if (typeModule != kTypeModuleDicoPerso && document) {
        try {
            document->PrepareRequete(typeModule);
        } catch (...) {
            AfficheCommandeEchouee();
            LibereSiInutilise(document);
            return;
        }
    }

    UniChaine texte;
    // Declared at this level so that it outlives the raw pointer handed to OuvreDictionnaires.
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    DocumentAppli* documentRequete = document;
    if (document) {
        InitialiseMoteur();
        texte = document->DonneTextePourRequete(typeModule, motResultat, langue);
    } else {
        if (mesServices.hote)
            texte = mesServices.hote->DonneMotRequeteEnAttente();
        documentRequete = DonneDocumentActif();
    }

    switch (typeModule) {
    case kTypeModuleDictionnaires: {
        OptionRecherche options;
        OuvreDictionnaires(panneau, texte, documentRequete, motResultat.get(), &options, false, langue);
        break;
    }
    case kTypeModuleGuides:
        // No text means the article of the guide named by the panel; otherwise the text is passed
        // on as a headword.
        if (texte.EstVide()) {
            OuvreGuides(mesServices.fabrique->DonneIdArticlePourGuide(panneau, langue), UniChaine());
        } else {
            // An explicit language wins, then that of the analysed word, then 0.
            const int langueVedette = langue != 0 ? langue : (motResultat ? motResultat->DonneLangue() : 0);
            OuvreGuidesPourVedette(panneau, texte, langueVedette);
        }
        break;
    case kTypeModuleDicoPerso:
        OuvreDicoPerso(texte);
        break;
    case kTypeModuleReglages:
        AfficheReglages(panneau, 0);
        break;
    default:
        break;
    }
    // The guides, the settings and failed openings keep no hold on the document.
    LibereSiInutilise(document);
}

// ---------------------------------------------------------------------------------------------------
// Corrector

void Appli::OuvreCorrecteur(DocumentAppli* document) {
    // Ends with one corrector on the document, made current and given the engine: the document's
    // own if it has one, else the last corrector reused, else a new one.
    if (!document || !MoteurEstPret())
        return;
    if (CtrlCorrecteur* sien = document->DonneCorrecteur()) {
        monCorrecteurCourant = sien;
        sien->ActiveMoteur();
        // A corrector already in front reads the document again; one behind is only brought up.
        if (sien->FenetreEstPrincipale())
            sien->RelisDocumentOriginal();
        else
            sien->AfficheFenetre();
    } else {
        // The former current corrector is told to restart its analysis before another takes the
        // engine.
        if (monCorrecteurCourant)
            monCorrecteurCourant->RelanceAnalyse();
        CtrlCorrecteur* correcteur = nullptr;
        // Reuse applies when the multiple-corrector setting is off, or when the list already holds
        // kMaxCorrecteurs entries. If the list is empty, a corrector is created even then.
        const bool unSeul = !DonneReglageBooleen(ReglagesQuillane::kCleMultiCorr) || !ResteUnePlaceDeCorrecteur();
        if (unSeul && !mesCorrecteurs.EstVide() && mesCorrecteurs.Dernier()) {
            correcteur = mesCorrecteurs.Dernier();
            // The reused corrector is reset and detached from its former document before
            // OuvreDocument gives it the new one.
            correcteur->Reinitialise(1);
            correcteur->DetacheDocument(false, document);
        } else {
            correcteur = CreeCorrecteur();
            if (!correcteur)
                return;
        }
        // The current pointer is assigned only after the document has opened.
        if (!correcteur->OuvreDocument(document))
            return;
        monCorrecteurCourant = correcteur;
        correcteur->ActiveMoteur();
    }
    // Applies to a reopened corrector as well as to a new one; FermeAutresFenModules leaves
    // corrector windows alone.
    if (DonneReglageBooleen(ReglagesQuillane::kCleFermeSurCorrecteur))
        FermeAutresFenModules(0);
}

bool Appli::ResteUnePlaceDeCorrecteur(std::size_t reserves) const {
    // Counts reserves as places already taken. With one place left, reserves of 0 gives true and
    // reserves of 1 gives false.
    return static_cast<std::size_t>(mesCorrecteurs.Taille()) + reserves < kMaxCorrecteurs;
}

// Returns a listed corrector with its window registered, or null after alert 5. An absent object
// is turned into an exception so that it follows the same failure path as a thrown one.
CtrlCorrecteur* Appli::CreeCorrecteur() {
    try {
        TravailleurAfficheur::Cree();
        CtrlCorrecteur* correcteur = mesServices.fabrique->CreeCorrecteur();
        if (!correcteur)
            throw std::runtime_error("correcteur absent");
        // Listed before its window exists, so the inner handler has to undo this if the window
        // fails.
        mesCorrecteurs.Ajoute(correcteur);
        // Declared outside the try so that the handler can delete a window created before the
        // failure.
        FenCorrecteur* fenetre = nullptr;
        try {
            fenetre = mesServices.fabrique->CreeFenetreCorrecteur(correcteur);
            if (!fenetre)
                throw std::runtime_error("fenêtre du correcteur absente");
            correcteur->MetsFenetre(fenetre);
            AjouteFenModule(fenetre);
        } catch (...) {
            delete fenetre; // its destructor unregisters it
            // The corrector's pointer is cleared after the window is deleted, and the corrector
            // leaves the list before its own deletion, so neither keeps a dangling address. The
            // rethrow hands over to the outer handler, which raises the alert.
            correcteur->MetsFenetre(nullptr);
            RetireCorrecteur(correcteur);
            delete correcteur;
            throw;
        }
        return correcteur;
    } catch (...) {
        SignaleMessage(DAlerteInfo::kTypeDialogueErreur, 5);
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// Tool windows

bool Appli::ContientModule(int typeModule) const {
    return mesServices.fabrique && mesServices.fabrique->ContientModule(typeModule);
}

// Returns the registered window of this type or creates it, which keeps these windows to one per
// type. After a fatal engine failure it returns null without an alert, even if a window is open.
FenModule* Appli::DonneFenModule(int typeModule) {
    if (monResultatMoteur == kMoteurEchecFatal)
        return nullptr;
    if (FenModule* ouverte = DonneFenModuleOuverte(typeModule))
        return ouverte;
    FenModule* fenetre = nullptr;
    try {
        switch (typeModule) {
        case kTypeModuleDicoPerso:
            fenetre = mesServices.fabrique->DonneFenetreDicoPerso();
            break;
        case kTypeModuleGuides:
            fenetre = mesServices.fabrique->CreeFenetreGuides();
            break;
        case kTypeModuleDictionnaires:
            fenetre = mesServices.fabrique->CreeFenetreDictionnaires();
            break;
        default:
            // A type that is neither registered nor one of these three gives null without an
            // alert.
            return nullptr;
        }
        if (!fenetre)
            throw std::runtime_error("fenêtre absente");
        // Registration also shows the guides window at once; the other two types wait for their
        // callers to show them.
        AjouteFenModule(fenetre);
        return fenetre;
    } catch (...) {
        // The process-wide personal-dictionaries window is not ours to delete.
        if (fenetre && typeModule != kTypeModuleDicoPerso)
            delete fenetre;
        SignaleMessage(DAlerteInfo::kTypeDialogueErreur, DonneMessageEchecFenetre(typeModule));
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// Dictionaries

void Appli::OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli* document,
                               const InterfaceAnalex_MotResultat* motResultat, OptionRecherche* options,
                               bool garderEtat, int langue) {
    // The cast gives null both when no window could be had and when it is of another class.
    auto* fenetre = dynamic_cast<FenBibliotheque*>(DonneFenModule(kTypeModuleDictionnaires));
    if (!fenetre)
        return;
    OptionRecherche optionsLocales;
    // When the caller passes options, the changes made further down are written into its object.
    if (!options)
        options = &optionsLocales;
    // The former document is released first, and destroyed if the dictionaries were its last
    // holder. The bit set on the new one keeps it alive when TraiteRequete ends. A null document
    // leaves the present attachment as it is.
    if (document && document != fenetre->DonneAgentTexteur()) {
        DetacheDocumentDictionnaires(fenetre);
        fenetre->MetsAgentTexteur(document);
        document->AjouteModule(kTypeModuleDictionnaires);
    }
    if (ouvrage == -1)
        ouvrage = 0;
    CtrlBibliotheque* controleur = fenetre->DonneCtrlBibliotheque();

    // With nothing to look up, a page is restored instead of a search being run: a fresh state for
    // the requested work, or the one from the history. Work 0 without any history falls through to
    // the search below.
    if (!motResultat && mot.EstVide()) {
        EtatAbstrait* historique = controleur->Navigue(0);
        if (ouvrage != 0) {
            EtatAbstrait* etat = FabriqueEtats::CreeEtat(ouvrage);
            // A plain state stands in when the factory has none for this work; either way it is
            // given the work as its dictionary type.
            if (!etat)
                etat = new EtatAbstrait();
            etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(ouvrage));
            // Keeping the state carries over only the language and, if there is a history, its
            // current string.
            if (garderEtat) {
                etat->DonneOptionRecherche().langue = options->langue;
                if (historique)
                    etat->MetsChaineCourante(historique->DonneChaineCourante());
            }
            AfficheEtatDictionnaires(etat, false);
            etat->Relache();
            return;
        }
        if (historique) {
            if (garderEtat) {
                EtatAbstrait* copie = nullptr;
                try {
                    // Worked on as a copy because the lines below change it, and the history entry
                    // must keep its own values. If copying fails, an alert is raised and the page
                    // shown stays.
                    copie = mesServices.fabrique->CopieEtatDictionnaires(*historique);
                } catch (...) {
                    SignaleMessage(DAlerteInfo::kTypeDialogueErreur,
                                   DonneMessageEchecFenetre(kTypeModuleDictionnaires));
                    return;
                }
                copie->DonneOptionRecherche().langue = options->langue;
                copie->MetsFragmentEncoday(UniChaine());
                copie->MetsNoMot(0);
                // For example, a copy of type 15 becomes type 0, while one of type 4 keeps its
                // type.
                if (copie->DonneTypeDictionnaire() == kTypeDictionnaireRemplace)
                    copie->MetsTypeDictionnaire(0);
                AfficheEtatDictionnaires(copie, false);
                copie->Relache();
            } else {
                // Passed on unchanged, so there is no copy and nothing to release; Relache is
                // called only on states made in this function.
                AfficheEtatDictionnaires(historique, false);
            }
            return;
        }
    }

    // The product name is searched only when there is neither a word, nor an analysed word, nor a
    // history. An analysed word with an empty text keeps the empty text.
    const UniChaine recherche = (!motResultat && mot.EstVide()) ? DonneNomProduit() : mot;
    // These two flags and the language replace whatever the caller had put there.
    options->drapeaux[2] = true;
    options->drapeaux[3] = true;
    options->langue = static_cast<eLangue>(langue);
    controleur->MetsMotVedette(recherche);
    fenetre->RechercheMot(recherche, motResultat, ouvrage, *options);
    fenetre->Affiche();
}

void Appli::AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher) {
    auto* fenetre = dynamic_cast<FenBibliotheque*>(DonneFenModule(kTypeModuleDictionnaires));
    if (!fenetre)
        return;
    // The results held per language are emptied once the new state is in place. nePasAfficher
    // withholds only the display: the state is restored either way.
    fenetre->RetablisEtat(etat);
    fenetre->DonneCtrlBibliotheque()->VideResultatsParLangue();
    if (!nePasAfficher)
        fenetre->Affiche();
}

void Appli::LanceRequeteDictionnaire(RequeteDictionnaire* requete) {
    // The window is obtained, and created if needed, even when the request is null.
    auto* fenetre = dynamic_cast<FenBibliotheque*>(DonneFenModule(kTypeModuleDictionnaires));
    if (fenetre && requete)
        requete->Lance(fenetre->DonneCtrlBibliotheque());
}

// ---------------------------------------------------------------------------------------------------
// Guides

void Appli::OuvreGuides(std::uint64_t article, const UniChaine& surlignage) {
    bool avecArticle = true;
    // An identifier whose article number is 0 means going back to the last consultation: the
    // remembered headword, else the last article read, else the default guide's article.
    if (DonneNumeroArticle(article) == 0) {
        const Prefs::EnregistrementGuides* guides = monPrefs ? &monPrefs->DonneGuides() : nullptr;
        // This cannot loop: OuvreGuidesPourVedette, given guide 0 and a headword that is not
        // empty, shows it and returns without coming back here.
        if (guides && !guides->mot.EstVide()) {
            // The last consultation was a headword: it is searched again, and shows the window.
            OuvreGuidesPourVedette(0, guides->mot, 0);
            return;
        }
        article = 0;
        if (guides) {
            // Articles are stored by language. If the last language is 1 and its entry holds
            // number 12, the identifier is rebuilt from that entry's language and 12; number 0
            // counts as no article.
            const auto dernier = guides->articles.find(static_cast<int>(guides->langueDernierArticle));
            if (dernier != guides->articles.end() && dernier->second.numero != 0)
                article = DonneIdArticle(static_cast<std::uint32_t>(dernier->second.langue),
                                         static_cast<std::uint32_t>(dernier->second.numero));
        }
        if (article == 0)
            article = mesServices.fabrique->DonneIdArticlePourGuide(0, 0);
    }
    auto* fenetre = dynamic_cast<FenGuides*>(DonneFenModule(kTypeModuleGuides));
    if (!fenetre)
        return;
    // An unavailable guide raises warning 8, yet its window is still shown.
    if (!fenetre->EstDisponible())
        SignaleMessage(DAlerteInfo::kTypeDialogueAvertissement, 8);
    else if (avecArticle)
        fenetre->AfficheArticle(article, surlignage);
    fenetre->Affiche();
}

void Appli::OuvreGuidesPourVedette(int guide, const UniChaine& vedette, int langue) {
    auto* fenetre = dynamic_cast<FenGuides*>(DonneFenModule(kTypeModuleGuides));
    if (!fenetre)
        return;
    // Shown before the availability test, so the window appears even if the warning follows.
    fenetre->Affiche();
    if (!fenetre->EstDisponible()) {
        SignaleMessage(DAlerteInfo::kTypeDialogueAvertissement, 8);
        return;
    }
    // The headword is searched only for guide 0. With guide 3 and a word, the word is ignored and
    // the article of guide 3 opens at the end of the method.
    if (guide == 0 && !vedette.EstVide()) {
        fenetre->AfficheVedette(vedette, langue);
        return;
    }
    if (guide <= 0 && monPrefs) {
        const Prefs::EnregistrementGuides& guides = monPrefs->DonneGuides();
        // If the guides were last left on a search, that search is replayed; when its word is
        // empty, the window stays as it is.
        if (guides.estSurRecherche) {
            if (!guides.mot.EstVide())
                fenetre->AfficheVedette(guides.mot, 0);
            return;
        }
        // Looks for the last article read in the requested language, unlike OuvreGuides, which
        // uses the language of the last article.
        const auto dernier = guides.articles.find(langue);
        if (dernier != guides.articles.end() && dernier->second.numero != 0) {
            OuvreGuides(DonneIdArticle(static_cast<std::uint32_t>(dernier->second.langue),
                                       static_cast<std::uint32_t>(dernier->second.numero)),
                        UniChaine());
            return;
        }
    }
    OuvreGuides(mesServices.fabrique->DonneIdArticlePourGuide(guide, langue), UniChaine());
}

// ---------------------------------------------------------------------------------------------------
// Personal dictionaries

void Appli::OuvreDicoPerso(const UniChaine& nomDictionnaire) {
    // Registration does not show this window, so displaying it is left to the call made on it. If
    // no window can be had, nothing happens beyond any alert raised by DonneFenModule.
    if (auto* fenetre = dynamic_cast<FenDicoPersoAbs*>(DonneFenModule(kTypeModuleDicoPerso)))
        fenetre->AfficheDicoNomme(nomDictionnaire);
}

void Appli::AfficheMotDicoPerso(const UniChaine& identificateur) {
    if (auto* fenetre = dynamic_cast<FenDicoPersoAbs*>(DonneFenModule(kTypeModuleDicoPerso)))
        fenetre->AfficheMotPourIdent(identificateur);
}

void Appli::AfficheAjoutMotDicoPerso(const UniChaine& mot) {
    if (auto* fenetre = dynamic_cast<FenDicoPersoAbs*>(DonneFenModule(kTypeModuleDicoPerso)))
        fenetre->AfficheDialogueAjoutMot(mot);
}

void Appli::AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) {
    if (auto* fenetre = dynamic_cast<FenDicoPersoAbs*>(DonneFenModule(kTypeModuleDicoPerso)))
        fenetre->AfficheDialogueAjoutMots(mots);
}

// ---------------------------------------------------------------------------------------------------
// Settings and start-up window

void Appli::AfficheReglages(int famille, int langue) {
    // Without preferences the shared settings tree is used, and it may be null.
    ReglagesQuillane* arbre =
        monPrefs ? monPrefs->DonneReglages() : ReglagesQuillane::DonneReglagesQuillane();
    Reglage* noeud = nullptr;
    switch (famille) {
    case 0:
    case 6:
        noeud = arbre ? arbre->DonneReglage(0, 1) : nullptr; // "Général"
        break;
    case kFamilleMenuContextuel:
        noeud = arbre ? arbre->DonneReglage(3, 0) : nullptr; // "MenuContextuel"
        break;
    case 3:
    case 4:
    case 5:
        // These three families have their nodes supplied by the engine, the others by the settings
        // tree.
        noeud = mesServices.moteur->DonneNoeudReglages(famille);
        break;
    default:
        break;
    }
    // An unknown family or a missing tree still opens the settings, with a null node.
    AfficheReglagesPourNoeud(noeud, langue);
}

void Appli::AfficheReglagesPourNoeud(Reglage* noeud, int langue) {
    if (monResultatMoteur == kMoteurEchecFatal)
        return;
    Profil::Commun();
    // Only a true answer from the host leads to the change being announced and then synchronised;
    // without a host or preferences, nothing is stored.
    if (mesServices.hote && mesServices.hote->AfficheReglages(noeud, langue) && monPrefs) {
        monPrefs->PrevientChangementReglages();
        monPrefs->Synchronise(false);
    }
}

// False only for kDemarrageRien; otherwise true, even if the window asked for could not be opened.
bool Appli::OuvreFenetreDemarrage() {
    const int choix = DonneReglageEntier(ReglagesQuillane::kCleDemarrage, 1);
    if (choix == kDemarrageRien)
        return false;
    // A window this build cannot show gives way to an empty document: a first launch must show
    // something the user can work in, not an alert and then nothing.
    const auto absent = [this](int typeModule) {
        // Without a factory nothing is reported absent, so the choice follows its normal branch.
        return mesServices.fabrique && !mesServices.fabrique->ContientModule(typeModule);
    };
    const bool dictionnaires = choix == 0 || choix == 1;
    // Choices 0 and 1 both mean the dictionaries, 4 the guides and 5 an empty document. Choice 4
    // without the guides module therefore ends like choice 5.
    if (choix == 5 || (dictionnaires && absent(kTypeModuleDictionnaires)) ||
        (choix == 4 && absent(kTypeModuleGuides))) {
        if (mesServices.hote)
            mesServices.hote->CreeDocumentSansTitre();
    } else if (choix == 4) {
        OuvreGuides(0, UniChaine());
    } else if (dictionnaires) {
        OptionRecherche options;
        // With no word, this shows the page from the history or, failing that, searches the
        // product name.
        OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, false, 0);
    }
    return true;
}
