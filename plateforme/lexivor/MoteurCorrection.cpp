#include "lexivor/MoteurCorrection.h"

#include "fondrel/Fils.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/Analyseur.h"
#include "lexivor/CacheMots.h"
#include "lexivor/FilsAnalyse.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/PhrasesMoteur.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace lexivor {

namespace {

using EtatSuivi = PhraseZone::SuiviMoteur::eEtat;

constexpr std::size_t kPhrasesParLot = 16;
// A thread that analysed this many sentences drops its memo of the words' entries once out of work.
constexpr std::size_t kPhrasesAvantOubli = 256;
constexpr long kCaracteresParLot = 4000;

struct Livraison {
    PhraseZone* phrase; // held by the analysis
    std::unique_ptr<AnalysePhrase> analyse;
};

// Sentences the calling thread analysed since it last dropped its memo of the words' entries.
thread_local std::size_t tAnalyseesDepuisOubli = 0;

// What a sentence's analysis reports, in a number: two analyses of one text with the same signature show
// the same detections. A misspelling's proposals are left out: they arrive when they are ready.
std::uint64_t SignatureAnalyse(const AnalyseMoteur& analyse) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mele = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mele(static_cast<std::uint64_t>(analyse.DonneNombreJetons()));
    mele(analyse.DonneMasqueLangues());
    for (const auto& detection : analyse.DonneToutesDetections()) {
        const DonneesDetection& d = detection->Donnees();
        mele(std::hash<std::string>{}(d.regle.Texte()));
        mele(static_cast<std::uint64_t>(d.jeton) << 32 | static_cast<std::uint32_t>(d.jetonFin));
        mele(reinterpret_cast<std::uintptr_t>(d.filtre));
        mele(static_cast<std::uint64_t>(d.drapeaux) << 16 | static_cast<std::uint64_t>(d.genre) << 8 |
             static_cast<std::uint64_t>(d.categorie) << 4 | (d.etendGauche ? 2u : 0u) | (d.etendDroite ? 1u : 0u));
        if (!d.horsDictionnaire)
            mele(std::hash<std::u16string>{}(d.texteCorrige.u16()));
    }
    return h;
}

} // namespace

struct MoteurCorrection::Donnees : PhrasesMoteur {
    ClientCorr* client;
    // The client hears of proposals made after its analyses were reported.
    std::unique_ptr<CacheMots::Abonnement> abonnement;
    eLangue langueCreation;
    mutable std::mutex mutex;
    std::condition_variable signalLivraisons;

    // The last cut of the zones (main thread): a re-read cuts again only around the change.
    DecoupeurZones decoupeur;
    std::uint64_t decoupeRechargee = 0; // the cut whose segments the current sentences are
    std::vector<SegmentDeZone> segments; // of the last cut, its memory kept for the next one
    std::deque<PhraseZone*> file; // to analyse, one reference each
    std::deque<Livraison> pretes; // to report
    // A re-read must not walk a book's sentences: the engine notes the few that may need it.
    std::vector<PhraseZone*> attentes; // given an analysis before their load opened, one reference each
    std::vector<PhraseZone*> aRevoir;  // made to wait for analysis again, one reference each
    std::shared_ptr<const ContexteAnalyse> contexte;

    std::atomic<std::uint64_t> epoque{0};
    std::uint64_t epoqueChargee = 0; // epoch of the last load
    std::uint64_t generationOuverte = 0;
    int livraisonsEnCours = 0;
    int lotsEnCours = 0;
    bool avisEnvoye = true;
    std::atomic<int> langueContexte{kFrancais};
    std::atomic<std::uint64_t> analyses{0};
    std::atomic<bool> suggestionsAnticipees{true}; // MetsSuggestionsAnticipees

    std::uint32_t languesACorriger = kMasqueLangues;
    bool ignoreMajuscules = false;
    bool ignoreChiffres = false;
    bool documentTeX = false;

    std::shared_ptr<int> vie = std::make_shared<int>(0); // posted tasks check that the engine lives
    // The engine's work on the shared analysis threads: `travailleurs` tasks (at most `nombreFils`) take
    // it piece by piece, each going back in line behind the other engines' work after a piece.
    std::unique_ptr<FilsAnalyse::File> travaux;
    int nombreFils = 1;
    int travailleurs = 0; // under the mutex

    // ---- Under the mutex.

