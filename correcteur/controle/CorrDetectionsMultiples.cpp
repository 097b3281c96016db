#include "correcteur/controle/CorrDetectionsMultiples.h"

#include "application/Appli.h"
#include "application/DocumentCorrige.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Horloge.h"
#include "fondrel/Traduction.h"
#include "lexivor/PhraseMoteur.h"

#include <exception>

namespace {

// Slice lengths, in ticks of 1/60 s: the first slice, then the following ones.
constexpr std::uint32_t kPremiereTranche = 90;
constexpr std::uint32_t kTrancheSuivante = 15;
// Refusal of a correction that would touch a protected element of the text: that case stays, the
// treatment goes on with the next one.
constexpr int kCodeElementProtege = 2;

CorrDetectionsMultiples::Horloge& HorlogeCourante() {
    static CorrDetectionsMultiples::Horloge horloge;
    return horloge;
}

std::uint32_t Maintenant() {
    const CorrDetectionsMultiples::Horloge& horloge = HorlogeCourante();
    return horloge ? horloge() : static_cast<std::uint32_t>(DonneTempsAbsolu(60));
}

// The labels of the undo groups, by kind of treatment and verb.
struct LibelleGroupe {
    int genre;
    std::uint64_t verbe;
    const char* texte;
};
constexpr LibelleGroupe kLibellesGroupes[] = {
    {CorrDetectionsMultiples::kPlusieursCas, CmdCorriger, "Corriger plusieurs cas"},
    {CorrDetectionsMultiples::kPlusieursCas, CmdRetablir, "Rétablir plusieurs cas"},
    {CorrDetectionsMultiples::kPlusieursCas, CmdIgnorer, "Ignorer plusieurs cas"},
    {CorrDetectionsMultiples::kPlusieursCas, CmdReactiver, "Réactiver plusieurs cas"},
    {CorrDetectionsMultiples::kCasIdentiques, CmdCorriger, "Corriger les cas identiques"},
    {CorrDetectionsMultiples::kCasIdentiques, CmdRetablir, "Rétablir les cas identiques"},
    {CorrDetectionsMultiples::kCasIdentiques, CmdIgnorer, "Ignorer les cas identiques"},
    {CorrDetectionsMultiples::kCasIdentiques, CmdReactiver, "Réactiver les cas identiques"},
    {CorrDetectionsMultiples::kFamilleTypographie, CmdCorriger, "Tout corriger"},
    {CorrDetectionsMultiples::kFamilleTypographie, CmdRetablir, "Tout rétablir"},
    {CorrDetectionsMultiples::kJeuxDeVariantes, CmdIgnorer, "Ignorer les graphies incohérentes"},
    {CorrDetectionsMultiples::kJeuxDeVariantes, CmdReactiver, "Réactiver les graphies incohérentes"},
};

// The label of the undo group of a treatment (empty for a verb the kind does not name); false when the
// treatment opens no group: a single case, or the written forms made uniform, which re-read the
// document and leave nothing to undo.
bool DonneLibelleGroupe(int genre, std::uint64_t verbe, UniChaine& libelle) {
    if (genre < CorrDetectionsMultiples::kPlusieursCas || genre > CorrDetectionsMultiples::kJeuxDeVariantes ||
        (genre == CorrDetectionsMultiples::kJeuxDeVariantes && verbe == CmdUniformiser))
        return false;
    libelle = UniChaine();
    for (const LibelleGroupe& l : kLibellesGroupes)
        if (l.genre == genre && l.verbe == verbe)
            libelle = _Tr(l.texte);
    return true;
}

// The zone of the sentence of a group's first case; -1 when it has none.
int DonneZoneGroupe(const std::vector<CorrectionLDD>& groupe) {
    if (groupe.empty() || !groupe.front().rangee)
        return -1;
    const Affichage* phrase = groupe.front().rangee->DonnePhrase();
    return phrase && phrase->DonnePhrase() ? phrase->DonnePhrase()->DonneIndexZone() : -1;
}

} // namespace

void CorrDetectionsMultiples::MetsHorloge(Horloge horloge) {
    HorlogeCourante() = std::move(horloge);
}

