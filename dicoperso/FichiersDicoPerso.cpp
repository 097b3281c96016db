// The dictionary files of the personal-dictionaries window: creating one, adding an existing file
// (copied into the personal folder or left where it lies), renaming one from its edited name,
// importing into one and exporting one.

#include "application/Appli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/RoutinesGenerales.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrefsLingPub.h"

#include <algorithm>
#include <filesystem>

namespace {

// Something is at the path, even a dangling link: a rename must not land there.
bool CheminOccupe(const UniChemin& chemin) {
    // symlink_status examines the link itself, where a plain exists would follow it and call a
    // dangling link free. The error_code overload gives a status instead of throwing.
    std::error_code erreur;
    return std::filesystem::exists(std::filesystem::symlink_status(chemin.Natif(), erreur));
}

bool MemeDossier(const UniChemin& a, const UniChemin& b) {
    // equivalent compares the folders on disk, not their spelling, so a path through a link still
    // matches. If it fails, for instance because a folder does not exist, the answer is false and
    // the folders count as different.
    std::error_code erreur;
    return std::filesystem::equivalent(a.Natif(), b.Natif(), erreur);
}

} // namespace

UniChemin CtrlFenetreDicoPerso::DonneDossierPerso(bool creer) {
    try {
        // The engine's exception becomes an empty path, so the callers here need no try block of
        // their own.
        return monMoteur->DonneDossierEmplacementDicoPersoDefaut(creer);
    } catch (const sdd::exceptions::Exception&) {
        return UniChemin();
    }
}

ItemDicoPerso* CtrlFenetreDicoPerso::TrouveEntreePourIdentifiant(const UniChaine& identifiant) {
    // Absent dictionaries have entries in these sections too, which is how AjouteDico finds the
    // old entry of a dictionary that has come back. The placeholder is skipped because it stands
    // for no dictionary.
    for (auto& [cle, section] : mesSections)
        for (ItemDicoPerso* entree : section)
            if (entree != monEntreeAucunDico && entree->monIdentifiant == identifiant)
                return entree;
    return nullptr;
}

// ---- Creating

// Action 4: the default name in the personal folder, numbered when taken.
void CtrlFenetreDicoPerso::CreeDico() {
    const UniChemin dossier = DonneDossierPerso(true);
    UniChemin chemin;
    // A name is free when no file has it and no dictionary waiting for its first word either.
    const auto occupe = [&](const UniChemin& c) { return CheminOccupe(c) || monMoteur->DicoPersoEstOuvert(c); };
    // The test n == 1 forces the first pass, while the path is still empty; later passes run as
    // long as the path is taken. If the default name and the same name with " 2" are both taken,
    // the third pass tries " 3". An empty path ends the loop, since no number would help.
    for (int n = 1; n == 1 || (!chemin.EstVide() && occupe(chemin)); ++n) {
        UniChaine nom = CtrlDicoPerso::DonneNomDicoPersoDefaut();
        if (n > 1)
            nom = nom + UniChaine(u" ") + UniChaine::DepuisUTF8(std::to_string(n));
        chemin = RoutinesGenerales::DonneCheminPourTypRep(dossier, nom);
        if (!chemin.EstVide())
            chemin = CtrlDicoPerso::DonneCheminFichierAvecSuffixe(chemin);
    }
    // No file exists at this path, which is what makes AjouteDico create a dictionary instead of
    // opening one. An empty path makes it return without an alert.
    monCheminEnAttente = chemin;
    AjouteDico(false, nullptr);
}

// ---- Adding an existing file