    void MetsEnFile(PhraseZone* p) {
        p->monSuivi.etat = EtatSuivi::kEnFile;
        p->Retiens();
        file.push_back(p);
    }

    void NoteARevoir(PhraseZone* p) {
        p->Retiens();
        aRevoir.push_back(p);
    }

    // In text order, as the sentences list is.
    static void TrieParPlace(std::vector<PhraseZone*>& liste) {
        std::sort(liste.begin(), liste.end(), [](const PhraseZone* a, const PhraseZone* b) {
            const int za = a->DonneIndexZone(), zb = b->DonneIndexZone();
            return za != zb ? za < zb : a->DonneDebutDocument() < b->DonneDebutDocument();
        });
    }

    // As many workers as there are pieces of work waiting (a lot of sentences, or as many deliveries),
    // at most `nombreFils`. An edit's one sentence takes one worker, not eight that would each contend
    // for the lock with the main thread.
    void Embauche() {
        const std::size_t enAttente =
            (pretes.size() + kPhrasesParLot - 1) / kPhrasesParLot + (file.size() + kPhrasesParLot - 1) / kPhrasesParLot;
        while (travailleurs < nombreFils && static_cast<std::size_t>(travailleurs) < enAttente) {
            ++travailleurs;
            travaux->Poste([this] { Travaille(); });
        }
    }

    static void LibereTout(std::vector<PhraseZone*>& liste) {
        for (PhraseZone* p : liste)
            p->Libere();
        liste.clear();
    }

    // The current sentences waiting for analysis go in line, in text order: those the last load made
    // and those sent back since the one before.
    void MetsEnFileCeQuiReste() {
        std::vector<PhraseZone*> candidates = std::move(aRevoir);
        aRevoir.clear();
        const std::size_t noteees = candidates.size();
        candidates.insert(candidates.end(), faites.begin(), faites.end());
        faites.clear();
        std::vector<PhraseZone*> ordre = candidates;
        TrieParPlace(ordre);
        for (PhraseZone* p : ordre)
            if (p->monSuivi.actuelle && p->monSuivi.etat == EtatSuivi::kAAnalyser)
                MetsEnFile(p);
        candidates.resize(noteees);
        LibereTout(candidates);
    }

    void AttendsLivraisons(std::unique_lock<std::mutex>& verrou) {
        signalLivraisons.wait(verrou, [this] { return livraisonsEnCours == 0; });
    }

    bool TravailFini() const {
        if (!file.empty() || !pretes.empty() || lotsEnCours > 0)
            return false;
        return ToutesLivrees();
    }

    void MetsAJourLangueContexte() {
        if (mots[kFrancais] + mots[kAnglais] > 0)
            langueContexte = mots[kAnglais] > mots[kFrancais] ? kAnglais : kFrancais;
    }

    // ---- Main thread.

    void Interromps() {
        std::unique_lock verrou(mutex);
        ++epoque;
        for (PhraseZone* p : file) {
            if (p->monSuivi.actuelle && p->monSuivi.etat == EtatSuivi::kEnFile) {
                p->monSuivi.etat = EtatSuivi::kAAnalyser;
                NoteARevoir(p);
            }
            p->Libere();
        }
        file.clear();
        for (Livraison& l : pretes)
            if (l.phrase->monSuivi.actuelle) {
                l.phrase->monSuivi.etat = EtatSuivi::kAAnalyser;
                NoteARevoir(l.phrase);
            }
        std::deque<Livraison> abandonnees = std::move(pretes);
        pretes.clear();
        for (PhraseZone* p : attentes)
            if (p->monSuivi.actuelle && p->monSuivi.enAttente) {
                p->monSuivi.enAttente.reset();
                p->monSuivi.etat = EtatSuivi::kAAnalyser;
                NoteARevoir(p);
            }
        LibereTout(attentes);
        AttendsLivraisons(verrou);
        verrou.unlock();
        abandonnees.clear();
    }

    void OuvreLivraisons() {
        std::lock_guard verrou(mutex);
        if (generationOuverte == generationChargee)
            return;
        generationOuverte = generationChargee;
        TrieParPlace(attentes);
        for (PhraseZone* p : attentes)
            if (p->monSuivi.actuelle && p->monSuivi.enAttente)
                pretes.push_back({p, std::move(p->monSuivi.enAttente)});
        LibereTout(attentes);
        Embauche();
    }

