#include "lexivor/Lexivor.h"

#include "VersionQuillane.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Fichier.h"
#include "lexivor/ClassesSemantiques.h"
#include "lexivor/CoOccurrences.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/TablesDerivees.h"

#include <array>
#include <iostream>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <unistd.h>

namespace lexivor {

namespace {

constexpr std::array<eLangue, 2> kLanguesDuMoteur = {kFrancais, kAnglais};

struct VersionModule {
    bool connue = false;
    int version[3] = {0, 0, 0};
};

// Languages read ahead of InitLib (PrechargeLib), with what they were read for.
struct Prechargement {
    std::vector<eLangue> langues;
    bool complet = true;
    std::uint64_t versionDossiers = 0;
    std::vector<std::future<ModuleLangue::Chargement>> chargements;
    // The meaning classes of the words, read from the cache (or built) beside the modules.
    std::future<void> classesSens;
};

struct EtatMoteur {
    std::mutex cycle; // InitLib / FinaliseLib / PrechargeLib, one at a time
    std::optional<Prechargement> prechargement;
    mutable std::shared_mutex acces;
    std::array<std::shared_ptr<const ModuleLangue>, 3> modules;
    std::array<VersionModule, 3> versions;
    std::vector<UniChemin> dossiers; // empty: the default ones
    bool initialisee = false;
};

EtatMoteur& Etat() {
    static EtatMoteur etat;
    return etat;
}

std::size_t Index(eLangue langue) {
    return langue == kFrancais || langue == kAnglais ? static_cast<std::size_t>(langue) : 0;
}

} // namespace

int DonneGraviteErreur(ErreurChargement code) {
    switch (code) {
    case kChargementReussi:
        return 0;
    case kErreurModuleIncompatible:
        return 1;
    case kErreurModuleManquant:
        return 2;
    case kErreurModuleEndommage:
        return 3;
    default:
        return 4; // a launch error, or a code no one knows
    }
}

std::vector<UniChemin> DonneDossiersDonneesParDefaut() {
    std::vector<UniChemin> dossiers;
    // The data shipped with the program: installed beside it, or the sources' of its build tree.
    if (const std::string donnees = sdd::DonneDossierDonneesProgramme(); !donnees.empty())
        dossiers.push_back(UniChemin::DepuisNatif(donnees));
    dossiers.emplace_back("/usr/share/hunspell");
    dossiers.emplace_back("/usr/share/mythes");
    // The dictionary texts: the Littré (stardict-xmlittre) and GCIDE (dict-gcide).
    dossiers.emplace_back("/usr/share/stardict/dic");
    dossiers.emplace_back("/usr/share/dictd");
    dossiers.emplace_back("/usr/share/wordnet"); // wordnet-base: English lemmas (WordNet.h)
    dossiers.emplace_back("/usr/share/verbiste-0.1"); // verbiste: French conjugation (Verbiste.h)
    return dossiers;
}

namespace {
std::atomic<std::uint64_t> gVersionDossiers{0};
} // namespace

void MetsDossiersDonnees(std::vector<UniChemin> dossiers) {
    EtatMoteur& etat = Etat();
    std::unique_lock verrou(etat.acces);
    etat.dossiers = std::move(dossiers);
    gVersionDossiers.fetch_add(1, std::memory_order_release);
}

std::uint64_t DonneVersionDossiersDonnees() {
    return gVersionDossiers.load(std::memory_order_acquire);
}

std::vector<UniChemin> DonneDossiersDonnees() {
    EtatMoteur& etat = Etat();
    std::shared_lock verrou(etat.acces);
    return etat.dossiers.empty() ? DonneDossiersDonneesParDefaut() : etat.dossiers;
}

namespace {

std::vector<eLangue> LanguesDuMasque(int masqueLangues) {
    std::vector<eLangue> langues;
    for (eLangue langue : kLanguesDuMoteur)
        if (masqueLangues & (1 << langue))
            langues.push_back(langue);
    return langues;
}

// The reading ahead, when it was made for these languages, this completeness and the data folders
// of now; else nullopt (and one made for something else is dropped).
std::optional<Prechargement> PrendsPrechargement(EtatMoteur& etat, const std::vector<eLangue>& langues,
                                                 bool complet) {
    std::optional<Prechargement> p = std::move(etat.prechargement);
    etat.prechargement.reset();
    if (p && p->langues == langues && p->complet == complet && p->versionDossiers == DonneVersionDossiersDonnees())
        return p;
    return std::nullopt; // its readings end (the futures wait for them) and are dropped
}

} // namespace

void PrechargeLib(int masqueLangues, bool chargementComplet) {
    EtatMoteur& etat = Etat();
    std::lock_guard cycle(etat.cycle);
    Prechargement p;
    p.langues = LanguesDuMasque(masqueLangues);
    p.complet = chargementComplet;
    p.versionDossiers = DonneVersionDossiersDonnees();
    const std::vector<UniChemin> dossiers = DonneDossiersDonnees();
    try {
        for (const eLangue langue : p.langues)
            p.chargements.push_back(std::async(std::launch::async, [langue, dossiers, chargementComplet] {
                return ModuleLangue::Charge(langue, dossiers, chargementComplet);
            }));
        p.classesSens = std::async(std::launch::async, [] { ClassesSemantiques::Commun(); });
    } catch (const std::system_error&) {
        return; // no thread: InitLib reads them itself
    }
    etat.prechargement = std::move(p);
}

int InitLib(int masqueLangues, bool chargementComplet, TableErreursChargement& erreurs) {
    TablesDerivees::Reprends();
    EtatMoteur& etat = Etat();
    std::lock_guard cycle(etat.cycle);
    erreurs = TableErreursChargement();

    const std::vector<eLangue> demandees = LanguesDuMasque(masqueLangues);
    std::optional<Prechargement> prechargement = PrendsPrechargement(etat, demandees, chargementComplet);
    if (demandees.empty()) {
        for (eLangue langue : kLanguesDuMoteur)
            erreurs[kErreurModuleManquant].AjouteFin(langue);
        return kErreurModuleManquant;
    }

    const std::vector<UniChemin> dossiers = DonneDossiersDonnees();
    std::vector<ModuleLangue::Chargement> chargements(demandees.size());
    if (prechargement) {
        for (std::size_t i = 0; i < demandees.size(); ++i) {
            try {
                chargements[i] = prechargement->chargements[i].get();
            } catch (...) {
                chargements[i] = ModuleLangue::Charge(demandees[i], dossiers, chargementComplet);
            }
        }
        // Ready before the first sentence, so that its analysis does not wait for it.
        if (prechargement->classesSens.valid())
            prechargement->classesSens.wait();
    } else {
        // One thread per language; each module is independent of the others. Should no thread
        // be had, the language loads on this one.
        std::vector<std::thread> fils;
        for (std::size_t i = 1; i < demandees.size(); ++i) {
            auto charge = [&, i] {
                chargements[i] = ModuleLangue::Charge(demandees[i], dossiers, chargementComplet);
            };
            try {
                fils.emplace_back(charge);
            } catch (const std::system_error&) {
                charge();
            }
        }
        chargements[0] = ModuleLangue::Charge(demandees[0], dossiers, chargementComplet);
        for (auto& fil : fils)
            fil.join();
    }

    int code = kChargementReussi;
    bool unModuleCharge = false;
    {
        std::unique_lock verrou(etat.acces);
        for (auto& module : etat.modules)
            module.reset(); // the languages left out of the mask are no longer available
        for (std::size_t i = 0; i < demandees.size(); ++i) {
            const std::size_t index = Index(demandees[i]);
            ModuleLangue::Chargement& chargement = chargements[i];
            etat.modules[index] = chargement.module;
            etat.versions[index].connue = chargement.versionConnue;
            for (int k = 0; k < 3; ++k)
                etat.versions[index].version[k] = chargement.version[k];
            if (chargement.code != kChargementReussi) {
                std::cerr << "Lexivor : module " << CodeDossierLangue(demandees[i]) << ", erreur "
                          << chargement.code << (chargement.explication.EstVide() ? "" : " : ")
                          << chargement.explication << '\n';
                erreurs[chargement.code].AjouteFin(demandees[i]);
                if (DonneGraviteErreur(chargement.code) > DonneGraviteErreur(code))
                    code = chargement.code;
            }
            unModuleCharge = unModuleCharge || chargement.module;
        }
        etat.initialisee = true;
    }
    PrefsLingPub::Commun()->MetsReglagesPrets(unModuleCharge);
    return code;
}

void InitLibApresLectureDesPrefs() {
    PrefsLingPub::Commun()->MetsPrefsLues(true);
    // The dictionaries' derived tables (origins, antonyms, families) are read or built now, in the
    // background, rather than when a word first needs them.
    TablesDerivees::PrepareEnArrierePlan();
}

void FinaliseLib() {
    // A co-occurrence or derived table being built reads the modules: it stops first.
    ServiceCoOccurrences::Commun().Oublie();
    TablesDerivees::Arrete();
    EtatMoteur& etat = Etat();
    std::lock_guard cycle(etat.cycle);
    etat.prechargement.reset();
    {
        std::unique_lock verrou(etat.acces);
        for (auto& module : etat.modules)
            module.reset();
        etat.initialisee = false;
    }
    PrefsLingPub::Commun()->MetsReglagesPrets(false);
    PrefsLingPub::Commun()->MetsPrefsLues(false);
}

bool EstInitialisee() {
    EtatMoteur& etat = Etat();
    std::shared_lock verrou(etat.acces);
    return etat.initialisee;
}

void VersionLexivor(int& majeure, int& mineure, int& correctif) {
    majeure = QUILLANE_VERSION_MAJEURE;
    mineure = QUILLANE_VERSION_MINEURE;
    correctif = QUILLANE_VERSION_CORRECTIF;
}

void VersionModuleLangue(eLangue langue, int& majeure, int& mineure, int& correctif) {
    majeure = mineure = correctif = 0;
    const std::size_t index = Index(langue);
    if (index == 0)
        return;
    EtatMoteur& etat = Etat();
    {
        std::shared_lock verrou(etat.acces);
        if (etat.versions[index].connue) {
            majeure = etat.versions[index].version[0];
            mineure = etat.versions[index].version[1];
            correctif = etat.versions[index].version[2];
            return;
        }
    }
    // Not seen by InitLib yet: read the descriptor now.
    for (const UniChemin& dossier : DonneDossiersDonnees()) {
        UniChemin chemin = dossier;
        chemin.AjouteComposantChemin("lexivor")
            .AjouteComposantChemin(CodeDossierLangue(langue))
            .AjouteComposantChemin("module.txt");
        if (!RoutinesFichier::FichierExiste(chemin))
            continue;
        try {
            sdd::FichierAvecTampon fichier(chemin);
            const DescripteurModule descripteur = DescripteurModule::Lis(fichier.LisTout(), langue);
            majeure = descripteur.version[0];
            mineure = descripteur.version[1];
            correctif = descripteur.version[2];
        } catch (const std::exception&) {
        }
        return;
    }
}

bool LangueDisponible(eLangue langue) {
    EtatMoteur& etat = Etat();
    std::shared_lock verrou(etat.acces);
    return etat.modules[Index(langue)] != nullptr;
}

std::shared_ptr<const ModuleLangue> DonneModule(eLangue langue) {
    EtatMoteur& etat = Etat();
    std::shared_lock verrou(etat.acces);
    return etat.modules[Index(langue)];
}

std::vector<SensSynonymes> DonneSynonymes(eLangue langue, const UniChaine& mot) {
    const auto module = DonneModule(langue);
    if (!module || !module->DonneThesaurus())
        return {};
    return module->DonneThesaurus()->DonneSynonymes(mot);
}

} // namespace lexivor

// The one instantiation of the engine-start report's table, declared extern in its header.
template class sdd::TableTriee<lexivor::ErreurChargement, sdd::ListeC<eLangue>>;