void CtrlFenetreDicoPerso::AjouteDicoExistant(const UniChemin& chemin) {
    if (!PrefsLingPub::Commun()->EstAjoutDicosPersoPermis() || chemin.EstVide())
        return;
    // There is a single question path, so a second file must not replace it while the user is
    // deciding. RecoisReponse takes the waiting files up again.
    if (monNoQuestion == 1) {
        mesCheminsAAjouter.push_back(chemin);
        return;
    }
    monCheminEnAttente = chemin;
    // The question makes sense just for an existing, unopened qlf file outside the personal folder
    // that is not a glossary. Other paths go straight to AjouteDico, which creates, opens or
    // refuses them with its own message. The folder is asked for with false, so that merely
    // comparing does not create it.
    const bool ailleurs = chemin.DonneExtension() == UniChaine(u"qlf") && !monMoteur->DicoPersoEstOuvert(chemin) &&
                          RoutinesFichier::FichierExiste(chemin) &&
                          !MemeDossier(chemin.DonneParent(), DonneDossierPerso(false)) &&
                          !CtrlDicoPerso::EstFichierGlossaire(chemin);
    if (!ailleurs) {
        AjouteDico(false, nullptr);
        return;
    }
    // The mark and the path are set before the question goes out, because RecoisReponse relies on
    // both to know what is being answered.
    monNoQuestion = 1;
    monCheminQuestion = chemin;
    BoutonsAlerte boutons;
    boutons.jeu = kReponseAjouterOriginal | kReponseAjouterCopie | kBoutonAnnuler;
    boutons.parDefaut = 0;
    boutons.annulation = kBoutonAnnuler;
    boutons.titres = {{kReponseAjouterOriginal, _Tr("Ajouter l’original")},
                      {kReponseAjouterCopie, _Tr("Ajouter la copie")}};
    DemandeQuestion(DAlerteInfo(DAlerteInfo::kTypeDialogueInformation, _Tr("Ajouter un dictionnaire existant."),
                                _Tr("Désirez-vous copier ce dictionnaire dans votre dossier personnel ou le conserver à "
                                    "son emplacement d’origine?")),
                    boutons, this);
}

void CtrlFenetreDicoPerso::RecoisReponse(unsigned reponse) {
    // The mark is cleared before anything is added; otherwise AjouteDicoExistant, called below,
    // would put each waiting file back in the queue.
    const int question = monNoQuestion;
    monNoQuestion = 0;
    if (question == 1 && reponse != kBoutonAnnuler) {
        // The path is restored from the question's own copy, since the pending path can be set by
        // others while the question is on screen.
        monCheminEnAttente = monCheminQuestion;
        AjouteDico(reponse == kReponseAjouterCopie, nullptr);
    }
    monCheminQuestion = UniChemin();
    // The files dropped together: each its own question, in turn.
    while (monNoQuestion == 0 && !mesCheminsAAjouter.empty()) {
        // The file leaves the queue before the call. If it needs a question, monNoQuestion becomes
        // 1 again and the loop stops until that answer; if not, it is added at once and the loop
        // goes on.
        const UniChemin suivant = mesCheminsAAjouter.front();
        mesCheminsAAjouter.pop_front();
        AjouteDicoExistant(suivant);
    }
}