    void PosteOuverture() {
        sdd::PosteSurBouclePrincipale([faible = std::weak_ptr<int>(vie), this] {
            if (faible.lock())
                OuvreLivraisons();
        });
    }

    // The words are judged by another spelling than at the last load (« Orthographe de référence »,
    // the English variety…): no analysis made under the former one holds. Main thread, before a load.
    void InvalideSiAutreGraphie(const ContexteAnalyse& nouveau) {
        bool autre = false;
        {
            std::lock_guard verrou(mutex);
            for (int l = 0; l < 3; ++l)
                autre = autre || (contexte && contexte->caches[l] && nouveau.caches[l] &&
                                  contexte->caches[l] != nouveau.caches[l]);
        }
        if (!autre)
            return;
        Interromps();
        std::lock_guard verrou(mutex);
        InvalideToutes();
    }

    // Other settings than the spelling (agreement, typography, style, the document's options): an
    // unchanged sentence keeps its record, and with it what the user may undo there, unless its analysis
    // under the new settings reports something else; those sentences are invalidated, and the load that
    // follows makes them anew. A sentence a correction edited keeps its record: it holds the undo of that
    // correction. Main thread, before a load; the reported sentences are analysed again on a few threads
    // meanwhile (a settings change is rare, and a book takes a fraction of a second).
    void InvalideSiAutresReglages(const ContexteAnalyse& nouveau) {
        std::vector<std::pair<PhraseZone*, std::uint64_t>> aVerifier;
        {
            std::lock_guard verrou(mutex);
            if (!contexte || !contexte->caches[kFrancais] || contexte->options == nouveau.options)
                return;
        }
        Interromps(); // the sentences still in line take the new settings when analysed
        {
            std::lock_guard verrou(mutex);
            for (PhraseZone* p : phrases)
                if (p->monSuivi.actuelle && p->monSuivi.etat == EtatSuivi::kLivree && !p->EstInvalidee() &&
                    !p->EstTexteEdite()) {
                    p->Retiens();
                    aVerifier.emplace_back(p, p->monSuivi.signature);
                }
        }
        if (aVerifier.empty())
            return;
        std::vector<char> differentes(aVerifier.size(), 0);
        std::atomic<std::size_t> suivante{0};
        const auto verifie = [&] {
            for (std::size_t i; (i = suivante.fetch_add(1)) < aVerifier.size();) {
                PhraseZone* p = aVerifier[i].first;
                try {
                    const auto analyse = AnalysePhraseZone(*p, p->DonneInstantane(), nouveau);
                    differentes[i] = !analyse || SignatureAnalyse(*analyse) != aVerifier[i].second;
                } catch (...) {
                    differentes[i] = 1; // analysed again from the start rather than left wrong
                }
            }
        };
        {
            const std::size_t aides =
                std::min<std::size_t>(static_cast<std::size_t>(std::max(nombreFils, 1)) - 1, aVerifier.size() / 32);
            std::vector<std::jthread> fils;
            fils.reserve(aides);
            for (std::size_t k = 0; k < aides; ++k)
                fils.emplace_back(verifie);
            verifie();
        }
        std::lock_guard verrou(mutex);
        for (std::size_t i = 0; i < aVerifier.size(); ++i) {
            PhraseZone* p = aVerifier[i].first;
            if (differentes[i] && p->monSuivi.actuelle)
                p->Invalide();
            p->Libere();
        }
    }

    std::shared_ptr<const ContexteAnalyse> FaisContexte() const {
        auto c = std::make_shared<ContexteAnalyse>(ContexteAnalyse::PourLanguesChargees());
        const std::uint32_t commun = c->options.languesACorriger & languesACorriger;
        c->options.languesACorriger = commun ? commun : languesACorriger;
        c->options.documentTeX = documentTeX;
        if (ignoreMajuscules)
            c->options.ignorerMajuscules = c->options.ignorerMajusculesEN = true;
        if (ignoreChiffres)
            c->options.ignorerChiffres = c->options.ignorerChiffresEN = true;
        return c;
    }

