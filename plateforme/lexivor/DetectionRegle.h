#pragma once

// The engine's detections, corrections and expressions: plain records behind the interfaces of
// DetectionMoteur.h, filled by the rules (and by test engines).

#include "fondrel/PetitVecteur.h"
#include "lexivor/DetectionMoteur.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lexivor {

// A text that many detections repeat (a rule's identifier, title, explanation, settings key): kept
// once in a pool of the program and shared, so that a detection costs a pointer per text. The pool
// stops growing at a bound; texts met after that are kept by the detections that have them, counted
// by the copies that share them (the proposals of a misspelt word share their explanation). The
// pooled texts live as long as the program, without a count: a copy of one only copies the pointer.
template <typename Chaine> class TextePartage {
public:
    TextePartage() = default;
    TextePartage(const Chaine& texte) : monMot(Partage(texte)) {}
    TextePartage(const char* texte) requires std::is_same_v<Chaine, std::string>
        : monMot(Partage(Chaine(texte ? texte : ""))) {}
    TextePartage(const TextePartage& autre) : monMot(Retiens(autre.monMot)) {}
    TextePartage(TextePartage&& autre) noexcept : monMot(std::exchange(autre.monMot, 0)) {}
    TextePartage& operator=(const TextePartage& autre) {
        const std::uintptr_t retenu = Retiens(autre.monMot);
        Relache(monMot);
        monMot = retenu;
        return *this;
    }
    TextePartage& operator=(TextePartage&& autre) noexcept {
        if (this != &autre) {
            Relache(monMot);
            monMot = std::exchange(autre.monMot, 0);
        }
        return *this;
    }
    TextePartage& operator=(const Chaine& texte) { return *this = TextePartage(texte); }
    TextePartage& operator=(const char* texte) requires std::is_same_v<Chaine, std::string> {
        return *this = TextePartage(texte);
    }
    ~TextePartage() { Relache(monMot); }

    const Chaine& Texte() const {
        if (monMot & kMarqueCompte)
            return reinterpret_cast<const Compte*>(monMot & ~kMarqueCompte)->texte;
        return monMot ? *reinterpret_cast<const Chaine*>(monMot) : Vide();
    }
    operator const Chaine&() const { return Texte(); }
    bool EstVide() const { return monMot == 0; }
    std::string EnUTF8() const requires std::is_same_v<Chaine, UniChaine> { return Texte().EnUTF8(); }
    friend bool operator==(const TextePartage& a, const TextePartage& b) {
        return a.monMot == b.monMot || a.Texte() == b.Texte();
    }

private:
    // A text out of the pool and the number of its holders.
    struct Compte {
        explicit Compte(const Chaine& t) : texte(t) {}
        Chaine texte;
        std::atomic<std::uint32_t> detenteurs{1};
    };
    // 0: no text; a pooled text's address (never freed); or a Compte's address with this bit set.
    static constexpr std::uintptr_t kMarqueCompte = 1;

    static const Chaine& Vide() {
        static const Chaine vide;
        return vide;
    }
    // 0 for an empty text.
    static std::uintptr_t Partage(const Chaine& texte);
    static std::uintptr_t Retiens(std::uintptr_t mot) {
        if (mot & kMarqueCompte)
            reinterpret_cast<Compte*>(mot & ~kMarqueCompte)
                ->detenteurs.fetch_add(1, std::memory_order_relaxed);
        return mot;
    }
    static void Relache(std::uintptr_t mot) {
        if (mot & kMarqueCompte) {
            auto* compte = reinterpret_cast<Compte*>(mot & ~kMarqueCompte);
            if (compte->detenteurs.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete compte;
        }
    }

    std::uintptr_t monMot = 0;
};

extern template class TextePartage<std::string>;
extern template class TextePartage<UniChaine>;
using IdentifiantPartage = TextePartage<std::string>;
using TexteDetection = TextePartage<UniChaine>;

// The filters a style detection falls under, most often one.
using ListeFiltres = PetitVecteur<const Prisme*>;

// Many thousands of these live as long as their text's analysis: the small fields are packed.
struct DonneesDetection {
private:
    // Declared first: the packed fields end the record, where a holder may add its own.
    struct ChampsRares {
        ListeFiltres filtres;
        const Prisme* filtreSecondaire = nullptr;
        std::uint64_t articleGuide = 0;
    };
    // Copied with the record.
    class PointeurRares {
    public:
        PointeurRares() = default;
        PointeurRares(const PointeurRares& autre)
            : monBloc(autre.monBloc ? std::make_unique<ChampsRares>(*autre.monBloc) : nullptr) {}
        PointeurRares(PointeurRares&&) noexcept = default;
        PointeurRares& operator=(const PointeurRares& autre) {
            if (this != &autre)
                monBloc = autre.monBloc ? std::make_unique<ChampsRares>(*autre.monBloc) : nullptr;
            return *this;
        }
        PointeurRares& operator=(PointeurRares&&) noexcept = default;
        explicit operator bool() const { return monBloc != nullptr; }
        ChampsRares* operator->() const { return monBloc.get(); }
        void Cree() { monBloc = std::make_unique<ChampsRares>(); }

    private:
        std::unique_ptr<ChampsRares> monBloc;
    };
    PointeurRares mesRares;

public:
    IdentifiantPartage regle; // "fr.typo.espace-avant-deux-points"
    TexteDetection titre;
    TexteDetection description;
    TexteDetection texteCommun; // empty: none
    IdentifiantPartage cleReglage;
    UniChaine texteOriginal; // the text of the range when analysed
    UniChaine texteCorrige;  // its correction (aCorrection)
    const Prisme* filtre = nullptr;
    int jeton = 0;
    int jetonFin = 0; // one past the range's last token; 0: the token alone
    std::int32_t idRangee = 0;
    std::int32_t numeroCommun = 0;
    std::uint32_t drapeaux = DetectionMoteur::kDrapeauSignale;
    std::uint8_t bitsIdentite = DetectionMoteur::kIdentiteRegle; // DetectionMoteur::kIdentite… bits
    std::uint8_t genre = 1;                                      // 1 language, 2 typography, 4 style
    eCategorieDetection categorie : 4 = kCategorieOrthographe;
    eLangue langue : 4 = kLangueIndefinie;
    // The range: the token, widened to the blanks before it (etendGauche: from the end of the
    // previous token) and after it (etendDroite: to the start of the next one).
    bool etendGauche : 1 = false;
    bool etendDroite : 1 = false;
    bool aCorrection : 1 = false;
    bool jointure : 1 = false; // the correction joins the token to a neighbour
    bool horsDictionnaire : 1 = false;
    bool erreur : 1 = true;
    bool espacement : 1 = false;
    bool convention : 1 = false;
    bool vocabulaire : 1 = false;
    bool variante : 1 = false;
    bool peutNePlusSignaler : 1 = true;
    bool proposeDicoPerso : 1 = false;
    bool proposeDicoPersoBis : 1 = false;
    bool analysePartielle : 1 = false;
    // Listed after the primary detections of the token's readings (a remark rather than the fault).
    bool secondaire : 1 = false;

    // Fields that few rules set, kept apart.
    // Style detections: the filters they fall under.
    const ListeFiltres& Filtres() const {
        static const ListeFiltres aucun;
        return mesRares ? mesRares->filtres : aucun;
    }
    ListeFiltres& Filtres() { return Rares().filtres; }
    const Prisme* FiltreSecondaire() const { return mesRares ? mesRares->filtreSecondaire : nullptr; }
    void MetsFiltreSecondaire(const Prisme* filtre) { Rares().filtreSecondaire = filtre; }
    // The guide article that explains the rule; 0: none.
    std::uint64_t ArticleGuide() const { return mesRares ? mesRares->articleGuide : 0; }
    void MetsArticleGuide(std::uint64_t article) { Rares().articleGuide = article; }

private:
    ChampsRares& Rares() {
        if (!mesRares)
            mesRares.Cree();
        return *mesRares.operator->();
    }
};

// A detection of that kind and category on token `jeton`: the fields every rule sets first.
inline DonneesDetection NouvelleDetection(int genre, eCategorieDetection categorie, int jeton) {
    DonneesDetection d;
    d.genre = genre;
    d.categorie = categorie;
    d.jeton = jeton;
    return d;
}

// A detection is its own correction (DonneCorrection gives it as a CorrectionMoteur when it has one):
// a proposal costs five words besides its word's shared data and its pooled text.
class DetectionRegle final : public DetectionMoteur, private CorrectionMoteur {
public:
    explicit DetectionRegle(DonneesDetection donnees)
        : mesDonnees(new DonneesPartagees(std::move(donnees))) {}
    // A proposal for a misspelt word: the detection `mot` proposing `proposition` (the proposals of
    // a word share its data, each has its own correction).
    DetectionRegle(const DetectionRegle& mot, UniChaine proposition)
        : mesDonnees(mot.mesDonnees), maProposition(proposition), monEstProposition(true) {
        mesDonnees->detenteurs.fetch_add(1, std::memory_order_relaxed);
    }
    DetectionRegle(const DetectionRegle&) = delete;
    DetectionRegle& operator=(const DetectionRegle&) = delete;
    ~DetectionRegle() override {
        if (mesDonnees->detenteurs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete mesDonnees;
    }

    // The data the rule gave. A proposal has those of its word's detection: its correction is
    // read through ACorrection and TexteCorrige.
    const DonneesDetection& Donnees() const { return *mesDonnees; }
    DonneesDetection& Donnees() { return *mesDonnees; }
    bool ACorrection() const { return monEstProposition || mesDonnees->aCorrection; }
    const UniChaine& TexteCorrige() const {
        return monEstProposition ? maProposition.Texte() : mesDonnees->texteCorrige;
    }
    // The client applied the correction (true) or undid it (false).
    void MetsAppliquee(bool appliquee) { monAppliquee = appliquee; }
    bool EstAppliquee() const { return monAppliquee; }

    bool EstVocabulaire() const override { return mesDonnees->vocabulaire; }
    bool EstEspacement() const override { return mesDonnees->espacement; }
    bool EstConvention() const override { return mesDonnees->convention; }
    // An unknown word with a proposal is a spelling error the user can correct; only a word the
    // dictionaries have nothing close to stays out of the dictionary.
    bool EstHorsDictionnaire() const override { return mesDonnees->horsDictionnaire && !monEstProposition; }
    bool EstErreur() const override { return mesDonnees->erreur; }
    bool EstVariante() const override { return mesDonnees->variante; }
    bool PeutNePlusSignaler() const override { return mesDonnees->peutNePlusSignaler; }
    bool NeSignalePlus() const override;
    void DonneFiltres(std::vector<const Prisme*>& filtres) const override;
    std::int32_t DonneIdRangee() const override { return mesDonnees->idRangee; }
    std::uint32_t DonneBitsIdentite() const override { return mesDonnees->bitsIdentite; }
    bool RemplisIdentite(std::set<std::int32_t>& idsRangees, std::uint32_t bits) const override;
    bool ATexteCommun() const override { return !mesDonnees->texteCommun.EstVide(); }
    UniChaine DonneTexteCommun() const override { return mesDonnees->texteCommun.Texte(); }
    std::int32_t DonneNumeroCommun() const override { return mesDonnees->numeroCommun; }
    const CorrectionMoteur* DonneCorrection() const override {
        return ACorrection() ? static_cast<const CorrectionMoteur*>(this) : nullptr;
    }
    bool EstAnalysePartielle() const override { return mesDonnees->analysePartielle; }
    const Prisme* DonneFiltre(int genre = 0) const override;
    const Prisme* DonneFiltreSecondaire() const override;
    UniChaine DonneDescription(const Prisme* prisme = nullptr, int alternative = 0, int position = 0,
                               bool premiere = true) const override;
    std::uint32_t DonneDrapeaux() const override { return mesDonnees->drapeaux; }
    bool EstEgale(const DetectionMoteur& autre, const Prisme* filtre = nullptr) const override;
    bool ProposeDicoPerso() const override { return mesDonnees->proposeDicoPerso; }
    bool ProposeDicoPersoBis() const override { return mesDonnees->proposeDicoPersoBis; }
    std::string DonneCleReglage() const override { return mesDonnees->cleReglage.Texte(); }
    std::uint64_t DonneArticleGuide() const override { return mesDonnees->ArticleGuide(); }
    bool EtendADroite() const override { return mesDonnees->etendDroite; }
    bool EtendAGauche() const override { return mesDonnees->etendGauche; }
    int DonneJetonFin() const override {
        return mesDonnees->jetonFin > mesDonnees->jeton ? mesDonnees->jetonFin : mesDonnees->jeton + 1;
    }
    int DonneGenre() const override { return mesDonnees->genre; }
    eCategorieDetection DonneCategorieMoteur() const override { return mesDonnees->categorie; }
    const std::string& DonneRegle() const override { return mesDonnees->regle.Texte(); }
    int DonneJeton() const override { return mesDonnees->jeton; }
    eLangue DonneLangue() const override { return mesDonnees->langue; }
    UniChaine DonneTitre() const override { return mesDonnees->titre.Texte(); }

private:
    // The correction.
    bool EstRestauration() const override { return monAppliquee; }
    bool EstJointure() const override { return mesDonnees->jointure; }
    const UniChaine& DonneTexte() const override {
        return monAppliquee ? mesDonnees->texteOriginal : TexteCorrige();
    }

    // The data and the number of detections that share them (a word's and its proposals').
    struct DonneesPartagees : DonneesDetection {
        explicit DonneesPartagees(DonneesDetection&& d) : DonneesDetection(std::move(d)) {}
        std::atomic<std::uint32_t> detenteurs{1};
    };

    DonneesPartagees* mesDonnees;
    // A proposal's correction: the same words come back with the same proposals all through a text.
    TexteDetection maProposition;
    bool monAppliquee = false;
    bool monEstProposition = false;
};

class ExpressionRegle final : public ExpressionMoteur {
public:
    ExpressionRegle(const Prisme* filtre, int debut, int fin, std::vector<ExtraitPhrase> extraits,
                    UniChaine description, std::string regle)
        : monFiltre(filtre), monDebut(debut), maFin(fin), mesExtraits(std::move(extraits)),
          maDescription(std::move(description)), maRegle(std::move(regle)) {}

    const Prisme* DonneFiltre() const override { return monFiltre; }
    int DonneJetonDebut() const override { return monDebut; }
    int DonneJetonFin() const override { return maFin; }
    bool DonneAvecPointsSuspension() const override { return true; }
    std::optional<std::vector<ExtraitPhrase>> DonneExtraits() const override { return mesExtraits; }
    UniChaine DonneDescription() const override { return maDescription; }
    const std::string& DonneRegle() const { return maRegle; }

private:
    const Prisme* monFiltre;
    int monDebut;
    int maFin;
    std::vector<ExtraitPhrase> mesExtraits;
    UniChaine maDescription;
    std::string maRegle;
};

} // namespace lexivor
