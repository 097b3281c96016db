// Search as you type: one request at a time on the controller's serial queue, the result back on the
// main queue, asked again in the other language when the first answer is poor, then turned into
// proposal records for the receiver.

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/ReceveurChangeProposition.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"

#include <atomic>

namespace {

using R = InterfaceAnalex_MotResultat;
using Options = InterfaceAnalex::OptionProposition;

// The summary kind of a proposal row: the definitions'.
constexpr int kMasqueResume = 13;

} // namespace

// One request. The queued block and the main-queue completion each hold it; the controller only
// while it is the pending one.
class CtrlBibliothequeImpl::RechercheALaFrappeAsync : public std::enable_shared_from_this<RechercheALaFrappeAsync> {
public:
    // The analyser is borrowed: it must live until the worker is done with it, which
    // MetsAnalyseurPropositions sees to when it replaces one.
    RechercheALaFrappeAsync(std::weak_ptr<CtrlBibliothequeImpl*> proprietaire, const UniChaine& texte,
                            Options options, InterfaceAnalex* analyseur)
        : monProprietaire(std::move(proprietaire)), monTexte(texte), mesOptions(std::move(options)),
          monAnalyseur(analyseur) {}
    virtual ~RechercheALaFrappeAsync() = default;

    // The request has to be held by a shared pointer before it runs, as Travaille calls
    // shared_from_this. The queued block keeps its own hold, so the request survives even if the
    // controller lets go of it at once.
    static std::shared_ptr<RechercheALaFrappeAsync> Lance(sdd::FileOperations& file,
                                                          std::weak_ptr<CtrlBibliothequeImpl*> proprietaire,
                                                          const UniChaine& texte, Options options,
                                                          InterfaceAnalex* analyseur) {
        auto requete = std::make_shared<RechercheALaFrappeAsync>(std::move(proprietaire), texte, std::move(options),
                                                                 analyseur);
        file.LanceBlocOperation([requete] { requete->Travaille(); });
        return requete;
    }
    // Main thread; the worker and the analyser read the flag at any moment.
    void Annule() { monAnnule.store(true, std::memory_order_relaxed); }
    bool EstAnnulee() const { return monAnnule.load(std::memory_order_relaxed); }

private:
    // On the serial queue: touches only this request.
    void Travaille() {
        // A request cancelled while it waited its turn ends here, without a search.
        if (EstAnnulee())
            return;
        // Cleans the request's own text in place: the analyser gets the cleaned text, and so does
        // TraitePropositions afterwards.
        InterfaceAnalex::NettoieVedette(monTexte);
        std::vector<R> liste;
        // The analyser gets the address of the flag, so that a cancel can reach it during the
        // search; the test that follows drops whatever list a cancelled search left.
        monAnalyseur->DonnePropositions(monTexte, mesOptions, liste, &monAnnule);
        if (EstAnnulee())
            return;
        // A completion posted is delivered even if cancelled since; only a controller gone stops it.
        sdd::FileOperations::Principale().LanceBlocOperation(
            [requete = shared_from_this(), liste = std::move(liste)]() mutable {
                // The lock gives nothing once the controller has gone, and the list is then freed
                // with the block.
                if (const std::shared_ptr<CtrlBibliothequeImpl*> vie = requete->monProprietaire.lock())
                    (*vie)->TraitePropositions(requete->monTexte, std::move(liste), requete->mesOptions);
            });
    }

    std::weak_ptr<CtrlBibliothequeImpl*> monProprietaire;
    UniChaine monTexte;
    Options mesOptions;
    InterfaceAnalex* monAnalyseur;
    // Relaxed access is enough: the flag only says stop and publishes no other data, as the
    // results travel through the queue.
    std::atomic<bool> monAnnule{false};
};

// The order matters: the running search holds a bare pointer to the old analyser, so it is
// cancelled, then waited for, and only then is the analyser replaced. Without the wait the old one
// would be destroyed under the worker. A null analyser is ignored and the current one stays.
void CtrlBibliothequeImpl::MetsAnalyseurPropositions(std::unique_ptr<InterfaceAnalex> analyseur) {
    if (!analyseur)
        return;
    AnnuleRechercheALaFrappe();
    maFileRechercheALaFrappe->AttendsFin();
    monAnalyseurPropositions = std::move(analyseur);
}

// Does not wait: it raises the flag and lets go. The worker's block still holds the request and
// ends by itself.
void CtrlBibliothequeImpl::AnnuleRechercheALaFrappe() {
    if (maRechercheEnCours)
        maRechercheEnCours->Annule();
    maRechercheEnCours.reset();
}

// Each call replaces the pending request, so fast typing leaves one live request and a row of
// cancelled ones that end quickly on the queue. Verbs are favoured when the current word is a verb
// and the conjugation dictionary is shown.
void CtrlBibliothequeImpl::DemandePropositions(const UniChaine& texte, Options options) {
    if (monMotResultat && monMotResultat->EstVerbe() &&
        mesOuvrages.DonneTypeDictionnaireCourant() == CtrlDictionnaires::kTypeConjugaison)
        options.MetsValeur(rdico::FavoriseVerbe, 1);
    AnnuleRechercheALaFrappe();
    // The popup empties while a mode search runs.
    if (options.monModeRecherche != 0 && options.monIdentifiantCritere.EstVide())
        TraitePropositions(texte, {}, options);
    maRechercheEnCours = RechercheALaFrappeAsync::Lance(*maFileRechercheALaFrappe, maVie, texte, std::move(options),
                                                        monAnalyseurPropositions.get());
}