    // The end of a load (ChargeZones, DonnePhrases), with the mutex held by `verrou`: the sentences
    // not analysed yet go in line for the threads, and the client gets the current ones.
    void TermineChargement(std::unique_lock<std::mutex>& verrou,
                           std::shared_ptr<const ContexteAnalyse> nouveau, std::vector<Phrase*>& resultat) {
        contexte = std::move(nouveau);
        AttendsLivraisons(verrou); // none is still reporting a dropped sentence
        epoqueChargee = epoque.load();
        MetsEnFileCeQuiReste();
        chargementActif = !phrases.empty();
        affichageTermine = false;
        avisEnvoye = phrases.empty();
        resultat.assign(phrases.begin(), phrases.end());
        Embauche();
        verrou.unlock();
        PosteOuverture();
    }

    // ---- Threads.

    // An analysis on its way to the client: the sentence's counts are taken under the mutex, the
    // client is called without it.
    struct Envoi {
        PhraseZone* phrase;
        std::unique_ptr<AnalysePhrase> analyse;
        std::vector<AnalyseMoteur::MotSansSuggestions> sansSuggestions;
    };

    // Under the mutex: the sentence counts as reported from now on, and until Envoie has called the
    // client for it (an interruption waits for that).
    Envoi PrepareEnvoi(PhraseZone* p, std::unique_ptr<AnalysePhrase> analyse) {
        ++livraisonsEnCours;
        Envoi envoi{p, std::move(analyse), {}};
        // Taken before the call: once accepted, the analysis is the client's.
        if (const auto* a = dynamic_cast<const AnalyseMoteur*>(envoi.analyse.get())) {
            if (suggestionsAnticipees.load(std::memory_order_relaxed))
                envoi.sansSuggestions = a->DonneMotsSansSuggestions();
            for (int i = 0; i < 3; ++i) {
                p->monSuivi.mots[i] = a->DonneNombreMotsLangue(i);
                mots[i] += p->monSuivi.mots[i];
            }
            p->monSuivi.signature = SignatureAnalyse(*a);
            p->MetsMasqueLangues(a->DonneMasqueLangues());
        }
        MarqueLivree(p);
        MetsAJourLangueContexte();
        return envoi;
    }

    // Without the mutex.
    void Envoie(Envoi& envoi) {
        bool acceptee = false;
        try {
            client->PhraseAnalysee(envoi.phrase, envoi.analyse.get(), acceptee);
        } catch (...) {
            // A client's failure must not end the thread.
        }
        if (acceptee) {
            static_cast<void>(envoi.analyse.release());
            // A kept analysis will be shown: its proposals are made in the background meanwhile (unless
            // the client shows none until asked: PrepareEnvoi left the list empty).
            try {
                for (const auto& m : envoi.sansSuggestions)
                    m.cache->DemandeSuggestions(m.mot.Vue());
            } catch (...) {
                // Asked again when the analysis waits for them (PrendsSuggestions).
            }
        }
        envoi.analyse.reset();
    }

    // Under the mutex, after the calls of `nombre` envois.
    void TermineEnvois(std::size_t nombre) {
        livraisonsEnCours -= static_cast<int>(nombre);
        signalLivraisons.notify_all();
    }

    // Reports an analysis; the mutex is released during the client's call.
    void Livre(std::unique_lock<std::mutex>& verrou, PhraseZone* p, std::unique_ptr<AnalysePhrase> analyse) {
        Envoi envoi = PrepareEnvoi(p, std::move(analyse));
        verrou.unlock();
        Envoie(envoi);
        verrou.lock();
        TermineEnvois(1);
    }

    void AviseSiFini(std::unique_lock<std::mutex>& verrou) {
        if (avisEnvoye || !TravailFini())
            return;
        avisEnvoye = true;
        verrou.unlock();
        try {
            client->AvisMoteur(ClientCorr::kAvisAnalyseTerminee, nullptr);
        } catch (...) {
        }
        verrou.lock();
    }

    // A worker's task on the shared threads: one piece of work (a delivery or a lot), then back in line
    // when work remains, so that the other engines' work is not held back by a book's.
    void Travaille() {
        std::unique_lock verrou(mutex);
        if (TravailleUnPeu(verrou) && (!pretes.empty() || !file.empty())) {
            travaux->Poste([this] { Travaille(); });
            return;
        }
        --travailleurs;
        // Out of work after a load (a document, a language): the memo goes. After a few edited
        // sentences it stays, warm for the next ones.
        if (tAnalyseesDepuisOubli >= kPhrasesAvantOubli) {
            verrou.unlock();
            CacheMots::OublieMemoFil();
            tAnalyseesDepuisOubli = 0;
        }
    }