CorrDetectionsMultiples::CorrDetectionsMultiples(CtrlCorrecteurImpl* proprietaire,
                                                 std::vector<std::vector<CorrectionLDD>> groupes, bool avance,
                                                 std::uint64_t verbe, int genre)
    : monProprietaire(proprietaire), mesGroupes(std::move(groupes)), monVerbe(verbe), monAvance(avance),
      monGenre(genre) {
    monNombreGroupes = static_cast<int>(mesGroupes.size());
    monDebutTranche = Maintenant();
    monProprietaire->MetsTraitementEnCours(true);
    monProprietaire->MetsArretDemande(false);
    UniChaine libelle;
    if (DonneLibelleGroupe(monGenre, monVerbe, libelle)) {
        if (IFenCorrecteur* fenetre = monProprietaire->DonneIFenetre()) {
            fenetre->CommenceGroupeUndo(libelle);
            monGroupeUndoOuvert = true;
        }
    }
}

CorrDetectionsMultiples::~CorrDetectionsMultiples() {
    monProprietaire->MetsArretDemande(false);
    monProprietaire->MetsTraitementEnCours(false);
    if (monProprietaire->monDocumentCorrige)
        monProprietaire->monDocumentCorrige->NotifieFinTraitement();
    if (monRecharge) {
        // The uniform written forms changed the text under the engine: the sentences of the cases
        // applied are analysed again, and the whole text is read again.
        for (Affichage* phrase : mesTouchees)
            phrase->InvalideAnalyse();
        try {
            monProprietaire->ChargeTextes(0);
        } catch (const std::exception& e) {
            // Nothing of the records changed before the failure: the display goes on with them.
            monProprietaire->DonneFlux().RelanceAffichage();
            DAlerteDeleguay::DAlerteParDeleguay(
                DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                            _Tr("Le texte n’a pas pu être relu après l’uniformisation des graphies."),
                            UniChaine::DepuisUTF8(e.what())));
        }
        if (Appli* appli = Appli::DonneAppli(); appli && monProprietaire->EstCorrecteurDeLAppli())
            appli->ChoisisCorrecteurCourant();
    } else {
        monProprietaire->ApresTraitement(monContinuer, monGenre != kCasUnique, monAvance);
    }
    if (monGroupeUndoOuvert)
        if (IFenCorrecteur* fenetre = monProprietaire->DonneIFenetre())
            fenetre->TermineGroupeUndo();
    // The analysed sentences held back while the treatment yielded are shown now.
    if (monTrancheUlterieure)
        TravailleurAfficheur::Lance();
}

bool CorrDetectionsMultiples::TraiteTranche() {
    if (monProprietaire->EstArretDemande())
        return false;
    const CtrlCorrecteurImpl::AffichageSuspendu suspendu(monProprietaire);
    while (monCourant < mesGroupes.size()) {
        const std::size_t courant = monCourant++;
        int code = 0;
        monContinuer = monProprietaire->ExecuteOperation(mesGroupes[courant], monVerbe, monGenre, monRecharge, code,
                                                         mesEchecs, mesTouchees);
        ++monNombreFaits;
        if (!monContinuer) {
            if (code == Affichage::kCodeDecalage) {
                // The document no longer follows this zone: its remaining groups are left alone.
                const int zone = DonneZoneGroupe(mesGroupes[courant]);
                while (monCourant < mesGroupes.size() && DonneZoneGroupe(mesGroupes[monCourant]) <= zone)
                    ++monCourant;
                if (monCourant >= mesGroupes.size())
                    break;
                monContinuer = true;
            } else if (code == kCodeElementProtege) {
                monContinuer = true;
            } else {
                break;
            }
        }
        if (monCourant < mesGroupes.size()) {
            const std::uint32_t maintenant = Maintenant();
            if (maintenant - monDebutTranche > (monTrancheUlterieure ? kTrancheSuivante : kPremiereTranche)) {
                monDebutTranche = maintenant;
                monTrancheUlterieure = true;
                return true;
            }
        }
    }
    for (Affichage* phrase : mesTouchees) {
        // The corrected words join the groups: the word data follows the text first.
        monProprietaire->RetirePhraseRepetitions(phrase);
        phrase->CalculeDonneesMots();
        monProprietaire->AjoutePhraseRepetitions(phrase);
    }
    if (mesEchecs.size() == 1) {
        DAlerteDeleguay::DAlerteParDeleguay(mesEchecs.front());
    } else if (mesEchecs.size() > 1) {
        DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                                                        _Tr("Quillane n’a pas pu corriger certaines détections."),
                                                        _Tr("Veuillez effectuer les corrections manuellement.")));
    }
    mesEchecs.clear();
    monDebutTranche = Maintenant();
    return false;
}

int CorrDetectionsMultiples::DonneProgression() const {
    return monNombreGroupes > 0 ? monNombreFaits * 100 / monNombreGroupes : 100;
}