bool CtrlFenetreDicoPerso::AjouteDico(bool copier, ItemDicoPerso* entree) {
    // A rename passes its entry and skips the permission, as it reopens a dictionary already
    // listed instead of adding one.
    if (!entree && !PrefsLingPub::Commun()->EstAjoutDicosPersoPermis())
        return false;
    if (monCheminEnAttente.EstVide())
        return false;
    UniChemin chemin = monCheminEnAttente;
    // Tried once, whatever comes of it.
    monCheminEnAttente = UniChemin();
    UniChaine message;
    unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
    bool reussi = false;
    bool pret = true;
    if (copier) {
        if (!RoutinesFichier::FichierExiste(chemin)) {
            // Gone since it was chosen.
            message = sdd::Remplis(_Tr("Le dictionnaire suivant est introuvable: « {1} »."), {chemin.DonneChaine()});
            pret = false;
        } else {
            // The copy keeps its file name and the personal folder is created if need be. On
            // success the rest of the method works on the copy; on failure the engine's message is
            // kept, with a general one when it gave none.
            UniChemin destination =
                RoutinesGenerales::DonneCheminPourTypRep(DonneDossierPerso(true), chemin.DonneDernierComposantChemin());
            pret = !destination.EstVide() && monMoteur->CopierDicoPerso(chemin, destination, message, true);
            if (pret)
                chemin = destination;
            else if (message.EstVide())
                message = _Tr("Impossible de copier le fichier dans votre dossier personnel");
        }
    }
    if (pret) {
        // A path without a file means creation. CreeDico counts on this, and so does the rename of
        // a dictionary that has no file yet.
        if (!RoutinesFichier::FichierExiste(chemin))
            reussi = monMoteur->AjouteNouveauDicoPerso(chemin, _Tr("Mon dictionnaire personnel"), numero, message);
        else if (CtrlDicoPerso::EstFichierGlossaire(chemin))
            message = _Tr("Fichier non reconnu.");
        else
            reussi = monMoteur->AjouteDicoPersoExistant(chemin, numero, message);
    }
    // Up to here neither the sections nor the selection have changed, so a failure leaves the
    // lists as they were.
    if (!reussi) {
        AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, _Tr("Erreur à l’ajout d’un dictionnaire personnel."), message);
        return false;
    }

    // A dictionary listed as missing is back: its absent entry and record go.
    const UniChaine identifiant = monMoteur->AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant);
    std::vector<CtrlDicoPerso::DicoPrefUtilisateur> absents = monMoteur->DonneListeDicoAbsents();
    if (std::erase_if(absents, [&](const auto& a) { return a.identifiant == identifiant; }) > 0)
        EcrisReglageDicoPerso(absents);
    // During a rename the entry being reopened carries this same identifier and must survive,
    // hence the test against entree. The view is told while the pointer is still valid, then the
    // section and the selection let go of the old entry before it is deleted.
    if (ItemDicoPerso* ancienne = TrouveEntreePourIdentifiant(identifiant); ancienne && ancienne != entree) {
        if (maListeDicos)
            maListeDicos->Redessine(2, ancienne);
        std::erase(mesSections[kSectionDicos], ancienne);
        std::erase(maSelectionDicos, ancienne->monIdentificateur);
        delete ancienne;
    }

    if (!message.EstVide())
        AfficheAlerte(DAlerteInfo::kTypeDialogueErreur, message);
    Section& dicos = mesSections[kSectionDicos];
    const bool lectureSeule = NoDicoEstEnLectureSeule(numero);
    if (entree) {
        // The new number may change the entry's identifier. The old one is kept so that the
        // selection can be rewritten; left alone, it would name an entry that no longer exists.
        const int avant = entree->monIdentificateur;
        entree->MetsNoDico(numero, lectureSeule);
        entree->Actualise(-1);
        std::replace(maSelectionDicos.begin(), maSelectionDicos.end(), avant, entree->monIdentificateur);
        // A new number is a new key: the list is built again.
        if (maListeDicos) {
            if (avant == entree->monIdentificateur)
                maListeDicos->Redessine(3, entree);
            else
                maListeDicos->Redessine(0, nullptr);
        }
    } else {
        entree = new ItemDicoPerso(*monMoteur, numero, lectureSeule);
        // The first real dictionary takes the place of the placeholder. The placeholder leaves the
        // section but is not deleted, as monEntreeAucunDico still points to it.
        const bool remplacant = std::erase(dicos, monEntreeAucunDico) > 0;
        dicos.push_back(entree);
        if (maListeDicos) {
            maListeDicos->Redessine(1, entree);
            if (remplacant)
                maListeDicos->Redessine(2, monEntreeAucunDico);
        }
    }
    SauvegardeReglageDicoPerso();
    if (Appli* appli = Appli::DonneAppli())
        appli->DemandeRechargeDicoPersoAgent(identifiant);
    SignaleMotsChangesDeStatut(false);
    MetsSelectionDicos({entree->monIdentificateur}, true);
    if (maListeDicos)
        EnMiseAJourVues([&] { maListeDicos->SelectionneDico(entree->monIdentificateur); });
    return true;
}

// ---- Renaming