    // With the mutex held by `verrou` (released during the analyses and the client's calls). False when
    // no work waited.
    bool TravailleUnPeu(std::unique_lock<std::mutex>& verrou) {
        if (!pretes.empty()) {
            // A few deliveries a piece: a turn in line for each would cost more than the delivery.
            for (std::size_t n = 0; n < kPhrasesParLot && !pretes.empty(); ++n) {
                Livraison l = std::move(pretes.front());
                pretes.pop_front();
                if (l.phrase->monSuivi.actuelle) // a later load may have dropped it
                    Livre(verrou, l.phrase, std::move(l.analyse));
            }
            AviseSiFini(verrou);
            return true;
        }
        std::vector<PhraseZone*> lot;
        long caracteres = 0;
        while (!file.empty() && lot.size() < kPhrasesParLot && caracteres < kCaracteresParLot) {
            PhraseZone* p = file.front();
            file.pop_front();
            if (!p->monSuivi.actuelle || p->monSuivi.etat != EtatSuivi::kEnFile) {
                p->Libere();
                continue;
            }
            p->monSuivi.etat = EtatSuivi::kEnAnalyse;
            caracteres += p->DonneLongueurInstantanee();
            lot.push_back(p);
        }
        if (lot.empty())
            return false;
        ++lotsEnCours;
        const std::uint64_t epoqueLot = epoque.load();
        ContexteAnalyse c = *contexte;
        c.langueContexte = static_cast<eLangue>(langueContexte.load());
        c.epoque = &epoque;
        c.epoqueAttendue = epoqueLot;
        verrou.unlock();

        // The lot is analysed, then its sentences are settled under the mutex at once and
        // reported: one lock a lot rather than two a sentence, which the threads fought for.
        std::vector<std::unique_ptr<AnalyseMoteur>> resultats(lot.size());
        std::vector<bool> refusees(lot.size(), false);
        for (std::size_t k = 0; k < lot.size(); ++k) {
            PhraseZone* p = lot[k];
            if (epoque.load() != epoqueLot)
                break;
            if (client->AccepteAnalyse(p)) {
                resultats[k] = AnalysePhraseZone(*p, p->DonneInstantane(), c);
                ++analyses;
                ++tAnalyseesDepuisOubli;
                if (resultats[k] && resultats[k]->DonneLangue() != kLangueIndefinie)
                    c.langueContexte = resultats[k]->DonneLangue();
            } else {
                refusees[k] = true;
            }
        }
        std::vector<Envoi> envois;
        verrou.lock();
        for (std::size_t k = 0; k < lot.size(); ++k) {
            PhraseZone* p = lot[k];
            std::unique_ptr<AnalyseMoteur>& analyse = resultats[k];
            auto& suivi = p->monSuivi;
            if (!analyse || epoque.load() != epoqueLot || !suivi.actuelle) {
                if (suivi.actuelle && suivi.etat == EtatSuivi::kEnAnalyse) {
                    suivi.etat = EtatSuivi::kAAnalyser;
                    // Interrupted, then loaded again: the sentence goes back in line.
                    if (!refusees[k] && epoqueChargee == epoque.load())
                        MetsEnFile(p);
                    else
                        NoteARevoir(p);
                }
            } else if (suivi.generation > generationOuverte) {
                suivi.etat = EtatSuivi::kAnalysee;
                suivi.enAttente = std::move(analyse);
                p->Retiens();
                attentes.push_back(p);
            } else {
                suivi.etat = EtatSuivi::kAnalysee;
                envois.push_back(PrepareEnvoi(p, std::move(analyse)));
            }
        }
        verrou.unlock();
        for (Envoi& envoi : envois)
            Envoie(envoi);
        resultats.clear();
        for (PhraseZone* p : lot)
            p->Libere();
        verrou.lock();
        if (!envois.empty())
            TermineEnvois(envois.size());
        --lotsEnCours;
        AviseSiFini(verrou);
        Embauche(); // sentences sent back in line
        return true;
    }
};

