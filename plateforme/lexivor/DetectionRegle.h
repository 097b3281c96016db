#pragma once

// The engine's detections, corrections and expressions: plain records behind the interfaces of
// DetectionMoteur.h, filled by the rules (and by test engines).

#include "lexivor/DetectionMoteur.h"

#include <memory>
#include <string>
#include <type_traits>

namespace lexivor {

// A text that many detections repeat (a rule's identifier, title, explanation, settings key): kept
// once in a pool of the program and shared, so that a detection costs a pointer per text. The pool
// stops growing at a bound; texts met after that are kept by the detections that have them. Either
// way a copy shares the text (the proposals of a misspelt word share their explanation).
template <typename Chaine> class TextePartage {
public:
    TextePartage() = default;
    TextePartage(const Chaine& texte) : monTexte(Partage(texte)) {}
    TextePartage(const char* texte) requires std::is_same_v<Chaine, std::string>
        : monTexte(Partage(Chaine(texte ? texte : ""))) {}
    TextePartage& operator=(const Chaine& texte) {
        monTexte = Partage(texte);
        return *this;
    }
    TextePartage& operator=(const char* texte) requires std::is_same_v<Chaine, std::string> {
        monTexte = Partage(Chaine(texte ? texte : ""));
        return *this;
    }

    const Chaine& Texte() const { return monTexte ? *monTexte : Vide(); }
    operator const Chaine&() const { return Texte(); }
    bool EstVide() const { return !monTexte; }
    std::string EnUTF8() const requires std::is_same_v<Chaine, UniChaine> { return Texte().EnUTF8(); }
    friend bool operator==(const TextePartage& a, const TextePartage& b) {
        return a.monTexte == b.monTexte || a.Texte() == b.Texte();
    }

private:
    static const Chaine& Vide() {
        static const Chaine vide;
        return vide;
    }
    // Null for an empty text.
    static std::shared_ptr<const Chaine> Partage(const Chaine& texte);

    std::shared_ptr<const Chaine> monTexte;
};

extern template class TextePartage<std::string>;
extern template class TextePartage<UniChaine>;
using IdentifiantPartage = TextePartage<std::string>;
using TexteDetection = TextePartage<UniChaine>;

struct DonneesDetection {
    IdentifiantPartage regle; // "fr.typo.espace-avant-deux-points"
    int genre = 1;            // 1 language, 2 typography, 4 style
    eCategorieDetection categorie = kCategorieOrthographe;
    eLangue langue = kLangueIndefinie;
    int jeton = 0;
    TexteDetection titre;
    TexteDetection description;
    // The range: the token, widened to the blanks before it (etendGauche: from the end of the
    // previous token) and after it (etendDroite: to the start of the next one).
    bool etendGauche = false;
    bool etendDroite = false;
    int jetonFin = 0;        // one past the range's last token; 0: the token alone
    UniChaine texteOriginal; // the text of the range when analysed
    UniChaine texteCorrige;  // its correction (aCorrection)
    bool aCorrection = false;
    bool jointure = false; // the correction joins the token to a neighbour
    bool horsDictionnaire = false;
    bool erreur = true;
    bool espacement = false;
    bool convention = false;
    bool vocabulaire = false;
    bool variante = false;
    bool peutNePlusSignaler = true;
    bool proposeDicoPerso = false;
    bool proposeDicoPersoBis = false;
    bool analysePartielle = false;
    // Listed after the primary detections of the token's readings (a remark rather than the fault).
    bool secondaire = false;
    std::uint64_t articleGuide = 0; // the guide article that explains the rule; 0: none
    std::uint32_t bitsIdentite = DetectionMoteur::kIdentiteRegle;
    std::int32_t idRangee = 0;
    TexteDetection texteCommun; // empty: none
    std::int32_t numeroCommun = 0;
    std::uint32_t drapeaux = DetectionMoteur::kDrapeauSignale;
    const Prisme* filtre = nullptr;
    const Prisme* filtreSecondaire = nullptr;
    std::vector<const Prisme*> filtres; // style detections: the filters they fall under
    IdentifiantPartage cleReglage;
};

// A detection of that kind and category on token `jeton`: the fields every rule sets first.
inline DonneesDetection NouvelleDetection(int genre, eCategorieDetection categorie, int jeton) {
    DonneesDetection d;
    d.genre = genre;
    d.categorie = categorie;
    d.jeton = jeton;
    return d;
}

class DetectionRegle;

class CorrectionRegle final : public CorrectionMoteur {
public:
    explicit CorrectionRegle(const DetectionRegle& detection) : maDetection(detection) {}
    bool EstRestauration() const override;
    bool EstJointure() const override;
    const UniChaine& DonneTexte() const override;

private:
    const DetectionRegle& maDetection;
};

class DetectionRegle final : public DetectionMoteur {
public:
    explicit DetectionRegle(DonneesDetection donnees)
        : mesDonnees(std::make_shared<DonneesDetection>(std::move(donnees))), maCorrection(*this) {}
    // A proposal for a misspelt word: the detection `mot` proposing `proposition` (the proposals of
    // a word share its data, each has its own correction).
    DetectionRegle(const DetectionRegle& mot, UniChaine proposition)
        : mesDonnees(mot.mesDonnees),
          maProposition(std::make_unique<const UniChaine>(std::move(proposition))), maCorrection(*this) {}
    DetectionRegle(const DetectionRegle&) = delete;
    DetectionRegle& operator=(const DetectionRegle&) = delete;

    // The data the rule gave. A proposal has those of its word's detection: its correction is
    // read through ACorrection and TexteCorrige.
    const DonneesDetection& Donnees() const { return *mesDonnees; }
    DonneesDetection& Donnees() { return *mesDonnees; }
    bool ACorrection() const { return maProposition || mesDonnees->aCorrection; }
    const UniChaine& TexteCorrige() const {
        return maProposition ? *maProposition : mesDonnees->texteCorrige;
    }
    // The client applied the correction (true) or undid it (false).
    void MetsAppliquee(bool appliquee) { monAppliquee = appliquee; }
    bool EstAppliquee() const { return monAppliquee; }

    bool EstVocabulaire() const override { return mesDonnees->vocabulaire; }
    bool EstEspacement() const override { return mesDonnees->espacement; }
    bool EstConvention() const override { return mesDonnees->convention; }
    // An unknown word with a proposal is a spelling error the user can correct; only a word the
    // dictionaries have nothing close to stays out of the dictionary.
    bool EstHorsDictionnaire() const override { return mesDonnees->horsDictionnaire && !maProposition; }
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
        return ACorrection() ? &maCorrection : nullptr;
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
    std::uint64_t DonneArticleGuide() const override { return mesDonnees->articleGuide; }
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
    std::shared_ptr<DonneesDetection> mesDonnees;
    std::unique_ptr<const UniChaine> maProposition; // a proposal's correction
    bool monAppliquee = false;
    CorrectionRegle maCorrection;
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