void CtrlFenetreDicoPerso::GardeDicoAbsent(ItemDicoPerso* entree, const UniChemin& chemin, bool actif) {
    // The record is filled from the entry before that entry is deleted below. Callers must not use
    // their pointer once this method returns.
    CtrlDicoPerso::DicoPrefUtilisateur absent;
    absent.chemin = chemin;
    absent.identifiant = entree->monIdentifiant;
    absent.actif = actif;
    absent.nonListe = entree->monOptionSerialisation;
    absent.nomAffichable = NomSansExtension(chemin);
    std::vector<CtrlDicoPerso::DicoPrefUtilisateur> absents = monMoteur->DonneListeDicoAbsents();
    // An older record of the same dictionary goes first, so that the string holds one record for
    // this identifier.
    std::erase_if(absents, [&](const auto& a) { return a.identifiant == absent.identifiant; });
    absents.push_back(absent);
    // The engine learns it from the string, as at start-up: it stays in every later string.
    monMoteur->OuvreDictionnairesPersonnels(DonneChaineReglage(absents), false);
    EcrisReglageDicoPerso(monMoteur->DonneListeDicoAbsents());

    Section& dicos = mesSections[kSectionDicos];
    // The replacement takes the same position, so the order of the list does not change; it goes
    // to the end if the entry was not in the section.
    auto place = std::find(dicos.begin(), dicos.end(), entree);
    ItemDicoPerso* remplacante = new ItemDicoPerso(*monMoteur, absent);
    if (place != dicos.end())
        *place = remplacante;
    else
        dicos.push_back(remplacante);
    std::erase(maSelectionDicos, entree->monIdentificateur);
    if (maListeDicos) {
        maListeDicos->Redessine(2, entree);
        maListeDicos->Redessine(1, remplacante);
    }
    // Deleted last, once the section, the selection and the view have all let go of it.
    delete entree;
    remplacante->Actualise(-1);
    MetsSelectionDicos({remplacante->monIdentificateur}, true);
    if (maListeDicos)
        EnMiseAJourVues([&] { maListeDicos->SelectionneDico(remplacante->monIdentificateur); });
}