MoteurCorrection::MoteurCorrection(ClientCorr* client, eLangue langue, int nombreFils)
    : mesDonnees(std::make_unique<Donnees>()) {
    mesDonnees->client = client;
    mesDonnees->langueCreation = langue;
    if (langue == kFrancais || langue == kAnglais)
        mesDonnees->langueContexte = langue;
    FilsAnalyse& fils = FilsAnalyse::Commun();
    mesDonnees->nombreFils =
        nombreFils <= 0 ? fils.DonneNombreFils() : std::min(nombreFils, fils.DonneNombreFils());
    mesDonnees->contexte = std::make_shared<const ContexteAnalyse>();
    mesDonnees->travaux = std::make_unique<FilsAnalyse::File>(fils, mesDonnees->nombreFils);
    if (client)
        mesDonnees->abonnement = std::make_unique<CacheMots::Abonnement>([client] {
            client->AvisMoteur(ClientCorr::kAvisSuggestionsArrivees, nullptr);
        });
}

MoteurCorrection::~MoteurCorrection() {
    Donnees& d = *mesDonnees;
    d.abonnement.reset(); // no call to the client from now on
    d.vie.reset();
    {
        std::lock_guard verrou(d.mutex);
        ++d.epoque;
    }
    d.travaux->Ferme(); // its own work under way ends (the epoch stops its lots early); the rest never runs
    std::lock_guard verrou(d.mutex);
    d.pretes.clear();
    for (PhraseZone* p : d.file)
        p->Libere();
    d.file.clear();
    Donnees::LibereTout(d.attentes);
    Donnees::LibereTout(d.aRevoir);
    d.RetireToutes();
}

int MoteurCorrection::DonneNombreFils() const {
    return mesDonnees->nombreFils;
}

std::uint64_t MoteurCorrection::DonneNombreAnalyses() const {
    return mesDonnees->analyses.load();
}

void MoteurCorrection::MetsPositionAffichage(std::int32_t) {
    mesDonnees->OuvreLivraisons();
}

void MoteurCorrection::TermineAffichage(bool) {
    mesDonnees->OuvreLivraisons();
    std::lock_guard verrou(mesDonnees->mutex);
    mesDonnees->affichageTermine = true;
}

void MoteurCorrection::TronqueApres(const Phrase* phrase) {
    Donnees& d = *mesDonnees;
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.RetireApres(phrase);
    if (d.phrases.empty())
        d.chargementActif = false;
}

eLangue MoteurCorrection::DonneLanguePrincipale() {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    std::lock_guard verrou(d.mutex);
    return d.DonneLanguePrincipale(d.langueCreation == kAnglais ? kAnglais : kFrancais);
}

std::uint32_t MoteurCorrection::DonneMasqueLangues() {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    std::lock_guard verrou(d.mutex);
    return d.DonneMasqueLangues();
}

void MoteurCorrection::DonneProportionsLangues(std::vector<double>& proportions) {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    std::lock_guard verrou(d.mutex);
    d.DonneProportionsLangues(proportions);
}

void MoteurCorrection::DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& signes) {
    mesDonnees->OuvreLivraisons();
    std::lock_guard verrou(mesDonnees->mutex);
    signes = mesDonnees->signes;
}

BoutsGardes MoteurCorrection::DonneBoutsGardes() {
    std::lock_guard verrou(mesDonnees->mutex);
    return mesDonnees->bouts;
}

void MoteurCorrection::MetsSuggestionsAnticipees(bool anticipees) {
    mesDonnees->suggestionsAnticipees.store(anticipees);
}

void MoteurCorrection::InterromptAnalyse() {
    mesDonnees->Interromps();
}

const JeuDeVariantes* MoteurCorrection::LisJeuDeVariantes(sdd::TamponMemoire& flux) {
    return JeuDeVariantes::Lis(flux);
}

void MoteurCorrection::PhraseAffichee(const Phrase*, bool, bool, bool) {
    mesDonnees->OuvreLivraisons();
}

void MoteurCorrection::MetsLanguesACorriger(std::uint32_t masque) {
    std::lock_guard verrou(mesDonnees->mutex);
    mesDonnees->languesACorriger = masque;
}

void MoteurCorrection::MetsOptionsDocument(bool ignoreMajuscules, bool ignoreChiffres, bool documentTeX) {
    Donnees& d = *mesDonnees;
    std::lock_guard verrou(d.mutex);
    d.ignoreMajuscules = ignoreMajuscules;
    d.ignoreChiffres = ignoreChiffres;
    if (d.documentTeX != documentTeX)
        d.InvalideToutes(); // the tokens change
    d.documentTeX = documentTeX;
}