// Either delivers the list to the receiver or, when its first proposal is poor, asks again in the
// other language and delivers nothing this time.
void CtrlBibliothequeImpl::TraitePropositions(const UniChaine& texte, std::vector<R> liste, const Options& options) {
    // Bit 4 decides: masks 4 and 6 count as language 2, mask 2 as language 1.
    const int langueResultat = (options.DonneValeur(rdico::BitsLanguesActives, 0) & 0x4) ? 2 : 1;
    const unsigned malgray = 13u - (langueResultat == 2 ? 1u : 0u);
    // An empty list is not judged, so the emptying call made by DemandePropositions cannot start
    // another request.
    if (options.monAffichage && options.monAutreLangue && !liste.empty()) {
        const R& premier = liste.front();
        const UniChaine mot = premier.DonneMot().Deligature();
        // Good enough means a known word which, if corrected, still equals the text, and which, if
        // only close, at least begins with it. A search entry or an entry of several words never
        // qualifies.
        const bool satisfaisant =
            !premier.PossedeDrapeaux(R::kMotInconnu) &&
            (!premier.PossedeDrapeaux(R::kMotCorrige) || mot.Egal(texte, malgray)) &&
            (!premier.PossedeDrapeaux(R::kMotsProches) || mot.CommencePar(texte, malgray)) &&
            premier.DonneGenre() != R::kGenreRecherche && !premier.PossedeDrapeaux(R::kMotPlusieursMots);
        if (!satisfaisant) {
            // The flag stops the two languages from asking each other forever. With maLangue 1 and
            // both active, a poor answer in 1 asks in 2; a poor one in 2 sets the flag and asks in
            // 1 again; a third poor one clears the flag and is shown as it is.
            if (monAutreLangueEssayee) {
                monAutreLangueEssayee = false;
            } else {
                int autre = maLangue;
                if (langueResultat == maLangue)
                    autre = maLangue == 1 ? 2 : 1;
                else
                    monAutreLangueEssayee = true;
                // When the other language is not active, the poor answer is delivered after all.
                if (autre != langueResultat && EstLangueActive(autre)) {
                    // A copy, as the options are the caller's. The mask shrinks to one language: 2
                    // gives 4.
                    Options encore = options;
                    encore.MetsValeur(rdico::BitsLanguesActives, 1ul << static_cast<unsigned>(autre));
                    DemandePropositions(texte, std::move(encore));
                    return;
                }
            }
        }
    }
    ReceveurChangeProposition::Propositions propositions;
    propositions.reserve(liste.size());
    // Each record gets a clone of its own, released into CreeMotResultat, because the list dies
    // with this call.
    for (const R& resultat : liste)
        propositions.emplace_back(CreeMotResultat(resultat.Clone().release(), true, langueResultat));
    // No receiver (a criterion row went away): the records are freed here.
    if (monReceveurPropositions)
        monReceveurPropositions->ChangePropositionsTerminay(texte, std::move(propositions), options);
}

// The label a proposal without summary shows, by its category; empty for none.
UniChaine CtrlBibliothequeImpl::EtiquetteSansResume(const UniChaine& categorie, int langue) {
    const bool multilingue = PrefsLingPub::Commun()->SontDeuxLanguesDisponibles();
    struct Etiquettes {
        const char* seule;
        const char* anglais;
        const char* francais;
    };
    // The table holds untranslated texts; _Tr is applied when a label is returned.
    static const Etiquettes kInconnu{"Mot inconnu", "Mot inconnu en anglais", "Mot inconnu en français"};
    static const Etiquettes kMultimot{"Recherche multimot", "Recherche multimot en anglais",
                                      "Recherche multimot en français"};
    static const Etiquettes kVariables{"Recherche par variables", "Recherche par variables en anglais",
                                       "Recherche par variables en français"};
    // The category is compared with translated words, so the record must carry it in the same
    // translation. A category that matches none of the three gets no label.
    const Etiquettes* etiquettes = nullptr;
    if (categorie.EstVide())
        etiquettes = &kInconnu;
    else if (categorie == _Tr("multimot"))
        etiquettes = &kMultimot;
    else if (categorie == _Tr("variables"))
        etiquettes = &kVariables;
    if (!etiquettes)
        return UniChaine();
    // With one language available, the label does not name it.
    if (!multilingue)
        return _Tr(etiquettes->seule);
    if (langue == 2)
        return _Tr(etiquettes->anglais);
    if (langue == 1)
        return _Tr(etiquettes->francais);
    return UniChaine();
}

// The summary comes from monAnalyseur, not from monAnalyseurPropositions, which the queued search
// works with. A record without a word result is left as it is.
void CtrlBibliothequeImpl::CompleteResume(CtrlBibliotheque::MotResultat& enregistrement, int langue) const {
    const R* mot = enregistrement.monMotResultat;
    if (!mot)
        return;
    enregistrement.monResume = monAnalyseur->DonneResumeMot(*mot, kMasqueResume, 0);
    // The label only stands in for a missing summary, and a word flagged kMotSansEtiquette stays
    // without either.
    if (enregistrement.monResume.EstVide() && !mot->PossedeDrapeaux(R::kMotSansEtiquette))
        enregistrement.monResume = EtiquetteSansResume(enregistrement.maCategorie, langue);
}