void CtrlFenetreDicoPerso::AppliqueModificationsDico(ItemDicoPerso* entree) {
    if (!entree || entree == monEntreeAucunDico)
        return;
    // An empty name is refused and the field goes back to the file's name. A different name on a
    // loaded dictionary renames its files. In the remaining cases nothing moves and the entry is
    // just brought up to date at the end.
    const UniChaine nom = entree->monNom.NettoieBlancs();
    const UniChemin chemin = monMoteur->CheminPourUUID(entree->monIdentifiant);
    if (nom.EstVide()) {
        AfficheAlerte(DAlerteInfo::kTypeDialogueQuestion, _Tr("Impossible de renommer le dictionnaire."),
                      _Tr("Veuillez spécifier un nom valide."));
        entree->monNom = NomSansExtension(chemin);
    } else if (nom != NomSansExtension(chemin) && entree->monCharge) {
        // The current word is settled before any file is touched. If it is refused, the entry is
        // refreshed from its files, which drops the typed name, and the rename is abandoned.
        if (!ValideMotCourant(false)) {
            TrouveEntree(entree->monIdentificateur, true);
            if (maListeDicos)
                maListeDicos->Redessine(3, entree);
            return;
        }
        const UniChemin dossier = chemin.DonneParent();
        UniChemin nouveau = RoutinesGenerales::DonneCheminPourTypRep(dossier, nom);
        if (!nouveau.EstVide())
            nouveau = CtrlDicoPerso::DonneCheminFichierAvecSuffixe(nouveau);
        const UniChemin ancienCompagnon = DonneCompagnon(chemin);
        const UniChemin nouveauCompagnon = nouveau.EstVide() ? UniChemin() : DonneCompagnon(nouveau);
        // The current word and the selected rows may belong to the dictionary about to be closed,
        // so both are let go of before SupprimeDico.
        EnMiseAJourVues([&] {
            RetablisMotParDefaut();
            if (maListeMots)
                maListeMots->SelectionneItem(nullptr);
        });
        const unsigned char numero = entree->monNumero;
        // Read while the number is still valid: SupprimeDico drops it, and the dictionary comes
        // back through AjouteDico, possibly under another one. The state is put back after the
        // reopening.
        const bool actif = monMoteur->AInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributActif);
        monMoteur->SupprimeDico(numero);

        // A name that leaves the folder or a path already taken is refused before anything moves.
        bool fait = false;
        bool dicoRenomme = false;
        // The companion's path is tested along with the dictionary's, so that a name taken by a
        // companion alone is refused before the first rename.
        if (!nouveau.EstVide() && RoutinesFichier::PeutEcrire(nouveau) && !CheminOccupe(nouveau) &&
            !CheminOccupe(nouveauCompagnon)) {
            try {
                if (RoutinesFichier::FichierExiste(chemin)) {
                    // This call does not replace a file that appeared after the tests above.
                    // Either file may be missing, for instance when the dictionary still waits for
                    // its first word; the rename then still counts as done.
                    RoutinesFichier::RenommeFichierSansRemplacer(chemin, nouveau);
                    dicoRenomme = true;
                }
                if (RoutinesFichier::FichierExiste(ancienCompagnon))
                    RoutinesFichier::RenommeFichierSansRemplacer(ancienCompagnon, nouveauCompagnon);
                fait = true;
            } catch (const sdd::exceptions::Exception&) {
                // If the first rename threw, nothing has moved. If the companion's threw, the
                // dictionary alone has moved, so it is the one file to put back.
                if (dicoRenomme) {
                    try {
                        RoutinesFichier::RenommeFichierSansRemplacer(nouveau, chemin);
                    } catch (const sdd::exceptions::Exception&) {
                    }
                }
            }
        }
        if (!fait) {
            // After a refusal the dictionary is reopened under its old path, since the engine has
            // already let it go.
            nouveau = chemin;
            AfficheAlerte(DAlerteInfo::kTypeDialogueQuestion,
                          sdd::Remplis(_Tr("Impossible de renommer le dictionnaire avec ce nom : {1}."), {nom}),
                          _Tr("Assurez-vous qu’un fichier ayant le même nom n’existe pas dans le répertoire de "
                              "destination. Assurez-vous de ne pas mettre des caractères invalides dans le nom."));
        }
        monCheminEnAttente = nouveau;
        if (!AjouteDico(false, entree)) {
            // This deletes entree, so the method must return here without reaching the lines
            // below.
            GardeDicoAbsent(entree, nouveau, actif);
            return;
        }
        // AjouteDico has given the entry its new number, so the saved state lands on the reopened
        // dictionary.
        monMoteur->MetsInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributActif, actif);
    }
    ActualiseEntreeModifiee(entree);
}

// ---- Import and export

void CtrlFenetreDicoPerso::ImporteDansDico(const UniChemin& chemin) {
    if (chemin.EstVide())
        return;
    // Taken before the selection is emptied, because the lookup depends on that selection.
    ItemDicoPerso* entree = PremiereEntreeSelectionnee();
    // Emptied without telling the views, so that selecting the target again rebuilds its words.
    maSelectionDicos.clear();
    const ResultatImportationDicoPerso resultat = monMoteur->FaisImportationFichier(chemin, entree->monNumero);
    if (entree != monEntreeAucunDico)
        entree->Actualise(-1);
    SauvegardeReglageDicoPerso();
    if (maListeDicos)
        maListeDicos->Redessine(3, entree);
    if (entree != monEntreeAucunDico)
        EnMiseAJourVues([&] {
            MetsSelectionDicos({entree->monIdentificateur}, true);
            if (maListeDicos)
                maListeDicos->SelectionneDico(entree->monIdentificateur);
        });
    // Shown last, when the entry, the setting string and the lists already reflect the import.
    if (maFenetre)
        maFenetre->AfficheFenetreResultatImportation(resultat);
}

void CtrlFenetreDicoPerso::ExporteDico(const UniChemin& chemin) {
    if (chemin.EstVide())
        return;
    UniChaine message;
    // With several dictionaries selected, the first one is exported. The engine's message becomes
    // the explanation of the alert.
    if (!monMoteur->FaisExportationDicoPerso(chemin, PremiereEntreeSelectionnee()->monNumero, message))
        AfficheAlerte(DAlerteInfo::kTypeDialogueAvertissement,
                      _Tr("Erreur à l’exportation de votre dictionnaire personnel."), message);
}