void MoteurCorrection::ChargeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    auto contexte = d.FaisContexte();
    d.InvalideSiAutreGraphie(*contexte);
    d.InvalideSiAutresReglages(*contexte);
    const OptionsJetons optionsJetons{contexte->options.documentTeX};
    std::vector<std::vector<SigneJumele>> signes;
    // The sentences follow the cutter's last result when nothing came between the two (a failed load).
    const bool suite = d.decoupeRechargee == d.decoupeur.DonneNumero();
    std::vector<SegmentDeZone>& segments = d.segments;
    d.decoupeur.Decoupe(zones, &signes, segments);

    std::unique_lock verrou(d.mutex);
    d.decoupeRechargee = 0;
    d.Recharge(zones, segments, optionsJetons, {}, suite);
    d.decoupeRechargee = d.decoupeur.DonneNumero();
    d.signes = std::move(signes);
    d.TermineChargement(verrou, std::move(contexte), phrases);
}

void MoteurCorrection::DonnePhrases(std::vector<Phrase*>& phrases) {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    auto contexte = d.FaisContexte();
    d.InvalideSiAutreGraphie(*contexte);
    d.InvalideSiAutresReglages(*contexte);
    std::unique_lock verrou(d.mutex);
    d.Renouvelle();
    d.TermineChargement(verrou, std::move(contexte), phrases);
}

void MoteurCorrection::Active() {
    mesDonnees->OuvreLivraisons();
    mesDonnees->travaux->MetsPrioritaire();
}

bool MoteurCorrection::AnalyseEnCours() {
    Donnees& d = *mesDonnees;
    d.OuvreLivraisons();
    std::lock_guard verrou(d.mutex);
    return !d.ToutesLivrees() || (d.chargementActif && !d.affichageTermine);
}

void MoteurCorrection::InvalideAnalyses() {
    Donnees& d = *mesDonnees;
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.InvalideToutes();
}

void MoteurCorrection::Vide() {
    Donnees& d = *mesDonnees;
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.RetireToutes();
    for (double& m : d.mots)
        m = 0;
    d.decoupeur = DecoupeurZones();
    d.decoupeRechargee = 0;
}

void MoteurCorrection::DecoupeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) {
    bool tex = false;
    {
        std::lock_guard verrou(mesDonnees->mutex);
        tex = mesDonnees->documentTeX;
    }
    CreePhrasesDesZones(zones, OptionsJetons{tex}, phrases);
}

std::unique_ptr<InterfaceAnalex_MotResultat>
MoteurCorrection::DonneResultatMot(const MotPourPrismeMots& mot) {
    if (mot.DonneClasse() == kClasseNonLexicale || mot.DonneLemme().EstVide())
        return nullptr;
    const auto analyseur = InterfaceAnalex::CreeInstance();
    auto resultats = analyseur->Analyse(mot.DonneLangue(), mot.DonneLemme());
    if (resultats.empty())
        return nullptr;
    return resultats.front().Clone();
}

std::vector<SigneJumele> MoteurCorrection::TrouveSignesJumeles(std::u16string_view texte, std::int32_t debut,
                                                               std::int32_t fin) {
    SignesJumelesZone signes;
    signes.Cherche(texte, debut, fin);
    return signes.DonnePaires();
}

} // namespace lexivor

// ---- CtrlCorr

namespace {
std::mutex& MutexFabrique() {
    static std::mutex mutex;
    return mutex;
}
CtrlCorr::Fabrique& FabriqueCourante() {
    static CtrlCorr::Fabrique fabrique;
    return fabrique;
}
} // namespace

std::unique_ptr<CtrlCorr> CtrlCorr::CreeInstance(ClientCorr* client, eLangue langue) {
    Fabrique fabrique;
    {
        std::lock_guard verrou(MutexFabrique());
        fabrique = FabriqueCourante();
    }
    if (fabrique)
        return fabrique(client, langue);
    return std::make_unique<lexivor::MoteurCorrection>(client, langue);
}

CtrlCorr::Fabrique CtrlCorr::MetsFabrique(Fabrique fabrique) {
    std::lock_guard verrou(MutexFabrique());
    Fabrique precedente = std::move(FabriqueCourante());
    FabriqueCourante() = std::move(fabrique);
    return precedente;
}
