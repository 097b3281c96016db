#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ReferenceJeton.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/ImagesNommees.h"

#include <QTextDocument>

#include <array>

namespace {

// The marks' table: 16-bit red, green and blue of each colour index.
struct CanauxCouleur {
    std::uint16_t rouge, vert, bleu;
};
constexpr std::array<CanauxCouleur, 12> kCouleursSoulignes = {{
    {0x0000, 0x0000, 0x0000}, // black: ignored
    {0xDEDE, 0x0000, 0x0000}, // red: language
    {0x2A2A, 0xBFBF, 0x5555}, // green: corrected
    {0x3333, 0x3333, 0xFFFF}, // blue: corrected, by the setting
    {0xFFFF, 0x8888, 0x0000}, // orange: typography, spans, position marks
    {0xCCCC, 0xCCCC, 0xCCCC}, // light greys of the list mode
    {0xCCCC, 0xCCCC, 0xCCCC},
    {0xBBBB, 0xBBBB, 0xBBBB}, // greys
    {0xBBBB, 0xBBBB, 0xBBBB},
    {0x4444, 0x4444, 0x4444}, // dark grey: ignored in the list mode
    {0x1717, 0xA5A5, 0xE5E5}, // light blue
    {0xCCCC, 0xCCCC, 0xCCCC},
}};

} // namespace

QColor FenCorrecteurCocoa::CouleurMarqueursSelectionnes() {
    return QColor::fromRgbF(138.0f / 255, 189.0f / 255, 104.0f / 255, 0.3f);
}

FenCorrecteurCocoa::FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur, QObject* parent)
    : QObject(parent), monControleur(controleur), monLayoutManager(std::make_unique<QuilLayoutManager>()) {
    monLayoutManager->MetsDelegue(this);
}

FenCorrecteurCocoa::~FenCorrecteurCocoa() {
    monLayoutManager->MetsDelegue(nullptr);
}

void FenCorrecteurCocoa::MetsDocument(QTextDocument* document) {
    mesMarqueursSelectionnes.clear();
    monLayoutManager->MetsDocument(document);
}

SouligneCocoa* FenCorrecteurCocoa::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    return new SouligneCocoa(conteneur, premier, dernier);
}

QColor FenCorrecteurCocoa::NSColorAvecCouleurSouligne(const CouleurSouligne& couleur) {
    if (couleur.indice < 0 || couleur.indice >= static_cast<int>(kCouleursSoulignes.size()))
        return QColor();
    const CanauxCouleur& c = kCouleursSoulignes[static_cast<std::size_t>(couleur.indice)];
    QColor resultat = QDtoNSColor(c.rouge, c.vert, c.bleu);
    if (couleur.drapeaux & CouleurSouligne::kDemiTransparent)
        resultat.setAlphaF(0.5f);
    else if (couleur.drapeaux & CouleurSouligne::kPale)
        resultat.setAlphaF(0.3f);
    return resultat;
}

AttributsTemporaires FenCorrecteurCocoa::donneAttributsSouligne(const Souligne& souligne) {
    CodeSouligne codeSouligne{false, 0};
    CodeSouligne codeRupture{false, 0};
    CouleurSouligne requete;
    CtrlCorrecteurImpl::DonneAttributsSouligneRegle(souligne, CtrlCorrecteurImpl::SoulignesCorrigesEnBleu(),
                                                    codeSouligne, codeRupture, requete);
    AttributsTemporaires a;
    a.presents |= AttributsTemporaires::kObjetSouligne;
    if (const auto* cocoa = dynamic_cast<const SouligneCocoa*>(&souligne))
        a.souligne = cocoa->DonnePoignee();
    int style = 0;
    if (codeSouligne.first)
        style = (codeSouligne.second & (MotSouligne::kEpais | MotSouligne::kTresEpais)) ? 2 : 1;
    else if (codeRupture.first)
        style = 1;
    if (style != 0) {
        a.presents |= AttributsTemporaires::kStyleSoulignement;
        a.styleSoulignement = style;
    }
    if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kStyleSouligne;
        a.styleSouligne = codeSouligne.second;
    }
    const QColor couleur = NSColorAvecCouleurSouligne(requete);
    if (codeRupture.first) {
        a.presents |= AttributsTemporaires::kRuptureCouleur | AttributsTemporaires::kRuptureStyle;
        a.ruptureCouleur = couleur;
        a.ruptureStyle = codeRupture.second;
    } else if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kCouleurSoulignement;
        a.couleurSoulignement = couleur;
    }
    return a;
}

void FenCorrecteurCocoa::AfficheSouligne(Souligne& souligne, int debut, int fin) {
    QTextDocument* document = monLayoutManager->DonneDocument();
    // The document's character count holds the closing paragraph mark.
    const int longueur = document ? document->characterCount() - 1 : 0;
    if (debut >= fin || fin > longueur)
        return;
    if (souligne.DonneStyle() == 0)
        return;
    souligne.MetsDrapeau(Souligne::kCache, false);
    monLayoutManager->addTemporaryAttributes(donneAttributsSouligne(souligne), {debut, fin});
}

void FenCorrecteurCocoa::EffaceAttributsTemporaires(int debut, int fin) {
    monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kToutes, {debut, fin});
}

QPixmap FenCorrecteurCocoa::imageAvecTypeMarqueur(eTypeMarqueur type) {
    switch (type) {
    case kMarqueurDialogue:
        return DonneImageNommee(QStringLiteral("MarqueurDialogue"));
    case kMarqueurFrancais:
        return DonneImageNommee(QStringLiteral("MarqueurFR"));
    case kMarqueurAnglais:
        return DonneImageNommee(QStringLiteral("MarqueurEN"));
    case kMarqueurAutreLangue:
        return DonneImageNommee(QStringLiteral("MarqueurAutreLangue"));
    }
    return QPixmap();
}

void FenCorrecteurCocoa::selectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) {
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        const int longueur = marqueur->DonneLongueur();
        if (longueur != 0) {
            const int debut = marqueur->DonneDebut();
            monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kFond, {debut, debut + longueur});
        }
    }
    mesMarqueursSelectionnes = marqueurs;
    AttributsTemporaires fond;
    fond.presents = AttributsTemporaires::kFond;
    fond.fond = CouleurMarqueursSelectionnes();
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        const PlageJetons references = marqueur->DonneReferences();
        int debut = 0, fin = 0, debutDernier = 0, finDernier = 0;
        if (references.first.EstNulle() || references.second.EstNulle() ||
            !references.first.DonnePhrase()->DonneEtendueJeton(references.first.DonneJeton(), false, debut, fin) ||
            !references.second.DonnePhrase()->DonneEtendueJeton(references.second.DonneJeton(), false,
                                                                debutDernier, finDernier))
            continue;
        monLayoutManager->addTemporaryAttributes(fond, {debut, finDernier});
    }
}

void FenCorrecteurCocoa::layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager*, int debut,
                                                                         int longueur) {
    emit affichageInvalide(debut, longueur);
}
